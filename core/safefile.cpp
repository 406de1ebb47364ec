#include "core/safefile.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<size_t>(count);
    }
    return true;
}

bool WriteTemporary(const wxString& tmpPath, const std::string& bytes)
{
    int fd = open(tmpPath.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes);
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    return ok;
}
} // namespace

bool SySaveFileSafely(const wxString& path, const std::string& bytes, bool keepBackup)
{
    const wxString tmpPath = path + wxT(".tmp");
    if (!WriteTemporary(tmpPath, bytes))
    {
        wxRemoveFile(tmpPath);
        return false;
    }
    if (keepBackup && wxFileName::FileExists(path) && !wxCopyFile(path, path + wxT(".bak"), true))
    {
        wxRemoveFile(tmpPath);
        return false;
    }
    if (rename(tmpPath.fn_str(), path.fn_str()) != 0)
    {
        wxRemoveFile(tmpPath);
        return false;
    }
    return true;
}
