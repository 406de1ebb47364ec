#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

class wxListEvent;
class wxTextCtrl;
class SyMenuController;
class SyMenuListCtrl;
class SyPagerCtrl;

// Keeps idle passes coming while no input arrives: the menu system does its deferred work
// (activation, label refresh, speech, deletion of replaced menus) on idle events.
class SyContainerCtrlWakeUpIdleTimer : public wxTimer
{
public:
    void Notify() override;
};

enum SyContainerCtrlIds
{
    SyContainerCtrlUpButtonId = 10004,
    SyContainerCtrlHomeButtonId = 10005
};

// The main panel: the current menu's title, the menu list with Up and Home buttons, the view
// area where views show documents, and the selected item's description.
class SyContainerCtrl : public wxPanel
{
public:
    SyContainerCtrl() { Init(); }
    SyContainerCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE | wxTAB_TRAVERSAL);
    ~SyContainerCtrl() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE | wxTAB_TRAVERSAL);
    void CreateControls();

    SyMenuController* GetController() const { return m_controller; }
    void SetController(SyMenuController* controller) { m_controller = controller; }
    wxTextCtrl* GetTitleCtrl() const { return m_titleCtrl; }
    SyMenuListCtrl* GetMenuListCtrl() const { return m_menuListCtrl; }
    SyPagerCtrl* GetViewPagerCtrl() const { return m_viewPagerCtrl; }
    wxTextCtrl* GetDescriptionCtrl() const { return m_descriptionCtrl; }

private:
    void OnUp(wxCommandEvent& event);
    void OnUpdateUp(wxUpdateUIEvent& event);
    void OnHome(wxCommandEvent& event);
    void OnUpdateHome(wxUpdateUIEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    SyMenuController* m_controller;
    wxTextCtrl* m_titleCtrl;
    SyMenuListCtrl* m_menuListCtrl;
    SyPagerCtrl* m_viewPagerCtrl;
    wxTextCtrl* m_descriptionCtrl;
    SyContainerCtrlWakeUpIdleTimer m_wakeUpTimer;

    wxDECLARE_DYNAMIC_CLASS(SyContainerCtrl);
    wxDECLARE_EVENT_TABLE();
};
