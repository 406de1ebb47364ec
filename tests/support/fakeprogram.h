#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// A stand-in for a program on PATH (xdg-open, a viewer): a script in the given folder that
// records each run's arguments, one a line, and a blank line after each run. It comes first on
// PATH for the object's lifetime; PATH is restored afterwards.
class FakeProgram
{
public:
    FakeProgram(const wxString& folder, const wxString& name);
    ~FakeProgram();

    const wxString& Path() const { return m_path; }
    // The arguments of every run so far, runs separated by an empty entry.
    wxArrayString Recorded() const;
    // Waits (the program runs asynchronously) until it ran at least `runs` times.
    bool WaitForRuns(int runs, int timeoutMs = 5000) const;

private:
    wxString m_path;
    wxString m_record;
    wxString m_savedPath;
    bool m_hadPath;
};
