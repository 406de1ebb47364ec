#include "library/resourcelibrary.h"

#include "core/binarystream.h"
#include "core/safefile.h"
#include "library/variantstream.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <climits>
#include <random>
#include <unordered_map>
#include <unordered_set>

namespace
{
const char kMagic[] = "syresourcelibrary-utf8";
// The smallest record entry: its record block's end marker.
constexpr size_t kMinEntryBytes = 28;

// A stamp for a new library file: positive, within 32 bits like every long of the format, and
// never the one it replaces.
long NewSaveStamp(long previous)
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<long> stamps(1, 0x7FFFFFFF);
    long stamp;
    do
        stamp = stamps(generator);
    while (stamp == previous);
    return stamp;
}
} // namespace

bool SyResourceLibrary::Load()
{
    const wxString libraryFile = m_settings.m_libraryFile;
    if (libraryFile.empty() || !wxFileName::FileExists(libraryFile))
    {
        NotifyChanged();
        return true;
    }

    // Until library.dat's header is read, any change file may belong to it.
    m_saveStamp = kStampUnknown;
    struct Source
    {
        wxString path;
        int flags;
    } sources[] = {{libraryFile, 0}, {m_settings.GetChangesFilename(), SyLIBRARY_MERGE}};
    for (const Source& source : sources)
    {
        if (source.path.empty() || !wxFileName::FileExists(source.path))
            continue;
        std::string bytes;
        size_t kept = 0;
        bool isLibraryFile = false;
        const bool readable = SyReadWholeFile(source.path, SyMAX_LIBRARY_FILE_BYTES, bytes);
        if (readable && LoadBytes(bytes, source.flags, &kept, &isLibraryFile))
            continue;

        // Whatever is in the file would be lost by the next save: keep it aside.
        wxString movedTo;
        const bool moved = SyMoveAside(source.path, movedTo);
        wxString what;
        if (!readable)
            what = wxString::Format(_("Sorry, the library file %s cannot be read."), source.path);
        else if (!isLibraryFile)
            what = wxString::Format(_("Sorry, this is not a valid bookshelf: %s."), source.path);
        else
            what = wxString::Format(_("Sorry, the library file %s is damaged; %lu entries were read."),
                                    source.path, static_cast<unsigned long>(kept));
        if (moved)
            wxLogWarning(_("%s It was kept as %s."), what, movedTo);
        else
            wxLogWarning(_("%s It could not be moved aside, so the library will not be saved over it."), what);
        m_saveBlocked = m_saveBlocked || !moved;
        m_fullSaveNeeded = m_fullSaveNeeded || source.flags == 0;
        m_modified = true;
    }
    NotifyChanged();
    return true;
}

bool SyResourceLibrary::LoadFile(const wxString& path, int flags)
{
    std::string bytes;
    if (!SyReadWholeFile(path, SyMAX_LIBRARY_FILE_BYTES, bytes))
    {
        wxLogWarning(_("Sorry, the library file %s cannot be read."), path);
        return false;
    }
    bool isLibraryFile = false;
    const bool loaded = LoadBytes(bytes, flags, nullptr, &isLibraryFile);
    if (!isLibraryFile)
        wxLogWarning(_("Sorry, this is not a valid bookshelf."));
    return loaded;
}

bool SyResourceLibrary::LoadBytes(const std::string& bytes, int flags, size_t* entriesKept, bool* isLibraryFile)
{
    if (entriesKept)
        *entriesKept = 0;
    SyBinaryReader reader(bytes);
    wxString magic;
    double version;
    const bool valid = reader.ReadString(magic) && magic == wxT("syresourcelibrary-utf8") &&
                       reader.ReadExtended(version);
    if (isLibraryFile)
        *isLibraryFile = valid;
    if (!valid)
        return false;
    return ReadRecords(reader, flags, entriesKept);
}

bool SyResourceLibrary::ReadRecords(SyBinaryReader& reader, int flags, size_t* entriesKept)
{
    const bool merge = (flags & SyLIBRARY_MERGE) != 0;
    // Records are replaced, and merged ones may stand for other files now.
    ForgetScannedRecords();
    m_currentSet.Clear();
    if (!merge)
    {
        m_records.clear();
        ++m_generation;
    }
    size_t kept = 0;
    if (entriesKept)
        *entriesKept = 0;

    wxVariantRecordStream stream(&reader);
    long count = 0;
    long stamp = 0;
    std::unordered_set<int> deletions;
    bool complete = true;
    wxVariantRecord record;
    while (stream.ReadRecord(record))
    {
        if (record.name == wxT("book-count"))
        {
            if (!record.ToLong(&count))
                stream.SetFailed();
        }
        else if (record.name == wxT("library-stamp"))
        {
            if (!record.ToLong(&stamp) || stamp < 0)
                stream.SetFailed();
        }
        else if (record.name == wxT("book-deletions"))
        {
            long deleted = 0;
            if (!record.ToLong(&deleted) || deleted < 0 || !reader.CanHold(static_cast<uint64_t>(deleted), 4))
            {
                stream.SetFailed();
                break;
            }
            for (long i = 0; i < deleted; ++i)
            {
                uint32_t id = 0;
                reader.ReadU32(id);
                if (id < INT_MAX)
                    deletions.insert(static_cast<int>(id));
                else
                    complete = false;
            }
        }
    }
    if (stream.Failed() || count < 0 || !reader.CanHold(static_cast<uint64_t>(count), kMinEntryBytes))
        return false;

    if (merge)
    {
        // Written against another library.dat (a save stopped before it could remove it): its
        // changes are older than the library's, and merging them would undo later ones.
        if (m_saveStamp != kStampUnknown && stamp != m_saveStamp)
            return true;
    }
    else
    {
        m_saveStamp = stamp;
        m_lastRecordId = 0;
    }
    // The count was checked against the bytes left, so this is bounded by the file's size.
    m_records.reserve(m_records.size() + static_cast<size_t>(count));
    std::unordered_map<int, SyResourceInfo*> byId;
    if (merge)
    {
        for (const auto& info : m_records)
            byId.emplace(info->m_recordId, info.get());
    }

    for (long i = 0; i < count; ++i)
    {
        auto entry = std::make_unique<SyResourceInfo>();
        entry->m_ownsResource = true;
        const bool whole = entry->Read(stream);
        if (stream.Failed())
        {
            complete = false;
            break;
        }
        // An entry whose class is unknown stays, without its resource.
        complete = whole && complete;
        m_lastRecordId = std::max(m_lastRecordId, entry->m_recordId);

        auto existing = merge ? byId.find(entry->m_recordId) : byId.end();
        if (existing != byId.end())
        {
            // A change that cannot be read must not wipe the version already loaded.
            if (!entry->m_resource && !entry->m_deleted)
                continue;
            SyResourceInfo& target = *existing->second;
            if (target.m_ownsResource)
                delete target.m_resource;
            ++m_generation;
            target.m_deleted = entry->m_deleted;
            target.m_resource = entry->m_resource;
            target.m_ownsResource = true;
            entry->m_resource = nullptr;
            target.SetModified(true);
        }
        else
        {
            // Kept as read: it owns its resource already.
            m_records.push_back(std::move(entry));
            SyResourceInfo& added = *m_records.back();
            if (merge)
            {
                added.SetModified(true);
                byId.emplace(added.m_recordId, &added);
            }
        }
        ++kept;
    }

    // The counted entries end the file: anything after them is entries the header lost count of.
    if (complete && !reader.AtEnd())
        complete = false;

    if (merge && !deletions.empty())
    {
        for (const auto& info : m_records)
        {
            if (deletions.count(info->m_recordId))
                info->m_deleted = true;
        }
    }
    if (entriesKept)
        *entriesKept = kept;
    return complete;
}

bool SyResourceLibrary::SaveFile(const wxString& path, bool changesOnly)
{
    if (!SySaveFileSafely(path, SaveBytes(changesOnly), true))
        return false;
    m_modified = false;
    return true;
}

std::string SyResourceLibrary::SaveBytes(bool changesOnly) const
{
    SyBinaryWriter writer;
    writer.WriteString(wxString::FromAscii(kMagic));
    writer.WriteExtended(1.0);
    WriteRecords(writer, changesOnly);
    return std::move(writer.Bytes());
}

void SyResourceLibrary::WriteRecords(SyBinaryWriter& writer, bool changesOnly) const
{
    // Records without a resource carry nothing and are left out.
    auto written = [changesOnly](const SyResourceInfo& info) {
        return !info.m_deleted && info.m_resource && (!changesOnly || info.IsModified());
    };
    long count = 0;
    std::vector<uint32_t> deleted;
    for (const auto& info : m_records)
    {
        if (written(*info))
            ++count;
        else if (info->m_deleted)
            deleted.push_back(static_cast<uint32_t>(info->m_recordId));
    }

    wxVariantRecordStream stream(&writer);
    stream.Write(wxT("book-count"), count);
    if (changesOnly)
    {
        stream.Write(wxT("book-deletions"), static_cast<long>(deleted.size()));
        for (uint32_t id : deleted)
            writer.WriteU32(id);
    }
    // Readers skip header records they do not know, so the stamp changes nothing for them.
    if (m_saveStamp > 0)
        stream.Write(wxT("library-stamp"), m_saveStamp);
    stream.WriteEnd();
    for (const auto& info : m_records)
    {
        if (written(*info))
            info->Write(stream);
    }
}

bool SyResourceLibrary::HasFewChanges(int percent) const
{
    if (m_records.empty())
        return true;
    size_t modified = 0;
    for (const auto& info : m_records)
    {
        if (info->IsModified())
            ++modified;
    }
    const int ratio = static_cast<int>(static_cast<double>(modified) * 100.0 / static_cast<double>(m_records.size()));
    return ratio <= percent;
}

bool SyResourceLibrary::Save(bool forceFull)
{
    if (!m_modified)
        return true;
    if (m_saveBlocked)
    {
        wxLogWarning(_("Sorry, the library is not saved, so that the damaged library file is not overwritten."));
        return false;
    }
    const wxString libraryFile = m_settings.m_libraryFile;
    const wxString changesFile = m_settings.GetChangesFilename();
    if (libraryFile.empty())
        return false;
    // A change file is only ever read over a library file, so without one the save is full.
    const bool changesOnly = !forceFull && !m_fullSaveNeeded && HasFewChanges(20) &&
                             wxFileName::FileExists(libraryFile);
    const long previousStamp = m_saveStamp;
    if (!changesOnly)
        m_saveStamp = NewSaveStamp(previousStamp);
    if (!SaveFile(changesOnly ? changesFile : libraryFile, changesOnly))
    {
        m_saveStamp = previousStamp;
        wxLogWarning(_("Sorry, the library could not be saved to %s."), changesOnly ? changesFile : libraryFile);
        return false;
    }
    if (changesOnly)
        return true;

    m_fullSaveNeeded = false;
    for (const auto& info : m_records)
        info->SetModified(false);
    // The change file and its backup belong to the library file before this one; one left
    // behind is told apart by its stamp and never merged.
    for (const wxString& path : {changesFile, changesFile + wxT(".bak")})
    {
        if (SySaveInterrupted("remove obsolete"))
            return false;
        if (wxFileName::FileExists(path))
            wxRemoveFile(path);
    }
    SySyncFolder(wxFileName(libraryFile).GetPath());
    return true;
}
