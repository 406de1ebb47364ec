#pragma once

#include "core/activator.h"
#include "menuitems/modalmenu.h"

#include <wx/string.h>

// Bits of a folder browser's flags.
enum SyFolderMenuFlags
{
    SyFolderMenuFiles = 1, // choose a file instead of a folder
    SyFolderMenuHidden = 2 // list hidden (dot) entries too
};

// What a row of the folder browser does.
enum SyFolderMenuActivatorKind
{
    SyFolderMenuBrowse = 1,
    SyFolderMenuExamine = 2,
    SyFolderMenuSelect = 3,
    SyFolderMenuNewFolder = 4,
    SyFolderMenuCancel = 5
};

// A folder or file browser made of menus and run as a modal menu: the root menu lists the
// one root, "/", each folder has a menu of its sub-folders (and, choosing a file, its files),
// built when the folder is first opened. Result "OK" with GetSelectedPath, or "CANCEL".
class SyModalFolderMenu : public SyModalMenu
{
public:
    SyModalFolderMenu(SyMenuController* controller, SyMenuItem* openingItem, const wxString& caption,
                      const wxString& message, const wxString& path, int flags, const wxString& wildcards);

    // The menu of one folder; the root menu for an empty path.
    SyMenu* BuildMenu(const wxString& path, const wxString& name, const wxString& title,
                      const wxString& description);
    // The menu that selects one file.
    SyMenu* BuildFileMenu(const wxString& path, const wxString& name);
    // A row that opens a folder.
    SyMenuItem* NewFolderRow(const wxString& path, const wxString& label, int style);

    const wxString& GetSelectedPath() const { return m_selectedPath; }
    void SetSelectedPath(const wxString& path) { m_selectedPath = path; }
    int GetFlags() const { return m_flags; }
    const wxString& GetWildcards() const { return m_wildcards; }

private:
    void AddEntries(SyMenu* menu, const wxString& path);
    // The entry just below path on the way to the path the browser opened at, so that a
    // hidden folder on that way is listed even without the hidden flag.
    wxString NextOnStartPath(const wxString& path) const;
    SyMenuItem* NewRow(const wxString& id, const wxString& label, const wxString& description, int style, int kind,
                       const wxString& path, const wxString& name);

    wxString m_selectedPath;
    int m_flags;
    wxString m_wildcards;
    wxString m_startPath;

    wxDECLARE_CLASS(SyModalFolderMenu);
};

// Registered by name for the file browser; the folder browser with its file flag does the work.
class SyModalFileMenu : public SyModalFolderMenu
{
public:
    using SyModalFolderMenu::SyModalFolderMenu;

    wxDECLARE_CLASS(SyModalFileMenu);
};

// Acts for one row inside the folder browser.
class SyFolderMenuActivator : public SyActivator
{
public:
    SyFolderMenuActivator() : m_folderMenu(nullptr), m_kind(0) {}
    SyFolderMenuActivator(SyModalFolderMenu* folderMenu, int kind, const wxString& path, const wxString& name)
        : m_folderMenu(folderMenu), m_kind(kind), m_path(path), m_name(name)
    {
    }

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

    void Copy(const SyFolderMenuActivator& source);

    SyModalFolderMenu* GetFolderMenu() const { return m_folderMenu; }
    int GetKind() const { return m_kind; }
    const wxString& GetPath() const { return m_path; }
    const wxString& GetName() const { return m_name; }

private:
    SyMenu* CreateFolder(SyMenuController* controller, SyMenuItem* item);

    SyModalFolderMenu* m_folderMenu;
    int m_kind;
    wxString m_path;
    wxString m_name;

    wxDECLARE_DYNAMIC_CLASS(SyFolderMenuActivator);
};
