#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <vector>

class SyMenuItem;

// An ordered, owning list of menu items: one node of the menu tree shown in the menu list.
class SyMenu : public wxEvtHandler
{
public:
    SyMenu() { Init(); }
    SyMenu(const wxString& title, const wxString& description);
    ~SyMenu() override;

    void Init();

    void AddItem(SyMenuItem* item);
    // Takes the item out without deleting it; nothing happens when it is not here.
    void RemoveItem(SyMenuItem* item);
    void DeleteItems();

    // Clears the parent item's submenu pointer and this menu's parent item.
    void DetachFromParentItem();

    // The first item whose id equals id exactly, else null.
    SyMenuItem* FindItemById(const wxString& id) const;
    // Null when the selection is -1 or out of range.
    SyMenuItem* GetSelectedItem() const;

    virtual bool TransferDataToMenu(bool recurse);
    virtual bool TransferDataFromMenu(bool recurse);

    void Copy(const SyMenu& source);

    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    int GetSelection() const { return m_selection; }
    void SetSelection(int selection) { m_selection = selection; }
    bool IsModal() const { return m_modal; }
    void SetModal(bool modal) { m_modal = modal; }
    SyMenuItem* GetParentItem() const { return m_parentItem; }
    void SetParentItem(SyMenuItem* item) { m_parentItem = item; }

    size_t GetCount() const { return m_items.size(); }
    SyMenuItem* GetItem(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }
    const std::vector<SyMenuItem*>& GetItems() const { return m_items; }

private:
    std::vector<SyMenuItem*> m_items;
    wxString m_title;
    wxString m_description;
    SyMenuItem* m_parentItem;
    int m_selection;
    bool m_modal;

    wxDECLARE_DYNAMIC_CLASS(SyMenu);
    wxDECLARE_NO_COPY_CLASS(SyMenu);
};

// Menus replaced while events are being dispatched are deleted at the next idle pass, never at
// once. Scheduling a menu twice keeps one entry; a menu deleted some other way leaves the list.
void ScheduleMenuDeletion(SyMenu* menu);
void DeletePendingMenus();
bool IsMenuDeletionPending(const SyMenu* menu);
