#include "engines/childprocess.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include <signal.h>

wxString SyFindProgram(const wxString& name)
{
    if (name.empty())
        return wxString();
    if (name.Contains(wxFILE_SEP_PATH))
    {
        wxFileName path(name);
        path.MakeAbsolute();
        return path.FileExists() && path.IsFileExecutable() ? path.GetFullPath() : wxString();
    }
    wxString searchPath;
    if (!wxGetEnv(wxT("PATH"), &searchPath))
        return wxString();
    wxStringTokenizer folders(searchPath, wxT(":"), wxTOKEN_RET_EMPTY_ALL);
    while (folders.HasMoreTokens())
    {
        wxString folder = folders.GetNextToken();
        if (folder.empty())
            folder = wxT(".");
        wxFileName candidate(folder, name);
        candidate.MakeAbsolute();
        if (candidate.FileExists() && candidate.IsFileExecutable())
            return candidate.GetFullPath();
    }
    return wxString();
}

long SyRunChildProcess(const wxArrayString& argv, int flags, wxProcess* process)
{
    const long failed = (flags & wxEXEC_SYNC) ? -1 : 0;
    if (argv.empty())
        return failed;
    const wxString program = SyFindProgram(argv[0]);
    if (program.empty())
        return failed;

    std::vector<std::string> arguments;
    arguments.reserve(argv.size());
    arguments.emplace_back(program.utf8_str());
    for (size_t i = 1; i < argv.size(); ++i)
    {
        const wxScopedCharBuffer utf8 = argv[i].utf8_str();
        arguments.emplace_back(utf8.data(), utf8.length());
    }
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    return wxExecute(pointers.data(), flags, process);
}

void SyKillChildProcess(long pid)
{
    if (pid <= 0)
        return;
    // Between its start and its setsid the child has no group of its own; it has not run the
    // program yet either, so ending the process itself ends everything.
    if (kill(static_cast<pid_t>(-pid), SIGKILL) != 0)
        kill(static_cast<pid_t>(pid), SIGKILL);
}
