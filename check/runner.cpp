#include "runner.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// How long what is left in the pipes is read once the program has ended
// and its group is killed: a process that left the group may hold them.
constexpr auto drainBound = std::chrono::milliseconds(200);
// A program whose standard output reaches its end and which is still alive
// this long after has closed it before it ended. An interpreter closes it
// as it shuts down, a while before it ends, and longer on a busy machine.
constexpr auto exitingBound = std::chrono::milliseconds(250);
// Where no pidfd tells of the end, the loop looks this often.
constexpr int sliceMs = 5;
constexpr std::size_t chunk = 65536;
// At most this deep a temporary folder is removed; the rest is left.
constexpr int deepestFolder = 128;

void closeFd(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

int pidfdOpen(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

// In the child, after fork: every descriptor from 3 up closed but keep.
void closeAbove2(int keep, long openMax) {
#ifdef SYS_close_range
    bool done = keep <= 3 || syscall(SYS_close_range, 3u, static_cast<unsigned>(keep - 1), 0u) == 0;
    if (done && syscall(SYS_close_range, static_cast<unsigned>(keep + 1), ~0u, 0u) == 0) {
        return;
    }
#endif
    for (long fd = 3; fd < openMax; ++fd) {
        if (fd != keep) {
            close(static_cast<int>(fd));
        }
    }
}

// Removes what folder (open as dir) holds, never following a link out of
// it; a folder the program made unreadable is opened up first.
void removeContents(int dir, int depth) {
    if (depth > deepestFolder) {
        return;
    }
    const int listed = dup(dir);
    if (listed < 0) {
        return;
    }
    DIR* d = fdopendir(listed);
    if (d == nullptr) {
        close(listed);
        return;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            names.emplace_back(e->d_name);
        }
    }
    closedir(d);
    for (const std::string& name : names) {
        struct stat st;
        if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            if (fchmodat(dir, name.c_str(), 0700, 0) != 0) {
                // Removed as far as it can be, below.
            }
            const int sub = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                removeContents(sub, depth + 1);
                close(sub);
            }
            unlinkat(dir, name.c_str(), AT_REMOVEDIR);
        } else {
            unlinkat(dir, name.c_str(), 0);
        }
    }
}

void removeFolder(const std::string& path) {
    if (path.empty()) {
        return;
    }
    if (chmod(path.c_str(), 0700) != 0) {
        return;
    }
    const int dir = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir >= 0) {
        removeContents(dir, 0);
        close(dir);
    }
    rmdir(path.c_str());
}

std::string temporaryBase() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir == '/' ? dir : "/tmp";
}

// Reads what fd has now into text, keeping at most limit bytes of it;
// returns false at its end (or on an error). over is set where more than
// limit came.
bool readSome(int fd, std::string& text, std::uint64_t limit, bool& over) {
    char buffer[chunk];
    while (true) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            const std::uint64_t room = limit > text.size() ? limit - text.size() : 0;
            const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(room, static_cast<std::uint64_t>(n)));
            text.append(buffer, kept);
            if (kept < static_cast<std::size_t>(n)) {
                over = true;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        }
        return false;
    }
}

// Whether pid has ended, without reaping it: its group stays reserved to
// be killed, and its id cannot be taken by another process meanwhile.
bool ended(pid_t pid) {
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Waits at most bound for pid to end; whether it did.
bool endsWithin(pid_t pid, int pidfd, Clock::duration bound) {
    const auto until = Clock::now() + bound;
    while (!ended(pid)) {
        const auto now = Clock::now();
        if (now >= until) {
            return false;
        }
        const int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) + 1;
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            poll(&p, 1, ms);
        } else {
            poll(nullptr, 0, std::min(ms, 1));
        }
    }
    return true;
}

// The folders that the sandbox mounts afresh over the machine's: what lies
// under them outside is not seen from inside. sandboxed() mounts them, and
// hiddenInSandbox() tells from them; the rest of the system is seen
// read-only, and the working folder writable.
struct FreshFolder {
    const char* option;
    const char* path;
};
const FreshFolder freshFolders[] = {{"--dev", "/dev"}, {"--proc", "/proc"}, {"--tmpfs", "/tmp"}};

std::vector<std::string> sandboxed(const std::vector<std::string>& command, const std::string& folder) {
    std::vector<std::string> words = {bubblewrapPath(), "--unshare-net", "--unshare-pid", "--unshare-ipc", "--unshare-uts",
                                      "--die-with-parent", "--new-session", "--ro-bind", "/", "/"};
    for (const FreshFolder& fresh : freshFolders) {
        words.insert(words.end(), {fresh.option, fresh.path});
    }
    words.insert(words.end(), {"--bind", folder, folder, "--chdir", folder, "--"});
    words.insert(words.end(), command.begin(), command.end());
    return words;
}

// The interpreter that a script's "#!" line names; empty for a file that
// is not such a script.
std::string interpreterOf(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return "";
    }
    char head[256];
    ssize_t n;
    while ((n = read(fd, head, sizeof head)) < 0 && errno == EINTR) {
    }
    close(fd);
    if (n < 2 || head[0] != '#' || head[1] != '!') {
        return "";
    }
    const std::string line(head + 2, static_cast<std::size_t>(n) - 2);
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return "";
    }
    return line.substr(start, line.find_first_of(" \t\n", start) - start);
}

// What the kernel says to an exec of path, without running any of it: the
// child asks to be traced first, so that an exec that succeeds stops it
// with SIGTRAP before its first instruction (ptrace(2)), and it is killed
// there, by the checker or, should the checker die first, by its death
// signal. 0 where the exec succeeds, and where tracing is not allowed (it
// tells nothing then); else the exec's errno.
int execErrorOf(const std::string& path) {
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    char* const noEnvironment[] = {nullptr};
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0) {
        return 0;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(status[0]);
        close(status[1]);
        return 0;
    }
    if (pid == 0) {
        int e = 0;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() == parent && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0) {
            execve(path.c_str(), argv, noEnvironment);
            e = errno;
        }
        while (write(status[1], &e, sizeof e) < 0 && errno == EINTR) {
        }
        _exit(127);
    }
    close(status[1]);
    int error = 0;
    ssize_t got;
    while ((got = read(status[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(status[0]);
    kill(pid, SIGKILL);
    int waitStatus = 0;
    while (waitpid(pid, &waitStatus, 0) == pid ? WIFSTOPPED(waitStatus) : errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// Why the exec of the program at path failed with error, as the end of a
// line: a missing interpreter is named, where the kernel says only ENOENT.
std::string execFailure(const std::string& path, int error) {
    if (error == ENOENT && access(path.c_str(), F_OK) == 0) {
        const std::string interpreter = interpreterOf(path);
        return interpreter.empty() ? std::string("the loader that it names: ") + std::strerror(error)
                                   : "its interpreter '" + interpreter + "': " + std::strerror(error);
    }
    return std::strerror(error);
}

// Where path, its links followed (into seen), lies under a folder that the
// sandbox mounts afresh, so that it is not seen from inside: that folder
// ("/tmp"); else empty.
std::string hiddenInSandbox(const std::string& path, std::string& seen) {
    char real[PATH_MAX];
    seen = realpath(path.c_str(), real) != nullptr ? real : path;
    for (const FreshFolder& fresh : freshFolders) {
        const std::string folder = fresh.path;
        if (seen.compare(0, folder.size(), folder) == 0 && (seen.size() == folder.size() || seen[folder.size()] == '/')) {
            return folder;
        }
    }
    return "";
}

// A run under bubblewrap that bubblewrap itself ended, the program not
// started (it could not be executed in the sandbox, or no sandbox could be
// made): status 1, no output, and one line of bubblewrap's own.
void refuseSandboxFailure(const RunResult& result, const std::string& word) {
    const std::string prefix = "bwrap: ";
    const std::string& errors = result.errors;
    if (result.outcome != RunOutcome::exited || result.status != 1 || !result.output.empty() ||
        errors.compare(0, prefix.size(), prefix) != 0 || errors.find('\n') != errors.size() - 1) {
        return;
    }
    throw CannotStart{0, "cannot run '" + word + "' under --sandbox: " + errors.substr(0, errors.size() - 1)};
}

}  // namespace

int notAProgram(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        return errno;
    }
    if (S_ISDIR(st.st_mode)) {
        return EISDIR;
    }
    return S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0 ? 0 : EACCES;
}

std::string findExecutable(const std::string& word) {
    if (word.empty()) {
        return "";
    }
    if (word.find('/') != std::string::npos) {
        return word;
    }
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + word;
        if (notAProgram(candidate) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

std::string whyCannotStart(const std::string& word, bool sandbox) {
    const std::string program = findExecutable(word);
    const std::string named = "cannot run '" + word + "'";
    if (program.empty()) {
        return named + ": " + std::strerror(ENOENT);
    }
    if (const int error = notAProgram(program)) {
        return named + ": " + std::strerror(error);
    }
    if (!sandbox) {
        return "";  // the exec itself tells the rest, before anything runs
    }
    // The program, and the interpreters that its "#!" lines name (at most
    // four deep, as the kernel follows them), are looked for inside.
    std::string file = program;
    for (int depth = 0; depth < 5 && !file.empty(); ++depth) {
        std::string seen;
        const std::string folder = hiddenInSandbox(file, seen);
        if (!folder.empty()) {
            const std::string what = (depth == 0 ? seen == word ? "it" : "'" + seen + "'" : "its interpreter '" + seen + "'");
            return named + " under --sandbox: " + what + " lies under " + folder +
                   ", which the sandbox replaces by its own; put it elsewhere, or check without --sandbox";
        }
        file = interpreterOf(file);
    }
    // bubblewrap executes it as execvp(3) does, which gives a file that the
    // kernel will not execute to /bin/sh as a script; the kernel is asked
    // here instead.
    if (const int error = execErrorOf(program)) {
        return named + ": " + execFailure(program, error);
    }
    return "";
}

std::string bubblewrapPath() {
    return findExecutable("bwrap");
}

Runner::Runner(std::vector<std::string> _command, RunLimits _limits)
    : argvWords(std::move(_command)), limits(_limits) {
    // Found once, here: it runs in a folder of its own, where a relative
    // folder of PATH would name another.
    program = argvWords.empty() ? "" : findExecutable(argvWords.front());
    char here[PATH_MAX];
    if (program.empty()) {
        program = argvWords.empty() ? "" : argvWords.front();
    } else if (program[0] != '/' && getcwd(here, sizeof here) != nullptr) {
        program = std::string(here) + "/" + program;
    }
}

RunResult Runner::run(const std::string& input, double timeScale) const {
    std::string folder;
    if (limits.ownFolder) {
        folder = temporaryBase() + "/directed-cycles-check.XXXXXX";
        if (mkdtemp(&folder[0]) == nullptr) {
            throw CannotStart{errno, "cannot make a temporary folder"};
        }
    }
    const std::vector<std::string> words = limits.sandbox ? sandboxed(argvWords, folder) : argvWords;
    std::vector<char*> argv;
    for (const std::string& w : words) {
        argv.push_back(const_cast<char*>(w.c_str()));
    }
    argv.push_back(nullptr);
    const long openMax = std::max(sysconf(_SC_OPEN_MAX), 1024L);

    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1}, status[2] = {-1, -1};
    auto closeAll = [&] {
        for (int* p : {in, out, err, status}) {
            closeFd(p[0]);
            closeFd(p[1]);
        }
    };
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
        pipe2(status, O_CLOEXEC) != 0) {
        const int e = errno;
        closeAll();
        removeFolder(folder);
        throw CannotStart{e, "cannot make a pipe"};
    }
    const pid_t parent = getpid();
    // vfork: the child borrows the checker's memory until it execs, so no
    // copy of the checker's page tables is made for every run (a fork of a
    // checker holding many outputs cost more than the run of a small
    // program). The child only makes system calls on data made above.
    const pid_t pid = vfork();
    if (pid < 0) {
        const int e = errno;
        closeAll();
        removeFolder(folder);
        throw CannotStart{e, "cannot fork"};
    }
    if (pid == 0) {
        // Only system calls from here to exec, on what was made before the
        // vfork: the memory is the checker's own, and its other threads run
        // on.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            _exit(127);
        }
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        closeAbove2(status[1], openMax);
        int e = 0;
        if (!folder.empty() && chdir(folder.c_str()) != 0) {
            e = errno;
        } else {
            rlimit core{0, 0};
            setrlimit(RLIMIT_CORE, &core);
            if (limits.memory > 0) {
                rlimit as{static_cast<rlim_t>(limits.memory), static_cast<rlim_t>(limits.memory)};
                setrlimit(RLIMIT_AS, &as);
            }
            // execv, not execvp: a file that the kernel will not execute
            // is not then run by /bin/sh as a script.
            execv(limits.sandbox ? argv[0] : program.c_str(), argv.data());
            e = errno;
        }
        while (write(status[1], &e, sizeof e) < 0 && errno == EINTR) {
        }
        _exit(127);
    }
    setpgid(pid, pid);  // also here, so that no kill can come before the child's own
    closeFd(out[1]);
    closeFd(err[1]);
    closeFd(status[1]);
    // in[0] stays open here: what is left in the pipe at the end tells how
    // much the program read.
    int execError = 0;
    ssize_t got;
    while ((got = read(status[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    closeFd(status[0]);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        int ignored;
        while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
        closeAll();
        removeFolder(folder);
        throw CannotStart{0, limits.sandbox ? "cannot run bubblewrap '" + words.front() + "': " + std::strerror(execError)
                                            : "cannot run '" + argvWords.front() + "': " + execFailure(program, execError)};
    }
    for (int fd : {in[1], out[0], err[0]}) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    int pidfd = pidfdOpen(pid);
    if (pidfd >= 0) {
        fcntl(pidfd, F_SETFD, FD_CLOEXEC);
    }

    RunResult result;
    const auto start = Clock::now();
    const auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.timeout * timeScale));
    std::size_t written = 0;
    if (input.empty()) {
        closeFd(in[1]);
    }
    bool over = false;
    bool errorsOver = false;  // over-long standard error is cut, not failed
    bool timedOut = false;
    while (!ended(pid)) {
        const auto now = Clock::now();
        if (now >= deadline) {
            timedOut = true;
            break;
        }
        pollfd fds[4];
        int n = 0;
        int inAt = -1, outAt = -1, errAt = -1;
        if (in[1] >= 0) {
            inAt = n;
            fds[n++] = {in[1], POLLOUT, 0};
        }
        if (out[0] >= 0) {
            outAt = n;
            fds[n++] = {out[0], POLLIN, 0};
        }
        if (err[0] >= 0) {
            errAt = n;
            fds[n++] = {err[0], POLLIN, 0};
        }
        if (pidfd >= 0) {
            fds[n++] = {pidfd, POLLIN, 0};
        }
        long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
        if (pidfd < 0) {
            ms = std::min<long long>(ms, sliceMs);
        }
        if (poll(fds, static_cast<nfds_t>(n), static_cast<int>(std::min<long long>(ms, 1000000))) < 0) {
            continue;  // EINTR
        }
        if (inAt >= 0 && fds[inAt].revents != 0) {
            const ssize_t w = write(in[1], input.data() + written, std::min(input.size() - written, chunk));
            if (w > 0) {
                written += static_cast<std::size_t>(w);
                if (written == input.size()) {
                    closeFd(in[1]);
                }
            } else if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                closeFd(in[1]);  // EPIPE: it stopped reading
            }
        }
        if (errAt >= 0 && fds[errAt].revents != 0) {
            if (!readSome(err[0], result.errors, limits.maxOutput, errorsOver)) {
                closeFd(err[0]);
            }
        }
        if (outAt >= 0 && fds[outAt].revents != 0) {
            if (!readSome(out[0], result.output, limits.maxOutput, over)) {
                closeFd(out[0]);
                result.closedOutput = !endsWithin(pid, pidfd, exitingBound);
            }
            if (over) {
                break;
            }
        }
    }
    // The whole group is killed before the program is reaped, so that a
    // child it left behind cannot hold the pipes, and no id is reused.
    killpg(pid, SIGKILL);
    int waitStatus = 0;
    while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    closeFd(pidfd);
    closeFd(in[1]);
    const auto until = Clock::now() + drainBound;
    while ((out[0] >= 0 || err[0] >= 0) && !over) {
        const auto now = Clock::now();
        if (now >= until) {
            break;
        }
        pollfd fds[2];
        int n = 0;
        if (out[0] >= 0) {
            fds[n++] = {out[0], POLLIN, 0};
        }
        if (err[0] >= 0) {
            fds[n++] = {err[0], POLLIN, 0};
        }
        const int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) + 1;
        if (poll(fds, static_cast<nfds_t>(n), ms) <= 0) {
            continue;
        }
        if (out[0] >= 0 && !readSome(out[0], result.output, limits.maxOutput, over)) {
            closeFd(out[0]);
        }
        if (err[0] >= 0 && !readSome(err[0], result.errors, limits.maxOutput, errorsOver)) {
            closeFd(err[0]);
        }
    }
    int left = 0;
    if (ioctl(in[0], FIONREAD, &left) == 0 && left >= 0 && static_cast<std::size_t>(left) <= written) {
        result.inputRead = written - static_cast<std::size_t>(left);
    } else {
        result.inputRead = written;
    }
    closeAll();
    removeFolder(folder);

    if (over) {
        result.outcome = RunOutcome::outputLimit;
    } else if (timedOut) {
        result.outcome = RunOutcome::timedOut;
    } else if (WIFSIGNALED(waitStatus)) {
        result.outcome = RunOutcome::crashed;
        result.status = WTERMSIG(waitStatus);
    } else {
        result.outcome = RunOutcome::exited;
        result.status = WEXITSTATUS(waitStatus);
        // bubblewrap passes a signal on as 128 and its number.
        if (limits.sandbox && result.status > 128 && result.status < 128 + 65) {
            result.outcome = RunOutcome::crashed;
            result.status -= 128;
        }
    }
    if (limits.sandbox) {
        refuseSandboxFailure(result, argvWords.front());
    }
    return result;
}
