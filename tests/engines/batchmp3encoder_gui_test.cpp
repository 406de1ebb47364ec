/*
 * Drives a batch that turns text files into WAV files and then into tagged MP3 files, mostly with
 * a fake speech engine and a shell script in place of the encoder. The fixture hands two short
 * texts, their output names and tags to the batch; its Run starts the batch and steps it from a
 * timer until a step reports no more work. Results are read back from the inputs the engine was
 * given, the argument record the script appends to, the collected logs and status texts, and the
 * files on disk. The last test sends two texts through a real voice layer and encoder and checks
 * the bytes of the MP3 files.
 */
#include "engines/batchmp3encoder.h"

#include "engines/sapi/sapi.h"
#include "engines/ttshandler_sapi.h"
#include "tests/engines/fakehandler.h"
#include "tests/engines/files.h"
#include "tests/support/eventloop.h"
#include "tests/support/temphome.h"
#include "tests/support/wxprint.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/textfile.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <sys/stat.h>

namespace
{
using Clock = std::chrono::steady_clock;

// An engine that "speaks" a text file into a WAV file for a while, or fails as it is told.
class WavEngine : public FakeHandler
{
public:
    WavEngine() : FakeHandler(wxT("Fake WAV")) {}

    // The input is recorded before the switches are looked at, so a refused start still counts as
    // an attempt. With m_writes off the call succeeds and the engine speaks for its usual time,
    // yet no file appears.
    bool SpeakFile(const wxString& inputFile, int options, const wxString& outputWavFile) override
    {
        m_inputs.Add(inputFile);
        if (!m_starts)
            return false;
        // The whole file is there at once and only time passes afterwards. The bytes name the
        // input, so a copy of them can be traced back to its text.
        if (m_writes)
            WriteBytes(outputWavFile, "RIFF fake speech of " + Utf8(inputFile));
        m_until = Clock::now() + m_speaksFor;
        return true;
    }
    // Speaking ends by itself once the clock passes m_until. Before the first start m_until is the
    // clock's epoch, which counts as silent.
    bool IsSpeaking() const override { return Clock::now() < m_until; }
    bool Stop() override
    {
        ++m_stops;
        m_until = Clock::time_point();
        return true;
    }
    // Needs an earlier SpeakFile call, because Last() requires a non-empty array.
    wxString GetLastCommand() const override { return wxT("fake-engine ") + m_inputs.Last(); }

    bool m_starts = true;
    bool m_writes = true;
    // Read when a file is started, so a change counts from the next file on.
    std::chrono::milliseconds m_speaksFor{20};
    wxArrayString m_inputs;
    int m_stops = 0;
    Clock::time_point m_until;
};

// The shell lines of the stand-in encoder after it has recorded its arguments; wav and mp3 are
// its last two arguments.
const char kEncodes[] = "cat \"$wav\" > \"$mp3\"\n";
// The text goes to standard error, and the tests expect it back in the log with "*** " in front.
const char kFails[] = "printf \"Can't init infile\\n\" >&2\nexit 1\n";
// Exit code 0 without an MP3: the batch has to look for the file as well as the code.
const char kWritesNothing[] = "exit 0\n";
// With exec the shell becomes the sleep, so the encoder's process id is that of the sleeping
// program itself.
const char kSleeps[] = "exec sleep 30\n";

// A batch over two texts in a temporary home, with the fake engine and a stand-in encoder, run
// by its owner from a timer as the program would, with the status bar of a frame.
class BatchTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        m_engine = new WavEngine;
        m_batch.GetTextToSpeech().AddHandler(m_engine);
        ASSERT_TRUE(m_batch.GetTextToSpeech().SetEngine(wxT("Fake WAV")));
        m_frame = new wxFrame(nullptr, wxID_ANY, "Batch");
        m_batch.SetStatusBar(m_frame->CreateStatusBar());
        wxMkdir(m_home.Join("out"));
        m_inputs.Add(m_home.Join("one.txt"));
        m_inputs.Add(m_home.Join("two.txt"));
        WriteBytes(m_inputs[0], "The first text.");
        WriteBytes(m_inputs[1], "The second text.");
        // One name has an extension and the other has none: out/one.txt leads to one.wav and
        // one.mp3, and out/two to two.wav and two.mp3.
        m_names.Add(m_home.Join("out/one.txt"));
        m_names.Add(m_home.Join("out/two"));
        for (const char* title : {"First", "Second"})
        {
            wxMP3TagInfo info;
            info.m_title = title;
            info.m_album = wxT("Texts");
            // Counted from the tags gathered so far: 0 + 1 for "First" and 1 + 1 for "Second",
            // which reach the encoder as 1/2 and 2/2.
            info.m_track = static_cast<int>(m_tags.size()) + 1;
            info.m_totalTracks = 2;
            m_tags.push_back(info);
        }
        SetEncoder(kEncodes);
        ASSERT_TRUE(m_batch.SetFiles(m_inputs, m_names, m_tags));
    }

    void TearDown() override
    {
        // A test may end with its batch still running, so that is stopped first. Destroy() only
        // marks the frame for deletion, and the loop must run on until the frame is gone and the
        // encoder's end has been noticed.
        m_batch.Stop();
        m_frame->Destroy();
        RunLoopUntil([this] { return !m_batch.IsBusy() && wxTopLevelWindows.empty(); });
    }

    // Writes a script that records its arguments and then runs the given lines, and makes it the
    // batch's encoder. The script's loop passes each argument through mp3 into wav, so after "-b
    // 128 a.wav a.mp3" wav is a.wav and mp3 is a.mp3. A further call replaces the script but
    // leaves the record, so runs add up within a test.
    void SetEncoder(const std::string& then)
    {
        const wxString path = m_home.Join("encoder");
        const std::string record(m_home.Join("encoder.args").utf8_str());
        // Each run adds its arguments to a copy of the record and renames the copy into place, so
        // the test never reads a run half written.
        WriteBytes(path, "#!/bin/sh\nr='" + record + "'\npart=$(mktemp \"$r.XXXXXX\") || exit 1\n"
                         "[ -f \"$r\" ] && cat \"$r\" > \"$part\"\n"
                         "for a; do printf '%s\\n' \"$a\" >> \"$part\"; wav=$mp3; mp3=$a; done\n"
                         "printf '\\n' >> \"$part\"\nmv \"$part\" \"$r\"\n" + then);
        chmod(path.utf8_str(), 0700);
        wxMP3EncoderSettings settings;
        settings.m_programPath = path;
        m_batch.GetEncoder().SetSettings(settings);
    }

    // The encoder's runs, each its list of arguments.
    std::vector<wxArrayString> EncoderRuns() const
    {
        // Each run closes with a blank line in the record: the lines a, b, blank, c, blank give
        // the runs {a, b} and {c}. This holds only while no argument is itself empty.
        std::vector<wxArrayString> runs;
        wxTextFile file;
        // No record yet means that the encoder has not run, which is an empty list and no error.
        if (!wxFileName::FileExists(m_home.Join("encoder.args")) || !file.Open(m_home.Join("encoder.args")))
            return runs;
        wxArrayString run;
        for (size_t i = 0; i < file.GetLineCount(); ++i)
        {
            if (file.GetLine(i).empty())
            {
                runs.push_back(run);
                run.clear();
            }
            else
                run.Add(file.GetLine(i));
        }
        return runs;
    }

    // Starts the batch and steps it from a timer until it stops; each step's report is kept,
    // and each new status text. during runs at every step while the batch still works.
    bool Run(int flags, const std::function<void()>& during = {})
    {
        // One string serves all the steps, so a step with nothing to say has to leave it empty, or
        // Note would keep the earlier text a second time.
        wxString log;
        const bool started = m_batch.Start(flags, &log);
        Note(log);
        m_finished = false;
        // After a refused start this is false from the beginning, so the wait below ends without a
        // single step.
        bool working = started;
        wxTimer owner;
        owner.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            // The timer may tick once more before the loop notices the end; the batch must not be
            // stepped again then.
            if (!working)
                return;
            // Called ahead of the step, so that when it stops the batch, the step in the same tick
            // already meets a stopped batch.
            if (during)
                during();
            working = m_batch.Step(&log, &m_finished);
            Note(log);
        });
        owner.Start(2);
        RunLoopUntil([&] { return !working; }, 20000);
        owner.Stop();
        return started;
    }

    void Note(const wxString& log)
    {
        if (!log.empty())
            m_logs.Add(log);
        // Many steps pass under one status text, so only a change is kept: A, A, A, B becomes A,
        // B.
        const wxString status = m_frame->GetStatusBar()->GetStatusText();
        if (!status.empty() && (m_statuses.empty() || m_statuses.Last() != status))
            m_statuses.Add(status);
    }

    wxString Out(const char* name) const { return m_home.Join(wxString("out/") + name); }

    WavEngine* m_engine = nullptr;
    wxBatchTextToMP3Encoder m_batch;
    wxFrame* m_frame = nullptr;
    wxArrayString m_inputs;
    wxArrayString m_names;
    std::vector<wxMP3TagInfo> m_tags;
    wxArrayString m_logs;
    wxArrayString m_statuses;
    bool m_finished = false;
};
} // namespace

TEST_F(BatchTest, TwoTextsBecomeTwoTaggedMP3Files)
{
    ASSERT_TRUE(Run(wxBATCH_MP3_MAKE_MP3));
    EXPECT_TRUE(m_finished);
    ASSERT_FALSE(m_logs.empty());
    EXPECT_EQ(m_logs.Last(), "Finished encoding files.");
    EXPECT_EQ(m_logs.size(), 1u) << "no command lines without log detail 2";
    EXPECT_FALSE(m_batch.IsBusy());

    EXPECT_EQ(ReadBytes(Out("one.mp3")), "RIFF fake speech of " + Utf8(m_inputs[0]));
    EXPECT_TRUE(wxFileName::FileExists(Out("two.mp3")));
    // Each WAV goes once its MP3 is made, the last one too.
    EXPECT_FALSE(wxFileName::FileExists(Out("one.wav")));
    EXPECT_FALSE(wxFileName::FileExists(Out("two.wav")));
    EXPECT_EQ(m_engine->m_inputs, m_inputs);

    const std::vector<wxArrayString> runs = EncoderRuns();
    ASSERT_EQ(runs.size(), 2u);
    const wxString first[] = {"--quiet", "-b", "128", "--tt", "First", "--tl", "Texts", "--tn", "1/2",
                              Out("one.wav"), Out("one.mp3")};
    ASSERT_EQ(runs[0].size(), std::size(first));
    for (size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_EQ(runs[0][i], first[i]) << i;
    // The positions follow the list above: the title stands at 4 after "--tt", and the track at 8
    // after "--tn".
    EXPECT_EQ(runs[1][4], "Second");
    EXPECT_EQ(runs[1][8], "2/2");
    EXPECT_EQ(m_batch.GetEncoderFlags(), wxMP3_ENCODE_ID3_TAGS | wxMP3_ENCODE_QUIET);

    // Note looks at the status bar after the start and after each step, so each stage has to
    // outlast at least one of these looks to be listed here.
    const wxString statuses[] = {"Creating WAV file one.wav (1 of 2)", "Creating MP3 file one.mp3 (1 of 2)",
                                 "Creating WAV file two.wav (2 of 2)", "Creating MP3 file two.mp3 (2 of 2)"};
    ASSERT_EQ(m_statuses.size(), std::size(statuses));
    for (size_t i = 0; i < m_statuses.size(); ++i)
        EXPECT_EQ(m_statuses[i], statuses[i]);

    // The same batch runs again, over the files it made before.
    m_logs.clear();
    ASSERT_TRUE(Run(wxBATCH_MP3_MAKE_MP3));
    EXPECT_TRUE(m_finished);
    // The record is not cleared between the rounds: two runs from the first and two from the
    // second.
    EXPECT_EQ(EncoderRuns().size(), 4u);
}

// Without an MP3 to make, the WAV files are the result and stay. The empty record shows that the
// encoder was not called.
TEST_F(BatchTest, WithoutTheMP3FlagOnlyWavFilesAreMade)
{
    ASSERT_TRUE(Run(0));
    EXPECT_TRUE(m_finished);
    EXPECT_EQ(m_logs.Last(), "Finished encoding files.");
    EXPECT_TRUE(wxFileName::FileExists(Out("one.wav")));
    EXPECT_TRUE(wxFileName::FileExists(Out("two.wav")));
    EXPECT_FALSE(wxFileName::FileExists(Out("one.mp3")));
    EXPECT_FALSE(wxFileName::FileExists(Out("two.mp3")));
    EXPECT_TRUE(EncoderRuns().empty());
}

// SetFiles accepts lists of unequal length; it is Start that compares them and refuses, before the
// engine is given anything.
TEST_F(BatchTest, StartIsRefusedUnlessEveryInputHasANameAndTags)
{
    struct Case
    {
        const char* name;
        size_t inputs, names, tags;
    };
    const Case cases[] = {{"one tag info short", 2, 2, 1}, {"one name short", 2, 1, 2},
                          {"a tag info too many", 1, 1, 2}, {"no inputs", 0, 0, 0}};
    for (const Case& c : cases)
    {
        wxArrayString inputs, names;
        for (size_t i = 0; i < c.inputs; ++i)
            inputs.Add(m_inputs[i % 2]);
        for (size_t i = 0; i < c.names; ++i)
            names.Add(m_names[i % 2]);
        ASSERT_TRUE(m_batch.SetFiles(inputs, names, std::vector<wxMP3TagInfo>(c.tags)));
        wxString log;
        EXPECT_FALSE(m_batch.Start(wxBATCH_MP3_MAKE_MP3, &log)) << c.name;
        EXPECT_FALSE(m_batch.IsBusy()) << c.name;
    }
    EXPECT_TRUE(m_engine->m_inputs.empty());

    // Nor does a running batch start again or take other files.
    ASSERT_TRUE(m_batch.SetFiles(m_inputs, m_names, m_tags));
    // Nothing steps the batch after this start, so it is still busy for the two calls below. The
    // single recorded input shows that the second start did not reach the engine.
    ASSERT_TRUE(m_batch.Start(wxBATCH_MP3_MAKE_MP3));
    EXPECT_FALSE(m_batch.Start(wxBATCH_MP3_MAKE_MP3));
    EXPECT_FALSE(m_batch.SetFiles(wxArrayString(), wxArrayString(), {}));
    EXPECT_EQ(m_engine->m_inputs.size(), 1u);
}

// Each case breaks one thing while the first text is handled, then the engine and encoder are put
// back for the next case. A flag value of 1 asks for MP3 files, 0 for WAV files only.
TEST_F(BatchTest, FailuresStopTheBatchWithTheirMessage)
{
    struct Case
    {
        const char* name;
        int flags;
        std::function<void()> setup;
        const char* message;
        const char* output;
        // A WAV outlives a failed encoding, but not a failed attempt to speak.
        bool wavKept;
    };
    const Case cases[] = {
        {"the engine refuses", 1, [this] { m_engine->m_starts = false; },
         "*** Sorry, could not create WAV file one.wav", nullptr, false},
        {"the engine writes nothing", 1, [this] { m_engine->m_writes = false; },
         "*** Sorry, could not create WAV file one.wav", nullptr, false},
        {"the engine writes nothing over an old WAV", 1,
         [this] {
             // A leftover under the same name must not pass for the result of this run: the case
             // expects the failure message and the old file gone.
             WriteBytes(Out("one.wav"), "RIFF of an earlier run");
             m_engine->m_writes = false;
         },
         "*** Sorry, could not create WAV file one.wav", nullptr, false},
        {"the engine writes nothing, WAV files only", 0, [this] { m_engine->m_writes = false; },
         "*** Sorry, could not create WAV file one.wav", nullptr, false},
        {"the encoder fails", 1, [this] { SetEncoder(kFails); },
         "*** Sorry, could not create MP3 file one.mp3", "*** Can't init infile", true},
        {"the encoder ends well and writes nothing", 1, [this] { SetEncoder(kWritesNothing); },
         "*** Sorry, could not create MP3 file one.mp3", nullptr, true},
        {"the encoder is missing", 1,
         [this] {
             wxMP3EncoderSettings settings;
             settings.m_programPath = m_home.Join("no-such-lame");
             m_batch.GetEncoder().SetSettings(settings);
         },
         "*** Sorry, could not create MP3 file one.mp3", nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An earlier case may have kept its WAV, which would blur what wavKept says about this
        // one.
        wxRemoveFile(Out("one.wav"));
        m_logs.clear();
        m_engine->m_inputs.clear();
        c.setup();
        // The result is left unchecked because a failure may show in the start or in a later step;
        // the last log has to carry the message either way.
        Run(c.flags);
        EXPECT_FALSE(m_finished);
        EXPECT_FALSE(m_batch.IsBusy());
        ASSERT_FALSE(m_logs.empty());
        // Only the end is compared, as the encoder's own output may stand before the message.
        EXPECT_TRUE(m_logs.Last().EndsWith(c.message)) << m_logs.Last();
        if (c.output)
            EXPECT_TRUE(m_logs.Last().StartsWith(wxString(c.output) + "\n")) << m_logs.Last();
        EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(), c.message);
        EXPECT_EQ(wxFileName::FileExists(Out("one.wav")), c.wavKept);
        EXPECT_LE(m_engine->m_inputs.size(), 1u) << "the second text is never started";
        EXPECT_FALSE(wxFileName::FileExists(Out("two.wav")));
        m_engine->m_starts = true;
        m_engine->m_writes = true;
        SetEncoder(kEncodes);
    }
}

TEST_F(BatchTest, LogDetailTwoAddsTheCommandLines)
{
    m_batch.SetLogDetail(2);
    ASSERT_TRUE(Run(wxBATCH_MP3_MAKE_MP3));
    // Engine and encoder command for each of the two texts, then the closing message: 2 + 2 + 1.
    ASSERT_EQ(m_logs.size(), 5u);
    EXPECT_EQ(m_logs[0], "fake-engine " + m_inputs[0]);
    EXPECT_TRUE(m_logs[1].StartsWith("\"" + m_home.Join("encoder") + "\" --quiet -b 128 --tt \"First\""))
        << m_logs[1];
    EXPECT_EQ(m_logs[2], "fake-engine " + m_inputs[1]);
    EXPECT_EQ(m_logs[4], "Finished encoding files.");

    m_logs.clear();
    SetEncoder(kFails);
    Run(wxBATCH_MP3_MAKE_MP3);
    ASSERT_EQ(m_logs.size(), 3u);
    // The failure report repeats the encoder's command line, followed by its output and the
    // message. The two entries before it are the plain engine and encoder commands.
    EXPECT_EQ(m_logs[2], m_batch.GetEncoder().GetCommandLine() +
                             "\n*** Can't init infile\n*** Sorry, could not create MP3 file one.mp3");
}

TEST_F(BatchTest, AChattyEncoderIsReadWhileItRuns)
{
    // More than a pipe holds: an encoder left unread would wait for ever.
    SetEncoder(std::string("i=0; while [ $i -lt 4000 ]; do i=$((i+1)); echo \"frame $i of much progress output\" >&2; done\n") +
               kEncodes);
    // Each run prints about 139,000 bytes, 3,001 lines of 35 bytes and 999 shorter ones, while a
    // Linux pipe holds 65,536 by default.
    ASSERT_TRUE(Run(wxBATCH_MP3_MAKE_MP3));
    EXPECT_TRUE(m_finished);
    EXPECT_TRUE(wxFileName::FileExists(Out("two.mp3")));
    // The final line is there only if the output was read to its end.
    EXPECT_EQ(m_batch.GetEncoder().GetOutputLines().Last(), "*** frame 4000 of much progress output");
}

TEST_F(BatchTest, StopEndsTheEngineOrTheEncoder)
{
    // Long enough that the step and the stop below surely find the engine still speaking.
    m_engine->m_speaksFor = std::chrono::milliseconds(30000);
    ASSERT_TRUE(m_batch.Start(wxBATCH_MP3_MAKE_MP3));
    EXPECT_TRUE(m_batch.Step());
    EXPECT_TRUE(m_batch.Stop());
    EXPECT_EQ(m_engine->m_stops, 1);
    EXPECT_FALSE(m_batch.IsBusy());
    // Starts as true, so that a false afterwards can only have been written by Step.
    bool finished = true;
    EXPECT_FALSE(m_batch.Step(nullptr, &finished));
    EXPECT_FALSE(finished);

    m_engine->m_speaksFor = std::chrono::milliseconds(5);
    SetEncoder(kSleeps);
    long pid = 0;
    Run(wxBATCH_MP3_MAKE_MP3, [&] {
        if (m_batch.GetState() == wxBatchTextToMP3Encoder::EncodingMP3 && m_batch.GetEncoder().IsBusy())
        {
            // Taken before the stop, while the encoder still runs, for the check with kill()
            // below.
            pid = m_batch.GetEncoder().GetProcessId();
            EXPECT_TRUE(m_batch.Stop());
        }
    });
    // Zero would mean that the encoder was never seen running. It would also spoil the check
    // below, since kill(0, 0) asks about the caller's own process group.
    ASSERT_NE(pid, 0);
    EXPECT_TRUE(RunLoopUntil([this] { return !m_batch.IsBusy(); }));
    // Signal 0 sends nothing and only asks whether the process exists. An ended child that nobody
    // has waited for still exists, so this also shows that it was reaped.
    EXPECT_NE(kill(static_cast<pid_t>(pid), 0), 0) << "the encoder has ended";
    EXPECT_FALSE(m_finished);
    // Stopping on request is not reported as a failure, and the WAV stays because its MP3 was not
    // made.
    EXPECT_TRUE(m_logs.empty());
    EXPECT_TRUE(wxFileName::FileExists(Out("one.wav")));
}

// The real engines: the default engine's voice layer on espeak-ng and Debian's lame, into files.
TEST(BatchReal, TwoTextsThroughTheSapiLayerAndLameGiveTaggedMP3Files)
{
    TempHome home;
    SpLayerOptions options;
    options.audio = SpAudioChoice::Null;
    SpSetLayerOptions(options);
    {
        // The block makes sure the batch is gone before the layer's options are put back.
        wxBatchTextToMP3Encoder batch;
        batch.GetTextToSpeech().AddHandler(new wxTTSSapiHandler);
        ASSERT_TRUE(batch.GetTextToSpeech().SetEngine(wxT("Microsoft SAPI")));
        wxArrayString inputs, names;
        std::vector<wxMP3TagInfo> tags;
        const char* texts[] = {"Hello. This is the first chapter.", "And this is the second one."};
        for (int i = 0; i < 2; ++i)
        {
            inputs.Add(home.Join(wxString::Format("text%d.txt", i + 1)));
            ASSERT_TRUE(WriteBytes(inputs.Last(), texts[i]));
            names.Add(home.Join(wxString::Format("chapter %d.txt", i + 1)));
            wxMP3TagInfo info;
            info.m_title = wxString::Format("Chapter %d", i + 1);
            info.m_artist = wxT("Vantari");
            info.m_track = i + 1;
            info.m_totalTracks = 2;
            tags.push_back(info);
        }
        ASSERT_TRUE(batch.SetFiles(inputs, names, tags));
        wxString log;
        bool finished = false;
        ASSERT_TRUE(batch.Start(wxBATCH_MP3_MAKE_MP3, &log)) << log;
        bool working = true;
        // The condition does the stepping itself. Once a step returns false, working stays false
        // and the && keeps Step from being called again.
        ASSERT_TRUE(RunLoopUntil([&] { return !(working = working && batch.Step(&log, &finished)); }, 60000));
        EXPECT_TRUE(finished) << log;
        EXPECT_EQ(log, "Finished encoding files.");
    }
    SpSetLayerOptions(SpLayerOptions());

    for (int i = 1; i <= 2; ++i)
    {
        const std::string mp3 = ReadBytes(home.Join(wxString::Format("chapter %d.mp3", i)));
        EXPECT_FALSE(wxFileName::FileExists(home.Join(wxString::Format("chapter %d.wav", i))));
        // The slices below rely on this size: 128 bytes for the closing tag, and the rest for the
        // opening tag and audio.
        ASSERT_GT(mp3.size(), 2000u + 128u);
        EXPECT_EQ(mp3.substr(0, 3), "ID3");
        // The ID3v1 tag at the end: title, artist, and the track after a zero byte.
        const std::string v1 = mp3.substr(mp3.size() - 128);
        EXPECT_EQ(v1.substr(0, 3), "TAG");
        EXPECT_EQ(v1.substr(3, 9), "Chapter " + std::to_string(i));
        // Title and artist are fields of 30 bytes, so after the three bytes of "TAG" the artist
        // starts at 3 + 30 = 33.
        EXPECT_EQ(v1.substr(33, 7), "Vantari");
        EXPECT_EQ(v1[125], '\0');
        EXPECT_EQ(v1[126], char(i));
        // MPEG audio frames after the ID3v2 tag.
        const size_t v2 = 10 + ((size_t(mp3[6]) & 0x7f) << 21 | (size_t(mp3[7]) & 0x7f) << 14 |
                                (size_t(mp3[8]) & 0x7f) << 7 | (size_t(mp3[9]) & 0x7f));
        // The tag's size lies in bytes 6 to 9, seven bits in each, and leaves out the ten header
        // bytes. Bytes 0, 0, 2, 1 would give 2 * 128 + 1 = 257, putting the first frame at 267.
        ASSERT_LT(v2 + 1, mp3.size());
        EXPECT_EQ(static_cast<unsigned char>(mp3[v2]), 0xFF);
        // A frame opens with eleven set bits: all of the first byte and the top three of the
        // second, so 0xFB passes as 0xFB & 0xE0 = 0xE0.
        EXPECT_EQ(static_cast<unsigned char>(mp3[v2 + 1]) & 0xE0, 0xE0);
    }
}
