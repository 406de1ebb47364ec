// The main of the application tests: the program's own application object, speaking into the
// recording engine. Each test starts and ends the application itself, inside a temporary home.
#include "app/sampleapp.h"
#include "tests/support/asserthandler.h"
#include "tests/support/logcapture.h"
#include "tests/support/recordingengine.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

wxIMPLEMENT_APP_NO_MAIN(SySampleApp);

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // The application's speech service is made with the application object, inside wxEntryStart.
    RecordedSpeech::Install();
    InstallTestAssertHandler();
    InstallTestLog();
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
