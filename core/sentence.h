#pragma once

#include <wx/string.h>

// Building spoken sentences: one trailing punctuation mark is dropped before a terminator and a
// line feed are appended, so a label ending in "." never gives "..".

// One of "!", ",", ".", ":", ";", "?".
bool IsSpeechPunctuation(wxUniChar ch);
// Removes one trailing punctuation mark; white space is kept.
void StripTrailingPunctuation(wxString& text);
// Nothing for an empty text; else the terminator and "\n" replace any trailing punctuation.
void EndSentence(wxString& text, const wxString& terminator = wxT("."));
// The same; used with ";" after a menu's name.
void EndClause(wxString& text, const wxString& terminator = wxT(";"));
