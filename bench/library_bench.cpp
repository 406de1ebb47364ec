// Builds a tree of 50,000 files, then times scanning it into a library, saving, loading and
// rescanning it unchanged, beside the time `find` takes to list the same tree.
#include "library/module.h"
#include "library/resourcelibrary.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr int kFolders = 500;
constexpr int kFilesPerFolder = 100;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MakeTree(const std::string& root)
{
    static const char* const kExtensions[] = {"epub", "mp3", "txt", "pdf", "jpg", "xyz", "ogg", "doc"};
    mkdir(root.c_str(), 0700);
    for (int f = 0; f < kFolders; ++f)
    {
        // Three levels: 10 top folders, 10 below each, 5 below those.
        const std::string top = root + "/top" + std::to_string(f / 50);
        const std::string middle = top + "/mid" + std::to_string(f / 5 % 10);
        const std::string folder = middle + "/leaf" + std::to_string(f % 5);
        mkdir(top.c_str(), 0700);
        mkdir(middle.c_str(), 0700);
        mkdir(folder.c_str(), 0700);
        for (int i = 0; i < kFilesPerFolder; ++i)
        {
            const std::string path = folder + "/file" + std::to_string(i) + "." + kExtensions[i % 8];
            int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0)
                close(fd);
        }
    }
}

// Runs find on the tree (an argument vector, output discarded) and returns its time.
double TimeFind(const std::string& root)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"find", root.c_str(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, "find", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status;
    waitpid(pid, &status, 0);
    const double seconds = Seconds(start);
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer(argc, argv);
    wxLog::EnableLogging(false);

    char pattern[] = "/tmp/sy-library-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const std::string base = pattern;
    const std::string root = base + "/tree";
    MakeTree(root);

    SyResourceLibrary library;
    SyResourceLibrarySettings& settings = library.GetSettings();
    for (const char* ext : {"epub", "mp3", "txt", "pdf", "jpg", "xyz", "ogg", "doc"})
        settings.m_supportedFiles.Add(ext, ext);
    settings.m_libraryFile = wxString::FromUTF8((base + "/library.dat").c_str());
    library.InitModules();
    const wxString folder = wxString::FromUTF8(root.c_str());

    TimeFind(root);
    const double find = TimeFind(root);

    auto start = std::chrono::steady_clock::now();
    SyFileGroupArray groups;
    library.CollectFiles(folder, groups);
    const double collect = Seconds(start);

    start = std::chrono::steady_clock::now();
    library.AddFolder(folder, false, false);
    const double scan = Seconds(start);
    const size_t records = library.GetRecords().size();

    start = std::chrono::steady_clock::now();
    library.Save(true);
    const double save = Seconds(start);

    start = std::chrono::steady_clock::now();
    const std::string bytes = library.SaveBytes(false);
    const double encode = Seconds(start);

    SyResourceLibrary decoded;
    start = std::chrono::steady_clock::now();
    decoded.LoadBytes(bytes, 0);
    const double decode = Seconds(start);

    SyResourceLibrary loaded;
    loaded.GetSettings().m_libraryFile = settings.m_libraryFile;
    start = std::chrono::steady_clock::now();
    loaded.Load();
    const double load = Seconds(start);

    library.GetSettings().m_mainLibraryFolder = folder;
    start = std::chrono::steady_clock::now();
    library.Rescan(false, false, nullptr);
    const double rescan = Seconds(start);

    std::printf("files in tree:        %d in %d folders\n", kFolders * kFilesPerFolder, kFolders);
    std::printf("find:                 %.3f s\n", find);
    std::printf("collect (list, check): %.3f s (%.1fx find)\n", collect, collect / find);
    std::printf("scan:                 %.3f s (%zu records, %.1fx find)\n", scan, records, scan / find);
    std::printf("save (full):          %.3f s (%llu bytes)\n", save,
                static_cast<unsigned long long>(wxFileName(settings.m_libraryFile).GetSize().GetValue()));
    std::printf("  of which encoding:  %.3f s\n", encode);
    std::printf("load:                 %.3f s (%zu records)\n", load, loaded.GetRecords().size());
    std::printf("  of which decoding:  %.3f s\n", decode);
    std::printf("rescan, no change:    %.3f s (%zu records)\n", rescan, library.GetRecords().size());

    library.CleanupModules();
    wxFileName::Rmdir(wxString::FromUTF8(base.c_str()), wxPATH_RMDIR_RECURSIVE);
    return 0;
}
