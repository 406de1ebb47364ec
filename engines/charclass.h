#pragma once

#include <wx/string.h>

// Letter and digit tests and lower-casing that follow Unicode whatever the process locale is,
// so "é" counts as a letter under the C locale too.

bool wxTTSIsAlpha(wxUniChar ch);
bool wxTTSIsAlnum(wxUniChar ch);
bool wxTTSIsDigit(wxUniChar ch);
wxString wxTTSToLower(const wxString& text);
// The same into lower, whose storage is reused.
void wxTTSToLower(const wxChar* text, size_t length, wxString& lower);
