/*
 * Drives the speech settings submenu on a real menu panel and checks that its rows, the settings
 * of the two speech channels and their current engines stay in step. The fixture adds three
 * scripted engines to both channels. A test opens the submenu or one channel's menu, picks entries
 * or answers prompts, and then compares the list's rows with the channel's settings and with what
 * the engine received. Modal menus and prompts need their answer queued before the row that opens
 * them is activated, and idle passes follow before the results are read.
 */
#include "menuitems/speechsettingsmenu.h"

#include "core/stringtoid.h"
#include "menuitems/choiceitem.h"
#include "menuitems/folderitem.h"
#include "tests/menuitems/menupanel.h"
#include "tests/support/fakeengines.h"
#include "tests/support/logcapture.h"

#include <wx/spinctrl.h>

namespace
{
// A stand-in engine that counts how often its program location is written and keeps what it
// was given to say.
class SettingsEngine : public FakeEngine
{
public:
    // The current voice is set apart from the voice list, so an engine can hold a voice it does
    // not list, as "Cepstral" does with "Lawrence". Passing false for initializes gives an engine
    // that refuses to start.
    SettingsEngine(const wxString& name, const wxArrayString& voices, const wxString& voice, std::set<int> capabilities,
                   bool initializes = true)
        : FakeEngine(name, std::move(capabilities), voices)
    {
        SetVoice(voice);
        SetInitializes(initializes);
    }

    bool Speak(const wxString& text, int options) override
    {
        spoken.push_back(text);
        return FakeEngine::Speak(text, options);
    }
    // Counts calls, not changes: writing the same path again also adds one, which is how a
    // needless write shows up.
    void SetProgramLocation(const wxString& path) override
    {
        ++programLocationWrites;
        FakeEngine::SetProgramLocation(path);
    }

    int programLocationWrites = 0;
    std::vector<wxString> spoken;
};

// Indexed by channel number: "VOICE" + kSuffixes[1] gives the row id "VOICE_CONTENT".
const wxString kSuffixes[] = {"_MAIN", "_CONTENT"};

class SpeechSettingsTest : public MenuPanelTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because Speech() below reaches the channels through its
        // m_viewManager.
        MenuPanelTest::SetUp();
        // Each channel starts on the recorder named "Microsoft SAPI" (voice, speed and volume only).
        for (int channel : {0, 1})
        {
            SySpeechChannel& speech = Speech().GetChannel(channel, false);
            auto* espeak = new SettingsEngine("eSpeak", Strings({"en", "fr"}), "fr", {1, 2, 5, 8, 9});
            // The qualified call goes past the virtual override in SettingsEngine, so this first
            // path leaves programLocationWrites at 0.
            espeak->wxTTSHandler::SetProgramLocation("/usr/bin/espeak");
            espeak->SetDataLocation("/usr/share/espeak-data");
            speech.AddHandler(espeak);
            speech.AddHandler(new SettingsEngine("Cepstral", Strings({"David"}), "Lawrence", {5, 8, 9}));
            speech.AddHandler(new SettingsEngine("Broken", Strings({"Nobody"}), "Nobody", {5}, false));
        }
    }

    SySpeech& Speech() { return m_viewManager->GetSpeech(); }
    // Gives null for a handler that is not a SettingsEngine, such as the recorder. Callers use the
    // result unchecked, so ask only for the names added in SetUp.
    SettingsEngine* Engine(int channel, const wxString& name)
    {
        return dynamic_cast<SettingsEngine*>(Speech().GetChannel(channel, false).FindHandler(name));
    }

    // Lists the speech settings submenu.
    void OpenSpeechSettings()
    {
        m_item = new SySpeechSettingsMenuItem(m_controller, &Speech());
        ShowInSettings({m_item});
        Activate(0);
        Idle();
        // A failed ASSERT returns from this helper only; the test that called it carries on.
        ASSERT_TRUE(ShowsMenu("Speech Settings"));
    }
    // Goes through the submenu again on each call, so a loop over both channels works with a new
    // settings item in each pass.
    void OpenChannel(int channel)
    {
        OpenSpeechSettings();
        ActivateId(channel == 0 ? "MAINCHANNELITEM" : "CONTENTCHANNELITEM");
        Idle();
    }

    // Activates the choice row and picks the entry with that id in its modal menu.
    void Choose(const wxString& row, const wxString& answer)
    {
        // Queued before the row is activated, since the modal menu runs inside that call and a
        // later line would come too late to answer it. The lambdas refer to the caller's answer,
        // so the step must have run before this function returns, which Done() checks.
        m_steps.Then([&] { return ShowsMenu("Choice"); }, [&] { ActivateId(answer); });
        ActivateId(row);
        Idle();
        EXPECT_TRUE(m_steps.Done());
    }

    // Reads the text the list control shows, not the items' labels. In a channel's menu the
    // indexes are 0 engine, 1 voice, 2 volume, 3 speed, 4 program location, 5 voice data location
    // and 6 "Go Up".
    std::vector<wxString> RowTexts() const
    {
        std::vector<wxString> rows;
        for (int i = 0; i < List()->GetItemCount(); ++i)
            rows.push_back(List()->GetItemText(i));
        return rows;
    }

    // Null until OpenSpeechSettings runs, and replaced by each further call.
    SySpeechSettingsMenuItem* m_item = nullptr;
    TextInputAnswers m_answers;
};
} // namespace

TEST_F(SpeechSettingsTest, TheSubmenusShowTheLiveSettings)
{
    // Both values are changed before the menu is built, so rows with fixed defaults would fail
    // here.
    Speech().GetPolicy().verbosity = 4;
    Speech().GetChannel(0, false).GetVoiceSettings().m_volume = 35;
    OpenSpeechSettings();
    EXPECT_EQ(RowTexts(), (std::vector<wxString>{"Speech is on", "Multiple voices mode is on", "Verbosity: 4",
                                                 "Main voice settings", "Content voice settings", "Go Up"}));
    EXPECT_EQ(m_item->GetLabel(), "Speech Settings");
    EXPECT_TRUE(m_item->IsDynamic());

    // Each channel's menu is named after its row, so it is not announced as "Menu ;".
    ActivateId("MAINCHANNELITEM");
    const wxString announced = SpokenAfterIdle();
    EXPECT_TRUE(announced.StartsWith("Menu Main voice settings;")) << announced;
    EXPECT_EQ(Current()->GetTitle(), "Main voice settings");
    EXPECT_EQ(Current()->GetDescription(), "Change settings for the main voice, used for voicing the user interface.");
    // Volume was set to 35 above while speed was left alone, so 35% has to come from this
    // channel's settings.
    EXPECT_EQ(RowTexts(), (std::vector<wxString>{"Speech engine: Microsoft SAPI", "Voice: Recorded voice",
                                                 "Volume: 35%", "Speed: 50%", "Program location: none",
                                                 "Voice data location: none", "Go Up"}));
    // The recorder has no program or data folder.
    EXPECT_FALSE(Current()->FindItemById("COMMAND_LOCATION_MAIN")->IsEnabled());
    EXPECT_FALSE(Current()->FindItemById("DATA_LOCATION_MAIN")->IsEnabled());
    EXPECT_EQ(Current()->FindItemById("SPEED_MAIN")->GetDescription(),
              "Set the speed to a value between 1 (slow) and 100 (fast).");

    // A clone keeps the service and controller, and reacts to the rows' events as well.
    std::unique_ptr<SyMenuItem> clone(m_item->Clone());
    auto* copied = wxDynamicCast(clone.get(), SySpeechSettingsMenuItem);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->GetSpeech(), &Speech());
    EXPECT_EQ(copied->GetController(), m_controller);
    // The id alone tells which channel and setting are meant. The clone was never listed and the
    // main voice menu is the open one, yet 80 has to arrive at channel 1.
    wxSpinEvent volume(wxEVT_SPINCTRL, SyStringToId("VOLUME_CONTENT"));
    volume.SetInt(80);
    copied->ProcessEvent(volume);
    EXPECT_EQ(Speech().GetChannel(1, false).GetCurrentHandler()->GetVolume(wxTTS_UNITS_PERCENT), 80);
}

TEST_F(SpeechSettingsTest, ASwitchedEngineSaysSoOnItsOwnChannelAndListsItsVoices)
{
    for (int channel : {0, 1})
    {
        SCOPED_TRACE(channel);
        SySpeechChannel& speech = Speech().GetChannel(channel, false);
        // Differs from the 50 percent a channel starts with, so the check below fails if the new
        // engine keeps a volume of its own.
        speech.GetVoiceSettings().m_volume = 70;
        OpenChannel(channel);
        Choose("SPEECHENGINE" + kSuffixes[channel], "eSpeak");
        Idle();

        EXPECT_EQ(speech.GetEngine(), "eSpeak");
        EXPECT_EQ(speech.GetVoiceSettings().m_engine, "eSpeak");
        EXPECT_EQ(speech.GetCurrentHandler()->GetVolume(wxTTS_UNITS_PERCENT), 70)
            << "the new engine speaks at the volume its row shows";
        const std::vector<wxString>& said = Engine(channel, "eSpeak")->spoken;
        ASSERT_FALSE(said.empty());
        // Heard before the channel's menu, which comes back when the choice menu ends.
        EXPECT_TRUE(said.back().StartsWith("\nSelected speech engine eSpeak.\n")) << said.back();
        // 1 - channel names the other channel: 0 gives 1 and 1 gives 0.
        const std::vector<wxString> other = RecordedSpeech::TextsOf(&Speech().GetChannel(1 - channel, false));
        for (const wxString& text : other)
            EXPECT_EQ(text.Find("Selected speech engine"), wxNOT_FOUND) << text;

        // The pointer is used again after the next engine switch, so the row must be refilled in
        // place and not replaced by a new item.
        auto* voice = wxDynamicCast(Current()->FindItemById("VOICE" + kSuffixes[channel]), SyChoiceMenuItem);
        ASSERT_TRUE(voice);
        EXPECT_EQ(voice->GetLabels(), Strings({"en", "fr"}));
        // "fr" is the second voice in the list, so a row that simply took the first one would show
        // "en".
        EXPECT_EQ(voice->GetLabel(), "Voice: fr");
        EXPECT_EQ(RowTexts()[4], "Program location: /usr/bin/espeak");
        EXPECT_EQ(RowTexts()[5], "Voice data location: /usr/share/espeak-data");
        EXPECT_TRUE(Current()->FindItemById("COMMAND_LOCATION" + kSuffixes[channel])->IsEnabled());

        // A voice the engine does not list shows as none.
        Choose("SPEECHENGINE" + kSuffixes[channel], "Cepstral");
        Idle();
        EXPECT_EQ(voice->GetLabels(), Strings({"David"}));
        EXPECT_EQ(voice->GetLabel(), "Voice: none");
        EXPECT_EQ(RowTexts()[4], "Program location: none");
        // Drops the texts of this pass, so that the next channel's checks do not meet them.
        RecordedSpeech::Clear();
    }
}

TEST_F(SpeechSettingsTest, AnEngineThatCannotStartLeavesThePreviousOne)
{
    ScopedLogCapture log;
    OpenChannel(0);
    // Moves off the starting engine first. Falling back to the recorder instead of the previous
    // engine would otherwise look the same.
    Choose("SPEECHENGINE_MAIN", "eSpeak");
    Choose("SPEECHENGINE_MAIN", "Broken");
    Idle();

    SySpeechChannel& speech = Speech().GetChannel(0, false);
    EXPECT_EQ(speech.GetEngine(), "eSpeak");
    EXPECT_EQ(speech.GetVoiceSettings().m_engine, "eSpeak");
    EXPECT_TRUE(log->Contains("Sorry, could not initialize Broken."));
    EXPECT_TRUE(Engine(0, "Broken")->spoken.empty());
    EXPECT_EQ(RowTexts()[0], "Speech engine: eSpeak") << "the row shows the engine still current";
    EXPECT_EQ(RowTexts()[1], "Voice: fr") << "refilled from the engine still current";
}

TEST_F(SpeechSettingsTest, VolumeAndSpeedReachTheSettingsAndTheEngineInPercent)
{
    for (const char* row : {"VOLUME_MAIN", "SPEED_CONTENT"})
    {
        SCOPED_TRACE(row);
        // The two rows cover volume on channel 0 and speed on channel 1.
        const int channel = wxString(row).EndsWith("_MAIN") ? 0 : 1;
        OpenChannel(channel);
        // The answer waits for the prompt that the ENTERTEXT entry opens; activating the row
        // itself only leads to the menu with that entry.
        m_answers.Answer("70");
        ActivateId(row);
        Idle();
        ActivateId("ENTERTEXT");
        Idle();

        SySpeechChannel& speech = Speech().GetChannel(channel, false);
        wxTTSHandler* engine = speech.GetCurrentHandler();
        if (channel == 0)
        {
            EXPECT_EQ(speech.GetVoiceSettings().m_volume, 70);
            EXPECT_EQ(engine->GetVolume(wxTTS_UNITS_PERCENT), 70);
        }
        else
        {
            EXPECT_EQ(speech.GetVoiceSettings().m_speed, 70);
            EXPECT_EQ(engine->GetSpeed(wxTTS_UNITS_PERCENT), 70);
        }
        wxTTSHandler* other = Speech().GetChannel(1 - channel, false).GetCurrentHandler();
        // Compares the setting changed in this pass. In the second pass channel 0 may still have
        // volume 70 from the first, but its speed must be 50.
        EXPECT_EQ(channel == 0 ? other->GetVolume(wxTTS_UNITS_PERCENT) : other->GetSpeed(wxTTS_UNITS_PERCENT), 50);
    }
}

TEST_F(SpeechSettingsTest, IncompatibleVoicesTurnMultipleVoicesOffWithAnAlert)
{
    SySpeechPolicy& policy = Speech().GetPolicy();
    // Starts switched off, so that activating the row tries to switch it on and meets the
    // incompatible voices.
    policy.useContentChannel = false;
    RecordedSpeech::VoicesCompatible() = false;
    OpenSpeechSettings();

    wxString alert;
    m_steps.Then([&] { return ShowsMenu("Could not enable multiple voices"); },
                 [&] {
                     // Copied while the alert is showing, because its menu is no longer current
                     // once MAINITEM has been activated.
                     alert = Current()->GetDescription() + "|" + Current()->GetItem(0)->GetLabel();
                     EXPECT_EQ(Current()->GetCount(), 1u);
                     ActivateId("MAINITEM");
                 });
    ActivateId("ENABLE_MULTIPLEVOICES");
    Idle();
    Idle();

    EXPECT_TRUE(m_steps.Done());
    EXPECT_EQ(alert, "The selected voices were not compatible for simultaneous speech, so multiple voices have "
                     "been disabled.|Sorry, the current voices are incompatible");
    EXPECT_FALSE(policy.useContentChannel);
    EXPECT_EQ(List()->GetItemText(1), "Multiple voices mode is off");

    // Compatible voices: on, then off again, only the engines' priority follows.
    RecordedSpeech::VoicesCompatible() = true;
    ActivateId("ENABLE_MULTIPLEVOICES");
    Idle();
    EXPECT_TRUE(policy.useContentChannel);
    // The priority is "2" while both voices are in use and "0" after switching off; one channel is
    // looked at for each state.
    EXPECT_EQ(Speech().GetChannel(0, false).GetPropertyString(wxTTS_PROP_PRIORITY), "2");
    ActivateId("ENABLE_MULTIPLEVOICES");
    Idle();
    EXPECT_FALSE(policy.useContentChannel);
    EXPECT_EQ(Speech().GetChannel(1, false).GetPropertyString(wxTTS_PROP_PRIORITY), "0");
    EXPECT_TRUE(m_steps.Done());
}

TEST_F(SpeechSettingsTest, TheProgramLocationIsWrittenOnlyWhenItChanges)
{
    OpenChannel(0);
    Choose("SPEECHENGINE_MAIN", "eSpeak");
    SettingsEngine* espeak = Engine(0, "eSpeak");
    // Taken after the engine switch, so writes made by the switch itself do not count against the
    // idle passes.
    const int writes = espeak->programLocationWrites;
    for (int i = 0; i < 20; ++i)
        Idle();
    EXPECT_EQ(espeak->programLocationWrites, writes) << "idle passes only show the path";
    EXPECT_EQ(RowTexts()[4], "Program location: /usr/bin/espeak");

    // What the file browser does with a chosen file.
    auto* program = wxDynamicCast(Current()->FindItemById("COMMAND_LOCATION_MAIN"), SyFileMenuItem);
    ASSERT_TRUE(program);
    program->SetPath("/usr/bin/espeak-ng");
    EXPECT_EQ(espeak->programLocationWrites, writes + 1);
    EXPECT_EQ(espeak->GetProgramLocation(), "/usr/bin/espeak-ng");
    auto* data = wxDynamicCast(Current()->FindItemById("DATA_LOCATION_MAIN"), SyFolderMenuItem);
    ASSERT_TRUE(data);
    data->SetPath("/tmp/voices");
    EXPECT_EQ(espeak->GetDataLocation(), "/tmp/voices");
    Idle();
    EXPECT_EQ(RowTexts()[4], "Program location: /usr/bin/espeak-ng");
    EXPECT_EQ(RowTexts()[5], "Voice data location: /tmp/voices");
    // Still one write: neither the new data folder nor the idle pass that refreshed the rows has
    // written the program path again.
    EXPECT_EQ(espeak->programLocationWrites, writes + 1);
}
