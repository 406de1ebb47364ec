/*
 * Checks that asking for help on a control speaks its help text and shows one tooltip, which
 * Escape closes and a later request replaces. The fixture builds a speech service on a recording
 * engine, makes a help provider on top of it the global one, and shows a frame with two buttons,
 * of which one has help text. Tooltips are followed through SyHelpToolTip::GetCurrent and by
 * counting the frame's children, since an old one may take a few turns of the event loop to
 * disappear. One test reads pixels from the screen, so it needs a visible display.
 */
#include "core/helpprovider.h"
#include "core/speechservice.h"
#include "core/viewmanager.h"
#include "tests/support/eventloop.h"
#include "tests/support/recordingengine.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/panel.h>

#include <memory>

namespace
{
class ContextHelp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recording engine is installed before the speech object is made and removed after
        // that object is gone.
        RecordedSpeech::Install();
        m_speech = std::make_unique<SySpeech>();
        m_speech->GetPolicy().enabled = true;
        m_provider = new SyHelpProvider(m_speech.get());
        // Set() returns the previous provider and leaves its deletion to the caller. The new one
        // belongs to wxWidgets until TearDown takes it back the same way.
        delete wxHelpProvider::Set(m_provider);

        // The frame's place and the button's offset leave room on the screen for a tooltip above
        // the button.
        m_frame = new wxFrame(nullptr, wxID_ANY, "Help", wxPoint(100, 300), wxSize(400, 300));
        auto* panel = new wxPanel(m_frame);
        m_button = new wxButton(panel, wxID_ANY, "Save", wxPoint(20, 100));
        m_quiet = new wxButton(panel, wxID_ANY, "Quiet", wxPoint(20, 150));
        m_button->SetHelpText("Saves the file.");
        m_frame->Show();
    }

    void TearDown() override
    {
        // The provider was given a plain pointer to m_speech, so it has to go first.
        delete wxHelpProvider::Set(nullptr);
        m_frame->Destroy();
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
        m_speech.reset();
        RecordedSpeech::Uninstall();
    }

    // Tooltips are children of the frame. One that is closing still counts until it is really
    // deleted, so tests wait for this number instead of reading it at once.
    int ToolTipsAlive()
    {
        int count = 0;
        for (wxWindow* child : m_frame->GetChildren())
            if (child->IsKindOf(wxCLASSINFO(SyHelpToolTip)))
                ++count;
        return count;
    }

    std::unique_ptr<SySpeech> m_speech;
    SyHelpProvider* m_provider = nullptr;
    wxFrame* m_frame = nullptr;
    wxButton* m_button = nullptr;
    wxButton* m_quiet = nullptr;
};
} // namespace

TEST_F(ContextHelp, SpeaksAtOnceAndShowsOneToolTip)
{
    EXPECT_TRUE(m_provider->ShowHelp(m_button));
    EXPECT_EQ(RecordedSpeech::TextsOf(&m_speech->GetChannel(0, false)),
              (std::vector<wxString>{"\nSaves the file."}));
    SyHelpToolTip* first = SyHelpToolTip::GetCurrent();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(first->GetTimeout(), 10000);
    // Above the control.
    EXPECT_LT(first->GetScreenPosition().y, m_button->GetScreenPosition().y);

    EXPECT_TRUE(m_provider->ShowHelp(m_button));
    SyHelpToolTip* second = SyHelpToolTip::GetCurrent();
    EXPECT_NE(second, first);
    // The replaced tooltip may still exist for a while after the second ShowHelp, so the loop gets
    // up to two seconds to delete it.
    RunLoopUntil([&] { return ToolTipsAlive() == 1; }, 2000);
    EXPECT_EQ(ToolTipsAlive(), 1);
    EXPECT_EQ(SyHelpToolTip::GetCurrent(), second);
}

TEST_F(ContextHelp, EscapeClosesTheToolTip)
{
    ASSERT_TRUE(m_provider->ShowHelp(m_button));
    wxKeyEvent escape(wxEVT_CHAR);
    escape.m_keyCode = WXK_ESCAPE;
    // The key goes straight to the tooltip's handler, so the test does not depend on the focus.
    SyHelpToolTip::GetCurrent()->GetEventHandler()->ProcessEvent(escape);
    EXPECT_TRUE(RunLoopUntil([&] { return ToolTipsAlive() == 0; }, 2000));
    EXPECT_EQ(SyHelpToolTip::GetCurrent(), nullptr);
}

TEST_F(ContextHelp, NoHelpTextMeansNoSpeechAndNoToolTip)
{
    EXPECT_FALSE(m_provider->ShowHelp(m_quiet));
    EXPECT_TRUE(RecordedSpeech::Log().empty());
    EXPECT_EQ(SyHelpToolTip::GetCurrent(), nullptr);

    // A parent's help serves its children.
    m_quiet->GetParent()->SetHelpText("The panel.");
    EXPECT_EQ(m_provider->FindHelpText(m_quiet), "The panel.");
}

TEST_F(ContextHelp, F1BecomesAHelpEventOnTheFocusedWindow)
{
    m_frame->Raise();
    m_button->SetFocus();
    // The F1 event made below names no window, so the button must really have the focus before the
    // filter sees it.
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == m_button; }, 3000));
    SyHelpKeyFilter filter;
    wxKeyEvent f1(wxEVT_KEY_DOWN);
    f1.m_keyCode = WXK_F1;
    EXPECT_EQ(filter.FilterEvent(f1), wxEventFilter::Event_Processed);
    EXPECT_TRUE(SyHelpToolTip::GetCurrent());

    wxKeyEvent shiftF1(wxEVT_KEY_DOWN);
    shiftF1.m_keyCode = WXK_F1;
    shiftF1.m_shiftDown = true;
    // F1 with Shift is left to the rest of the program.
    EXPECT_EQ(filter.FilterEvent(shiftF1), wxEventFilter::Event_Skip);
}

namespace
{
// The colour the screen shows at a point.
wxColour ScreenColourAt(const wxPoint& point)
{
    wxBitmap pixel(1, 1);
    wxMemoryDC memory(pixel);
    wxScreenDC screen;
    // The pixel is copied into a one by one bitmap and read back from there.
    memory.Blit(0, 0, 1, 1, &screen, point.x, point.y);
    wxColour colour;
    memory.GetPixel(0, 0, &colour);
    return colour;
}
} // namespace

TEST_F(ContextHelp, TheToolTipIsFramedInTheChosenColours)
{
    SyViewManager viewManager;
    // The colours are set before ShowHelp, so they are in force when the tooltip is made.
    viewManager.GetVisualSettings().SetTextColour(wxColour(200, 0, 0));
    viewManager.GetVisualSettings().SetWindowColour(wxColour(255, 255, 0));
    ASSERT_TRUE(m_provider->ShowHelp(m_button));
    SyHelpToolTip* tip = SyHelpToolTip::GetCurrent();
    ASSERT_TRUE(tip);
    // The tooltip needs some turns of the loop to be painted before its pixels can be read.
    RunLoopFor(300);
    const wxRect rect = tip->GetScreenRect();
    const wxRect text = tip->GetHtmlWindow()->GetScreenRect();
    EXPECT_TRUE(rect.Contains(text));
    EXPECT_GE(text.x - rect.x, SyHtmlToolTip::kBorder);
    // GetBottom() is the last row inside a rectangle, so the difference is the number of border
    // rows below the text.
    EXPECT_GE(rect.GetBottom() - text.GetBottom(), SyHtmlToolTip::kBorder);
    // The frame on every side, and the background inside it.
    for (const wxPoint& edge : {rect.GetTopLeft(), rect.GetBottomRight(),
                                wxPoint(rect.x + rect.width / 2, rect.y),
                                wxPoint(rect.x, rect.y + rect.height / 2)})
        EXPECT_EQ(ScreenColourAt(edge), wxColour(200, 0, 0)) << edge.x << "," << edge.y;
    EXPECT_EQ(ScreenColourAt(text.GetTopLeft() + wxPoint(1, 1)), wxColour(255, 255, 0));
    // The red part 200 is C8 in hexadecimal, which gives #C80000.
    EXPECT_TRUE(tip->GetHtmlWindow()->GetParser()->GetSource()->Contains("text=\"#C80000\""));
    // The tooltip is removed while viewManager still exists, as that local ends with this test.
    SyHelpProvider::DestroyToolTip();
}

TEST(ContextHelpText, ShownAsEscapedHtml)
{
    // Markup in the help text must show as plain characters, while the line-break tag made from
    // the newline must remain a working tag.
    EXPECT_EQ(SyHelpProvider::HelpTextToHtml("Tom & Jerry <b>\nnext"), "Tom &amp; Jerry &lt;b&gt;<br>next");
}
