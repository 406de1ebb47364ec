// Scanning folders into the library: collecting the candidate files, offering them to the
// modules, and marking the records whose files are gone.
#include "library/resourcelibrary.h"

#include "core/filedialogs.h"
#include "core/fileutils.h"
#include "library/module.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/hashmap.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <dirent.h>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace
{
struct FilenameHash
{
    size_t operator()(const wxString& path) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(path.wc_str(), path.length()));
    }
};
// Each file name of the library's resources, with the resource that stands for it.
using FilenameIndex = std::unordered_map<wxString, const SyResource*, FilenameHash, wxStringEqual>;

wxString IndexKey(const wxString& path)
{
    return wxFileName::IsCaseSensitive() ? path : path.Lower();
}

void IndexResource(const SyResource* resource, FilenameIndex& index)
{
    index.emplace(IndexKey(resource->GetFilename()), resource);
    for (size_t i = 0; i < resource->GetChildCount(); ++i)
        IndexResource(resource->GetChild(i), index);
}

const SyResource* FindIndexed(const FilenameIndex& index, const wxString& path)
{
    auto found = index.find(IndexKey(path));
    return found == index.end() ? nullptr : found->second;
}

struct FolderEntry
{
    wxString name;
    bool isFolder;
};

// The visible entries of a folder in the order the file system gives them; links are followed.
std::vector<FolderEntry> ListFolder(const wxString& folder)
{
    std::vector<FolderEntry> entries;
    const wxCharBuffer folderName = folder.fn_str();
    DIR* dir = opendir(folderName.data());
    if (!dir)
        return entries;
    while (const dirent* entry = readdir(dir))
    {
        if (entry->d_name[0] == '.')
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
        {
            struct stat info;
            const std::string full = std::string(folderName.data()) + "/" + entry->d_name;
            if (stat(full.c_str(), &info) != 0)
                continue;
            isFolder = S_ISDIR(info.st_mode);
            isFile = S_ISREG(info.st_mode);
        }
        if (!isFolder && !isFile)
            continue;
        wxString name(entry->d_name, *wxConvFileName);
        if (!name.empty())
            entries.push_back({name, isFolder});
    }
    closedir(dir);
    return entries;
}

using VisitedFolders = std::set<std::pair<dev_t, ino_t>>;

void CollectFilesIn(SyResourceLibrary& library, const wxString& folder, SyFileGroupArray& groups,
                    VisitedFolders& visited, int depth)
{
    struct stat info;
    if (depth > SyMAX_SCAN_DEPTH || stat(folder.fn_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        !visited.insert({info.st_dev, info.st_ino}).second)
        return;

    const std::vector<FolderEntry> entries = ListFolder(folder);
    for (const FolderEntry& entry : entries)
    {
        if (!entry.isFolder && entry.name == wxT("ResourceMetaData.inf"))
        {
            SyFileGroup group;
            group.m_files.push_back(AppendPath(folder, entry.name));
            group.m_folder = folder;
            groups.push_back(std::move(group));
            return;
        }
    }

    SyFileGroup group;
    group.m_folder = folder;
    for (const FolderEntry& entry : entries)
    {
        if (entry.isFolder)
            continue;
        const wxString path = AppendPath(folder, entry.name);
        if (library.AnyModuleCanHandle(path))
            group.m_files.push_back(path);
    }
    if (!group.m_files.empty())
        groups.push_back(std::move(group));

    for (const FolderEntry& entry : entries)
    {
        if (entry.isFolder)
            CollectFilesIn(library, AppendPath(folder, entry.name), groups, visited, depth + 1);
    }
}
} // namespace

// What one scan has seen: the folders it looked into (overlapping folders are looked into
// once), the file names of the library's records, and the resources whose files it found.
struct SyResourceLibrary::ScanState
{
    VisitedFolders visited;
    FilenameIndex known;
    // The records before this index are in `known`.
    size_t indexed = 0;
    std::unordered_set<const SyResource*> found;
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
        if (m_outermost)
            m_library.m_scan = nullptr;
    }
    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;

    ScanState& State() { return *m_library.m_scan; }

    // Adds the records added since the last call to the known file names.
    void IndexNewRecords()
    {
        ScanState& scan = State();
        for (; scan.indexed < m_library.m_records.size(); ++scan.indexed)
        {
            const SyResourceInfo& info = *m_library.m_records[scan.indexed];
            if (!info.m_deleted && info.m_resource)
                IndexResource(info.m_resource, scan.known);
        }
    }

private:
    SyResourceLibrary& m_library;
    bool m_outermost;
    ScanState m_state;
};

void SyResourceLibrary::ForgetScannedRecords()
{
    if (!m_scan)
        return;
    m_scan->known.clear();
    m_scan->indexed = 0;
    m_scan->found.clear();
}

void SyResourceLibrary::CollectFiles(const wxString& folder, SyFileGroupArray& groups)
{
    ScanSession session(*this);
    CollectFilesIn(*this, folder, groups, session.State().visited, 0);
}

bool SyResourceLibrary::ProcessFileGroup(wxArrayString& files, bool onlyNew)
{
    // wxArrayString sorts its strings in place, without copying them.
    files.Sort();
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
    SyFileGroupArray groups;
    CollectFiles(folder, groups);

    for (SyFileGroup& group : groups)
    {
        session.IndexNewRecords();
        for (const wxString& path : group.m_files)
        {
            if (const SyResource* resource = FindIndexed(scan.known, path))
                scan.found.insert(resource);
        }
        ProcessFileGroup(group.m_files, onlyNew);
        session.IndexNewRecords();
        for (const wxString& path : group.m_files)
        {
            if (FindIndexed(scan.known, path))
                continue;
            if (SyResource* resource = CreateResourceForFile(path))
            {
                AddResource(resource);
                session.IndexNewRecords();
            }
        }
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
    for (const auto& info : m_records)
    {
        SyResource* resource = info->m_resource;
        if (info->m_deleted || !resource || !resource->IsLocalFile() || (m_scan && m_scan->found.count(resource)))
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
