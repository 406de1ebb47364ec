/*
 * Drives the SAPI handler through wxTextToSpeech and checks what reaches the voice by reading the
 * fake synthesiser's log of text, flags, voice and priority. The voice works through its words by
 * itself while its notifications wait in a queue, so a typical test speaks, waits for the voice,
 * pumps the queue and then asks IsSpeaking. Layer options, the notify poster and the log are
 * global, so the fixture sets them up before the engine is selected. A few tests run on espeak-ng
 * to check prompt stopping and real wave data.
 */
#include "engines/ttshandler_sapi.h"

#include "engines/sapi/sapi.h"
#include "engines/texttospeech.h"
#include "engines/transformer.h"
#include "tests/engines/files.h"
#include "tests/engines/sapi/wavfile.h"
#include "tests/support/logcapture.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// 10 ms a word on the fake synthesiser: three sentences of four words last 120 ms.
const wchar_t* const kThreeSentences = L"One two three four. Five six seven eight. Nine ten eleven twelve.";

// Twenty sentences of nine words make 180 words, about 1.8 s on the fake synthesiser: long enough
// to be still going when a test stops, skips or pumps.
wxString LongText()
{
    wxString text;
    for (int i = 0; i < 20; ++i)
        text += wxT("This sentence keeps the voice busy for a while. ");
    return text;
}

// The handler inside a speech object with a transformer, on the fake synthesiser or espeak-ng;
// notifications run only when the test pumps them.
class SapiHandlerTest : public ::testing::Test
{
protected:
    // The back end comes in through the constructor because SetUp, which runs later, builds the
    // layer options from it; a derived fixture need do no more than pass another one.
    explicit SapiHandlerTest(SpBackend backend = SpBackend::Fake) : m_backend(backend) {}

    void SetUp() override
    {
        SpLayerOptions options;
        options.backend = m_backend;
        options.audio = SpAudioChoice::Null;
        options.fakeMillisecondsPerWord = 10;
        SpSetLayerOptions(options);
        SpSetNotifyPoster([] {});
        // The log outlives a test, so it is emptied here; otherwise checks for an empty log or an
        // exact number of records would count another test's speech.
        SpClearFakeSpeakLog();
        // Kept beside the speech object to reach calls made on the handler itself, such as
        // GetSapiVoice. Not to be used once TearDown has cleared the handlers.
        m_handler = new wxTTSSapiHandler;
        m_speech.AddHandler(m_handler);
        m_speech.SetTransformer(&m_transformer);
        ASSERT_TRUE(m_speech.SetEngine(wxT("Microsoft SAPI")));
    }

    void TearDown() override
    {
        // The handlers go first, then the queue is drained of whatever they left, and after that
        // the poster and the options return to their defaults, so that no notification is carried
        // into the next test.
        m_speech.ClearHandlers();
        Pump();
        SpSetNotifyPoster({});
        SpSetLayerOptions(SpLayerOptions());
    }

    // Goes on until SpDispatchNotification returns false, so a notification queued while another
    // is being handled is taken in the same call.
    static void Pump()
    {
        while (SpDispatchNotification())
        {
        }
    }

    // Until the voice has spoken everything, then its notifications.
    bool Finish(ULONG milliseconds = 5000)
    {
        // Waiting covers the voice alone; the handler learns of the end in the Pump that follows,
        // hence the order. Pump runs after a timeout too, so a false result still leaves the queue
        // drained.
        const bool done = m_handler->GetSapiVoice()->WaitUntilDone(milliseconds) == S_OK;
        Pump();
        return done;
    }

    // Asks for one event at a time until the voice has none left. Events taken here are gone from
    // the voice's queue, so the handler no longer sees them.
    std::vector<SPEVENT> TakeEvents()
    {
        std::vector<SPEVENT> events;
        SPEVENT event;
        ULONG fetched = 0;
        while (m_handler->GetSapiVoice()->GetEvents(1, &event, &fetched) == S_OK && fetched == 1)
            events.push_back(event);
        return events;
    }

    SpBackend m_backend;
    // Declared before m_speech and therefore destroyed after it, since the speech object holds a
    // pointer to this transformer.
    wxTTSTransformer m_transformer;
    wxTextToSpeech m_speech;
    wxTTSSapiHandler* m_handler = nullptr;
    TempHome m_home;
};

// The same set-up on espeak-ng, whose speech takes real time, so its tests look at durations and
// wave data instead of the speak log.
class SapiEspeakHandlerTest : public SapiHandlerTest
{
protected:
    SapiEspeakHandlerTest() : SapiHandlerTest(SpBackend::Espeak) {}
};
} // namespace

// Two voices clash when the deciding word in both names is the same. A name without a listed word,
// the empty one included, goes with anything. "eSpeak via Cepstral" counts as Cepstral, so it
// clashes with "Cepstral David" but not with "eSpeak English". The last row shows that case
// matters: "espeak" is not "eSpeak".
TEST(SapiHandler, VoicesCompatible)
{
    const struct
    {
        const char* voice1;
        const char* voice2;
        bool compatible;
    } cases[] = {
        {"", "", true},
        {"English (Great Britain)", "German", true},
        {"eSpeak English", "eSpeak German", false},
        {"eSpeak English", "Cepstral David", true},
        {"CereVoice Heather", "", true},
        {"Cepstral David", "Cepstral Lawrence", false},
        // The last word of the list that a name contains decides.
        {"eSpeak via Cepstral", "Cepstral David", false},
        {"eSpeak via Cepstral", "eSpeak English", true},
        {"espeak English", "eSpeak English", true},
    };
    wxTTSSapiHandler handler;
    for (const auto& c : cases)
        EXPECT_EQ(handler.VoicesCompatible(c.voice1, c.voice2), c.compatible)
            << c.voice1 << " / " << c.voice2;
}

TEST(SapiHandler, DefaultsBeforeInitialising)
{
    wxTTSSapiHandler handler;
    const wxArrayString names = handler.GetPropertyNames();
    EXPECT_EQ(wxJoin(names, ','),
              wxT("Voice,Speed,Volume,Pitch,Voice variant,Input format,No pronunciation substitutions,"
                  "Simplify punctuation,Text encoding,Web site,Priority"));
    EXPECT_EQ(handler.GetName(), wxT("Microsoft SAPI"));
    // Goes through the whole range instead of the supported numbers alone, so a capability
    // switched on by mistake fails as well.
    for (int capability = 0; capability <= 13; ++capability)
    {
        const bool expected = capability == 3 || capability == 4 || capability == 5 ||
                              capability == 8 || capability == 9 || capability == 11;
        EXPECT_EQ(handler.HasCapability(capability), expected) << capability;
    }
    // Without SetEngine the handler has no voice to speak with. Speak has to report failure and
    // leave the speaking state unset, while Stop succeeds because there is nothing to stop.
    EXPECT_FALSE(handler.Speak(wxT("Nobody hears this."), wxTTS_SPEAK_ASYNC));
    EXPECT_FALSE(handler.IsSpeaking());
    EXPECT_TRUE(handler.Stop());
}

TEST_F(SapiHandlerTest, InitialisingTakesTheVoicesAndTheVoicesSettings)
{
    EXPECT_EQ(m_handler->GetDefaultVoice(), wxT("English (Great Britain)"));
    EXPECT_EQ(m_handler->GetVoice(), m_handler->GetDefaultVoice());
    EXPECT_EQ(wxJoin(m_handler->GetAvailableVoices(), ','),
              wxT("English (Great Britain),English (America),German,Polish"));
    EXPECT_EQ(m_handler->GetSpeed(), 0);
    EXPECT_EQ(m_handler->GetVolume(), 100);
    EXPECT_TRUE(m_speech.SetEngine(wxT("Microsoft SAPI"))) << "a second selection changes nothing";
    // A second initialisation that appended to the list would give eight voices.
    EXPECT_EQ(m_handler->GetAvailableVoices().size(), 4u);
}

TEST_F(SapiHandlerTest, EachUtteranceCarriesVoiceRateVolumeAndPriority)
{
    // Applying fresh settings is what brings the volume to the 50 expected below; the voice itself
    // starts at 100, as the test above shows.
    wxTTSVoiceSettings settings;
    settings.m_engine = wxT("Microsoft SAPI");
    settings.m_speech = &m_speech;
    ASSERT_TRUE(settings.Apply());

    // The rows depend on their order. An unknown voice leaves the previous one in place, so the
    // third row still speaks as "English (America)" from the second. A priority outside 0 to 2,
    // here 3, falls back to normal.
    const struct
    {
        const char* voice;
        long priority;
        const char* spokenVoice;
        int spokenPriority;
    } cases[] = {
        {"German", 0, "German", SPVPRI_NORMAL},
        {"English (America)", 1, "English (America)", SPVPRI_ALERT},
        {"No such voice", 2, "English (America)", SPVPRI_OVER},
        {"German", 3, "German", SPVPRI_NORMAL},
    };
    for (const auto& c : cases)
    {
        m_speech.SetVoice(c.voice);
        m_speech.SetPriority(c.priority);
        ASSERT_TRUE(m_speech.Speak(wxT("Hello.")));
        // The log is not cleared between rows, so the newest record is the one just made.
        const SpSpeakRecord spoken = SpGetFakeSpeakLog().back();
        EXPECT_EQ(spoken.voice, c.spokenVoice);
        EXPECT_EQ(spoken.priority, c.spokenPriority) << c.priority;
        EXPECT_EQ(spoken.rate, 0);
        EXPECT_EQ(spoken.volume, 50);
        // The loop does not wait for "Hello." to finish, so each new utterance must purge the one
        // before it.
        EXPECT_EQ(spoken.flags, DWORD(SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML));
    }
    EXPECT_TRUE(Finish());
    EXPECT_FALSE(m_speech.IsSpeaking());
}

TEST_F(SapiHandlerTest, UtteranceEndsWithTheVoicesEndEvent)
{
    // The transformer works before the voice gets the text, so the replacement can be read
    // straight from the log.
    m_transformer.Add(wxT("colour"), wxT("color"));
    ASSERT_TRUE(m_speech.Speak(wxT("A colour. Two.")));
    EXPECT_EQ(SpGetFakeSpeakLog().back().text, wxT("A color. Two."));
    EXPECT_TRUE(m_speech.IsSpeaking());
    EXPECT_TRUE(m_speech.CanSkipNow());
    ASSERT_TRUE(Finish());
    EXPECT_FALSE(m_speech.IsSpeaking());

    // Nothing to say queues nothing, so nothing would ever end it.
    ASSERT_TRUE(m_speech.Speak(wxString()));
    EXPECT_FALSE(m_speech.IsSpeaking());
}

TEST_F(SapiHandlerTest, NewSpeakEndsTheOldOneBeforeTheNewStarts)
{
    ASSERT_TRUE(m_speech.Speak(kThreeSentences));
    // About three of the twelve words are spoken by now, so the next Speak cuts into a running
    // utterance instead of following a finished one.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_TRUE(m_speech.Speak(LongText()));
    // The first utterance's events, its end among them, were taken before the second began.
    for (const SPEVENT& event : TakeEvents())
        EXPECT_EQ(event.ulStreamNum, 2u) << event.eEventId;
    EXPECT_TRUE(m_speech.IsSpeaking()) << "the old end did not end the new utterance";
    ASSERT_EQ(SpGetFakeSpeakLog().size(), 2u);
    EXPECT_TRUE(m_speech.Stop());
    EXPECT_FALSE(m_speech.IsSpeaking());
}

// Pauses are counted: after two calls of Pause, one Resume leaves the voice paused and the second
// sets it going. Resume without a pause and Pause without speech both fail.
TEST_F(SapiHandlerTest, PausesNest)
{
    ASSERT_TRUE(m_speech.Speak(kThreeSentences));
    EXPECT_FALSE(m_speech.Resume());
    ASSERT_TRUE(m_speech.Pause());
    ASSERT_TRUE(m_speech.Pause());
    ASSERT_TRUE(m_speech.Resume());
    EXPECT_TRUE(m_speech.IsPaused());
    EXPECT_FALSE(m_speech.CanPause());
    EXPECT_FALSE(m_speech.CanSkip());
    // The text needs 120 ms, so a voice set going by the first Resume would be done well within
    // these 300 ms.
    EXPECT_FALSE(Finish(300)) << "still paused";
    ASSERT_TRUE(m_speech.Resume());
    EXPECT_FALSE(m_speech.IsPaused());
    EXPECT_TRUE(Finish());
    EXPECT_FALSE(m_speech.IsSpeaking());
    EXPECT_FALSE(m_speech.Pause()) << "nothing to pause";
}

TEST_F(SapiHandlerTest, StopLiftsEveryPauseAndTheNextUtteranceIsHeard)
{
    for (int pauses = 1; pauses <= 2; ++pauses)
    {
        ASSERT_TRUE(m_speech.Speak(kThreeSentences));
        for (int i = 0; i < pauses; ++i)
            ASSERT_TRUE(m_speech.Pause());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(m_speech.Stop());
        // A paused voice does not reach its end, so a Stop that waited for it would overrun this
        // limit.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
        EXPECT_FALSE(m_speech.IsPaused());
        EXPECT_FALSE(m_speech.IsSpeaking());
        ASSERT_TRUE(m_speech.Speak(wxT("Again.")));
        // A single pause left over would hold "Again." until the 5000 ms of Finish ran out.
        EXPECT_TRUE(Finish()) << pauses << " pauses left the voice paused";
        EXPECT_FALSE(m_speech.IsSpeaking());
    }
}

TEST_F(SapiHandlerTest, EndWhilePausedLeavesTheVoiceFree)
{
    ASSERT_TRUE(m_speech.Speak(wxT("Short.")));
    // Waits on the voice directly, not through Finish, because Finish would also pump the queue
    // and deliver the end too early.
    ASSERT_EQ(m_handler->GetSapiVoice()->WaitUntilDone(5000), S_OK);
    // The end is queued but not yet taken: to the handler the voice still speaks.
    ASSERT_TRUE(m_speech.Pause());
    // The end arrives during the pause. The handler has to give up the pause along with the
    // utterance, or "Heard." would wait for a Resume that does not come.
    Pump();
    EXPECT_FALSE(m_speech.IsSpeaking());
    EXPECT_FALSE(m_speech.IsPaused());
    ASSERT_TRUE(m_speech.Speak(wxT("Heard.")));
    EXPECT_TRUE(Finish());
}

TEST_F(SapiHandlerTest, SkipsSentencesOnlyWhileSpeaking)
{
    EXPECT_FALSE(m_speech.Skip(1, 0));
    EXPECT_FALSE(m_speech.CanSkipNow());
    // A long text, so that both skips, one sentence on and one back, fall within the speech.
    ASSERT_TRUE(m_speech.Speak(LongText()));
    EXPECT_TRUE(m_speech.CanSkip());
    EXPECT_TRUE(m_speech.Skip(1, 0));
    EXPECT_TRUE(m_speech.Skip(-1, 0));
    EXPECT_TRUE(m_speech.Stop());
}

TEST_F(SapiHandlerTest, NativeInputWithXmlIsSpokenAsXml)
{
    const wxString xmlFile = m_home.Join("native.xml");
    const std::string xml = "<?xml version=\"1.0\"?><sapi>Hello <silence msec=\"10\"/>there.</sapi>";
    ASSERT_TRUE(WriteBytes(xmlFile, xml));
    // The two flags vary independently: the input format decides whether the voice is told of XML,
    // and the call, SpeakFile or Speak, decides whether the text is a file name.
    const struct
    {
        const wchar_t* format;
        bool file;
        bool xmlFlag;
    } cases[] = {
        {wxTTS_INPUT_NATIVE, true, true},
        {wxTTS_INPUT_TEXT, true, false},
        {wxTTS_INPUT_NATIVE, false, true},
        {wxTTS_INPUT_TEXT, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << wxString(c.format) << (c.file ? " file" : " text"));
        m_speech.SetProperty(wxTTS_PROP_INPUT_FORMAT, c.format);
        SpClearFakeSpeakLog();
        ASSERT_TRUE(c.file ? m_speech.SpeakFile(xmlFile) : m_speech.Speak(wxString::FromUTF8(xml)));
        ASSERT_EQ(SpGetFakeSpeakLog().size(), 1u);
        const SpSpeakRecord spoken = SpGetFakeSpeakLog()[0];
        EXPECT_EQ((spoken.flags & SPF_IS_XML) != 0, c.xmlFlag);
        EXPECT_EQ((spoken.flags & SPF_IS_FILENAME) != 0, c.file);
        // The one case in which the handler writes a file of its own. The record then holds that
        // file's path, so its content has to be read from disk.
        if (c.file && !c.xmlFlag)
        {
            // Wrapped in SAPI XML by the transformer, the declaration escaped into the text.
            EXPECT_NE(spoken.text, xmlFile);
            EXPECT_EQ(m_handler->GetSpeechInputFilePath(), spoken.text);
            EXPECT_NE(ReadBytes(spoken.text).find("<sapi>"), std::string::npos);
            EXPECT_NE(ReadBytes(spoken.text).find("&lt;?xml"), std::string::npos);
        }
        ASSERT_TRUE(Finish());
    }
    ASSERT_TRUE(m_speech.Stop());
}

// Plain text that begins like a tag keeps every word: the voice is told it is no markup.
TEST_F(SapiHandlerTest, PlainTextIsNeverTakenForMarkup)
{
    // Left to itself, SAPI takes a leading angle bracket as a sign of XML, so both samples begin
    // with one.
    for (const wchar_t* text : {L"<stdio.h> declares printf.", L"<john@example.com> wrote: hello"})
    {
        SpClearFakeSpeakLog();
        ASSERT_TRUE(m_speech.Speak(text));
        ASSERT_EQ(SpGetFakeSpeakLog().size(), 1u);
        const SpSpeakRecord spoken = SpGetFakeSpeakLog()[0];
        EXPECT_EQ(spoken.text, wxString(text));
        EXPECT_FALSE(spoken.xml) << wxString(text);
        EXPECT_TRUE(spoken.flags & SPF_IS_NOT_XML);
        ASSERT_TRUE(Finish());
    }
}

// Plain text is substituted as it stands; markup keeps its tags and references.
TEST_F(SapiHandlerTest, SubstitutionKeepsTheMarkup)
{
    // The words are chosen to collide with markup: replaced blindly, "&lt;" would become
    // "&lieutenant;" and the tag "<p>" would become "<paragraph>". The free-standing "p" before
    // the closing tag must still change.
    m_transformer.Add(wxT("lt"), wxT("lieutenant"));
    m_transformer.Add(wxT("amp"), wxT("ampere"));
    m_transformer.Add(wxT("p"), wxT("paragraph"));
    const struct
    {
        const wchar_t* format;
        const wchar_t* text;
        const wchar_t* spoken;
    } cases[] = {
        {wxTTS_INPUT_TEXT, L"Tom & Jerry: 3 < 4 p", L"Tom & Jerry: 3 < 4 paragraph"},
        {wxTTS_INPUT_HTML, L"<p>Tom &amp; Jerry: 3 &lt; 4 p</p>", L"<p>Tom &amp; Jerry: 3 &lt; 4 paragraph</p>"},
    };
    for (const auto& c : cases)
    {
        m_speech.SetProperty(wxTTS_PROP_INPUT_FORMAT, c.format);
        ASSERT_TRUE(m_speech.Speak(c.text));
        EXPECT_EQ(SpGetFakeSpeakLog().back().text, wxString(c.spoken));
        ASSERT_TRUE(Finish());
    }

    // A file is wrapped in SAPI XML: the references escaping made are kept.
    const wxString file = m_home.Join("text.txt");
    ASSERT_TRUE(WriteBytes(file, "Tom & Jerry: 3 < 4\n"));
    m_speech.SetProperty(wxTTS_PROP_INPUT_FORMAT, wxTTS_INPUT_TEXT);
    ASSERT_TRUE(m_speech.SpeakFile(file));
    EXPECT_NE(ReadBytes(SpGetFakeSpeakLog().back().text).find("Tom &amp; Jerry: 3 &lt; 4"), std::string::npos);
    ASSERT_TRUE(Finish());
}

TEST_F(SapiHandlerTest, FileThatCannotBeReadIsNotSpoken)
{
    for (const wchar_t* format : {wxTTS_INPUT_TEXT, wxTTS_INPUT_HTML})
    {
        m_speech.SetProperty(wxTTS_PROP_INPUT_FORMAT, format);
        SpClearFakeSpeakLog();
        EXPECT_FALSE(m_speech.SpeakFile(m_home.Join("missing.html"))) << wxString(format);
        EXPECT_TRUE(SpGetFakeSpeakLog().empty());
        EXPECT_FALSE(m_speech.IsSpeaking());
        // A failed attempt must not leave the path of an input file behind.
        EXPECT_TRUE(m_handler->GetSpeechInputFilePath().empty());
    }
}

TEST_F(SapiHandlerTest, SsmlIsWarnedOfAndSpokenAsHtml)
{
    const wxString html = m_home.Join("page.html");
    ASSERT_TRUE(WriteBytes(html, "<html><body><p>One.</p></body></html>"));
    m_speech.SetProperty(wxTTS_PROP_INPUT_FORMAT, wxTTS_INPUT_SSML);
    // Capturing starts before SpeakFile, since the warning is issued during that call.
    ScopedLogCapture log;
    ASSERT_TRUE(m_speech.SpeakFile(html));
    ASSERT_EQ(log->Messages().size(), 1u);
    EXPECT_EQ(log->Messages()[0], wxT("Sorry, SAPI 5 doesn't support SSML."));
    // The log holds the path of a converted file: the page was turned into SAPI XML, not handed
    // over as it was.
    EXPECT_NE(ReadBytes(SpGetFakeSpeakLog().back().text).find("<sapi>"), std::string::npos);
    ASSERT_TRUE(Finish());
}

TEST_F(SapiHandlerTest, AsynchronousWavFileIsClosedWhenTheVoiceIsDone)
{
    const wxString input = m_home.Join("in.txt");
    const wxString wav = m_home.Join("out.wav");
    ASSERT_TRUE(WriteBytes(input, "One two three. Four five."));
    ASSERT_TRUE(m_speech.SpeakFile(input, wxTTS_SPEAK_ASYNC, wav));
    EXPECT_TRUE(SpGetFakeSpeakLog().back().toFile);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Nothing is pumped here, so IsSpeaking by itself has to notice that the voice is done. The
    // deadline turns an endless wait into a failed check.
    while (m_speech.IsSpeaking() && std::chrono::steady_clock::now() < deadline)
    {
    }
    EXPECT_FALSE(m_speech.IsSpeaking());
    const WavInfo info = ReadWav(wav);
    EXPECT_TRUE(info.valid);
    // A plain PCM wave file has 44 bytes of header before its samples, so the sizes agree when the
    // data written and the length in the header match.
    EXPECT_EQ(info.fileBytes, 44u + info.dataBytes);
    EXPECT_GT(info.dataBytes, 0u);

    // The voice has its own output again.
    ASSERT_TRUE(m_speech.Speak(wxT("Aloud.")));
    EXPECT_FALSE(SpGetFakeSpeakLog().back().toFile);
    ASSERT_TRUE(Finish());
}

TEST_F(SapiHandlerTest, WavFileThatCannotBeMadeFailsAndSpeaksNothing)
{
    const wxString input = m_home.Join("in.txt");
    ASSERT_TRUE(WriteBytes(input, "One."));
    EXPECT_FALSE(m_speech.SpeakFile(input, wxTTS_SPEAK_ASYNC, m_home.Join("missing/out.wav")));
    // An empty log shows that the output is opened before any text goes to the voice; otherwise
    // the text would be spoken aloud instead.
    EXPECT_TRUE(SpGetFakeSpeakLog().empty());
    EXPECT_FALSE(m_speech.IsSpeaking());
}

TEST_F(SapiHandlerTest, WaitedUtteranceReturnsWhenSpoken)
{
    const wxString input = m_home.Join("in.txt");
    ASSERT_TRUE(WriteBytes(input, "One two three four five six seven eight nine ten."));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_speech.SpeakFile(input, wxTTS_SPEAK_ASYNC_WAIT));
    // Ten words at 10 ms take 100 ms; 90 leaves some room for the timers.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
    EXPECT_FALSE(m_speech.IsSpeaking());

    // The waited utterance's end may still be on its way; it must not end the next one.
    ASSERT_TRUE(m_speech.Speak(LongText()));
    Pump();
    EXPECT_TRUE(m_speech.IsSpeaking());
    EXPECT_TRUE(m_speech.Stop());
}

TEST(SapiHandlerEspeak, InitialisesWithoutASoundCardAndWarnsOfNothing)
{
    // Uses the default options, not those of the fixture, because initialising with them is what
    // is being tested.
    SpSetLayerOptions(SpLayerOptions());
    ScopedLogCapture log;
    {
        wxTextToSpeech speech;
        speech.AddHandler(new wxTTSSapiHandler);
        ASSERT_TRUE(speech.SetEngine(wxT("Microsoft SAPI")));
        // The fake synthesiser has four voices, so a list this long must come from espeak-ng.
        EXPECT_GT(speech.GetAvailableVoices().size(), 50u);
        EXPECT_TRUE(speech.GetAvailableVoices().Index(wxT("English (Received Pronunciation)")) != wxNOT_FOUND);
    }
    EXPECT_TRUE(log->Messages(wxLOG_Info).empty());
}

TEST_F(SapiEspeakHandlerTest, SpeaksInRealTimeWithoutASoundCardAndStopsPromptly)
{
    ASSERT_TRUE(m_speech.Speak(LongText()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Pump();
    EXPECT_TRUE(m_speech.IsSpeaking());
    EXPECT_TRUE(m_speech.Pause());
    EXPECT_TRUE(m_speech.Resume());
    EXPECT_TRUE(m_speech.Skip(1, 0));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_speech.Stop());
    // The twenty sentences last far longer than this in real time, so Stop has to cut them off,
    // not wait for them.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_FALSE(m_speech.IsSpeaking());
}

TEST_F(SapiEspeakHandlerTest, SpeaksIntoAWavFile)
{
    const wxString input = m_home.Join("in.txt");
    const wxString wav = m_home.Join("speech.wav");
    ASSERT_TRUE(WriteBytes(input, "Hello world. This is a test of the speech engine."));
    m_speech.SetVoice(wxT("English (Received Pronunciation)"));
    ASSERT_TRUE(m_speech.SpeakFile(input, wxTTS_SPEAK_SYNC, wav));
    Pump();
    EXPECT_FALSE(m_speech.IsSpeaking());
    const WavInfo info = ReadWav(wav);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.sampleRate, 22050u);
    EXPECT_EQ(info.channels, 1u);
    EXPECT_EQ(info.bitsPerSample, 16u);
    EXPECT_EQ(info.fileBytes, 44u + info.dataBytes);
    // One channel of two-byte samples at 22050 a second: 88200 bytes make 2 s. The bounds are wide
    // because the length of ten spoken words depends on the voice.
    const double seconds = info.dataBytes / 2.0 / 22050.0;
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 8.0);
    // An eighth of the bytes is a quarter of the samples: 88200 bytes hold 44100 samples, of which
    // more than 11025 must differ from zero.
    EXPECT_GT(info.nonZeroSamples, info.dataBytes / 8) << "speech, not silence";
}
