// Running the commands of file types, and the popup chooser.
#include "commands/editorcommandmanager.h"

#include "engines/childprocess.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>

namespace
{
// Stands for the file while an association's open command is split into arguments, so the
// real path is put in as a whole argument and never parsed.
const wxString kFilePlaceholder = wxT("SyEditorCommandFilePlaceholder");

// Resolves a relative name against the current directory: in /home/u, "a/../b.txt" becomes
// /home/u/b.txt. Only these two flags are given, so "~" and environment variables in the name are
// not expanded.
wxString AbsolutePath(const wxString& file)
{
    wxFileName name(file);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

// The arguments of the system's open command for files of that extension, with the file in
// place of its placeholder; false when there is no such command, when it takes the file in any
// other form than a whole argument, or when it would run the file itself.
bool AssociationArguments(const wxString& extension, const wxString& path, wxArrayString& arguments)
{
    // GetFileTypeFromExtension hands over ownership of its result, hence the unique_ptr.
    std::unique_ptr<wxFileType> fileType(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    if (!fileType)
        return false;
    wxString command;
    if (!fileType->GetOpenCommand(&command, wxFileType::MessageParameters(kFilePlaceholder, wxString())))
        return false;

    arguments = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX);
    // Argument 0 is the program to start, which is also why the loop below begins at 1.
    if (arguments.empty() || arguments[0] == kFilePlaceholder)
        return false;
    // "viewer -f PLACEHOLDER" splits into three arguments and the last becomes the path. In
    // "viewer --file=PLACEHOLDER" no argument equals the placeholder, so this stays false and the
    // command is not used.
    bool placed = false;
    for (size_t i = 1; i < arguments.size(); ++i)
    {
        if (arguments[i] == kFilePlaceholder)
        {
            arguments[i] = path;
            placed = true;
        }
    }
    return placed;
}
} // namespace

bool wxEditorCommandManager::View(const wxString& file, const wxString& nameOrExtension,
                                  const wxString& title, int mode)
{
    wxEditorCommands* fileType = FindFileType(nameOrExtension, mode);
    if (!fileType)
        return false;
    // The lookup by title also finds disabled commands; the enabled flag counts only when the
    // chooser collects its titles.
    wxEditorCommand* command = title.empty() ? fileType->GetDefaultViewer() : fileType->FindViewer(title);
    if (!command)
        return false;
    // The extension matters only to a command of the default type; RunCommand ignores it for the
    // others.
    return RunCommand(file, *command, fileType->GetExtensionForDefaultViewing());
}

bool wxEditorCommandManager::Edit(const wxString& file, const wxString& nameOrExtension,
                                  const wxString& title, int mode)
{
    wxEditorCommands* fileType = FindFileType(nameOrExtension, mode);
    if (!fileType)
        return false;
    wxEditorCommand* command = title.empty() ? fileType->GetDefaultEditor() : fileType->FindEditor(title);
    if (!command)
        return false;
    return RunCommand(file, *command, fileType->GetExtensionForDefaultEditing());
}

bool wxEditorCommandManager::RunCommand(const wxString& file, const wxEditorCommand& command,
                                        const wxString& extension)
{
    // The commands started below get the absolute path, while RunDefault gets the name just as the
    // caller gave it.
    const wxString path = AbsolutePath(file);
    switch (command.GetType())
    {
    case wxEDITOR_COMMAND_DEFAULT:
    {
        // The file's ordinary association serves when no other extension is asked for, and "TXT"
        // counts the same as "txt". With "txt" set for a file named run.log, the other branch
        // opens it with the command registered for txt files.
        if (extension.empty() || extension.CmpNoCase(wxFileName(path).GetExt()) == 0)
        {
            if (wxLaunchDefaultApplication(path))
                return true;
        }
        else
        {
            wxArrayString arguments;
            // The process is started without waiting for it, so true means that it was started,
            // not that it managed to open the file.
            if (AssociationArguments(extension, path, arguments) && SyRunChildProcess(arguments, wxEXEC_ASYNC) > 0)
                return true;
        }
        // Reached when either branch above could not launch anything.
        return RunDefault(file);
    }
    case wxEDITOR_COMMAND_INTERNAL:
        wxMessageBox(wxT("Internal commands currently unimplemented."), wxT("Message"), wxOK | wxCENTRE);
        return false;
    default:
    {
        // The path is added after the split, so spaces or quotes in it cannot break it up: "vim
        // -R" and "my notes.txt" give three arguments. A blank command gives none and fails.
        wxArrayString arguments = wxCmdLineParser::ConvertStringToArgs(command.GetCommand(), wxCMD_LINE_SPLIT_UNIX);
        if (arguments.empty())
            return false;
        arguments.push_back(path);
        return SyRunChildProcess(arguments, wxEXEC_ASYNC) > 0;
    }
    }
}

bool wxEditorCommandManager::RunChosen(const wxEditorCommandChoice& choice)
{
    // ChooseCommand sets both pointers as its last step, so a new record from a choice that was
    // not completed is turned away here.
    if (!choice.m_command || !choice.m_fileType)
        return false;
    const wxString& extension = choice.m_editing ? choice.m_fileType->GetExtensionForDefaultEditing()
                                                 : choice.m_fileType->GetExtensionForDefaultViewing();
    return RunCommand(choice.m_filePath, *choice.m_command, extension);
}

bool wxEditorCommandManager::ChooseAndRun(wxWindow* window, const wxString& file,
                                          const wxString& fileType, bool editing, int mode)
{
    wxEditorCommandChoice choice;
    if (ChooseCommand(window, file, fileType, editing, choice, mode) != wxEDITOR_CHOICE_MADE)
        return false;
    return RunChosen(choice);
}

bool wxEditorCommandManager::ChooseAndRun(wxWindow* window, const wxArrayString& files,
                                          const wxArrayString& fileTypes, bool editing, int mode)
{
    wxEditorCommandChoice choice;
    if (ChooseCommand(window, files, fileTypes, editing, choice, mode) != wxEDITOR_CHOICE_MADE)
        return false;
    return RunChosen(choice);
}

int wxEditorCommandManager::ChooseCommand(wxWindow* window, const wxString& file,
                                          const wxString& fileType, bool editing,
                                          wxEditorCommandChoice& choice, int mode)
{
    // A single file makes the count 1, so the labels are bare titles without the file name.
    return ChooseCommand(window, wxArrayString(1, &file), wxArrayString(1, &fileType), editing, choice, mode);
}

// Collects one row per file and enabled command in three parallel member lists and the local
// labels. Row k has the same index in all four and the menu id m_firstMenuId + k, which is how a
// picked id leads back to its file, type and title. The member lists keep their rows after the
// call, until the next one.
int wxEditorCommandManager::ChooseCommand(wxWindow* window, const wxArrayString& files,
                                          const wxArrayString& fileTypes, bool editing,
                                          wxEditorCommandChoice& choice, int mode)
{
    m_chooserFileTypeNames.clear();
    m_chooserFilePaths.clear();
    m_chooserCommandTitles.clear();

    wxArrayString labels;
    // Files and types are paired by position, and entries beyond the shorter array are ignored:
    // three files with two types offer commands for the first two.
    const size_t count = std::min(files.size(), fileTypes.size());
    for (size_t i = 0; i < count; ++i)
    {
        // The type given by the caller goes first, then the file's own extension. A file that
        // matches neither adds no rows.
        wxEditorCommands* fileType = FindFileType(fileTypes[i], mode);
        if (!fileType)
            fileType = FindFileType(wxFileName(files[i]).GetExt(), wxEDITOR_FIND_BY_EXTENSION);
        if (!fileType)
            continue;

        wxArrayString titles;
        if (editing)
            fileType->GetEditorNames(titles, true);
        else
            fileType->GetViewerNames(titles, true);
        for (const wxString& title : titles)
        {
            m_chooserCommandTitles.push_back(title);
            m_chooserFilePaths.push_back(files[i]);
            m_chooserFileTypeNames.push_back(fileType->GetName());
            // Several files can offer the same title, so the name tells the entries apart, as in
            // "a.txt: Default".
            labels.push_back(count > 1 ? wxFileName(files[i]).GetFullName() + wxT(": ") + title : title);
        }
    }

    size_t chosen;
    if (labels.empty())
        return wxEDITOR_CHOICE_NONE;
    // A single entry is taken without a menu, so this case works even when the host has set no id
    // range.
    if (labels.size() == 1)
    {
        chosen = 0;
    }
    else
    {
        // The menu's ids must stay inside the range the host reserved for them.
        if (!HasMenuIdRange())
            return wxEDITOR_CHOICE_NONE;
        // The last id is included: 100 to 109 holds ten entries, and of twelve labels the last two
        // are dropped. All four lists are cut to the same length so that their indexes still
        // agree.
        const size_t capacity = static_cast<size_t>(m_lastMenuId - m_firstMenuId) + 1;
        if (labels.size() > capacity)
        {
            labels.resize(capacity);
            m_chooserCommandTitles.resize(capacity);
            m_chooserFilePaths.resize(capacity);
            m_chooserFileTypeNames.resize(capacity);
        }

        // Kept in the member after the popup closes, so GetPopupMenu returns it until another
        // chooser or Clear replaces or drops it.
        m_popupMenu = std::make_unique<wxMenu>();
        for (size_t k = 0; k < labels.size(); ++k)
            m_popupMenu->Append(m_firstMenuId + static_cast<int>(k), labels[k]);
        // Cleared before the popup so that a dismissed menu leaves -1. A picked id goes through
        // OnMenuCommand, which turns it into the row index.
        m_chosenIndex = -1;
        const int id = PopUpChooserMenu(window, *m_popupMenu);
        if (id != wxID_NONE)
        {
            wxCommandEvent event(wxEVT_MENU, id);
            OnMenuCommand(event);
        }
        const int index = m_chosenIndex;
        m_chosenIndex = -1;
        // The range may be wider than the menu: with ids 100 to 109 and three labels, id 105 gives
        // index 5, which has no row. A row with an empty title also counts as dismissed.
        if (index < 0 || static_cast<size_t>(index) >= labels.size() || m_chooserCommandTitles[index].empty())
            return wxEDITOR_CHOICE_DISMISSED;
        chosen = static_cast<size_t>(index);
    }

    choice.m_commandTitle = m_chooserCommandTitles[chosen];
    choice.m_filePath = m_chooserFilePaths[chosen];
    choice.m_fileTypeName = m_chooserFileTypeNames[chosen];
    choice.m_editing = editing;

    // The row holds the name of the type, so this lookup is by name even if the caller's mode was
    // by extension.
    wxEditorCommands* fileType = FindFileType(choice.m_fileTypeName, wxEDITOR_FIND_BY_NAME);
    if (!fileType)
        return wxEDITOR_CHOICE_NONE;
    wxEditorCommand* command;
    // Only the single-entry path can arrive here with an empty title, since the menu path has
    // already returned; it means the type's default command.
    if (choice.m_commandTitle.empty())
        command = editing ? fileType->GetDefaultEditor() : fileType->GetDefaultViewer();
    else
        command = editing ? fileType->FindEditor(choice.m_commandTitle) : fileType->FindViewer(choice.m_commandTitle);
    if (!command)
        return wxEDITOR_CHOICE_NONE;
    choice.m_command = command;
    choice.m_fileType = fileType;
    return wxEDITOR_CHOICE_MADE;
}

bool wxEditorCommandManager::OnMenuCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    // With ids 100 to 109, id 103 gives 3, and an id outside the range gives -1, which
    // ChooseCommand reads as no choice.
    m_chosenIndex = HasMenuIdRange() && id >= m_firstMenuId && id <= m_lastMenuId ? id - m_firstMenuId : -1;
    return true;
}

int wxEditorCommandManager::PopUpChooserMenu(wxWindow* window, wxMenu& menu)
{
    return window ? window->GetPopupMenuSelectionFromUser(menu) : wxID_NONE;
}
