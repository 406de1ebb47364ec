/*
 * Checks which help text wins for a window: the one from its adapter, or the window's own when the
 * adapter's is empty or there is no adapter.
 */
#include "selfvoicing/adaptedhelpprovider.h"
#include "selfvoicing/adapter.h"
#include "selfvoicing/standardadapters.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/button.h>
#include <wx/frame.h>

namespace
{
class HelpfulAdapter : public SyButtonAdapter
{
public:
    wxString GetHelpText() override { return m_help; }
    wxString m_help = "Help from the adapter.";
};

using AdaptedHelp = SpeechFixture;
} // namespace

TEST_F(AdaptedHelp, TheAdaptersHelpComesFirst)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Help");
    auto* button = new wxButton(frame, wxID_ANY, "Save");
    // Help texts are kept by the installed provider.
    SyAdaptedHelpProvider provider(&Speech());
    // The provider lives on the stack, so the previous one has to be put back before this test
    // ends.
    wxHelpProvider* previous = wxHelpProvider::Set(&provider);
    button->SetHelpText("Help of the window.");
    EXPECT_EQ(provider.FindHelpText(button), "Help of the window.");

    HelpfulAdapter adapter;
    ASSERT_TRUE(SetAdapter(button, &adapter));
    EXPECT_EQ(provider.FindHelpText(button), "Help from the adapter.");
    // An empty text counts as no help, although the adapter is still set.
    adapter.m_help.clear();
    EXPECT_EQ(provider.FindHelpText(button), "Help of the window.");
    RemoveAdapter(button, &adapter);
    wxHelpProvider::Set(previous);
}
