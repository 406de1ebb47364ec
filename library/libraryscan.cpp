// Scanning folders into the library: collecting the candidate files, offering them to the
// modules, and marking the records whose files are gone. While the program runs, scans keep
// the library's file names and the state of each folder they read, so that a rescan passes
// over the folders that did not change.
#include "library/resourcelibrary.h"

#include "core/filedialogs.h"
#include "library/filenameindex.h"
#include "library/folderlisting.h"
#include "library/module.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
constexpr size_t npos = static_cast<size_t>(-1);

using FolderKey = std::pair<dev_t, ino_t>;
struct FolderKeyHash
{
    size_t operator()(const FolderKey& key) const
    {
        return std::hash<uint64_t>()(static_cast<uint64_t>(key.first)) * 31 +
               std::hash<uint64_t>()(static_cast<uint64_t>(key.second));
    }
};

// A folder as a scan left it: its subfolders, and the records of its candidate files.
struct FolderMemo
{
    wxString path;
    SyFolderStamp stamp;
    std::vector<wxString> subfolders;
    // Every record holding one of its candidates, and those whose own file one of them is.
    std::vector<size_t> records;
    std::vector<size_t> ownRecords;
};
using FolderMemos = std::unordered_map<FolderKey, FolderMemo, FolderKeyHash>;

// A folder read by this scan, remembered once every candidate in it has a record.
struct PendingMemo
{
    FolderKey key;
    FolderMemo memo;
    bool eligible = false;
    bool complete = true;
    // Its group in the scan's groups, or npos when it has no candidates.
    size_t group = npos;
};

// The modules and the file types they take decide which files are candidates: remembered
// folders hold for one set of them only.
wxString CandidateRules(const SyResourceLibrary& library)
{
    wxString rules;
    for (const auto& module : SyModule::GetModules())
        rules << module->GetClassInfo()->GetClassName() << wxString::Format(wxT(" %p %d;"), module.get(), module->GetPriority());
    const SySupportedFiles& files = library.GetSettings().m_supportedFiles;
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        const wxString extension = files.GetExtension(i);
        rules << extension << (files.IsEnabled(extension) ? wxT("+;") : wxT("-;"));
    }
    return rules;
}

using VisitedFolders = std::set<std::pair<dev_t, ino_t>>;

bool AllLive(const SyResourceInfoArray& records, const std::vector<size_t>& indexes)
{
    for (size_t index : indexes)
    {
        if (index >= records.size() || records[index]->m_deleted || !records[index]->m_resource)
            return false;
    }
    return true;
}

// By record index, the records whose own file a scan found.
class FoundRecords
{
public:
    void Mark(size_t record)
    {
        if (record >= m_found.size())
            m_found.resize(std::max(record + 1, m_found.size() * 2));
        m_found[record] = 1;
    }
    bool Has(size_t record) const { return record < m_found.size() && m_found[record]; }
    void Clear() { m_found.clear(); }

private:
    std::vector<char> m_found;
};

// One walk over folders. A scan also passes over remembered folders (when it may), marking
// their records found, and notes the folders it reads.
struct Walk
{
    VisitedFolders& visited;
    SyScanCounts& counts;
    const FolderMemos* memos = nullptr;
    bool passOver = false;
    const SyResourceInfoArray* records = nullptr;
    FoundRecords* found = nullptr;
    std::vector<PendingMemo>* pending = nullptr;
};

void CollectFilesIn(SyResourceLibrary& library, const wxString& folder, SyFileGroupArray& groups, Walk& walk,
                    int depth)
{
    struct stat info;
    if (depth > SyMAX_SCAN_DEPTH || stat(folder.fn_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        !walk.visited.insert({info.st_dev, info.st_ino}).second)
        return;

    const FolderKey key(info.st_dev, info.st_ino);
    const SyFolderStamp stamp(info);
    if (walk.passOver && walk.memos)
    {
        const auto known = walk.memos->find(key);
        if (known != walk.memos->end() && known->second.stamp == stamp && known->second.path == folder &&
            AllLive(*walk.records, known->second.records))
        {
            ++walk.counts.m_skipped;
            for (size_t record : known->second.ownRecords)
                walk.found->Mark(record);
            for (const wxString& subfolder : known->second.subfolders)
                CollectFilesIn(library, subfolder, groups, walk, depth + 1);
            return;
        }
    }

    timespec readAt{};
    clock_gettime(CLOCK_REALTIME, &readAt);
    SyFolderListing listing = SyListFolder(folder);
    ++walk.counts.m_listed;
    PendingMemo* memo = nullptr;
    if (walk.pending)
    {
        walk.pending->emplace_back();
        memo = &walk.pending->back();
        memo->key = key;
        memo->eligible = listing.readable && !listing.hasLinks && stamp.SettledBefore(readAt);
        memo->memo.path = folder;
        memo->memo.stamp = stamp;
    }

    // Made in place: wxArrayString cannot be moved, and a copy would copy every path.
    if (memo)
        memo->group = groups.size();
    groups.emplace_back();
    SyFileGroup& group = groups.back();
    group.m_folder = folder;
    if (listing.metaData != SyFolderListing::NoMetaData)
    {
        group.m_files.push_back(listing.entries[listing.metaData].path);
        return;
    }

    group.m_files.Alloc(listing.entries.size());
    for (SyFolderEntry& entry : listing.entries)
    {
        if (entry.isFolder || !library.AnyModuleCanHandle(entry.path))
            continue;
        group.m_files.push_back(wxString());
        group.m_files.Last().swap(entry.path);
    }
    if (group.m_files.empty())
    {
        groups.pop_back();
        if (memo)
            memo->group = npos;
    }

    // The memo may move as the walk below notes more folders.
    const size_t memoIndex = memo ? walk.pending->size() - 1 : npos;
    for (SyFolderEntry& entry : listing.entries)
    {
        if (!entry.isFolder)
            continue;
        if (memoIndex != npos)
            (*walk.pending)[memoIndex].memo.subfolders.push_back(entry.path);
        CollectFilesIn(library, entry.path, groups, walk, depth + 1);
    }
}
} // namespace

struct SyResourceLibrary::ScanMemory
{
    // Hashes of the file names of the records (their children's too) with the record's index;
    // the records before `indexed` are in it. A hit is checked against the record itself.
    SyFilenameIndex files;
    size_t indexed = 0;
    FolderMemos folders;
    // The candidate rules the folders were remembered under.
    wxString rules;
    SyScanCounts lastCounts;
};

void SyResourceLibrary::ScanMemoryDeleter::operator()(ScanMemory* memory) const
{
    delete memory;
}

// What one scan has seen: the folders it looked into (overlapping folders are looked into
// once) and the records whose files it found.
struct SyResourceLibrary::ScanState
{
    VisitedFolders visited;
    FoundRecords found;
    SyScanCounts counts;
};

// Makes the library's running scan for its lifetime, or joins the one already running.
class SyResourceLibrary::ScanSession
{
public:
    explicit ScanSession(SyResourceLibrary& library) : m_library(library), m_outermost(!library.m_scan)
    {
        if (m_outermost)
            m_library.m_scan = &m_state;
    }
    ~ScanSession()
    {
        if (!m_outermost)
            return;
        m_library.GetScanMemory().lastCounts = m_state.counts;
        m_library.m_scan = nullptr;
    }
    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;

    ScanState& State() { return *m_library.m_scan; }

    // Adds the records added since the last call to the known file names.
    void IndexNewRecords()
    {
        ScanMemory& memory = m_library.GetScanMemory();
        const SyResourceInfoArray& records = m_library.m_records;
        if (memory.indexed > records.size())
        {
            memory.files.Clear();
            memory.indexed = 0;
        }
        if (memory.indexed == 0)
            memory.files.Reserve(records.size());
        for (; memory.indexed < records.size(); ++memory.indexed)
        {
            const SyResourceInfo& info = *records[memory.indexed];
            if (!info.m_deleted && info.m_resource)
                Index(info.m_resource, memory.indexed, memory);
        }
    }

    // Makes a record for a file that has none; its index (own as for FindScannedFile), or npos.
    size_t AddFile(const wxString& path, size_t hash, bool* own)
    {
        SyResource* resource = m_library.CreateResourceForFile(path);
        if (!resource)
            return npos;
        const SyResource* match = resource->FindByFilename(path);
        const bool alone = resource->GetChildCount() == 0;
        IndexNewRecords();
        const int index = m_library.AddResource(resource);
        if (index < 0)
            return npos;
        // A resource standing for this one file has no other name to index.
        ScanMemory& memory = m_library.GetScanMemory();
        if (match == resource && alone && memory.indexed == static_cast<size_t>(index))
        {
            memory.files.Add(hash, memory.indexed);
            ++memory.indexed;
        }
        else
        {
            IndexNewRecords();
        }
        if (!match)
            return npos;
        *own = match == resource;
        return static_cast<size_t>(index);
    }

private:
    static void Index(const SyResource* resource, size_t record, ScanMemory& memory)
    {
        memory.files.Add(SyHashFilename(resource->GetFilename()), record);
        for (size_t i = 0; i < resource->GetChildCount(); ++i)
            Index(resource->GetChild(i), record, memory);
    }

    SyResourceLibrary& m_library;
    bool m_outermost;
    ScanState m_state;
};

SyResourceLibrary::ScanMemory& SyResourceLibrary::GetScanMemory()
{
    if (!m_scanMemory)
        m_scanMemory.reset(new ScanMemory);
    return *m_scanMemory;
}

SyScanCounts SyResourceLibrary::GetLastScanCounts() const
{
    return m_scanMemory ? m_scanMemory->lastCounts : SyScanCounts();
}

void SyResourceLibrary::ForgetScannedRecords()
{
    if (m_scan)
        m_scan->found.Clear();
    if (m_scanMemory)
    {
        m_scanMemory->files.Clear();
        m_scanMemory->indexed = 0;
        m_scanMemory->folders.clear();
    }
}

size_t SyResourceLibrary::FindScannedFile(const wxString& path, bool* own) const
{
    return FindScannedFile(path, SyHashFilename(path), own);
}

size_t SyResourceLibrary::FindScannedFile(const wxString& path, size_t hash, bool* own) const
{
    if (!m_scanMemory)
        return npos;
    const SyResource* match = nullptr;
    const size_t index = m_scanMemory->files.Find(hash, [&](size_t record) {
        if (record >= m_records.size())
            return false;
        const SyResourceInfo& info = *m_records[record];
        match = info.m_deleted || !info.m_resource ? nullptr : info.m_resource->FindByFilename(path);
        return match != nullptr;
    });
    if (index != npos && own)
        *own = match == m_records[index]->m_resource;
    return index;
}

void SyResourceLibrary::CollectFiles(const wxString& folder, SyFileGroupArray& groups)
{
    ScanSession session(*this);
    Walk walk{session.State().visited, session.State().counts};
    CollectFilesIn(*this, folder, groups, walk, 0);
}

bool SyResourceLibrary::ProcessFileGroup(wxArrayString& files, bool onlyNew)
{
    SySortPaths(files);
    return OfferToModules(files, onlyNew);
}

bool SyResourceLibrary::ModulesMayClaim()
{
    // The fallback module never claims files.
    for (const auto& module : SyModule::GetModules())
    {
        if (module->GetClassInfo() != wxCLASSINFO(SyFallbackModule))
            return true;
    }
    return false;
}

bool SyResourceLibrary::OfferToModules(wxArrayString& files, bool onlyNew)
{
    for (const auto& module : SyModule::GetModules())
    {
        if (files.empty())
            break;
        module->ProcessFiles(this, files, onlyNew);
    }
    return true;
}

bool SyResourceLibrary::ScanFolder(const wxString& folder, bool clear, bool onlyNew)
{
    if (clear)
        Clear();
    ScanSession session(*this);
    ScanState& scan = session.State();
    ScanMemory& memory = GetScanMemory();
    const wxString rules = CandidateRules(*this);
    if (rules != memory.rules)
    {
        memory.folders.clear();
        memory.rules = rules;
    }
    session.IndexNewRecords();

    SyFileGroupArray groups;
    std::vector<PendingMemo> pending;
    Walk walk{scan.visited, scan.counts};
    walk.memos = &memory.folders;
    walk.passOver = onlyNew;
    walk.records = &m_records;
    walk.found = &scan.found;
    walk.pending = &pending;
    CollectFilesIn(*this, folder, groups, walk, 0);

    std::vector<size_t> memoOfGroup(groups.size(), npos);
    for (size_t i = 0; i < pending.size(); ++i)
    {
        if (pending[i].eligible && pending[i].group != npos)
            memoOfGroup[pending[i].group] = i;
    }
    const bool mayClaim = ModulesMayClaim();

    for (size_t g = 0; g < groups.size(); ++g)
    {
        wxArrayString& files = groups[g].m_files;
        PendingMemo* memo = memoOfGroup[g] == npos ? nullptr : &pending[memoOfGroup[g]];
        session.IndexNewRecords();
        SySortPaths(files);
        // What a module takes out of the group is still the folder's: it is looked up once the
        // modules are done, or marked found before.
        wxArrayString candidates;
        if (mayClaim && memo)
        {
            candidates = files;
        }
        else if (mayClaim)
        {
            for (const wxString& path : files)
            {
                bool own = false;
                const size_t record = FindScannedFile(path, &own);
                if (record != npos && own)
                    scan.found.Mark(record);
            }
        }
        OfferToModules(files, onlyNew);
        session.IndexNewRecords();

        std::vector<std::pair<size_t, bool>> resolved;
        resolved.reserve(files.size());
        for (const wxString& path : files)
        {
            const size_t hash = SyHashFilename(path);
            bool own = false;
            size_t record = FindScannedFile(path, hash, &own);
            if (record == npos)
                record = session.AddFile(path, hash, &own);
            if (record != npos && own)
                scan.found.Mark(record);
            resolved.emplace_back(record, own);
        }

        if (!memo)
            continue;
        const wxArrayString& folderFiles = mayClaim ? candidates : files;
        size_t next = 0;
        for (const wxString& candidate : folderFiles)
        {
            std::pair<size_t, bool> found(npos, false);
            if (next < files.size() && (!mayClaim || files[next] == candidate))
                found = resolved[next++];
            else
                found.first = FindScannedFile(candidate, &found.second);
            if (found.first == npos)
            {
                memo->complete = false;
                break;
            }
            memo->memo.records.push_back(found.first);
            if (found.second)
            {
                memo->memo.ownRecords.push_back(found.first);
                scan.found.Mark(found.first);
            }
        }
    }

    for (PendingMemo& folderMemo : pending)
    {
        if (folderMemo.eligible && folderMemo.complete)
            memory.folders[folderMemo.key] = std::move(folderMemo.memo);
        else
            memory.folders.erase(folderMemo.key);
    }
    return true;
}

bool SyResourceLibrary::AddFolder(const wxString& folder, bool clear, bool onlyNew)
{
    if (clear)
        Clear();
    ScanSession session(*this);
    const size_t before = m_records.size();
    const bool result = ScanFolder(folder, false, onlyNew);
    if (m_records.size() > before)
        m_modified = true;
    return result;
}

bool SyResourceLibrary::AddFolders(const wxArrayString& folders, bool clear, bool onlyNew)
{
    if (clear)
        Clear();
    ScanSession session(*this);
    for (const wxString& folder : folders)
        AddFolder(folder, false, onlyNew);
    return true;
}

bool SyResourceLibrary::Rescan(bool clear, bool prompt, wxWindow* parent)
{
    // Only a GUI application has windows (and a display for the busy cursor).
    wxAppConsole* app = wxAppConsole::GetInstance();
    const bool gui = app && app->IsGUI();
    if (!parent && gui)
        parent = static_cast<wxApp*>(app)->GetTopWindow();
    wxString& mainFolder = m_settings.m_mainLibraryFolder;
    if (mainFolder.empty() || !wxFileName::DirExists(mainFolder))
    {
        if (!prompt)
            return false;
        std::unique_ptr<SyDirDialog> dialog = SyCreateDirDialog(parent, _("Please choose a folder"));
        if (dialog->ShowModal() != wxID_OK || !wxFileName::DirExists(dialog->GetPath()))
            return false;
        mainFolder = dialog->GetPath();
    }

    wxArrayString folders = m_settings.m_additionalFolders;
    folders.push_back(mainFolder);
    const bool onlyNew = !clear && !m_records.empty();

    std::unique_ptr<wxBusyCursor> busy;
    if (gui)
        busy = std::make_unique<wxBusyCursor>();
    {
        // One scan, so that the files it found need no further check that they exist.
        ScanSession session(*this);
        AddFolders(folders, clear, onlyNew);
        MarkMissingFiles();
    }
    NotifyChanged();
    Save(false);
    return true;
}

SyResource* SyResourceLibrary::CreateResourceForFile(const wxString& path)
{
    for (const auto& module : SyModule::GetModules())
    {
        if (!module->CanHandleFile(path))
            continue;
        if (SyResource* resource = module->CreateResource(path))
            return resource;
    }
    return nullptr;
}

bool SyResourceLibrary::AnyModuleCanHandle(const wxString& path)
{
    for (const auto& module : SyModule::GetModules())
    {
        if (module->CanHandleFile(path))
            return true;
    }
    return false;
}

void SyResourceLibrary::MarkMissingFiles()
{
    bool marked = false;
    for (size_t i = 0; i < m_records.size(); ++i)
    {
        // Found ones first: they need not be looked at at all.
        if (m_scan && m_scan->found.Has(i))
            continue;
        SyResourceInfo* info = m_records[i].get();
        SyResource* resource = info->m_resource;
        if (info->m_deleted || !resource || !resource->IsLocalFile())
            continue;
        const wxString path = resource->GetFilename();
        if (path.empty())
            continue;
        struct stat status;
        if ((stat(path.fn_str(), &status) != 0 || S_ISDIR(status.st_mode)))
        {
            info->m_deleted = true;
            resource->SetModified(true);
            marked = true;
        }
    }
    if (marked)
    {
        m_currentSet.Clear();
        m_modified = true;
    }
}
