/*
 * Runs the speech service against recording engines and checks what reaches them. Requests wait in
 * a queue for each channel until a flush joins them into one utterance, with a newline before each
 * request, and the tests read these utterances back by channel. The recorder is reached through
 * static calls and is shared by all services, so it is installed before the service is built and
 * removed after the service has gone.
 */
#include "core/menu.h"
#include "core/menuitem.h"
#include "core/speechevent.h"
#include "core/speecheventhandler.h"
#include "core/speechservice.h"
#include "tests/support/recordingengine.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <memory>

namespace
{
class SpeechService : public TempHomeTest
{
protected:
    SpeechService()
    {
        // Must come before the service is built, or the channels would not start on the recording
        // engines.
        RecordedSpeech::Install();
        m_speech = std::make_unique<SySpeech>();
        // Set by hand because a disabled policy speaks nothing, as PolicyAndLevels shows.
        m_speech->GetPolicy().enabled = true;
    }
    ~SpeechService() override
    {
        // Destroyed here by hand: members are destroyed only after this body has run, which would
        // leave the service alive while its engines are uninstalled.
        m_speech.reset();
        RecordedSpeech::Uninstall();
    }

    // With false, both helpers get the channel itself even while the content channel is turned
    // off. With true, a request for content would then lead to main.
    SySpeechChannel& Main() { return m_speech->GetChannel(SySpeechChannelMain, false); }
    SySpeechChannel& Content() { return m_speech->GetChannel(SySpeechChannelContent, false); }
    std::vector<wxString> SpokenOn(SySpeechChannel& channel) { return RecordedSpeech::TextsOf(&channel); }

    // Clears the channel by default, so each event replaces the requests still waiting there.
    void Emit(const wxString& command, SyMenu* menu, SyMenuItem* item, int flags = SySpeechFlagClearChannel)
    {
        SySpeechEvent event;
        event.SetCommand(command);
        event.SetMenu(menu);
        event.SetItem(item);
        event.SetFlags(flags);
        m_speech->EmitSpeech(event);
    }

    std::unique_ptr<SySpeech> m_speech;
};

// Asks for a flush from inside the handler chain, as an event spoken at once would.
class FlushingHandler : public SySpeechEventHandler
{
public:
    bool HandleSpeechEvent(SySpeech* speech, SySpeechEvent& event) override
    {
        // Only the text "first" sets off the extra request, so "nested" cannot cause another one
        // in turn.
        if (event.GetText() == "first")
            speech->Say("nested", SySpeechFlagFlush);
        // Returning false lets the rest of the chain go on with the event.
        return false;
    }
};
} // namespace

TEST_F(SpeechService, TwoSelectionsGiveOneUtteranceNamingTheSecond)
{
    SyMenu menu("Tools", "");
    auto* first = new SyMenuItem("Search", "", "SEARCH");
    auto* second = new SyMenuItem("Export", "", "EXPORT");
    menu.AddItem(first);
    menu.AddItem(second);

    Emit("SELECTIONCHANGED", &menu, first);
    // This event clears the first one from the queue before anything was flushed, so only Export
    // is spoken.
    Emit("SELECTIONCHANGED", &menu, second);
    m_speech->FlushSpeech();
    EXPECT_EQ(SpokenOn(Main()), (std::vector<wxString>{"\nSelecting 2, Export.\n"}));
    EXPECT_EQ(RecordedSpeech::Log().back().options, 1);

    m_speech->FlushSpeech();
    EXPECT_EQ(SpokenOn(Main()).size(), 1u) << "an empty queue leaves the engine alone";
}

TEST_F(SpeechService, KeptRequestSurvivesClearingButNotEmptying)
{
    m_speech->Say("Welcome", SySpeechFlagKeep);
    m_speech->Say("Cleared");
    // Clearing removes "Cleared" but passes over the kept "Welcome", which still goes first.
    m_speech->Say("Latest", SySpeechFlagClearChannel);
    m_speech->FlushSpeech();
    EXPECT_EQ(SpokenOn(Main()), (std::vector<wxString>{"\nWelcome\nLatest"}));

    m_speech->Say("Welcome", SySpeechFlagKeep);
    // Emptying the queue is stronger than clearing it: the kept request goes too.
    m_speech->EmptyQueue(SySpeechChannelMain);
    EXPECT_EQ(m_speech->GetQueueLength(SySpeechChannelMain), 0u);
}

TEST_F(SpeechService, ContentRequestsGoToMainWhileTheContentChannelIsOff)
{
    m_speech->Say("Chapter one", SySpeechFlagContent);
    m_speech->FlushSpeech();
    EXPECT_EQ(SpokenOn(Content()), (std::vector<wxString>{"\nChapter one"}));

    // From here the same flag leads to main. The first request had already been spoken on the
    // content channel.
    m_speech->GetPolicy().useContentChannel = false;
    m_speech->Say("Chapter two", SySpeechFlagContent);
    m_speech->FlushSpeech();
    EXPECT_EQ(SpokenOn(Main()), (std::vector<wxString>{"\nChapter two"}));
    EXPECT_EQ(&m_speech->GetChannel(SySpeechChannelContent, false), &Content());
    // With true the lookup follows the policy and gives main, while the line above still reaches
    // the content channel itself.
    EXPECT_EQ(&m_speech->GetChannel(SySpeechChannelContent, true), &Main());
}

TEST_F(SpeechService, FlushFlagSpeaksAtOnceWithWhatWasQueued)
{
    m_speech->Say("queued");
    EXPECT_TRUE(SpokenOn(Main()).empty());
    // The request joins the end of the queue before the flush, so the older one is spoken first,
    // in the same utterance.
    m_speech->Say("now", SySpeechFlagFlush);
    EXPECT_EQ(SpokenOn(Main()), (std::vector<wxString>{"\nqueued\nnow"}));
}

TEST_F(SpeechService, AFlushAskedForDuringAFlushJoinsIt)
{
    m_speech->PushSpeechEventHandler(new FlushingHandler);
    m_speech->Say("first");
    m_speech->FlushSpeech();
    // The nested flush starts no utterance of its own. Its text follows the request that set it
    // off, and nothing is left queued.
    EXPECT_EQ(SpokenOn(Main()), (std::vector<wxString>{"\nfirst\nnested"}));
    EXPECT_EQ(m_speech->GetQueueLength(SySpeechChannelMain), 0u);
}

TEST_F(SpeechService, Buffers)
{
    // With no buffer open there is nothing to end, and the call returns false.
    EXPECT_FALSE(m_speech->EndSpeechBuffer(SySpeechChannelMain));
    m_speech->BeginSpeechBuffer(SySpeechChannelMain);
    // Buffers nest. The first end returns true but only closes the inner level, so "two" is still
    // held back; the second end speaks both texts as one utterance.
    m_speech->BeginSpeechBuffer(SySpeechChannelMain);
    m_speech->SayText("one", SySpeechChannelMain);
    EXPECT_TRUE(m_speech->EndSpeechBuffer(SySpeechChannelMain));
    m_speech->SayText("two", SySpeechChannelMain);
    EXPECT_TRUE(SpokenOn(Main()).empty());
    EXPECT_TRUE(m_speech->EndSpeechBuffer(SySpeechChannelMain));
    EXPECT_EQ(SpokenOn(Main()), (std::vector<wxString>{"\none\ntwo"}));
    // Empty text counts as success but sends nothing to the engine.
    EXPECT_TRUE(m_speech->SayText("", SySpeechChannelMain));
    EXPECT_EQ(SpokenOn(Main()).size(), 1u);
}

TEST_F(SpeechService, PolicyAndLevels)
{
    m_speech->GetPolicy().enabled = false;
    m_speech->Say("silent");
    m_speech->FlushSpeech();
    // Looks at the whole log, so neither channel may have spoken.
    EXPECT_TRUE(RecordedSpeech::Log().empty());

    m_speech->GetPolicy().enabled = true;
    m_speech->GetPolicy().verbosity = 1;
    m_speech->Say("reading", 0, SySpeechLevelReading);
    // At verbosity 1 the reading request is dropped and this one passes. "silent" is missing from
    // the result as well, so it did not stay queued while speech was off.
    m_speech->Say("always", 0, SySpeechLevelAlways);
    m_speech->FlushSpeech();
    EXPECT_EQ(SpokenOn(Main()), (std::vector<wxString>{"\nalways"}));
}

TEST_F(SpeechService, PauseToggles)
{
    wxTTSRecordingHandler* main = RecordedSpeech::HandlerOf(Main());
    ASSERT_TRUE(main);
    // With nothing being spoken there is nothing to pause, so the result is false.
    EXPECT_FALSE(m_speech->TogglePause(SySpeechChannelMain));
    // The recorder does not speak by itself, so the test sets the state that pausing depends on.
    main->SetSpeaking(true);
    EXPECT_TRUE(m_speech->TogglePause(SySpeechChannelMain));
    EXPECT_TRUE(Main().IsPaused());
    // Resuming returns true as well: the result says that the toggle worked, not whether the
    // channel is now paused.
    EXPECT_TRUE(m_speech->TogglePause(SySpeechChannelMain));
    EXPECT_FALSE(Main().IsPaused());

    m_speech->Stop();
    EXPECT_EQ(main->GetStopCount(), 1);
}

TEST_F(SpeechService, EmptyStoreGivesDefaultsAndSettingsRoundTrip)
{
    wxFileConfig config(wxEmptyString, wxEmptyString, m_home.Join("settings.ini"), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    // The file does not exist yet, so the values below are what a load gives without any stored
    // entries.
    m_speech->LoadSettings(&config);
    const wxTTSVoiceSettings& settings = Main().GetVoiceSettings();
    EXPECT_EQ(settings.m_speed, 50);
    EXPECT_EQ(settings.m_volume, 50);
    EXPECT_EQ(settings.m_pitch, 50);
    EXPECT_EQ(settings.m_engine, "Microsoft SAPI");
    EXPECT_EQ(settings.m_testText, "Testing text to speech settings.");

    // 70 differs from the default of 50, so a value that was not saved or loaded would show up
    // below.
    Content().GetVoiceSettings().m_speed = 70;
    Content().GetCurrentHandler()->SetVoice("Reader");
    m_speech->SaveSettings(&config);
    EXPECT_EQ(config.Read("SpeechContent/Speed", -1L), 70);
    // Engine settings have the engine's name in their key, within the channel's group, so the
    // voice is stored as "Microsoft SAPI" followed by "Voice".
    EXPECT_EQ(config.Read("SpeechContent/Microsoft SAPIVoice", ""), "Reader");
    EXPECT_TRUE(config.HasEntry("SpeechMain/Microsoft SAPIDataLocation"));

    SySpeech other;
    // Reads from the same config object, so no flush is needed in between.
    other.LoadSettings(&config);
    EXPECT_EQ(other.GetChannel(SySpeechChannelContent, false).GetVoiceSettings().m_speed, 70);
    EXPECT_EQ(other.GetChannel(SySpeechChannelContent, false).GetVoice(), "Reader");
}

TEST_F(SpeechService, EachChannelKeepsItsSettingsWhileMultipleVoicesAreOff)
{
    wxFileConfig config(wxEmptyString, wxEmptyString, m_home.Join("settings.ini"), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    config.Write("SpeechMain/Speed", 30L);
    config.Write("SpeechContent/Speed", 80L);
    // Turned off before loading. Content requests would now go to main, but each channel must
    // still load its own speed, 30 and 80.
    m_speech->GetPolicy().useContentChannel = false;
    m_speech->LoadSettings(&config);
    EXPECT_EQ(Main().GetVoiceSettings().m_speed, 30);
    EXPECT_EQ(Content().GetVoiceSettings().m_speed, 80);

    m_speech->SaveSettings(&config);
    EXPECT_EQ(config.Read("SpeechMain/Speed", -1L), 30);
    // If saving followed the same detour as requests, main's 30 would have overwritten this 80.
    EXPECT_EQ(config.Read("SpeechContent/Speed", -1L), 80);
}

TEST_F(SpeechService, IncompatibleVoicesTurnTheContentChannelOff)
{
    EXPECT_TRUE(m_speech->GetPolicy().useContentChannel);
    EXPECT_EQ(Main().GetCurrentHandler()->GetPropertyLong("Priority"), 2);

    // The call returns a reference to the recorder's shared switch. The service takes no notice
    // until UpdatePriority asks again.
    RecordedSpeech::VoicesCompatible() = false;
    m_speech->UpdatePriority();
    // The service changes its own policy here, and the priority of both channels falls to 0.
    EXPECT_FALSE(m_speech->GetPolicy().useContentChannel);
    EXPECT_EQ(Main().GetCurrentHandler()->GetPropertyLong("Priority"), 0);
    EXPECT_EQ(Content().GetCurrentHandler()->GetPropertyLong("Priority"), 0);
}
