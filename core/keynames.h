#pragma once

#include <wx/string.h>

// The spoken name of a key ("page up", "function 5", "pound"); a key that has no name is
// spoken as the character it types. An invalid code gives an empty string.
wxString KeyCodeToName(int keyCode);
