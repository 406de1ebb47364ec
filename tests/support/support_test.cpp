#include "tests/support/eventloop.h"
#include "tests/support/logcapture.h"
#include "tests/support/temphome.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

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
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate");
}

TEST(TestSupport, LogCaptureKeepsWarnings)
{
    ScopedLogCapture log;
    wxLogWarning("careful: %d", 3);
    wxLogVerbose("chatter");
    EXPECT_TRUE(log->Contains("careful: 3"));
    EXPECT_EQ(log->Messages().size(), 1u);
}

TEST(TestSupport, RunLoopUntilRunsPostedCalls)
{
    bool called = false;
    wxTheApp->CallAfter([&] { called = true; });
    EXPECT_TRUE(RunLoopUntil([&] { return called; }, 2000));
    EXPECT_FALSE(RunLoopUntil([] { return false; }, 50));
}
