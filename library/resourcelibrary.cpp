#include "library/resourcelibrary.h"

#include "core/fileutils.h"
#include "library/module.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/hashmap.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <climits>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <string_view>
#include <unordered_map>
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

void IndexResource(const SyResource* resource, FilenameIndex& index)
{
    const wxString name = resource->GetFilename();
    index.emplace(wxFileName::IsCaseSensitive() ? name : name.Lower(), resource);
    for (size_t i = 0; i < resource->GetChildCount(); ++i)
        IndexResource(resource->GetChild(i), index);
}

const SyResource* FindIndexed(const FilenameIndex& index, const wxString& path)
{
    auto found = wxFileName::IsCaseSensitive() ? index.find(path) : index.find(path.Lower());
    return found == index.end() ? nullptr : found->second;
}

bool TextMatches(wxString text, wxString search, bool wholeWord, bool caseSensitive)
{
    if (!caseSensitive)
    {
        text.MakeLower();
        search.MakeLower();
    }
    if (!wholeWord)
        return text.find(search) != wxString::npos;
    if (search.empty())
        return false;
    size_t from = 0;
    while (from < text.length())
    {
        const size_t at = text.find(search, from);
        if (at == wxString::npos)
            return false;
        const size_t after = at + search.length();
        const bool startOk = at == 0 || !wxIsalnum(text[at - 1]);
        const bool endOk = after >= text.length() || !wxIsalnum(text[after]);
        if (startOk && endOk)
            return true;
        from = at + 1;
    }
    return false;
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

void CollectFilesIn(SyResourceLibrary& library, const wxString& folder, SyFileGroupArray& groups,
                    std::set<std::pair<dev_t, ino_t>>& visited, int depth)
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

SyResourceLibrary::SyResourceLibrary()
    : m_currentSet(this), m_modified(false), m_sortKey(0), m_lastRecordId(0), m_fullSaveNeeded(false),
      m_saveBlocked(false), m_collectingFound(false)
{
}

SyResourceLibrary::~SyResourceLibrary()
{
    Clear();
}

bool SyResourceLibrary::InitModules()
{
    SyModule::RegisterModules();
    return SyModule::InitModules(this);
}

bool SyResourceLibrary::CleanupModules()
{
    SyModule::CleanupModules();
    return true;
}

void SyResourceLibrary::ShowAll(SyResourceSet& set)
{
    set.Clear();
    for (const auto& info : m_records)
    {
        if (!info->m_deleted && info->m_resource)
            set.Add(info->m_resource);
    }
    SortSet(set, 0);
    Sort(0);
}

void SyResourceLibrary::ShowAll()
{
    ShowAll(m_currentSet);
}

void SyResourceLibrary::Filter(SyResourceSet& set, const wxString& name, const wxString& value, int flags)
{
    set.Clear();
    for (const auto& info : m_records)
    {
        if (!info->m_deleted && info->m_resource && Matches(info->m_resource, name, value, flags))
            set.Add(info->m_resource);
    }
    SortSet(set, 0);
    Sort(0);
}

void SyResourceLibrary::Filter(const wxString& name, const wxString& value, int flags)
{
    Filter(m_currentSet, name, value, flags);
}

void SyResourceLibrary::Refine(SyResourceSet& set, const wxString& name, const wxString& value, int flags)
{
    auto& resources = set.Resources();
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [&](SyResource* resource) { return !Matches(resource, name, value, flags); }),
                    resources.end());
    SortSet(set, 0);
    Sort(0);
}

void SyResourceLibrary::Refine(const wxString& name, const wxString& value, int flags)
{
    Refine(m_currentSet, name, value, flags);
}

bool SyResourceLibrary::Matches(const SyResource* resource, const wxString& name, const wxString& value,
                                int flags) const
{
    const bool caseSensitive = (flags & SyMATCH_IGNORE_CASE) == 0;
    const bool wholeWord = (flags & SyMATCH_WHOLE_WORD) != 0;
    if (!name.empty())
    {
        const wxString text = resource->GetPropertyString(name);
        return !text.empty() && TextMatches(text, value, wholeWord, caseSensitive);
    }
    for (int i = 0; i < resource->GetPropertyCount(); ++i)
    {
        const wxString text = resource->GetPropertyPtr(i)->GetValue().MakeString();
        if (!text.empty() && TextMatches(text, value, wholeWord, caseSensitive))
            return true;
    }
    return false;
}

bool SyResourceLibrary::NotifyChanged()
{
    return true;
}

void SyResourceLibrary::CollectFiles(const wxString& folder, SyFileGroupArray& groups)
{
    std::set<std::pair<dev_t, ino_t>> visited;
    CollectFilesIn(*this, folder, groups, visited, 0);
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
    SyFileGroupArray groups;
    CollectFiles(folder, groups);

    // Known file names, so that a rescan looks each file up once instead of walking the records.
    FilenameIndex known;
    size_t indexed = 0;
    auto indexNewRecords = [&]() {
        for (; indexed < m_records.size(); ++indexed)
        {
            const SyResourceInfo& info = *m_records[indexed];
            if (!info.m_deleted && info.m_resource)
                IndexResource(info.m_resource, known);
        }
    };

    for (SyFileGroup& group : groups)
    {
        if (onlyNew)
        {
            indexNewRecords();
            if (m_collectingFound)
            {
                for (const wxString& path : group.m_files)
                {
                    if (const SyResource* resource = FindIndexed(known, path))
                        m_foundResources.insert(resource);
                }
            }
        }
        ProcessFileGroup(group.m_files, onlyNew);
        if (onlyNew)
            indexNewRecords();
        for (const wxString& path : group.m_files)
        {
            if (onlyNew && FindIndexed(known, path))
                continue;
            if (SyResource* resource = CreateResourceForFile(path))
            {
                AddResource(resource);
                if (onlyNew)
                    indexNewRecords();
            }
        }
    }
    return true;
}

bool SyResourceLibrary::AddFolder(const wxString& folder, bool clear, bool onlyNew)
{
    if (clear)
        Clear();
    const size_t before = m_records.size();
    const bool result = ScanFolder(folder, clear, onlyNew);
    if (m_records.size() > before)
        m_modified = true;
    return result;
}

bool SyResourceLibrary::AddFolders(const wxArrayString& folders, bool clear, bool onlyNew)
{
    if (clear)
        Clear();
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
        wxDirDialog dialog(parent, _("Please choose a folder"));
        if (dialog.ShowModal() != wxID_OK || !wxFileName::DirExists(dialog.GetPath()))
            return false;
        mainFolder = dialog.GetPath();
    }

    wxArrayString folders = m_settings.m_additionalFolders;
    folders.push_back(mainFolder);
    const bool onlyNew = !clear && !m_records.empty();

    std::unique_ptr<wxBusyCursor> busy;
    if (gui)
        busy = std::make_unique<wxBusyCursor>();
    m_collectingFound = true;
    AddFolders(folders, clear, onlyNew);
    MarkMissingFiles();
    m_collectingFound = false;
    m_foundResources.clear();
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

wxString SyResourceLibrary::GetSortKeyProperty(int key)
{
    static const wxChar* const kKeys[] = {wxT("Title"), wxT("Author"), wxT("Album"), wxT("Filename"),
                                          wxT("Description")};
    return key >= 0 && key < 5 ? wxString(kKeys[key]) : wxString(kKeys[0]);
}

void SyResourceLibrary::SortSet(SyResourceSet& set, int key) const
{
    auto compareBy = [](const SyResource* a, const SyResource* b, int k) {
        const wxString name = GetSortKeyProperty(k);
        return a->GetPropertyString(name).CmpNoCase(b->GetPropertyString(name));
    };
    std::sort(set.Resources().begin(), set.Resources().end(), [&](const SyResource* a, const SyResource* b) {
        int result = compareBy(a, b, key);
        for (int k = 0; k < 5 && result == 0; ++k)
        {
            if (k != key)
                result = compareBy(a, b, k);
        }
        return result < 0;
    });
}

void SyResourceLibrary::Sort(int key)
{
    m_sortKey = key;
    SortSet(m_currentSet, key);
}

void SyResourceLibrary::Clear()
{
    m_currentSet.Clear();
    m_records.clear();
}

int SyResourceLibrary::NextRecordId()
{
    if (m_lastRecordId >= INT_MAX - 1)
        return -1;
    return ++m_lastRecordId;
}

int SyResourceLibrary::AddResource(SyResource* resource)
{
    SyResourceInfo info;
    info.m_resource = resource;
    const int index = AddInfo(info, true);
    if (index < 0)
        delete resource;
    return index;
}

int SyResourceLibrary::AddInfo(const SyResourceInfo& info, bool newId)
{
    auto record = std::make_unique<SyResourceInfo>();
    record->Copy(info);
    if (newId)
    {
        const int id = NextRecordId();
        if (id < 0)
        {
            wxLogWarning(_("Sorry, the library is full: no more entries can be added."));
            return -1;
        }
        record->m_recordId = id;
        record->SetModified(true);
    }
    record->m_ownsResource = true;
    m_records.push_back(std::move(record));
    return static_cast<int>(m_records.size() - 1);
}

SyResourceInfo* SyResourceLibrary::FindInfo(int id) const
{
    for (const auto& info : m_records)
    {
        if (info->m_recordId == id)
            return info.get();
    }
    return nullptr;
}

int SyResourceLibrary::FindByFilename(const wxString& path) const
{
    if (path.empty())
        return -1;
    for (size_t i = 0; i < m_records.size(); ++i)
    {
        const SyResourceInfo& info = *m_records[i];
        if (!info.m_deleted && info.m_resource && info.m_resource->FindByFilename(path))
            return static_cast<int>(i);
    }
    return -1;
}

void SyResourceLibrary::MarkMissingFiles()
{
    bool marked = false;
    for (const auto& info : m_records)
    {
        SyResource* resource = info->m_resource;
        if (info->m_deleted || !resource || !resource->IsLocalFile() || m_foundResources.count(resource))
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
