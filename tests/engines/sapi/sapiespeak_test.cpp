#include "tests/engines/sapi/sapifixture.h"
#include "tests/engines/sapi/wavfile.h"
#include "tests/support/logcapture.h"
#include "tests/support/temphome.h"

#include <chrono>
#include <thread>

// pcaudiolib's ALSA output leaks its hardware parameters at every open and recovery; the leak
// is theirs, not the layer's.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks up this function by name and ignores leaks whose stack contains the
    // function given here.
    return "leak:snd_pcm_hw_params_malloc\n";
}

namespace
{
class SapiEspeakTest : public SapiVoiceTest
{
protected:
    SapiEspeakTest() : SapiVoiceTest(SpBackend::Espeak) {}
};
} // namespace

TEST(SapiEspeak, StartsWithoutASoundCardAndWarnsOfNothing)
{
    ScopedLogCapture log;
    // Layer options outlive a single test, so the defaults are set before the layer starts.
    SpSetLayerOptions(SpLayerOptions());
    // The sound-card probe must not chatter either (ALSA writes to stderr when it finds none).
    testing::internal::CaptureStderr();
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    SpPtr<ISpVoice> voice;
    EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, voice.Receive()), S_OK);
    // The voice is released before the layer is shut down, and both happen while stderr is
    // captured, so noise at shutdown would be noticed too.
    voice.Reset();
    CoUninitialize();
    const std::string chatter = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(log->Messages(wxLOG_Info).empty());
    EXPECT_EQ(chatter, "");
}

TEST_F(SapiEspeakTest, VoicesAreEspeaksWithCleanDescriptions)
{
    SpPtr<IEnumSpObjectTokens> tokens;
    ASSERT_EQ(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, tokens.Receive()), S_OK);
    ULONG count = 0;
    ASSERT_EQ(tokens->GetCount(&count), S_OK);
    EXPECT_GT(count, 50u);
    bool receivedPronunciation = false;
    ISpObjectToken* token = nullptr;
    ULONG fetched = 0;
    // Fetches one token at a time. Each comes with a reference held by a plain pointer, which is
    // why the loop releases it by hand.
    while (tokens->Next(1, &token, &fetched) == S_OK && fetched == 1)
    {
        wxString description;
        wxString id;
        EXPECT_EQ(SpGetDescription(token, &description), S_OK);
        EXPECT_EQ(token->GetId(&id), S_OK);
        token->Release();
        EXPECT_FALSE(description.empty()) << id;
        EXPECT_FALSE(id.Contains("\\mb/")) << id;
        for (const char* word : {"eSpeak", "CereVoice", "Cepstral"})
            EXPECT_FALSE(description.Contains(word)) << description;
        // Remembers a match from any round, since the voice may stand anywhere in the list.
        receivedPronunciation |= description == "English (Received Pronunciation)";
    }
    EXPECT_TRUE(receivedPronunciation);

    SpPtr<ISpObjectToken> current;
    ASSERT_EQ(m_voice->GetVoice(current.Receive()), S_OK);
    wxString description;
    ASSERT_EQ(SpGetDescription(current.Get(), &description), S_OK);
    EXPECT_TRUE(description.StartsWith("English")) << description;
}

TEST_F(SapiEspeakTest, SpeaksIntoAWavFileAtSynthesisSpeed)
{
    TempHome home;
    const wxString path = home.Join("hello.wav");
    SpPtr<ISpStream> stream;
    ASSERT_EQ(SPBindToFile(path.wc_str(), SPFM_CREATE_ALWAYS, stream.Receive()), S_OK);
    // From here on the voice writes to the stream, until SetOutput with null takes it away again.
    ASSERT_EQ(m_voice->SetOutput(stream.Get(), true), S_OK);
    const auto start = std::chrono::steady_clock::now();
    // Without SPF_ASYNC the call returns only when the whole text has been synthesized, so the
    // time around it is the synthesis time.
    ASSERT_EQ(m_voice->Speak(L"Hello world. This is a test of the speech layer.", 0, nullptr), S_OK);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(m_voice->SetOutput(nullptr, false), S_OK);
    // The voice has let go of the stream and now the test does too; only then is the file read,
    // with its sizes expected to be final.
    stream.Reset();

    const WavInfo wav = ReadWav(path);
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.sampleRate, 22050u);
    EXPECT_EQ(wav.bitsPerSample, 16u);
    EXPECT_EQ(wav.channels, 1u);
    // A plain WAV header takes 44 bytes, and the rest of the file is samples.
    EXPECT_EQ(wav.fileBytes, 44u + wav.dataBytes);
    const double seconds = wav.dataBytes / 2.0 / 22050.0;
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 8.0);
    // There are dataBytes / 2 samples, so dataBytes / 8 asks that more than a quarter of them are
    // not zero.
    EXPECT_GT(wav.nonZeroSamples, wav.dataBytes / 8) << "real speech, not silence";
    EXPECT_LT(elapsed, std::chrono::milliseconds(int(seconds * 1000)));

    const auto events = TakeEvents();
    // One for each of the two sentences in the text.
    EXPECT_EQ(Count(events, SPEI_SENTENCE_BOUNDARY), 2u);
    // espeak-ng joins some short words ("is a") into one.
    EXPECT_GE(Count(events, SPEI_WORD_BOUNDARY), 7u);
    EXPECT_LE(Count(events, SPEI_WORD_BOUNDARY), 11u);
}

TEST_F(SapiEspeakTest, SpeaksInRealTimeWithoutASoundCardAndStopsPromptly)
{
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(m_voice->Speak(L"<sapi>Hello <bookmark mark=\"1\"/>world.</sapi>", SPF_ASYNC, nullptr),
              S_OK);
    ASSERT_EQ(m_voice->WaitUntilDone(10000), S_OK);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const auto events = TakeEvents();
    ASSERT_EQ(Count(events, SPEI_END_INPUT_STREAM), 1u);
    EXPECT_EQ(Count(events, SPEI_TTS_BOOKMARK), 1u);
    // The last event's stream offset is in bytes and marks how much audio was played.
    const double heard = events.back().ullAudioStreamOffset / 2.0 / 22050.0;
    EXPECT_GT(heard, 0.4);
    // The wait must last as long as the audio, less 50 ms of tolerance: 0.8 s of speech has to
    // take at least 750 ms.
    EXPECT_GE(elapsed, std::chrono::milliseconds(int(heard * 1000) - 50));

    std::wstring longText;
    for (int i = 0; i < 50; ++i)
        longText += L"This sentence keeps the voice busy for a while. ";
    ASSERT_EQ(m_voice->Speak(longText.c_str(), SPF_ASYNC, nullptr), S_OK);
    // S_FALSE means the 200 ms ran out with the voice still speaking, so the purge below really
    // interrupts something.
    ASSERT_EQ(m_voice->WaitUntilDone(200), S_FALSE);
    const auto stopStart = std::chrono::steady_clock::now();
    // Null text with the purge flag says nothing new and only drops what is being spoken or
    // waiting.
    ASSERT_EQ(m_voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr), S_OK);
    ASSERT_EQ(m_voice->WaitUntilDone(INFINITE), S_OK);
    EXPECT_LT(std::chrono::steady_clock::now() - stopStart, std::chrono::milliseconds(200));

    // The stop cut the sink's wait short; what is said next keeps real time again.
    TakeEvents();
    // The events of the purged text were thrown away just above, so the last event read below
    // belongs to this sentence.
    const auto again = std::chrono::steady_clock::now();
    ASSERT_EQ(m_voice->Speak(L"Hello world.", SPF_ASYNC, nullptr), S_OK);
    ASSERT_EQ(m_voice->WaitUntilDone(10000), S_OK);
    const auto after = TakeEvents();
    ASSERT_FALSE(after.empty());
    const double heardAgain = after.back().ullAudioStreamOffset / 2.0 / 22050.0;
    EXPECT_GT(heardAgain, 0.4);
    EXPECT_GE(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(int(heardAgain * 1000) - 50));
}

namespace
{
// Speaks the text into a new WAV file and answers its length in seconds.
double SecondsOfSpeech(ISpVoice* voice, const wxString& path, const wchar_t* text)
{
    SpPtr<ISpStream> stream;
    // The steps run in order and stop at the first failure. The answer is then 0, which the
    // callers' comparisons do not take for speech of normal length.
    if (FAILED(SPBindToFile(path.wc_str(), SPFM_CREATE_ALWAYS, stream.Receive())) ||
        FAILED(voice->SetOutput(stream.Get(), true)) || FAILED(voice->Speak(text, 0, nullptr)))
        return 0;
    voice->SetOutput(nullptr, false);
    stream.Reset();
    return ReadWav(path).dataBytes / 2.0 / 22050.0;
}
} // namespace

TEST_F(SapiEspeakTest, RateSetsTheSpeakingSpeed)
{
    TempHome home;
    const wchar_t* text = L"The quick brown fox jumps over the lazy dog.";
    // The rate stays set on the voice, so it is changed before each of the three recordings of the
    // same text.
    ASSERT_EQ(m_voice->SetRate(-10), S_OK);
    const double slow = SecondsOfSpeech(m_voice.Get(), home.Join("slow.wav"), text);
    ASSERT_EQ(m_voice->SetRate(0), S_OK);
    const double normal = SecondsOfSpeech(m_voice.Get(), home.Join("normal.wav"), text);
    ASSERT_EQ(m_voice->SetRate(10), S_OK);
    const double fast = SecondsOfSpeech(m_voice.Get(), home.Join("fast.wav"), text);
    // 80, 175 and 450 words a minute.
    EXPECT_GT(slow, normal * 1.5);
    // The speeds differ by about 2.2 times (175 to 80) and 2.6 times (450 to 175). Asking for 1.5
    // leaves room for pauses that do not shrink in step.
    EXPECT_GT(normal, fast * 1.5);
}

TEST_F(SapiEspeakTest, PurgedWavFileIsCompleteOnceReleased)
{
    TempHome home;
    const wxString path = home.Join("purged.wav");
    SpPtr<ISpStream> stream;
    ASSERT_EQ(SPBindToFile(path.wc_str(), SPFM_CREATE_ALWAYS, stream.Receive()), S_OK);
    ASSERT_EQ(m_voice->SetOutput(stream.Get(), true), S_OK);
    std::wstring text;
    // Forty sentences are far more than can be finished before the purge, so the file is cut off
    // in the middle.
    for (int i = 0; i < 40; ++i)
        text += L"Another sentence goes into the file. ";
    ASSERT_EQ(m_voice->Speak(text.c_str(), SPF_ASYNC, nullptr), S_OK);
    // Gives the voice time to write some audio first; the data size is expected to be above zero.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_EQ(m_voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr), S_OK);
    ASSERT_EQ(m_voice->WaitUntilDone(INFINITE), S_OK);
    ASSERT_EQ(m_voice->SetOutput(nullptr, false), S_OK);
    stream.Reset();
    const WavInfo wav = ReadWav(path);
    ASSERT_TRUE(wav.valid);
    EXPECT_GT(wav.dataBytes, 0u);
    // The sizes in the header must fit the shortened file, not the text that was asked for.
    EXPECT_EQ(wav.fileBytes, 44u + wav.dataBytes);
}

// ALSA's "null" device takes audio without a sound card: the pcaudiolib path, paced by us.
TEST(SapiEspeak, SoundDeviceOutputKeepsRealTimeAndStopsPromptly)
{
    // The device is chosen before the voice is created, so that the voice opens it from the start.
    SpLayerOptions options;
    options.audioDevice = "null";
    SpSetLayerOptions(options);
    SpSetNotifyPoster([] {});
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    SpPtr<ISpVoice> voice;
    ASSERT_EQ(CoCreateInstance(CLSID_SpVoice, voice.Receive()), S_OK);
    // Only the end of the stream is queued, so the first event fetched below is the one that
    // carries the final offset.
    voice->SetInterest(SPFEI(SPEI_END_INPUT_STREAM), SPFEI(SPEI_END_INPUT_STREAM));

    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(voice->Speak(L"Hello world, how are you today?", SPF_ASYNC, nullptr), S_OK);
    ASSERT_EQ(voice->WaitUntilDone(10000), S_OK);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    SPEVENT end;
    ULONG fetched = 0;
    ASSERT_EQ(voice->GetEvents(1, &end, &fetched), S_OK);
    const double heard = end.ullAudioStreamOffset / 2.0 / 22050.0;
    EXPECT_GT(heard, 1.0);
    // The tolerance is 200 ms here, wider than for the output without a device.
    EXPECT_GE(elapsed, std::chrono::milliseconds(int(heard * 1000) - 200));

    ASSERT_EQ(voice->Speak(L"A long sentence that would take a while to say.", SPF_ASYNC, nullptr),
              S_OK);
    ASSERT_EQ(voice->WaitUntilDone(300), S_FALSE);
    const auto stopStart = std::chrono::steady_clock::now();
    ASSERT_EQ(voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr), S_OK);
    ASSERT_EQ(voice->WaitUntilDone(INFINITE), S_OK);
    EXPECT_LT(std::chrono::steady_clock::now() - stopStart, std::chrono::milliseconds(200));
    // Released before the layer shuts down; the poster and options are then reset so that later
    // tests start from the defaults.
    voice.Reset();
    CoUninitialize();
    SpSetNotifyPoster({});
    SpSetLayerOptions(SpLayerOptions());
}
