/*
 * Holds the data of one file type and turns it into named records and back. Viewers and editors
 * are two lists of the same kind, so the file-local helpers do the searching, listing, saving and
 * loading for both. Save writes the single values first, then each list as a count record with its
 * command blocks right behind it, and closes with an end record. Load picks records by name and
 * passes the reader on to LoadCommands when it meets a count.
 */
#include "commands/editorcommands.h"

#include "commands/typedrecord.h"
#include "core/binarystream.h"

namespace
{
// Case matters here, unlike in the lookup of file types by name: "default" does not find
// "Default". Disabled commands are found too, and when titles repeat the first one wins.
wxEditorCommand* FindByTitle(const wxEditorCommandArray& commands, const wxString& title)
{
    for (size_t i = 0; i < commands.GetCount(); ++i)
        if (commands[i].GetTitle() == title)
            return &commands[i];
    return nullptr;
}

void Titles(const wxEditorCommandArray& commands, wxArrayString& names, bool enabledOnly)
{
    // The caller's array is replaced, not extended. The titles keep the order of the list, which
    // becomes the order of the chooser's entries.
    names.clear();
    for (size_t i = 0; i < commands.GetCount(); ++i)
        if (!enabledOnly || commands[i].IsEnabled())
            names.push_back(commands[i].GetTitle());
}

// The count goes first because LoadCommands needs it to know how many blocks to read before the
// next record of the type. The name has to be one that wxEditorCommands::Load tests for.
void SaveCommands(SyBinaryWriter& writer, const wxString& countName, const wxEditorCommandArray& commands)
{
    TypedRecord::WriteLong(writer, countName, static_cast<long>(commands.GetCount()));
    for (size_t i = 0; i < commands.GetCount(); ++i)
        commands[i].Save(writer);
}

// Reads count command blocks; a count the rest of the file cannot hold is damage, not a loop.
bool LoadCommands(SyBinaryReader& reader, long count, wxEditorCommandArray& commands)
{
    // An empty list is saved as a count of 0 with no blocks, so nothing is read and the reader
    // stays at the next record.
    if (count <= 0)
        return true;
    if (!reader.CanHold(static_cast<uint64_t>(count), TypedRecord::kEndRecordBytes))
        return false;
    for (long i = 0; i < count; ++i)
    {
        // Commands read before a failure stay in the list, but the failure makes the type's Load
        // fail as well, and the store then drops that whole type.
        wxEditorCommand command;
        if (!command.Load(reader))
            return false;
        commands.Add(command);
    }
    return true;
}
} // namespace

wxEditorCommands::wxEditorCommands(const wxString& name, const wxString& description,
                                   const wxString& extensions, int mediaType)
{
    // Gives the members without a parameter their starting values, among them the default titles.
    Init();
    m_name = name;
    m_description = description;
    m_extensions = extensions;
    m_mediaType = mediaType;
}

void wxEditorCommands::Init()
{
    m_name.clear();
    m_description.clear();
    m_extensions.clear();
    m_viewExtension.clear();
    m_editExtension.clear();
    m_viewers.Empty();
    m_editors.Empty();
    // This is a title to look up, not a command. The lists are empty after Init, so the default
    // viewer and editor are null until a command titled "Default" is added, as SetDefaults does.
    m_defaultViewerName = wxT("Default");
    m_defaultEditorName = wxT("Default");
    m_mediaType = wxEDITOR_MEDIA_UNKNOWN;
}

// The copy constructor and the assignment both rely on this list, so a member left out here would
// be lost in copies without any error.
void wxEditorCommands::Copy(const wxEditorCommands& other)
{
    m_name = other.m_name;
    m_description = other.m_description;
    m_extensions = other.m_extensions;
    m_viewExtension = other.m_viewExtension;
    m_editExtension = other.m_editExtension;
    m_viewers = other.m_viewers;
    m_editors = other.m_editors;
    m_defaultViewerName = other.m_defaultViewerName;
    m_defaultEditorName = other.m_defaultEditorName;
    m_mediaType = other.m_mediaType;
}

wxEditorCommand* wxEditorCommands::FindViewer(const wxString& title) const
{
    return FindByTitle(m_viewers, title);
}

wxEditorCommand* wxEditorCommands::FindEditor(const wxString& title) const
{
    return FindByTitle(m_editors, title);
}

void wxEditorCommands::GetViewerNames(wxArrayString& names, bool enabledOnly) const
{
    Titles(m_viewers, names, enabledOnly);
}

void wxEditorCommands::GetEditorNames(wxArrayString& names, bool enabledOnly) const
{
    Titles(m_editors, names, enabledOnly);
}

void wxEditorCommands::SetDefaults(const wxString& viewExtension, const wxString& editExtension,
                                   bool addInternal)
{
    // Replaces the commands and their defaults only; the name, description, extensions and media
    // type stay.
    m_viewers.Empty();
    m_editors.Empty();
    m_defaultViewerName = wxT("Default");
    m_defaultEditorName = wxT("Default");
    m_viewExtension = viewExtension;
    m_editExtension = editExtension;

    wxEditorCommand systemDefault;
    systemDefault.SetTitle(wxT("Default"));
    systemDefault.SetType(wxEDITOR_COMMAND_DEFAULT);
    m_viewers.Add(systemDefault);
    m_editors.Add(systemDefault);
    if (addInternal)
    {
        wxEditorCommand internal;
        internal.SetTitle(wxT("Internal"));
        internal.SetType(wxEDITOR_COMMAND_INTERNAL);
        // The chooser asks for enabled titles only, so a type set up here with both commands still
        // offers just "Default", and for a single file ChooseCommand takes it without showing a
        // menu.
        internal.SetEnabled(false);
        m_viewers.Add(internal);
        m_editors.Add(internal);
    }
}

void wxEditorCommands::Save(SyBinaryWriter& writer) const
{
    TypedRecord::WriteString(writer, wxT("file-type-name"), m_name);
    TypedRecord::WriteString(writer, wxT("file-type-description"), m_description);
    TypedRecord::WriteString(writer, wxT("file-type-extensions"), m_extensions);
    TypedRecord::WriteString(writer, wxT("file-type-default-viewer-name"), m_defaultViewerName);
    TypedRecord::WriteString(writer, wxT("file-type-default-editor-name"), m_defaultEditorName);
    TypedRecord::WriteString(writer, wxT("file-type-extension-for-default-viewing"), m_viewExtension);
    TypedRecord::WriteString(writer, wxT("file-type-extension-for-default-editing"), m_editExtension);
    TypedRecord::WriteLong(writer, wxT("file-type-media-type"), m_mediaType);
    SaveCommands(writer, wxT("file-type-viewers-count"), m_viewers);
    SaveCommands(writer, wxT("file-type-editors-count"), m_editors);
    // Closes this type's block; without it, a reader would take the records of the next type as
    // belonging to this one.
    TypedRecord::WriteEnd(writer);
}

bool wxEditorCommands::Load(SyBinaryReader& reader)
{
    // The lists are emptied because LoadCommands appends, so a second load would otherwise double
    // them. The other members keep their present value when the block has no record for them,
    // which in a new object is the value from Init.
    m_viewers.Empty();
    m_editors.Empty();
    // Single values may come in any order since they are matched by name, but the command blocks
    // must directly follow their count, because LoadCommands reads on from wherever the reader
    // stands.
    return TypedRecord::ReadBlock(reader, [this, &reader](const wxVariant& record) {
        const wxString name = record.GetName();
        if (name == wxT("file-type-name"))
            m_name = TypedRecord::AsString(record, m_name);
        else if (name == wxT("file-type-description"))
            m_description = TypedRecord::AsString(record, m_description);
        else if (name == wxT("file-type-extensions"))
            m_extensions = TypedRecord::AsString(record, m_extensions);
        else if (name == wxT("file-type-default-viewer-name"))
            m_defaultViewerName = TypedRecord::AsString(record, m_defaultViewerName);
        else if (name == wxT("file-type-default-editor-name"))
            m_defaultEditorName = TypedRecord::AsString(record, m_defaultEditorName);
        else if (name == wxT("file-type-extension-for-default-viewing"))
            m_viewExtension = TypedRecord::AsString(record, m_viewExtension);
        else if (name == wxT("file-type-extension-for-default-editing"))
            m_editExtension = TypedRecord::AsString(record, m_editExtension);
        else if (name == wxT("file-type-media-type"))
            m_mediaType = static_cast<int>(TypedRecord::AsLong(record, m_mediaType));
        else if (name == wxT("file-type-viewers-count"))
            return LoadCommands(reader, TypedRecord::AsLong(record, 0), m_viewers);
        else if (name == wxT("file-type-editors-count"))
            return LoadCommands(reader, TypedRecord::AsLong(record, 0), m_editors);
        // A record with an unknown name is passed over instead of failing the load.
        return true;
    });
}
