// The main of non-GUI test binaries: wxWidgets' base initialised, no display needed.
#include "tests/support/asserthandler.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <clocale>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer(argc, argv);
    if (!initializer.IsOk())
    {
        fprintf(stderr, "cannot initialise wxWidgets\n");
        return 1;
    }
    InstallTestAssertHandler();
    InstallTestLog();
    return RUN_ALL_TESTS();
}
