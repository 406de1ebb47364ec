/*
 * Keeps the list of file types, finds a type by name or extension, and moves the list to and from
 * a file. Saving builds a count record, the block of each type and an end record in memory, then
 * hands the bytes to the file helper in one piece. Loading reads the file into memory first and
 * lets each type read its own block. When an existing file does not load, it is moved aside; if
 * that fails, its path is remembered and SaveFile refuses it.
 */
#include "commands/editorcommandmanager.h"

#include "commands/typedrecord.h"
#include "core/binarystream.h"
#include "core/safefile.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>

namespace
{
// A file that could not be read completely is moved out of the way, so that neither the next
// save nor its backup can replace it; false when it stays where it is.
bool KeepDamagedFile(const wxString& path)
{
    wxString movedTo;
    if (SyMoveAside(path, movedTo))
    {
        wxLogWarning(_("The file types in %s could not all be read. The types read before the "
                       "damage were kept, and the file was kept as %s."),
                     path, movedTo);
        return true;
    }
    wxLogWarning(_("The file types in %s could not all be read, and the file could not be moved "
                   "aside, so it will not be saved over."),
                 path);
    return false;
}
// Whether one whole entry of the type's extension list is the lower-cased extension: "t" is
// no entry of "txt", so notes.t is not a text file.
bool HasExtension(const wxEditorCommands& fileType, const wxString& extension)
{
    // The '\0' turns off wxSplit's escape character, so a backslash in the list is an ordinary
    // character.
    for (wxString entry : wxSplit(fileType.GetExtensions(), ';', '\0'))
    {
        // The list may be typed loosely: "txt; HTM" yields the entry "htm". The extension passed
        // in has to be lower-cased already, as FindFileType does.
        if (entry.Trim(true).Trim(false).Lower() == extension)
            return true;
    }
    return false;
}
} // namespace

wxEditorCommandManager::wxEditorCommandManager()
{
    Init();
}

wxEditorCommandManager::~wxEditorCommandManager() = default;

void wxEditorCommandManager::Init()
{
    m_chosenIndex = -1;
    m_popupMenu.reset();
    m_firstMenuId = -1;
    m_lastMenuId = -1;
}

void wxEditorCommandManager::SetMenuIdRange(int first, int last)
{
    m_firstMenuId = first;
    m_lastMenuId = last;
}

bool wxEditorCommandManager::HasMenuIdRange() const
{
    // Both ends belong to the range, so equal ends give one id. The -1 set by Init fails the first
    // test.
    return m_firstMenuId >= 0 && m_lastMenuId >= m_firstMenuId;
}

wxEditorCommands* wxEditorCommandManager::FindFileType(const wxString& nameOrExtension, int mode) const
{
    // An empty key would otherwise match a type without a name, or the empty entry in "txt;;htm".
    if (nameOrExtension.empty())
        return nullptr;
    const wxString key = nameOrExtension.Lower();
    for (size_t i = 0; i < m_fileTypes.GetCount(); ++i)
    {
        wxEditorCommands& fileType = m_fileTypes[i];
        const bool match = mode == wxEDITOR_FIND_BY_EXTENSION ? HasExtension(fileType, key)
                                                              : fileType.GetName().Lower() == key;
        if (match)
            return &fileType;
    }
    return nullptr;
}

wxEditorCommand* wxEditorCommandManager::GetDefaultViewer(const wxString& nameOrExtension, int mode) const
{
    wxEditorCommands* fileType = FindFileType(nameOrExtension, mode);
    return fileType ? fileType->GetDefaultViewer() : nullptr;
}

wxEditorCommand* wxEditorCommandManager::GetDefaultEditor(const wxString& nameOrExtension, int mode) const
{
    wxEditorCommands* fileType = FindFileType(nameOrExtension, mode);
    return fileType ? fileType->GetDefaultEditor() : nullptr;
}

void wxEditorCommandManager::AddFileType(const wxEditorCommands& fileType)
{
    m_fileTypes.Add(fileType);
}

bool wxEditorCommandManager::RemoveFileType(size_t index)
{
    m_fileTypes.RemoveAt(index);
    return true;
}

bool wxEditorCommandManager::SaveFile(const wxString& path)
{
    if (!m_unsavablePath.empty() && path == m_unsavablePath)
        return false;
    SyBinaryWriter writer;
    Save(writer);
    return SySaveFileSafely(path, writer.Bytes(), true);
}

bool wxEditorCommandManager::Save(SyBinaryWriter& writer) const
{
    TypedRecord::WriteLong(writer, wxT("file-type-count"), static_cast<long>(m_fileTypes.GetCount()));
    for (size_t i = 0; i < m_fileTypes.GetCount(); ++i)
        m_fileTypes[i].Save(writer);
    TypedRecord::WriteEnd(writer);
    return true;
}

bool wxEditorCommandManager::LoadFile(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return false;
    std::string bytes;
    bool loaded = false;
    // Load empties the store before it reads, so it runs only once the bytes are in memory; an
    // unreadable file therefore costs no types.
    if (SyReadWholeFile(path, kMaxFileBytes, bytes))
    {
        SyBinaryReader reader(bytes);
        loaded = Load(reader);
    }
    if (!loaded && !KeepDamagedFile(path))
        m_unsavablePath = path;
    return loaded;
}

bool wxEditorCommandManager::Load(SyBinaryReader& reader)
{
    m_fileTypes.Empty();
    // The types follow their count record directly, so the handler reads them from the same reader
    // before ReadBlock goes on to the next record.
    const bool read = TypedRecord::ReadBlock(reader, [this, &reader](const wxVariant& record) {
        if (record.GetName() != wxT("file-type-count"))
            return true;
        const long count = TypedRecord::AsLong(record, 0);
        if (count <= 0)
            return true;
        if (!reader.CanHold(static_cast<uint64_t>(count), TypedRecord::kEndRecordBytes))
            return false;
        for (long i = 0; i < count; ++i)
        {
            // A new object for each block keeps values of the previous type out of this one, and
            // adding it only after a full read keeps half-read types out of the store.
            wxEditorCommands fileType;
            if (!fileType.Load(reader))
                return false;
            m_fileTypes.Add(fileType);
        }
        return true;
    });
    // Bytes after the store's end record are file types that its count lost.
    return read && reader.AtEnd();
}

void wxEditorCommandManager::Clear()
{
    // The menu id range and the remembered unsavable path stay as they are.
    m_fileTypes.Empty();
    m_popupMenu.reset();
}
