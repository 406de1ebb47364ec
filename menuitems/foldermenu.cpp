/*
 * Builds a folder or file browser out of menus, one level at a time. The constructor makes only
 * the root menu; activating a folder or file row calls back into the browser for the next menu,
 * which is hung on that row and reused on later visits. A Select row stores its path before ending
 * the modal loop with "OK", while Cancel leaves the stored path alone. The activators keep a plain
 * pointer to the browser, so it must outlive the use of its rows.
 */
#include "menuitems/foldermenu.h"

#include "core/fileutils.h"
#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "selfvoicing/textinputdialog.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_CLASS(SyModalFolderMenu, SyModalMenu);
wxIMPLEMENT_CLASS(SyModalFileMenu, SyModalFolderMenu);
wxIMPLEMENT_DYNAMIC_CLASS(SyFolderMenuActivator, SyActivator);

namespace
{
const wxString kSeparator = wxT("/");
const wxString kRoot = wxT("/");

bool IsHidden(const wxString& name)
{
    return name.StartsWith(wxT("."));
}

// The entries of one kind in the folder, "." and ".." left out, sorted by character code.
std::vector<wxString> ListEntries(wxDir& dir, const wxString& pattern, int kind)
{
    std::vector<wxString> names;
    wxString name;
    for (bool more = dir.GetFirst(&name, pattern, kind | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        if (name != wxT(".") && name != wxT(".."))
            names.push_back(name);
    return names;
}
} // namespace

// The path fills two fields: m_startPath stays as given for NextOnStartPath, while m_selectedPath
// is replaced by a Select row. After a cancel GetSelectedPath can therefore still return the
// opening path, so callers must check the result first.
SyModalFolderMenu::SyModalFolderMenu(SyMenuController* controller, SyMenuItem* openingItem, const wxString& caption,
                                     const wxString& message, const wxString& path, int flags,
                                     const wxString& wildcards)
    : SyModalMenu(controller, openingItem),
      m_selectedPath(path),
      m_flags(flags),
      m_wildcards(wildcards),
      m_startPath(path)
{
    SetMenu(BuildMenu(wxString(), wxString(), caption, message));
}

SyMenuItem* SyModalFolderMenu::NewRow(const wxString& id, const wxString& label, const wxString& description,
                                      int style, int kind, const wxString& path, const wxString& name)
{
    SyMenuItem* item = new SyMenuItem(label, description, id, new SyFolderMenuActivator(this, kind, path, name));
    item->SetStyle(style);
    return item;
}

SyMenuItem* SyModalFolderMenu::NewFolderRow(const wxString& path, const wxString& label, int style)
{
    return NewRow(label, label, _("Browse ") + path, style, SyFolderMenuBrowse, path, label);
}

// Fixed rows come first, then the folder's entries. Choosing a folder at "/srv/media" gives
// "Select media", go up, New Folder, Cancel and the sub-folders; choosing a file drops the Select
// row, since each file has its own. The empty path stands for the level above "/" and gets just
// Cancel and the "/" row.
SyMenu* SyModalFolderMenu::BuildMenu(const wxString& path, const wxString& name, const wxString& title,
                                     const wxString& description)
{
    SyMenu* menu = new SyMenu(title, description);
    const bool chooseFile = (m_flags & SyFolderMenuFiles) != 0;
    if (!path.empty() && !chooseFile)
        menu->AddItem(NewRow(wxString(), _("Select ") + name, _("Select the folder ") + path, SyMenuStyleBold,
                             SyFolderMenuSelect, path, name));
    if (!path.empty())
    {
        menu->AddItem(new SyGoUpMenuItem);
        menu->AddItem(NewRow(wxT("NEW FOLDER"), _("New Folder"), _("Create a new folder."), SyMenuStyleBold,
                             SyFolderMenuNewFolder, path, name));
    }
    menu->AddItem(NewRow(wxT("CANCEL"), _("Cancel"), _("Cancel this choice."), SyMenuStyleBold, SyFolderMenuCancel,
                         wxString(), wxString()));
    if (path.empty())
        menu->AddItem(NewFolderRow(kRoot, kRoot, 0));
    else
        AddEntries(menu, path);
    return menu;
}

void SyModalFolderMenu::AddEntries(SyMenu* menu, const wxString& path)
{
    // A folder that cannot be read lists nothing, and says nothing.
    wxLogNull quiet;
    wxDir dir(path);
    if (!dir.IsOpened())
        return;

    const wxString onStartPath = NextOnStartPath(path);
    // A dot name needs the hidden flag or a place on the start path. With flags 0 and a start path
    // of "/srv/.cache/a", the menu of "/srv" lists ".cache" but leaves out ".git".
    const auto listed = [&](const wxString& name) {
        return !IsHidden(name) || (m_flags & SyFolderMenuHidden) || name == onStartPath;
    };
    const bool chooseFile = (m_flags & SyFolderMenuFiles) != 0;

    std::vector<wxString> folders = ListEntries(dir, wxString(), wxDIR_DIRS);
    folders.erase(std::remove_if(folders.begin(), folders.end(), [&](const wxString& n) { return !listed(n); }),
                  folders.end());
    // wxDir gives names in no set order, so this sort decides the order of the rows; it compares
    // case, which puts "Zoo" before "alpha".
    std::sort(folders.begin(), folders.end());
    for (const wxString& folder : folders)
        menu->AddItem(NewFolderRow(AppendPath(path, folder, kSeparator), folder, chooseFile ? SyMenuStyleBold : 0));
    if (!chooseFile)
        return;

    // A file matching two patterns is listed twice.
    std::vector<wxString> files;
    // wxTOKEN_STRTOK drops empty tokens, so "*.wav;;*.ogg" gives two patterns; an empty one would
    // make wxDir return every file. With no patterns at all, no file is listed.
    wxStringTokenizer patterns(m_wildcards, wxT(";"), wxTOKEN_STRTOK);
    while (patterns.HasMoreTokens())
        for (const wxString& file : ListEntries(dir, patterns.GetNextToken(), wxDIR_FILES))
            if (listed(file))
                files.push_back(file);
    std::sort(files.begin(), files.end());
    for (const wxString& file : files)
    {
        const wxString full = AppendPath(path, file, kSeparator);
        menu->AddItem(NewRow(file, file, _("Examine ") + full, 0, SyFolderMenuExamine, full, file));
    }
}

// A file is chosen in two steps: its row in the folder opens this menu, and the Select row here
// ends the browser with the file's path.
SyMenu* SyModalFolderMenu::BuildFileMenu(const wxString& path, const wxString& name)
{
    SyMenu* menu = new SyMenu(_("Select ") + name, _("Select the file ") + path);
    menu->AddItem(NewRow(name, _("Select ") + name, _("Select the file ") + path, SyMenuStyleBold,
                         SyFolderMenuSelect, path, name));
    menu->AddItem(new SyGoUpMenuItem);
    menu->AddItem(NewRow(wxT("CANCEL"), _("Cancel"), _("Cancel this choice."), SyMenuStyleBold, SyFolderMenuCancel,
                         wxString(), wxString()));
    return menu;
}

wxString SyModalFolderMenu::NextOnStartPath(const wxString& path) const
{
    // The added separator makes the match stop at whole names: "/srv" becomes "/srv/", which
    // "/srvdata/a" does not start with. For a start path of "/srv/media/a" the rest is "media/a"
    // and the result "media". At the start path itself, or off it, the result is empty and matches
    // no entry.
    const wxString folder = path.EndsWith(kSeparator) ? path : path + kSeparator;
    wxString rest;
    if (!m_startPath.StartsWith(folder, &rest))
        return wxString();
    return rest.BeforeFirst('/');
}

SyActivator* SyFolderMenuActivator::Clone() const
{
    SyFolderMenuActivator* activator = new SyFolderMenuActivator;
    activator->Copy(*this);
    return activator;
}

void SyFolderMenuActivator::Copy(const SyFolderMenuActivator& source)
{
    SyActivator::Copy(source);
    m_folderMenu = source.m_folderMenu;
    m_kind = source.m_kind;
    m_path = source.m_path;
    m_name = source.m_name;
}

SyMenu* SyFolderMenuActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    if (!m_folderMenu || !item)
        return nullptr;
    switch (m_kind)
    {
    case SyFolderMenuBrowse:
        // The folder is read on the first visit; later visits show the same menu, without entries
        // that other programs have added since.
        if (!item->GetSubMenu())
            item->SetSubMenu(m_folderMenu->BuildMenu(m_path, m_name, m_name, m_path));
        return item->GetSubMenu();
    case SyFolderMenuExamine:
        // Built when first examined: a large folder would otherwise make one menu per file at once.
        if (!item->GetSubMenu())
            item->SetSubMenu(m_folderMenu->BuildFileMenu(m_path, m_name));
        return item->GetSubMenu();
    case SyFolderMenuSelect:
        m_folderMenu->SetSelectedPath(m_path);
        m_folderMenu->EndModal(wxT("OK"));
        return nullptr;
    case SyFolderMenuNewFolder:
        return CreateFolder(controller, item);
    case SyFolderMenuCancel:
        m_folderMenu->EndModal(wxT("CANCEL"));
        return nullptr;
    default:
        return nullptr;
    }
}

SyMenu* SyFolderMenuActivator::CreateFolder(SyMenuController* controller, SyMenuItem* item)
{
    SyTextInputDialog dialog(nullptr, _("Enter a folder name"), _("New Folder"), wxString());
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    const wxString typed = dialog.GetValue();
    // No separators, "." or ".." in a name typed here: the folder stays inside this one.
    const wxString safe = MakeSafeFileName(typed, true);
    if (safe.empty())
        return nullptr;
    const wxString full = AppendPath(m_path, safe, kSeparator);
    if (wxDirExists(full) || !wxMkdir(full, 0777))
        return nullptr;

    const bool chooseFile = (m_folderMenu->GetFlags() & SyFolderMenuFiles) != 0;
    SyMenuItem* row = m_folderMenu->NewFolderRow(full, typed, chooseFile ? SyMenuStyleItalic : 0);
    // The row joins the existing menu, since that menu is not read from disk again. Without a
    // parent menu nothing would take the row, so it is deleted here.
    if (item->GetParentMenu())
        item->GetParentMenu()->AddItem(row);
    else
        delete row;
    if (controller)
        controller->RefreshMenu(controller->GetCurrentMenu(), SyShowMenuReasonDescend);
    return nullptr;
}
