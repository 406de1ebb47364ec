/*
 * Works out where the configuration file lies and opens it there; Open takes its path from
 * GetPath, so the two cannot disagree.
 */
#include "app/settingsstore.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace SySettingsStore
{
const wchar_t* const ApplicationName = L"Sylo Resource Sample";
const wchar_t* const VendorName = L"Corvelle Software";

namespace
{
void UseXdgLayout()
{
    // The layout is a process-wide setting that GetLocalFile depends on, so GetPath sets it before
    // asking for the path.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
}
} // namespace

wxString GetPath()
{
    UseXdgLayout();
    return wxFileConfig::GetLocalFile(ApplicationName, wxCONFIG_USE_LOCAL_FILE).GetFullPath();
}

std::unique_ptr<wxFileConfig> Open()
{
    const wxFileName file(GetPath());
    if (!file.DirExists())
        wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL);
    return std::make_unique<wxFileConfig>(ApplicationName, VendorName, file.GetFullPath(), wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
}
} // namespace SySettingsStore
