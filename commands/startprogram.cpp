/*
 * Starts a program without waiting for it. The first argument is resolved to an executable path,
 * then the whole vector goes to wxExecute.
 */
#include "commands/startprogram.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <vector>

namespace
{
wxString FindProgram(const wxString& program)
{
    if (program.empty())
        return wxString();
    // A name with a separator is a path and is never searched for on PATH.
    if (program.Find(wxFILE_SEP_PATH) != wxNOT_FOUND)
        return wxFileName::IsFileExecutable(program) ? program : wxString();

    wxString path;
    if (!wxGetEnv(wxT("PATH"), &path))
        return wxString();
    // This mode drops empty tokens, so an empty PATH entry does not stand for the current folder.
    wxStringTokenizer folders(path, wxT(":"), wxTOKEN_STRTOK);
    while (folders.HasMoreTokens())
    {
        const wxString candidate = wxFileName(folders.GetNextToken(), program).GetFullPath();
        if (wxFileName::IsFileExecutable(candidate))
            return candidate;
    }
    return wxString();
}
} // namespace

bool SyStartProgram(const wxArrayString& arguments)
{
    if (arguments.empty())
        return false;
    wxArrayString resolved = arguments;
    resolved[0] = FindProgram(arguments[0]);
    if (resolved[0].empty())
        return false;

    // The pointers refer to the strings in resolved, which must stay unchanged until wxExecute
    // returns.
    std::vector<const wchar_t*> argv;
    for (const wxString& argument : resolved)
        argv.push_back(argument.wc_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_ASYNC) > 0;
}
