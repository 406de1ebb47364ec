#pragma once

#include <wx/log.h>

#include <vector>

// A log target that keeps every message, so a test can check what was warned.
class LogCapture : public wxLog
{
public:
    struct Entry
    {
        wxLogLevel level;
        wxString text;
    };

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // Messages at this level or more severe (wxLOG_Warning includes errors).
    std::vector<wxString> Messages(wxLogLevel atMost = wxLOG_Warning) const;
    bool Contains(const wxString& fragment) const;
    void Clear() { m_entries.clear(); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    std::vector<Entry> m_entries;
};

// Installs a LogCapture as the active target for its lifetime.
class ScopedLogCapture
{
public:
    ScopedLogCapture();
    ~ScopedLogCapture();

    LogCapture& operator*() { return m_capture; }
    LogCapture* operator->() { return &m_capture; }

private:
    LogCapture m_capture;
    wxLog* m_previous;
};

// The default target of every test binary: messages go to stderr, never to a dialog.
void InstallTestLog();
