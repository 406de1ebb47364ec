#pragma once

#include "core/shortcutmanager.h"

#include <wx/textctrl.h>

// A one-line text control that captures a key combination instead of text: each of Shift, Alt
// and Control switches its modifier on or off, any other valid shortcut key becomes the key, and
// the control always shows the combination as it is spoken ("Control + U"). Tab and Return go
// on to the dialog; no key types into it.
class wxShortcutCtrl : public wxTextCtrl
{
public:
    wxShortcutCtrl() { Init(); }
    wxShortcutCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0)
    {
        Init();
        Create(parent, id, value, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    // The letter A without modifiers.
    void Init();

    // The owner copies a shortcut in and calls UpdateText, and reads the result back.
    wxShortcutItem& GetShortcut() { return m_shortcut; }
    const wxShortcutItem& GetShortcut() const { return m_shortcut; }

    // Shows the shortcut; the text-updated event this sends is how the owner learns of a change.
    void UpdateText();
    wxString GetShortcutText() const;

private:
    void OnKeyDown(wxKeyEvent& event);

    wxShortcutItem m_shortcut;

    wxDECLARE_DYNAMIC_CLASS(wxShortcutCtrl);
    wxDECLARE_EVENT_TABLE();
};
