/*
 * Keeps an on/off row's state, label and bound variable in step. Activation flips the state,
 * writes it to the variable, redraws and announces the row, and sends the event last. In the other
 * direction, idle updates and the moment before showing pull the variable into the item, so a
 * change made by the program reaches the label.
 */
#include "menuitems/toggleitem.h"

#include "core/menucontroller.h"
#include "core/speechevent.h"
#include "core/stringtoid.h"
#include "menuitems/kindof.h"

#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyToggleMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyToggleActivator, SyActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyToggleValidator, SyValidator);

SyToggleMenuItem::SyToggleMenuItem(const wxString& offLabel, const wxString& onLabel, const wxString& description,
                                   const wxString& id, bool state)
    : m_state(false)
{
    Create(offLabel, onLabel, description, id, state);
}

void SyToggleMenuItem::Create(const wxString& offLabel, const wxString& onLabel, const wxString& description,
                              const wxString& id, bool state)
{
    SetLabel(offLabel);
    SetDescription(description);
    SetId(id);
    SetKind(_("toggle"));
    m_offLabel = offLabel;
    m_onLabel = onLabel;
    m_state = state;
    // Needs the state and both labels stored first, as it picks one of them.
    SetLabel(m_state ? m_onLabel : m_offLabel);
    SetActivator(new SyToggleActivator);
}

SyMenuItem* SyToggleMenuItem::Clone() const
{
    SyToggleMenuItem* item = new SyToggleMenuItem;
    item->Copy(*this);
    return item;
}

void SyToggleMenuItem::Copy(const SyToggleMenuItem& source)
{
    SyMenuItem::Copy(source);
    m_state = source.m_state;
    m_offLabel = source.m_offLabel;
    m_onLabel = source.m_onLabel;
}

// Changes only the item: the bound variable and the event are left to the caller, so loading from
// the variable raises no event.
bool SyToggleMenuItem::SetToggleValue(bool state)
{
    m_state = state;
    SetLabel(m_state ? m_onLabel : m_offLabel);
    return true;
}

void SyToggleMenuItem::SendToggleEvent(bool state)
{
    wxCommandEvent event(wxEVT_CHECKBOX, SyStringToId(GetId()));
    event.SetInt(state ? 1 : 0);
    event.SetEventObject(this);
    ProcessEvent(event);
}

SyActivator* SyToggleActivator::Clone() const
{
    SyToggleActivator* activator = new SyToggleActivator;
    activator->Copy(*this);
    return activator;
}

SyMenu* SyToggleActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    SyToggleMenuItem* toggle = KindOf<SyToggleMenuItem>(GetOwnerItem());
    if (!toggle)
        return nullptr;
    // For a row that is off, this stores true and shows the on label; the variable then becomes
    // true and the event carries 1.
    toggle->SetToggleValue(!toggle->GetToggleValue());
    toggle->TransferDataFromMenu(false);
    // Redrawn after the flip, so that the new label is the one painted.
    if (controller && item)
        controller->RefreshItem(item);
    // Drops the announcement queued when the activation began: the item is heard once, new label.
    if (controller)
        controller->EmitSpeechCommand(wxT("ACTIVATEITEM"), SyShowMenuReasonDescend, SySpeechFlagClearChannel);
    // Sent last, when variable and label already agree with it. The state is read back because
    // SetToggleValue is virtual and an override may settle on another value.
    toggle->SendToggleEvent(toggle->GetToggleValue());
    return nullptr;
}

bool SyToggleActivator::OnIdleUpdate(SyMenuController* controller, SyMenuItem* item)
{
    SyToggleMenuItem* toggle = KindOf<SyToggleMenuItem>(GetOwnerItem());
    if (!toggle)
        return false;
    // The variable is read before the label is chosen; the other order would show the label of the
    // previous state.
    toggle->TransferDataToMenu(false);
    toggle->SetLabel(toggle->GetToggleValue() ? toggle->GetOnLabel() : toggle->GetOffLabel());
    return true;
}

bool SyToggleActivator::BeforeShow(SyMenuController* controller, SyMenuItem* item)
{
    // The update works on the owner item and uses neither argument, so nulls will do.
    return OnIdleUpdate(nullptr, nullptr);
}

bool SyToggleValidator::TransferDataFromMenu()
{
    // Does nothing, yet reports success, when no variable is bound or the owner is not a toggle.
    if (SyToggleMenuItem* toggle = BoundItem<SyToggleMenuItem>())
        *m_variable = toggle->GetToggleValue();
    return true;
}

bool SyToggleValidator::TransferDataToMenu()
{
    if (SyToggleMenuItem* toggle = BoundItem<SyToggleMenuItem>())
        toggle->SetToggleValue(*m_variable);
    return true;
}
