/*
 * Describes a file type as a set of plain values and two command lists, one for viewing and one
 * for editing. The default command of each list is stored as a title and searched for on every
 * request, so it follows changes to the list. The manager keeps these objects in the array type
 * declared at the end and uses the extensions to match files to them.
 */
#pragma once

#include "commands/editorcommand.h"

#include <wx/arrstr.h>

// One file type: its extensions and its viewer and editor commands.
class wxEditorCommands : public wxObject
{
public:
    wxEditorCommands() { Init(); }
    wxEditorCommands(const wxString& name, const wxString& description, const wxString& extensions,
                     int mediaType);
    // The base part starts empty, because everything this class holds is in the members that Copy
    // assigns.
    wxEditorCommands(const wxEditorCommands& other) : wxObject() { Copy(other); }
    wxEditorCommands& operator=(const wxEditorCommands& other)
    {
        Copy(other);
        return *this;
    }

    void Init();
    void Copy(const wxEditorCommands& other);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    // Extensions without dots, separated by ";".
    const wxString& GetExtensions() const { return m_extensions; }
    // Stored as given. The manager's search trims blanks and ignores case, but a dot counts as
    // part of the entry: ".txt" does not match the key "txt".
    void SetExtensions(const wxString& extensions) { m_extensions = extensions; }
    // Names the association a default command uses in place of the file's own; empty means the
    // file's own.
    const wxString& GetExtensionForDefaultViewing() const { return m_viewExtension; }
    void SetExtensionForDefaultViewing(const wxString& extension) { m_viewExtension = extension; }
    const wxString& GetExtensionForDefaultEditing() const { return m_editExtension; }
    void SetExtensionForDefaultEditing(const wxString& extension) { m_editExtension = extension; }
    const wxString& GetDefaultViewerName() const { return m_defaultViewerName; }
    // The title is not checked against the list. If no viewer has it, GetDefaultViewer returns
    // null and View without a title fails.
    void SetDefaultViewerName(const wxString& title) { m_defaultViewerName = title; }
    const wxString& GetDefaultEditorName() const { return m_defaultEditorName; }
    void SetDefaultEditorName(const wxString& title) { m_defaultEditorName = title; }
    int GetMediaType() const { return m_mediaType; }
    void SetMediaType(int mediaType) { m_mediaType = mediaType; }

    wxEditorCommandArray& GetViewers() { return m_viewers; }
    const wxEditorCommandArray& GetViewers() const { return m_viewers; }
    wxEditorCommandArray& GetEditors() { return m_editors; }
    const wxEditorCommandArray& GetEditors() const { return m_editors; }

    // The first command with exactly this title, or null.
    wxEditorCommand* FindViewer(const wxString& title) const;
    wxEditorCommand* FindEditor(const wxString& title) const;
    wxEditorCommand* GetDefaultViewer() const { return FindViewer(m_defaultViewerName); }
    wxEditorCommand* GetDefaultEditor() const { return FindEditor(m_defaultEditorName); }

    void GetViewerNames(wxArrayString& names, bool enabledOnly) const;
    void GetEditorNames(wxArrayString& names, bool enabledOnly) const;

    // Both lists become a "Default" command, followed by a disabled "Internal" one when asked.
    void SetDefaults(const wxString& viewExtension, const wxString& editExtension, bool addInternal);

    void Save(SyBinaryWriter& writer) const;
    // False when the block is cut short or damaged.
    bool Load(SyBinaryReader& reader);

private:
    // A new member that should survive copying and saving has to be added to Init, Copy, Save and
    // Load together.
    wxString m_name;
    wxString m_description;
    wxString m_extensions;
    wxString m_viewExtension;
    wxString m_editExtension;
    wxEditorCommandArray m_viewers;
    wxEditorCommandArray m_editors;
    wxString m_defaultViewerName;
    wxString m_defaultEditorName;
    // Has no initializer, so each constructor must go through Init or Copy.
    int m_mediaType;
};

using wxEditorCommandsArray = wxEditorOwningArray<wxEditorCommands>;
