#pragma once

#include "selfvoicing/adapter.h"

#include <wx/timer.h>

class wxMenuBar;
class wxMenuEvent;
class wxMenuItem;

// The main window: described as such, and its menu bar spoken as the user walks it: the menu
// that opened, the highlighted item with its shortcut and state, the command chosen, the menu
// that closed. Menu speech is spoken at once, while the menu is still open.
class SyFrameAdapter : public SyAdapter
{
public:
    SyFrameAdapter();
    ~SyFrameAdapter() override;

    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool ApplyColours() override;
    // After a new text size the frame is laid out again.
    bool AfterUpdateAppearance(int flags) override;

    int GetOpenMenuIndex() const { return m_openMenuIndex; }
    const wxTimer& GetAnnouncementTimer() const { return m_timer; }

    // How long an opened menu waits for a highlight to be announced with.
    static const int kAnnouncementDelay = 500;

protected:
    void OnWindowDestroyed() override;

private:
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxMenuBar* GetMenuBar() const;
    int FindMenuIndex(wxMenu* menu) const;
    // The title of the menu whose opening is pending, which is no longer pending afterwards.
    wxString TakePendingTitle();
    void CancelPendingOpening();
    wxString GetShortcutText(wxMenuItem* item) const;
    void SayMenuText(const wxString& text);

    int m_openMenuIndex;
    // A command was announced since the last menu opened: its menu's closing is not.
    bool m_commandChosen;
    wxTimer m_timer;

    wxDECLARE_DYNAMIC_CLASS(SyFrameAdapter);
};
