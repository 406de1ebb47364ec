/*
 * Checks the handlers that speak by running an external engine, eSpeak or Cepstral, in two ways.
 * The command line tests use a program that cannot start and compare the command the handler
 * recorded. The process tests run a shell script that notes its arguments and input, and then pump
 * the child process code by hand until the handler is silent, or count live processes through
 * /proc. They cover stopping, rapid requests, output capture and temporary files, and the last
 * tests look at voice folders and let the installed eSpeak write a WAV file.
 */
#include "engines/ttshandler_external.h"

#include "engines/childprocess.h"
#include "engines/texttospeech.h"
#include "engines/transformer.h"
#include "tests/engines/files.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdio>
#include <set>
#include <sstream>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The engine handlers' command lines, as shown; "speak" is no program here, so nothing runs.
struct CommandCase
{
    const char* name;
    // Changes the handler's settings before it speaks; null keeps the defaults.
    std::function<void(wxTTSHandler&)> setup;
    const wchar_t* text;
    const wchar_t* expected;
};

wxString CommandFor(wxTTSHandler& handler, const CommandCase& c)
{
    // Set before the setup runs, so that a case could still override it.
    handler.SetProgramLocation(wxT("speak"));
    if (c.setup)
        c.setup(handler);
    // The start fails, yet the handler must have recorded the command by then, since that record
    // is what the caller compares.
    EXPECT_FALSE(handler.Speak(c.text, wxTTS_SPEAK_ASYNC)) << c.name;
    return handler.GetLastCommand();
}

// Pumps the process machinery as the event loop would, until the handler has finished.
bool WaitUntilSilent(wxTTSHandler& handler, int timeoutMs = 20000)
{
    wxStopWatch watch;
    // The time limit turns a hanging engine into a failed test. The result is taken from the
    // handler and not from the clock, so a run that ends in the last round still counts.
    while (handler.IsSpeaking() && watch.Time() < timeoutMs)
    {
        wxMilliSleep(10);
        SyCheckChildProcesses();
        handler.ProcessInput();
    }
    return !handler.IsSpeaking();
}

// A stand-in engine program: it records its arguments (NUL-separated) and the input file it was
// given, each written under a name of its own run and renamed into place, writes the output file
// it was given, and does what the marker files in its folder say.
class StandInTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        m_dir = m_home.Join("engine");
        wxMkdir(m_dir);
        m_tmp = m_home.Join("tmp");
        wxMkdir(m_tmp);
        wxSetEnv("TMPDIR", m_tmp);
        m_program = m_dir + wxT("/swift");
        const std::string dir(m_dir.utf8_str());
        // The process number goes to "pids" first, for LiveUtterances. Arguments and input are
        // recorded before the markers are looked at, so they can be read while the script sleeps.
        // With "sleep" the shell is replaced and the process number stays the same; with
        // "sleep-below" the sleep is a child of the shell and would outlive it if the shell alone
        // were ended. The exit code 3 shows that a non-zero result is not taken as a failure to
        // start.
        const std::string script =
            "#!/bin/sh\n"
            "d='" + dir + "'\n"
            "echo $$ >> \"$d/pids\"\n"
            "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$d/args.$$\"\n"
            "mv \"$d/args.$$\" \"$d/args\"\n"
            "prev=\n"
            "for a in \"$@\"; do\n"
            "  [ \"$prev\" = -f ] && cp \"$a\" \"$d/input.$$\" && mv \"$d/input.$$\" \"$d/input\"\n"
            "  [ \"$prev\" = -o ] && printf 'RIFF' > \"$a\"\n"
            "  prev=$a\n"
            "done\n"
            "if [ -f \"$d/lines\" ]; then i=0; while [ $i -lt 300 ]; do i=$((i+1)); echo \"line $i\"; done; fi\n"
            "if [ -f \"$d/partial\" ]; then printf 'partial'; printf 'trouble\\n' >&2; fi\n"
            "if [ -f \"$d/sleep\" ]; then exec sleep 30; fi\n"
            "if [ -f \"$d/sleep-below\" ]; then sleep 30; fi\n"
            "exit 3\n";
        ASSERT_TRUE(WriteBytes(m_program, script));
        // The script was written as an ordinary file and needs the execute permission before it
        // can be started.
        chmod(m_program.utf8_str(), 0700);
    }
    void TearDown() override { wxUnsetEnv("TMPDIR"); }

    // The script tests for the file's presence, so it is empty. A marker has to be set before
    // Speak and stays in force for later runs of the same test.
    void Mark(const char* marker) { WriteBytes(m_dir + wxT("/") + marker, ""); }

    // speech speaks through handler's engine, running the stand-in, with the transformer.
    void UseStandIn(wxTextToSpeech& speech, wxTTSTransformer& transformer, wxTTSHandler* handler)
    {
        // The handler is added before SetEngine looks it up by name, and the program is set once
        // that engine is current. The callers pass a handler made with new and leave its deletion
        // to speech.
        speech.SetTransformer(&transformer);
        speech.AddHandler(handler);
        ASSERT_TRUE(speech.SetEngine(handler->GetName()));
        speech.SetProgramLocation(m_program);
    }

    // Returns the arguments of the latest run that recorded them, without the program name.
    std::vector<std::string> Arguments()
    {
        std::vector<std::string> arguments;
        const std::string bytes = ReadBytes(m_dir + wxT("/args"));
        size_t start = 0;
        // The script ends each argument with a NUL, the last one included, so no remainder has to
        // be added after the loop. Spaces and line breaks stay inside an argument, and an empty
        // one is kept as an empty string.
        for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(bytes.substr(start, end - start));
        return arguments;
    }

    // The utterances whose processes still live (zombies are dead): the programs this test
    // started, each counted once with whatever it started in its own session.
    size_t LiveUtterances()
    {
        std::set<long> started;
        std::istringstream pids(ReadBytes(m_dir + wxT("/pids")));
        for (long pid; pids >> pid;)
            started.insert(pid);
        // Holds one number for each utterance, not for each process, so a program and its children
        // fall together.
        std::set<long> live;
        wxDir proc(wxT("/proc"));
        wxString name;
        for (bool more = proc.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = proc.GetNext(&name))
        {
            long pid = 0;
            // Besides the processes, /proc has folders with ordinary names; those are passed over.
            if (!name.ToLong(&pid))
                continue;
            const std::string stat = ReadBytes(wxT("/proc/") + name + wxT("/stat"));
            // The second field is the program's name in parentheses and may itself contain spaces
            // or parentheses, so the fields are counted from the last closing one. A process that
            // ended since the listing leaves no text to parse and is skipped.
            const size_t afterName = stat.rfind(')');
            if (afterName == std::string::npos)
                continue;
            char state = 0;
            long parent = 0, group = 0, session = 0;
            if (std::sscanf(stat.c_str() + afterName + 1, " %c %ld %ld %ld", &state, &parent, &group,
                            &session) != 4 ||
                state == 'Z' || state == 'X')
                continue;
            // Say shell 500 runs sleep 501 in session 500. The shell is a child of the test and
            // adds 500; the sleep has another parent but the same session and adds 500 again, so
            // the count is 1. If the shell dies first, the sleep still counts through its session.
            if (parent == long(getpid()))
                live.insert(pid);
            else if (started.count(session))
                live.insert(session);
        }
        return live.size();
    }

    bool WaitForLiveUtterances(size_t count)
    {
        // Up to 200 rounds of 10 ms, so about two seconds plus the time for reading /proc. Ended
        // children are handled in between, as no event loop runs here.
        for (int i = 0; i < 200 && LiveUtterances() != count; ++i)
        {
            wxMilliSleep(10);
            SyCheckChildProcesses();
        }
        return LiveUtterances() == count;
    }

    size_t TemporaryFiles()
    {
        wxArrayString files;
        // Looks in the test's own TMPDIR, subfolders included, so files of other programs do not
        // disturb the count.
        wxDir::GetAllFiles(m_tmp, &files);
        return files.size();
    }

    wxString m_dir;
    wxString m_tmp;
    wxString m_program;
};
} // namespace

TEST(ExternalCommandHandler, EspeakCommandLines)
{
    // An unknown variant, here one in the wrong case, adds no suffix, and without a voice the
    // whole -v option goes, variant included. A pitch of -1 leaves -p out. Quotes, backslashes and
    // dollar signs get a backslash. A text that starts with a dash gets a space in front, or the
    // program would read it as an option. Markup characters are escaped unless the input format is
    // HTML.
    const CommandCase cases[] = {
        {"defaults", nullptr, L"hello", L"\"speak\" -v en-rp -s 170 -a 100 -p 50 -m \"hello\""},
        {"variant", [](wxTTSHandler& h) { h.SetVoiceVariant(wxT("Female 2")); }, L"hello",
         L"\"speak\" -v en-rp+f2 -s 170 -a 100 -p 50 -m \"hello\""},
        {"unknown variant", [](wxTTSHandler& h) { h.SetVoiceVariant(wxT("female 2")); }, L"hello",
         L"\"speak\" -v en-rp -s 170 -a 100 -p 50 -m \"hello\""},
        {"empty voice",
         [](wxTTSHandler& h)
         {
             h.SetVoice(wxString());
             h.SetVoiceVariant(wxT("Croak"));
         },
         L"hello", L"\"speak\" -s 170 -a 100 -p 50 -m \"hello\""},
        {"pitch -1", [](wxTTSHandler& h) { h.SetPitch(-1); }, L"hello",
         L"\"speak\" -v en-rp -s 170 -a 100 -m \"hello\""},
        {"switches",
         [](wxTTSHandler& h)
         {
             h.SetProperty(wxT("8 bit encoding"), true);
             h.SetProperty(wxT("Quiet operation"), true);
             h.SetProperty(wxT("No final pause"), true);
         },
         L"hello", L"\"speak\" -v en-rp -s 170 -a 100 -p 50 -b -m -q -z \"hello\""},
        {"quote", nullptr, L"say \"hi\" \\ $HOME", L"\"speak\" -v en-rp -s 170 -a 100 -p 50 -m \"say \\\"hi\\\" \\\\ \\$HOME\""},
        {"leading dash", nullptr, L"-w/tmp/x", L"\"speak\" -v en-rp -s 170 -a 100 -p 50 -m \" -w/tmp/x\""},
        {"markup escaped", nullptr, L"x <y & z", L"\"speak\" -v en-rp -s 170 -a 100 -p 50 -m \"x &lt;y &amp; z\""},
        {"html kept", [](wxTTSHandler& h) { h.SetProperty(wxT("Input format"), wxT("HTML")); }, L"<b>x</b>",
         L"\"speak\" -v en-rp -s 170 -a 100 -p 50 -m \"<b>x</b>\""},
        {"utf-8", nullptr, L"caf\u00E9 \u4E2D", L"\"speak\" -v en-rp -s 170 -a 100 -p 50 -m \"caf\u00E9 \u4E2D\""},
    };
    for (const CommandCase& c : cases)
    {
        // A new handler for each case, so that settings made by one setup do not carry over to the
        // next.
        wxTTSEspeakHandler handler;
        EXPECT_EQ(CommandFor(handler, c), wxString(c.expected)) << c.name;
    }
}

// Entries named like the references that escaping makes, or like tags, leave the markup alone.
TEST(ExternalCommandHandler, SubstitutionKeepsTheMarkup)
{
    wxTextToSpeech speech;
    wxTTSTransformer transformer;
    transformer.Add(wxT("lt"), wxT("lieutenant"));
    transformer.Add(wxT("amp"), wxT("ampere"));
    transformer.Add(wxT("b"), wxT("bee"));
    speech.SetTransformer(&transformer);
    speech.AddHandler(new wxTTSEspeakHandler);
    ASSERT_TRUE(speech.SetEngine(wxT("eSpeak")));
    speech.SetProgramLocation(wxT("speak"));
    EXPECT_FALSE(speech.Speak(wxT("Tom & Jerry: 3 < 4")));
    // Only the end of the command is compared, as the options before it do not matter here. Were
    // words replaced after escaping without regard to markup, "&lt;" would turn into
    // "&lieutenant;".
    EXPECT_TRUE(speech.GetLastCommand().EndsWith(wxT(" -m \"Tom &amp; Jerry: 3 &lt; 4\"")))
        << speech.GetLastCommand();
    // With HTML input the text is taken as markup already: the existing reference is not escaped a
    // second time, and "b" is replaced as a word but not as a tag name.
    speech.SetProperty(wxT("Input format"), wxT("HTML"));
    EXPECT_FALSE(speech.Speak(wxT("<b>Tom &amp; b</b>")));
    EXPECT_TRUE(speech.GetLastCommand().EndsWith(wxT(" -m \"<b>Tom &amp; bee</b>\"")))
        << speech.GetLastCommand();
}

TEST(ExternalCommandHandler, CepstralCommandLines)
{
    // The pitch is sent as a factor, the setting divided by 50, so 51 gives 1.02. Zero is a real
    // value and is sent as 0, while a speed of -1 leaves the rate out. Without a voice there is no
    // -n.
    const CommandCase cases[] = {
        {"voice David", [](wxTTSHandler& h) { h.SetVoice(wxT("David")); }, L"hello",
         L"\"speak\" -n David -p \"speech/rate=170\" -p \"audio/volume=50\" -p \"speech/pitch/shift=1\" "
         L"-m ssml -e utf-8 \"hello\""},
        {"pitch 51", [](wxTTSHandler& h) { h.SetPitch(51); }, L"hello",
         L"\"speak\" -p \"speech/rate=170\" -p \"audio/volume=50\" -p \"speech/pitch/shift=1.02\" "
         L"-m ssml -e utf-8 \"hello\""},
        {"pitch 0, speed -1",
         [](wxTTSHandler& h)
         {
             h.SetPitch(0);
             h.SetSpeed(-1);
         },
         L"hello", L"\"speak\" -p \"audio/volume=50\" -p \"speech/pitch/shift=0\" -m ssml -e utf-8 \"hello\""},
    };
    for (const CommandCase& c : cases)
    {
        wxTTSCepstralHandler handler;
        EXPECT_EQ(CommandFor(handler, c), wxString(c.expected)) << c.name;
    }
}

TEST_F(StandInTest, TextArrivesAsOneArgument)
{
    wxTTSCepstralHandler handler;
    handler.SetProgramLocation(m_program);
    // The shown command has backslashes, but the program must receive the plain text: the dollar
    // sign and backticks arrive unexpanded. The leading space does arrive, as it keeps the text
    // from being taken for the -o option.
    const struct
    {
        const wchar_t* text;
        const char* argument;
    } cases[] = {
        {L"say \"hi\" \\ $HOME `x`", "say \"hi\" \\ $HOME `x`"},
        {L"-o/tmp/evil", " -o/tmp/evil"},
        {L"caf\u00E9 \u4E2D", "caf\xC3\xA9 \xE4\xB8\xAD"},
        {L"a < b", "a &lt; b"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(handler.Speak(c.text, wxTTS_SPEAK_ASYNC));
        ASSERT_TRUE(WaitUntilSilent(handler));
        const std::vector<std::string> arguments = Arguments();
        ASSERT_FALSE(arguments.empty());
        EXPECT_EQ(arguments.back(), c.argument);
        // Three -p options with their values make six, "-m ssml" and "-e utf-8" four more, and the
        // text is the eleventh. A text split at its spaces would raise the count.
        EXPECT_EQ(arguments.size(), 11u);
    }
}

TEST_F(StandInTest, LongTextGoesThroughAFile)
{
    wxTextToSpeech speech;
    wxTTSTransformer transformer;
    transformer.Add(wxT("word"), wxT("werd"));
    UseStandIn(speech, transformer, new wxTTSCepstralHandler);

    wxString text;
    // Five characters a turn, so the loop ends at 70005, a length the handler passes in a file and
    // not on the command line.
    while (text.length() <= 70000)
        text << wxT("word ");
    ASSERT_TRUE(speech.Speak(text));
    ASSERT_TRUE(WaitUntilSilent(*speech.GetCurrentHandler()));
    const std::vector<std::string> arguments = Arguments();
    ASSERT_GE(arguments.size(), 2u);
    EXPECT_EQ(arguments[arguments.size() - 2], "-f");
    // The script's copy is read, which shows what the engine was given: the words were already
    // replaced when the file was written.
    EXPECT_EQ(ReadBytes(m_dir + wxT("/input")).substr(0, 10), "werd werd ");
    // The input file is still there after the program has ended. The next utterance removes it,
    // and being short it needs no file of its own, so the count below is 0.
    EXPECT_EQ(TemporaryFiles(), 1u);

    ASSERT_TRUE(speech.Speak(wxT("short")));
    ASSERT_TRUE(WaitUntilSilent(*speech.GetCurrentHandler()));
    EXPECT_EQ(TemporaryFiles(), 0u);
}

TEST_F(StandInTest, SpeakFileConvertsHtmlToTheOutputFile)
{
    wxTextToSpeech speech;
    wxTTSTransformer transformer;
    UseStandIn(speech, transformer, new wxTTSCepstralHandler);
    speech.SetProperty(wxT("Input format"), wxT("HTML"));
    const wxString html = m_home.Join("page.html");
    ASSERT_TRUE(WriteBytes(html, "<ol><li>One<li>Two</ol>"));
    const wxString wav = m_home.Join("out.wav");

    ASSERT_TRUE(speech.SpeakFile(html, wxTTS_SPEAK_ASYNC, wav));
    ASSERT_TRUE(WaitUntilSilent(*speech.GetCurrentHandler()));
    const std::vector<std::string> arguments = Arguments();
    ASSERT_GE(arguments.size(), 4u);
    // The command ends with -o, the WAV file, -f and the input file, so these positions are
    // counted from the end and do not depend on the options before.
    EXPECT_EQ(arguments[arguments.size() - 4], "-o");
    EXPECT_EQ(arguments[arguments.size() - 3], std::string(wav.utf8_str()));
    // The list items are numbered, so the page went through the HTML conversion and was not handed
    // over as it was.
    EXPECT_NE(ReadBytes(m_dir + wxT("/input")).find("\n1. One2. Two\n</speak>"), std::string::npos);
    EXPECT_EQ(ReadBytes(wav), "RIFF");

    speech.SetProperty(wxT("Input format"), wxT("Native"));
    // An empty output name means no WAV file. In the native format the engine gets the page's
    // bytes unchanged, without a wrapper.
    ASSERT_TRUE(speech.SpeakFile(html, wxTTS_SPEAK_ASYNC, wxString()));
    ASSERT_TRUE(WaitUntilSilent(*speech.GetCurrentHandler()));
    EXPECT_EQ(ReadBytes(m_dir + wxT("/input")), "<ol><li>One<li>Two</ol>");
    // The input file of the last utterance is kept until its handler goes, so the handlers are
    // cleared before the files are counted.
    speech.ClearHandlers();
    EXPECT_EQ(TemporaryFiles(), 0u);
}

// A Latin-1 page is spoken; a page that cannot be read fails the call instead of sounding as
// silence.
TEST_F(StandInTest, PagesAreDecodedOnceAndUnreadableOnesFail)
{
    wxTextToSpeech speech;
    wxTTSTransformer transformer;
    UseStandIn(speech, transformer, new wxTTSEspeakHandler);
    speech.SetProperty(wxT("Input format"), wxT("HTML"));
    const wxString html = m_home.Join("page.html");
    ASSERT_TRUE(WriteBytes(html, "<p>Caf\xE9 au lait, the menu.</p>"));

    ASSERT_TRUE(speech.SpeakFile(html, wxTTS_SPEAK_ASYNC, wxString()));
    ASSERT_TRUE(WaitUntilSilent(*speech.GetCurrentHandler()));
    // The single Latin-1 byte has become two bytes of UTF-8. Of the two line breaks before the
    // closing tag, one comes from the end of the paragraph and one from the wrapper.
    EXPECT_NE(ReadBytes(m_dir + wxT("/input")).find("\nCaf\xC3\xA9 au lait, the menu.\n\n</speak>"),
              std::string::npos);

    // The successful run above left this record. With it gone, its absence after the failing call
    // proves that no program was started.
    wxRemoveFile(m_dir + wxT("/args"));
    EXPECT_FALSE(speech.SpeakFile(m_home.Join("missing.html"), wxTTS_SPEAK_ASYNC, wxString()));
    EXPECT_FALSE(speech.IsSpeaking());
    EXPECT_FALSE(wxFileExists(m_dir + wxT("/args"))) << "the engine was started";
    EXPECT_EQ(TemporaryFiles(), 0u);
}

TEST_F(StandInTest, StopEndsTheProgram)
{
    wxTTSCepstralHandler handler;
    // Stopping a handler that has not spoken yet counts as success.
    EXPECT_TRUE(handler.Stop());
    handler.SetProgramLocation(m_program);
    // Both markers work together: the script prints its partial output first and then sleeps for
    // 30 seconds, far beyond the limits checked below.
    Mark("sleep");
    Mark("partial");
    ASSERT_TRUE(handler.Speak(wxT("hello"), wxTTS_SPEAK_ASYNC));
    EXPECT_TRUE(handler.IsSpeaking());
    EXPECT_NE(handler.GetProcessId(), 0);

    // The program has written half a line and sleeps: reading must not wait for the rest.
    wxMilliSleep(200);
    wxStopWatch reading;
    // The pipe holds "partial" without a line end. A read that waited for the newline would block
    // until the sleep is over.
    EXPECT_TRUE(handler.ProcessInput());
    EXPECT_LT(reading.Time(), 1000);

    wxStopWatch stopping;
    EXPECT_TRUE(handler.Stop());
    EXPECT_LT(stopping.Time(), 2500);
    EXPECT_FALSE(handler.IsSpeaking());
    EXPECT_EQ(handler.GetProcessId(), 0);
    const std::deque<wxString>& lines = handler.GetOutputLines();
    // Lines from the error stream are kept with "*** " in front. The unfinished line from standard
    // output has to be there too, so stopping must not discard text still waiting for its line
    // end.
    EXPECT_NE(std::find(lines.begin(), lines.end(), wxT("*** trouble")), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), wxT("partial")), lines.end());
}

// Key presses 5 ms apart: each new utterance ends the one before, however young it is, with the
// programs it started, and never holds the caller while the old program ends.
TEST_F(StandInTest, BurstOfRequestsLeavesOneProgram)
{
    // The shell waits for a sleep it started itself, so ending the shell alone would leave the
    // sleep running and be counted.
    Mark("sleep-below");
    {
        wxTTSEspeakHandler handler;
        handler.SetProgramLocation(m_program);
        for (int i = 0; i < 20; ++i)
        {
            wxStopWatch speaking;
            ASSERT_TRUE(handler.Speak(wxString::Format(wxT("Item %d"), i), wxTTS_SPEAK_ASYNC));
            EXPECT_LT(speaking.Time(), 1000) << "request " << i << " waited for the old program";
            // The program's group exists as soon as it is started, so the next stop reaches it.
            EXPECT_EQ(getpgid(pid_t(handler.GetProcessId())), pid_t(handler.GetProcessId()));
            // The pause alternates between 0 and 5 ms, so every second request follows its
            // predecessor at once, when the old program may hardly have begun.
            wxMilliSleep(i % 2 ? 5 : 0);
        }
        EXPECT_TRUE(handler.IsSpeaking());
        // The replaced programs may take a moment to die, so the count is awaited and not read
        // once. The handler's own program must be the one that remains.
        EXPECT_TRUE(WaitForLiveUtterances(1)) << LiveUtterances() << " utterances sound at once";
    }
    // The block above has ended, so the handler's destructor has run and has to have ended the
    // last program as well.
    EXPECT_TRUE(WaitForLiveUtterances(0)) << LiveUtterances() << " left after the engine went";
}

// A stop whose termination notice does not come in its time gives up and forgets the process,
// which ends later, after its handler has gone.
TEST_F(StandInTest, StopWaitIsBounded)
{
    // Held by pointer so that the handler can be destroyed in the middle of the test, while its
    // program may still be ending.
    auto handler = std::make_unique<wxTTSCepstralHandler>();
    handler->SetProgramLocation(m_program);
    // With no time to wait, Stop cannot count on seeing the end of the program. It must still
    // return true and leave the handler silent with process number 0.
    handler->SetStopTimeout(0);
    Mark("sleep");
    ASSERT_TRUE(handler->Speak(wxT("hello"), wxTTS_SPEAK_ASYNC));
    EXPECT_TRUE(handler->Stop());
    EXPECT_FALSE(handler->IsSpeaking());
    EXPECT_EQ(handler->GetProcessId(), 0);
    handler.reset();
    // Forgetting the process must not mean leaving it alive: the script would sleep for 30
    // seconds, and this wait gives up after about two.
    EXPECT_TRUE(WaitForLiveUtterances(0));
}

TEST_F(StandInTest, OutputKeepsTheLastLines)
{
    wxTTSCepstralHandler handler;
    handler.SetProgramLocation(m_program);
    Mark("lines");
    ASSERT_TRUE(handler.Speak(wxT("hello"), wxTTS_SPEAK_ASYNC));
    ASSERT_TRUE(WaitUntilSilent(handler));
    ASSERT_EQ(handler.GetOutputLines().size(), 200u);
    EXPECT_EQ(handler.GetOutputLines().front(), wxT("line 101"));
    EXPECT_EQ(handler.GetOutputLines().back(), wxT("line 300"));
}

TEST_F(StandInTest, SynchronousAndWaitingRuns)
{
    wxTTSCepstralHandler handler;
    handler.SetProgramLocation(m_program);
    // The stand-in exits with 3: only a program that cannot start is a failure.
    EXPECT_TRUE(handler.Speak(wxT("one"), wxTTS_SPEAK_SYNC));
    EXPECT_EQ(Arguments().back(), "one");
    // This mode returns when the program has finished, so the handler is silent right afterwards
    // without a call to WaitUntilSilent.
    EXPECT_TRUE(handler.Speak(wxT("two"), wxTTS_SPEAK_ASYNC_WAIT));
    EXPECT_FALSE(handler.IsSpeaking());
    EXPECT_EQ(Arguments().back(), "two");

    // A path that does not exist must fail in both modes and leave the handler silent. The bare
    // name further down has no folder, so it also covers a program that has to be looked up.
    handler.SetProgramLocation(m_dir + wxT("/missing"));
    EXPECT_FALSE(handler.Speak(wxT("three"), wxTTS_SPEAK_SYNC));
    EXPECT_FALSE(handler.Speak(wxT("three"), wxTTS_SPEAK_ASYNC));
    EXPECT_FALSE(handler.IsSpeaking());
    handler.SetProgramLocation(wxT("no-such-engine-program"));
    EXPECT_FALSE(handler.Speak(wxT("three"), wxTTS_SPEAK_ASYNC));
}

TEST_F(TempHomeTest, VoiceListings)
{
    const wxString data = m_home.Join("voices");
    // The empty name is the voices folder itself and has to be made first, since the others lie
    // inside it.
    for (const char* folder : {"", "/en", "/mb", "/!v", "/test", "/asia"})
        wxMkdir(data + folder);
    for (const char* file : {"/default", "/en/en", "/en/en-rp", "/mb/mb-en1", "/!v/m1", "/test/x", "/asia/zh"})
        WriteBytes(data + file, "name x\n");

    wxTTSEspeakHandler espeak;
    espeak.SetDataLocation(data);
    wxArrayString voices = espeak.GetAvailableVoices();
    // The voices are found in subfolders but listed by file name alone. The folders "mb", "!v" and
    // "test" add nothing to the list, while "asia" does.
    EXPECT_EQ(wxJoin(voices, wxT(',')), wxT("default,en,en-rp,zh"));
    // The folder holds a single variant file, so the thirteen variants do not come from counting
    // files there.
    EXPECT_EQ(espeak.GetAvailableVoiceVariants().size(), 13u);
    EXPECT_EQ(wxTTSEspeakHandler::GetVariantSuffix(wxT("Whisper")), wxT("+whisper"));
    espeak.SetDataLocation(m_home.Join("missing"));
    EXPECT_TRUE(espeak.GetAvailableVoices().empty());

    wxTTSCepstralHandler cepstral;
    EXPECT_EQ(cepstral.GetDefaultVoice(), wxT(""));
    cepstral.SetDataLocation(data);
    // For Cepstral each subfolder is a voice, whatever its name, and the plain file "default" is
    // not. The names come sorted, and the first one serves as the default voice.
    EXPECT_EQ(wxJoin(cepstral.GetAvailableVoices(), wxT(',')), wxT("!v,asia,en,mb,test"));
    EXPECT_EQ(cepstral.GetDefaultVoice(), wxT("!v"));
    EXPECT_TRUE(cepstral.GetAvailableVoiceVariants().empty());
}

TEST_F(TempHomeTest, EspeakDataLocationFollowsTheProgram)
{
    const wxString root = m_home.Join("espeak");
    wxFileName::Mkdir(root + wxT("/bin"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(root + wxT("/espeak-data/voices"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxTTSEspeakHandler handler;
    // An empty location makes the handler search for the data when the program is set: from the
    // program in "bin" it goes up one folder and finds "espeak-data/voices" beside it.
    handler.SetDataLocation(wxString());
    handler.SetProgramLocation(root + wxT("/bin/speak"));
    EXPECT_EQ(handler.GetDataLocation(), root + wxT("/espeak-data/voices"));

    // Set once, the folder stays when the program moves.
    handler.SetProgramLocation(wxT("/elsewhere/speak"));
    EXPECT_EQ(handler.GetDataLocation(), root + wxT("/espeak-data/voices"));

    // Debian's own eSpeak data is found for the bare program name.
    wxTTSEspeakHandler system;
    // The path is checked where this folder exists. The voice list below has to be filled in
    // either case, so the test needs an installed eSpeak.
    if (wxDirExists(wxT("/usr/lib/x86_64-linux-gnu/espeak-data/voices")))
        EXPECT_EQ(system.GetDataLocation(), wxT("/usr/lib/x86_64-linux-gnu/espeak-data/voices"));
    EXPECT_FALSE(system.GetAvailableVoices().empty());
}

// The real eSpeak speaks a converted file into a WAV file.
TEST_F(TempHomeTest, EspeakSpeaksToAWavFile)
{
    const wxString tmp = m_home.Join("tmp");
    wxMkdir(tmp);
    wxSetEnv("TMPDIR", tmp);
    {
        // The block destroys the speech object before the temporary folder is examined, so that
        // the input file made for eSpeak is gone by then.
        wxTextToSpeech speech;
        wxTTSTransformer transformer;
        transformer.Add(wxT("wxwidgets"), wxT("double-u ex widgets"));
        speech.SetTransformer(&transformer);
        speech.AddHandler(new wxTTSEspeakHandler);
        ASSERT_TRUE(speech.SetEngine(wxT("eSpeak")));
        speech.SetProperty(wxT("Quiet operation"), false);
        const wxString input = m_home.Join("text.txt");
        ASSERT_TRUE(WriteBytes(input, "Hello from wxWidgets & friends <here>.\n"));
        const wxString wav = m_home.Join("speech.wav");

        ASSERT_TRUE(speech.SpeakFile(input, wxTTS_SPEAK_ASYNC, wav));
        EXPECT_TRUE(speech.IsSpeaking());
        ASSERT_TRUE(WaitUntilSilent(*speech.GetCurrentHandler()));
        const std::string bytes = ReadBytes(wav);
        // A WAV header takes a few dozen bytes, so this size shows that sound was written and not
        // just an empty file.
        ASSERT_GT(bytes.size(), 20000u);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(bytes.substr(8, 4), "WAVE");
        // In a WAV file with the usual header the sample rate stands at byte 24 as four bytes,
        // lowest first: 22 56 00 00 in hex is 34 + 86 * 256 = 22050.
        const unsigned char* rate = reinterpret_cast<const unsigned char*>(bytes.data()) + 24;
        EXPECT_EQ(rate[0] | rate[1] << 8 | rate[2] << 16 | rate[3] << 24, 22050);
        EXPECT_NE(speech.GetLastCommand().Find(wxT(" -w \"") + wav + wxT("\" -f \"")), wxNOT_FOUND);
    }
    wxArrayString left;
    wxDir::GetAllFiles(tmp, &left);
    EXPECT_TRUE(left.empty());
    wxUnsetEnv("TMPDIR");
}
