#pragma once

class wxWindow;

// GTK gives a choice's focus to its inner button and wxWidgets never hears of it: this sends
// the choice a focus event whenever that button takes the focus. Connecting twice does nothing.
void SyConnectChoiceFocus(wxWindow* choice);

// GTK makes a combo box two Tab stops, its entry and then its drop-down button, which nothing
// describes: the button is taken out of the Tab order (a click still opens the list).
void SyKeepComboFocusInEntry(wxWindow* combo);
