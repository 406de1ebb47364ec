/*
 * Turns a failed wxWidgets assertion into a non-fatal GoogleTest failure at the assertion's own
 * file and line, so the test runs on but counts as failed.
 */
#include "tests/support/asserthandler.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assert \"" << cond.utf8_str().data() << "\" in " << func.utf8_str().data()
        << (msg.empty() ? "" : ": ") << msg.utf8_str().data();
}
} // namespace

void InstallTestAssertHandler()
{
    wxSetAssertHandler(FailOnAssert);
}
