#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <ctime>
#include <sys/stat.h>
#include <vector>

// How a folder stood when it was read: a file added, removed or renamed in it changes its
// modification and change times, and most file systems its size or link count as well.
struct SyFolderStamp
{
    SyFolderStamp() = default;
    explicit SyFolderStamp(const struct stat& info);
    bool operator==(const SyFolderStamp& other) const;

    // A folder changed just before it was read could change again within the same tick of the
    // file system's clock without its times showing it, so only a settled one may be trusted.
    bool SettledBefore(const timespec& readAt) const;

    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    off_t size = 0;
    nlink_t links = 0;
};

// One entry of a folder: its full path, and whether it is a folder (or else a file).
struct SyFolderEntry
{
    // Takes the path's text, leaving it empty: wxString cannot be moved.
    SyFolderEntry(wxString& entryPath, bool folder) : isFolder(folder) { path.swap(entryPath); }

    wxString path;
    bool isFolder;
};

struct SyFolderListing
{
    static constexpr size_t NoMetaData = static_cast<size_t>(-1);

    // False when the folder could not be opened.
    bool readable = false;
    std::vector<SyFolderEntry> entries;
    // The first file named ResourceMetaData.inf, or NoMetaData.
    size_t metaData = NoMetaData;
    // A link can come to point at something else while its folder stays as it was, so a folder
    // holding links (or entries of unknown kind) is never to be passed over.
    bool hasLinks = false;
};

// The visible entries of a folder, as full paths: its files in the byte order of their names
// (which for UTF-8 names is the order SySortPaths gives), then its folders in the order the file
// system gives them. Links are followed.
SyFolderListing SyListFolder(const wxString& folder);

// As wxArrayString::Sort orders them (case-sensitive character order), with the strings swapped
// into place instead of copied, and at once when they are in order already.
void SySortPaths(wxArrayString& paths);
