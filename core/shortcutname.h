#pragma once

#include <wx/string.h>

// How a shortcut is written out.
enum SyShortcutStyle
{
    SyShortcutAccelerator, // "Ctrl-Shift-LEFT": the classic accelerator text
    SyShortcutSpoken,      // "Control + Shift + LEFT": what the user hears
    SyShortcutMenu         // "Ctrl+Shift+LEFT": after the tab of a menu label
};

// The key part of a shortcut: "U", "F5", "KP_3", "PGUP", "-". Empty for a code that names
// no key a shortcut can use (0, modifiers alone, unprintable codes).
wxString GetShortcutKeyName(int keyCode);

// A shortcut's text from its modifier bits (wxACCEL_ALT, wxACCEL_CTRL, wxACCEL_SHIFT, written
// in that order) and key code; empty when the key has no name, and in the menu form also for
// characters beyond ASCII, which menu labels cannot carry.
wxString FormatShortcut(int flags, int keyCode, SyShortcutStyle style);

// Whether a key may be the key of a shortcut: function keys F1 to F12, keypad digits, the
// special keys, the named keys, letters and digits. Modifiers alone and punctuation are not.
bool IsValidShortcutKey(int keyCode);
