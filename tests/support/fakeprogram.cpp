#include "tests/support/fakeprogram.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

FakeProgram::FakeProgram(const wxString& folder, const wxString& name)
{
    const wxString bin = folder + wxFILE_SEP_PATH + "fake-bin";
    wxFileName::Mkdir(bin, 0700, wxPATH_MKDIR_FULL);
    m_path = bin + wxFILE_SEP_PATH + name;
    m_record = folder + wxFILE_SEP_PATH + name + ".record";

    // The record file's name is quoted for the shell once, here, by the test itself.
    wxString script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + m_record +
                      "'; done\nprintf '\\n' >> '" + m_record + "'\n";
    wxFFile file(m_path, "w");
    if (!file.IsOpened() || !file.Write(script) || !file.Close())
        ADD_FAILURE() << "cannot write " << m_path;
    chmod(m_path.fn_str(), 0700);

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

wxArrayString FakeProgram::Recorded() const
{
    wxArrayString lines;
    wxTextFile file;
    if (!wxFileName::FileExists(m_record) || !file.Open(m_record))
        return lines;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        lines.Add(file.GetLine(i));
    return lines;
}

bool FakeProgram::WaitForRuns(int runs, int timeoutMs) const
{
    for (int waited = 0;; waited += 20)
    {
        const wxArrayString lines = Recorded();
        int seen = 0;
        for (const wxString& line : lines)
            seen += line.empty() ? 1 : 0;
        if (seen >= runs)
            return true;
        if (waited >= timeoutMs)
            return false;
        wxMilliSleep(20);
    }
}
