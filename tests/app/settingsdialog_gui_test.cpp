/*
 * Drives the Preferences dialog of the running application from inside its own modal loop and
 * checks what the two speech channels hold once it has closed. A modal hook queues an action as
 * the dialog opens; the code that opened it goes on only after it has ended, so the actions that
 * change settings finish by pressing a button. Most checks compare a snapshot of a channel taken
 * before the dialog with one taken after it. The fixture adds its extra engines first, so a
 * snapshot covers them as well.
 */
#include "app/settingsdialog.h"

#include "commands/commandeditorpanel.h"
#include "engines/ui/speechsettingspanel.h"
#include "library/librarysettingspage.h"
#include "tests/app/apptest.h"
#include "tests/support/controlevents.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventloop.h"
#include "tests/support/fakeengines.h"
#include "tests/support/stderrcapture.h"
#include "tests/support/windowmanager.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/modalhook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
// What a speech channel sounds like: its engine, the engines' voices and speeds, and its record.
struct Voice
{
    wxString engine;
    std::vector<wxString> voices;
    // Entry i of voices and speeds belongs to handler i of the channel, so the two lists must keep
    // the same length.
    std::vector<int> speeds;
    // The record is the channel's stored settings, kept apart from the live engine's values so
    // that a change reaching only one of them is noticed.
    wxString recordEngine;
    int recordSpeed;

    // Every engine is compared, not just the current one, so a change left behind in an engine
    // nobody selected also counts as a difference.
    bool operator==(const Voice& other) const
    {
        return engine == other.engine && voices == other.voices && speeds == other.speeds &&
               recordEngine == other.recordEngine && recordSpeed == other.recordSpeed;
    }
};

// GoogleTest prints a Voice through this when a comparison fails. A channel with the single engine
// voice en at speed 70 reads "eSpeak (record eSpeak, 70): en/70".
std::ostream& operator<<(std::ostream& out, const Voice& voice)
{
    out << voice.engine << " (record " << voice.recordEngine << ", " << voice.recordSpeed << "):";
    for (size_t i = 0; i < voice.voices.size(); ++i)
        out << " " << voice.voices[i] << "/" << voice.speeds[i];
    return out;
}

// Runs the action inside the Preferences dialog once it is shown, whoever opened it.
class WhenShown : public wxModalDialogHook
{
public:
    // The queued action captures this object, so the hook has to live until the dialog has closed.
    explicit WhenShown(std::function<void(SampleSettingsDialog*)> action) : m_action(std::move(action)) { Register(); }
    ~WhenShown() override { Unregister(); }

    int shown = 0;
    int closed = 0;

protected:
    // wxWidgets calls this for every modal dialog before it is shown, hence the class check.
    int Enter(wxDialog* dialog) override
    {
        if (dialog->IsKindOf(wxCLASSINFO(SampleSettingsDialog)))
        {
            ++shown;
            auto* settings = static_cast<SampleSettingsDialog*>(dialog);
            // Queued rather than called, because the modal loop is not running yet: the action
            // could not end it from here.
            dialog->CallAfter([this, settings] { m_action(settings); });
        }
        // wxID_NONE lets the dialog open as usual; another value would be taken as its answer
        // without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog->IsKindOf(wxCLASSINFO(SampleSettingsDialog)))
            ++closed;
    }

private:
    std::function<void(SampleSettingsDialog*)> m_action;
};

// Starts the application with three engines on each channel, so that there is something to choose
// between and something to leave alone.
class Preferences : public SampleAppTest
{
protected:
    void SetUp() override
    {
        SampleAppTest::SetUp();
        ASSERT_TRUE(Start());
        // Beside the recorder the application speaks with, two engines to choose.
        for (int channel : {SySpeechChannelMain, SySpeechChannelContent})
        {
            SySpeechChannel& speech = Speech().GetChannel(channel, false);
            // Each pass makes new engine objects, so a change to one channel's engine cannot show
            // up in the other channel.
            speech.AddHandler(new FakeEngine("eSpeak", {1, 2, 5, 6, 7, 8, 9}, FakeList({"en", "fr"})));
            speech.AddHandler(new FakeEngine("Cepstral", {1, 2, 5, 7, 8, 9}, FakeList({"David"})));
        }
    }

    // Copies the values out of the channel, so a snapshot stays as it was when the dialog changes
    // the channel later.
    Voice VoiceOf(int channel)
    {
        SySpeechChannel& speech = Speech().GetChannel(channel, false);
        Voice voice{speech.GetEngine(), {}, {}, speech.GetVoiceSettings().m_engine,
                    speech.GetVoiceSettings().m_speed};
        for (size_t i = 0; i < speech.GetHandlerCount(); ++i)
        {
            voice.voices.push_back(speech.GetHandler(i)->GetVoice());
            voice.speeds.push_back(speech.GetHandler(i)->GetSpeed());
        }
        return voice;
    }

    // Opens Preferences from the File menu and answers it as the action does.
    void OpenPreferences(std::function<void(SampleSettingsDialog*)> action)
    {
        // ProcessEvent returns only after the modal dialog has closed, so this local hook outlives
        // the action it queued.
        WhenShown hook(std::move(action));
        wxCommandEvent command(wxEVT_MENU, wxID_PREFERENCES);
        m_frame->GetEventHandler()->ProcessEvent(command);
        // Without this check, a command that opened no dialog would skip the action, and tests
        // expecting no change would still pass.
        EXPECT_EQ(hook.shown, 1);
    }

    static void SelectEngine(wxTTSSpeechSettingsPanel* panel, const wxString& name)
    {
        ChooseEntry(panel->GetEngineChoice(), name);
    }
};
} // namespace

TEST_F(Preferences, CtrlTOpensTheDialogWithItsFourPagesOnTheLiveObjects)
{
    RunUntilSpoken();
    std::vector<wxString> pages;
    wxString caption, mainPath, mainEngine, contentEngine;
    int id = 0;
    size_t fileTypes = 0;
    // The values are copied into locals and checked after the dialog has closed, since its
    // controls are only there to be read while it is open.
    WhenShown hook([&](SampleSettingsDialog* dialog) {
        id = dialog->GetId();
        caption = dialog->GetTitle();
        wxBookCtrlBase* book = dialog->GetBookCtrl();
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            pages.push_back(book->GetPageText(i));
        mainPath = dialog->GetLibraryPage()->GetMainPathCtrl()->GetValue();
        fileTypes = dialog->GetCommandPage()->GetFileTypeBox()->GetCount();
        mainEngine = dialog->GetMainSpeechPanel()->GetEngineChoice()->GetStringSelection();
        contentEngine = dialog->GetContentSpeechPanel()->GetEngineChoice()->GetStringSelection();
        // Escape closes the dialog; otherwise the wait below would run out with closed still 0.
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    // A simulated key goes to whichever window has the focus, so the frame takes it first and the
    // loop runs briefly to let that settle.
    m_frame->Raise();
    m_frame->SetFocus();
    RunLoopFor(100);
    wxUIActionSimulator().Char('t', wxMOD_CONTROL);
    // Waited for from outside the dialog's own loop.
    EXPECT_TRUE(RunLoopUntil([&] { return hook.closed == 1; }));

    EXPECT_EQ(id, ID_SAMPLE_SETTINGS_DIALOG);
    EXPECT_EQ(caption, "Preferences");
    EXPECT_EQ(pages, (std::vector<wxString>{"General", "Library", "Commands", "Speech"}));
    EXPECT_EQ(mainPath, SySampleApp::GetLibraryFolder());
    EXPECT_EQ(fileTypes, App().GetCommandManager().GetFileTypes().GetCount());
    EXPECT_EQ(mainEngine, "Microsoft SAPI");
    EXPECT_EQ(contentEngine, "Microsoft SAPI");
    EXPECT_EQ(App().GetMainFrame(), m_frame);
}

// The first half shows that writing back unchanged pages alters nothing, the second that Cancel
// drops edits already made in both panels.
TEST_F(Preferences, OkWithoutChangesAndCancelAfterChangesLeaveBothVoices)
{
    const Voice main = VoiceOf(SySpeechChannelMain);
    const Voice content = VoiceOf(SySpeechChannelContent);
    OpenPreferences([](SampleSettingsDialog* dialog) { ClickButton(dialog, wxID_OK); });
    EXPECT_EQ(VoiceOf(SySpeechChannelMain), main);
    EXPECT_EQ(VoiceOf(SySpeechChannelContent), content);

    OpenPreferences([](SampleSettingsDialog* dialog) {
        for (wxTTSSpeechSettingsPanel* panel : {dialog->GetMainSpeechPanel(), dialog->GetContentSpeechPanel()})
        {
            // The edits go to eSpeak and then Cepstral is selected, so they belong to an engine
            // that is no longer the chosen one. The snapshots cover it too and would show an edit
            // applied too early.
            SelectEngine(panel, "eSpeak");
            panel->GetVoiceCombo()->ChangeValue("fr");
            panel->GetSpeedCtrl()->SetValue(90);
            SelectEngine(panel, "Cepstral");
        }
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(VoiceOf(SySpeechChannelMain), main);
    EXPECT_EQ(VoiceOf(SySpeechChannelContent), content);
}

TEST_F(Preferences, ChangingOnlyTheContentEngineLeavesMainAlone)
{
    const Voice main = VoiceOf(SySpeechChannelMain);
    OpenPreferences([](SampleSettingsDialog* dialog) {
        wxTTSSpeechSettingsPanel* panel = dialog->GetContentSpeechPanel();
        SelectEngine(panel, "eSpeak");
        panel->GetSpeedCtrl()->SetValue(70);
        ClickButton(dialog, wxID_OK);
    });
    EXPECT_EQ(VoiceOf(SySpeechChannelMain), main);
    const Voice content = VoiceOf(SySpeechChannelContent);
    EXPECT_EQ(content.engine, "eSpeak");
    EXPECT_EQ(content.recordEngine, "eSpeak");
    EXPECT_EQ(content.recordSpeed, 70);
    // Asked for in percent, so that it compares directly with the 70 set in the dialog and held in
    // the record.
    EXPECT_EQ(Speech().GetChannel(SySpeechChannelContent, false).GetCurrentHandler()->GetSpeed(wxTTS_UNITS_PERCENT), 70);
    EXPECT_TRUE(Speech().GetPolicy().useContentChannel);

    // Saved at exit as the Content channel's own.
    m_frame->Close(true);
    // Closing a frame only schedules its destruction, so the loop has to run until it is gone
    // before the application exits.
    ASSERT_TRUE(WaitUntilFrameGone());
    EXPECT_EQ(Exit(), 0);
    // Matched as one block, which also checks the section the keys stand under and that volume and
    // pitch stayed at 50.
    EXPECT_TRUE(ReadSettings().Contains("[SpeechContent]\nSpeed=70\nVolume=50\nPitch=50\nEngine=eSpeak"))
        << ReadSettings();
}

// Both pages hold the same speech object here, so the page applied last wins: Main is set to 20,
// Content to 80, and the Main channel ends at 80.
TEST_F(Preferences, WithoutTheContentChannelBothPagesEditMainAndTheContentPageDecides)
{
    Speech().GetPolicy().useContentChannel = false;
    const Voice content = VoiceOf(SySpeechChannelContent);
    OpenPreferences([](SampleSettingsDialog* dialog) {
        EXPECT_EQ(dialog->GetMainSpeechPanel()->GetSettings().m_speech,
                  dialog->GetContentSpeechPanel()->GetSettings().m_speech);
        dialog->GetMainSpeechPanel()->GetSpeedCtrl()->SetValue(20);
        dialog->GetContentSpeechPanel()->GetSpeedCtrl()->SetValue(80);
        ClickButton(dialog, wxID_OK);
    });
    EXPECT_EQ(VoiceOf(SySpeechChannelMain).recordSpeed, 80);
    EXPECT_EQ(Speech().GetChannel(SySpeechChannelMain, false).GetCurrentHandler()->GetSpeed(wxTTS_UNITS_PERCENT), 80);
    EXPECT_EQ(VoiceOf(SySpeechChannelContent), content);
}

// As users have it: the window manager gives the dialog its focus a moment after showing it, the
// opening words are not cut by that focus's description, and GTK has nothing to complain of
// (controls laid out too small for the visual settings' font were a critical each).
TEST_F(SampleAppTest, UnderAWindowManagerPreferencesOpensWholeAndGtkLogsNothing)
{
    // Started before the application, so that it already manages the main frame when that appears.
    WindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning());
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    ASSERT_TRUE(RunLoopUntil([&] { return m_frame->IsActive(); }));
    RunLoopFor(300);
    // Texts up to this index belong to the start-up; only later ones are copied into heard.
    const size_t before = MainTexts().size();
    std::vector<wxString> heard;
    std::string logged;
    {
        StderrCapture stderrCapture;
        // The action is empty: this hook only counts the dialog's closing.
        WhenShown hook([](SampleSettingsDialog*) {});
        DialogOpening opening([&] {
            const std::vector<wxString> texts = MainTexts();
            heard.assign(texts.begin() + std::ptrdiff_t(before), texts.end());
        });
        wxUIActionSimulator().Char('t', wxMOD_CONTROL);
        EXPECT_TRUE(RunLoopUntil([&] { return hook.closed == 1; }, 10000));
        EXPECT_TRUE(opening.IsDone()) << "gave up waiting for " << opening.GetFailure();
        // Read inside the block, while the capture still exists.
        logged = stderrCapture.Text();
    }
    EXPECT_EQ(logged.find("Gtk-"), std::string::npos) << logged;
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.back().Contains("showing dialog Preferences.\n")) << heard.back();
    EXPECT_TRUE(heard.back().Contains("tab control")) << "the focused tabs follow the dialog's name: "
                                                      << heard.back();
}
