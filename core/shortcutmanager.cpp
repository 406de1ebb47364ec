/*
 * Keeps a list of named shortcuts, moves it to and from a wxConfigBase, and turns it into
 * accelerator tables and menu labels. The owner has to add the shortcuts first, because Load only
 * updates entries already in the list and takes the defaults from it. A shortcut's name ties it to
 * its stored values, its command id ties it to menu items and accelerator entries. Tables and
 * labels are built on request, so after an edit, a Load or a RestoreDefaults the window and its
 * menus must be updated again.
 */
#include "core/shortcutmanager.h"

#include <wx/confbase.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace
{
// The slash makes this a config group: the flags of a shortcut named Open are the entry
// "Open-Flags" in the group "Shortcuts".
const wxString kGroup = "Shortcuts/";
}

wxShortcutItem::wxShortcutItem(int id, const wxString& name, const wxString& category,
                               const wxString& description, int flags, int keyCode)
{
    Init();
    m_id = id;
    m_name = name;
    m_category = category;
    m_description = description;
    m_flags = flags;
    m_keyCode = keyCode;
}

void wxShortcutItem::Init()
{
    m_id = 0;
    m_enabled = true;
    m_flags = 0;
    m_keyCode = 0;
}

// With keepId the target takes over name, texts and keys but goes on triggering its own command.
void wxShortcutItem::Copy(const wxShortcutItem& other, bool keepId)
{
    if (!keepId)
        m_id = other.m_id;
    m_enabled = other.m_enabled;
    m_name = other.m_name;
    m_category = other.m_category;
    m_description = other.m_description;
    m_flags = other.m_flags;
    m_keyCode = other.m_keyCode;
}

bool wxShortcutItem::operator==(const wxShortcutItem& other) const
{
    return m_enabled == other.m_enabled && m_name == other.m_name &&
           m_category == other.m_category && m_description == other.m_description &&
           m_flags == other.m_flags && m_keyCode == other.m_keyCode;
}

wxShortcutItemArray& wxShortcutItemArray::operator=(const wxShortcutItemArray& other)
{
    // Clearing first would destroy the very items about to be copied if both sides were the same
    // array.
    if (&other == this)
        return *this;
    m_items.clear();
    for (const auto& item : other.m_items)
        Add(*item);
    return *this;
}

// The first of several equal names wins. The pointer leads to the manager's own item, so changes
// through it take effect; it survives a later Add, because items are allocated singly, but not
// RestoreDefaults.
wxShortcutItem* wxShortcutManager::FindByName(const wxString& name) const
{
    for (size_t i = 0; i < m_shortcuts.GetCount(); ++i)
    {
        if (m_shortcuts[i].GetName() == name)
            return &m_shortcuts[i];
    }
    return nullptr;
}

wxShortcutItem* wxShortcutManager::FindById(int id) const
{
    for (size_t i = 0; i < m_shortcuts.GetCount(); ++i)
    {
        if (m_shortcuts[i].GetId() == id)
            return &m_shortcuts[i];
    }
    return nullptr;
}

wxShortcutItem* wxShortcutManager::GetItem(int index) const
{
    if (index < 0 || size_t(index) >= m_shortcuts.GetCount())
        return nullptr;
    return &m_shortcuts[index];
}

// Matches are appended, so the caller clears the array when it wants only this search. Key and
// flags must both agree: Ctrl+S does not clash with Ctrl+Shift+S.
void wxShortcutManager::FindClashes(wxShortcutItemArray& clashes, const wxShortcutItem& item,
                                    int excludeId) const
{
    for (size_t i = 0; i < m_shortcuts.GetCount(); ++i)
    {
        const wxShortcutItem& shortcut = m_shortcuts[i];
        if (shortcut.GetKeyCode() == item.GetKeyCode() && shortcut.GetFlags() == item.GetFlags() &&
            (excludeId == -1 || shortcut.GetId() != excludeId))
            clashes.Add(shortcut);
    }
}

bool wxShortcutManager::Save(wxConfigBase& config) const
{
    for (size_t i = 0; i < m_shortcuts.GetCount(); ++i)
    {
        const wxShortcutItem& shortcut = m_shortcuts[i];
        // Entries hang on the name, so renaming a shortcut leaves its stored values behind. Id and
        // category are not written; Load keeps the registered ones.
        const wxString key = kGroup + shortcut.GetName();
        config.Write(key + "-Enabled", shortcut.IsEnabled());
        config.Write(key + "-Description", shortcut.GetDescription());
        config.Write(key + "-Flags", long(shortcut.GetFlags()));
        config.Write(key + "-KeyCode", long(shortcut.GetKeyCode()));
    }
    return true;
}

bool wxShortcutManager::Load(wxConfigBase& config)
{
    // Loading again must not turn the stored values into the defaults.
    if (!m_defaultsStored)
        StoreDefaults();

    for (size_t i = 0; i < m_shortcuts.GetCount(); ++i)
    {
        wxShortcutItem& shortcut = m_shortcuts[i];
        const wxString key = kGroup + shortcut.GetName();

        bool enabled;
        // Read returns false for a missing entry and leaves the local variable unset, so it is
        // used only on true and the registered value stays otherwise.
        if (config.Read(key + "-Enabled", &enabled))
            shortcut.Enable(enabled);
        wxString description;
        if (config.Read(key + "-Description", &description))
            shortcut.SetDescription(description);
        long flags;
        if (config.Read(key + "-Flags", &flags))
            shortcut.SetFlags(int(flags));
        long keyCode;
        // The range is tested on the long, before the cast to int can cut anything off.
        if (config.Read(key + "-KeyCode", &keyCode) && keyCode > 0 && keyCode <= 0x10FFFF &&
            !GetShortcutKeyName(int(keyCode)).empty())
            shortcut.SetKeyCode(int(keyCode));
    }
    return true;
}

void wxShortcutManager::StoreDefaults()
{
    // A deep copy, so later edits of the list do not reach the defaults.
    m_defaults = m_shortcuts;
    m_defaultsStored = true;
}

void wxShortcutManager::RestoreDefaults()
{
    // Needs an earlier Load or StoreDefaults: until then the defaults are an empty array and the
    // list would be emptied.
    m_shortcuts = m_defaults;
}

wxAcceleratorTable wxShortcutManager::CreateAcceleratorTable() const
{
    std::vector<wxAcceleratorEntry> entries;
    for (size_t i = 0; i < m_shortcuts.GetCount(); ++i)
    {
        const wxShortcutItem& shortcut = m_shortcuts[i];
        // A key with no name would make an entry wx cannot handle.
        if (shortcut.IsEnabled() && !GetShortcutKeyName(shortcut.GetKeyCode()).empty())
            entries.emplace_back(shortcut.GetFlags(), shortcut.GetKeyCode(), shortcut.GetId());
    }
    if (entries.empty())
        return wxAcceleratorTable();
    return wxAcceleratorTable(int(entries.size()), entries.data());
}

bool wxShortcutManager::SetAcceleratorTable(wxWindow* window) const
{
    if (window)
        window->SetAcceleratorTable(CreateAcceleratorTable());
    return true;
}

bool wxShortcutManager::UpdateMenuBar(wxMenuBar* menuBar) const
{
    if (!menuBar)
        return true;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
        UpdateMenu(menuBar->GetMenu(i));
    return true;
}

bool wxShortcutManager::UpdateMenu(wxMenu* menu) const
{
    if (!menu)
        return true;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (const wxShortcutItem* shortcut = FindById(item->GetId()))
        {
            // Cutting at the tab first lets the update be repeated: "Open\tCtrl+O" becomes "Open"
            // and then "Open\tCtrl+P", not a label with two tabs. Without a text the label stays
            // as it is.
            const wxString text = GetMenuShortcutString(*shortcut);
            if (!text.empty())
                item->SetItemLabel(item->GetItemLabel().BeforeFirst('\t') + "\t" + text);
        }
        if (item->GetSubMenu())
            UpdateMenu(item->GetSubMenu());
    }
    return true;
}

wxString wxShortcutManager::GetReadableShortcutName(const wxShortcutItem& item) const
{
    return FormatShortcut(item.GetFlags(), item.GetKeyCode(), SyShortcutSpoken);
}

wxString wxShortcutManager::GetMenuShortcutString(const wxShortcutItem& item) const
{
    return FormatShortcut(item.GetFlags(), item.GetKeyCode(), SyShortcutMenu);
}
