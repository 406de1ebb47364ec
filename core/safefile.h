#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// Reads a whole file into memory; false when it cannot be read or is larger than maxBytes.
bool SyReadWholeFile(const wxString& path, size_t maxBytes, std::string& bytes);

// Replaces a data file without ever losing the previous one: the bytes go to path + ".tmp"
// (every write and the close checked, flushed to disk), the previous file is copied to
// path + ".bak" when keepBackup is set, then the ".tmp" file is renamed over path.
// On any failure the ".tmp" file is removed, the old file stays as it was, and false is returned.
bool SySaveFileSafely(const wxString& path, const std::string& bytes, bool keepBackup);
