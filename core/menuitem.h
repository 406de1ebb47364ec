#pragma once

#include <wx/event.h>
#include <wx/object.h>
#include <wx/string.h>

class SyActivator;
class SyMenu;
class SyMenuItem;

// Style bits of a menu item.
enum SyMenuStyleFlags
{
    SyMenuStyleBold = 0x01,
    SyMenuStyleItalic = 0x02, // bold wins when both are set
    SyMenuStyleMultiLine = 0x10 // a text entry for this item is multi-line
};

// Client data owned by a menu item and copied with it.
class SyMenuItemData : public wxObject
{
public:
    virtual SyMenuItemData* Clone() const = 0;

    wxDECLARE_ABSTRACT_CLASS(SyMenuItemData);
};

// Binds an item to a program variable or live object.
class SyValidator : public wxEvtHandler
{
public:
    SyValidator() : m_ownerItem(nullptr) {}

    // The item's value into the bound variable.
    virtual bool TransferDataFromMenu() { return false; }
    // The bound variable into the item.
    virtual bool TransferDataToMenu() { return false; }
    virtual SyValidator* Clone() const = 0;

    void Copy(const SyValidator& source) { m_ownerItem = source.m_ownerItem; }

    SyMenuItem* GetOwnerItem() const { return m_ownerItem; }
    void SetOwnerItem(SyMenuItem* item) { m_ownerItem = item; }

private:
    SyMenuItem* m_ownerItem;

    wxDECLARE_ABSTRACT_CLASS(SyValidator);
};

// One menu entry. It owns its submenu, data, activator and validator.
class SyMenuItem : public wxEvtHandler
{
public:
    SyMenuItem() { Init(); }
    SyMenuItem(const wxString& label, const wxString& description, const wxString& id,
               SyActivator* activator = nullptr);
    ~SyMenuItem() override;

    void Init();

    // A command event climbs item, activator, menu, the menu's own item and so on up to the
    // home menu; any other event stops at the item and its activator.
    bool ProcessEvent(wxEvent& event) override;

    virtual SyMenuItem* Clone() const;
    virtual bool TransferDataToMenu(bool recurse);
    virtual bool TransferDataFromMenu(bool recurse);

    void Copy(const SyMenuItem& source);

    // Deletes the current activator when it differs, and makes this item the new one's owner.
    void SetActivator(SyActivator* activator);
    SyActivator* GetActivator() const { return m_activator; }
    void SetValidator(SyValidator* validator);
    SyValidator* GetValidator() const { return m_validator; }

    // Stores the menu without deleting the previous submenu; links the menu back to this item.
    void SetSubMenu(SyMenu* menu);
    SyMenu* GetSubMenu() const { return m_submenu; }

    // The item's index in its menu, -1 when the menu does not hold it, 0 without a menu.
    int GetIndexInMenu() const;

    SyMenu* GetParentMenu() const { return m_parentMenu; }
    void SetParentMenu(SyMenu* menu) { m_parentMenu = menu; }

    const wxString& GetLabel() const { return m_label; }
    void SetLabel(const wxString& label) { m_label = label; }
    const wxString& GetKind() const { return m_kind; }
    void SetKind(const wxString& kind) { m_kind = kind; }
    const wxString& GetId() const { return m_id; }
    void SetId(const wxString& id) { m_id = id; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    SyMenuItemData* GetData() const { return m_data; }
    // Takes ownership; the previous data is deleted.
    void SetData(SyMenuItemData* data);
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsDynamic() const { return m_dynamic; }
    void SetDynamic(bool dynamic) { m_dynamic = dynamic; }

private:
    SyMenu* m_submenu;
    SyMenuItemData* m_data;
    wxString m_label;
    wxString m_kind;
    wxString m_id;
    wxString m_description;
    SyMenu* m_parentMenu;
    SyActivator* m_activator;
    SyValidator* m_validator;
    int m_style;
    bool m_enabled;
    bool m_dynamic;

    wxDECLARE_DYNAMIC_CLASS(SyMenuItem);
    wxDECLARE_NO_COPY_CLASS(SyMenuItem);
};

// The last item of a submenu: "Go Up", in bold, going up one level.
class SyGoUpMenuItem : public SyMenuItem
{
public:
    SyGoUpMenuItem();

    SyMenuItem* Clone() const override;

    wxDECLARE_DYNAMIC_CLASS(SyGoUpMenuItem);
};
