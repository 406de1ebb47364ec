// Reading folders for a scan: their entries as full paths, in the order a scan wants them.
#include "library/folderlisting.h"

#include "core/fileutils.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <dirent.h>
#include <string>

namespace
{
// The prefix and a name from the file system; one allocation for the common all-ASCII name.
wxString JoinName(const wxString& prefix, const char* name)
{
    const size_t prefixLength = prefix.length();
    const size_t nameLength = std::strlen(name);
    wchar_t joined[512];
    bool ascii = prefixLength + nameLength <= sizeof joined / sizeof joined[0];
    for (size_t i = 0; ascii && i < nameLength; ++i)
        ascii = static_cast<unsigned char>(name[i]) < 0x80;
    if (ascii)
    {
        std::wmemcpy(joined, prefix.wc_str(), prefixLength);
        for (size_t i = 0; i < nameLength; ++i)
            joined[prefixLength + i] = static_cast<unsigned char>(name[i]);
        return wxString(joined, prefixLength + nameLength);
    }
    const wxString decoded(name, *wxConvFileName);
    return decoded.empty() ? wxString() : prefix + decoded;
}
} // namespace

SyFolderStamp::SyFolderStamp(const struct stat& info)
    : device(info.st_dev), inode(info.st_ino), modified(info.st_mtim), changed(info.st_ctim), size(info.st_size),
      links(info.st_nlink)
{
}

bool SyFolderStamp::operator==(const SyFolderStamp& other) const
{
    const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    return device == other.device && inode == other.inode && same(modified, other.modified) &&
           same(changed, other.changed) && size == other.size && links == other.links;
}

bool SyFolderStamp::SettledBefore(const timespec& readAt) const
{
    // Times in whole seconds come from a file system that keeps no finer ones, some only to two
    // seconds; the others tick with the kernel's clock, a few milliseconds at most.
    const auto seconds = [](const timespec& t) { return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9; };
    const bool wholeSeconds = modified.tv_nsec == 0 && changed.tv_nsec == 0;
    const double latest = std::max(seconds(modified), seconds(changed));
    return latest + (wholeSeconds ? 2.0 : 0.1) < seconds(readAt);
}

SyFolderListing SyListFolder(const wxString& folder)
{
    SyFolderListing listing;
    const wxCharBuffer folderName = folder.fn_str();
    DIR* dir = opendir(folderName.data());
    if (!dir)
        return listing;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    while (const dirent* entry = readdir(dir))
    {
        if (entry->d_name[0] == '.')
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
        {
            listing.hasLinks = true;
            struct stat info;
            const std::string full = std::string(folderName.data()) + "/" + entry->d_name;
            if (stat(full.c_str(), &info) != 0)
                continue;
            isFolder = S_ISDIR(info.st_mode);
            isFile = S_ISREG(info.st_mode);
        }
        if (isFolder)
            folders.emplace_back(entry->d_name);
        else if (isFile)
            files.emplace_back(entry->d_name);
    }
    closedir(dir);
    listing.readable = true;

    // Files in byte order, which for UTF-8 names is the order their group is sorted in, so that
    // the group is in order already; folders in the file system's order.
    std::sort(files.begin(), files.end());
    // wxString cannot be moved, so the entries are made where they stay.
    const wxString prefix = AppendPath(folder, wxString());
    listing.entries.reserve(files.size() + folders.size());
    for (const std::string& name : files)
    {
        wxString path = JoinName(prefix, name.c_str());
        if (path.empty())
            continue;
        if (listing.metaData == SyFolderListing::NoMetaData && name == "ResourceMetaData.inf")
            listing.metaData = listing.entries.size();
        listing.entries.emplace_back(path, false);
    }
    for (const std::string& name : folders)
    {
        wxString path = JoinName(prefix, name.c_str());
        if (!path.empty())
            listing.entries.emplace_back(path, true);
    }
    return listing;
}

void SySortPaths(wxArrayString& paths)
{
    bool sorted = true;
    for (size_t i = 1; sorted && i < paths.size(); ++i)
        sorted = paths[i - 1].compare(paths[i]) <= 0;
    if (sorted)
        return;
    std::vector<size_t> order(paths.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return paths[a].compare(paths[b]) < 0; });
    wxArrayString result;
    result.Alloc(paths.size());
    for (size_t index : order)
    {
        result.push_back(wxString());
        result.Last().swap(paths[index]);
    }
    paths.swap(result);
}
