#include "engines/childprocess.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/stream.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
// glibc 2.36's header declares its functions without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// The read end of a child's output pipe. It never waits: CanRead says whether a read would
// give something now, and a read gives what the pipe holds.
class PipeInputStream : public wxInputStream
{
public:
    explicit PipeInputStream(int fd) : m_fd(fd) {}
    ~PipeInputStream() override { close(m_fd); }

    bool CanRead() const override
    {
        if (m_lasterror == wxSTREAM_EOF)
            return false;
        pollfd ready = {m_fd, POLLIN, 0};
        return poll(&ready, 1, 0) > 0 && (ready.revents & (POLLIN | POLLHUP | POLLERR));
    }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        ssize_t got;
        do
            got = read(m_fd, buffer, size);
        while (got < 0 && errno == EINTR);
        if (got > 0)
            return size_t(got);
        if (got == 0)
            m_lasterror = wxSTREAM_EOF;
        else if (errno != EAGAIN)
            m_lasterror = wxSTREAM_READ_ERROR;
        return 0;
    }

private:
    int m_fd;
};

// A child that has not been reaped yet. Its process descriptor becomes readable when it ends,
// which the event loop watches; its end is then reported to its wxProcess, if it has one.
class Child : public wxEventLoopSourceHandler
{
public:
    Child(pid_t pid, wxProcess* process) : m_pid(pid), m_process(process)
    {
        m_pidfd = pidfd_open(pid, 0);
        if (m_pidfd >= 0)
            m_source.reset(wxEventLoopBase::AddSourceForFD(m_pidfd, this, wxEVENT_SOURCE_INPUT));
    }
    ~Child() override
    {
        m_source.reset();
        if (m_pidfd >= 0)
            close(m_pidfd);
    }

    void OnReadWaiting() override;
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

    pid_t Pid() const { return m_pid; }
    int Pidfd() const { return m_pidfd; }
    wxProcess* Process() const { return m_process; }

private:
    pid_t m_pid;
    int m_pidfd = -1;
    wxProcess* m_process;
    std::unique_ptr<wxEventLoopSource> m_source;
};

// The children of this process started here, by process id; used on the GUI thread only.
// Never destroyed: children still running at exit keep their event sources, which must not be
// removed once the event loop has gone.
std::map<pid_t, std::unique_ptr<Child>>& Children()
{
    static auto* children = new std::map<pid_t, std::unique_ptr<Child>>;
    return *children;
}

// Children reaped while another child's notice was being handled. Their sources go in their
// own notice, since the event loop may still hold the others' in the batch it dispatches.
std::vector<std::unique_ptr<Child>>& Reaped()
{
    static auto* reaped = new std::vector<std::unique_ptr<Child>>;
    return *reaped;
}

const Child* g_notifying = nullptr;

// Reaps the child when it has ended and reports its end; true when it had ended.
bool Reap(pid_t pid)
{
    auto found = Children().find(pid);
    if (found == Children().end())
        return true;
    int status = 0;
    pid_t ended;
    do
        ended = waitpid(pid, &status, WNOHANG);
    while (ended < 0 && errno == EINTR);
    if (ended == 0)
        return false;
    // Anything but an exit code is reported as wxExecute does: minus the signal, else -1.
    const int code = ended < 0              ? -1
                     : WIFEXITED(status)    ? WEXITSTATUS(status)
                     : WIFSIGNALED(status)  ? -WTERMSIG(status)
                                            : -1;
    std::unique_ptr<Child> child = std::move(found->second);
    Children().erase(found);
    wxProcess* process = child->Process();
    if (g_notifying && g_notifying != child.get())
        Reaped().push_back(std::move(child));
    else
        child.reset();
    if (process)
        process->OnTerminate(int(pid), code);
    return true;
}

void Child::OnReadWaiting()
{
    for (auto it = Reaped().begin(); it != Reaped().end(); ++it)
    {
        if (it->get() == this)
        {
            Reaped().erase(it);
            return;
        }
    }
    g_notifying = this;
    // This object is gone once its child is reaped: nothing of it is used after the call.
    Reap(m_pid);
    g_notifying = nullptr;
}

void ClosePipe(int fds[2])
{
    for (int i = 0; i < 2; ++i)
    {
        if (fds[i] >= 0)
            close(fds[i]);
        fds[i] = -1;
    }
}

// Starts the program; 0 when it could not be started. A redirected process gets the ends of
// its child's standard input, output and error.
pid_t Spawn(const std::vector<const char*>& argv, bool groupLeader, wxProcess* process)
{
    const bool redirect = process && process->IsRedirected();
    int input[2] = {-1, -1}, output[2] = {-1, -1}, error[2] = {-1, -1};
    if (redirect && (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0))
    {
        ClosePipe(input);
        ClosePipe(output);
        ClosePipe(error);
        return 0;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (redirect)
    {
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, error[1], STDERR_FILENO);
    }
    // Nothing of this program's but the three standard streams reaches the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    short spawnFlags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    // The group exists when the spawn returns, so a kill right after it ends the whole group.
    if (groupLeader)
        spawnFlags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributes, spawnFlags);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);

    // The child shares this process's memory until it runs the program: nothing of the GUI
    // process is copied, and the spawn returns once the program runs (or could not).
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, const_cast<char* const*>(argv.data()),
                                   environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed)
        pid = 0;

    if (redirect)
    {
        close(input[0]);
        close(output[1]);
        close(error[1]);
        if (!pid)
        {
            close(input[1]);
            close(output[0]);
            close(error[0]);
            return 0;
        }
        for (int fd : {input[1], output[0], error[0]})
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        process->SetPipeStreams(new PipeInputStream(output[0]), new wxFileOutputStream(input[1]),
                                new PipeInputStream(error[0]));
    }
    return pid;
}

int WaitForExitCode(pid_t pid)
{
    int status = 0;
    pid_t ended;
    do
        ended = waitpid(pid, &status, 0);
    while (ended < 0 && errno == EINTR);
    if (ended < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

wxString SyFindProgram(const wxString& name)
{
    if (name.empty())
        return wxString();
    if (name.Contains(wxFILE_SEP_PATH))
    {
        wxFileName path(name);
        path.MakeAbsolute();
        return path.FileExists() && path.IsFileExecutable() ? path.GetFullPath() : wxString();
    }
    wxString searchPath;
    if (!wxGetEnv(wxT("PATH"), &searchPath))
        return wxString();
    wxStringTokenizer folders(searchPath, wxT(":"), wxTOKEN_RET_EMPTY_ALL);
    while (folders.HasMoreTokens())
    {
        wxString folder = folders.GetNextToken();
        if (folder.empty())
            folder = wxT(".");
        wxFileName candidate(folder, name);
        candidate.MakeAbsolute();
        if (candidate.FileExists() && candidate.IsFileExecutable())
            return candidate.GetFullPath();
    }
    return wxString();
}

long SyRunChildProcess(const wxArrayString& argv, int flags, wxProcess* process)
{
    const bool sync = (flags & wxEXEC_SYNC) != 0;
    const long failed = sync ? -1 : 0;
    if (argv.empty())
        return failed;
    const wxString program = SyFindProgram(argv[0]);
    if (program.empty())
        return failed;

    std::vector<std::string> arguments;
    arguments.reserve(argv.size());
    arguments.emplace_back(program.utf8_str());
    for (size_t i = 1; i < argv.size(); ++i)
    {
        const wxScopedCharBuffer utf8 = argv[i].utf8_str();
        arguments.emplace_back(utf8.data(), utf8.length());
    }
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);

    const pid_t pid = Spawn(pointers, (flags & wxEXEC_MAKE_GROUP_LEADER) != 0, sync ? nullptr : process);
    if (!pid)
        return failed;
    if (sync)
        return WaitForExitCode(pid);
    if (process)
        process->SetPid(pid);
    Children()[pid] = std::make_unique<Child>(pid, process);
    return pid;
}

bool SyKillChildProcess(long pid)
{
    if (pid <= 0)
        return false;
    // A child started without a group of its own is ended itself.
    return kill(static_cast<pid_t>(-pid), SIGKILL) == 0 || kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

bool SyWaitChildProcess(long pid, int timeoutMs)
{
    auto found = Children().find(static_cast<pid_t>(pid));
    if (found == Children().end())
        return true;
    const int pidfd = found->second->Pidfd();
    if (pidfd >= 0)
    {
        pollfd ended = {pidfd, POLLIN, 0};
        int ready;
        do
            ready = poll(&ended, 1, timeoutMs);
        while (ready < 0 && errno == EINTR);
        return Reap(static_cast<pid_t>(pid));
    }
    for (int waited = 0;; ++waited)
    {
        if (Reap(static_cast<pid_t>(pid)))
            return true;
        if (waited >= timeoutMs)
            return false;
        wxMilliSleep(1);
    }
}

void SyCheckChildProcesses()
{
    std::vector<pid_t> pids;
    for (const auto& child : Children())
        pids.push_back(child.first);
    for (pid_t pid : pids)
        Reap(pid);
}
