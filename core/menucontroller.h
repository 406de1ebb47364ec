#pragma once

#include <wx/event.h>

class SyMenu;
class SyMenuItem;
class SyViewManager;

// Why a menu is shown; carried by "REFRESHMENU" speech requests.
enum SyShowMenuReason
{
    SyShowMenuReasonDescend = 0, // after activating an item, as home menu at start, or first display
    SyShowMenuReasonUp = 1,
    SyShowMenuReasonBack = 2, // shown again when the modal menu opened from it ends
    SyShowMenuReasonHome = 3
};

// Walks the menu tree on the user's behalf over a home menu and a current menu.
class SyMenuController : public wxEvtHandler
{
public:
    SyMenuController() { Init(); }
    ~SyMenuController() override;

    void Init();

    virtual bool GoUp() = 0;
    // Redraws the item's row, and its description when it is the selected item.
    virtual bool RefreshItem(SyMenuItem* item) = 0;

    // Deletes the previous home menu when it is another one.
    void SetHomeMenu(SyMenu* menu);
    SyMenu* GetHomeMenu() const { return m_homeMenu; }
    SyMenu* GetCurrentMenu() const { return m_currentMenu; }
    void SetViewManager(SyViewManager* viewManager) { m_viewManager = viewManager; }
    SyViewManager* GetViewManager() const { return m_viewManager; }

protected:
    SyMenu* m_homeMenu;
    SyMenu* m_currentMenu;
    SyViewManager* m_viewManager;

    wxDECLARE_ABSTRACT_CLASS(SyMenuController);
};
