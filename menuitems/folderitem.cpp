/*
 * Implements menu rows that hold the path of a folder or file and let the user pick another in a
 * modal browser. On activation the browser's menus are first opened along the current path, so
 * that browsing starts near it; an "OK" stores the selected path and updates the row. The item
 * keeps path, caption, flags and wildcards, the activator runs the browser and asks the item to
 * expand its templates, and the validator copies the path to and from a variable.
 */
#include "menuitems/folderitem.h"

#include "core/menu.h"
#include "menuitems/foldermenu.h"
#include "menuitems/kindof.h"

#include <wx/filename.h>
#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyFolderMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyFileMenuItem, SyFolderMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyFolderActivator, SyAutoUpdateActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyFolderValidator, SyValidator);

namespace
{
// The form paths are compared in: a trailing separator, and lower case where names ignore it.
wxString ComparablePath(const wxString& path)
{
    // The closing separator makes prefix tests stop at whole names: "/a/b/" is a prefix of
    // "/a/b/c/" but not of "/a/bc/".
    wxString comparable = path.EndsWith(wxT("/")) ? path : path + wxT("/");
    if (!wxFileName::IsCaseSensitive())
        comparable.MakeLower();
    return comparable;
}

// The first row that browses a folder or examines a file on the way to the target.
SyMenuItem* FindRowOnPath(const SyMenu* menu, const wxString& target)
{
    for (SyMenuItem* item : menu->GetItems())
    {
        const auto* activator = KindOf<SyFolderMenuActivator>(item->GetActivator());
        // A row without a path has to be left out, as ComparablePath would turn its path into "/",
        // which starts every absolute path written with slashes.
        if (activator && !activator->GetPath().empty() &&
            (activator->GetKind() == SyFolderMenuBrowse || activator->GetKind() == SyFolderMenuExamine) &&
            target.StartsWith(ComparablePath(activator->GetPath())))
            return item;
    }
    return nullptr;
}
} // namespace

SyFolderMenuItem::SyFolderMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate,
                                   const wxString& id, const wxString& path, const wxString& wildcards, int flags)
    : m_flags(0)
{
    Create(labelTemplate, descriptionTemplate, id, path, wildcards, flags);
}

void SyFolderMenuItem::Create(const wxString& labelTemplate, const wxString& descriptionTemplate,
                              const wxString& id, const wxString& path, const wxString& wildcards, int flags)
{
    SetLabel(labelTemplate);
    SetDescription(descriptionTemplate);
    SetId(id);
    SetDynamic(true);
    m_path = path;
    m_wildcards = wildcards;
    m_flags = flags;
    if (flags & SyFolderMenuFiles)
    {
        m_caption = _("File Selection");
        SetKind(_("file selector"));
    }
    else
    {
        m_caption = _("Folder Selection");
        SetKind(_("folder selector"));
    }
    SetActivator(new SyFolderActivator(labelTemplate, descriptionTemplate));
}

SyMenuItem* SyFolderMenuItem::Clone() const
{
    SyFolderMenuItem* item = new SyFolderMenuItem;
    item->Copy(*this);
    return item;
}

void SyFolderMenuItem::Copy(const SyFolderMenuItem& source)
{
    SyMenuItem::Copy(source);
    m_path = source.m_path;
    // The caption is copied as well because Clone starts from an empty item and does not run
    // Create, which chooses it from the flags.
    m_caption = source.m_caption;
    m_flags = source.m_flags;
    m_wildcards = source.m_wildcards;
}

void SyFolderMenuItem::SetPath(const wxString& path)
{
    m_path = path;
    // Comes after the store because the validator reads the path back through GetPath().
    TransferDataFromMenu(false);
}

wxString SyFolderMenuItem::ExpandTemplate(const wxString& text, bool isLabel) const
{
    const wxString full = m_path.empty() ? _("none") : m_path;
    // For "/home/music" the full form is the whole path and the name is "music". A path that ends
    // in a separator has no last part, so its name reads "none" while the full form stays.
    wxString name = wxFileNameFromPath(m_path);
    if (name.empty())
        name = _("none");
    wxString expanded = text;
    expanded.Replace(wxT("%FOLDER%"), full);
    expanded.Replace(wxT("%FOLDERNAME%"), name);
    expanded.Replace(wxT("%FILE%"), full);
    expanded.Replace(wxT("%FILENAME%"), name);
    return expanded;
}

SyFileMenuItem::SyFileMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate,
                               const wxString& id, const wxString& path, const wxString& wildcards, int flags)
{
    // Adding the flag here makes Create choose the file caption and kind whatever flags the caller
    // passed.
    Create(labelTemplate, descriptionTemplate, id, path, wildcards, flags | SyFolderMenuFiles);
}

SyMenuItem* SyFileMenuItem::Clone() const
{
    SyFileMenuItem* item = new SyFileMenuItem;
    item->Copy(*this);
    return item;
}

SyActivator* SyFolderActivator::Clone() const
{
    SyFolderActivator* activator = new SyFolderActivator;
    activator->Copy(*this);
    return activator;
}

SyMenu* SyFolderActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    SyFolderMenuItem* folderItem = KindOf<SyFolderMenuItem>(GetOwnerItem());
    if (!folderItem)
        return nullptr;

    SyModalFolderMenu browser(controller, item, folderItem->GetCaption(), folderItem->GetDescription(),
                              folderItem->GetPath(), folderItem->GetFlags(), folderItem->GetWildcards());
    // The expansion works on the browser's own menu, so it has to happen between building the
    // browser and showing it.
    SyMenu* start = ExpandToPath(controller, folderItem->GetPath(), browser.GetMenu());
    if (browser.ShowModal(start) == wxT("OK"))
    {
        folderItem->SetPath(browser.GetSelectedPath());
        UpdateItem(controller, folderItem);
    }
    return nullptr;
}

SyMenu* SyFolderActivator::ExpandToPath(SyMenuController* controller, const wxString& path, SyMenu* rootMenu)
{
    if (path.empty() || !rootMenu)
        return nullptr;
    const wxString target = ComparablePath(path);

    SyMenu* menu = rootMenu;
    SyMenu* deepest = nullptr;
    while (SyMenuItem* item = FindRowOnPath(menu, target))
    {
        // The cast relies on FindRowOnPath returning only rows that passed its KindOf test for
        // this activator class.
        auto* activator = static_cast<SyFolderMenuActivator*>(item->GetActivator());
        // For the path "/a/b/c", the rows "/a" and "/a/b" are opened in turn, and the row "/a/b/c"
        // ends the walk: it is selected, and the menu that holds it is returned.
        if (ComparablePath(activator->GetPath()) == target)
        {
            menu->SetSelection(item->GetIndexInMenu());
            return menu;
        }
        SyMenu* next = activator->Activate(controller, item);
        if (!next)
            break;
        // A submenu the row already has is not replaced.
        if (!item->GetSubMenu())
            item->SetSubMenu(next);
        // Only menus opened from browse rows count as a place to start. When the path stops
        // matching, the last of these is returned, or null if none was opened; a menu opened from
        // an examine row is searched further but not returned as the fallback.
        if (activator->GetKind() == SyFolderMenuBrowse)
            deepest = next;
        menu = next;
    }
    return deepest;
}

wxString SyFolderActivator::ExpandTemplate(const wxString& text, bool isLabel)
{
    const SyFolderMenuItem* folderItem = KindOf<SyFolderMenuItem>(GetOwnerItem());
    // Without a folder item as owner the text becomes empty instead of showing its placeholders.
    return folderItem ? folderItem->ExpandTemplate(text, isLabel) : wxString();
}

bool SyFolderValidator::TransferDataFromMenu()
{
    if (SyFolderMenuItem* folderItem = BoundItem<SyFolderMenuItem>())
        *m_variable = folderItem->GetPath();
    return true;
}

bool SyFolderValidator::TransferDataToMenu()
{
    // SetPath also starts a transfer from the menu, so loading the variable runs that step as
    // well.
    if (SyFolderMenuItem* folderItem = BoundItem<SyFolderMenuItem>())
        folderItem->SetPath(*m_variable);
    return true;
}
