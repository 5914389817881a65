#include "runner.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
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

std::vector<std::string> sandboxed(const std::vector<std::string>& command, const std::string& folder) {
    std::vector<std::string> words = {bubblewrapPath(), "--unshare-net", "--unshare-pid", "--unshare-ipc", "--unshare-uts",
                                      "--die-with-parent", "--new-session", "--ro-bind", "/", "/",
                                      "--dev", "/dev", "--proc", "/proc", "--tmpfs", "/tmp",
                                      "--bind", folder, folder, "--chdir", folder, "--"};
    words.insert(words.end(), command.begin(), command.end());
    return words;
}

}  // namespace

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
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

std::string bubblewrapPath() {
    return findExecutable("bwrap");
}

Runner::Runner(std::vector<std::string> _command, RunLimits _limits)
    : argvWords(std::move(_command)), limits(_limits) {}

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
            execvp(argv[0], argv.data());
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
        throw CannotStart{execError, "cannot run '" + argvWords.front() + "'"};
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
    return result;
}
