#include "framework/Shell.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace fw {
namespace {

using Clock = std::chrono::steady_clock;

// Close: how long the group has to end after SIGTERM before it gets SIGKILL.
constexpr auto kGrace = std::chrono::milliseconds(1000);
// Once the command has exited, a leftover process may still hold its output open; the run
// completes when the output has been silent this long, and a chatty leftover holds it back no
// longer than the limit.
constexpr int kQuietMs = 300;
constexpr auto kLeftoverLimit = std::chrono::milliseconds(3000);
// Without a pidfd the command's exit is polled.
constexpr int kExitPollMs = 50;
// At most this much output is taken per event, so a flood of output leaves the loop responsive.
constexpr std::size_t kReadPerEvent = 1 << 20;
// The command's output goes into a pipe of this size where the system allows it, so that a chatty
// command can run ahead of the reader for a good while instead of filling a terminal's 15 KB.
constexpr int kOutputCapacity = 1 << 20;
// Between two reads of a running command's output: output gathers for a moment, so that a chatty
// command raises fewer, larger events and the reads follow a clock rather than each write. The
// pause is kept well below the time the command needs to fill the pipe at a few MB a second. Once
// a read finds nothing, the pipe is watched until output comes again.
constexpr int kLongestPaceMs = 16;
constexpr long long kFastestOutputPerSecond = 8 << 20;

int PaceFor(int capacity) {
    return static_cast<int>(
        std::clamp<long long>(capacity * 1000LL / kFastestOutputPerSecond, 1, kLongestPaceMs));
}

int StatusCode(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// Whether the child has exited; it stays a zombie, so its process group id cannot be reused.
bool HasExited(pid_t pid) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return errno == ECHILD;
    return info.si_pid == pid;
}

int Reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return StatusCode(status);
}

// Appends data with every line feed written CR LF, as a terminal's output processing does.
void AppendAsTerminal(std::string& output, const char* data, std::size_t size) {
    const char* end = data + size;
    while (data < end) {
        const char* feed = static_cast<const char*>(std::memchr(data, '\n', end - data));
        if (!feed) {
            output.append(data, end);
            return;
        }
        output.append(data, feed);
        output.append("\r\n", 2);
        data = feed + 1;
    }
}

// Appends what fd has to offer, up to limit bytes, with line feeds as CR LF when asTerminal; true
// when every writer has gone (EOF, or EIO on a terminal whose other side is closed).
bool ReadAvailable(int fd, std::string& output, std::size_t limit, bool asTerminal = false) {
    char buffer[65536];
    std::size_t taken = 0;
    while (taken < limit) {
        ssize_t count = ::read(fd, buffer, std::min(sizeof buffer, limit - taken));
        if (count > 0) {
            if (asTerminal)
                AppendAsTerminal(output, buffer, static_cast<std::size_t>(count));
            else
                output.append(buffer, static_cast<std::size_t>(count));
            taken += static_cast<std::size_t>(count);
        } else if (count == 0) {
            return true;
        } else if (errno != EINTR) {
            return errno != EAGAIN;
        }
    }
    return false;
}

// Whether a process of the group is alive (a zombie is not). kill(-group, 0) cannot tell, as the
// leader stays an unreaped zombie while the group is ended.
bool GroupAlive(pid_t group) {
    DIR* folder = ::opendir("/proc");
    if (!folder)
        return ::kill(-group, 0) == 0;
    bool alive = false;
    while (dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        std::string path = std::string("/proc/") + entry->d_name + "/stat";
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char stat[512];
        ssize_t length = ::read(fd, stat, sizeof stat - 1);
        ::close(fd);
        if (length <= 0)
            continue;
        stat[length] = '\0';
        // The name in parentheses may hold anything; the fields follow the last ')'.
        const char* rest = std::strrchr(stat, ')');
        char state = 0;
        int parent = 0;
        int processGroup = 0;
        if (rest && std::sscanf(rest + 1, " %c %d %d", &state, &parent, &processGroup) == 3 &&
            processGroup == group && state != 'Z' && state != 'X') {
            alive = true;
            break;
        }
    }
    ::closedir(folder);
    return alive;
}

bool WaitGroupEnd(pid_t group, Clock::time_point deadline) {
    while (GroupAlive(group)) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Moves fd above the standard descriptors so that placing the others cannot overwrite it.
int Lift(int fd) {
    return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
}

// Starts path with arguments after the file actions, its signals at their defaults and
// unblocked, descriptors from 3 up closed. posix_spawn runs the child in this address space
// until it execs, so that a large program does not copy its page tables for every start.
// -1 when it could not start.
pid_t SpawnWith(const std::string& path, const std::vector<std::string>& arguments,
                posix_spawn_file_actions_t& actions, short flags) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0)
        return -1;
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    pid_t pid = -1;
    if (::posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0 &&
        ::posix_spawnattr_setflags(&attributes, static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF |
                                                                   POSIX_SPAWN_SETSIGMASK)) == 0 &&
        ::posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
        ::posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
        ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ) != 0)
        pid = -1;
    ::posix_spawnattr_destroy(&attributes);
    return pid;
}

// Starts path with arguments, input and output (stdout and stderr) given.
pid_t Spawn(const std::string& path, const std::vector<std::string>& arguments, int input,
            int output) {
    input = Lift(input);
    output = Lift(output);
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    if (input >= 0 && output >= 0 && ::posix_spawn_file_actions_init(&actions) == 0) {
        if (::posix_spawn_file_actions_adddup2(&actions, input, 0) == 0 &&
            ::posix_spawn_file_actions_adddup2(&actions, output, 1) == 0 &&
            ::posix_spawn_file_actions_adddup2(&actions, output, 2) == 0)
            pid = SpawnWith(path, arguments, actions, 0);
        ::posix_spawn_file_actions_destroy(&actions);
    }
    CloseFd(input);
    CloseFd(output);
    return pid;
}

// Starts path with arguments leading its own session, the terminal at terminalPath its
// controlling terminal (a session leader opening a terminal takes it) and its input, and output
// its stdout and stderr.
pid_t SpawnOnTerminal(const std::string& path, const std::vector<std::string>& arguments,
                      const std::string& terminalPath, int output) {
    output = Lift(output);
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    if (output >= 0 && ::posix_spawn_file_actions_init(&actions) == 0) {
        if (::posix_spawn_file_actions_addopen(&actions, 0, terminalPath.c_str(), O_RDWR, 0) == 0 &&
            ::posix_spawn_file_actions_adddup2(&actions, output, 1) == 0 &&
            ::posix_spawn_file_actions_adddup2(&actions, output, 2) == 0)
            pid = SpawnWith(path, arguments, actions, POSIX_SPAWN_SETSID);
        ::posix_spawn_file_actions_destroy(&actions);
    }
    CloseFd(output);
    return pid;
}

// The program's path as execvp would find it, or "" when there is none.
std::string FindProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos)
        return name;
    const char* variable = std::getenv("PATH");
    std::string search = variable ? variable : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= search.size()) {
        std::size_t end = search.find(':', start);
        if (end == std::string::npos)
            end = search.size();
        std::string folder = search.substr(start, end - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

// Runs a program with stdin on /dev/null and stdout and stderr into one pipe, and waits for it.
// Once the program has exited, what is in the pipe is the rest of its output: a background
// process that keeps the pipe open does not hold the caller.
int RunCollecting(const std::vector<std::string>& arguments, std::string* output) {
    if (arguments.empty())
        return -1;
    std::string path = FindProgram(arguments[0]);
    if (path.empty())
        return -1;
    int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    int pipe[2];
    if (input < 0 || ::pipe2(pipe, O_CLOEXEC) < 0) {
        CloseFd(input);
        return -1;
    }
    // Only our end: the program writes to a blocking pipe, as it would anywhere else.
    ::fcntl(pipe[0], F_SETFL, ::fcntl(pipe[0], F_GETFL) | O_NONBLOCK);
    pid_t pid = Spawn(path, arguments, input, pipe[1]);
    ::close(input);
    ::close(pipe[1]);
    if (pid < 0) {
        ::close(pipe[0]);
        return -1;
    }
    std::string discarded;
    std::string& collected = output ? *output : discarded;
    int exitFd = OpenPidFd(pid);
    for (;;) {
        pollfd watched[2] = {{pipe[0], POLLIN, 0}, {exitFd, POLLIN, 0}};
        ::poll(watched, exitFd >= 0 ? 2 : 1, exitFd >= 0 ? -1 : kExitPollMs);
        if (ReadAvailable(pipe[0], collected, SIZE_MAX))
            break;
        if (HasExited(pid)) {
            ReadAvailable(pipe[0], collected, SIZE_MAX);
            break;
        }
        if (!output)
            discarded.clear();
    }
    CloseFd(exitFd);
    ::close(pipe[0]);
    return Reap(pid);
}

// Gives an object of a run back to the event loop; its signal may be the one running.
void Retire(QObject* object) {
    object->disconnect();
    object->deleteLater();
}

void Dispose(QPointer<QSocketNotifier>& notifier) {
    if (notifier) {
        notifier->setEnabled(false);
        Retire(notifier);
    }
    notifier = nullptr;
}

void Dispose(QPointer<QTimer>& timer) {
    if (timer) {
        timer->stop();
        Retire(timer);
    }
    timer = nullptr;
}

} // namespace

// The process groups of the interactive runs under way, for an exit that closes no shell; never
// destroyed, as that exit may come after the destructors of other statics.
std::set<pid_t>& RunningGroups() {
    static auto* groups = new std::set<pid_t>;
    return *groups;
}

struct Shell::Impl {
    explicit Impl(Shell& owner) : owner(owner) {}

    Shell& owner;
    std::string output;
    std::size_t unread = 0; // offset of the first byte ReadAll has not returned
    int errorCode = -1;
    // Changes whenever a run ends, so that a handler that closes or restarts the shell ends the
    // event that raised it.
    unsigned generation = 0;
    std::shared_ptr<bool> life = std::make_shared<bool>(true);

    // The run under way: the child leads its own session and process group, id pid. Its stdout
    // and stderr go into one pipe; the terminal is its input and carries only what is written to
    // /dev/tty (a password prompt).
    pid_t pid = -1;
    int outputPipe = -1; // read end of the child's stdout and stderr
    int terminal = -1;   // master side of the child's terminal
    int exitFd = -1;     // pidfd, readable once the child has exited
    int paceMs = 1;
    QPointer<QSocketNotifier> outputNotifier;
    QPointer<QSocketNotifier> terminalNotifier;
    QPointer<QSocketNotifier> exitNotifier;
    QPointer<QTimer> exitPoll;
    QPointer<QTimer> quiet;
    QPointer<QTimer> pace;
    bool exited = false;
    Clock::time_point exitedAt;
    bool outputClosed = false;   // every writer of the pipe has gone
    bool terminalClosed = false; // every holder of the terminal has gone
    // While an event is raised the output is not read; the exit is put off until it returns.
    bool holding = false;
    bool exitPutOff = false;
    bool terminalPutOff = false;
    bool paced = false; // the next read waits for pace

    // Raises an event; false when the handler closed, restarted or destroyed the shell. The run's
    // sources are held meanwhile, so that a nested event loop in a handler cannot raise another
    // event of this shell inside it. Watching a descriptor or not changes the loop's set of
    // descriptors and wakes it, so each is changed only when it has to be.
    bool Raise(void (Shell::*event)()) {
        std::weak_ptr<bool> alive = life;
        unsigned started = generation;
        Hold();
        (owner.*event)();
        if (alive.expired() || generation != started)
            return false;
        Resume();
        return true;
    }

    void Start(const std::string& command);
    void OnOutput();
    void OnTerminalOutput();
    void OnExitSignal();
    void Finish();
    void Stop();
    void Release();
    void FailStart();
    void Hold();
    void Resume();
    void AwaitQuiet();
    void ReadTerminal();
};

namespace {

// A terminal for the child: nothing is echoed (nobody types); what is written to it comes with
// line feeds as CR LF.
bool OpenTerminal(int& master, int& slave, std::string& slavePath) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return false;
    char name[128];
    if (::grantpt(master) == 0 && ::unlockpt(master) == 0 &&
        ::ptsname_r(master, name, sizeof name) == 0) {
        slavePath = name;
        slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings{};
        if (slave >= 0 && ::tcgetattr(slave, &settings) == 0) {
            settings.c_oflag |= OPOST | ONLCR;
            settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
            ::tcsetattr(slave, TCSANOW, &settings);
            winsize size{};
            size.ws_row = 24;
            size.ws_col = 80;
            ::ioctl(slave, TIOCSWINSZ, &size);
            int flags = ::fcntl(master, F_GETFL);
            ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
            return true;
        }
        CloseFd(slave);
    }
    CloseFd(master);
    return false;
}

// A pipe for the child's output, as large as the system allows up to kOutputCapacity, our end
// not blocking; its capacity, or -1 when there is no pipe.
int OpenOutputPipe(int& readEnd, int& writeEnd) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    readEnd = ends[0];
    writeEnd = ends[1];
    ::fcntl(readEnd, F_SETFL, ::fcntl(readEnd, F_GETFL) | O_NONBLOCK);
    ::fcntl(writeEnd, F_SETPIPE_SZ, kOutputCapacity);
    return ::fcntl(writeEnd, F_GETPIPE_SZ);
}

} // namespace

void Shell::Impl::Start(const std::string& command) {
    // A handler of the last run's end may start this one while that event is still raised.
    holding = false;
    exitPutOff = false;
    terminalPutOff = false;
    paced = false;
    int slave = -1;
    int pipeInput = -1;
    std::string slavePath;
    int capacity = OpenOutputPipe(outputPipe, pipeInput);
    if (capacity < 0 || !OpenTerminal(terminal, slave, slavePath)) {
        CloseFd(outputPipe);
        CloseFd(pipeInput);
        FailStart();
        return;
    }
    paceMs = PaceFor(capacity);
    // The settings made on slave hold while it stays open, until the child has the terminal.
    pid = SpawnOnTerminal("/bin/sh", {"sh", "-c", command}, slavePath, pipeInput);
    if (pid > 0)
        RunningGroups().insert(pid);
    // Only the child holds the pipe and the terminal now, so they end once the child's side does.
    ::close(slave);
    ::close(pipeInput);
    if (pid < 0) {
        CloseFd(outputPipe);
        CloseFd(terminal);
        FailStart();
        return;
    }
    QObject* parent = QCoreApplication::instance();
    outputNotifier = new QSocketNotifier(outputPipe, QSocketNotifier::Read, parent);
    QObject::connect(outputNotifier, &QSocketNotifier::activated, outputNotifier,
                     [this] { OnOutput(); });
    terminalNotifier = new QSocketNotifier(terminal, QSocketNotifier::Read, parent);
    QObject::connect(terminalNotifier, &QSocketNotifier::activated, terminalNotifier,
                     [this] { OnTerminalOutput(); });
    exitFd = OpenPidFd(pid);
    if (exitFd >= 0) {
        exitNotifier = new QSocketNotifier(exitFd, QSocketNotifier::Read, parent);
        QObject::connect(exitNotifier, &QSocketNotifier::activated, exitNotifier,
                         [this] { OnExitSignal(); });
    } else {
        exitPoll = new QTimer(parent);
        QObject::connect(exitPoll, &QTimer::timeout, exitPoll, [this] { OnExitSignal(); });
        exitPoll->start(kExitPollMs);
    }
    quiet = new QTimer(parent);
    quiet->setSingleShot(true);
    QObject::connect(quiet, &QTimer::timeout, quiet, [this] { Finish(); });
    pace = new QTimer(parent);
    pace->setSingleShot(true);
    QObject::connect(pace, &QTimer::timeout, pace, [this] {
        paced = false;
        // While an event is raised, its return watches the pipe again.
        if (outputNotifier && !outputClosed && !holding)
            OnOutput();
    });
}

// A shell that could not start completes at once, from the event loop like any other run.
void Shell::Impl::FailStart() {
    errorCode = -1;
    std::weak_ptr<bool> alive = life;
    unsigned started = generation;
    QTimer::singleShot(0, QCoreApplication::instance(), [this, alive, started] {
        if (!alive.expired() && generation == started)
            Raise(&Shell::Event_Completed);
    });
}

void Shell::Impl::OnOutput() {
    std::size_t before = output.size();
    bool closed = ReadAvailable(outputPipe, output, kReadPerEvent, true);
    const std::size_t taken = output.size() - before;
    paced = !closed && !exited && pace && taken > 0;
    if (paced)
        outputNotifier->setEnabled(false);
    if (output.size() > before && !Raise(&Shell::Event_DataAvailable))
        return;
    if (closed) {
        outputClosed = true;
        outputNotifier->setEnabled(false);
        if (!exited)
            OnExitSignal();
        else
            Finish();
    } else if (exited) {
        outputNotifier->setEnabled(true);
        AwaitQuiet();
    } else if (paced) {
        pace->start(paceMs);
    } else {
        outputNotifier->setEnabled(true);
    }
}

// Appends what was written to the terminal; once nobody holds it, it is no longer watched.
void Shell::Impl::ReadTerminal() {
    if (terminalClosed || terminal < 0)
        return;
    if (ReadAvailable(terminal, output, kReadPerEvent)) {
        terminalClosed = true;
        if (terminalNotifier)
            terminalNotifier->setEnabled(false);
    }
}

void Shell::Impl::OnTerminalOutput() {
    if (holding) {
        // Watched again once the event has returned.
        terminalPutOff = true;
        terminalNotifier->setEnabled(false);
        return;
    }
    std::size_t before = output.size();
    ReadTerminal();
    if (output.size() > before)
        Raise(&Shell::Event_DataAvailable);
}

void Shell::Impl::OnExitSignal() {
    if (holding) {
        // Told again once the event has returned.
        exitPutOff = true;
        if (exitNotifier)
            exitNotifier->setEnabled(false);
        if (exitPoll)
            exitPoll->stop();
        return;
    }
    if (exited || !HasExited(pid))
        return;
    exited = true;
    exitedAt = Clock::now();
    if (exitNotifier)
        exitNotifier->setEnabled(false);
    if (exitPoll)
        exitPoll->stop();
    if (pace)
        pace->stop();
    paced = false;
    // The rest of the output is read at once: the run ends as soon as the pipe is closed.
    if (outputClosed)
        Finish();
    else
        OnOutput();
}

void Shell::Impl::AwaitQuiet() {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(exitedAt + kLeftoverLimit -
                                                                      Clock::now());
    quiet->start(static_cast<int>(std::clamp<long long>(left.count(), 0, kQuietMs)));
}

void Shell::Impl::Finish() {
    if (pid <= 0)
        return;
    std::size_t before = output.size();
    if (!outputClosed)
        ReadAvailable(outputPipe, output, kReadPerEvent, true);
    ReadTerminal();
    if (output.size() > before && !Raise(&Shell::Event_DataAvailable))
        return;
    // The run ends with its group; the leader is still an unreaped zombie, so the id is ours.
    ::kill(-pid, SIGKILL);
    errorCode = Reap(pid);
    Release();
    Raise(&Shell::Event_Completed);
}

void Shell::Impl::Stop() {
    if (pid < 0)
        return;
    ::kill(-pid, SIGTERM);
    ::kill(-pid, SIGCONT);
    if (!WaitGroupEnd(pid, Clock::now() + kGrace)) {
        ::kill(-pid, SIGKILL);
        WaitGroupEnd(pid, Clock::now() + kGrace);
    }
    // What the command wrote up to its end stays in Result, though no event tells of it.
    if (!outputClosed)
        ReadAvailable(outputPipe, output, SIZE_MAX, true);
    if (!terminalClosed)
        ReadAvailable(terminal, output, SIZE_MAX);
    errorCode = Reap(pid);
    Release();
}

void Shell::Impl::Hold() {
    holding = true;
    if (outputNotifier)
        outputNotifier->setEnabled(false);
    if (quiet)
        quiet->stop();
}

void Shell::Impl::Resume() {
    holding = false;
    if (outputNotifier)
        outputNotifier->setEnabled(!outputClosed && !paced);
    if (terminalPutOff && terminalNotifier && !terminalClosed)
        terminalNotifier->setEnabled(true);
    terminalPutOff = false;
    if (exitPutOff && !exited) {
        if (exitNotifier)
            exitNotifier->setEnabled(true);
        if (exitPoll)
            exitPoll->start(kExitPollMs);
    }
    exitPutOff = false;
    if (quiet && exited && !outputClosed)
        AwaitQuiet();
}

void Shell::Impl::Release() {
    ++generation;
    Dispose(outputNotifier);
    Dispose(terminalNotifier);
    Dispose(exitNotifier);
    Dispose(exitPoll);
    Dispose(quiet);
    Dispose(pace);
    CloseFd(outputPipe);
    CloseFd(terminal);
    CloseFd(exitFd);
    RunningGroups().erase(pid);
    pid = -1;
    exited = false;
    outputClosed = false;
    terminalClosed = false;
    holding = false;
    exitPutOff = false;
    terminalPutOff = false;
    paced = false;
}

Shell::Shell() : impl_(std::make_unique<Impl>(*this)) {}

Shell::~Shell() {
    Close();
}

void Shell::Execute(const std::string& command) {
    Close();
    impl_->output.clear();
    impl_->unread = 0;
    impl_->errorCode = -1;
    // Any mode other than 0 runs asynchronously, with a terminal of its own.
    if (Mode == 0)
        impl_->errorCode = RunCollecting({"/bin/sh", "-c", command}, &impl_->output);
    else
        impl_->Start(command);
}

std::string Shell::Result() const {
    return impl_->output;
}

std::string Shell::ResultFrom(std::size_t offset) const {
    return offset < impl_->output.size() ? impl_->output.substr(offset) : std::string();
}

std::size_t Shell::ResultLength() const {
    return impl_->output.size();
}

std::string Shell::ReadAll() {
    std::string unread = impl_->output.substr(impl_->unread);
    impl_->unread = impl_->output.size();
    return unread;
}

int Shell::ErrorCode() const {
    return impl_->errorCode;
}

bool Shell::IsRunning() const {
    return impl_->pid >= 0;
}

void Shell::Close() {
    ++impl_->generation;
    impl_->Stop();
}

void Shell::Event_DataAvailable() {
    if (DataAvailable)
        DataAvailable();
}

void Shell::Event_Completed() {
    if (Completed)
        Completed();
}

int RunProgram(const std::vector<std::string>& arguments, std::string* output) {
    if (output)
        output->clear();
    return RunCollecting(arguments, output);
}

void internal::EndAllShellGroups() {
    for (pid_t group : RunningGroups()) {
        ::kill(-group, SIGTERM);
        ::kill(-group, SIGCONT);
    }
}

} // namespace fw
