/*
 * Gives a menu entry its life cycle, its deep copy and its route for events. An item deletes its
 * submenu, data, activator and validator with itself, while the parent menu is a link it does not
 * own. Clone() makes a fresh item and lets Copy() replace its parts through the setters, which
 * link the copies to their new owner. Events and data transfers walk the tree in opposite
 * directions: an event climbs through the parent menus, a transfer goes down through the submenus.
 */
#include "core/menuitem.h"

#include "core/activator.h"
#include "core/menu.h"

#include <wx/intl.h>

wxIMPLEMENT_ABSTRACT_CLASS(SyMenuItemData, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(SyValidator, wxEvtHandler);
wxIMPLEMENT_DYNAMIC_CLASS(SyMenuItem, wxEvtHandler);
wxIMPLEMENT_DYNAMIC_CLASS(SyGoUpMenuItem, SyMenuItem);

SyMenuItem::SyMenuItem(const wxString& label, const wxString& description, const wxString& id,
                       SyActivator* activator)
{
    // SetActivator() deletes the activator it replaces, so the pointers must be null before it
    // runs.
    Init();
    m_label = label;
    m_description = description;
    m_id = id;
    SetActivator(activator);
}

SyMenuItem::~SyMenuItem()
{
    // The parent menu must drop its pointer first, or it would keep one to a deleted item.
    if (m_parentMenu)
        m_parentMenu->RemoveItem(this);
    delete m_submenu;
    delete m_data;
    delete m_activator;
    delete m_validator;
}

void SyMenuItem::Init()
{
    m_submenu = nullptr;
    m_data = nullptr;
    m_parentMenu = nullptr;
    m_activator = nullptr;
    m_validator = nullptr;
    m_style = 0;
    m_enabled = true;
    m_dynamic = false;
}

bool SyMenuItem::ProcessEvent(wxEvent& event)
{
    if (ProcessEventLocally(event))
        return true;
    if (m_activator && m_activator->ProcessEventLocally(event))
        return true;
    if (!event.IsCommandEvent() || !m_parentMenu)
        return false;
    if (m_parentMenu->ProcessEventLocally(event))
        return true;
    // Recursion does the climbing: the item that owns the menu repeats the whole sequence, and a
    // menu without such an item ends it with false.
    SyMenuItem* owner = m_parentMenu->GetParentItem();
    return owner && owner->ProcessEvent(event);
}

SyMenuItem* SyMenuItem::Clone() const
{
    SyMenuItem* item = new SyMenuItem;
    item->Copy(*this);
    return item;
}

bool SyMenuItem::TransferDataToMenu(bool recurse)
{
    if (m_validator)
        m_validator->TransferDataToMenu();
    if (recurse && m_submenu)
        m_submenu->TransferDataToMenu(recurse);
    return true;
}

bool SyMenuItem::TransferDataFromMenu(bool recurse)
{
    if (m_validator)
        m_validator->TransferDataFromMenu();
    if (recurse && m_submenu)
        m_submenu->TransferDataFromMenu(recurse);
    return true;
}

void SyMenuItem::Copy(const SyMenuItem& source)
{
    SetData(source.m_data ? source.m_data->Clone() : nullptr);
    // The clones' own Copy keeps the source item as owner: installing them makes this item it.
    SetActivator(source.m_activator ? source.m_activator->Clone() : nullptr);
    SetValidator(source.m_validator ? source.m_validator->Clone() : nullptr);

    m_id = source.m_id;
    m_style = source.m_style;
    m_label = source.m_label;
    m_kind = source.m_kind;
    m_description = source.m_description;
    m_dynamic = source.m_dynamic;
    m_enabled = source.m_enabled;

    // SetSubMenu() only overwrites the pointer, so the old submenu has to be deleted here. The
    // parent menu is not copied, so a fresh clone is in no menu yet.
    delete m_submenu;
    m_submenu = nullptr;
    if (source.m_submenu)
    {
        SyMenu* menu = new SyMenu;
        menu->Copy(*source.m_submenu);
        SetSubMenu(menu);
    }
}

void SyMenuItem::SetActivator(SyActivator* activator)
{
    if (m_activator != activator)
        delete m_activator;
    m_activator = activator;
    if (m_activator)
        m_activator->SetOwnerItem(this);
}

void SyMenuItem::SetValidator(SyValidator* validator)
{
    if (m_validator != validator)
        delete m_validator;
    m_validator = validator;
    if (m_validator)
        m_validator->SetOwnerItem(this);
}

void SyMenuItem::SetSubMenu(SyMenu* menu)
{
    m_submenu = menu;
    if (menu)
        menu->SetParentItem(this);
}

void SyMenuItem::SetData(SyMenuItemData* data)
{
    if (m_data != data)
        delete m_data;
    m_data = data;
}

int SyMenuItem::GetIndexInMenu() const
{
    // Callers that must tell this 0 from the first row check GetParentMenu() first, as
    // SyMenuListCtrl does.
    if (!m_parentMenu)
        return 0;
    const auto& items = m_parentMenu->GetItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == this)
            return static_cast<int>(i);
    return -1;
}

SyGoUpMenuItem::SyGoUpMenuItem()
    : SyMenuItem(_("Go Up"), _("Go up to the previous menu"), wxT("GO UP"), new SyUpActivator)
{
    SetStyle(SyMenuStyleBold);
}

SyMenuItem* SyGoUpMenuItem::Clone() const
{
    // Copy() deletes the activator made by the constructor and installs a clone of this item's.
    SyGoUpMenuItem* item = new SyGoUpMenuItem;
    item->Copy(*this);
    return item;
}
