/*
 * Drives whole voices through speaking, purging, pausing, skipping, settings, file input and token
 * lookup, then checks layer start-up by itself. Most tests call Speak, wait for the voice to
 * finish and compare the queued events or the fake synthesiser's log with what is expected. Time
 * matters: at 10 ms a word, short sleeps place a call in the middle of an utterance. Callbacks do
 * not run by themselves under the fixture, so tests that need them call SpDispatchNotification.
 */
#include "tests/engines/sapi/sapifixture.h"
#include "tests/support/temphome.h"

#include <wx/ffile.h>
#include <wx/utils.h>

#include <chrono>
#include <thread>

namespace
{
// 10 ms a word: three sentences of four words last 120 ms.
const wchar_t* const kThreeSentences = L"One two three four. Five six seven eight. Nine ten eleven twelve.";

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A sentence boundary event carries in lParam the sentence's offset in the spoken text, so the
// result shows which sentences were started and in what order, repeats included.
std::vector<long> SentencePositions(const std::vector<SPEVENT>& events)
{
    std::vector<long> positions;
    for (const SPEVENT& e : events)
        if (e.eEventId == SPEI_SENTENCE_BOUNDARY)
            positions.push_back(long(e.lParam));
    return positions;
}

int g_notified = 0;
void OnNotify(WPARAM wParam, LPARAM lParam)
{
    // Adding both parameters lets one number show that they arrived and how often: 3 and 4 give 7
    // after one call, 14 after two.
    g_notified += int(wParam + lParam);
}
} // namespace

TEST_F(SapiVoiceTest, UtteranceReportsItsEventsInOrderAndLastsItsTime)
{
    const auto start = std::chrono::steady_clock::now();
    ULONG stream = 0;
    ASSERT_EQ(m_voice->Speak(L"One two. Three <bookmark mark=\"42\"/>four.", SPF_ASYNC | SPF_IS_XML,
                             &stream),
              S_OK);
    EXPECT_EQ(stream, 1u);
    ASSERT_EQ(m_voice->WaitUntilDone(5000), S_OK);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Four words take 40 ms; the limit is slightly lower to leave room for timing differences.
    EXPECT_GE(elapsed, std::chrono::milliseconds(35));

    const auto events = TakeEvents();
    // The bookmark stands between "Three" and "four", so its event comes between their word
    // events, at index 6.
    const std::vector<SPEVENTENUM> expected = {
        SPEI_START_INPUT_STREAM, SPEI_SENTENCE_BOUNDARY, SPEI_WORD_BOUNDARY, SPEI_WORD_BOUNDARY,
        SPEI_SENTENCE_BOUNDARY,  SPEI_WORD_BOUNDARY,     SPEI_TTS_BOOKMARK,  SPEI_WORD_BOUNDARY,
        SPEI_END_INPUT_STREAM};
    EXPECT_EQ(Ids(events), expected);
    EXPECT_EQ(events[6].bookmark, L"42");
    // A bookmark whose name is a number is also delivered as that number, next to the string.
    EXPECT_EQ(events[6].wParam, 42u);
    EXPECT_EQ(events[6].elParamType, SPET_LPARAM_IS_STRING);
    for (const SPEVENT& e : events)
        EXPECT_EQ(e.ulStreamNum, 1u);
    EXPECT_GT(events.back().ullAudioStreamOffset, events[1].ullAudioStreamOffset);
}

TEST_F(SapiVoiceTest, NewSpeakEndsTheOldOneBeforeTheNewStarts)
{
    ASSERT_EQ(m_voice->Speak(kThreeSentences, SPF_ASYNC, nullptr), S_OK);
    // About three words in, so the first stream is still in its opening sentence when the purge
    // arrives.
    Sleep(30);
    ULONG second = 0;
    ASSERT_EQ(m_voice->Speak(L"Two words.", SPF_ASYNC | SPF_PURGEBEFORESPEAK, &second), S_OK);
    ASSERT_EQ(m_voice->WaitUntilDone(5000), S_OK);
    // Word and sentence events are left out because their number depends on how far the first
    // stream got.
    std::vector<std::pair<SPEVENTENUM, ULONG>> streams;
    for (const SPEVENT& e : TakeEvents())
        if (e.eEventId == SPEI_START_INPUT_STREAM || e.eEventId == SPEI_END_INPUT_STREAM)
            streams.emplace_back(e.eEventId, e.ulStreamNum);
    const std::vector<std::pair<SPEVENTENUM, ULONG>> expected = {
        {SPEI_START_INPUT_STREAM, 1}, {SPEI_END_INPUT_STREAM, 1},
        {SPEI_START_INPUT_STREAM, 2}, {SPEI_END_INPUT_STREAM, 2}};
    EXPECT_EQ(streams, expected);
    EXPECT_EQ(second, 2u);
}

TEST_F(SapiVoiceTest, PausesNestAndPurgeEndsAPausedVoice)
{
    ASSERT_EQ(m_voice->Speak(kThreeSentences, SPF_ASYNC, nullptr), S_OK);
    Sleep(30);
    ASSERT_EQ(m_voice->Pause(), S_OK);
    ASSERT_EQ(m_voice->Pause(), S_OK);
    // Two pauses and one resume leave one pause in force.
    ASSERT_EQ(m_voice->Resume(), S_OK);
    // Time for events of words already under way to be queued, so that the next TakeEvents clears
    // them out and the later count starts from nothing.
    Sleep(40);
    const size_t words = Count(TakeEvents(), SPEI_WORD_BOUNDARY);
    // The whole text lasts 120 ms, so a voice that was running would have finished within this
    // wait.
    EXPECT_EQ(m_voice->WaitUntilDone(150), S_FALSE);
    EXPECT_EQ(Count(TakeEvents(), SPEI_WORD_BOUNDARY), 0u) << "still paused after " << words;

    // Purging while paused ends the stream at once, its end event queued before done.
    ASSERT_EQ(m_voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr), S_OK);
    // With a timeout of 0 the call does not wait, so the purge must have finished the stream
    // before Speak returned.
    EXPECT_EQ(m_voice->WaitUntilDone(0), S_OK);
    EXPECT_EQ(Ids(TakeEvents()), std::vector<SPEVENTENUM>{SPEI_END_INPUT_STREAM});
    // Matches the second Pause, so the voice can run again before the synchronous Speak, which
    // returns when its stream is done.
    ASSERT_EQ(m_voice->Resume(), S_OK);
    ASSERT_EQ(m_voice->Speak(L"Again.", 0, nullptr), S_OK);
    EXPECT_EQ(Count(TakeEvents(), SPEI_END_INPUT_STREAM), 1u);
}

TEST_F(SapiVoiceTest, ResumingEveryPauseFinishes)
{
    ASSERT_EQ(m_voice->Speak(L"One two three.", SPF_ASYNC, nullptr), S_OK);
    m_voice->Pause();
    m_voice->Pause();
    // Three words need 30 ms, so timing out after 80 ms shows that the pauses hold.
    EXPECT_EQ(m_voice->WaitUntilDone(80), S_FALSE);
    m_voice->Resume();
    m_voice->Resume();
    // One resume more than there were pauses, and the utterance still has to finish.
    m_voice->Resume();
    EXPECT_EQ(m_voice->WaitUntilDone(5000), S_OK);
}

TEST_F(SapiVoiceTest, SkipMovesBySentences)
{
    // Starts at 99 so that the 0 expected below must have been written by Skip.
    ULONG skipped = 99;
    EXPECT_EQ(m_voice->Skip(L"Sentence", 1, &skipped), S_OK);
    EXPECT_EQ(skipped, 0u) << "nothing to skip while idle";
    EXPECT_EQ(m_voice->Skip(L"Word", 1, &skipped), E_INVALIDARG);

    const std::wstring text = kThreeSentences;
    ASSERT_EQ(m_voice->Speak(text.c_str(), SPF_ASYNC, nullptr), S_OK);
    // Serves as a 10 ms delay and also proves that the voice is still speaking, which the skip
    // needs.
    ASSERT_EQ(m_voice->WaitUntilDone(10), S_FALSE);
    ASSERT_EQ(m_voice->Skip(L"Sentence", 1, &skipped), S_OK);
    EXPECT_EQ(skipped, 1u);
    ASSERT_EQ(m_voice->WaitUntilDone(5000), S_OK);
    const std::vector<long> forward = SentencePositions(TakeEvents());
    ASSERT_GE(forward.size(), 2u);
    EXPECT_EQ(forward[0], 0);
    // "Five" is at offset 20. The second boundary reported is the sentence skipped to, after the
    // one at 0 that was interrupted.
    EXPECT_EQ(forward[1], long(text.find(L"Five")));

    ASSERT_EQ(m_voice->Speak(text.c_str(), SPF_ASYNC, nullptr), S_OK);
    // The second sentence runs from about 40 to 80 ms, so this lands inside it.
    Sleep(70);
    // Five sentences back is more than there are, so the move stops at the first one. The unit
    // name is accepted in lower case too.
    ASSERT_EQ(m_voice->Skip(L"sentence", -5, &skipped), S_OK);
    ASSERT_EQ(m_voice->WaitUntilDone(5000), S_OK);
    const std::vector<long> back = SentencePositions(TakeEvents());
    ASSERT_GE(back.size(), 2u);
    // The count is one from the second sentence and two from the third, in case the sleep ran
    // long.
    EXPECT_LE(skipped, 2u);
    EXPECT_GE(skipped, 1u);
    EXPECT_EQ(back.back(), long(text.find(L"Nine")));
    // Offset 0 is reported once at the start and once more after the skip back.
    EXPECT_EQ(std::count(back.begin(), back.end(), 0L), 2) << "back at the first sentence";

    // Skipping past the end ends the stream.
    ASSERT_EQ(m_voice->Speak(text.c_str(), SPF_ASYNC, nullptr), S_OK);
    ASSERT_EQ(m_voice->Skip(L"Sentence", 10, &skipped), S_OK);
    // Ten were asked for, but the count is limited to the three sentences there are.
    EXPECT_EQ(skipped, 3u);
    EXPECT_EQ(m_voice->WaitUntilDone(1000), S_OK);
}

TEST_F(SapiVoiceTest, SynchronousSpeakReturnsWhenDone)
{
    ASSERT_EQ(m_voice->Speak(L"One two three.", SPF_DEFAULT, nullptr), S_OK);
    // A timeout of 0 succeeds here because Speak without SPF_ASYNC has already waited for the end.
    EXPECT_EQ(m_voice->WaitUntilDone(0), S_OK);
    EXPECT_EQ(Count(TakeEvents(), SPEI_END_INPUT_STREAM), 1u);
}

TEST_F(SapiVoiceTest, InterestChoosesWhatIsQueuedAndWhatNotifies)
{
    g_notified = 0;
    ASSERT_EQ(m_voice->SetNotifyCallbackFunction(&OnNotify, 3, 4), S_OK);
    // The first mask chooses what notifies and the second what is queued. Both are narrowed to the
    // end event, so starts, sentences and words leave no trace.
    ASSERT_EQ(m_voice->SetInterest(SPFEI(SPEI_END_INPUT_STREAM), SPFEI(SPEI_END_INPUT_STREAM)), S_OK);
    const int postsBefore = m_posts;
    ASSERT_EQ(m_voice->Speak(L"One two.", 0, nullptr), S_OK);
    EXPECT_EQ(Ids(TakeEvents()), std::vector<SPEVENTENUM>{SPEI_END_INPUT_STREAM});
    // One interesting event makes one post, counted by the fixture's poster.
    EXPECT_EQ(m_posts, postsBefore + 1);
    EXPECT_EQ(g_notified, 0) << "callbacks run only where notifications are dispatched";
    // The notification is still pending although its event has already been taken, so the callback
    // runs once here.
    EXPECT_TRUE(SpDispatchNotification());
    EXPECT_EQ(g_notified, 7);
    EXPECT_FALSE(SpDispatchNotification());
}

TEST_F(SapiVoiceTest, XmlIsTakenFromTheFlagsOrTheText)
{
    // Without a flag the text decides, by its first character after white space. A flag wins over
    // the text in both directions, as "plain <b>" and the third case show.
    struct Case
    {
        const wchar_t* text;
        DWORD flags;
        bool xml;
    } cases[] = {
        {L"<?xml version=\"1.0\"?><sapi>x</sapi>", 0, true},
        {L"  <sapi>x</sapi>", 0, true},
        {L"<sapi>x</sapi>", SPF_IS_NOT_XML, false},
        {L"plain <b>", SPF_IS_XML, true},
        {L"plain", 0, false},
    };
    for (const Case& c : cases)
        ASSERT_EQ(m_voice->Speak(c.text, c.flags, nullptr), S_OK);
    const auto log = SpGetFakeSpeakLog();
    // These calls were synchronous and the fixture cleared the log, so entry i belongs to case i.
    // The rejected calls below come after the log was copied.
    ASSERT_EQ(log.size(), std::size(cases));
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].xml, cases[i].xml) << cases[i].text;
    EXPECT_EQ(m_voice->Speak(L"x", SPF_IS_XML | SPF_IS_NOT_XML, nullptr), E_INVALIDARG);
    EXPECT_EQ(m_voice->Speak(L"x", 0x100, nullptr), E_INVALIDARG);
}

TEST_F(SapiVoiceTest, SettingsReachTheSynthesiser)
{
    // Both variables start away from the defaults, so the getters must have written 0 and 100.
    long rate = 99;
    USHORT volume = 0;
    EXPECT_EQ(m_voice->GetRate(&rate), S_OK);
    EXPECT_EQ(m_voice->GetVolume(&volume), S_OK);
    EXPECT_EQ(rate, 0);
    EXPECT_EQ(volume, 100);
    // Rates run from -10 to 10 and volumes from 0 to 100, so 11 and 101 are the first values too
    // high.
    EXPECT_EQ(m_voice->SetRate(11), E_INVALIDARG);
    EXPECT_EQ(m_voice->SetVolume(101), E_INVALIDARG);
    EXPECT_EQ(m_voice->SetPriority(SPVPRIORITY(3)), E_INVALIDARG);
    ASSERT_EQ(m_voice->SetRate(-3), S_OK);
    ASSERT_EQ(m_voice->SetVolume(40), S_OK);
    ASSERT_EQ(m_voice->SetPriority(SPVPRI_OVER), S_OK);
    ASSERT_EQ(m_voice->SetAlertBoundary(SPEI_PHONEME), S_OK);
    SPEVENTENUM boundary = SPEI_UNDEFINED;
    EXPECT_EQ(m_voice->GetAlertBoundary(&boundary), S_OK);
    EXPECT_EQ(boundary, SPEI_PHONEME);

    SpPtr<ISpObjectToken> german;
    ASSERT_EQ(CoCreateInstance(CLSID_SpObjectToken, german.Receive()), S_OK);
    // The token id ends in the voice's identifier, gmw/de, while the log below shows its display
    // name, German.
    ASSERT_EQ(german->SetId(SPCAT_VOICES, L"Voices\\Tokens\\gmw/de", false), S_OK);
    ASSERT_EQ(m_voice->SetVoice(german.Get()), S_OK);
    ASSERT_EQ(m_voice->Speak(L"Hallo.", 0, nullptr), S_OK);
    const auto log = SpGetFakeSpeakLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].voice, wxString("German"));
    EXPECT_EQ(log[0].rate, -3);
    EXPECT_EQ(log[0].volume, 40);
    EXPECT_EQ(log[0].priority, SPVPRI_OVER);
    EXPECT_FALSE(log[0].toFile);

    SpPtr<ISpObjectToken> current;
    ASSERT_EQ(m_voice->GetVoice(current.Receive()), S_OK);
    // The same token object comes back, not an equal copy.
    EXPECT_EQ(current.Get(), german.Get());
    // A null token returns the voice to the default, which depends on LANG, as
    // DefaultVoiceFollowsLang shows.
    ASSERT_EQ(m_voice->SetVoice(nullptr), S_OK);
    ASSERT_EQ(m_voice->GetVoice(current.Receive()), S_OK);
    wxString description;
    ASSERT_EQ(SpGetDescription(current.Get(), &description), S_OK);
    EXPECT_EQ(description, wxString("English (Great Britain)"));
}

TEST_F(SapiVoiceTest, TwoVoicesSpeakSideBySide)
{
    SpPtr<ISpVoice> other;
    ASSERT_EQ(CoCreateInstance(CLSID_SpVoice, other.Receive()), S_OK);
    std::wstring text;
    for (int i = 0; i < 20; ++i)
        text += L"one two three four five. ";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(m_voice->Speak(text.c_str(), SPF_ASYNC, nullptr), S_OK);
    ASSERT_EQ(other->Speak(text.c_str(), SPF_ASYNC, nullptr), S_OK);
    ASSERT_EQ(m_voice->WaitUntilDone(10000), S_OK);
    ASSERT_EQ(other->WaitUntilDone(10000), S_OK);
    // 100 words at 10 ms each: one second whether one voice speaks or two.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1800));
}

TEST_F(SapiVoiceTest, SpeaksAFileNamedByTheText)
{
    TempHome home;
    // "café." in each encoding a text file may come in: one word of five characters.
    const std::string files[] = {
        std::string("\xFF\xFE" "c\0a\0f\0\xE9\0.\0", 12),
        std::string("\xFE\xFF" "\0c\0a\0f\0\xE9\0.", 12),
        "\xEF\xBB\xBF" "caf\xC3\xA9.",
        "caf\xC3\xA9.",
        "caf\xE9.",
    };
    for (const std::string& bytes : files)
    {
        const wxString path = home.Join("speech.txt");
        {
            // This inner scope closes the file, and so flushes it, before Speak opens it by name.
            wxFFile file(path, "wb");
            file.Write(bytes.data(), bytes.size());
        }
        ASSERT_EQ(m_voice->Speak(path.wc_str(), SPF_IS_FILENAME, nullptr), S_OK);
        std::vector<SPEVENT> words;
        for (const SPEVENT& e : TakeEvents())
            if (e.eEventId == SPEI_WORD_BOUNDARY)
                words.push_back(e);
        ASSERT_EQ(words.size(), 1u) << bytes;
        // wParam holds the word's length in characters. UTF-8 taken for a single-byte encoding
        // would give 6, since the "é" is two bytes there.
        EXPECT_EQ(words[0].wParam, 5u) << bytes;
    }
    EXPECT_EQ(m_voice->Speak(home.Join("missing.txt").wc_str(), SPF_IS_FILENAME, nullptr),
              STG_E_FILENOTFOUND);
    // A directory is reported like a missing file.
    EXPECT_EQ(m_voice->Speak(home.Path().wc_str(), SPF_IS_FILENAME, nullptr), STG_E_FILENOTFOUND);
    EXPECT_EQ(m_voice->Speak(nullptr, SPF_IS_FILENAME, nullptr), E_INVALIDARG);
}

TEST_F(SapiVoiceTest, TokensListTheVoicesWithoutMbrolaOrEngineNames)
{
    SpPtr<IEnumSpObjectTokens> tokens;
    ASSERT_EQ(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, tokens.Receive()), S_OK);
    ULONG count = 0;
    ASSERT_EQ(tokens->GetCount(&count), S_OK);
    EXPECT_EQ(count, 4u);
    std::vector<wxString> descriptions;
    // Next hands out a reference with each token, which the loop gives back with Release.
    ISpObjectToken* token = nullptr;
    ULONG fetched = 0;
    while (tokens->Next(1, &token, &fetched) == S_OK && fetched == 1)
    {
        wxString description;
        wxString id;
        EXPECT_EQ(SpGetDescription(token, &description), S_OK);
        EXPECT_EQ(token->GetId(&id), S_OK);
        EXPECT_TRUE(id.StartsWith("Voices\\Tokens\\"));
        descriptions.push_back(description);
        token->Release();
    }
    const std::vector<wxString> expected = {"English (Great Britain)", "English (America)", "German",
                                            "Polish"};
    EXPECT_EQ(descriptions, expected);

    SpPtr<ISpObjectToken> missing;
    ASSERT_EQ(CoCreateInstance(CLSID_SpObjectToken, missing.Receive()), S_OK);
    // The MBROLA voice is missing from the list and cannot be reached by naming its id either.
    EXPECT_EQ(missing->SetId(SPCAT_VOICES, L"Voices\\Tokens\\mb/mb-en1", false), SPERR_NOT_FOUND);
    SpPtr<ISpObjectTokenCategory> category;
    ASSERT_EQ(CoCreateInstance(CLSID_SpObjectTokenCategory, category.Receive()), S_OK);
    EXPECT_EQ(category->SetId(L"Recognizers", false), SPERR_NOT_FOUND);
    SpPtr<ISpVoice> notAToken;
    // The class exists, but a token cannot be had through a voice pointer.
    EXPECT_EQ(CoCreateInstance(CLSID_SpObjectToken, notAToken.Receive()), E_NOINTERFACE);
}

TEST(SapiLayer, DefaultVoiceFollowsLang)
{
    // Language and country both count where the layer has a match; French and C fall back to
    // British English. The encoding suffix may be absent, as in pl_PL.
    struct Case
    {
        const char* lang;
        const char* voice;
    } cases[] = {
        {"de_DE.UTF-8", "German"},
        {"en_US.UTF-8", "English (America)"},
        {"pl_PL", "Polish"},
        {"fr_FR.UTF-8", "English (Great Britain)"},
        {"C.UTF-8", "English (Great Britain)"},
    };
    const wxString saved = wxGetenv("LANG");
    SpLayerOptions options;
    options.backend = SpBackend::Fake;
    options.audio = SpAudioChoice::Null;
    SpSetLayerOptions(options);
    for (const Case& c : cases)
    {
        wxSetEnv("LANG", c.lang);
        // The layer is started afresh for each case, after LANG has changed, so no default chosen
        // earlier can carry over.
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        SpPtr<ISpVoice> voice;
        ASSERT_EQ(CoCreateInstance(CLSID_SpVoice, voice.Receive()), S_OK);
        SpPtr<ISpObjectToken> token;
        ASSERT_EQ(voice->GetVoice(token.Receive()), S_OK);
        wxString description;
        ASSERT_EQ(SpGetDescription(token.Get(), &description), S_OK);
        EXPECT_EQ(description, wxString(c.voice)) << c.lang;
        // Both references are dropped while the layer is still up.
        token.Reset();
        voice.Reset();
        CoUninitialize();
    }
    wxSetEnv("LANG", saved);
    SpSetLayerOptions(SpLayerOptions());
}

TEST(SapiLayer, InitialisationIsCounted)
{
    SpPtr<ISpVoice> voice;
    EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, voice.Receive()), CO_E_NOTINITIALIZED);
    SpLayerOptions options;
    options.backend = SpBackend::Fake;
    SpSetLayerOptions(options);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // The second call reports S_FALSE but still counts, so two CoUninitialize calls are needed.
    // After the first the count is one and voices can be created; after the second it is zero and
    // they cannot.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, voice.Receive()), S_OK);
    CoUninitialize();
    EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, voice.Receive()), CO_E_NOTINITIALIZED);
    // The failed creation leaves the pointer null, although it held a voice before.
    EXPECT_FALSE(voice);
    CoUninitialize();
    SpSetLayerOptions(SpLayerOptions());
}

namespace
{
// What an engine handler keeps: speaking until the end-of-stream event is taken.
struct Speaker
{
    // Borrowed from the fixture, without a reference of its own.
    ISpVoice* voice = nullptr;
    bool speaking = false;
    int streamsEnded = 0;
};

void OnSpeakerNotify(WPARAM wParam, LPARAM)
{
    auto* speaker = reinterpret_cast<Speaker*>(wParam);
    SPEVENT event;
    ULONG fetched = 0;
    // One notification may stand for several events, so the queue is read until it is empty.
    while (speaker->voice->GetEvents(1, &event, &fetched) == S_OK && fetched == 1)
    {
        if (event.eEventId == SPEI_END_INPUT_STREAM)
        {
            speaker->speaking = false;
            ++speaker->streamsEnded;
        }
        SpClearEvent(&event);
    }
}
} // namespace

// A stop purges, waits, then pumps notifications until the end event has been taken, so the
// next utterance starts with the old one's end consumed.
TEST_F(SapiVoiceTest, StopLoopTakesTheEndOfThePurgedStream)
{
    Speaker speaker;
    speaker.voice = m_voice.Get();
    ASSERT_EQ(m_voice->SetNotifyCallbackFunction(&OnSpeakerNotify, WPARAM(&speaker), 0), S_OK);
    // Purging an idle voice produces no end event, which is why one end is expected in total.
    ASSERT_EQ(m_voice->Speak(kThreeSentences, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr), S_OK);
    speaker.speaking = true;
    Sleep(30);
    ASSERT_EQ(m_voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr), S_OK);
    // Returns once the end event is queued, but speaking stays true until a dispatched callback
    // takes that event.
    ASSERT_EQ(m_voice->WaitUntilDone(INFINITE), S_OK);
    // Stops as soon as the flag falls, or when nothing is left to dispatch, so a missing end event
    // fails the test instead of hanging it.
    while (speaker.speaking && SpDispatchNotification())
    {
    }
    EXPECT_FALSE(speaker.speaking);
    EXPECT_EQ(speaker.streamsEnded, 1);
}

TEST_F(SapiVoiceTest, PurgeEndsOnlyStreamsThatStarted)
{
    ASSERT_EQ(m_voice->Speak(L"One two three four five.", SPF_ASYNC, nullptr), S_OK);
    ASSERT_EQ(m_voice->Speak(L"Queued behind.", SPF_ASYNC, nullptr), S_OK);
    // The first utterance lasts 50 ms, so at this point it is sounding and the second is still
    // waiting.
    Sleep(20);
    ASSERT_EQ(m_voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr), S_OK);
    // Done as soon as the player has put down the block it was sounding.
    EXPECT_EQ(m_voice->WaitUntilDone(100), S_OK);
    std::vector<std::pair<SPEVENTENUM, ULONG>> streams;
    for (const SPEVENT& e : TakeEvents())
        if (e.eEventId == SPEI_START_INPUT_STREAM || e.eEventId == SPEI_END_INPUT_STREAM)
            streams.emplace_back(e.eEventId, e.ulStreamNum);
    // Stream 2 was dropped before it began, so it has neither a start nor an end.
    const std::vector<std::pair<SPEVENTENUM, ULONG>> expected = {{SPEI_START_INPUT_STREAM, 1},
                                                                 {SPEI_END_INPUT_STREAM, 1}};
    EXPECT_EQ(streams, expected);
}
