#pragma once

#include "commands/editorcommands.h"

#include <wx/arrstr.h>

#include <memory>

class SyBinaryReader;
class SyBinaryWriter;
class wxCommandEvent;
class wxMenu;
class wxWindow;

// How FindFileType reads its key.
enum
{
    wxEDITOR_FIND_BY_NAME = 1,
    wxEDITOR_FIND_BY_EXTENSION = 2
};

// What ChooseCommand returns.
enum
{
    wxEDITOR_CHOICE_NONE = 0,      // nothing to offer, or the choice could not be resolved
    wxEDITOR_CHOICE_DISMISSED = 1, // the user closed the menu without choosing
    wxEDITOR_CHOICE_MADE = 2       // the choice record is filled
};

// The command that the chooser settled on; the pointers belong to the store.
struct wxEditorCommandChoice
{
    wxEditorCommand* m_command = nullptr;
    wxEditorCommands* m_fileType = nullptr;
    bool m_editing = false;
    wxString m_filePath;
    wxString m_commandTitle;
    wxString m_fileTypeName;
};

// The store of file types, saved as commands.dat, and the operations that open a file with
// one of their commands. The host supplies RunDefault.
class wxEditorCommandManager : public wxObject
{
public:
    wxEditorCommandManager();
    ~wxEditorCommandManager() override;

    wxEditorCommandManager(const wxEditorCommandManager&) = delete;
    wxEditorCommandManager& operator=(const wxEditorCommandManager&) = delete;

    // The first type whose name equals the key regardless of case, or with
    // wxEDITOR_FIND_BY_EXTENSION one of whose extensions is the key regardless of case; null
    // when none.
    virtual wxEditorCommands* FindFileType(const wxString& nameOrExtension,
                                           int mode = wxEDITOR_FIND_BY_NAME) const;
    virtual wxEditorCommand* GetDefaultViewer(const wxString& nameOrExtension,
                                              int mode = wxEDITOR_FIND_BY_NAME) const;
    virtual wxEditorCommand* GetDefaultEditor(const wxString& nameOrExtension,
                                              int mode = wxEDITOR_FIND_BY_NAME) const;

    // Opens the file with the viewer (editor) of that title, or the type's default one.
    virtual bool View(const wxString& file, const wxString& nameOrExtension,
                      const wxString& title = wxString(), int mode = wxEDITOR_FIND_BY_NAME);
    virtual bool Edit(const wxString& file, const wxString& nameOrExtension,
                      const wxString& title = wxString(), int mode = wxEDITOR_FIND_BY_NAME);

    virtual bool ChooseAndRun(wxWindow* window, const wxString& file, const wxString& fileType,
                              bool editing, int mode = wxEDITOR_FIND_BY_NAME);
    virtual bool ChooseAndRun(wxWindow* window, const wxArrayString& files,
                              const wxArrayString& fileTypes, bool editing,
                              int mode = wxEDITOR_FIND_BY_NAME);
    virtual bool RunChosen(const wxEditorCommandChoice& choice);
    // Runs one command on one file; extension names the system association a "Default"
    // command uses.
    virtual bool RunCommand(const wxString& file, const wxEditorCommand& command,
                            const wxString& extension);

    // Offers the enabled commands that fit the files; see wxEDITOR_CHOICE_*.
    virtual int ChooseCommand(wxWindow* window, const wxString& file, const wxString& fileType,
                              bool editing, wxEditorCommandChoice& choice,
                              int mode = wxEDITOR_FIND_BY_NAME);
    virtual int ChooseCommand(wxWindow* window, const wxArrayString& files,
                              const wxArrayString& fileTypes, bool editing,
                              wxEditorCommandChoice& choice, int mode = wxEDITOR_FIND_BY_NAME);
    // Records which chooser entry a menu command picked.
    virtual bool OnMenuCommand(wxCommandEvent& event);

    virtual void AddFileType(const wxEditorCommands& fileType);
    virtual bool RemoveFileType(size_t index);

    // Saves through a temporary file, keeping the previous file as path + ".bak"; the real result.
    // A damaged file that could not be moved aside is never saved over.
    virtual bool SaveFile(const wxString& path);
    virtual bool Save(SyBinaryWriter& writer) const;
    // False when the file is missing or cannot be read whole (the store is unchanged), or is
    // damaged (the store holds the types read completely). A file that exists but was not
    // read completely is moved to path + ".bad" at once with one warning, so no save or backup
    // can replace it, and the last good ".bak" stays.
    virtual bool LoadFile(const wxString& path);
    // Replaces the file types with those read; false when the data ends early, is damaged or
    // goes on after the store's end, with the types read completely kept.
    virtual bool Load(SyBinaryReader& reader);
    virtual void Clear();

    // Opens a file when its system association cannot.
    virtual bool RunDefault(const wxString& file) = 0;

    // The command ids of the chooser's menu entries; none until the host sets them.
    void SetMenuIdRange(int first, int last);
    int GetFirstMenuId() const { return m_firstMenuId; }
    int GetLastMenuId() const { return m_lastMenuId; }

    wxEditorCommandsArray& GetFileTypes() { return m_fileTypes; }
    const wxEditorCommandsArray& GetFileTypes() const { return m_fileTypes; }
    wxMenu* GetPopupMenu() const { return m_popupMenu.get(); }
    const wxArrayString& GetChooserFileTypeNames() const { return m_chooserFileTypeNames; }
    const wxArrayString& GetChooserFilePaths() const { return m_chooserFilePaths; }
    const wxArrayString& GetChooserCommandTitles() const { return m_chooserCommandTitles; }

    // The largest commands.dat that is read.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

protected:
    // Shows the chooser's menu over the window and returns the id picked, or wxID_NONE.
    virtual int PopUpChooserMenu(wxWindow* window, wxMenu& menu);

private:
    void Init();
    bool HasMenuIdRange() const;

    wxEditorCommandsArray m_fileTypes;
    wxArrayString m_chooserFileTypeNames;
    wxArrayString m_chooserFilePaths;
    wxArrayString m_chooserCommandTitles;
    std::unique_ptr<wxMenu> m_popupMenu;
    int m_firstMenuId;
    int m_lastMenuId;
    int m_chosenIndex;
    // A damaged file that stayed in place: saving over it would lose it.
    wxString m_unsavablePath;
};
