#pragma once

#include <wx/colour.h>
#include <wx/object.h>

class wxConfigBase;

// Which visual settings changed.
enum SyAppearanceFlags
{
    SyAppearanceTextSize = 1,
    SyAppearanceTextColour = 2,
    SyAppearanceWindowColour = 4,
    SyAppearancePanelColour = 8,
    SyAppearanceAll = 0xFFFF
};

// The user's text size and colours for the menu list and adapted controls. Unset values
// read as the system's own.
class SyVisualSettings : public wxObject
{
public:
    SyVisualSettings() { Init(); }

    void Init();

    // Points; the system's default GUI font size when set to -1.
    int GetTextSize() const;
    // -1 (and any size below 1) means the system default.
    void SetTextSize(int size) { m_textSize = size > 0 ? size : -1; }
    int GetStoredTextSize() const { return m_textSize; }

    wxColour GetTextColour() const;
    wxColour GetWindowColour() const;
    wxColour GetPanelColour() const;
    wxColour GetDisabledTextColour() const;
    wxColour GetDisabledBackgroundColour() const;

    // An invalid colour stands for the system default.
    void SetTextColour(const wxColour& colour) { m_textColour = colour; }
    void SetWindowColour(const wxColour& colour) { m_windowColour = colour; }
    void SetPanelColour(const wxColour& colour) { m_panelColour = colour; }
    const wxColour& GetStoredTextColour() const { return m_textColour; }
    const wxColour& GetStoredWindowColour() const { return m_windowColour; }
    const wxColour& GetStoredPanelColour() const { return m_panelColour; }
    // The same, for menu rows that write the colour in place.
    wxColour& GetStoredTextColour() { return m_textColour; }
    wxColour& GetStoredWindowColour() { return m_windowColour; }
    wxColour& GetStoredPanelColour() { return m_panelColour; }

    // The "VisualSettings/..." keys; missing keys and unreadable values leave the current
    // values as they are.
    bool Load(wxConfigBase& config);
    bool Save(wxConfigBase& config) const;

private:
    int m_textSize;
    wxColour m_textColour;
    wxColour m_windowColour;
    wxColour m_panelColour;
    wxColour m_disabledTextColour;
    wxColour m_disabledBackgroundColour;
};
