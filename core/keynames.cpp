/*
 * Gives the words to speak for a key code. The code is first looked up in a fixed table of names;
 * a code without an entry is taken as a Unicode character and returned as that character. Codes
 * that are no character give an empty string.
 */
#include "core/keynames.h"

#include <wx/defs.h>

namespace
{
// The names are string literals, so entries own nothing and need no cleanup. Several codes may
// share a name: the main Return key and the numeric pad's Enter are both "return". A name
// therefore cannot be turned back into one code.
struct KeyName
{
    int code;
    const wchar_t* name;
};

// Searched from the start, so the first entry for a code wins. WXK_COMMAND is not used: it
// equals Control on this platform, and the code after the Windows menu key stands for it.
const KeyName kKeyNames[] = {
    {WXK_DELETE, L"delete"}, {WXK_BACK, L"back"}, {WXK_INSERT, L"insert"},
    {WXK_RETURN, L"return"}, {WXK_PAGEUP, L"page up"}, {WXK_PAGEDOWN, L"page down"},
    {WXK_LEFT, L"left"}, {WXK_RIGHT, L"right"}, {WXK_UP, L"up"}, {WXK_DOWN, L"down"},
    {WXK_HOME, L"home"}, {WXK_END, L"end"}, {WXK_SPACE, L"space"}, {WXK_TAB, L"tab"},
    {WXK_ESCAPE, L"escape"}, {WXK_CANCEL, L"cancel"}, {WXK_CLEAR, L"clear"},
    {WXK_MENU, L"menu"}, {WXK_PAUSE, L"pause"}, {WXK_CAPITAL, L"capital"},
    {WXK_SELECT, L"select"}, {WXK_PRINT, L"print"}, {WXK_EXECUTE, L"execute"},
    {WXK_SNAPSHOT, L"snapshot"}, {WXK_HELP, L"help"}, {WXK_ADD, L"add"},
    {WXK_SEPARATOR, L"separator"}, {WXK_SUBTRACT, L"subtract"}, {WXK_DECIMAL, L"decimal"},
    {WXK_DIVIDE, L"divide"}, {WXK_NUMLOCK, L"num lock"}, {WXK_SCROLL, L"scroll lock"},
    {WXK_PAGEUP, L"page up"}, {WXK_PAGEDOWN, L"page down"},
    {WXK_NUMPAD_SPACE, L"space"}, {WXK_NUMPAD_TAB, L"tab"}, {WXK_NUMPAD_ENTER, L"return"},
    {WXK_NUMPAD_HOME, L"home"}, {WXK_NUMPAD_LEFT, L"left"}, {WXK_NUMPAD_UP, L"up"},
    {WXK_NUMPAD_RIGHT, L"right"}, {WXK_NUMPAD_DOWN, L"down"},
    {WXK_NUMPAD_PAGEUP, L"page up"}, {WXK_NUMPAD_PAGEDOWN, L"page down"},
    {WXK_NUMPAD_END, L"end"}, {WXK_NUMPAD_BEGIN, L"begin"}, {WXK_NUMPAD_INSERT, L"insert"},
    {WXK_NUMPAD_DELETE, L"delete"}, {WXK_NUMPAD_EQUAL, L"equals"},
    {WXK_NUMPAD_MULTIPLY, L"multiply"}, {WXK_NUMPAD_ADD, L"add"},
    {WXK_NUMPAD_SEPARATOR, L"separator"}, {WXK_NUMPAD_SUBTRACT, L"subtract"},
    {WXK_NUMPAD_DECIMAL, L"decimal"}, {WXK_NUMPAD_DIVIDE, L"divide"},
    {WXK_WINDOWS_LEFT, L"left"}, {WXK_WINDOWS_RIGHT, L"right"}, {WXK_WINDOWS_MENU, L"menu"},
    {WXK_WINDOWS_MENU + 1, L"command"},
    {WXK_F1, L"function 1"}, {WXK_F2, L"function 2"}, {WXK_F3, L"function 3"},
    {WXK_F4, L"function 4"}, {WXK_F5, L"function 5"}, {WXK_F6, L"function 6"},
    {WXK_F7, L"function 7"}, {WXK_F8, L"function 8"}, {WXK_F9, L"function 9"},
    {WXK_F10, L"function 10"}, {WXK_F11, L"function 11"}, {WXK_F12, L"function 12"},
    {WXK_F13, L"function 13"}, {WXK_F14, L"function 14"}, {WXK_F15, L"function 15"},
    {'|', L"pipe"}, {'\\', L"backslash"}, {'`', L"backquote"}, {'!', L"exclamation"},
    {'"', L"double quotes"}, {0xA3, L"pound"}, {'$', L"dollar"}, {'%', L"percent"},
    {'^', L"circumflex"}, {'&', L"ampersand"}, {'*', L"asterisk"},
    {'(', L"open parenthesis"}, {')', L"close parenthesis"}, {'_', L"underscore"},
    {'-', L"hyphen"}, {'+', L"plus"}, {'=', L"equals"}, {'{', L"open curly bracket"},
    {'}', L"close curly bracket"}, {'[', L"open square bracket"},
    {']', L"close square bracket"}, {'@', L"at"}, {'\'', L"single quote"}, {'~', L"tilde"},
    {'#', L"hash"}, {',', L"comma"}, {'.', L"stop"}, {'<', L"less than"},
    {'>', L"more than"}, {'?', L"question mark"}, {'/', L"forward slash"},
};
} // namespace

// The table goes first because it also holds printable characters: '$' is spoken as "dollar",
// while 'A' has no entry and comes back as "A". A key that types nothing needs its own entry,
// since its number would otherwise be read as a character.
wxString KeyCodeToName(int keyCode)
{
    for (const KeyName& key : kKeyNames)
    {
        if (key.code == keyCode)
            return key.name;
    }
    // Not a character: nothing sensible to say.
    if (keyCode <= 0 || keyCode > 0x10FFFF || (keyCode >= 0xD800 && keyCode <= 0xDFFF))
        return wxString();
    // The code is now between 1 and 0x10FFFF and outside the surrogates 0xD800 to 0xDFFF, which
    // stand for no character on their own, so it can be converted directly.
    return wxString(wxUniChar(static_cast<unsigned>(keyCode)));
}
