#pragma once

#include <wx/gdicmn.h>

class wxClassInfo;
class wxTextCtrl;
class wxWindow;

// The border of the menu panel's list: the theme's own.
long GetThemedBorderStyle();

// Lets the user pick a folder, starting from the text control's value, and puts the choice
// into the control.
void ChooseFolder(wxTextCtrl* textCtrl, wxWindow* window);

// The first direct child that is of the class or derives from it, or null.
wxWindow* FindChildOfClass(wxWindow* window, wxClassInfo* classInfo);

// The deepest window under a point in screen coordinates, looking through the top-level
// windows from the newest; hidden windows only when includeHidden. A negative depth is
// unlimited; 0 looks at the top-level windows alone.
wxWindow* FindWindowAtPoint(const wxPoint& screenPoint, bool includeHidden = false, int depth = -1);
