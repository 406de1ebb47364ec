/*
 * A text field that records a shortcut instead of typed text. Each key press handled here updates
 * the stored flags or key code, then the whole text is rebuilt from them, so the field shows what
 * is stored.
 */
#include "core/shortcutctrl.h"

#include "core/shortcutname.h"

#include <wx/accel.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxShortcutCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(wxShortcutCtrl, wxTextCtrl)
    EVT_KEY_DOWN(wxShortcutCtrl::OnKeyDown)
wxEND_EVENT_TABLE()

bool wxShortcutCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                            const wxSize& size, long style)
{
    return wxTextCtrl::Create(parent, id, value, pos, size, style, wxDefaultValidator, wxT("text"));
}

void wxShortcutCtrl::Init()
{
    m_shortcut.SetKeyCode('A');
}

void wxShortcutCtrl::UpdateText()
{
    // SetValue, unlike ChangeValue, also sends a text event, so listeners hear of the update.
    SetValue(GetShortcutText());
}

wxString wxShortcutCtrl::GetShortcutText() const
{
    return FormatShortcut(m_shortcut.GetFlags(), m_shortcut.GetKeyCode(), SyShortcutSpoken);
}

void wxShortcutCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int keyCode = event.GetKeyCode();
    switch (keyCode)
    {
    case WXK_TAB:
    case WXK_RETURN:
        // Passed on, so that Tab and Enter keep their usual handling.
        event.Skip();
        return;
    case WXK_SHIFT:
        // Modifiers toggle: one press of Shift sets the flag, the next clears it.
        m_shortcut.SetFlags(m_shortcut.GetFlags() ^ wxACCEL_SHIFT);
        break;
    case WXK_ALT:
        m_shortcut.SetFlags(m_shortcut.GetFlags() ^ wxACCEL_ALT);
        break;
    case WXK_CONTROL:
        m_shortcut.SetFlags(m_shortcut.GetFlags() ^ wxACCEL_CTRL);
        break;
    default:
        if (IsValidShortcutKey(keyCode))
            m_shortcut.SetKeyCode(keyCode);
        break;
    }
    // Not skipped: the text changes only here, never by typing.
    UpdateText();
    SetFocus();
}
