// The library's speed on generated trees of 10,000, 50,000 and 200,000 empty files, each figure
// beside a reference measured in the same repeat: the first scan beside `find` on the same tree,
// an unchanged rescan beside the first scan, a full save beside the safe save of the same bytes,
// and a load in a fresh process beside a fresh process that only reads the file. Memory per
// loaded record comes from the allocator's statistics in the loading process. The figures are the
// library's own, with the fallback module taking every file; a first scan with every module the
// program has is timed beside them.
//
//   library_bench [--files N]... [--repeats R] [--profile]
// --profile runs one repeat of one size with no child processes, for callgrind:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='SyResourceLibrary::Load()' ...
#include "core/safefile.h"
#include "library/module.h"
#include "library/resourcelibrary.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Creates trees of empty files in a temporary folder, runs library operations on them under a
// steady clock and prints medians with their ranges. For each size, Measure builds the tree and
// times the in-process steps. It then starts this same executable again, and the child answers
// with one line of four numbers that the parent parses. The order within a repeat matters: the
// scan fills the library, the save writes the file, and only then can a child load it. The
// collected figures of several sizes end in a table of cost per record.
extern char** environ;

namespace
{
constexpr int kFilesPerFolder = 100;
// MakeTree picks an entry with i % 8, so the array must keep at least eight. The same list is
// registered as supported, which lets Measure expect one record per generated file.
const char* const kExtensions[] = {"epub", "mp3", "txt", "pdf", "jpg", "xyz", "ogg", "doc"};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Time(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return Seconds(start);
}

// Folders of 100 files, three levels deep: top folders of 50 leaves, middle ones of 5.
void MakeTree(const std::string& root, int files)
{
    mkdir(root.c_str(), 0700);
    // Counts folders rounded up: 250 files give f = 0, 1 and 2, and the inner loop's second
    // condition stops the last folder at 50 files.
    for (int f = 0; f * kFilesPerFolder < files; ++f)
    {
        // Folder 137, for example, becomes top2/mid7/leaf2: 137 / 50 = 2, 137 / 5 % 10 = 7 and 137
        // % 5 = 2.
        const std::string top = root + "/top" + std::to_string(f / 50);
        const std::string middle = top + "/mid" + std::to_string(f / 5 % 10);
        const std::string folder = middle + "/leaf" + std::to_string(f % 5);
        // mkdir makes one level at a time, so parents come first. Later leaves find their parents
        // already there, and that failure is ignored.
        mkdir(top.c_str(), 0700);
        mkdir(middle.c_str(), 0700);
        mkdir(folder.c_str(), 0700);
        for (int i = 0; i < kFilesPerFolder && f * kFilesPerFolder + i < files; ++i)
        {
            const std::string path = folder + "/file" + std::to_string(i) + "." + kExtensions[i % 8];
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0)
                close(fd);
        }
    }
}

// Runs a program from an argument vector and returns its standard output; wallSeconds is the
// time from the spawn to its exit.
std::string RunProgram(const std::vector<std::string>& args, double* wallSeconds = nullptr)
{
    // The child writes to pipeFds[1] as its standard output and the parent reads from pipeFds[0].
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which outlive the spawn. The cast only satisfies
    // the signature; posix_spawnp does not change the strings.
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid;
    // The p variant searches PATH, so a bare "find" works, while a name with a slash is used as it
    // stands.
    const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the loop below: read reports the end
    // only once no write end is open, so the loop would otherwise never finish.
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    // The pipe is drained before waitpid. A child with more output than the pipe holds, such as
    // find on a large tree, would block on writing while the parent waited for its exit.
    while (spawned && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status;
    if (spawned)
        waitpid(pid, &status, 0);
    // Set even when the spawn failed; the output is then empty.
    if (wallSeconds)
        *wallSeconds = Seconds(start);
    return output;
}

size_t HeapInUse()
{
    // Large blocks that malloc maps directly are counted in hblkhd and not in uordblks, so both
    // are needed for the total.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void SupportAllExtensions(SyResourceLibrary& library)
{
    for (const char* extension : kExtensions)
        library.GetSettings().m_supportedFiles.Add(extension, extension);
}

// Child process: loads the file and prints the load's seconds, the heap it kept, the records
// and the seconds that freeing them takes.
int ChildLoad(const char* path)
{
    // Held by pointer so that its destruction can be timed as a step of its own through reset().
    auto library = std::make_unique<SyResourceLibrary>();
    library->GetSettings().m_libraryFile = wxString::FromUTF8(path);
    // Taken once the library and its settings exist, so the difference is what Load leaves
    // allocated; memory it frees again before returning does not count.
    const size_t before = HeapInUse();
    const double seconds = Time([&] { library->Load(); });
    const size_t kept = HeapInUse() - before;
    // Read before the reset below, after which there is no library to ask.
    const size_t records = library->GetRecords().size();
    const double freeing = Time([&] { library.reset(); });
    // The order of the four values is the contract with the sscanf in RunChild.
    std::printf("%.6f %zu %zu %.6f\n", seconds, kept, records, freeing);
    return 0;
}

// Child process: the reference, reading the same bytes and nothing else.
int ChildRead(const char* path)
{
    std::string bytes;
    const double seconds = Time([&] { SyReadWholeFile(wxString::FromUTF8(path), SyMAX_LIBRARY_FILE_BYTES, bytes); });
    // The byte count takes the heap's place and zeros fill the rest to keep the four-value format;
    // Measure uses only the seconds and wall time of this child.
    std::printf("%.6f %zu 0 0\n", seconds, bytes.size());
    return 0;
}

// The numbers a child printed, plus the wall time its parent measured. All are doubles, counts
// included, so one scan format fits and heap per record divides without truncation.
struct Child
{
    double seconds = 0;
    double wall = 0;
    double heap = 0;
    double records = 0;
    double freeing = 0;
};

Child RunChild(const std::string& self, const char* mode, const std::string& path)
{
    Child child;
    // Gives the child exactly three arguments with its own name, which is what main tests for
    // before it enters a child mode.
    const std::string output = RunProgram({self, mode, path}, &child.wall);
    // Values that cannot be parsed keep their zero, so a child that printed nothing yields zeros.
    std::sscanf(output.c_str(), "%lf %lf %lf %lf", &child.seconds, &child.heap, &child.records, &child.freeing);
    return child;
}

// Takes a copy, so sorting leaves the caller's values in repeat order. {9, 1, 4, 2} gives (2 + 4)
// / 2 = 3, {9, 1, 2} gives 2, and no values give 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The format must take one double, and values must not be empty, since the minimum and maximum are
// dereferenced. With "%.1f", the values 1, 2 and 4 become "2.0 (1.0-4.0)".
std::string Spread(const std::vector<double>& values, const char* format)
{
    char text[128];
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    char median[32], lowText[32], highText[32];
    std::snprintf(median, sizeof median, format, Median(values));
    std::snprintf(lowText, sizeof lowText, format, *low);
    std::snprintf(highText, sizeof highText, format, *high);
    std::snprintf(text, sizeof text, "%s (%s-%s)", median, lowText, highText);
    return text;
}

// Each figure's values over the repeats of one tree size.
struct Figures
{
    std::vector<double> find, scan, rescan, save, saveReference, load, loadWall, freeing, read, readWall, heap;
    // Ratios are formed within each repeat and only then reduced to a median, so a printed ratio
    // can differ from the quotient of the two printed medians.
    std::vector<double> scanAll, scanPerFind, scanAllPerFind, scanPerRescan, savePerReference, loadPerRead;
};

Figures Measure(const std::string& self, const std::string& base, int files, int repeats, bool profile)
{
    const std::string root = base + "/tree" + std::to_string(files);
    MakeTree(root, files);
    const wxString folder = wxString::FromUTF8(root.c_str());
    // The library file and the copy lie beside the tree, not in it, so saving does not change what
    // the rescan sees.
    const std::string libraryPath = base + "/library" + std::to_string(files) + ".dat";
    const std::vector<std::string> find = {"find", root};

    Figures figures;
    // An untimed pass over the new tree; its output and duration are dropped.
    RunProgram(find);
    for (int r = 0; r < repeats; ++r)
    {
        // Interleaved, so that each figure and its reference see the same machine.
        double findSeconds = 0;
        if (!profile)
            RunProgram(find, &findSeconds);

        // The scanning itself: every file goes to the fallback module, which reads nothing of it.
        SyResourceLibrary library;
        SupportAllExtensions(library);
        library.GetSettings().m_libraryFile = wxString::FromUTF8(libraryPath.c_str());
        library.GetSettings().m_mainLibraryFolder = folder;
        // The module is added before InitModules runs, and CleanupModules is called before the
        // second library below sets up its own modules.
        SyModule::AddModule(new SyFallbackModule);
        SyModule::InitModules(&library);
        const double scan = Time([&] { library.AddFolder(folder, false, false); });
        const double save = Time([&] { library.Save(true); });
        const double rescan = Time([&] { library.Rescan(false, false, nullptr); });
        // Composed outside the timer, so the reference covers only the writing of the bytes.
        const std::string bytes = library.SaveBytes(false);
        const std::string copy = base + "/copy.dat";
        const double saveReference = Time([&] { SySaveFileSafely(wxString::FromUTF8(copy.c_str()), bytes, true); });
        // A mismatch is only reported; the repeat goes on and its figures are still recorded.
        if (library.GetRecords().size() != static_cast<size_t>(files))
            std::printf("!! %zu records for %d files\n", library.GetRecords().size(), files);
        library.CleanupModules();

        // With every module the program has, which read what they take (a book's metadata).
        SyResourceLibrary everything;
        SupportAllExtensions(everything);
        everything.InitModules();
        const double scanAll = Time([&] { everything.AddFolder(folder, false, false); });
        everything.CleanupModules();

        // Loads in this process, where the profiler can see it, and leaves during the first
        // repeat. The returned figures are empty and nothing is printed.
        if (profile)
        {
            SyResourceLibrary loaded;
            loaded.GetSettings().m_libraryFile = wxString::FromUTF8(libraryPath.c_str());
            loaded.Load();
            return figures;
        }
        const Child load = RunChild(self, "--child-load", libraryPath);
        const Child read = RunChild(self, "--child-read", libraryPath);

        figures.find.push_back(findSeconds);
        figures.scan.push_back(scan);
        figures.rescan.push_back(rescan);
        figures.save.push_back(save);
        figures.saveReference.push_back(saveReference);
        figures.load.push_back(load.seconds);
        figures.loadWall.push_back(load.wall);
        figures.freeing.push_back(load.freeing);
        figures.read.push_back(read.seconds);
        figures.readWall.push_back(read.wall);
        // A child that reported no records gives 0 here instead of a division by zero.
        figures.heap.push_back(load.records > 0 ? load.heap / load.records : 0);
        figures.scanAll.push_back(scanAll);
        figures.scanPerFind.push_back(scan / findSeconds);
        figures.scanAllPerFind.push_back(scanAll / findSeconds);
        figures.scanPerRescan.push_back(scan / rescan);
        figures.savePerReference.push_back(save / saveReference);
        figures.loadPerRead.push_back(load.seconds / read.seconds);
    }
    std::printf("%d files in %d folders, %d repeats; median (min-max)\n", files,
                (files + kFilesPerFolder - 1) / kFilesPerFolder, repeats);
    std::printf("  find                      %s s\n", Spread(figures.find, "%.4f").c_str());
    std::printf("  first scan                %s s   %s x find      (target within 3x)\n",
                Spread(figures.scan, "%.4f").c_str(), Spread(figures.scanPerFind, "%.2f").c_str());
    std::printf("    with every module       %s s   %s x find\n", Spread(figures.scanAll, "%.4f").c_str(),
                Spread(figures.scanAllPerFind, "%.2f").c_str());
    std::printf("  rescan, nothing changed   %s s   first scan %s x as long  (target at least 10x)\n",
                Spread(figures.rescan, "%.4f").c_str(), Spread(figures.scanPerRescan, "%.1f").c_str());
    std::printf("  full save                 %s s   %s x the safe save of its bytes (%s s)\n",
                Spread(figures.save, "%.4f").c_str(), Spread(figures.savePerReference, "%.2f").c_str(),
                Spread(figures.saveReference, "%.4f").c_str());
    std::printf("  load, fresh process       %s s   %s x reading the file (%s s)  (target under 0.25 s at 50,000)\n",
                Spread(figures.load, "%.4f").c_str(), Spread(figures.loadPerRead, "%.1f").c_str(),
                Spread(figures.read, "%.4f").c_str());
    std::printf("    whole process           %s s   beside %s s for the process that only reads; freeing the records %s s\n",
                Spread(figures.loadWall, "%.4f").c_str(), Spread(figures.readWall, "%.4f").c_str(),
                Spread(figures.freeing, "%.4f").c_str());
    const double fileBytes = static_cast<double>(wxFileName::GetSize(wxString::FromUTF8(libraryPath.c_str())).GetValue());
    std::printf("  heap per loaded record    %s bytes beside %.0f in the file  (target under 1,000)\n\n",
                Spread(figures.heap, "%.0f").c_str(), fileBytes / files);
    return figures;
}

// Expects sizes and all in the same order, one entry each, and neither empty.
void PrintGrowth(const std::vector<int>& sizes, const std::vector<Figures>& all)
{
    std::printf("cost per record (median, microseconds)\n  %-22s", "files");
    for (int files : sizes)
        std::printf("%10d", files);
    std::printf("   last/first\n");
    // Each row names a member of Figures by pointer, so one loop can pick the same figure out of
    // every size.
    const struct
    {
        const char* name;
        std::vector<double> Figures::*values;
    } rows[] = {{"find", &Figures::find},   {"first scan", &Figures::scan}, {"rescan", &Figures::rescan},
                {"full save", &Figures::save}, {"load", &Figures::load}};
    for (const auto& row : rows)
    {
        std::printf("  %-22s", row.name);
        std::vector<double> perRecord;
        // Seconds per file in microseconds: a median of 0.5 s for 10,000 files gives 50.
        for (size_t i = 0; i < sizes.size(); ++i)
            perRecord.push_back(Median(all[i].*row.values) / sizes[i] * 1e6);
        for (double value : perRecord)
            std::printf("%10.3f", value);
        // About 1.00x means the cost grows in line with the number of files. First and last follow
        // the order of the sizes as given, which is not sorted.
        std::printf("   %.2fx\n", perRecord.back() / perRecord.front());
    }
    std::printf("  %-22s", "heap bytes per record");
    for (const Figures& figures : all)
        std::printf("%10.0f", Median(figures.heap));
    // These values are already per record, so they are not divided by the size again.
    std::printf("   %.2fx\n", Median(all.back().heap) / Median(all.front().heap));
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer(argc, argv);
    wxLog::EnableLogging(false);
    // The child modes come before option parsing and the temporary folder, so a child creates no
    // tree of its own.
    if (argc == 3 && std::strcmp(argv[1], "--child-load") == 0)
        return ChildLoad(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--child-read") == 0)
        return ChildRead(argv[2]);

    std::vector<int> sizes;
    int repeats = 5;
    bool profile = false;
    for (int i = 1; i < argc; ++i)
    {
        // Each --files adds a size. atoi turns text that is no number into 0, which is raised to
        // 1; an option without its value is ignored.
        if (std::strcmp(argv[i], "--files") == 0 && i + 1 < argc)
            sizes.push_back(std::max(1, std::atoi(argv[++i])));
        else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--profile") == 0)
            profile = true;
    }
    if (sizes.empty())
        sizes = {10000, 50000, 200000};
    if (profile)
    {
        // Keeps the first size; the default above ensures there is one.
        sizes.resize(1);
        repeats = 1;
    }

    // An array and not a pointer to a literal, because mkdtemp writes the folder's final name over
    // the X characters.
    char pattern[] = "/tmp/sy-library-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const std::string base = pattern;
    char self[4096];
    // readlink adds no terminator, hence the byte held back and the line below, which also turns a
    // failure into an empty string.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    self[length > 0 ? length : 0] = '\0';

    std::vector<Figures> all;
    for (int files : sizes)
        all.push_back(Measure(self, base, files, repeats, profile));
    if (!profile && sizes.size() > 1)
        PrintGrowth(sizes, all);
    wxFileName::Rmdir(wxString::FromUTF8(base.c_str()), wxPATH_RMDIR_RECURSIVE);
    return 0;
}
