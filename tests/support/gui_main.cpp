// The main of GUI test binaries: a real wxApp on the display the runner gives.
#include "tests/support/asserthandler.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <clocale>

namespace
{
class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        InstallTestAssertHandler();
        InstallTestLog();
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    if (!wxEntryStart(argc, argv))
    {
        fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        return 1;
    }
    int result = 1;
    if (wxGetApp().CallOnInit())
    {
        result = RUN_ALL_TESTS();
        wxGetApp().OnExit();
    }
    wxEntryCleanup();
    return result;
}
