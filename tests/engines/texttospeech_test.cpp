/*
 * Checks the front object that holds speech handlers, selects one by engine name and passes calls
 * on to it. Fake handlers record what reaches them and can be told to fail their initialisation,
 * while log capture shows which failures are reported to the user. Voice settings are tested last,
 * as a bundle that selects an engine and then sets its values.
 */
#include "engines/texttospeech.h"

#include "engines/ttshandler_external.h"
#include "tests/engines/fakehandler.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

TEST(TextToSpeech, WithoutHandler)
{
    wxTextToSpeech speech;
    EXPECT_FALSE(speech.Speak(wxT("hello")));
    EXPECT_FALSE(speech.SpeakFile(wxT("/nonexistent")));
    EXPECT_FALSE(speech.IsSpeaking());
    EXPECT_FALSE(speech.CanPause());
    EXPECT_FALSE(speech.Stop());
    EXPECT_FALSE(speech.HasCapability(5));
    EXPECT_EQ(speech.GetEngine(), wxT(""));
    EXPECT_EQ(speech.GetVoice(), wxT(""));
    EXPECT_TRUE(speech.GetAvailableVoices().empty());
    // Unlike the calls above, this one reports success when there is no handler.
    EXPECT_TRUE(speech.ProcessInput());
    speech.SetVoice(wxT("ignored"));
    EXPECT_EQ(speech.GetHandlerCount(), 0u);
}

TEST(TextToSpeech, HandlersAndEngineSelection)
{
    wxTextToSpeech speech;
    // Created so that its initialisation fails until m_initializes is set below. Added handlers
    // are left to the speech object; the test does not delete them.
    auto* sapi = new FakeHandler(wxT("Microsoft SAPI"), false);
    EXPECT_TRUE(speech.AddHandler(new wxTTSEspeakHandler));
    EXPECT_TRUE(speech.AddHandler(new wxTTSCepstralHandler));
    EXPECT_TRUE(speech.AddHandler(sapi));
    EXPECT_EQ(sapi->GetOwner(), &speech);

    wxTTSEspeakHandler second;
    // A second handler with the name eSpeak is refused and gets no owner, so this stack object
    // stays the test's own.
    EXPECT_FALSE(speech.AddHandler(&second));
    EXPECT_EQ(second.GetOwner(), nullptr);
    ASSERT_EQ(speech.GetHandlerCount(), 3u);
    const wxArrayString names = speech.GetEngineNames();
    EXPECT_EQ(names[0] + wxT(",") + names[1] + wxT(",") + names[2], wxT("eSpeak,Cepstral,Microsoft SAPI"));
    EXPECT_EQ(speech.GetEngineDisplayNames()[0], wxT("eSpeak"));
    EXPECT_EQ(speech.GetEngineDescriptions()[2], wxT(""));
    // Names are matched with regard to case, and an index one past the end gives null.
    EXPECT_EQ(speech.FindHandler(wxT("espeak")), nullptr);
    EXPECT_EQ(speech.GetHandler(3), nullptr);

    ScopedLogCapture log;
    EXPECT_TRUE(speech.SetEngine(wxT("Cepstral")));
    EXPECT_EQ(speech.GetEngine(), wxT("Cepstral"));

    EXPECT_FALSE(speech.SetEngine(wxT("Festival")));
    // An unknown name fails silently, whereas a known engine that cannot start logs a message. In
    // both cases the previous engine stays selected.
    EXPECT_TRUE(log->GetEntries().empty());
    EXPECT_EQ(speech.GetEngine(), wxT("Cepstral"));

    EXPECT_FALSE(speech.SetEngine(wxT("Microsoft SAPI")));
    ASSERT_EQ(log->Messages().size(), 1u);
    EXPECT_EQ(log->Messages()[0], wxT("Sorry, could not initialize Microsoft SAPI."));
    EXPECT_EQ(speech.GetEngine(), wxT("Cepstral"));

    sapi->m_initializes = true;
    EXPECT_TRUE(speech.SetEngine(wxT("Microsoft SAPI")));
    EXPECT_TRUE(speech.SetEngine(wxT("Microsoft SAPI")));
    // One failed attempt and two successful ones: selecting the current engine again initialises
    // it again.
    EXPECT_EQ(sapi->m_initializeCalls, 3);
}

TEST(TextToSpeech, ForwardsToTheCurrentHandler)
{
    wxTextToSpeech speech;
    auto* fake = new FakeHandler(wxT("Microsoft SAPI"));
    speech.AddHandler(fake);
    ASSERT_TRUE(speech.SetEngine(wxT("Microsoft SAPI")));

    EXPECT_TRUE(speech.Speak(wxT("hello")));
    EXPECT_EQ(fake->m_spoken, wxT("hello"));
    EXPECT_TRUE(speech.CanPause());
    EXPECT_TRUE(speech.CanSkip());
    EXPECT_TRUE(speech.Pause());
    EXPECT_FALSE(speech.CanPause());
    EXPECT_FALSE(speech.CanSkip());

    speech.SetVoice(wxT("Anna"));
    EXPECT_EQ(fake->GetVoice(), wxT("Anna"));
    speech.SetPriority(2);
    // The priority arrives as a named property. The variant below goes the other way, set as a
    // property and read through its getter.
    EXPECT_EQ(fake->GetPropertyLong(wxT("Priority")), 2);
    speech.SetProperty(wxT("Voice variant"), wxT("Whisper"));
    EXPECT_EQ(speech.GetVoiceVariant(), wxT("Whisper"));
    EXPECT_EQ(speech.GetAvailableVoices()[0], wxT("Voice A"));
    EXPECT_EQ(speech.GetDefaultVoice(), wxT("Default"));
}

TEST(TextToSpeech, VoiceSettingsApply)
{
    wxTextToSpeech speech;
    auto* fake = new FakeHandler(wxT("Microsoft SAPI"));
    speech.AddHandler(fake);
    // Differs from what the default settings produce, so an unchanged 7 shows that the failed
    // Apply calls touched nothing.
    fake->SetSpeed(7);

    wxTTSVoiceSettings settings;
    EXPECT_EQ(settings.m_testText, wxT("Testing text to speech settings."));
    // Fails first without a speech object and then without an engine name; both are needed.
    EXPECT_FALSE(settings.Apply());
    settings.m_speech = &speech;
    EXPECT_FALSE(settings.Apply());
    EXPECT_EQ(fake->GetSpeed(), 7);

    settings.m_engine = wxT("Microsoft SAPI");
    EXPECT_TRUE(settings.Apply());
    // Default settings overwrite the earlier 7 with a speed of 0.
    EXPECT_EQ(fake->GetSpeed(), 0);
    EXPECT_EQ(fake->GetVolume(), 50);
    EXPECT_EQ(fake->GetPitch(), 50);

    settings.m_speed = 35;
    settings.m_volume = 29;
    // The copy takes the speech pointer and the engine name along with the values, so it can be
    // applied by itself.
    wxTTSVoiceSettings copy = settings;
    EXPECT_TRUE(copy.Apply());
    // Values are converted on the way to the handler: 35 arrives as speed -2 and 29 as volume 28.
    EXPECT_EQ(fake->GetSpeed(), -2);
    EXPECT_EQ(fake->GetVolume(), 28);

    fake->m_initializes = false;
    // Catches what the failed engine selection logs.
    ScopedLogCapture log;
    EXPECT_FALSE(settings.Apply());
}
