#pragma once

#include "core/shortcutname.h"

#include <wx/accel.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxConfigBase;
class wxMenu;
class wxMenuBar;
class wxWindow;

// One named keyboard shortcut. The name is also its settings key and is never translated.
class wxShortcutItem : public wxObject
{
public:
    wxShortcutItem() { Init(); }
    wxShortcutItem(int id, const wxString& name, const wxString& category,
                   const wxString& description, int flags, int keyCode);
    wxShortcutItem(const wxShortcutItem& other) : wxObject() { Copy(other); }
    wxShortcutItem& operator=(const wxShortcutItem& other)
    {
        Copy(other);
        return *this;
    }

    void Init();
    // Every field; the command id too unless keepId.
    void Copy(const wxShortcutItem& other, bool keepId = false);
    // Equal in everything the user sees; the command id is not compared.
    bool operator==(const wxShortcutItem& other) const;
    bool operator!=(const wxShortcutItem& other) const { return !(*this == other); }

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    bool IsEnabled() const { return m_enabled; }
    void Enable(bool enable) { m_enabled = enable; }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetCategory() const { return m_category; }
    void SetCategory(const wxString& category) { m_category = category; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    // wxACCEL_ALT, wxACCEL_CTRL and wxACCEL_SHIFT bits.
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    int GetKeyCode() const { return m_keyCode; }
    void SetKeyCode(int keyCode) { m_keyCode = keyCode; }

private:
    int m_id;
    bool m_enabled;
    wxString m_name;
    wxString m_category;
    wxString m_description;
    int m_flags;
    int m_keyCode;
};

// An owning array of shortcut copies.
class wxShortcutItemArray
{
public:
    wxShortcutItemArray() = default;
    wxShortcutItemArray(const wxShortcutItemArray& other) { *this = other; }
    wxShortcutItemArray& operator=(const wxShortcutItemArray& other);

    void Add(const wxShortcutItem& item) { m_items.push_back(std::make_unique<wxShortcutItem>(item)); }
    void Clear() { m_items.clear(); }
    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    wxShortcutItem& Item(size_t index) const { return *m_items[index]; }
    wxShortcutItem& operator[](size_t index) const { return *m_items[index]; }

private:
    std::vector<std::unique_ptr<wxShortcutItem>> m_items;
};

// The named shortcuts with the defaults they were registered with, their settings, clash
// search, accelerator tables and the texts shown in menus and spoken.
class wxShortcutManager : public wxObject
{
public:
    wxShortcutManager() = default;

    void Add(const wxShortcutItem& item) { m_shortcuts.Add(item); }
    wxShortcutItem* FindByName(const wxString& name) const;
    wxShortcutItem* FindById(int id) const;
    wxShortcutItem* GetItem(int index) const;
    int GetCount() const { return int(m_shortcuts.GetCount()); }

    // Copies of every shortcut, enabled or not, on the same keys as the item, leaving out the
    // one with the command id excludeId (-1 leaves out nothing).
    void FindClashes(wxShortcutItemArray& clashes, const wxShortcutItem& item,
                     int excludeId = -1) const;

    virtual bool Save(wxConfigBase& config) const;
    // The registered set becomes the defaults on the first load; stored values then replace
    // the registered ones key by key. A stored key code that names no key is ignored.
    virtual bool Load(wxConfigBase& config);
    virtual void StoreDefaults();
    virtual void RestoreDefaults();
    // Enabled shortcuts only; an invalid table when there is none.
    virtual wxAcceleratorTable CreateAcceleratorTable() const;
    virtual bool SetAcceleratorTable(wxWindow* window) const;
    virtual bool UpdateMenuBar(wxMenuBar* menuBar) const;
    // Puts each item's shortcut after a tab in its label, submenus included.
    virtual bool UpdateMenu(wxMenu* menu) const;
    // "Control + Shift + LEFT".
    virtual wxString GetReadableShortcutName(const wxShortcutItem& item) const;
    // "Ctrl+Shift+LEFT".
    virtual wxString GetMenuShortcutString(const wxShortcutItem& item) const;

    const wxShortcutItemArray& GetShortcuts() const { return m_shortcuts; }
    const wxShortcutItemArray& GetDefaults() const { return m_defaults; }

private:
    wxShortcutItemArray m_shortcuts;
    wxShortcutItemArray m_defaults;
    bool m_defaultsStored = false;
};
