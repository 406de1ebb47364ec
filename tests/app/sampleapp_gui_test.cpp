#include "core/fileutils.h"
#include "core/stringtoid.h"
#include "engines/transformer.h"
#include "selfvoicing/frameadapter.h"
#include "tests/app/apptest.h"
#include "tests/support/recordingengine.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/ffile.h>

#include <vector>

namespace
{
// Notes what the application does to its engines at exit.
class ProbeHandler : public wxTTSRecordingHandler
{
public:
    explicit ProbeHandler(std::vector<wxString>& events) : wxTTSRecordingHandler("Probe"), m_events(events) {}
    ~ProbeHandler() override { m_events.push_back("deleted"); }
    bool Stop() override
    {
        m_events.push_back("stop");
        return wxTTSRecordingHandler::Stop();
    }
    bool Uninitialize() override
    {
        m_events.push_back("uninitialize");
        return true;
    }

private:
    std::vector<wxString>& m_events;
};
} // namespace

TEST_F(SampleAppTest, FirstRunOpensWithDefaultsAndFirstUtteranceIsWelcomeWithHomeMenu)
{
    // Kept through ordinary clearing: only the start-up's emptying removes it.
    Speech().Say("Stale request", SySpeechFlagKeep, 1);
    SampleMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetSize(), wxSize(800, 500));
    EXPECT_EQ(frame->GetTitle(), "Vantari Sample");
    EXPECT_TRUE(frame->GetSelfVoicing().IsAdapted());
    EXPECT_TRUE(wxDynamicCast(FindAdapter(frame), SyFrameAdapter));
    EXPECT_EQ(App().GetViewManager().GetVisualSettings().GetTextSize(), 12);
    ASSERT_EQ(App().GetShortcutManager().GetCount(), 18);
    const wxShortcutItem& first = App().GetShortcutManager().GetShortcuts()[0];
    EXPECT_EQ(first.GetName(), "Go up");
    EXPECT_EQ(first.GetId(), SyStringToId("GO UP"));
    EXPECT_TRUE(first.IsEnabled());
    EXPECT_TRUE(MainTexts().empty()) << "nothing is spoken during start-up";

    RunUntilSpoken();
    const std::vector<wxString> texts = MainTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(BeginsWithWelcome(texts[0])) << texts[0];
    EXPECT_NE(texts[0].Find("Home menu is Main Menu"), wxNOT_FOUND) << texts[0];
    EXPECT_NE(texts[0].Find("Exit"), wxNOT_FOUND) << texts[0];
    EXPECT_EQ(texts[0].Find("Stale"), wxNOT_FOUND) << texts[0];
    // The refresh the frame queued while it was built is not heard beside the initial view.
    EXPECT_EQ(texts[0].Find("Menu Main Menu"), wxNOT_FOUND) << texts[0];
}

TEST_F(SampleAppTest, WelcomeSurvivesAClearingRequestQueuedAfterIt)
{
    ASSERT_TRUE(Start());
    // The start of speaking, as the first idle pass does it, then a request that clears the channel.
    App().StartSpeaking();
    Speech().Say("Later request", SySpeechFlagClearChannel, 1);
    RunUntilSpoken();
    const std::vector<wxString> texts = MainTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(BeginsWithWelcome(texts[0])) << texts[0];
    // The later request cleared the home menu's announcement (it may itself have been cleared
    // by the focus description arriving after it).
    EXPECT_EQ(texts[0].Find("Home menu is"), wxNOT_FOUND) << texts[0];
}

TEST_F(SampleAppTest, StoredSettingsApplyAndExitWritesThemBack)
{
    WriteSettings("[WindowSize]\nX=5\nY=7\nWidth=640\nHeight=480\nStatus=2\n"
                  "[VisualSettings]\nTextSize=20\n"
                  "[Shortcuts]\nGo up-KeyCode=80\n");
    SampleMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetSize(), wxSize(640, 480));
    // The frame centres itself: the stored position does not take effect.
    const wxRect screen = wxDisplay(frame).GetClientArea();
    EXPECT_EQ(frame->GetPosition(), wxPoint(screen.x + (screen.width - 640) / 2, screen.y + (screen.height - 480) / 2));
    EXPECT_EQ(App().GetViewManager().GetVisualSettings().GetTextSize(), 20);
    wxShortcutItem* goUp = App().GetShortcutManager().FindByName("Go up");
    ASSERT_TRUE(goUp);
    EXPECT_EQ(goUp->GetKeyCode(), 80);
    EXPECT_EQ(App().GetShortcutManager().FindByName("Go home")->GetKeyCode(), 'H');

    frame->SetSize(700, 450);
    frame->Close(false);
    ASSERT_TRUE(WaitUntilFrameGone());
    EXPECT_EQ(Exit(), 0);

    const wxString saved = ReadSettings();
    for (const char* line : {"Width=700", "Height=450", "Status=2", "TextSize=20", "Go up-KeyCode=80", "[SpeechMain]",
                             "[SpeechContent]"})
        EXPECT_NE(saved.Find(line), wxNOT_FOUND) << line << " missing from:\n" << saved;
}

TEST_F(SampleAppTest, PronunciationFileInTheDataFolderIsLoadedAtStart)
{
    {
        wxFFile out(AppendPath(GetUserDataDir(), "pronunciation.txt"), "w");
        ASSERT_TRUE(out.IsOpened());
        out.Write(wxString::FromUTF8("colour,color\nSylo,Sigh low\n"));
    }
    ASSERT_TRUE(Start());
    wxTTSTransformer* transformer = Speech().GetTransformer();
    ASSERT_TRUE(transformer);
    EXPECT_EQ(transformer->GetReplacement("colour"), "color");
    EXPECT_EQ(transformer->GetReplacement("sylo"), "Sigh low");
}

TEST_F(SampleAppTest, NoPronunciationFileLeavesNoSubstitutions)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Speech().GetTransformer()->GetWords().empty());
    EXPECT_FALSE(wxFileExists(SySampleApp::GetPronunciationFile())) << "the file is never written";
}

TEST_F(SampleAppTest, ExitStopsSpeechAndEndsTheEnginesBeforeTheApplicationIsDestroyed)
{
    ASSERT_TRUE(Start());
    std::vector<wxString> events;
    SySpeechChannel& main = Speech().GetChannel(SySpeechChannelMain, false);
    auto* probe = new ProbeHandler(events);
    ASSERT_TRUE(main.AddHandler(probe));
    ASSERT_TRUE(main.SetEngine("Probe"));
    probe->SetSpeaking(true);

    m_frame->Close(false);
    ASSERT_TRUE(WaitUntilFrameGone());
    Exit();
    // The summary page's speaking text stops speech as the frame goes; the exit stops it again,
    // then ends the engine before anything is destroyed.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(std::vector<wxString>(events.end() - 3, events.end()),
              (std::vector<wxString>{"stop", "uninitialize", "deleted"}));
    EXPECT_FALSE(main.IsSpeaking());
}
