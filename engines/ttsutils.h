#pragma once

#include <wx/string.h>

// Path and text helpers of the engines.

// path, separator and name; the separator is left out when path ends or name begins with one.
wxString wxTTSAppendPath(const wxString& path, const wxString& name, const wxString& separator);
// Drops the extension (and its dot) when extension is empty or contains it; false otherwise or
// when the path has none.
bool wxTTSStripExtension(wxString& path, const wxString& extension);
// Whether "<?xml" occurs in the first 400 bytes of the file, read up to the first zero byte.
bool wxTTSFileContainsXml(const wxString& path);
bool wxTTSTextContainsXml(const wxString& text);
