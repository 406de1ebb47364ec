/*
 * Implements what menu items do when selected or activated. Selecting puts the item's description
 * into the view manager's text box; activating either sends a menu event to a target or moves the
 * controller up a level. Both Activate methods return null, so neither names a menu to show next.
 */
#include "core/activator.h"

#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "core/viewmanager.h"

#include <wx/textctrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(SyActivator, wxEvtHandler);
wxIMPLEMENT_DYNAMIC_CLASS(SyEventActivator, SyActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyUpActivator, SyActivator);

bool SyActivator::OnSelect(SyMenuController* controller, SyMenuItem* item)
{
    SyViewManager* viewManager = controller ? controller->GetViewManager() : nullptr;
    wxTextCtrl* descriptionBox = viewManager ? viewManager->GetDescriptionCtrl() : nullptr;
    if (descriptionBox && item)
        descriptionBox->SetValue(item->GetDescription());
    return true;
}

SyActivator* SyEventActivator::Clone() const
{
    // The clone shares the target pointer and does not own it, so the target must outlive both
    // activators or be reset.
    SyEventActivator* activator = new SyEventActivator;
    activator->Copy(*this);
    activator->m_target = m_target;
    activator->m_commandId = m_commandId;
    return activator;
}

SyMenu* SyEventActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    if (m_target)
    {
        wxCommandEvent event(wxEVT_MENU, m_commandId);
        event.SetEventObject(item);
        // The handler runs to its end before Activate returns; it can get the menu item from the
        // event object.
        m_target->ProcessEvent(event);
    }
    return nullptr;
}

SyActivator* SyUpActivator::Clone() const
{
    SyUpActivator* activator = new SyUpActivator;
    activator->Copy(*this);
    return activator;
}

SyMenu* SyUpActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    if (controller)
        controller->GoUp();
    return nullptr;
}
