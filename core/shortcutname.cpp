/*
 * Turns modifier bits and a key code into text and decides which keys a shortcut may use.
 * GetShortcutKeyName tries the numbered key ranges, then the name table, then printable
 * characters, and an empty result means the key has no name. FormatShortcut passes that emptiness
 * on, so callers can test its text alone. IsValidShortcutKey shares the table and the character
 * test but is stricter: F13 and "-" have names, yet it refuses them.
 */
#include "core/shortcutname.h"

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/intl.h>

#include <cwctype>

namespace
{
struct ShortcutKeyName
{
    int code;
    const char* name;
};

// The names wx's accelerator parser reads back, first name of each key. WXK_COMMAND equals
// Control on this platform and is no key of its own, so it has no entry.
const ShortcutKeyName kShortcutKeyNames[] = {
    {WXK_DELETE, "DEL"}, {WXK_BACK, "BACK"}, {WXK_INSERT, "INS"}, {WXK_RETURN, "ENTER"},
    {WXK_PAGEUP, "PGUP"}, {WXK_PAGEDOWN, "PGDN"}, {WXK_LEFT, "LEFT"}, {WXK_RIGHT, "RIGHT"},
    {WXK_UP, "UP"}, {WXK_DOWN, "DOWN"}, {WXK_HOME, "HOME"}, {WXK_END, "END"},
    {WXK_SPACE, "SPACE"}, {WXK_TAB, "TAB"}, {WXK_ESCAPE, "ESC"}, {WXK_CANCEL, "CANCEL"},
    {WXK_CLEAR, "CLEAR"}, {WXK_MENU, "MENU"}, {WXK_PAUSE, "PAUSE"}, {WXK_CAPITAL, "CAPITAL"},
    {WXK_SELECT, "SELECT"}, {WXK_PRINT, "PRINT"}, {WXK_EXECUTE, "EXECUTE"},
    {WXK_SNAPSHOT, "SNAPSHOT"}, {WXK_HELP, "HELP"}, {WXK_ADD, "ADD"},
    {WXK_SEPARATOR, "SEPARATOR"}, {WXK_SUBTRACT, "SUBTRACT"}, {WXK_DECIMAL, "DECIMAL"},
    {WXK_DIVIDE, "DIVIDE"}, {WXK_NUMLOCK, "NUM_LOCK"}, {WXK_SCROLL, "SCROLL_LOCK"},
    {WXK_NUMPAD_SPACE, "KP_SPACE"}, {WXK_NUMPAD_TAB, "KP_TAB"}, {WXK_NUMPAD_ENTER, "KP_ENTER"},
    {WXK_NUMPAD_HOME, "KP_HOME"}, {WXK_NUMPAD_LEFT, "KP_LEFT"}, {WXK_NUMPAD_UP, "KP_UP"},
    {WXK_NUMPAD_RIGHT, "KP_RIGHT"}, {WXK_NUMPAD_DOWN, "KP_DOWN"},
    {WXK_NUMPAD_PAGEUP, "KP_PRIOR"}, {WXK_NUMPAD_PAGEDOWN, "KP_NEXT"},
    {WXK_NUMPAD_END, "KP_END"}, {WXK_NUMPAD_BEGIN, "KP_BEGIN"},
    {WXK_NUMPAD_INSERT, "KP_INSERT"}, {WXK_NUMPAD_DELETE, "KP_DELETE"},
    {WXK_NUMPAD_EQUAL, "KP_EQUAL"}, {WXK_NUMPAD_MULTIPLY, "KP_MULTIPLY"},
    {WXK_NUMPAD_ADD, "KP_ADD"}, {WXK_NUMPAD_SEPARATOR, "KP_SEPARATOR"},
    {WXK_NUMPAD_SUBTRACT, "KP_SUBTRACT"}, {WXK_NUMPAD_DECIMAL, "KP_DECIMAL"},
    {WXK_NUMPAD_DIVIDE, "KP_DIVIDE"}, {WXK_WINDOWS_LEFT, "WINDOWS_LEFT"},
    {WXK_WINDOWS_RIGHT, "WINDOWS_RIGHT"}, {WXK_WINDOWS_MENU, "WINDOWS_MENU"},
};

const char* FindNamedKey(int keyCode)
{
    // A null result is an ordinary answer, which sends GetShortcutKeyName on to the printable
    // characters.
    for (const ShortcutKeyName& key : kShortcutKeyNames)
    {
        if (key.code == keyCode)
            return key.name;
    }
    return nullptr;
}

// Blanks that iswspace does not count; a label parser trims them away.
bool IsNoBreakSpace(int keyCode)
{
    return keyCode == 0xA0 || keyCode == 0x2007 || keyCode == 0x202F;
}

bool IsPrintableKey(int keyCode)
{
    // Control codes, surrogates and values past the end of Unicode are no characters. Codes from
    // WXK_START to WXK_LAUNCH_F are wx's own key numbers, so a Unicode character with the same
    // number must not lend them its glyph. The space is left out because the table spells it
    // "SPACE".
    return keyCode > ' ' && keyCode <= 0x10FFFF && keyCode != 0x7F &&
           !(keyCode >= 0xD800 && keyCode <= 0xDFFF) && !(keyCode >= 0x80 && keyCode < 0xA0) &&
           (keyCode < WXK_START || keyCode > WXK_LAUNCH_F) &&
           std::iswprint(static_cast<wint_t>(keyCode)) &&
           !std::iswspace(static_cast<wint_t>(keyCode)) && !IsNoBreakSpace(keyCode);
}
} // namespace

wxString GetShortcutKeyName(int keyCode)
{
    // The ranges rely on consecutive key codes. Function keys count from 1, so WXK_F5 gives 4 + 1
    // and "F5"; keypad digits count from 0, so WXK_NUMPAD3 gives "KP_3".
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
        return wxString::Format("F%d", keyCode - WXK_F1 + 1);
    if (keyCode >= WXK_NUMPAD0 && keyCode <= WXK_NUMPAD9)
        return wxString::Format("KP_%d", keyCode - WXK_NUMPAD0);
    if (keyCode >= WXK_SPECIAL1 && keyCode <= WXK_SPECIAL20)
        return wxString::Format("SPECIAL%d", keyCode - WXK_SPECIAL1 + 1);
    if (const char* name = FindNamedKey(keyCode))
        return name;
    if (IsPrintableKey(keyCode))
        return wxString(wxUniChar(static_cast<unsigned>(keyCode)));
    return wxString();
}

wxString FormatShortcut(int flags, int keyCode, SyShortcutStyle style)
{
    const wxString key = GetShortcutKeyName(keyCode);
    // Without this a nameless key would leave a text of modifiers only, such as "Ctrl+".
    if (key.empty())
        return wxString();

    wxString alt, ctrl, shift;
    switch (style)
    {
    case SyShortcutAccelerator:
        alt = _("Alt-");
        ctrl = _("Ctrl-");
        shift = _("Shift-");
        break;
    case SyShortcutSpoken:
        alt = _("Alt + ");
        ctrl = _("Control + ");
        shift = _("Shift + ");
        break;
    case SyShortcutMenu:
        // Menu labels stay in the form wx's own parser reads, which knows no character keys
        // beyond ASCII.
        if (keyCode >= 0x80 && keyCode < WXK_START)
            return wxString();
        // A letter such as 0xE9 has already returned empty here, while WXK_F5 lies above WXK_START
        // and goes on.
        alt = "Alt+";
        ctrl = "Ctrl+";
        shift = "Shift+";
        break;
    }

    // The order is fixed, so one combination has one text. Control and Shift with WXK_LEFT in the
    // spoken style add "Control + ", "Shift + " and "LEFT". Other flag bits are ignored.
    wxString text;
    if (flags & wxACCEL_ALT)
        text << alt;
    if (flags & wxACCEL_CTRL)
        text << ctrl;
    if (flags & wxACCEL_SHIFT)
        text << shift;
    return text + key;
}

bool IsValidShortcutKey(int keyCode)
{
    if (keyCode >= WXK_F1 && keyCode <= WXK_F12)
        return true;
    if (keyCode >= WXK_NUMPAD0 && keyCode <= WXK_NUMPAD9)
        return true;
    if (keyCode >= WXK_SPECIAL1 && keyCode <= WXK_SPECIAL20)
        return true;
    if (FindNamedKey(keyCode))
        return true;
    // Only letters and digits remain to be accepted: 'U' and '7' pass, '-' is printable but fails
    // iswalnum.
    return keyCode > 0 && keyCode < WXK_START && IsPrintableKey(keyCode) &&
           std::iswalnum(static_cast<wint_t>(keyCode));
}
