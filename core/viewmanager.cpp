/*
 * Keeps the application's views and switches between them, with at most one current, and carries
 * the menu controller, control pointers and speech service they share. A view is created on the
 * first request for its class, kept for reuse and owned by the manager until DeleteViews. ShowView
 * hides the current view before it activates the next, and a view's active flag changes after its
 * own Activate or Deactivate has succeeded.
 */
#include "core/viewmanager.h"

#include "core/menucontroller.h"
#include "core/menulistctrl.h"
#include "core/view.h"

#include <wx/app.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_ABSTRACT_CLASS(SyViewManager, wxEvtHandler);

SyViewManager* SyViewManager::sm_viewManager = nullptr;

SyViewManager::SyViewManager()
{
    Init();
}

SyViewManager::~SyViewManager()
{
    // A manager made later may have taken over the global pointer, which is then left as it is.
    // Cleared before the views are deleted, so Get() gives null while they go.
    if (sm_viewManager == this)
        sm_viewManager = nullptr;
    Clear();
}

void SyViewManager::Init()
{
    sm_viewManager = this;
    m_currentView = nullptr;
    m_menuListCtrl = nullptr;
    m_containerCtrl = nullptr;
    m_viewPagerCtrl = nullptr;
    m_titleCtrl = nullptr;
    m_descriptionCtrl = nullptr;
    m_menuController = nullptr;
    m_shortcutManager = nullptr;
    m_modalCount = 0;
}

void SyViewManager::SetMenuController(SyMenuController* controller)
{
    // Setting the same controller again must not delete it.
    if (m_menuController != controller)
        delete m_menuController;
    m_menuController = controller;
}

bool SyViewManager::ShowView(SyView* view, SyResource* resource)
{
    if (m_currentView && m_currentView == view)
        return true;
    if (m_currentView)
        HideView(m_currentView);
    // The old view has been asked to hide by now and is not shown again if this fails.
    if (!view->Activate(this, resource))
        return false;
    view->SetActive(true);
    m_currentView = view;
    return true;
}

bool SyViewManager::HideView(SyView* view)
{
    // A view can refuse by returning false; it then keeps its active flag and its place as current
    // view.
    if (!view->Deactivate(this))
        return false;
    if (view == m_currentView)
        m_currentView = nullptr;
    view->SetActive(false);
    return true;
}

bool SyViewManager::SetModal(bool begin)
{
    // Counts nested menus: two begins and one end leave 1.
    m_modalCount += begin ? 1 : -1;
    return true;
}

bool SyViewManager::ShowHomeView()
{
    wxClassInfo* summaryClass = wxClassInfo::FindClass(wxT("SySummaryView"));
    SyView* view = summaryClass ? FindOrCreateView(summaryClass) : nullptr;
    if (view && view->IsKindOf(summaryClass))
    {
        ShowView(view, nullptr);
        // Comes after ShowView because the text goes into a control inside the view's page.
        view->SetSummaryText(m_homeText);
    }
    if (m_menuListCtrl)
        m_menuListCtrl->SetFocus();
    return true;
}

bool SyViewManager::UpdateAppearance(wxWindow* window, int flags)
{
    if (m_menuController)
        m_menuController->ApplyVisualSettings(flags);
    wxAppConsole* app = wxAppConsole::GetInstance();
    // Only a wxApp has a top window; a console application sends no event unless a window is
    // passed.
    if (!window && app && app->IsKindOf(wxCLASSINFO(wxApp)))
        window = static_cast<wxApp*>(app)->GetTopWindow();
    if (window)
    {
        wxSysColourChangedEvent event;
        event.SetEventObject(window);
        event.SetId(flags);
        window->GetEventHandler()->ProcessEvent(event);
    }
    return true;
}

bool SyViewManager::StopSpeech()
{
    return m_speech.GetChannel(SySpeechChannelMain, false).Stop();
}

bool SyViewManager::IsSpeakingOrPaused()
{
    SySpeechChannel& main = m_speech.GetChannel(SySpeechChannelMain, false);
    return main.IsSpeaking() || main.IsPaused();
}

bool SyViewManager::OnIdle()
{
    if (m_menuController)
        m_menuController->OnIdle();
    return true;
}

bool SyViewManager::ShowHomeMenu(SyMenu* menu)
{
    // Having no controller counts as success.
    return m_menuController ? m_menuController->ShowHomeMenu(menu) : true;
}

SyView* SyViewManager::FindView(wxClassInfo* classInfo) const
{
    for (SyView* view : m_views)
        if (view->GetClassInfo() == classInfo)
            return view;
    return nullptr;
}

SyView* SyViewManager::FindOrCreateView(wxClassInfo* classInfo)
{
    if (SyView* view = FindView(classInfo))
        return view;
    if (!classInfo || !classInfo->IsDynamic())
        return nullptr;
    std::unique_ptr<wxObject> object(classInfo->CreateObject());
    // What is not a view is not kept.
    if (!object || !object->IsKindOf(wxCLASSINFO(SyView)))
        return nullptr;
    SyView* view = static_cast<SyView*>(object.release());
    view->SetViewManager(this);
    m_views.push_back(view);
    return view;
}

void SyViewManager::DeleteViews()
{
    if (m_currentView)
        HideView(m_currentView);
    while (!m_views.empty())
    {
        SyView* view = m_views.front();
        view->Uninitialize(this);
        // Taken out of the list before the delete, so FindView cannot return a view that is being
        // destroyed.
        m_views.erase(m_views.begin());
        // Still set if the view refused to be hidden above; the pointer must not outlive the view.
        if (view == m_currentView)
            m_currentView = nullptr;
        delete view;
    }
}

void SyViewManager::Clear()
{
    // Views go first, while the controller still exists for their Deactivate and Uninitialize.
    DeleteViews();
    SetMenuController(nullptr);
}

void SyViewManager::ForgetControls()
{
    // Clears the pointers only; no control is deleted.
    m_menuListCtrl = nullptr;
    m_containerCtrl = nullptr;
    m_viewPagerCtrl = nullptr;
    m_titleCtrl = nullptr;
    m_descriptionCtrl = nullptr;
}
