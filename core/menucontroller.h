#pragma once

#include <wx/event.h>
#include <wx/string.h>

class wxTextCtrl;
class SyMenu;
class SyMenuItem;
class SyMenuListCtrl;
class SySpeechEvent;
class SyViewManager;

// Why a menu is shown; carried by "REFRESHMENU" speech requests.
enum SyShowMenuReason
{
    SyShowMenuReasonDescend = 0, // after activating an item, as home menu at start, or first display
    SyShowMenuReasonUp = 1,
    SyShowMenuReasonBack = 2, // shown again when the modal menu opened from it ends
    SyShowMenuReasonHome = 3
};

// Walks the menu tree on the user's behalf over a home menu and a current menu, and announces
// every move as speech requests. It owns the home menu and with it the static tree.
class SyMenuController : public wxEvtHandler
{
public:
    SyMenuController() { Init(); }
    ~SyMenuController() override;

    void Init();

    virtual bool ShowHomeMenu(SyMenu* menu);
    virtual bool ActivateItem(SyMenuItem* item);
    virtual bool SelectionChanged(SyMenuItem* item);
    virtual bool DescribeItem(SyMenuItem* item, int verbosity);
    virtual bool DescribeContext(int verbosity);
    virtual bool DescribeCurrentItem(int verbosity);
    virtual bool GoUp();
    virtual bool GoHome();
    // Lists showInstead when given, else menu; a menu just built by an activator is linked to
    // the activated item (item, or the selected one).
    virtual bool ShowMenu(SyMenu* menu, SyMenuItem* item, SyMenu* showInstead, int reason);
    virtual bool UpdateItems(SyMenu* menu);
    virtual bool CanGoUp();
    virtual bool CanGoHome();
    virtual bool RefreshMenu(SyMenu* menu, int reason) = 0;
    virtual bool SelectItem(SyMenuItem* item) = 0;
    // Redraws the item's row, and its description when it is the selected item.
    virtual bool RefreshItem(SyMenuItem* item) = 0;
    virtual SyMenuItem* GetSelectedItem() = 0;
    virtual void BeginModal() = 0;
    virtual void EndModal() = 0;
    virtual bool SetTitle(const wxString& title) = 0;
    virtual bool FocusList() = 0;
    virtual bool CanShowMenu(SyMenu* current, SyMenu* next);
    virtual bool OnMenuShown(SyMenu* menu);
    virtual bool UpdateItemsBeforeShow(SyMenu* menu);
    virtual bool ApplyVisualSettings(int flags) = 0;
    virtual bool SendSpeechEvent(SySpeechEvent& event);
    // The idle work of the menu system: labels refreshed, speech flushed, replaced menus deleted.
    virtual bool OnIdle();

    bool EmitSpeechEvent(const wxString& command, const wxString& text, int reason, int flags);
    bool EmitSpeechCommand(const wxString& command, int reason, int flags);

    // Deletes the previous home menu when it is another one; nothing may point into it after.
    void SetHomeMenu(SyMenu* menu);
    SyMenu* GetHomeMenu() const { return m_homeMenu; }
    SyMenu* GetCurrentMenu() const { return m_currentMenu; }
    void SetViewManager(SyViewManager* viewManager) { m_viewManager = viewManager; }
    SyViewManager* GetViewManager() const { return m_viewManager; }

protected:
    // The old home tree is about to go: forget everything that points into it.
    virtual void ForgetMenus();

    SyMenu* m_homeMenu;
    SyMenu* m_currentMenu;
    SyViewManager* m_viewManager;

    wxDECLARE_ABSTRACT_CLASS(SyMenuController);
    wxDECLARE_NO_COPY_CLASS(SyMenuController);
};

// The controller that lists the current menu in the menu list and its title in the title box.
class SyStandardMenuController : public SyMenuController
{
public:
    SyStandardMenuController() : m_list(nullptr), m_titleBox(nullptr) {}

    bool RefreshMenu(SyMenu* menu, int reason) override;
    bool SelectItem(SyMenuItem* item) override;
    bool RefreshItem(SyMenuItem* item) override;
    SyMenuItem* GetSelectedItem() override;
    void BeginModal() override;
    void EndModal() override;
    bool SetTitle(const wxString& title) override;
    bool FocusList() override;
    bool ApplyVisualSettings(int flags) override;
    bool OnIdle() override;

    void SetList(SyMenuListCtrl* list) { m_list = list; }
    SyMenuListCtrl* GetList() const { return m_list; }
    void SetTitleBox(wxTextCtrl* titleBox) { m_titleBox = titleBox; }
    wxTextCtrl* GetTitleBox() const { return m_titleBox; }

protected:
    void ForgetMenus() override;

private:
    SyMenuListCtrl* m_list;
    wxTextCtrl* m_titleBox;

    wxDECLARE_ABSTRACT_CLASS(SyStandardMenuController);
};
