#pragma once

#include "core/activator.h"
#include "core/menuitem.h"
#include "library/resourceref.h"

#include <wx/arrstr.h>

#include <memory>

class SyResource;
class SyResourceLibrary;

// The library's menus: the menu of its resources, each resource's own menu (supplied by its
// module), the library settings and the items that add resources.

// Builds, on every activation, a menu with one item per resource: all of them (mode 1), or those
// whose properties hold the filter's values (mode 0), sorted as the library sorts.
class SyResourceLibraryActivator : public SyActivator
{
public:
    enum
    {
        ModeFilter = 0,
        ModeAll = 1
    };

    SyResourceLibraryActivator(SyMenuItem* ownerItem = nullptr, SyResourceLibrary* library = nullptr,
                               int mode = ModeFilter);

    SyActivator* Clone() const override;
    // A new menu (the caller links and owns it), or null when there is nothing to list.
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;
    // A menu built before the library freed its records is dropped.
    bool OnIdleUpdate(SyMenuController* controller, SyMenuItem* item) override;

    void Copy(const SyResourceLibraryActivator& source);

    // Property names[i] must hold values[i], as a case-sensitive part of its text.
    wxArrayString& GetPropertyNames() { return m_propertyNames; }
    wxArrayString& GetPropertyValues() { return m_propertyValues; }
    SyResourceLibrary* GetLibrary() const { return m_library; }
    int GetMode() const { return m_mode; }

private:
    wxArrayString m_propertyNames;
    wxArrayString m_propertyValues;
    SyResourceLibrary* m_library;
    int m_mode;
    // The library's records when the last menu was built.
    SyLibraryStamp m_built;

    wxDECLARE_DYNAMIC_CLASS(SyResourceLibraryActivator);
};

// The activator of one resource's item: forwards to the activator that the resource's module
// supplies (the delegate, owned). Subclasses act themselves and build on the protected
// constructor, which looks no delegate up.
class SyResourceActivator : public SyActivator
{
public:
    SyResourceActivator() = default;
    // Asks the modules in registry order; the first activator offered becomes the delegate.
    SyResourceActivator(SyResourceLibrary* library, SyResource* resource);
    ~SyResourceActivator() override;

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;
    bool OnReturn(SyMenuController* controller, SyMenuItem* item) override;
    // Without a delegate the description box shows the resource's description, or its title.
    bool OnSelect(SyMenuController* controller, SyMenuItem* item) override;
    // Once the library has freed the resource, its menus are dropped (SyDropLibraryMenus).
    bool OnIdleUpdate(SyMenuController* controller, SyMenuItem* item) override;

    // Owner item and resource; the delegate is cloned, never shared.
    void Copy(const SyResourceActivator& source);

    SyResourceLibrary* GetLibrary() const { return m_resource.GetLibrary(); }
    // Null once the library has freed it.
    SyResource* GetResource() const { return m_resource.Get(); }
    const SyResourceRef& GetResourceRef() const { return m_resource; }
    SyActivator* GetDelegate() const { return m_delegate.get(); }

protected:
    enum NoDelegate
    {
        WithoutDelegate
    };
    // A subclass that is itself what a module supplies must not ask the modules: they would
    // build the subclass again, which would ask again, without end.
    SyResourceActivator(SyResourceLibrary* library, SyResource* resource, NoDelegate);

    // The resource for an action; null once the library has freed it, and then the library's
    // menus are dropped and the controller goes home.
    SyResource* GetLiveResource(SyMenuController* controller) const;

private:
    SyResourceRef m_resource;
    std::unique_ptr<SyActivator> m_delegate;

    wxDECLARE_DYNAMIC_CLASS(SyResourceActivator);
};

// The client data of a resource's item.
class SyMenuItemResourceData : public SyMenuItemData
{
public:
    SyMenuItemResourceData(SyResourceLibrary* library, SyResource* resource) : m_resource(library, resource) {}

    SyMenuItemData* Clone() const override { return new SyMenuItemResourceData(*this); }

    // Null once the library has freed it.
    SyResource* GetResource() const { return m_resource.Get(); }

private:
    SyResourceRef m_resource;

    wxDECLARE_ABSTRACT_CLASS(SyMenuItemResourceData);
};

// After the library has freed its records (Reset Library, a reload): the controller goes home
// when it shows a menu built from them, the views forget their resources, and the library's
// submenus in the home tree are dropped. Nothing happens while a modal menu runs or a modal
// dialog is open; false then, and the next idle pass tries again.
bool SyDropLibraryMenus(SyMenuController* controller);

// "Go Up" for the last row of every menu built from library resources: while its menu is shown
// it drops the library's menus once the library has freed the records they were built from.
SyMenuItem* NewLibraryGoUpItem(SyResourceLibrary* library);

class SyLibraryUpActivator : public SyUpActivator
{
public:
    explicit SyLibraryUpActivator(SyResourceLibrary* library = nullptr) : m_built(library) {}

    SyActivator* Clone() const override;
    bool OnIdleUpdate(SyMenuController* controller, SyMenuItem* item) override;

private:
    SyLibraryStamp m_built;

    wxDECLARE_DYNAMIC_CLASS(SyLibraryUpActivator);
};

// "Resource library settings": a submenu, built once, with the main library folder.
class SyResourceLibrarySettingsMenuItem : public SyMenuItem
{
public:
    SyResourceLibrarySettingsMenuItem() = default;
    SyResourceLibrarySettingsMenuItem(SyResourceLibrary* library, const wxString& label = wxString(),
                                      const wxString& description = wxString(), const wxString& id = wxString());

    wxDECLARE_DYNAMIC_CLASS(SyResourceLibrarySettingsMenuItem);
};

class SyResourceLibrarySettingsActivator : public SyActivator
{
public:
    explicit SyResourceLibrarySettingsActivator(SyResourceLibrary* library = nullptr) : m_library(library) {}

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

    void Copy(const SyResourceLibrarySettingsActivator& source);

private:
    SyResourceLibrary* m_library;

    wxDECLARE_DYNAMIC_CLASS(SyResourceLibrarySettingsActivator);
};

// "Add resources by folder": a folder chosen in the folder browser is scanned in and saved.
class SyResourceLibraryAddByFolderMenuItem : public SyMenuItem
{
public:
    SyResourceLibraryAddByFolderMenuItem() = default;
    SyResourceLibraryAddByFolderMenuItem(SyResourceLibrary* library, const wxString& label = wxString(),
                                         const wxString& description = wxString(), const wxString& id = wxString());

    wxDECLARE_DYNAMIC_CLASS(SyResourceLibraryAddByFolderMenuItem);
};

// "Add resources by file": offered, and does nothing yet.
class SyResourceLibraryAddByFileMenuItem : public SyMenuItem
{
public:
    SyResourceLibraryAddByFileMenuItem() = default;
    SyResourceLibraryAddByFileMenuItem(SyResourceLibrary* library, const wxString& label = wxString(),
                                       const wxString& description = wxString(), const wxString& id = wxString());

    wxDECLARE_DYNAMIC_CLASS(SyResourceLibraryAddByFileMenuItem);
};

class SyResourceLibraryAddActivator : public SyActivator
{
public:
    enum
    {
        ByFolder = 1,
        ByFile = 2
    };

    SyResourceLibraryAddActivator(int mode = ByFolder, SyResourceLibrary* library = nullptr)
        : m_mode(mode), m_library(library)
    {
    }

    SyActivator* Clone() const override;
    // Always null: the browser is modal and the menu stays.
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

    void Copy(const SyResourceLibraryAddActivator& source);
    int GetMode() const { return m_mode; }

private:
    int m_mode;
    SyResourceLibrary* m_library;

    wxDECLARE_DYNAMIC_CLASS(SyResourceLibraryAddActivator);
};
