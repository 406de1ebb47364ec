/*
 * Puts a shell script ahead of the real programs on PATH and reads back the argument lists it
 * records. Script and reader share only the records folder: the script moves each finished record
 * into it, and Runs() reads it afresh on every call. Recorded() and WaitForRuns() are built on
 * Runs(), so they see the same whole records.
 */
#include "tests/support/fakeprogram.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>

FakeProgram::FakeProgram(const wxString& folder, const wxString& name)
{
    const wxString bin = folder + wxFILE_SEP_PATH + "fake-bin";
    wxFileName::Mkdir(bin, 0700, wxPATH_MKDIR_FULL);
    m_path = bin + wxFILE_SEP_PATH + name;
    m_records = folder + wxFILE_SEP_PATH + name + ".runs";
    wxFileName::Mkdir(m_records, 0700, wxPATH_MKDIR_FULL);

    // Each run's arguments, each ended by a NUL, go to a temporary file first; the final name is
    // the start time in nanoseconds and the process id, so runs sort in the order they started.
    // The folder's name is quoted for the shell once, here, by the test itself.
    const wxString script = "#!/bin/sh\n"
                            "d='" + m_records + "'\n"
                            "started=$(date +%s%N)\n"
                            "part=$(mktemp \"$d/.part.XXXXXX\") || exit 1\n"
                            "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$part\"\n"
                            "mv \"$part\" \"$d/$started-$$\"\n";
    wxFFile file(m_path, "w");
    if (!file.IsOpened() || !file.Write(script) || !file.Close())
        ADD_FAILURE() << "cannot write " << m_path;
    chmod(m_path.fn_str(), 0700);

    // Whether PATH existed is kept apart from its value, so that the destructor can unset it
    // again. The old folders stay behind the new one because the script itself needs date, mktemp
    // and mv.
    m_hadPath = wxGetEnv("PATH", &m_savedPath);
    wxSetEnv("PATH", m_hadPath ? bin + ":" + m_savedPath : bin);
}

FakeProgram::~FakeProgram()
{
    if (m_hadPath)
        wxSetEnv("PATH", m_savedPath);
    else
        wxUnsetEnv("PATH");
}

std::vector<wxArrayString> FakeProgram::Runs() const
{
    std::vector<wxArrayString> runs;
    wxArrayString names;
    wxDir dir(m_records);
    wxString name;
    // Names starting with a dot are records that a script is still filling.
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more;
         more = dir.GetNext(&name))
        if (!name.StartsWith("."))
            names.push_back(name);
    // Text order equals start order as long as the nanosecond counts have the same number of
    // digits.
    std::sort(names.begin(), names.end());

    for (const wxString& file : names)
    {
        wxFFile record(m_records + wxFILE_SEP_PATH + file, "rb");
        std::string bytes(record.IsOpened() ? size_t(record.Length()) : 0, '\0');
        // An unreadable record is skipped, while an empty one is a run without arguments and
        // yields an empty list.
        if (!record.IsOpened() || (!bytes.empty() && record.Read(&bytes[0], bytes.size()) != bytes.size()))
            continue;
        wxArrayString arguments;
        size_t start = 0;
        // Each NUL closes one argument, so the bytes a, NUL, NUL, b, NUL give "a", "" and "b".
        for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(wxString::FromUTF8(bytes.data() + start, end - start));
        runs.push_back(arguments);
    }
    return runs;
}

wxArrayString FakeProgram::Recorded() const
{
    wxArrayString lines;
    for (const wxArrayString& run : Runs())
    {
        for (const wxString& argument : run)
            lines.push_back(argument);
        lines.push_back(wxString());
    }
    return lines;
}

bool FakeProgram::WaitForRuns(int runs, int timeoutMs) const
{
    // Only the sleeps are counted, and the runs are checked before the time: a timeout of 50
    // checks at 0, 20, 40 and 60. No events are processed meanwhile.
    for (int waited = 0;; waited += 20)
    {
        if (int(Runs().size()) >= runs)
            return true;
        if (waited >= timeoutMs)
            return false;
        wxMilliSleep(20);
    }
}
