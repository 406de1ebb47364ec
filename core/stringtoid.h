#pragma once

#include <wx/string.h>

// The numeric command id of a string id ("GO UP", "DESCRIBECONTEXT"): the same string gives the
// same id for the whole run, a string of decimal digits gives its own value ("5006" -> 5006),
// and any other string gets a fresh id, reserved from wxWidgets' pool of automatic ids.
int SyStringToId(const wxString& stringId);
