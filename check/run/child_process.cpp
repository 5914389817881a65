#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ending_signals.h"
#include "runner.h"

namespace {

using Clock = ChildProcess::Clock;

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
// What is kept of a wrapper's status: bubblewrap's is two short lines.
constexpr std::uint64_t statusBound = 4096;
constexpr int chunksAtOnce = 16;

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

// In the child, after fork: every descriptor from first up closed but
// keep (which is not below first).
void closeFrom(int first, int keep, long openMax) {
#ifdef SYS_close_range
    bool done = keep <= first || syscall(SYS_close_range, static_cast<unsigned>(first), static_cast<unsigned>(keep - 1), 0u) == 0;
    if (done && syscall(SYS_close_range, static_cast<unsigned>(keep + 1), ~0u, 0u) == 0) {
        return;
    }
#endif
    for (long fd = first; fd < openMax; ++fd) {
        if (fd != keep) {
            close(static_cast<int>(fd));
        }
    }
}

// In the child: fd where it is at least floor, else a copy of it there,
// closed on exec (what stays open is put in place by dup2); -1 on failure.
int lifted(int fd, int floor) {
    return fd >= floor ? fd : fcntl(fd, F_DUPFD_CLOEXEC, floor);
}

// Reads what fd has now into text, keeping at most limit bytes of it and
// dropping the rest as it comes, so that a flood is never held; total
// counts every byte read. Returns false at its end (or on an error). At
// most chunksAtOnce reads a call: a writer as fast as the reads would
// otherwise keep the loop from its deadline and its other pipes.
bool readSome(int fd, std::string& text, std::uint64_t limit, std::uint64_t& total) {
    char buffer[chunk];
    for (int reads = 0; reads < chunksAtOnce;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            const std::uint64_t room = limit > text.size() ? limit - text.size() : 0;
            const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(room, static_cast<std::uint64_t>(n)));
            text.append(buffer, kept);
            total += static_cast<std::uint64_t>(n);
            ++reads;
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
    return true;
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

// In the child: becomes what plan says, then execs; the errno of the step
// that failed otherwise.
int becomeAndExec(const ChildPlan& plan, char* const* argv, char* const* envp, int in, int out, int err, int report,
                  int status, const int go[2], pid_t parent, long openMax) {
    // Nothing runs before the checker has put it in its run's cgroup; an
    // end of the pipe with no byte: the checker has gone.
    if (go[0] >= 0) {
        close(go[1]);
        char released = 0;
        ssize_t n;
        while ((n = read(go[0], &released, 1)) < 0 && errno == EINTR) {
        }
        if (n != 1) {
            _exit(127);
        }
    }
    // A session of its own: its own process group, and no controlling
    // terminal, so that /dev/tty is nobody's and no ioctl reaches the
    // checker's terminal. Its standard input is always the checker's pipe.
    if (setsid() < 0) {
        return errno;
    }
    // Another user's, for good: no group of the checker's kept, no way
    // back (checked), and no set-user-id program to gain one through.
    if (plan.uid != static_cast<uid_t>(-1)) {
        if (setgroups(0, nullptr) != 0 || setresgid(plan.gid, plan.gid, plan.gid) != 0 ||
            setresuid(plan.uid, plan.uid, plan.uid) != 0) {
            return errno;
        }
        if (getuid() != plan.uid || geteuid() != plan.uid || getgid() != plan.gid || getegid() != plan.gid ||
            setresuid(0, 0, 0) == 0) {
            return EPERM;
        }
    }
    if (plan.noNewPrivileges) {
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    }
    // After the change of user, which clears it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        _exit(127);
    }
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int first = 3;  // the lowest descriptor closed
    if (plan.wrapper) {
        // Above the numbers that they are to take: a pipe's own may be 3 or 4.
        first = std::max(wrappedOutputDescriptor, wrapperStatusDescriptor) + 1;
        in = lifted(in, first);
        out = lifted(out, first);
        err = lifted(err, first);
        report = lifted(report, first);
        status = lifted(status, first);
        if (in < 0 || out < 0 || err < 0 || report < 0 || status < 0) {
            return errno;
        }
    }
    if (dup2(in, 0) < 0 || dup2(plan.wrapper ? err : out, 1) < 0 || dup2(err, 2) < 0) {
        return errno;
    }
    if (plan.wrapper && (dup2(out, wrappedOutputDescriptor) < 0 || dup2(report, wrapperStatusDescriptor) < 0)) {
        return errno;
    }
    closeFrom(first, status, openMax);
    if (!plan.folder.empty() && chdir(plan.folder.c_str()) != 0) {
        return errno;
    }
    rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    if (plan.memory > 0) {
        rlimit as{static_cast<rlim_t>(plan.memory), static_cast<rlim_t>(plan.memory)};
        setrlimit(RLIMIT_AS, &as);
    }
    if (!plan.program.empty()) {
        if (plan.inherit) {
            execv(plan.program.c_str(), argv);
        } else {
            execve(plan.program.c_str(), argv, envp);
        }
    } else if (plan.inherit) {
        execvp(argv[0], argv);
    } else {
        execvpe(argv[0], argv, envp);
    }
    return errno;
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (child > 0 && !reaped) {
        killGroup();
        forget();
        while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
        }
        done();
    }
    closeAll();
}

void ChildProcess::closeAll() {
    for (int* p : {in, out, err, report}) {
        closeFd(p[0]);
        closeFd(p[1]);
    }
    closeFd(pidfd);
}

// The child itself first: before it has made its group, a kill of the
// group would miss it. It has not been reaped, so neither id is reused.
// Then what left the group, in the run's cgroup.
void ChildProcess::killGroup() {
    kill(child, SIGKILL);
    killpg(child, SIGKILL);
    if (group) {
        group->kill();
    }
}

// Before the child is reaped: once it is, its id may be another's.
void ChildProcess::forget() {
    const std::unique_lock<std::mutex> held = holdRunning();
    forgetGroup(held, child);
}

void ChildProcess::done() {
    const std::unique_lock<std::mutex> held = holdRunning();
    ::reaped(held, child, strays);
}

void ChildProcess::start(const ChildPlan& plan) {
    std::vector<char*> argv;
    for (const std::string& w : plan.argv) {
        argv.push_back(const_cast<char*>(w.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& w : plan.environment) {
        envp.push_back(const_cast<char*>(w.c_str()));
    }
    envp.push_back(nullptr);
    const long openMax = std::max(sysconf(_SC_OPEN_MAX), 1024L);

    if (plan.cgroup) {
        group = std::make_unique<RunCgroup>(plan.memory, plan.processes);
    }
    int status[2] = {-1, -1};
    // The child waits on go until it is in its cgroup.
    int go[2] = {-1, -1};
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
        (plan.wrapper && pipe2(report, O_CLOEXEC) != 0) || pipe2(status, O_CLOEXEC) != 0 ||
        (group && pipe2(go, O_CLOEXEC) != 0)) {
        const int e = errno;
        for (int* p : {status, go}) {
            closeFd(p[0]);
            closeFd(p[1]);
        }
        closeAll();
        throw CannotStart{e, "cannot make a pipe"};
    }
    const pid_t parent = getpid();
    // A plain fork: the child has a copy of the checker's memory, and the
    // checker's other threads cannot change what it reads before exec.
    strays = plan.strays;
    std::unique_lock<std::mutex> held = holdRunning();
    child = fork();
    if (child > 0) {
        noteGroup(held, child);
    }
    held.unlock();
    if (child < 0) {
        const int e = errno;
        for (int* p : {status, go}) {
            closeFd(p[0]);
            closeFd(p[1]);
        }
        closeAll();
        throw CannotStart{e, "cannot fork"};
    }
    if (child == 0) {
        int e = becomeAndExec(plan, argv.data(), envp.data(), in[0], out[1], err[1], report[1], status[1], go, parent,
                              openMax);
        while (write(status[1], &e, sizeof e) < 0 && errno == EINTR) {
        }
        _exit(127);
    }
    if (group) {
        closeFd(go[0]);
        group->join(child);
        const char released = 1;
        while (write(go[1], &released, 1) < 0 && errno == EINTR) {
        }
        closeFd(go[1]);
    }
    // No setpgid here: the child must not be a group leader before its
    // setsid. killGroup kills the child itself before its group instead.
    closeFd(out[1]);
    closeFd(err[1]);
    closeFd(report[1]);
    closeFd(status[1]);
    // in[0] stays open here: what is left in the pipe at the end tells how
    // much the program read.
    int execError = 0;
    ssize_t got;
    while ((got = read(status[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    closeFd(status[0]);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        forget();
        while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
        }
        reaped = true;
        done();
        closeAll();
        throw CannotStart{execError, "cannot run '" + plan.argv.front() + "'"};
    }
    for (int fd : {in[1], out[0], err[0], report[0]}) {
        if (fd >= 0) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
    }
    pidfd = pidfdOpen(child);
    if (pidfd >= 0) {
        fcntl(pidfd, F_SETFD, FD_CLOEXEC);
    }
}

void ChildProcess::pump(const std::string& input, Clock::time_point deadline, std::uint64_t maxOutput,
                        std::uint64_t maxErrors, RunResult& result) {
    limit = maxOutput;
    errorLimit = maxErrors;
    if (input.empty()) {
        closeFd(in[1]);
    }
    while (!ended(child)) {
        const auto now = Clock::now();
        if (now >= deadline) {
            late = true;
            return;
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
            if (!readSome(err[0], result.errors, errorLimit, result.errorBytes)) {
                closeFd(err[0]);
            }
        }
        if (outAt >= 0 && fds[outAt].revents != 0) {
            if (!readSome(out[0], result.output, limit, outputBytes)) {
                closeFd(out[0]);
                result.closedOutput = !endsWithin(child, pidfd, exitingBound);
            }
            outputOver = outputBytes > limit;
            if (outputOver) {
                return;
            }
        }
    }
}

int ChildProcess::finish(RunResult& result) {
    // The whole group is killed before the program is reaped, so that a
    // child it left behind cannot hold the pipes, and no id is reused.
    killGroup();
    forget();
    while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    reaped = true;
    done();
    // Before the pipes are drained: nothing of the run is left to hold them.
    if (group) {
        result.memoryKilled = group->memoryKilled();
        group->release();
    }
    closeFd(pidfd);
    closeFd(in[1]);
    const auto until = Clock::now() + drainBound;
    while ((out[0] >= 0 || err[0] >= 0) && !outputOver) {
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
        if (out[0] >= 0 && !readSome(out[0], result.output, limit, outputBytes)) {
            closeFd(out[0]);
        }
        outputOver = outputBytes > limit;
        if (err[0] >= 0 && !readSome(err[0], result.errors, errorLimit, result.errorBytes)) {
            closeFd(err[0]);
        }
    }
    // The wrapper has ended: all it said is in the pipe.
    if (report[0] >= 0) {
        std::uint64_t said = 0;
        readSome(report[0], wrapperSaid, statusBound, said);
    }
    int left = 0;
    if (ioctl(in[0], FIONREAD, &left) == 0 && left >= 0 && static_cast<std::size_t>(left) <= written) {
        result.inputRead = written - static_cast<std::size_t>(left);
    } else {
        result.inputRead = written;
    }
    closeAll();
    return waitStatus;
}
