/*
 * Builds the menus that list library resources, lets modules act on a chosen resource, and takes
 * those menus down once the library has changed under them. Activating a library item queries the
 * library and makes one item per resource, whose activator passes events on to a delegate obtained
 * from a module. The activators carry stamps of the library; when one is found stale,
 * SyDropLibraryMenus goes home, clears the views and detaches the library submenus, so that the
 * next activation builds them afresh. Further items open the library's settings or scan a folder
 * for new resources.
 */
#include "library/librarymenus.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/view.h"
#include "core/viewmanager.h"
#include "library/module.h"
#include "library/resourcelibrary.h"
#include "menuitems/folderitem.h"
#include "menuitems/foldermenu.h"
#include "menuitems/kindof.h"

#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyResourceLibraryActivator, SyActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyLibraryUpActivator, SyUpActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyResourceActivator, SyActivator);
// Declared abstract, so wxWidgets cannot create it by class name, but KindOf can still recognise
// it in OnSelect.
wxIMPLEMENT_ABSTRACT_CLASS(SyMenuItemResourceData, SyMenuItemData);
wxIMPLEMENT_DYNAMIC_CLASS(SyResourceLibrarySettingsMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyResourceLibrarySettingsActivator, SyActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyResourceLibraryAddByFolderMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyResourceLibraryAddByFileMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyResourceLibraryAddActivator, SyActivator);

namespace
{
// Derived classes count too. The settings and add activators do not, so the menus under them
// survive a drop.
bool IsLibraryActivator(const SyActivator* activator)
{
    return activator && (activator->IsKindOf(wxCLASSINFO(SyResourceLibraryActivator)) ||
                         activator->IsKindOf(wxCLASSINFO(SyResourceActivator)));
}

// Whether the menu was built from library resources: reached through a library or resource item.
bool IsLibraryMenu(const SyMenu* menu)
{
    // Climbs from the menu through the items that opened it. With Home > Library > Book, the menu
    // under Book matches at its own parent item, and a deeper menu made by a delegate matches
    // further up. The home menu has no parent item, which ends the walk with false.
    for (const SyMenu* above = menu; above && above->GetParentItem();
         above = above->GetParentItem()->GetParentMenu())
    {
        if (IsLibraryActivator(above->GetParentItem()->GetActivator()))
            return true;
    }
    return false;
}

bool IsModalDialogOpen()
{
    // wxTopLevelWindows holds frames as well as dialogs, so each window is tested for being a
    // dialog before it is asked whether it is modal.
    for (const wxWindow* window : wxTopLevelWindows)
    {
        const auto* dialog = KindOf<wxDialog>(window);
        if (dialog && dialog->IsModal())
            return true;
    }
    return false;
}

void DropLibrarySubmenus(SyMenu* menu)
{
    if (!menu)
        return;
    for (SyMenuItem* item : menu->GetItems())
    {
        SyMenu* submenu = item->GetSubMenu();
        if (!submenu)
            continue;
        // A library submenu is detached at once but only scheduled for deletion, because this can
        // run from an idle update or activation of an item inside that very menu. The item that
        // opened it stays and can build a new one. Other submenus are kept and searched in turn.
        if (IsLibraryActivator(item->GetActivator()))
        {
            submenu->DetachFromParentItem();
            ScheduleMenuDeletion(submenu);
        }
        else
        {
            DropLibrarySubmenus(submenu);
        }
    }
}

wxString OrDefault(const wxString& text, const wxString& fallback)
{
    return text.empty() ? fallback : text;
}

// Set while the modules are asked for a delegate, so that an activator built meanwhile through
// the public constructor asks no further.
bool g_findingDelegate = false;
} // namespace

// False means that nothing was dropped. The stamps stay stale in that case, so a later idle update
// tries again, which is why the callers here can ignore the result.
bool SyDropLibraryMenus(SyMenuController* controller)
{
    if (!controller)
        return false;
    // Reset Library runs in the preferences dialog: the menus change once it has closed.
    if (IsModalDialogOpen())
        return false;
    SyViewManager* viewManager = controller->GetViewManager();
    // The controller has to leave a library menu before it is detached, or it would go on showing
    // a menu due for deletion. If it cannot go home now, everything is left as it is.
    if (IsLibraryMenu(controller->GetCurrentMenu()))
    {
        if (!controller->CanGoHome())
            return false;
        controller->GoHome();
    }
    if (viewManager)
    {
        // The views are cleared before the submenus go, so that none keeps a resource from the
        // replaced library contents.
        for (SyView* view : viewManager->GetViews())
            view->SetResource(nullptr);
    }
    DropLibrarySubmenus(controller->GetHomeMenu());
    return true;
}

// The library's menu

SyResourceLibraryActivator::SyResourceLibraryActivator(SyMenuItem* ownerItem, SyResourceLibrary* library, int mode)
    : SyActivator(ownerItem), m_library(library), m_mode(mode)
{
}

SyActivator* SyResourceLibraryActivator::Clone() const
{
    auto* activator = new SyResourceLibraryActivator;
    activator->Copy(*this);
    return activator;
}

void SyResourceLibraryActivator::Copy(const SyResourceLibraryActivator& source)
{
    SyActivator::Copy(source);
    m_propertyNames = source.m_propertyNames;
    m_propertyValues = source.m_propertyValues;
    m_library = source.m_library;
    m_mode = source.m_mode;
    // The stamp goes along, so a clone is as stale as its source instead of passing for freshly
    // built.
    m_built = source.m_built;
}

SyMenu* SyResourceLibraryActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    if (!m_library)
        return nullptr;
    // The set stays empty when the mode is not ModeAll and no property names are given, and then
    // no menu is made.
    SyResourceSet set;
    if (m_mode == ModeAll)
    {
        m_library->ShowAll(set);
    }
    else if (!m_propertyNames.empty())
    {
        // Flags 0: a case-sensitive part of the text.
        const auto value = [this](size_t i) { return i < m_propertyValues.size() ? m_propertyValues[i] : wxString(); };
        // The first name fills the set from the library and the others work on that same set. A
        // name without a matching value is used with an empty one: with two names and one value,
        // value(1) is the empty string.
        m_library->Filter(set, m_propertyNames[0], value(0), 0);
        for (size_t i = 1; i < m_propertyNames.size(); ++i)
            m_library->Refine(set, m_propertyNames[i], value(i), 0);
    }
    // Leaving here keeps m_built as it was, since no menu exists for it to describe.
    if (set.GetCount() == 0)
        return nullptr;

    auto* menu = new SyMenu(item ? item->GetLabel() : wxString(), item ? item->GetDescription() : wxString());
    for (SyResource* resource : set.Resources())
    {
        wxString title = resource->GetPropertyString(wxT("Title"));
        if (title.empty())
            title = wxT("<unknown>");
        // The first text that is not empty wins: short description, full description, then title.
        // As the title has a fallback of its own, the item always has some description.
        wxString description = resource->GetShortDescription();
        if (description.empty())
            description = resource->GetDescription();
        if (description.empty())
            description = title;
        auto* resourceItem =
            new SyMenuItem(title, description, wxString(), new SyResourceActivator(m_library, resource));
        resourceItem->SetDynamic(true);
        // OnSelect reads the resource from this data when no delegate handles the selection.
        resourceItem->SetData(new SyMenuItemResourceData(m_library, resource));
        menu->AddItem(resourceItem);
    }
    menu->AddItem(NewLibraryGoUpItem(m_library));
    // Stamped together with the menu, as OnIdleUpdate judges the submenu's age by it.
    m_built = SyLibraryStamp(m_library);
    return menu;
}

bool SyResourceLibraryActivator::OnIdleUpdate(SyMenuController* controller, SyMenuItem* item)
{
    // Without a submenu there is nothing outdated to remove. After a drop the submenu is detached,
    // so this does not fire again until the item has been activated anew.
    if (item && item->GetSubMenu() && m_built.IsStale())
        SyDropLibraryMenus(controller);
    return false;
}

SyMenuItem* NewLibraryGoUpItem(SyResourceLibrary* library)
{
    auto* item = new SyGoUpMenuItem;
    item->SetActivator(new SyLibraryUpActivator(library));
    return item;
}

SyActivator* SyLibraryUpActivator::Clone() const
{
    auto* activator = new SyLibraryUpActivator;
    activator->Copy(*this);
    // Set separately after Copy, so that the clone becomes stale together with its source.
    activator->m_built = m_built;
    return activator;
}

bool SyLibraryUpActivator::OnIdleUpdate(SyMenuController* controller, SyMenuItem* item)
{
    // Acts only for the menu being shown. A successful drop sends the controller home, so the
    // remaining items of the old menu no longer pass this test.
    if (m_built.IsStale() && controller && item && item->GetParentMenu() == controller->GetCurrentMenu())
        SyDropLibraryMenus(controller);
    return false;
}

// One resource's item

SyResourceActivator::SyResourceActivator(SyResourceLibrary* library, SyResource* resource)
    : m_resource(library, resource)
{
    // A module may itself construct a SyResourceActivator inside CreateActivator. That inner one
    // stops here without a delegate; otherwise each would ask the modules again without end.
    if (g_findingDelegate || !resource)
        return;
    g_findingDelegate = true;
    // Modules are asked in the order of GetModules, and the first to return an activator gets the
    // resource. If none does, m_delegate stays null and OnSelect falls back to showing the
    // description.
    for (const auto& module : SyModule::GetModules())
    {
        m_delegate.reset(module->CreateActivator(library, resource));
        if (m_delegate)
            break;
    }
    g_findingDelegate = false;
}

// The extra argument only selects this constructor, which leaves the delegate null without asking
// any module.
SyResourceActivator::SyResourceActivator(SyResourceLibrary* library, SyResource* resource, NoDelegate)
    : m_resource(library, resource)
{
}

SyResourceActivator::~SyResourceActivator() = default;

SyActivator* SyResourceActivator::Clone() const
{
    auto* activator = new SyResourceActivator;
    activator->Copy(*this);
    return activator;
}

void SyResourceActivator::Copy(const SyResourceActivator& source)
{
    SyActivator::Copy(source);
    m_resource = source.m_resource;
    // The delegate is cloned rather than shared, since each activator owns its own.
    m_delegate.reset(source.m_delegate ? source.m_delegate->Clone() : nullptr);
}

// Null comes back both for an activator that never had a resource and for one whose library has
// changed; only the second drops the menus. Callers must then return at once, as the menu they
// were called from may have been detached.
SyResource* SyResourceActivator::GetLiveResource(SyMenuController* controller) const
{
    SyResource* resource = m_resource.Get();
    if (!resource && m_resource.IsStale())
        SyDropLibraryMenus(controller);
    return resource;
}

SyMenu* SyResourceActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    // The check comes before the delegate is used, because the delegate was created from the plain
    // resource pointer and has to be kept from one that is gone.
    if (!GetLiveResource(controller) || !m_delegate)
        return nullptr;
    return m_delegate->Activate(controller, item);
}

bool SyResourceActivator::OnReturn(SyMenuController* controller, SyMenuItem* item)
{
    if (!GetLiveResource(controller) || !m_delegate)
        return false;
    return m_delegate->OnReturn(controller, item);
}

bool SyResourceActivator::OnSelect(SyMenuController* controller, SyMenuItem* item)
{
    // Unlike Activate, a stale item does not drop the menus here. It falls through to the
    // description text and leaves the drop to OnIdleUpdate.
    if (m_delegate && !m_resource.IsStale())
        return m_delegate->OnSelect(controller, item);
    SyViewManager* viewManager = controller ? controller->GetViewManager() : nullptr;
    wxTextCtrl* descriptionBox = viewManager ? viewManager->GetDescriptionCtrl() : nullptr;
    if (!descriptionBox)
        return true;
    const auto* data = item ? KindOf<SyMenuItemResourceData>(item->GetData()) : nullptr;
    const SyResource* resource = data ? data->GetResource() : nullptr;
    // A resource without a description but with the title "Atlas" shows "Atlas".
    wxString description = resource ? resource->GetDescription() : wxString();
    if (description.empty() && resource)
        description = resource->GetPropertyString(wxT("Title"));
    // A resource with neither is described as its item is ("<unknown>").
    if (description.empty() && item)
        description = item->GetDescription();
    descriptionBox->SetValue(description);
    return true;
}

bool SyResourceActivator::OnIdleUpdate(SyMenuController* controller, SyMenuItem* item)
{
    // Only the first stale item of the listed menu acts: after it the controller is home.
    if (m_resource.IsStale() && controller && item && item->GetParentMenu() == controller->GetCurrentMenu())
        SyDropLibraryMenus(controller);
    return false;
}

// Library settings

SyResourceLibrarySettingsMenuItem::SyResourceLibrarySettingsMenuItem(SyResourceLibrary* library, const wxString& label,
                                                                     const wxString& description, const wxString& id)
    : SyMenuItem(OrDefault(label, _("Resource library settings")),
                 OrDefault(description, _("Change resource library settings here.")), id,
                 new SyResourceLibrarySettingsActivator(library))
{
}

SyActivator* SyResourceLibrarySettingsActivator::Clone() const
{
    auto* activator = new SyResourceLibrarySettingsActivator;
    activator->Copy(*this);
    return activator;
}

void SyResourceLibrarySettingsActivator::Copy(const SyResourceLibrarySettingsActivator& source)
{
    SyActivator::Copy(source);
    m_library = source.m_library;
}

SyMenu* SyResourceLibrarySettingsActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    // A submenu built earlier is handed back, so repeated activation does not pile up new menus.
    if (item && item->GetSubMenu())
        return item->GetSubMenu();
    if (!m_library)
        return nullptr;
    // A reference, because the validator below is given the address of the setting itself. The
    // library must therefore outlive this menu.
    wxString& mainFolder = m_library->GetSettings().m_mainLibraryFolder;
    auto* menu = new SyMenu(_("Library settings"), _("Change resource library settings here."));
    auto* folderItem = new SyFolderMenuItem(
        _("Main library path: %FOLDERNAME%"),
        _("Set the location of the main library path, where new files are stored. The current value is: %FOLDERNAME%."),
        wxString(), mainFolder, wxT("*"), 4);
    folderItem->SetValidator(new SyFolderValidator(&mainFolder));
    menu->AddItem(folderItem);
    // A plain go-up item is enough: this menu lists no resources and so has no stamp to watch.
    menu->AddItem(new SyGoUpMenuItem);
    return menu;
}

// Adding resources

SyResourceLibraryAddByFolderMenuItem::SyResourceLibraryAddByFolderMenuItem(SyResourceLibrary* library,
                                                                           const wxString& label,
                                                                           const wxString& description,
                                                                           const wxString& id)
    : SyMenuItem(OrDefault(label, _("Add resources by folder")),
                 OrDefault(description, _("Add one or several resources by scanning a folder.")), id,
                 new SyResourceLibraryAddActivator(SyResourceLibraryAddActivator::ByFolder, library))
{
}

SyResourceLibraryAddByFileMenuItem::SyResourceLibraryAddByFileMenuItem(SyResourceLibrary* library,
                                                                       const wxString& label,
                                                                       const wxString& description,
                                                                       const wxString& id)
    : SyMenuItem(OrDefault(label, _("Add resources by file")), OrDefault(description, _("Add a resource from a file.")),
                 id, new SyResourceLibraryAddActivator(SyResourceLibraryAddActivator::ByFile, library))
{
}

SyActivator* SyResourceLibraryAddActivator::Clone() const
{
    auto* activator = new SyResourceLibraryAddActivator;
    activator->Copy(*this);
    return activator;
}

void SyResourceLibraryAddActivator::Copy(const SyResourceLibraryAddActivator& source)
{
    SyActivator::Copy(source);
    m_mode = source.m_mode;
    // Clone and source work on the same library; only the reference to it is copied.
    m_library = source.m_library;
}

SyMenu* SyResourceLibraryAddActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    if (m_mode != ByFolder || !m_library)
        return nullptr;
    SyModalFolderMenu browser(controller, item, _("Choose the folder to search"),
                              _("Browse for the folder to scan for new resources."), wxString(), 0, wxT("*"));
    const wxString result = browser.ShowModal();
    // The result only tells whether a choice was made; the folder itself is taken from the
    // browser. A cancelled or empty choice leaves the library untouched.
    if (result.empty() || result == wxT("CANCEL") || browser.GetSelectedPath().empty())
        return nullptr;
    m_library->AddFolder(browser.GetSelectedPath(), false, true);
    m_library->NotifyChanged();
    // Comes after the scan so that new records are included. With false the library may write just
    // its change file, and it returns at once if nothing was modified.
    m_library->Save(false);
    // Null on success too, as the scan is the whole action and there is no submenu to open.
    return nullptr;
}
