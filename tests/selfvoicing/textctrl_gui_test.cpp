/*
 * Tests the self-voicing text control and its adapter with live controls in a shown frame. Reading
 * commands reach a control either as menu events sent straight to its handler or as simulated
 * keys, which need the focus and a running event loop. What they say is queued, goes out at a
 * flush and is read back from a shared log, so a test has to flush before it looks.
 */
#include "selfvoicing/textctrl.h"

#include "core/stringtoid.h"
#include "selfvoicing/selfvoicing.h"
#include "selfvoicing/standardadapters.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>

namespace
{
class TextCtrlTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Text", wxDefaultPosition, wxSize(500, 400));
        m_panel = new wxPanel(m_frame);
        m_frame->Show();
    }

    // What the Content channel said at the next idle pass.
    std::vector<wxString> FlushContent()
    {
        // The log is cleared before the flush, so utterances already delivered drop out, while
        // text still queued, such as the answer to a command just sent, is kept and returned.
        RecordedSpeech::Clear();
        return ContentSpoken();
    }

    // What the Content channel said since the log was last cleared, after a flush.
    std::vector<wxString> ContentSpoken()
    {
        Speech().FlushSpeech();
        std::vector<wxString> texts =
            RecordedSpeech::TextsOf(&Speech().GetChannel(SySpeechChannelContent, false));
        // StartsWith writes the remainder back only when the prefix matches, so one leading line
        // feed is removed and a text without it stays as it was.
        for (wxString& text : texts)
            text.StartsWith(wxT("\n"), &text);
        return texts;
    }

    // ProcessEvent is synchronous, so the command has been handled on return, though its speech
    // still waits for a flush. GetEventHandler gives the top of the window's handler stack, so
    // pushed handlers see the event first.
    void Command(wxWindow* text, const wxString& name)
    {
        wxCommandEvent command(wxEVT_MENU, SyStringToId(name));
        command.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(command);
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
};
} // namespace

TEST_F(TextCtrlTest, RealControlRightReadsTheNextWordAndMovesTheCaret)
{
    m_shortcuts.Add(wxShortcutItem(SyStringToId("READNEXTWORD"), "READNEXTWORD", "Test", "",
                                   wxACCEL_CTRL, WXK_RIGHT));
    auto* text = new SyTextCtrl(m_panel, wxID_ANY, "hello world", wxDefaultPosition,
                                wxSize(300, -1));
    m_frame->Raise();
    text->SetFocus();
    // Simulated keys go to whichever window has the focus, so the test ends here rather than type
    // elsewhere.
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == text; }));
    text->SetInsertionPoint(0);
    RunLoopFor(50);
    // The result is not needed: this empties the log of anything said on focusing, so that what is
    // read below answers the key.
    FlushContent();

    wxUIActionSimulator simulator;
    simulator.KeyDown(WXK_RIGHT, wxMOD_CONTROL);
    simulator.KeyUp(WXK_RIGHT, wxMOD_CONTROL);
    std::vector<wxString> read;
    // Polls with ContentSpoken, not FlushContent: an idle pass may deliver the speech between two
    // polls, and clearing the log first would lose it.
    EXPECT_TRUE(RunLoopUntil([&] {
        read = ContentSpoken();
        return !read.empty();
    }));
    EXPECT_EQ(read, std::vector<wxString>{"world"});
    EXPECT_EQ(text->GetInsertionPoint(), 6) << "the adapter's move, not the control's";
}

TEST_F(TextCtrlTest, ReadingCommandsSpeakOnTheContentChannel)
{
    auto* text = new SyTextCtrl(m_panel, wxID_ANY, "One. Two. Three.");
    text->SetInsertionPoint(12);
    // The caret carries over from step to step. "Three." covers 10 to 15, so 12 lies inside it; no
    // sentence follows, and the second step changes nothing. The previous sentence starts at 5,
    // where the caret then stays for the commands that only read.
    const struct
    {
        const char* command;
        std::vector<wxString> read;
        long caret;
    } steps[] = {
        {"READCURRENTSENTENCE", {"Three."}, 12},
        {"READNEXTSENTENCE", {}, 12},
        {"READPREVIOUSSENTENCE", {"Two."}, 5},
        {"READFROMHERE", {"Two. Three."}, 5},
        {"READALL", {"One. Two. Three."}, 5},
        {"READCURRENTWORD", {"Two."}, 5},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.command);
        Command(text, step.command);
        EXPECT_EQ(FlushContent(), step.read);
        EXPECT_EQ(text->GetInsertionPoint(), step.caret);
    }
}

TEST_F(TextCtrlTest, DescribeContextTellsThePositionAndTheWord)
{
    auto* single = new SyTextCtrl(m_panel, wxID_ANY, "hello world");
    single->SetInsertionPoint(2);
    Command(single, "DESCRIBECONTEXT");
    EXPECT_EQ(FlushContent(),
              std::vector<wxString>{"Position 3. Text is hello world.\n Current word is: hello"});
    EXPECT_TRUE(Flush().empty()) << "no general description on the Main channel";

    auto* multi = new SyTextCtrl(m_panel, wxID_ANY, "first\nsecond line", wxDefaultPosition,
                                 wxDefaultSize, wxTE_MULTILINE);
    multi->SetInsertionPoint(8);
    Command(multi, "DESCRIBECONTEXT");
    EXPECT_EQ(FlushContent(), std::vector<wxString>{"Line 2, position 3. Current word is: second"});
}

TEST_F(TextCtrlTest, StatesNameLabelValueAndLimits)
{
    // The name comes from the static text made just before the control, without its mnemonic sign.
    // The blank control below follows another text control and has no name in its state.
    new wxStaticText(m_panel, wxID_ANY, "&Name:");
    auto* named = new SyTextCtrl(m_panel, wxID_ANY, "Bob");
    EXPECT_EQ(named->GetAdapter()->GetTypeName(), "text");
    EXPECT_EQ(named->GetAdapter()->GetStateText(true), "Name. Bob.\n")
        << "the label's colon gives way to the full stop";

    auto* blank = new SyTextCtrl(m_panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                 wxTE_READONLY);
    blank->Disable();
    EXPECT_EQ(blank->GetAdapter()->GetStateText(true), "empty. not available. read only.");

    const wxString long1500(wxT('x'), 1500);
    auto* line = new SyTextCtrl(m_panel, wxID_ANY, long1500);
    EXPECT_EQ(line->GetAdapter()->GetContentText(true), long1500);
    auto* multi = new SyTextCtrl(m_panel, wxID_ANY, long1500, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE);
    EXPECT_EQ(multi->GetAdapter()->GetTypeName(), "multi-line text");
    // Passing true shortens multi-line content to 1000 characters plus the note, while the single
    // line above comes back whole at 1500; false lifts the limit.
    EXPECT_EQ(multi->GetAdapter()->GetContentText(true),
              wxString(wxT('x'), 1000) + ". (remaining text omitted)");
    EXPECT_EQ(multi->GetAdapter()->GetContentText(false), long1500);

    auto* empty = new SyTextCtrl(m_panel, wxID_ANY, "");
    EXPECT_FALSE(empty->GetAdapter()->ReadAll());
    EXPECT_FALSE(empty->GetAdapter()->ReadCurrentWord());
    EXPECT_EQ(empty->GetAdapter()->GetCharAt(0), 0);
    EXPECT_EQ(named->GetAdapter()->GetCharAt(1), wxT('o'));
}

TEST_F(TextCtrlTest, DestroyingTheControlStopsItsReadingWhateverSitsOnTop)
{
    auto* text = new SyTextCtrl(m_panel, wxID_ANY, "Some text.");
    // Another adapter attached later sits above the control's own.
    SyButtonAdapter other("Other");
    SetAdapter(text, &other);
    Recorder(SySpeechChannelMain).SetSpeaking(true);
    Recorder(SySpeechChannelContent).SetSpeaking(true);
    const int contentStops = Recorder(SySpeechChannelContent).GetStopCount();

    delete text;

    EXPECT_GT(Recorder(SySpeechChannelContent).GetStopCount(), contentStops)
        << "reading ends with its control even while the menu speaks";
    // This adapter is a local that outlives the control, so it must have let go of the window; a
    // kept pointer would dangle.
    EXPECT_EQ(other.GetAdaptedWindow(), nullptr);
}

TEST_F(TextCtrlTest, SelfVoicingLeavesTheOwnAdapterAlone)
{
    auto* text = new SyTextCtrl(m_panel, wxID_ANY, "own");
    auto* plain = new wxTextCtrl(m_panel, wxID_ANY, "plain");
    // Comparing pointers also catches an own adapter that was swapped for another of the same
    // class.
    SyAdapter* own = text->GetAdapter();
    SySelfVoicing selfVoicing;
    selfVoicing.Adapt(m_frame, 0);
    EXPECT_EQ(FindAdapter(text), own);
    ASSERT_TRUE(FindAdapter(plain));
    EXPECT_TRUE(FindAdapter(plain)->IsKindOf(wxCLASSINFO(SyTextCtrlAdapter)));
    EXPECT_EQ(FindAdapter(plain)->GetTypeName(), "text");
    selfVoicing.Unadapt();
    EXPECT_EQ(FindAdapter(text), own);
    EXPECT_EQ(FindAdapter(plain), nullptr);
}

TEST_F(TextCtrlTest, APasswordIsNeverSpoken)
{
    Speech().GetPolicy().verbosity = 5;
    new wxStaticText(m_panel, wxID_ANY, "Password:");
    auto* secret = new wxTextCtrl(m_panel, wxID_ANY, "hunter2", wxDefaultPosition, wxDefaultSize,
                                  wxTE_PASSWORD);
    SySelfVoicing selfVoicing;
    selfVoicing.Adapt(m_frame, 0);
    auto* adapter = wxDynamicCast(FindAdapter(secret), SyTextCtrlAdapter);
    ASSERT_TRUE(adapter);
    m_frame->Raise();
    secret->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == secret; }));
    RunLoopFor(50);
    EXPECT_EQ(Flush(), std::vector<wxString>{"password field. Password. 7 characters.\n"});

    // Two letters and one Backspace turn seven characters into eight; the caret after them is at
    // 8, which is spoken as position 9.
    secret->SetInsertionPointEnd();
    wxUIActionSimulator simulator;
    simulator.Text("xy");
    simulator.Char(WXK_BACK);
    EXPECT_TRUE(RunLoopUntil([&] { return secret->GetValue() == "hunter2x"; }));
    RunLoopFor(50);
    Speech().FlushSpeech();
    for (const char* command : {"READALL", "READFROMHERE", "READCURRENTWORD", "READNEXTSENTENCE",
                                "READPREVIOUSPARAGRAPH", "DESCRIBECONTEXT", "DESCRIBECONTAINERWINDOW"})
        Command(secret, command);
    Speech().FlushSpeech();
    // Every piece spoken on either channel, as the service joined them.
    std::vector<wxString> heard;
    // Joined utterances are split at line feeds, as a lone letter inside a longer one would escape
    // the exact comparisons below. The escape character 0 turns off wxSplit's escaping.
    for (const SpokenUtterance& utterance : RecordedSpeech::Log())
        for (const wxString& piece : wxSplit(utterance.text, '\n', 0))
            if (!piece.empty())
                heard.push_back(piece);
    for (const wxString& piece : heard)
    {
        EXPECT_FALSE(piece.Contains("hunter")) << piece;
        EXPECT_NE(piece, "x");
        EXPECT_NE(piece, "y");
    }
    EXPECT_NE(std::find(heard.begin(), heard.end(), "back"), heard.end())
        << "keys that type nothing are still echoed";
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Position 9. 8 characters."), heard.end())
        << ::testing::PrintToString(heard);
    selfVoicing.Unadapt();
}
