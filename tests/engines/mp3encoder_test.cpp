/*
 * Tests the MP3 encoder wrapper at two levels. The first tests only build command lines and
 * compare the arguments and the text shown to the user, without starting anything. The others run
 * shell scripts or a recording program in a temporary home and follow the process through start,
 * output, exit, stop and destruction. As no event loop runs here, the tests themselves must poll
 * for ended children and pending output.
 */
#include "engines/mp3encoder.h"

#include "engines/childprocess.h"
#include "engines/ttshandler_external.h"
#include "tests/engines/files.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/temphome.h"
#include "tests/support/wxprint.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>
#include <sys/stat.h>

namespace
{
// Pumps the process machinery as the event loop would, until the encoder has finished.
bool WaitUntilIdle(wxMP3Encoder& encoder, int timeoutMs = 10000)
{
    // Returns false when the time runs out with the encoder still busy, so a hung child fails the
    // test instead of blocking it.
    wxStopWatch watch;
    while (encoder.IsBusy() && watch.Time() < timeoutMs)
    {
        wxMilliSleep(5);
        // Both calls are needed in each round: this one notices children that have ended, the next
        // takes in what the encoder has written.
        SyCheckChildProcesses();
        encoder.ProcessInput();
    }
    return !encoder.IsBusy();
}

wxString WriteScript(const TempHome& home, const wxString& name, const std::string& body)
{
    const wxString path = home.Join(name);
    EXPECT_TRUE(WriteBytes(path, "#!/bin/sh\n" + body));
    // Without the execute permission the encoder would refuse to start the script.
    chmod(path.utf8_str(), 0700);
    return path;
}

// Runs of the encoder in a temporary home.
class MP3EncoderRun : public TempHomeTest
{
};

// One row of the command line table. The setup function configures a fresh encoder, and arguments
// lists the whole expected command, program name included.
struct CommandCase
{
    const char* name;
    std::function<void(wxMP3Encoder&)> setup;
    int flags;
    std::vector<const char*> arguments;
    // Null where only the arguments matter and the displayed text is not compared.
    const char* display;
};
} // namespace

TEST(MP3Encoder, CommandLines)
{
    // Makes a setup function for a title and track 3, varying only the bit rate and the total. A
    // total of 10 gives "3/10", while 0 or -1 gives plain "3".
    const auto chapter = [](int bitRate, int total) {
        return [bitRate, total](wxMP3Encoder& encoder) {
            wxMP3EncoderSettings settings;
            settings.m_bitRate = bitRate;
            encoder.SetSettings(settings);
            wxMP3TagInfo info;
            info.m_title = wxT("Chapter one");
            info.m_track = 3;
            info.m_totalTracks = total;
            encoder.SetTagInfo(info);
        };
    };
    const CommandCase cases[] = {
        {"title and track of a total", chapter(128, 10), 12,
         {"lame", "--quiet", "-b", "128", "--tt", "Chapter one", "--tn", "3/10", "/w/a.wav", "/w/a.mp3"},
         R"("lame" --quiet -b 128 --tt "Chapter one" --tn "3/10" "/w/a.wav" "/w/a.mp3")"},
        {"total 0 gives the track alone", chapter(128, 0), 12,
         {"lame", "--quiet", "-b", "128", "--tt", "Chapter one", "--tn", "3", "/w/a.wav", "/w/a.mp3"},
         nullptr},
        {"bit rate -1 is the encoder's", chapter(-1, -1), 4,
         {"lame", "--tt", "Chapter one", "--tn", "3", "/w/a.wav", "/w/a.mp3"}, nullptr},
        {"bit rate 0 is the encoder's too", chapter(0, -1), 8,
         {"lame", "--quiet", "/w/a.wav", "/w/a.mp3"}, nullptr},
        {"no tags without flag 4", chapter(64, 10), 0, {"lame", "-b", "64", "/w/a.wav", "/w/a.mp3"},
         R"("lame" -b 64 "/w/a.wav" "/w/a.mp3")"},
        {"every tag in order, extra options before them",
         [](wxMP3Encoder& encoder) {
             // The double space must not produce an empty argument between "22.05" and "-q".
             encoder.SetExtraOptions(wxT("--resample 22.05  -q 2"));
             wxMP3TagInfo info;
             info.m_genre = wxT("Speech");
             info.m_comment = wxT("read aloud");
             info.m_year = wxT("2024");
             info.m_album = wxT("Book");
             info.m_artist = wxT("Author");
             info.m_title = wxT("Title");
             // Track 0 is a real value and is still passed on, as "--tn 0".
             info.m_track = 0;
             encoder.SetTagInfo(info);
         },
         4,
         {"lame", "-b", "128", "--resample", "22.05", "-q", "2", "--tt", "Title", "--ta", "Author", "--tl",
          "Book", "--ty", "2024", "--tc", "read aloud", "--tg", "Speech", "--tn", "0", "/w/a.wav", "/w/a.mp3"},
         nullptr},
        {"values stay whole and are shown escaped",
         [](wxMP3Encoder& encoder) {
             wxMP3TagInfo info;
             // The title looks like an option and holds a quote, a dollar sign, backquotes and a
             // backslash. As an argument it must stay one untouched piece; only the displayed form
             // gets backslashes before those characters.
             info.m_title = wxT("-b 8 \"$x\" `y` \\");
             encoder.SetTagInfo(info);
         },
         4, {"lame", "-b", "128", "--tt", "-b 8 \"$x\" `y` \\", "/w/a.wav", "/w/a.mp3"},
         R"("lame" -b 128 --tt "-b 8 \"\$x\" \`y\` \\" "/w/a.wav" "/w/a.mp3")"},
    };
    for (const CommandCase& c : cases)
    {
        // A new encoder for each row keeps tags and extra options from leaking into the next one.
        wxMP3Encoder encoder;
        c.setup(encoder);
        const wxTTSCommandLine command = encoder.MakeCommandLine(wxT("lame"), wxT("/w/a.wav"), wxT("/w/a.mp3"), c.flags);
        wxArrayString expected;
        for (const char* argument : c.arguments)
            expected.Add(argument);
        EXPECT_EQ(command.GetArguments(), expected) << c.name;
        if (c.display)
            EXPECT_EQ(command.GetDisplay(), c.display) << c.name;
    }
}

TEST(MP3Encoder, PathsAreMadeAbsoluteAndTheDefaultProgramIsLame)
{
    wxMP3Encoder encoder;
    EXPECT_EQ(encoder.GetProgram(), "lame");
    wxMP3EncoderSettings settings;
    settings.m_programPath = wxT("/opt/enc");
    encoder.SetSettings(settings);
    EXPECT_EQ(encoder.GetProgram(), "/opt/enc");

    // A relative name starting with a dash would look like an option to the encoder; made
    // absolute, it starts with a slash.
    const wxTTSCommandLine command = encoder.MakeCommandLine(wxT("lame"), wxT("-in.wav"), wxT("out.mp3"), 0);
    const wxArrayString& arguments = command.GetArguments();
    // The five are the program, "-b", "128" and the two paths, which puts the paths at 3 and 4.
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(arguments[3], wxFileName::GetCwd() + wxT("/-in.wav"));
    EXPECT_EQ(arguments[4], wxFileName::GetCwd() + wxT("/out.mp3"));
}

TEST_F(MP3EncoderRun, EncodeRunsLameFromPathWithOneArgumentEach)
{
    // Puts a recording program named lame where the encoder's search finds it, so the test sees
    // the arguments that really reached the child.
    FakeProgram lame(m_home.Path(), "lame");
    wxMP3Encoder encoder;
    wxMP3TagInfo info;
    // Were a shell involved, the quotes, the semicolon and $HOME would be interpreted; the title
    // must arrive unchanged.
    info.m_title = wxT("A \"quoted\" title; rm -rf $HOME");
    info.m_artist = wxT("-Artist");
    info.m_track = 2;
    info.m_totalTracks = 5;
    encoder.SetTagInfo(info);
    const wxString wav = m_home.Join("in put.wav");
    const wxString mp3 = m_home.Join("out'put.mp3");
    ASSERT_TRUE(encoder.Encode(wav, mp3, wxMP3_ENCODE_ID3_TAGS | wxMP3_ENCODE_QUIET));
    // Tags are 4 and quiet is 8, together 12.
    EXPECT_EQ(encoder.GetFlags(), 12);
    ASSERT_TRUE(WaitUntilIdle(encoder));
    EXPECT_EQ(encoder.GetExitStatus(), 0);
    EXPECT_TRUE(encoder.GetCommandLine().StartsWith("\"" + lame.Path() + "\" --quiet -b 128 --tt "))
        << encoder.GetCommandLine();

    // The recording ends with an empty entry, so the expected list does too.
    const wxString expected[] = {"--quiet", "-b", "128", "--tt", info.m_title, "--ta", "-Artist",
                                 "--tn", "2/5", wav, mp3, ""};
    const wxArrayString recorded = lame.Recorded();
    ASSERT_EQ(recorded.size(), std::size(expected));
    for (size_t i = 0; i < recorded.size(); ++i)
        EXPECT_EQ(recorded[i], expected[i]) << i;
}

TEST_F(MP3EncoderRun, AMissingEncoderIsReportedNotStarted)
{
    wxString savedPath;
    wxGetEnv("PATH", &savedPath);
    // The temporary home holds no lame, so the search must fail even on a machine that has one
    // installed. The saved path is put back right after the attempt, before the other checks.
    wxSetEnv("PATH", m_home.Path());
    wxMP3Encoder defaultEncoder;
    EXPECT_FALSE(defaultEncoder.Encode(m_home.Join("a.wav"), m_home.Join("a.mp3"), 0)) << "no lame on PATH";
    wxSetEnv("PATH", savedPath);
    EXPECT_FALSE(defaultEncoder.IsBusy());
    // The command line can still be read after a failed start, with the bare name since no full
    // path was found.
    EXPECT_TRUE(defaultEncoder.GetCommandLine().StartsWith("\"lame\" -b 128 ")) << defaultEncoder.GetCommandLine();

    for (const wxString& program : {m_home.Join("no-such-encoder"), WriteScript(m_home, "not-executable", "")})
    {
        // WriteScript has just made the file executable, so the permission is taken away again.
        // The list is built before the loop begins, so the file exists in both rounds.
        chmod(m_home.Join("not-executable").utf8_str(), 0600);
        wxMP3Encoder encoder;
        wxMP3EncoderSettings settings;
        settings.m_programPath = program;
        encoder.SetSettings(settings);
        EXPECT_FALSE(encoder.Encode(m_home.Join("a.wav"), m_home.Join("a.mp3"), 0)) << program;
        EXPECT_FALSE(encoder.IsBusy());
        EXPECT_EQ(encoder.GetProcessId(), 0);
    }
}

TEST_F(MP3EncoderRun, OutputLinesAndExitStatusAreKept)
{
    wxMP3Encoder encoder;
    wxMP3EncoderSettings settings;
    // Writes one line to standard output and two pieces to standard error, the last without a
    // newline, then exits with 2. Error lines are kept with a "*** " prefix, and the unfinished
    // one must not be lost.
    settings.m_programPath = WriteScript(m_home, "enc", "echo starting\nprintf 'Cannot open\\n' >&2\nprintf 'no end' >&2\nexit 2\n");
    encoder.SetSettings(settings);
    ASSERT_TRUE(encoder.Encode(m_home.Join("a.wav"), m_home.Join("a.mp3"), 0));
    ASSERT_TRUE(WaitUntilIdle(encoder));
    EXPECT_EQ(encoder.GetExitStatus(), 2);
    // A reference into the encoder, read again after the second run below to see that run's lines.
    const wxArrayString& lines = encoder.GetOutputLines();
    EXPECT_NE(lines.Index("starting"), wxNOT_FOUND);
    EXPECT_NE(lines.Index("*** Cannot open"), wxNOT_FOUND);
    EXPECT_NE(lines.Index("*** no end"), wxNOT_FOUND);

    // Each run's lines are its own; only the last ones of a long run are kept.
    settings.m_programPath = WriteScript(m_home, "chatty", "i=0; while [ $i -lt 300 ]; do i=$((i+1)); echo \"line $i\"; done\n");
    encoder.SetSettings(settings);
    ASSERT_TRUE(encoder.Encode(m_home.Join("a.wav"), m_home.Join("a.mp3"), 0));
    ASSERT_TRUE(WaitUntilIdle(encoder));
    EXPECT_EQ(encoder.GetExitStatus(), 0);
    // The script prints 300 lines, more than are kept, so the list is full and ends with the
    // newest.
    ASSERT_EQ(lines.size(), wxMP3Encoder::kMaxOutputLines);
    EXPECT_EQ(lines.back(), "line 300");
    EXPECT_EQ(lines.Index("*** Cannot open"), wxNOT_FOUND);
}

TEST_F(MP3EncoderRun, StopKillsTheEncoderAndANewEncodeReplacesARunningOne)
{
    wxMP3Encoder encoder;
    EXPECT_TRUE(encoder.Stop()) << "nothing to stop";
    wxMP3EncoderSettings settings;
    // With exec the sleep takes over the shell's process, so the process id belongs to the sleep
    // itself and killing it leaves no child behind.
    settings.m_programPath = WriteScript(m_home, "slow", "exec sleep 30\n");
    encoder.SetSettings(settings);

    ASSERT_TRUE(encoder.Encode(m_home.Join("a.wav"), m_home.Join("a.mp3"), 0));
    const long first = encoder.GetProcessId();
    EXPECT_NE(first, 0);
    ASSERT_TRUE(encoder.Encode(m_home.Join("b.wav"), m_home.Join("b.mp3"), 0));
    EXPECT_NE(encoder.GetProcessId(), first);
    // Signal 0 sends nothing and only asks whether the process exists. A killed child that nobody
    // has waited for would still be found, so this also shows that the first run was collected.
    EXPECT_NE(kill(static_cast<pid_t>(first), 0), 0) << "the first run has ended";

    wxStopWatch stopping;
    EXPECT_TRUE(encoder.Stop());
    // Stop only asks for the end; the encoder stays busy until the polling below sees the child
    // go.
    EXPECT_LT(stopping.Time(), 100) << "a stop does not wait";
    EXPECT_TRUE(WaitUntilIdle(encoder, 5000));
    EXPECT_NE(encoder.GetExitStatus(), 0);
    EXPECT_TRUE(encoder.GetCommandLine().Contains("b.mp3"));
}

TEST_F(MP3EncoderRun, AnEncoderDestroyedWhileRunningLeavesNothingBehind)
{
    // Lives outside the block so the process can still be looked for once the encoder is gone.
    long pid = 0;
    {
        wxMP3Encoder encoder;
        wxMP3EncoderSettings settings;
        settings.m_programPath = WriteScript(m_home, "slow", "exec sleep 30\n");
        encoder.SetSettings(settings);
        ASSERT_TRUE(encoder.Encode(m_home.Join("a.wav"), m_home.Join("a.mp3"), 0));
        pid = encoder.GetProcessId();
    }
    // Allows up to 100 rounds of 10 ms, about a second, for the child to die and be collected.
    for (int i = 0; i < 100 && kill(static_cast<pid_t>(pid), 0) == 0; ++i)
    {
        wxMilliSleep(10);
        SyCheckChildProcesses();
    }
    EXPECT_NE(kill(static_cast<pid_t>(pid), 0), 0);
}
