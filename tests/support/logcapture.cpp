/*
 * Keeps log messages in memory in the order they arrive, and swaps wxWidgets' active log target
 * for a scope or for good.
 */
#include "tests/support/logcapture.h"

std::vector<wxString> LogCapture::Messages(wxLogLevel atMost) const
{
    std::vector<wxString> messages;
    // Smaller level numbers are more severe.
    for (const Entry& entry : m_entries)
        if (entry.level <= atMost)
            messages.push_back(entry.text);
    return messages;
}

bool LogCapture::Contains(const wxString& fragment) const
{
    for (const Entry& entry : m_entries)
        if (entry.text.Contains(fragment))
            return true;
    return false;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info)
{
    m_entries.push_back({level, msg});
}

ScopedLogCapture::ScopedLogCapture()
{
    m_previous = wxLog::SetActiveTarget(&m_capture);
}

ScopedLogCapture::~ScopedLogCapture()
{
    // Must happen before m_capture is destroyed, or wxLog would keep a dangling target.
    wxLog::SetActiveTarget(m_previous);
}

void InstallTestLog()
{
    // SetActiveTarget hands back the old target, which the caller then owns.
    delete wxLog::SetActiveTarget(new wxLogStderr);
}
