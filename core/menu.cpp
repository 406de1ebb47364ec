/*
 * Keeps a tree in which menus own their items and an item may lead to a submenu, together with a
 * process-wide list of menus waiting to be deleted. A menu being destroyed leaves that list, and
 * the batch in progress, before it unlinks from its parent item and deletes its items.
 */
#include "core/menu.h"

#include "core/menuitem.h"

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(SyMenu, wxEvtHandler);

namespace
{
std::vector<SyMenu*>& PendingMenus()
{
    // Created on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<SyMenu*> pending;
    return pending;
}

// The batch DeletePendingMenus is working through, so that a menu deleted by another one
// in the same batch is not deleted twice.
std::vector<SyMenu*>*& DeletionBatch()
{
    static std::vector<SyMenu*>* batch = nullptr;
    return batch;
}

void Forget(std::vector<SyMenu*>& menus, const SyMenu* menu)
{
    menus.erase(std::remove(menus.begin(), menus.end(), menu), menus.end());
}
} // namespace

SyMenu::SyMenu(const wxString& title, const wxString& description)
{
    Init();
    m_title = title;
    m_description = description;
}

SyMenu::~SyMenu()
{
    Forget(PendingMenus(), this);
    if (DeletionBatch())
        Forget(*DeletionBatch(), this);

    if (m_parentItem)
        m_parentItem->SetSubMenu(nullptr);
    DeleteItems();
}

void SyMenu::Init()
{
    m_parentItem = nullptr;
    m_selection = 0;
    m_modal = false;
}

// The menu takes ownership, and the item must not be null.
void SyMenu::AddItem(SyMenuItem* item)
{
    m_items.push_back(item);
    item->SetParentMenu(this);
}

void SyMenu::RemoveItem(SyMenuItem* item)
{
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found != m_items.end())
        m_items.erase(found);
}

void SyMenu::DeleteItems()
{
    // Each item takes itself out of the array when it is destroyed.
    while (!m_items.empty())
    {
        SyMenuItem* item = m_items.front();
        // An item that names another menu as its parent would not take itself out of this array,
        // and the loop would meet the deleted item again.
        if (item->GetParentMenu() != this)
            m_items.erase(m_items.begin());
        delete item;
    }
}

void SyMenu::DetachFromParentItem()
{
    if (m_parentItem)
        m_parentItem->SetSubMenu(nullptr);
    m_parentItem = nullptr;
}

SyMenuItem* SyMenu::FindItemById(const wxString& id) const
{
    for (SyMenuItem* item : m_items)
        if (item->GetId() == id)
            return item;
    return nullptr;
}

SyMenuItem* SyMenu::GetSelectedItem() const
{
    if (m_selection < 0 || m_selection >= static_cast<int>(m_items.size()))
        return nullptr;
    return m_items[m_selection];
}

bool SyMenu::TransferDataToMenu(bool recurse)
{
    for (SyMenuItem* item : m_items)
        item->TransferDataToMenu(recurse);
    return true;
}

bool SyMenu::TransferDataFromMenu(bool recurse)
{
    for (SyMenuItem* item : m_items)
        item->TransferDataFromMenu(recurse);
    return true;
}

void SyMenu::Copy(const SyMenu& source)
{
    m_title = source.m_title;
    m_description = source.m_description;
    m_selection = source.m_selection;
    m_modal = source.m_modal;

    // The source must be another menu, since the items here are deleted before the source's are
    // cloned. The parent item is not copied: this menu keeps its place in the tree.
    DeleteItems();
    for (SyMenuItem* item : source.m_items)
        AddItem(item->Clone());
}

void ScheduleMenuDeletion(SyMenu* menu)
{
    if (!menu || IsMenuDeletionPending(menu))
        return;
    PendingMenus().push_back(menu);
}

bool IsMenuDeletionPending(const SyMenu* menu)
{
    const std::vector<SyMenu*>& pending = PendingMenus();
    return std::find(pending.begin(), pending.end(), menu) != pending.end();
}

void DeletePendingMenus()
{
    // Deleting a menu can schedule another: the list is swapped out first, and what is scheduled
    // meanwhile waits for the next pass.
    std::vector<SyMenu*> batch;
    batch.swap(PendingMenus());
    DeletionBatch() = &batch;
    while (!batch.empty())
    {
        SyMenu* menu = batch.front();
        // Taken out before the deletion, which may shrink the batch further. If deleting A also
        // deletes B, B leaves the batch through its destructor, so the loop restarts from the
        // front each time.
        batch.erase(batch.begin());
        delete menu;
    }
    DeletionBatch() = nullptr;
}
