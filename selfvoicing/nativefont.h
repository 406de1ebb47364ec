#pragma once

class wxWindow;

// GTK takes a font set on a control into the control's measurements only when its window is
// shown, or at its next frame when it is shown already, so a layout made before that gives the
// control the room of its old font (and GTK logs a critical when it allocates it). This has GTK
// take the control's current font at once.
void SyTakeNativeFont(wxWindow* window);
