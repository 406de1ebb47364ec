#include "commands/editorcommandmanager.h"

#include "commands/typedrecord.h"
#include "core/binarystream.h"
#include "core/safefile.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>

namespace
{
// A file that could not be read whole is copied aside before the next save replaces it.
void KeepDamagedFile(const wxString& path)
{
    const wxString backup = path + wxT(".bak");
    if (wxCopyFile(path, backup, true))
        wxLogWarning(_("The file types in %s could not all be read. The types read before the "
                       "damage were kept, and the file was copied to %s."),
                     path, backup);
    else
        wxLogWarning(_("The file types in %s could not all be read, and the file could not be "
                       "copied to %s."),
                     path, backup);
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
    return m_firstMenuId >= 0 && m_lastMenuId >= m_firstMenuId;
}

wxEditorCommands* wxEditorCommandManager::FindFileType(const wxString& nameOrExtension, int mode) const
{
    if (nameOrExtension.empty())
        return nullptr;
    const wxString key = nameOrExtension.Lower();
    for (size_t i = 0; i < m_fileTypes.GetCount(); ++i)
    {
        wxEditorCommands& fileType = m_fileTypes[i];
        const bool match = mode == wxEDITOR_FIND_BY_EXTENSION
                               ? fileType.GetExtensions().Find(key) != wxNOT_FOUND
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
    if (!SyReadWholeFile(path, kMaxFileBytes, bytes))
    {
        KeepDamagedFile(path);
        return false;
    }
    SyBinaryReader reader(bytes);
    if (Load(reader))
        return true;
    KeepDamagedFile(path);
    return false;
}

bool wxEditorCommandManager::Load(SyBinaryReader& reader)
{
    m_fileTypes.Empty();
    return TypedRecord::ReadBlock(reader, [this, &reader](const wxVariant& record) {
        if (record.GetName() != wxT("file-type-count"))
            return true;
        const long count = TypedRecord::AsLong(record, 0);
        if (count <= 0)
            return true;
        if (!reader.CanHold(static_cast<uint64_t>(count), TypedRecord::kEndRecordBytes))
            return false;
        for (long i = 0; i < count; ++i)
        {
            wxEditorCommands fileType;
            if (!fileType.Load(reader))
                return false;
            m_fileTypes.Add(fileType);
        }
        return true;
    });
}

void wxEditorCommandManager::Clear()
{
    m_fileTypes.Empty();
    m_popupMenu.reset();
}
