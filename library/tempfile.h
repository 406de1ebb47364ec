#pragma once

#include <wx/string.h>

// A new, unique file (mode 0600) in the system's temporary folder, removed when this goes out
// of scope, on every path. Path is empty when no file could be made.
class SyTempFile
{
public:
    explicit SyTempFile(const wxString& prefix);
    ~SyTempFile();
    SyTempFile(const SyTempFile&) = delete;
    SyTempFile& operator=(const SyTempFile&) = delete;

    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};
