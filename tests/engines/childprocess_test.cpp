/*
 * Checks how programs are found, started, ended and waited for, using real child processes that
 * are mostly short shell commands. A synchronous start gives back the exit code and an
 * asynchronous one the process id, with -1 and 0 standing for failure. The end of an asynchronous
 * child is noticed by the event loop or by an explicit wait, and both report it to the process
 * object passed at the start.
 */
#include "engines/childprocess.h"

#include "tests/engines/files.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/process.h>
#include <wx/unix/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <fcntl.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST_F(TempHomeTest, FindProgram)
{
    const wxString tool = m_home.Join("tool");
    ASSERT_TRUE(WriteBytes(tool, "#!/bin/sh\nexit 0\n"));
    chmod(tool.utf8_str(), 0700);
    const wxString plain = m_home.Join("plain");
    ASSERT_TRUE(WriteBytes(plain, "not a program"));

    EXPECT_EQ(SyFindProgram(tool), tool);
    EXPECT_EQ(SyFindProgram(plain), wxT(""));
    // A directory usually carries execute permission too, so permission alone does not make a
    // program.
    EXPECT_EQ(SyFindProgram(m_home.Path()), wxT(""));
    EXPECT_EQ(SyFindProgram(m_home.Join("missing")), wxT(""));
    EXPECT_TRUE(SyFindProgram(wxT("sh")).EndsWith(wxT("/sh")));
    EXPECT_EQ(SyFindProgram(wxT("")), wxT(""));

    wxString path;
    wxGetEnv("PATH", &path);
    // The environment belongs to the whole process, so the old value is kept behind the new
    // directory and put back at the end.
    wxSetEnv("PATH", m_home.Path() + wxT(":") + path);
    EXPECT_EQ(SyFindProgram(wxT("tool")), tool);
    EXPECT_EQ(SyFindProgram(wxT("plain")), wxT(""));
    wxSetEnv("PATH", path);
}

// Every argument arrives whole and in UTF-8, whatever it holds.
TEST_F(TempHomeTest, RunChildProcessPassesArgumentsWhole)
{
    const wxString out = m_home.Join("out");
    wxArrayString argv;
    argv.push_back(wxT("sh"));
    argv.push_back(wxT("-c"));
    // After "sh -c script" the next argument becomes $0, here the output file, and only those
    // after it are in "$@". Each is printed with a bar behind it, which would expose a split or
    // lost argument.
    argv.push_back(wxT("printf '%s|' \"$@\" > \"$0\"; exit 4"));
    argv.push_back(out);
    argv.push_back(wxT("two words"));
    argv.push_back(wxT("\"quoted\" $HOME `x`;"));
    argv.push_back(wxString(L"caf\u00E9"));
    argv.push_back(wxT("-n"));
    EXPECT_EQ(SyRunChildProcess(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS), 4);
    EXPECT_EQ(ReadBytes(out), "two words|\"quoted\" $HOME `x`;|caf\xC3\xA9|-n|");

    wxArrayString missing;
    missing.push_back(m_home.Join("missing"));
    EXPECT_EQ(SyRunChildProcess(missing, wxEXEC_SYNC), -1);
    EXPECT_EQ(SyRunChildProcess(missing, wxEXEC_ASYNC), 0);
    EXPECT_EQ(SyRunChildProcess(wxArrayString(), wxEXEC_ASYNC), 0);
}

// A child so young that it has not made its own group yet is ended all the same.
TEST(ChildProcess, KillEndsAChildBeforeItsGroupExists)
{
    // Forked directly, so this child never becomes a group leader and a signal sent to its group
    // alone would miss it.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        pause();
        _exit(0);
    }
    SyKillChildProcess(pid);
    int status = 0;
    pid_t ended = 0;
    // Polls for up to 200 * 10 ms, about two seconds, rather than blocking for ever on a child
    // that survived.
    for (int i = 0; i < 200 && ended == 0; ++i)
    {
        ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0)
            wxMilliSleep(10);
    }
    if (ended == 0)
    {
        // Cleans up a surviving child; ended stays 0, so the expectation below still fails.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_EQ(ended, pid) << "the child lived on";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

namespace
{
// Keeps what its end reported; the test owns it.
class EndRecorder : public wxProcess
{
public:
    EndRecorder() { Redirect(); }
    // The base method deletes the object when no handler takes the event. The tests keep theirs on
    // the stack, so it must not be called.
    void OnTerminate(int pid, int status) override
    {
        m_pid = pid;
        m_status = status;
    }
    int m_pid = 0;
    int m_status = 0;
};

// Takes what is ready without waiting for more, so it is complete only after the child has ended.
// A null stream gives an empty string.
std::string ReadAll(wxInputStream* stream)
{
    std::string bytes;
    char buffer[256];
    while (stream && stream->CanRead())
    {
        stream->Read(buffer, sizeof buffer);
        if (stream->LastRead() == 0)
            break;
        bytes.append(buffer, stream->LastRead());
    }
    return bytes;
}
} // namespace

// The event loop reports a child's end with its exit code; the child has its output piped and
// no descriptor of this program but the standard three.
TEST_F(TempHomeTest, ChildEndsAreReportedByTheEventLoop)
{
    const int stray = open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 3);
    // Neither descriptor is marked close-on-exec, so the child would inherit both unless the start
    // closes them. The script receives the first one's number as $0 and prints each number it
    // finds open.
    ASSERT_EQ(dup2(stray, 200), 200);
    EndRecorder process;
    wxArrayString argv;
    for (const char* argument : {"sh", "-c", "for n in 0 1 2 $0 200; do [ -e /proc/$$/fd/$n ] && printf '%s ' $n; done; exit 4"})
        argv.push_back(argument);
    argv.push_back(wxString::Format(wxT("%d"), stray));
    const long pid = SyRunChildProcess(argv, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, &process);
    close(stray);
    close(200);
    ASSERT_GT(pid, 0);
    // A session id equal to its own process id means that the child leads a new session, and with
    // it a new group.
    EXPECT_EQ(getsid(pid_t(pid)), pid_t(pid));

    // This binary has no GUI: its event loop is the console one.
    wxConsoleEventLoop loop;
    wxEventLoopActivator active(&loop);
    wxStopWatch watch;
    while (process.m_pid == 0 && watch.Time() < 5000)
        loop.DispatchTimeout(10);
    EXPECT_EQ(process.m_pid, pid);
    EXPECT_EQ(process.m_status, 4);
    EXPECT_EQ(ReadAll(process.GetInputStream()), "0 1 2 ");
}

TEST_F(TempHomeTest, KilledChildIsWaitedFor)
{
    EndRecorder process;
    wxArrayString argv;
    // The command after the sleep keeps the shell alive as its parent, so there are two processes
    // in the group to end.
    for (const char* argument : {"sh", "-c", "sleep 30; exit 0"})
        argv.push_back(argument);
    const long pid = SyRunChildProcess(argv, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, &process);
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(SyWaitChildProcess(pid, 0));
    SyKillChildProcess(pid);
    EXPECT_TRUE(SyWaitChildProcess(pid, 5000));
    EXPECT_EQ(process.m_pid, pid);
    // Death by a signal is reported as the negative signal number, which cannot be mistaken for an
    // exit code such as 4 above.
    EXPECT_EQ(process.m_status, -SIGKILL);
    EXPECT_TRUE(SyWaitChildProcess(pid, 0)) << "an ended child is no longer waited for";
}
