#pragma once

#include <wx/string.h>

#include <memory>

class wxFileConfig;

// The application's settings store: one local file of wxFileConfig under the application and
// vendor names, in the XDG configuration folder.
namespace SySettingsStore
{
extern const wchar_t* const ApplicationName;
extern const wchar_t* const VendorName;

// Where the store's file lies.
wxString GetPath();
// Opens the store, creating its folder first: wxFileConfig never creates folders and would lose
// everything written at exit.
std::unique_ptr<wxFileConfig> Open();
} // namespace SySettingsStore
