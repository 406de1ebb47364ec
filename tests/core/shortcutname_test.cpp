/*
 * Pins the text FormatShortcut makes in its three styles, checks that wxWidgets reads the menu
 * style back as the same shortcut, and lists which keys are valid for a shortcut. An empty string
 * means that a key has no form in that style, and the read-back test uses this to skip such keys.
 */
#include "core/shortcutname.h"

#include <gtest/gtest.h>
#include <wx/accel.h>

TEST(ShortcutName, SpokenMenuAndAcceleratorForms)
{
    struct Case
    {
        int flags;
        int key;
        const char* accelerator;
        const char* spoken;
        const char* menu;
    };
    // Modifiers come out as Alt, Ctrl, Shift, whatever order the flags are written in. The 0xE9
    // row has a name in two styles but no menu form. The last three rows give nothing at all, not
    // even a lone "Ctrl".
    const Case cases[] = {
        {wxACCEL_CTRL, 'U', "Ctrl-U", "Control + U", "Ctrl+U"},
        {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_LEFT, "Ctrl-Shift-LEFT", "Control + Shift + LEFT",
         "Ctrl+Shift+LEFT"},
        {wxACCEL_CTRL, '-', "Ctrl--", "Control + -", "Ctrl+-"},
        {wxACCEL_ALT | wxACCEL_CTRL, 'I', "Alt-Ctrl-I", "Alt + Control + I", "Alt+Ctrl+I"},
        {wxACCEL_SHIFT | wxACCEL_ALT, WXK_F12, "Alt-Shift-F12", "Alt + Shift + F12", "Alt+Shift+F12"},
        {0, 'A', "A", "A", "A"},
        {0, WXK_NUMPAD5, "KP_5", "KP_5", "KP_5"},
        {wxACCEL_CTRL, WXK_NUMPAD_HOME, "Ctrl-KP_HOME", "Control + KP_HOME", "Ctrl+KP_HOME"},
        {0, WXK_PAGEUP, "PGUP", "PGUP", "PGUP"},
        {0, WXK_SPECIAL1, "SPECIAL1", "SPECIAL1", "SPECIAL1"},
        {wxACCEL_CTRL, 0xE9, "Ctrl-\u00e9", "Control + \u00e9", ""},
        {wxACCEL_CTRL, 0, "", "", ""},
        {wxACCEL_CTRL, WXK_CONTROL, "", "", ""},
        {wxACCEL_CTRL, 7, "", "", ""},
    };
    for (const Case& c : cases)
    {
        // The expected text is UTF-8 because of the accented row. The menu column is plain ASCII
        // and can be compared directly.
        EXPECT_EQ(FormatShortcut(c.flags, c.key, SyShortcutAccelerator),
                  wxString::FromUTF8(c.accelerator)) << c.key;
        EXPECT_EQ(FormatShortcut(c.flags, c.key, SyShortcutSpoken), wxString::FromUTF8(c.spoken))
            << c.key;
        EXPECT_EQ(FormatShortcut(c.flags, c.key, SyShortcutMenu), c.menu) << c.key;
    }
}

TEST(ShortcutName, MenuFormReadsBackAsTheSameShortcut)
{
    // Every key a shortcut can name survives wx's own label parser.
    int checked = 0;
    for (int key = 1; key <= WXK_SPECIAL20; ++key)
    {
        const wxString menu = FormatShortcut(wxACCEL_CTRL | wxACCEL_SHIFT, key, SyShortcutMenu);
        if (menu.empty())
            continue;
        wxAcceleratorEntry entry;
        // The parser takes the accelerator from after the tab, so a dummy label is put in front.
        ASSERT_TRUE(entry.FromString("Item\t" + menu)) << menu << " " << key;
        EXPECT_EQ(entry.GetFlags(), wxACCEL_CTRL | wxACCEL_SHIFT) << menu;
        // Letters read back in upper case: 'a' is 97, and 97 - 97 + 65 gives 65, 'A'.
        const int expected = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
        EXPECT_EQ(entry.GetKeyCode(), expected) << menu;
        ++checked;
    }
    // Without this count, the loop would pass even if every key were skipped.
    EXPECT_GT(checked, 150);
}

TEST(ShortcutName, ValidShortcutKeys)
{
    struct Case
    {
        int key;
        bool valid;
    };
    // Valid is not the same as nameable. '-' has a name in the first test but is refused here,
    // while 0xE9 is accepted without having a menu form.
    const Case cases[] = {
        {'A', true},          {'7', true},         {WXK_F1, true},     {WXK_F12, true},
        {WXK_F13, false},     {WXK_NUMPAD0, true}, {WXK_NUMPAD9, true}, {WXK_SPECIAL1, true},
        {WXK_SPECIAL20, true}, {WXK_DELETE, true}, {WXK_BACK, true},   {WXK_RETURN, true},
        {WXK_SPACE, true},    {WXK_ESCAPE, true},  {WXK_NUMPAD_DIVIDE, true},
        {WXK_WINDOWS_MENU, true}, {WXK_SHIFT, false}, {WXK_ALT, false}, {WXK_CONTROL, false},
        {'-', false},         {',', false},        {'/', false},       {0, false},
        {WXK_NUMPAD_F1, false}, {0xE9, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidShortcutKey(c.key), c.valid) << c.key;
}
