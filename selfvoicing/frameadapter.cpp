/*
 * Speaks a main window and its menu bar. An opened menu is not announced at once: OnMenuOpen
 * records its index and starts a one-shot timer, and whichever comes first, a highlighted item or
 * the timer, takes the title through TakePendingTitle, so one opening is spoken once.
 * m_openMenuIndex carries that state between the handlers, with -1 for nothing pending. A chosen
 * command cancels a pending opening and sets m_commandChosen, which silences closings until a menu
 * opens again. The menu handlers skip their events first, so other handlers still receive them.
 */
#include "selfvoicing/frameadapter.h"

#include "core/shortcutmanager.h"
#include "core/shortcutname.h"
#include "core/speechevent.h"
#include "core/visualsettings.h"

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace
{
// Drops the mnemonic mark and the accelerator after the tab: "&Open\tCtrl+O" becomes "Open".
wxString Stripped(const wxString& label)
{
    return wxStripMenuCodes(label, wxStrip_Mnemonics | wxStrip_Accel);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SyFrameAdapter, SyAdapter);

SyFrameAdapter::SyFrameAdapter() : m_openMenuIndex(-1), m_commandChosen(false)
{
    // The timer needs its id before the last Bind below, which reads it to catch this timer's
    // events alone.
    m_timer.SetOwner(this, wxWindow::NewControlId());
    Bind(wxEVT_MENU_OPEN, &SyFrameAdapter::OnMenuOpen, this);
    Bind(wxEVT_MENU_CLOSE, &SyFrameAdapter::OnMenuClose, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &SyFrameAdapter::OnMenuHighlight, this);
    Bind(wxEVT_MENU, &SyFrameAdapter::OnMenuCommand, this);
    Bind(wxEVT_TIMER, &SyFrameAdapter::OnTimer, this, m_timer.GetId());
}

SyFrameAdapter::~SyFrameAdapter()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
}

wxString SyFrameAdapter::GetTypeName()
{
    return _("main window");
}

wxString SyFrameAdapter::GetLabel()
{
    return GetTopLevelTitle();
}

wxString SyFrameAdapter::GetStateText(bool brief)
{
    return ComposeTitledState(brief);
}

wxString SyFrameAdapter::GetContentText(bool brief)
{
    return ComposeChildDescriptions(_("These are the window controls:"), brief);
}

bool SyFrameAdapter::ApplyColours()
{
    // The frame's colours stay the system's.
    return true;
}

// True only if the frame was laid out, which takes the text size flag and a window that is a
// wxFrame.
bool SyFrameAdapter::AfterUpdateAppearance(int flags)
{
    // A new text size changes the room the frame's content needs.
    wxWindow* window = GetWindow();
    if (!(flags & SyAppearanceTextSize) || !window || !window->IsKindOf(wxCLASSINFO(wxFrame)))
        return false;
    window->Layout();
    return true;
}

void SyFrameAdapter::OnWindowDestroyed()
{
    CancelPendingOpening();
}

// Null without a window, for a window that is not a wxFrame, or for a frame without a menu bar.
wxMenuBar* SyFrameAdapter::GetMenuBar() const
{
    wxWindow* window = GetWindow();
    if (!window || !window->IsKindOf(wxCLASSINFO(wxFrame)))
        return nullptr;
    return static_cast<wxFrame*>(window)->GetMenuBar();
}

// Looks at the bar's top-level menus only, so a submenu or a popup menu gives -1.
int SyFrameAdapter::FindMenuIndex(wxMenu* menu) const
{
    wxMenuBar* menuBar = GetMenuBar();
    if (!menuBar || !menu)
        return -1;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
    {
        if (menuBar->GetMenu(i) == menu)
            return int(i);
    }
    return -1;
}

wxString SyFrameAdapter::TakePendingTitle()
{
    wxMenuBar* menuBar = GetMenuBar();
    // Copied first, because CancelPendingOpening resets the member to -1.
    const int index = m_openMenuIndex;
    CancelPendingOpening();
    // The bar may have changed since the opening was recorded, so the index is held against the
    // present count.
    if (!menuBar || index < 0 || size_t(index) >= menuBar->GetMenuCount())
        return wxString();
    return Stripped(menuBar->GetMenuLabel(size_t(index)));
}

void SyFrameAdapter::CancelPendingOpening()
{
    m_openMenuIndex = -1;
    if (m_timer.IsRunning())
        m_timer.Stop();
}

void SyFrameAdapter::SayMenuText(const wxString& text)
{
    Say(text, SySpeechFlagClearChannel | SySpeechFlagFlush, SySpeechLevelReading);
}

void SyFrameAdapter::OnMenuOpen(wxMenuEvent& event)
{
    event.Skip();
    if (!GetMenuBar())
        return;
    wxMenu* menu = event.GetMenu();
    // Refreshes the items' enabled and checked states before a highlight reads them aloud.
    if (menu)
        menu->UpdateUI();
    m_commandChosen = false;
    // A submenu gives -1 here, and the timer then runs out without a word.
    m_openMenuIndex = FindMenuIndex(menu);
    if (m_timer.IsRunning())
        m_timer.Stop();
    m_timer.StartOnce(kAnnouncementDelay);
}

void SyFrameAdapter::OnTimer(wxTimerEvent&)
{
    // No highlight came within the delay, so the title is spoken alone, as in "Open menu, File."
    if (m_openMenuIndex == -1 || !GetMenuBar())
    {
        m_openMenuIndex = -1;
        return;
    }
    const wxString title = TakePendingTitle();
    if (!title.empty())
        SayMenuText(SyFormatSentence(_("Open menu, %s."), title));
}

void SyFrameAdapter::OnMenuHighlight(wxMenuEvent& event)
{
    event.Skip();
    wxMenuBar* menuBar = GetMenuBar();
    if (!menuBar)
        return;
    // GTK sends a highlight of no item before every move; the event's own menu knows its
    // items best, submenus included.
    const int id = event.GetMenuId();
    wxMenuItem* item = nullptr;
    if (id != wxID_NONE && event.GetMenu())
        item = event.GetMenu()->FindItem(id);
    // The bar is searched when the event has no menu or its menu does not hold the id.
    if (!item && id != wxID_NONE)
        item = menuBar->FindItem(id);
    // The pending opening is left as it is, for the next highlight or the timer to announce.
    if (!item)
        return;

    wxString text;
    if (m_openMenuIndex != -1)
    {
        // Title and item go out as one text. Taking the title also stops the timer, so it is not
        // spoken a second time.
        const wxString title = TakePendingTitle();
        if (!title.empty())
            text << SyFormatSentence(_("Open menu, %s."), title);
    }
    const wxString label = Stripped(item->GetItemLabel());
    if (label.empty())
        return;
    // The order is title, item, shortcut, state: "Open menu, View. Menu item: Toolbar. Not
    // checked."
    text << wxT(" ") << SyFormatSentence(_("Menu item: %s."), label);
    const wxString shortcut = GetShortcutText(item);
    if (!shortcut.empty())
    {
        text << wxT(" ") << shortcut;
        SyAppendFullStop(text);
    }
    if (!item->IsEnabled())
        text << wxT(" ") << _("Disabled.");
    // Radio items count as checkable too.
    if (item->IsCheckable())
        text << wxT(" ") << (item->IsChecked() ? _("Checked.") : _("Not checked."));
    SayMenuText(text);
}

// The shortcut manager has the first word: an item it knows under a disabled shortcut gets no
// text, even if its label names an accelerator. Otherwise the label's text after the tab is used,
// and an empty result means there is nothing to say.
wxString SyFrameAdapter::GetShortcutText(wxMenuItem* item) const
{
    if (m_shortcutManager)
    {
        if (wxShortcutItem* shortcut = m_shortcutManager->FindById(item->GetId()))
            return shortcut->IsEnabled() ? m_shortcutManager->GetReadableShortcutName(*shortcut)
                                         : wxString();
    }
    const wxString raw = item->GetItemLabel();
    if (raw.Find(wxT('\t')) == wxNOT_FOUND)
        return wxString();
    // The menu's own accelerator ("Ctrl+O") is spoken as the shortcut manager speaks its own.
    const wxString accelerator = raw.AfterFirst(wxT('\t'));
    wxAcceleratorEntry entry;
    if (entry.FromString(accelerator))
    {
        const wxString spoken =
            FormatShortcut(entry.GetFlags(), entry.GetKeyCode(), SyShortcutSpoken);
        if (!spoken.empty())
            return spoken;
    }
    // An accelerator that cannot be parsed, or has no spoken form, is read as written, with "Ctrl"
    // turned into "Control".
    wxString text = accelerator;
    text.Replace(wxT("Ctrl"), _("Control"));
    return text;
}

void SyFrameAdapter::OnMenuCommand(wxCommandEvent& event)
{
    event.Skip();
    wxMenuBar* menuBar = GetMenuBar();
    if (!menuBar)
        return;
    // A command chosen before the delay ran out would otherwise be followed by its menu's opening.
    CancelPendingOpening();
    if (wxMenuItem* item = menuBar->FindItem(event.GetId()))
    {
        const wxString label = Stripped(item->GetItemLabel());
        if (!label.empty())
        {
            SayMenuText(SyFormatSentence(_("Menu command: %s."), label));
            // Set only when something was spoken, so after a command without a label the closing
            // is still announced.
            m_commandChosen = true;
        }
    }
}

void SyFrameAdapter::OnMenuClose(wxMenuEvent& event)
{
    event.Skip();
    // GTK closes the menu after its command at times: the command's words stay the last heard
    // (File > Exit's are the program's last).
    if (m_commandChosen)
        return;
    // A found index also means that there is a menu bar, which the use of GetMenuBar below relies
    // on.
    const int index = FindMenuIndex(event.GetMenu());
    if (index == -1)
        return;
    const wxString title = Stripped(GetMenuBar()->GetMenuLabel(size_t(index)));
    if (!title.empty())
        SayMenuText(SyFormatSentence(_("Close menu: %s."), title));
}
