// Start-up: from exec of the program to its first utterance, beside exec to its window being
// mapped, measured in the same run. Each repeat starts the built program in a fresh home whose
// settings give both channels the eSpeak engine with this benchmark as the eSpeak program: run
// so, it only notes the time it was started. The window is seen mapped through the X server.
// Run it on a display of its own (Release build, no sanitizers):
//   tests/support/run-gui-test build/bench/bench/startup_bench [--window-manager] [--repeats N] [PROGRAM]
// --window-manager runs openbox first, as users have it; the program defaults to the built one.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace
{
// MeasureStart puts this variable in the environment of the program it starts, which hands it down
// to the eSpeak program. main takes its presence as the sign to act as that program.
const char* const kLogVariable = "SY_STARTUP_BENCH_LOG";
// Compared whole with the window's name, so a title with anything added to it does not count.
const char* const kTitle = "Vantari Sample";

// Uses the wall clock, since a time noted by one process is subtracted from a time noted by
// another. Setting the clock during a repeat would shift its figures.
double Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Run as the eSpeak program: the time of the start, one a line.
int NoteUtterance(const char* log)
{
    // Taken before the log is opened, so that the file access does not count towards the start-up.
    const double now = Now();
    if (FILE* out = std::fopen(log, "a"))
    {
        std::fprintf(out, "%.6f\n", now);
        std::fclose(out);
    }
    return 0;
}

// Gives the path that the settings name as the eSpeak program, or an empty string on failure.
std::string SelfPath()
{
    char path[4096];
    // readlink adds no terminator, so one byte of the buffer is kept back for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    path[length] = '\0';
    return path;
}

// Windows come and go while they are followed: a window gone meanwhile is no error here.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Returns the process id, or -1 when the start failed. posix_spawn does not search PATH, so the
// first argument must be a path to the program. The caller has to wait for the process.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            bool quiet = false)
{
    // These arrays only borrow the text of the strings, which outlive the call, and each must end
    // in a null pointer.
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet)
    {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// A window without a name is passed over, as is one that has gone by the time it is asked.
bool IsTheFrame(Display* display, Window window)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool match = std::strcmp(name, kTitle) == 0;
    XFree(name);
    return match;
}

struct Start
{
    double mapped;
    double spoken;
};

// One start: exec, the frame mapped, the first utterance; then a termination request.
bool MeasureStart(Display* display, const std::string& program, const std::string& self, Start& start)
{
    // mkdtemp writes the unique name over the X's, so this must be a writable array.
    char folder[] = "/tmp/startup-bench-XXXXXX";
    if (!mkdtemp(folder))
        return false;
    const std::string home = folder;
    const std::string config = home + "/.config";
    const std::string log = home + "/utterances";
    mkdir(config.c_str(), 0700);
    {
        std::ofstream settings(config + "/Sylo Resource Sample.conf");
        for (const char* group : {"SpeechMain", "SpeechContent"})
            settings << "[" << group << "]\nEngine=eSpeak\neSpeakProgramLocation=" << self << "\n";
    }
    // The environment is built from nothing, so the user's own settings and data cannot affect the
    // run. The audio sinks ranked NONE are not picked automatically by GStreamer, and GDK is held
    // to X11, where the window can be watched.
    std::vector<std::string> environment = {
        "HOME=" + home,
        "XDG_CONFIG_HOME=" + config,
        "XDG_DATA_HOME=" + home + "/.local/share",
        "XDG_CACHE_HOME=" + home + "/.cache",
        std::string(kLogVariable) + "=" + log,
        "GDK_BACKEND=x11",
        "NO_AT_BRIDGE=1",
        "LANG=C.UTF-8",
        "GST_PLUGIN_FEATURE_RANK=pulsesink:NONE,alsasink:NONE,jackaudiosink:NONE,osssink:NONE,oss4sink:NONE",
    };
    for (const char* name : {"DISPLAY", "PATH"})
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);

    const Window root = DefaultRootWindow(display);
    // Asks for the creation and mapping of top-level windows. This comes before the spawn, so that
    // even a very quick window is noticed.
    XSelectInput(display, root, SubstructureNotifyMask);
    // Discards events still queued from an earlier repeat, which could otherwise be taken for this
    // start.
    XSync(display, True);

    // Both figures count from here, so they include the cost of the spawn itself.
    const double exec = Now();
    const pid_t pid = Spawn({program}, environment);
    if (pid < 0)
        return false;

    // A negative time means not seen yet. It is still negative after the loop if the deadline
    // passed first.
    start.mapped = start.spoken = -1;
    const double deadline = exec + 15;
    while (Now() < deadline && (start.mapped < 0 || start.spoken < 0))
    {
        // XPending does not wait for events, so the loop gets round to the log even while the X
        // server is quiet.
        while (XPending(display))
        {
            XEvent event;
            XNextEvent(display, &event);
            // A window manager maps the frame inside its own decoration: follow each new
            // top-level window itself as well.
            if (event.type == CreateNotify)
                XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask | PropertyChangeMask);
            else if (event.type == MapNotify && start.mapped < 0 && IsTheFrame(display, event.xmap.window))
                start.mapped = Now() - exec;
        }
        // Only the first number in the log is read; later utterances are appended behind it. With
        // exec at 100.00 and a first line of 100.25 the result is 0.25 s.
        if (start.spoken < 0)
        {
            std::ifstream utterances(log);
            double first = 0;
            if (utterances >> first)
                start.spoken = first - exec;
        }
        // The pause bounds how late a mapped window is noticed to about a millisecond. The
        // utterance carries its own time and does not depend on it.
        usleep(1000);
    }
    XSelectInput(display, root, NoEventMask);

    kill(pid, SIGTERM);
    int status = 0;
    // Allows 500 waits of 10 ms, about five seconds, for an orderly end.
    for (int i = 0; i < 500 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        usleep(10000);
    // Zero means the process is still running. If the loop has already reaped it, waitpid gives -1
    // here and no signal goes to a process id that may have been reused.
    if (waitpid(pid, &status, WNOHANG) == 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string remove = "rm -rf '" + home + "'";
    if (std::system(remove.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", home.c_str());
    return start.mapped > 0 && start.spoken > 0;
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty. Of seven
// values it gives the fourth smallest; 1, 2, 3 and 10 give (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintFigure(const char* what, const std::vector<double>& values, const char* unit, double scale)
{
    std::printf("%-34s median %7.3f %s   spread %.3f - %.3f\n", what, Median(values) * scale, unit,
                *std::min_element(values.begin(), values.end()) * scale,
                *std::max_element(values.begin(), values.end()) * scale);
}
} // namespace

int main(int argc, char** argv)
{
    // Comes before everything else, so in its eSpeak role the program ignores its arguments and
    // never opens a display.
    if (const char* log = std::getenv(kLogVariable))
        return NoteUtterance(log);

    std::string program = SY_PROGRAM_PATH;
    int repeats = 7;
    bool windowManager = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--window-manager")
            windowManager = true;
        else if (argument == "--repeats" && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
        else
            program = argument;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "startup_bench: no display (run it under tests/support/run-gui-test)\n");
        return 1;
    }
    // Xlib's default handler ends the program on an error, and a window that vanishes between its
    // event and the name request would cause one.
    XSetErrorHandler(IgnoreXError);
    pid_t wm = -1;
    if (windowManager)
    {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable)
            environment.push_back(*variable);
        wm = Spawn({"/usr/bin/openbox"}, environment, true);
        if (wm < 0)
        {
            std::fprintf(stderr, "startup_bench: cannot start /usr/bin/openbox\n");
            return 1;
        }
        // Gives the window manager a second to take over the display before the first start is
        // measured.
        sleep(1);
    }

    const std::string self = SelfPath();
    std::vector<double> mapped, spoken, ratios;
    std::printf("start-up of %s%s, %d repeats\n", program.c_str(), windowManager ? " under openbox" : "", repeats);
    for (int i = 0; i < repeats; ++i)
    {
        Start start{};
        if (!MeasureStart(display, program, self, start))
        {
            std::fprintf(stderr, "startup_bench: repeat %d saw no %s\n", i + 1,
                         start.mapped < 0 ? "mapped window" : "utterance");
            // A failed repeat is left out of all three lists, so they stay the same length.
            continue;
        }
        std::printf("  repeat %d: mapped %.3f s, first utterance %.3f s, ratio %.2f\n", i + 1, start.mapped,
                    start.spoken, start.spoken / start.mapped);
        mapped.push_back(start.mapped);
        spoken.push_back(start.spoken);
        // The ratio is taken within each repeat, so the final figure is the median of the ratios,
        // not the ratio of the medians.
        ratios.push_back(start.spoken / start.mapped);
    }
    if (wm > 0)
    {
        kill(wm, SIGTERM);
        waitpid(wm, nullptr, 0);
    }
    XCloseDisplay(display);
    // With no successful repeat there is nothing to take a median of, and the run counts as
    // failed.
    if (spoken.empty())
        return 1;

    PrintFigure("exec to the window mapped", mapped, "s", 1);
    PrintFigure("exec to the first utterance", spoken, "s", 1);
    PrintFigure("first utterance / window mapped", ratios, "x", 1);
    // The targets are judged on medians, so one slow repeat does not decide them. A missed target
    // is only printed; the exit status stays 0.
    const bool fast = Median(spoken) < 0.3;
    const bool near = Median(ratios) <= 2;
    std::printf("target: under 0.3 s (%s), within 2x of the window mapped (%s)\n", fast ? "met" : "missed",
                near ? "met" : "missed");
    return 0;
}
