#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// A stand-in for a program on PATH (xdg-open, a viewer): a script in the given folder that
// records each run's arguments. A run writes its record under a temporary name and renames it
// into place, so a test sees a run whole or not at all. The script comes first on PATH for the
// object's lifetime; PATH is restored afterwards.
class FakeProgram
{
public:
    FakeProgram(const wxString& folder, const wxString& name);
    ~FakeProgram();

    const wxString& Path() const { return m_path; }
    // The arguments of every run so far, in the order the runs started.
    std::vector<wxArrayString> Runs() const;
    // The same, one argument an entry, each run followed by an empty entry.
    wxArrayString Recorded() const;
    // Waits (the program runs asynchronously) until it ran at least `runs` times.
    bool WaitForRuns(int runs, int timeoutMs = 5000) const;

private:
    wxString m_path;
    wxString m_records;
    wxString m_savedPath;
    bool m_hadPath;
};
