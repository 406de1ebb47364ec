/*
 * Gives a test its own home folder by changing the process environment, and undoes that on
 * destruction. Code that read these variables before the object was made keeps the old folders.
 */
#include "tests/support/temphome.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <stdlib.h>

namespace
{
// A variable changed in the constructor must be listed here, or its old value is not restored.
const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                  "XDG_STATE_HOME", "XDG_DOCUMENTS_DIR"};
}

TempHome::TempHome()
{
    char pattern[] = "/tmp/sy-home-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        ADD_FAILURE() << "cannot create a temporary home";
    m_path = wxString::FromUTF8(made ? made : "/tmp");

    for (const char* name : kVariables)
    {
        wxString value;
        bool had = wxGetEnv(name, &value);
        // The flag tells an unset variable from an empty one, so that the destructor can unset it
        // again.
        m_saved[name] = {had, value};
    }
    wxSetEnv("HOME", m_path);
    // Only the home folder itself exists; these subfolders are named but not created.
    wxSetEnv("XDG_CONFIG_HOME", Join(".config"));
    wxSetEnv("XDG_DATA_HOME", Join(".local/share"));
    wxSetEnv("XDG_CACHE_HOME", Join(".cache"));
    wxSetEnv("XDG_STATE_HOME", Join(".local/state"));
    wxUnsetEnv("XDG_DOCUMENTS_DIR");
}

TempHome::~TempHome()
{
    for (const auto& [name, saved] : m_saved)
    {
        if (saved.first)
            wxSetEnv(name, saved.second);
        else
            wxUnsetEnv(name);
    }
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempHome::Join(const wxString& relative) const
{
    wxString joined = m_path + wxFILE_SEP_PATH + relative;
    joined.Replace(wxT("/"), wxString(wxFILE_SEP_PATH));
    return joined;
}
