#include "engines/childprocess.h"

#include "tests/engines/files.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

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
    EXPECT_EQ(SyFindProgram(m_home.Path()), wxT(""));
    EXPECT_EQ(SyFindProgram(m_home.Join("missing")), wxT(""));
    EXPECT_TRUE(SyFindProgram(wxT("sh")).EndsWith(wxT("/sh")));
    EXPECT_EQ(SyFindProgram(wxT("")), wxT(""));

    wxString path;
    wxGetEnv("PATH", &path);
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
    for (int i = 0; i < 200 && ended == 0; ++i)
    {
        ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0)
            wxMilliSleep(10);
    }
    if (ended == 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_EQ(ended, pid) << "the child lived on";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}
