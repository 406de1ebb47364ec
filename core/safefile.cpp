/*
 * Reads files up to a size limit, and replaces a file so that its name stands for either the old
 * or the new contents in full. A save resolves links, writes and flushes a temporary file beside
 * the target, turns the old file into the backup if asked, then renames the temporary over the
 * target and flushes the folder. The order matters: the target's name is not touched until the new
 * bytes are flushed. Between steps a shared interrupter may stop the save, which then leaves its
 * files behind.
 */
#include "core/safefile.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// When the file is refused up front, bytes stays untouched; after a later read failure it holds a
// partial read.
bool SyReadWholeFile(const wxString& path, size_t maxBytes, std::string& bytes)
{
    int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > maxBytes)
    {
        close(fd);
        return false;
    }
    bytes.clear();
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;)
    {
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // Checked again while reading, because the file can grow after fstat: with a limit of 100,
        // a total of 100 passes and 101 fails. The sign is tested first, as the cast would turn -1
        // into a huge size.
        if (count < 0 || bytes.size() + static_cast<size_t>(count) > maxBytes)
        {
            close(fd);
            return false;
        }
        if (count == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    close(fd);
    return true;
}

namespace
{
SySaveInterrupter& Interrupter()
{
    static SySaveInterrupter interrupter;
    return interrupter;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        // write may take fewer bytes than offered: of 10 it may take 6, and the next round then
        // offers the 4 from offset 6.
        ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<size_t>(count);
    }
    return true;
}

bool WriteTemporary(const wxString& tmpPath, const std::string& bytes, mode_t mode)
{
    // A file left by an interrupted save is replaced; a link of that name is never followed.
    unlink(tmpPath.fn_str());
    int fd = open(tmpPath.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // Set on the descriptor, because the umask would cut a mode passed to open.
    bool ok = fchmod(fd, mode) == 0;
    // The call stands before ok here and below, so the descriptor is closed even after a failed
    // write.
    ok = WriteAll(fd, bytes) && ok;
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    return ok;
}

bool SyncFile(const wxString& path)
{
    int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = fsync(fd) == 0;
    return close(fd) == 0 && ok;
}

// A second name for the file as it is now: a hard link, or where the file system has none, a
// flushed copy.
bool StageBackup(const wxString& target, const wxString& staging)
{
    unlink(staging.fn_str());
    // The link shares the old data, which stays intact because the save later swaps the target's
    // name and does not write into the old file.
    if (link(target.fn_str(), staging.fn_str()) == 0)
        return true;
    return wxCopyFile(target, staging, true) && SyncFile(staging);
}

// The file as it is now becomes target + ".bak" in one rename, so the backup is always whole.
// False when that failed (nothing is left behind) or a stop was asked for (stopped is set).
bool KeepBackup(const wxString& target, bool& stopped)
{
    const wxString backup = target + wxT(".bak");
    // A name apart from target + ".tmp", which holds the new bytes by now.
    const wxString staging = backup + wxT(".tmp");
    stopped = SySaveInterrupted("stage backup");
    if (stopped)
        return false;
    bool kept = StageBackup(target, staging);
    if (kept)
    {
        stopped = SySaveInterrupted("keep backup");
        if (stopped)
            return false;
        kept = rename(staging.fn_str(), backup.fn_str()) == 0;
    }
    if (!kept)
        wxRemoveFile(staging);
    return kept;
}

wxString FolderOf(const wxString& path)
{
    const wxString folder = wxFileName(path).GetPath();
    return folder.empty() ? wxString(wxT(".")) : folder;
}

bool EntryExists(const wxString& path)
{
    struct stat info;
    return lstat(path.fn_str(), &info) == 0;
}
} // namespace

wxString SyResolveDataFile(const wxString& path)
{
    wxString current = path;
    // As many links as the kernel itself follows.
    for (int hops = 0; hops < 40; ++hops)
    {
        struct stat info;
        if (lstat(current.fn_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        char buffer[PATH_MAX];
        const ssize_t length = readlink(current.fn_str(), buffer, sizeof buffer - 1);
        if (length <= 0)
            return current;
        const wxString link(buffer, *wxConvFileName, static_cast<size_t>(length));
        if (link.empty())
            return current;
        // A relative link counts from the link's own folder: /data/a pointing to ../b gives
        // /data/../b.
        current = link[0] == '/' ? link : FolderOf(current) + wxFILE_SEP_PATH + link;
    }
    return path;
}

bool SySyncFolder(const wxString& folder)
{
    int fd = open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = fsync(fd) == 0;
    return close(fd) == 0 && ok;
}

bool SySaveFileSafely(const wxString& path, const std::string& bytes, bool keepBackup)
{
    const wxString target = SyResolveDataFile(path);
    // Built from the resolved target, so both names share a folder; rename cannot cross file
    // systems.
    const wxString tmpPath = target + wxT(".tmp");
    struct stat info;
    const bool exists = stat(target.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
    // Drops the file type and keeps the mode bits: 0100644 gives 0644. A new file is for its owner
    // alone.
    const mode_t mode = exists ? (info.st_mode & 07777) : 0600;

    if (SySaveInterrupted("write temporary"))
        return false;
    if (!WriteTemporary(tmpPath, bytes, mode))
    {
        wxRemoveFile(tmpPath);
        return false;
    }
    if (keepBackup && exists)
    {
        bool stopped = false;
        if (!KeepBackup(target, stopped))
        {
            if (!stopped)
                wxRemoveFile(tmpPath);
            return false;
        }
    }
    if (SySaveInterrupted("replace"))
        return false;
    if (rename(tmpPath.fn_str(), target.fn_str()) != 0)
    {
        wxRemoveFile(tmpPath);
        return false;
    }
    if (SySaveInterrupted("sync folder"))
        return false;
    // Some file systems cannot flush a folder; the file itself is on disk already.
    SySyncFolder(FolderOf(target));
    return true;
}

bool SyMoveAside(const wxString& path, wxString& movedTo)
{
    for (int i = 1; i < 100; ++i)
    {
        // Tries .bad, .bad2 and on to .bad99. A taken name is skipped, since rename would
        // overwrite it. Only on success does movedTo name the moved file.
        movedTo = path + wxT(".bad");
        if (i > 1)
            movedTo << i;
        if (EntryExists(movedTo))
            continue;
        if (rename(path.fn_str(), movedTo.fn_str()) != 0)
            return false;
        SySyncFolder(FolderOf(path));
        return true;
    }
    return false;
}

void SySetSaveInterrupter(SySaveInterrupter interrupter)
{
    Interrupter() = std::move(interrupter);
}

bool SySaveInterrupted(const char* step)
{
    const SySaveInterrupter& interrupter = Interrupter();
    // An empty function is tested for first, as calling one throws.
    return interrupter && interrupter(step);
}
