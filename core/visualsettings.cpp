/*
 * Holds the chosen text size and colours, and reads and writes them through wxConfig. A size of -1
 * or an invalid colour means that nothing was chosen; the getters then ask the system on each
 * call, so a changed system theme is followed without anything being stored.
 */
#include "core/visualsettings.h"

#include <wx/confbase.h>
#include <wx/font.h>
#include <wx/settings.h>

namespace
{
wxColour OrSystem(const wxColour& colour, wxSystemColour system)
{
    return colour.IsOk() ? colour : wxSystemSettings::GetColour(system);
}

// A missing or empty entry, or text that wxColour cannot parse, leaves the colour as it was.
void LoadColour(wxConfigBase& config, const wxString& key, wxColour& colour)
{
    wxString text;
    if (!config.Read(key, &text) || text.empty())
        return;
    wxColour parsed;
    if (parsed.Set(text))
        colour = parsed;
}

wxString ColourText(const wxColour& colour)
{
    // Empty text stands for a colour not chosen, and LoadColour skips it when it is read back.
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString();
}
} // namespace

void SyVisualSettings::Init()
{
    m_textSize = -1;
}

int SyVisualSettings::GetTextSize() const
{
    if (m_textSize > 0)
        return m_textSize;
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize();
}

wxColour SyVisualSettings::GetTextColour() const
{
    return OrSystem(m_textColour, wxSYS_COLOUR_WINDOWTEXT);
}

wxColour SyVisualSettings::GetWindowColour() const
{
    return OrSystem(m_windowColour, wxSYS_COLOUR_WINDOW);
}

wxColour SyVisualSettings::GetPanelColour() const
{
    return OrSystem(m_panelColour, wxSYS_COLOUR_3DFACE);
}

wxColour SyVisualSettings::GetDisabledTextColour() const
{
    return OrSystem(m_disabledTextColour, wxSYS_COLOUR_GRAYTEXT);
}

wxColour SyVisualSettings::GetDisabledBackgroundColour() const
{
    return OrSystem(m_disabledBackgroundColour, wxSYS_COLOUR_WINDOW);
}

// Sizes outside 1 to 1000 become -1: 1000 is kept, while 0 and 1001 give the system size.
bool SyVisualSettings::Load(wxConfigBase& config)
{
    wxString sizeText;
    long size;
    // Read as text first: a value that is not a number is skipped without a complaint.
    if (config.Read("VisualSettings/TextSize", &sizeText) && sizeText.ToLong(&size))
        SetTextSize(size > 0 && size <= 1000 ? int(size) : -1);
    LoadColour(config, "VisualSettings/TextColour", m_textColour);
    LoadColour(config, "VisualSettings/WindowColour", m_windowColour);
    LoadColour(config, "VisualSettings/PanelColour", m_panelColour);
    return true;
}

bool SyVisualSettings::Save(wxConfigBase& config) const
{
    // Writes the member, not GetTextSize(), so -1 stays -1 instead of fixing the present system
    // size in the settings.
    config.Write("VisualSettings/TextSize", long(m_textSize));
    config.Write("VisualSettings/TextColour", ColourText(m_textColour));
    config.Write("VisualSettings/WindowColour", ColourText(m_windowColour));
    config.Write("VisualSettings/PanelColour", ColourText(m_panelColour));
    return true;
}
