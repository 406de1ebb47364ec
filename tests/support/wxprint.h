#pragma once

#include <wx/string.h>

#include <ostream>

// GoogleTest prints wxString values as text instead of as arrays of character codes.
inline void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.utf8_str() << '"';
}
