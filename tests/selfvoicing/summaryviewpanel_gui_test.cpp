/*
 * Checks the panel that shows a text and reads it aloud with a row of buttons. Reading goes to the
 * Content channel, whose recording handler is told by hand whether it is speaking or paused, and
 * the buttons follow that state in their update-UI handlers. Words about the controls themselves
 * go to the Main channel. Other tests cover the home view, help, colours, layout and where the
 * focus goes when its button is disabled.
 */
#include "selfvoicing/summaryviewpanel.h"

#include "core/helpprovider.h"
#include "core/menulistctrl.h"
#include "core/stringtoid.h"
#include "core/pagerctrl.h"
#include "core/viewmanager.h"
#include "selfvoicing/summaryview.h"
#include "selfvoicing/textctrl.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

namespace
{
class SummaryViewPanelTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Summary", wxDefaultPosition, wxSize(500, 400));
        m_panel = new SySummaryViewPanel(m_frame);
        m_frame->Show();
    }

    // The cast is unchecked, so the id must belong to one of the panel's buttons.
    wxButton* Button(int id) { return static_cast<wxButton*>(m_panel->FindWindow(id)); }

    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(Button(id));
        Button(id)->GetEventHandler()->ProcessEvent(click);
    }

    // The base's TearDown destroys the frame, which takes the panel along.
    wxFrame* m_frame = nullptr;
    SySummaryViewPanel* m_panel = nullptr;
};
} // namespace

TEST_F(SummaryViewPanelTest, StopAndPauseFollowTheContentChannel)
{
    wxTTSRecordingHandler& content = Recorder(SySpeechChannelContent);
    // Stop and Pause are enabled as long as something is being spoken. Pausing keeps both enabled
    // and only changes the second one's label to "R&esume".
    const struct
    {
        bool speaking;
        bool paused;
        bool stopEnabled;
        bool pauseEnabled;
        const char* pauseLabel;
    } states[] = {
        {false, false, false, false, "Paus&e"},
        {true, false, true, true, "Paus&e"},
        {true, true, true, true, "R&esume"},
    };
    for (const auto& s : states)
    {
        SCOPED_TRACE(s.pauseLabel);
        content.SetSpeaking(s.speaking);
        content.SetPaused(s.paused);
        // This runs the update-UI handlers at once, so the rows need no idle pass.
        m_panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_EQ(Button(ID_SUMMARY_STOP)->IsEnabled(), s.stopEnabled);
        EXPECT_EQ(Button(ID_SUMMARY_PAUSE)->IsEnabled(), s.pauseEnabled);
        EXPECT_EQ(Button(ID_SUMMARY_PAUSE)->GetLabel(), s.pauseLabel);
    }
}

TEST_F(SummaryViewPanelTest, ArrowButtonsHaveSpokenNamesAndSpeakAllReadsTheText)
{
    // No SySelfVoicing is used here, so the adapters found are the ones the buttons already have
    // from the panel.
    FindAdapter(Button(ID_SUMMARY_PREVIOUS_SENTENCE))->Describe(true, true);
    EXPECT_EQ(Flush(), std::vector<wxString>{"button. Previous sentence.\n"});
    FindAdapter(Button(ID_SUMMARY_NEXT_SENTENCE))->Describe(true, true);
    EXPECT_EQ(Flush(), std::vector<wxString>{"button. Next sentence.\n"});
    ASSERT_TRUE(FindAdapter(Button(ID_SUMMARY_SPEAK_ALL)));

    Press(ID_SUMMARY_SPEAK_ALL);
    // Pressing only queues the text, and nothing flushes at idle in this test. Without this call
    // the check below would pass for a text that was merely waiting.
    Speech().FlushSpeech();
    EXPECT_TRUE(RecordedSpeech::TextsOf(&Speech().GetChannel(SySpeechChannelContent, false)).empty())
        << "an empty text says nothing";

    // The sentences must arrive as one utterance, not as one for each sentence.
    m_panel->GetTextCtrl()->ChangeValue("First one. Second one.");
    Press(ID_SUMMARY_SPEAK_ALL);
    Speech().FlushSpeech();
    const auto read = RecordedSpeech::TextsOf(&Speech().GetChannel(SySpeechChannelContent, false));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].Contains("First one. Second one.")) << read[0];
}

TEST_F(SummaryViewPanelTest, TheHomeViewShowsTheHomeTextOnOnePage)
{
    auto* pager = new SyPagerCtrl(m_frame, wxID_ANY);
    m_viewManager->SetViewPagerCtrl(pager);
    m_viewManager->SetHomeText("Welcome home.");
    m_viewManager->ShowHomeView();
    // The second call must reuse the existing page, hence the page count of 1 below.
    m_viewManager->ShowHomeView();
    EXPECT_EQ(pager->GetPageCount(), 1u);
    auto* page = pager->GetPageByText("Summary");
    ASSERT_TRUE(page && page->IsKindOf(wxCLASSINFO(SySummaryViewPanel)));
    EXPECT_EQ(static_cast<SySummaryViewPanel*>(page)->GetTextCtrl()->GetValue(), "Welcome home.");
    SyView* view = m_viewManager->GetCurrentView();
    ASSERT_TRUE(view && view->IsKindOf(wxCLASSINFO(SySummaryView)));
    EXPECT_EQ(view->GetSummaryPanel(), page);
    // The views are deleted while the manager still knows the pager. The manager then forgets it,
    // because the frame and its pager are destroyed before the manager is.
    m_viewManager->DeleteViews();
    m_viewManager->SetViewPagerCtrl(nullptr);
}

TEST_F(SummaryViewPanelTest, HelpOnSpeakAllSaysWhatItDoes)
{
    auto* provider = new SyHelpProvider(&Speech());
    // Set() returns the previous provider and leaves its deletion to the caller.
    delete wxHelpProvider::Set(provider);
    // wxWidgets hands a window's help text to the provider installed when the text is set. The
    // fixture's panel was built before this provider existed, so a second panel is needed.
    auto* panel = new SySummaryViewPanel(m_frame);
    RecordedSpeech::Clear();
    EXPECT_TRUE(provider->ShowHelp(panel->FindWindow(ID_SUMMARY_SPEAK_ALL)));
    EXPECT_EQ(Spoken(), std::vector<wxString>{"Speaks all of the text."});
    SyHelpProvider::DestroyToolTip();
    // This takes the test's provider out and deletes it while the speech service it was given
    // still exists.
    delete wxHelpProvider::Set(nullptr);
}

TEST_F(SummaryViewPanelTest, DisabledButtonsLookDisabledAndEnabledOnesKeepTheChosenColours)
{
    SyVisualSettings& settings = m_viewManager->GetVisualSettings();
    // Red and yellow are unlikely as theme defaults, so finding them on a button means the chosen
    // colours are in use.
    settings.SetTextColour(*wxRED);
    settings.SetWindowColour(*wxYELLOW);
    m_viewManager->UpdateAppearance(m_frame, SyAppearanceAll);
    wxTTSRecordingHandler& content = Recorder(SySpeechChannelContent);
    // The sequence covers both changes, from disabled to enabled and back again.
    for (bool speaking : {false, true, false})
    {
        SCOPED_TRACE(speaking);
        content.SetSpeaking(speaking);
        // The real path: update-UI handlers run on the idle pass, and so do the adapters.
        RunLoopUntil([&] { return Button(ID_SUMMARY_STOP)->IsEnabled() == speaking; });
        // The colours may follow the enabled state a little later, so the loop runs on before they
        // are compared.
        RunLoopFor(50);
        wxButton* stop = Button(ID_SUMMARY_STOP);
        ASSERT_EQ(stop->IsEnabled(), speaking);
        // Each comparison has to equal the state: an enabled Stop is red on yellow, a disabled one
        // has neither colour. Speak All keeps its red throughout.
        EXPECT_EQ(stop->GetForegroundColour() == *wxRED, speaking);
        EXPECT_EQ(stop->GetBackgroundColour() == *wxYELLOW, speaking);
        EXPECT_EQ(Button(ID_SUMMARY_SPEAK_ALL)->GetForegroundColour(), *wxRED);
    }
}

TEST_F(SummaryViewPanelTest, RealKeysFindTheFocusWhereTheDisabledStopButtonSentIt)
{
    // F2 is given the command that describes the current context, so pressing it later tells where
    // the adapters believe the focus to be.
    m_shortcuts.Add(wxShortcutItem(SyStringToId("DESCRIBECONTEXT"), "DESCRIBECONTEXT", "Test", "",
                                   wxACCEL_NORMAL, WXK_F2));
    auto* list = new SyMenuListCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(150, 100),
                                    wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    // Created right after the list so that Tab leads from the list to this button.
    auto* after = new wxButton(m_frame, wxID_ANY, "After");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(list);
    sizer->Add(after);
    sizer->Add(m_panel, 1, wxEXPAND);
    m_frame->SetSizer(sizer);
    m_frame->Layout();
    // The list registered here is where the focus is expected once Stop is disabled.
    m_viewManager->SetMenuListCtrl(list);
    SySelfVoicing selfVoicing;
    selfVoicing.Adapt(m_frame, 0);

    wxTTSRecordingHandler& content = Recorder(SySpeechChannelContent);
    // Stop has to be enabled before it can take the focus, and that needs a speaking channel and
    // an idle pass.
    content.SetSpeaking(true);
    wxButton* stop = Button(ID_SUMMARY_STOP);
    ASSERT_TRUE(RunLoopUntil([&] { return stop->IsEnabled(); }));
    m_frame->Raise();
    stop->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == stop; }));
    RunLoopFor(50);
    // The announcement of Stop's own focus is thrown away.
    Flush();

    // The reading ends.
    content.SetSpeaking(false);
    EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == list; }));
    RunLoopFor(50);
    // One utterance tells both halves: the button that was lost and the control that now has the
    // focus.
    EXPECT_EQ(Flush(), std::vector<wxString>{"Stop.\n not available.\nlist control.  There are no items.\n"});

    wxUIActionSimulator simulator;
    simulator.Char(WXK_F2);
    std::vector<wxString> described;
    EXPECT_TRUE(RunLoopUntil([&] {
        // Flush() clears the recorder on every call, so the texts are gathered outside the
        // condition; otherwise a later pass would lose them.
        for (const wxString& text : Flush())
            described.push_back(text);
        return !described.empty();
    }));
    EXPECT_EQ(described, std::vector<wxString>{"list control.  There are no items.\n"});
    // Tab shows that the list really has the keyboard, not merely that it is reported as focused.
    simulator.Char(WXK_TAB);
    EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == after; }));
    // The manager must forget the list, and the adapters come off, before TearDown destroys the
    // frame.
    m_viewManager->SetMenuListCtrl(nullptr);
    selfVoicing.Unadapt();
}

TEST_F(SummaryViewPanelTest, EveryButtonShowsWhereTheViewIsNarrowAndAtThePanelsMinimum)
{
    m_viewManager->GetVisualSettings().SetTextSize(12);
    m_viewManager->UpdateAppearance(m_frame, SyAppearanceAll);
    // The minimum is read after the text size is applied, since larger labels change it.
    const wxSize minimum = m_panel->GetMinSize();
    // The view's part of the default 800 pixel wide window, and the panel's own minimum.
    for (const wxSize& size : {wxSize(500, 320), minimum})
    {
        SCOPED_TRACE(::testing::PrintToString(size.x) + "x" + ::testing::PrintToString(size.y));
        m_frame->SetClientSize(size);
        m_panel->SetSize(size);
        RunLoopFor(50);
        // Its origin is 0,0 in the panel's client area, the same coordinates that the buttons'
        // GetRect() uses.
        const wxRect inside(m_panel->GetClientSize());
        std::vector<wxRect> shown;
        // This relies on the button ids being consecutive from Speak All to Next Sentence; an id
        // in that range without a button would break the loop.
        for (int id = ID_SUMMARY_SPEAK_ALL; id <= ID_SUMMARY_NEXT_SENTENCE; ++id)
        {
            const wxRect rect = Button(id)->GetRect();
            EXPECT_TRUE(inside.Contains(rect)) << id << " at " << rect.x << "," << rect.y << " "
                                               << rect.width << "x" << rect.height;
            EXPECT_GE(rect.width, Button(id)->GetBestSize().x) << id << " is shrunk";
            // Comparing each button with the ones before it covers every pair once.
            for (const wxRect& other : shown)
                EXPECT_FALSE(other.Intersects(rect)) << id;
            shown.push_back(rect);
        }
    }
    EXPECT_LT(minimum.x, 500) << "the row wraps rather than asking for its full width";
}
