/*
 * Holds the default key bindings as a constant table and turns each row into a shortcut item for
 * the manager. The string id becomes the command id through SyStringToId, the name goes in as it
 * stands, and the category and description are translated on the way. A new default needs just a
 * new row; its place in the table is its place in the order of adding.
 */
#include "app/shortcuts.h"

#include "core/shortcutmanager.h"
#include "core/stringtoid.h"

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/intl.h>

namespace
{
// One row of the table. It holds plain pointers to string literals, which last for the whole run,
// so nothing needs freeing.
struct SyDefaultShortcut
{
    const wchar_t* stringId;
    const wchar_t* name;
    const wchar_t* category;
    const wchar_t* description;
    // wxACCEL_ flags, combined with | when several modifiers are held. Rows may share a key if
    // these differ: Ctrl+Left reads the previous word, Ctrl+Shift+Left the previous sentence.
    int flags;
    // A character for a letter or digit key, a WXK_ code for the others.
    int keyCode;
};

// Categories and descriptions are translated where they are used.
const SyDefaultShortcut SyDefaultShortcuts[] = {
    {L"GO UP", L"Go up", L"General Shortcuts", L"Goes up to the previous menu", wxACCEL_CTRL, 'U'},
    {L"GO HOME", L"Go home", L"General Shortcuts", L"Goes to the home menu", wxACCEL_CTRL, 'H'},
    {L"STOPSPEECH", L"Stop speaking", L"General Shortcuts", L"Stops speaking", wxACCEL_CTRL, 'G'},
    {L"PAUSERESUMESPEECH", L"Pause or resume speech", L"General Shortcuts", L"Pauses or resumes speech",
     wxACCEL_CTRL, 'K'},
    {L"DESCRIBECONTEXT", L"Describe context", L"General Shortcuts", L"Describes the current control or menu",
     wxACCEL_NORMAL, WXK_F2},
    {L"DESCRIBECONTAINERWINDOW", L"Describe window", L"General Shortcuts",
     L"Describes the current window and its children", wxACCEL_SHIFT, WXK_F2},
    {L"DESCRIBEITEM", L"Describe item", L"General Shortcuts", L"Describes the current menu item",
     wxACCEL_ALT | wxACCEL_CTRL, 'I'},
    {L"READCURRENTWORD", L"Read current word", L"Text Shortcuts", L"Reads the current word in a text control.",
     wxACCEL_CTRL, '1'},
    {L"READPREVIOUSWORD", L"Read previous word", L"Text Shortcuts", L"Reads the previous word in a text control.",
     wxACCEL_CTRL, WXK_LEFT},
    {L"READNEXTWORD", L"Read next word", L"Text Shortcuts", L"Reads the next word in a text control.",
     wxACCEL_CTRL, WXK_RIGHT},
    {L"READCURRENTSENTENCE", L"Read current sentence", L"Text Shortcuts",
     L"Reads the current sentence in a text control.", wxACCEL_CTRL, '2'},
    {L"READPREVIOUSSENTENCE", L"Read previous sentence", L"Text Shortcuts",
     L"Reads the previous sentence in a text control.", wxACCEL_CTRL | wxACCEL_SHIFT, WXK_LEFT},
    {L"READNEXTSENTENCE", L"Read next sentence", L"Text Shortcuts", L"Reads the next sentence in a text control.",
     wxACCEL_CTRL | wxACCEL_SHIFT, WXK_RIGHT},
    {L"READCURRENTPARAGRAPH", L"Read current paragraph", L"Text Shortcuts",
     L"Reads the current paragraph in a text control.", wxACCEL_CTRL, '3'},
    {L"READPREVIOUSPARAGRAPH", L"Read previous paragraph", L"Text Shortcuts",
     L"Reads the previous paragraph in a text control.", wxACCEL_CTRL, WXK_UP},
    {L"READNEXTPARAGRAPH", L"Read next paragraph", L"Text Shortcuts",
     L"Reads the next paragraph in a text control.", wxACCEL_CTRL, WXK_DOWN},
    {L"READFROMHERE", L"Read from here", L"Text Shortcuts",
     L"Reads the text from the current position in the text control.", wxACCEL_ALT, WXK_END},
    {L"READALL", L"Read all", L"Text Shortcuts", L"Reads all the text in the text control.",
     wxACCEL_ALT | wxACCEL_CTRL, WXK_HOME},
};
} // namespace

// Translation happens at the call, so the language has to be set up before it; text without a
// translation goes in unchanged. The first row, for example, becomes an item named "Go up" on
// Ctrl+U, with the id that SyStringToId gives for "GO UP".
void SyAddDefaultShortcuts(wxShortcutManager& manager)
{
    for (const SyDefaultShortcut& shortcut : SyDefaultShortcuts)
        manager.Add(wxShortcutItem(SyStringToId(shortcut.stringId), shortcut.name,
                                   wxGetTranslation(shortcut.category), wxGetTranslation(shortcut.description),
                                   shortcut.flags, shortcut.keyCode));
}
