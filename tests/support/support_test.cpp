/*
 * Tests the support classes themselves: the environment is restored, asserts become test failures,
 * warnings are captured, and the nested event loop and the fake program behave as other tests rely
 * on. The tests need the running wxApp, since they post calls and wait for process events.
 */
#include "tests/support/eventloop.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/logcapture.h"
#include "tests/support/temphome.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <vector>

TEST(TestSupport, TempHomeIsFreshAndRemoved)
{
    wxString before = wxGetenv("HOME");
    wxString path;
    {
        TempHome home;
        path = home.Path();
        EXPECT_EQ(wxGetenv("HOME"), path);
        EXPECT_EQ(wxGetenv("XDG_DATA_HOME"), path + "/.local/share");
        EXPECT_TRUE(wxFileName::DirExists(path));
    }
    EXPECT_FALSE(wxFileName::DirExists(path));
    EXPECT_EQ(wxGetenv("HOME"), before);
}

TEST(TestSupport, AssertFailsTheTest)
{
    // Passes only if the assert handler turns the wxWidgets assert into a non-fatal test failure
    // holding this text.
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate");
}

TEST(TestSupport, LogCaptureKeepsWarnings)
{
    ScopedLogCapture log;
    wxLogWarning("careful: %d", 3);
    wxLogVerbose("chatter");
    EXPECT_TRUE(log->Contains("careful: 3"));
    // The verbose message is less severe than a warning, so it does not count.
    EXPECT_EQ(log->Messages().size(), 1u);
}

TEST(TestSupport, RunLoopUntilRunsPostedCalls)
{
    bool called = false;
    wxTheApp->CallAfter([&] { called = true; });
    EXPECT_TRUE(RunLoopUntil([&] { return called; }, 2000));
    // This condition never holds, so the loop has to end by its timeout.
    EXPECT_FALSE(RunLoopUntil([] { return false; }, 50));
}

TEST(TestSupport, FakeProgramRunIsSeenWholeOrNotAtAll)
{
    TempHome home;
    FakeProgram program(home.Path(), "recorder");
    // Enough arguments that recording them takes a while, and one holding a line feed.
    std::vector<wxString> arguments = {program.Path(), "two\nlines"};
    for (int i = 0; i < 3000; ++i)
        arguments.push_back(wxString::Format("argument %d", i));
    // The pointers lead into the strings of `arguments`, which must not change before wxExecute
    // has run.
    std::vector<const wchar_t*> argv;
    for (const wxString& argument : arguments)
        argv.push_back(argument.wc_str());
    argv.push_back(nullptr);

    wxArrayString expected;
    // Starts at 1 because the script records "$@", which leaves out the program's own path.
    for (size_t i = 1; i < arguments.size(); ++i)
        expected.push_back(arguments[i]);
    expected.push_back(wxString());

    bool ended = false;
    wxProcess process;
    // Handling this event also keeps wxProcess from deleting itself, which would be fatal for an
    // object on the stack.
    process.Bind(wxEVT_END_PROCESS, [&](wxProcessEvent&) { ended = true; });
    ASSERT_GT(wxExecute(argv.data(), wxEXEC_ASYNC, &process), 0);
    int partial = 0;
    EXPECT_TRUE(RunLoopUntil([&] {
        const wxArrayString seen = program.Recorded();
        // Once something is recorded it must be the full list; a shorter one seen in any pass
        // counts as partial.
        if (!seen.empty() && seen != expected)
            ++partial;
        return ended && seen == expected;
    }, 10000));
    EXPECT_EQ(partial, 0);
}
