#include "selfvoicing/summaryviewpanel.h"

#include "core/helpprovider.h"
#include "core/pagerctrl.h"
#include "core/viewmanager.h"
#include "selfvoicing/summaryview.h"
#include "selfvoicing/textctrl.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/button.h>
#include <wx/frame.h>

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

    wxButton* Button(int id) { return static_cast<wxButton*>(m_panel->FindWindow(id)); }

    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(Button(id));
        Button(id)->GetEventHandler()->ProcessEvent(click);
    }

    wxFrame* m_frame = nullptr;
    SySummaryViewPanel* m_panel = nullptr;
};
} // namespace

TEST_F(SummaryViewPanelTest, StopAndPauseFollowTheContentChannel)
{
    wxTTSRecordingHandler& content = Recorder(SySpeechChannelContent);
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
        m_panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_EQ(Button(ID_SUMMARY_STOP)->IsEnabled(), s.stopEnabled);
        EXPECT_EQ(Button(ID_SUMMARY_PAUSE)->IsEnabled(), s.pauseEnabled);
        EXPECT_EQ(Button(ID_SUMMARY_PAUSE)->GetLabel(), s.pauseLabel);
    }
}

TEST_F(SummaryViewPanelTest, ArrowButtonsHaveSpokenNamesAndSpeakAllReadsTheText)
{
    FindAdapter(Button(ID_SUMMARY_PREVIOUS_SENTENCE))->Describe(true, true);
    EXPECT_EQ(Flush(), std::vector<wxString>{"button. Previous sentence.\n"});
    FindAdapter(Button(ID_SUMMARY_NEXT_SENTENCE))->Describe(true, true);
    EXPECT_EQ(Flush(), std::vector<wxString>{"button. Next sentence.\n"});
    ASSERT_TRUE(FindAdapter(Button(ID_SUMMARY_SPEAK_ALL)));

    Press(ID_SUMMARY_SPEAK_ALL);
    Speech().FlushSpeech();
    EXPECT_TRUE(RecordedSpeech::TextsOf(&Speech().GetChannel(SySpeechChannelContent, false)).empty())
        << "an empty text says nothing";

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
    m_viewManager->ShowHomeView();
    EXPECT_EQ(pager->GetPageCount(), 1u);
    auto* page = pager->GetPageByText("Summary");
    ASSERT_TRUE(page && page->IsKindOf(wxCLASSINFO(SySummaryViewPanel)));
    EXPECT_EQ(static_cast<SySummaryViewPanel*>(page)->GetTextCtrl()->GetValue(), "Welcome home.");
    SyView* view = m_viewManager->GetCurrentView();
    ASSERT_TRUE(view && view->IsKindOf(wxCLASSINFO(SySummaryView)));
    EXPECT_EQ(view->GetSummaryPanel(), page);
    m_viewManager->DeleteViews();
    m_viewManager->SetViewPagerCtrl(nullptr);
}

TEST_F(SummaryViewPanelTest, HelpOnSpeakAllSaysWhatItDoes)
{
    auto* provider = new SyHelpProvider(&Speech());
    delete wxHelpProvider::Set(provider);
    auto* panel = new SySummaryViewPanel(m_frame);
    RecordedSpeech::Clear();
    EXPECT_TRUE(provider->ShowHelp(panel->FindWindow(ID_SUMMARY_SPEAK_ALL)));
    EXPECT_EQ(Spoken(), std::vector<wxString>{"Speaks all of the text."});
    SyHelpProvider::DestroyToolTip();
    delete wxHelpProvider::Set(nullptr);
}
