/*
 * Checks that a search field is voiced as one control, named by the label before it and read
 * through the text entry inside it. The fixture adapts a small dialog holding a label and a field;
 * the tests ask the adapters for their texts or send a real Return key. No idle flush is
 * installed, so queued words reach the recorder only when a test flushes them.
 */
#include "selfvoicing/searchctrl.h"

#include "selfvoicing/selfvoicing.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/dialog.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace
{
class SearchCtrlTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        m_dialog = new wxDialog(nullptr, wxID_ANY, "Find");
        // The label is created just before the field and gives it its spoken name: "&Look for:" is
        // expected as "Look for.".
        m_label = new wxStaticText(m_dialog, wxID_ANY, "&Look for:", wxPoint(5, 5));
        m_search = new wxSearchCtrl(m_dialog, wxID_ANY, "", wxPoint(5, 30), wxSize(200, -1),
                                    wxTE_PROCESS_ENTER);
        // Adapting walks the window tree, so it comes after all the children are made.
        m_selfVoicing.Adapt(m_dialog, 0);
        m_dialog->Show();
    }

    void TearDown() override
    {
        // The member outlives the base's TearDown, which destroys the dialog and the view manager,
        // so the adapters have to come off first.
        m_selfVoicing.Unadapt();
        SpeechFixture::TearDown();
    }

    wxDialog* m_dialog = nullptr;
    wxStaticText* m_label = nullptr;
    wxSearchCtrl* m_search = nullptr;
    SySelfVoicing m_selfVoicing;
};
} // namespace

TEST_F(SearchCtrlTest, ReturnInAnEmptyFieldSaysSoAndTheFieldDescribesItself)
{
    SyAdapter* adapter = FindAdapter(m_search);
    ASSERT_TRUE(adapter);
    EXPECT_TRUE(adapter->IsKindOf(wxCLASSINFO(SySearchCtrlAdapter)));
    EXPECT_EQ(adapter->GetTypeName(), "search control");
    EXPECT_EQ(adapter->GetStateText(true), "Look for.\n The search string is empty.");

    m_dialog->Raise();
    m_search->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == m_search; }));
    RunLoopFor(50);
    RecordedSpeech::Clear();
    // The focus announcement may be spoken already or still be queued; clearing both places leaves
    // only what Return causes.
    Speech().ClearQueue(SySpeechChannelMain);

    wxUIActionSimulator simulator;
    simulator.Char(WXK_RETURN);
    EXPECT_TRUE(RunLoopUntil([&] {
        Speech().FlushSpeech();
        for (const wxString& text : Spoken())
            if (text == "activating search string empty.")
                return true;
        return false;
    }));
}

TEST_F(SearchCtrlTest, TheFieldIsReadThroughItsOwnEntry)
{
    // ChangeValue sets the text without sending a text event. In "hello world" the second word
    // starts at index 6, after five letters and a space, which is where reading the next word must
    // leave the caret.
    m_search->ChangeValue("hello world");
    m_search->SetInsertionPoint(0);
    auto* adapter = static_cast<SySearchCtrlAdapter*>(FindAdapter(m_search));
    EXPECT_EQ(adapter->GetContentText(true), "The search string is hello world.");
    EXPECT_TRUE(adapter->ReadNextWord());
    EXPECT_EQ(m_search->GetInsertionPoint(), 6);
    EXPECT_TRUE(adapter->DescribeContext());
}

TEST_F(SearchCtrlTest, TheDialogDescribesTheFieldOnce)
{
    SyAdapter* dialogAdapter = FindAdapter(m_dialog);
    ASSERT_TRUE(dialogAdapter);
    const wxString content = dialogAdapter->GetContentText(false);
    EXPECT_EQ(content.Freq(wxT('\n')) > 0, true);
    size_t count = 0;
    // The search resumes one character past each hit. A count of 2 would mean that the entry
    // inside the field was described as a control of its own.
    for (size_t at = content.find("search control"); at != wxString::npos;
         at = content.find("search control", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << content;
    EXPECT_FALSE(SyTextCtrlVoiceAdaptationHandler().AdaptChildren(m_search));
}
