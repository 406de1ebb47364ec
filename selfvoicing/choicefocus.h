#pragma once

class wxWindow;

// GTK gives a choice's focus to its inner button and wxWidgets never hears of it: this sends
// the choice a focus event whenever that button takes the focus. Connecting twice does nothing.
void SyConnectChoiceFocus(wxWindow* choice);
