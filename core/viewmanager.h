#pragma once

#include "core/speechservice.h"
#include "core/visualsettings.h"

#include <wx/event.h>
#include <wx/string.h>

#include <vector>

class wxClassInfo;
class wxShortcutManager;
class wxTextCtrl;
class wxWindow;
class SyContainerCtrl;
class SyMenu;
class SyMenuController;
class SyMenuListCtrl;
class SyPagerCtrl;
class SyResource;
class SyView;

// The hub of the toolkit, reached everywhere through its global pointer: views, the menu
// panel's controls, the home text, the count of open modal menus, the visual settings, the
// speech service, the shortcut manager and the menu controller.
class SyViewManager : public wxEvtHandler
{
public:
    SyViewManager();
    ~SyViewManager() override;

    // Null before the view manager exists and after it is gone.
    static SyViewManager* Get() { return sm_viewManager; }

    void Init();

    virtual bool ShowView(SyView* view, SyResource* resource);
    virtual bool HideView(SyView* view);
    virtual bool SetModal(bool begin);
    virtual bool ShowHomeView();
    // Re-applies the visual settings to the menu list, then tells the window tree (null: the
    // top window) with a colour-changed event whose id is the flags.
    virtual bool UpdateAppearance(wxWindow* window, int flags);
    virtual bool StopSpeech();
    virtual bool IsSpeakingOrPaused();
    virtual bool OnIdle();

    bool ShowHomeMenu(SyMenu* menu);
    // Exactly that class, not a subclass.
    SyView* FindView(wxClassInfo* classInfo) const;
    SyView* FindOrCreateView(wxClassInfo* classInfo);
    void DeleteViews();
    // Deletes the views and the controller with its menus.
    void Clear();
    // The menu panel is going: forget its controls.
    void ForgetControls();

    // Takes ownership; deletes the previous controller.
    void SetMenuController(SyMenuController* controller);
    SyMenuController* GetMenuController() const { return m_menuController; }

    SyMenuListCtrl* GetMenuListCtrl() const { return m_menuListCtrl; }
    void SetMenuListCtrl(SyMenuListCtrl* ctrl) { m_menuListCtrl = ctrl; }
    SyContainerCtrl* GetContainerCtrl() const { return m_containerCtrl; }
    void SetContainerCtrl(SyContainerCtrl* ctrl) { m_containerCtrl = ctrl; }
    SyPagerCtrl* GetViewPagerCtrl() const { return m_viewPagerCtrl; }
    void SetViewPagerCtrl(SyPagerCtrl* ctrl) { m_viewPagerCtrl = ctrl; }
    wxTextCtrl* GetTitleCtrl() const { return m_titleCtrl; }
    void SetTitleCtrl(wxTextCtrl* ctrl) { m_titleCtrl = ctrl; }
    wxTextCtrl* GetDescriptionCtrl() const { return m_descriptionCtrl; }
    void SetDescriptionCtrl(wxTextCtrl* ctrl) { m_descriptionCtrl = ctrl; }

    SyView* GetCurrentView() const { return m_currentView; }
    const std::vector<SyView*>& GetViews() const { return m_views; }
    wxString GetHomeText() const { return m_homeText; }
    void SetHomeText(const wxString& text) { m_homeText = text; }
    int GetModalCount() const { return m_modalCount; }

    SyVisualSettings& GetVisualSettings() { return m_visualSettings; }
    SySpeech& GetSpeech() { return m_speech; }
    wxShortcutManager* GetShortcutManager() const { return m_shortcutManager; }
    void SetShortcutManager(wxShortcutManager* manager) { m_shortcutManager = manager; }

private:
    static SyViewManager* sm_viewManager;

    std::vector<SyView*> m_views;
    SyView* m_currentView;
    SyMenuListCtrl* m_menuListCtrl;
    SyContainerCtrl* m_containerCtrl;
    SyPagerCtrl* m_viewPagerCtrl;
    wxTextCtrl* m_titleCtrl;
    wxTextCtrl* m_descriptionCtrl;
    SyMenuController* m_menuController;
    wxString m_homeText;
    int m_modalCount;
    SyVisualSettings m_visualSettings;
    SySpeech m_speech;
    wxShortcutManager* m_shortcutManager;

    wxDECLARE_ABSTRACT_CLASS(SyViewManager);
    wxDECLARE_NO_COPY_CLASS(SyViewManager);
};
