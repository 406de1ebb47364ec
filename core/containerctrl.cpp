/*
 * Builds the main panel and routes its input to a menu controller that is attached after
 * construction. Creating the panel makes the controls and starts a timer; the timer wakes the idle
 * loop, and idle passes are handed to the controller's view manager. Until a controller is set,
 * the buttons are disabled, Escape is passed on like other keys, and idle passes do no work here.
 */
#include "core/containerctrl.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menulistctrl.h"
#include "core/pagerctrl.h"
#include "core/windowutils.h"
#include "core/viewmanager.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyContainerCtrl, wxPanel);

// With wxID_ANY the key handler also hears any other list control below this panel whose key
// events propagate up to it, not just the menu list.
wxBEGIN_EVENT_TABLE(SyContainerCtrl, wxPanel)
    EVT_BUTTON(SyContainerCtrlUpButtonId, SyContainerCtrl::OnUp)
    EVT_UPDATE_UI(SyContainerCtrlUpButtonId, SyContainerCtrl::OnUpdateUp)
    EVT_BUTTON(SyContainerCtrlHomeButtonId, SyContainerCtrl::OnHome)
    EVT_UPDATE_UI(SyContainerCtrlHomeButtonId, SyContainerCtrl::OnUpdateHome)
    EVT_LIST_KEY_DOWN(wxID_ANY, SyContainerCtrl::OnListKeyDown)
    EVT_IDLE(SyContainerCtrl::OnIdle)
    EVT_SYS_COLOUR_CHANGED(SyContainerCtrl::OnSysColourChanged)
wxEND_EVENT_TABLE()

void SyContainerCtrlWakeUpIdleTimer::Notify()
{
    // A timer tick alone gives no idle pass; waking the loop makes wx send one even though no
    // input came.
    wxWakeUpIdle();
}

SyContainerCtrl::SyContainerCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Init must run before Create: CreateControls fills the pointers that Init nulls, so the
    // reverse order would lose the controls.
    Init();
    Create(parent, id, pos, size, style);
}

SyContainerCtrl::~SyContainerCtrl()
{
    m_wakeUpTimer.Stop();
    // Menus still waiting for an idle pass to delete them go here, since this panel's idle handler
    // will not run again.
    DeletePendingMenus();
}

void SyContainerCtrl::Init()
{
    m_controller = nullptr;
    m_titleCtrl = nullptr;
    m_menuListCtrl = nullptr;
    m_viewPagerCtrl = nullptr;
    m_descriptionCtrl = nullptr;
}

bool SyContainerCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // A failure here leaves the control pointers null and the timer stopped.
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void SyContainerCtrl::CreateControls()
{
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(panelSizer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(column, 1, wxEXPAND);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(titleRow, 0, wxEXPAND);
    auto* titleLabel = new wxStaticText(this, wxID_STATIC, _("&Title:"));
    titleRow->Add(titleLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // A hidden window takes no room in a sizer, so the title field gets the whole row.
    titleLabel->Hide();
    m_titleCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_READONLY,
                                 wxDefaultValidator, wxT("text"));
    titleRow->Add(m_titleCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* middleRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(middleRow, 1, wxEXPAND);

    auto* menuColumn = new wxBoxSizer(wxVERTICAL);
    middleRow->Add(menuColumn, 1, wxEXPAND);
    menuColumn->Add(new wxStaticText(this, wxID_STATIC, _("&Menu:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_menuListCtrl = new SyMenuListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(200, 100),
                                        GetThemedBorderStyle() | wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    menuColumn->Add(m_menuListCtrl, 1, wxEXPAND | wxALL, 5);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    menuColumn->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL);
    buttonRow->Add(new wxButton(this, SyContainerCtrlUpButtonId, _("&Up")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(new wxButton(this, SyContainerCtrlHomeButtonId, _("&Home")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* viewColumn = new wxBoxSizer(wxVERTICAL);
    // Proportions 1 and 2 make the view column twice as wide as the menu column: a 900 pixel row
    // splits into about 300 and 600, as far as minimum sizes allow.
    middleRow->Add(viewColumn, 2, wxEXPAND);
    viewColumn->Add(new wxStaticText(this, wxID_STATIC, _("&View:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_viewPagerCtrl = new SyPagerCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1),
                                      GetThemedBorderStyle() | wxTAB_TRAVERSAL);
    viewColumn->Add(m_viewPagerCtrl, 1, wxEXPAND | wxALL, 5);

    m_descriptionCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 60),
                                       wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, wxT("text"));
    column->Add(m_descriptionCtrl, 0, wxEXPAND | wxALL, 5);

    // Ten ticks a second, so deferred work waits about 100 ms when nothing else causes an idle
    // pass.
    m_wakeUpTimer.Start(100);

    // The pager starts with one empty white page, so it has a page before anything else is added.
    auto* front = new wxPanel(m_viewPagerCtrl, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                              wxT("panel"));
    front->SetBackgroundColour(*wxWHITE);
    m_viewPagerCtrl->AddPage(front, wxT("Front"), true);
}

void SyContainerCtrl::OnUp(wxCommandEvent& event)
{
    if (m_controller)
        m_controller->GoUp();
}

void SyContainerCtrl::OnUpdateUp(wxUpdateUIEvent& event)
{
    // wx asks this repeatedly, so the button follows the controller's state without being told of
    // changes.
    event.Enable(m_controller && m_controller->CanGoUp());
}

void SyContainerCtrl::OnHome(wxCommandEvent& event)
{
    if (m_controller)
        m_controller->GoHome();
}

void SyContainerCtrl::OnUpdateHome(wxUpdateUIEvent& event)
{
    event.Enable(m_controller && m_controller->CanGoHome());
}

void SyContainerCtrl::OnListKeyDown(wxListEvent& event)
{
    // Escape in a list does the same as the Up button; other keys are skipped so that their usual
    // handling goes on.
    if (event.GetKeyCode() == WXK_ESCAPE && m_controller)
        m_controller->GoUp();
    else
        event.Skip();
}

void SyContainerCtrl::OnIdle(wxIdleEvent& event)
{
    if (m_controller && m_controller->GetViewManager())
        m_controller->GetViewManager()->OnIdle();
    event.Skip();
}

void SyContainerCtrl::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // Skipping the event afterwards lets wx's own handler pass the colour change on to the child
    // windows.
    Layout();
    event.Skip();
}
