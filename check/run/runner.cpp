#include "runner.h"

#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "child_process.h"
#include "working_folder.h"

namespace {

// Whether this bubblewrap knows option (older ones lack --disable-userns).
bool bubblewrapOffers(const std::string& option) {
    const std::string command = bubblewrapPath() + " --help 2>&1";
    FILE* help = popen(command.c_str(), "r");
    if (help == nullptr) {
        return false;
    }
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, help)) > 0) {
        text.append(buffer, n);
    }
    pclose(help);
    return text.find(option + " ") != std::string::npos;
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

// Run by /bin/sh in the sandbox before the program: the program's standard
// output, handed over on its own descriptor (see ChildPlan::wrapper), put
// in place, and nothing else of bubblewrap's left open; the shell's own
// PWD taken back where the environment has none; then the program
// executed as "$0" "$@", its words never read by the shell.
std::string handOver(bool keepPwd) {
    const std::string out = std::to_string(wrappedOutputDescriptor);
    return "exec 1>&" + out + " " + out + ">&- " + std::to_string(wrapperStatusDescriptor) + ">&-; " +
           (keepPwd ? "" : "unset PWD; ") + "exec \"$0\" \"$@\"";
}

// A user namespace of its own with no capability in it and none to make
// inside, its own process ids and /proc, no network, the system read-only,
// and the files of masked shown as empty ones. What it can write is memory:
// a private /tmp, /dev/shm and working folder, each a tmpfs of size bytes
// (0: tmpfs's own default, half the machine's memory), /dev itself read-only.
// The working folder outside is only where it is mounted: it starts empty.
std::vector<std::string> sandboxed(const std::vector<std::string>& command, const std::string& folder,
                                   const std::vector<std::string>& masked, bool disableUserns, bool keepPwd,
                                   std::uint64_t size) {
    std::vector<std::string> words = {bubblewrapPath(), "--unshare-user", "--cap-drop", "ALL", "--unshare-net",
                                      "--unshare-pid", "--unshare-ipc", "--unshare-uts",
                                      "--die-with-parent", "--new-session", "--ro-bind", "/", "/"};
    const auto sizedTmpfs = [&](const std::string& path) {
        if (size > 0) {
            words.insert(words.end(), {"--size", std::to_string(size)});
        }
        words.insert(words.end(), {"--tmpfs", path});
    };
    for (const FreshFolder& fresh : freshFolders) {
        if (std::string(fresh.option) == "--tmpfs") {
            sizedTmpfs(fresh.path);
        } else {
            words.insert(words.end(), {fresh.option, fresh.path});
        }
    }
    // Not recursive: /dev/shm, mounted on it, stays writable.
    sizedTmpfs("/dev/shm");
    words.insert(words.end(), {"--remount-ro", "/dev"});
    if (disableUserns) {
        words.push_back("--disable-userns");
    }
    // What it says there tells its own failure from the program's.
    words.insert(words.end(), {"--json-status-fd", std::to_string(wrapperStatusDescriptor)});
    for (const std::string& m : masked) {
        words.insert(words.end(), {"--ro-bind", "/dev/null", m});
    }
    sizedTmpfs(folder);
    words.insert(words.end(), {"--chdir", folder, "--", "/bin/sh", "-c", handOver(keepPwd)});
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

// bubblewrap's --json-status-fd tells the exit code of what it runs only
// where the sandbox was made and the command executed in it (an older
// bubblewrap, without the option, fails on it): a run that ended by itself
// without one is bubblewrap's own failure, whatever its standard error
// holds, and a learner's program cannot make one look so. That standard
// error is then bubblewrap's alone: its last line says why.
void refuseUnstarted(const RunResult& result, const ChildProcess& child, int waitStatus, const std::string& word) {
    if (child.timedOut() || child.over() || child.wrapperStatus().find("\"exit-code\"") != std::string::npos) {
        return;
    }
    std::string why = result.errors.substr(0, result.errors.find_last_not_of('\n') + 1);
    why.erase(0, why.find_last_of('\n') + 1);
    constexpr std::size_t shown = 200;
    if (why.size() > shown) {
        why = why.substr(0, shown) + "...";
    }
    if (why.empty()) {
        why = WIFSIGNALED(waitStatus) ? "bubblewrap was killed by signal " + std::to_string(WTERMSIG(waitStatus))
                                      : "bubblewrap exited with status " + std::to_string(WEXITSTATUS(waitStatus));
        why += " before it ran the program";
    }
    throw CannotStart{0, "cannot run '" + word + "' under --sandbox: " + why};
}

// The environment of a learner's program: nothing of the checker's but
// the variables named.
std::vector<std::string> ownEnvironment(const std::string& home, const std::vector<std::string>& passed) {
    std::vector<std::string> words = {"PATH=/usr/local/bin:/usr/bin:/bin", "LANG=C.UTF-8", "HOME=" + (home.empty() ? "/" : home)};
    for (const std::string& name : passed) {
        if (const char* value = std::getenv(name.c_str())) {
            words.push_back(name + "=" + value);
        }
    }
    return words;
}

// How the run ended, from its wait status and from what ended it.
void setOutcome(RunResult& result, const ChildProcess& child, int waitStatus, bool sandbox) {
    if (child.over()) {
        result.outcome = RunOutcome::outputLimit;
    } else if (child.timedOut()) {
        result.outcome = RunOutcome::timedOut;
    } else if (WIFSIGNALED(waitStatus)) {
        result.outcome = RunOutcome::crashed;
        result.status = WTERMSIG(waitStatus);
    } else {
        result.outcome = RunOutcome::exited;
        result.status = WEXITSTATUS(waitStatus);
        // bubblewrap passes a signal on as 128 and its number.
        if (sandbox && result.status > 128 && result.status < 128 + 65) {
            result.outcome = RunOutcome::crashed;
            result.status -= 128;
        }
    }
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

void unprivilegedUser(uid_t& uid, gid_t& gid) {
    constexpr id_t nobody = 65534;
    const passwd* user = getpwnam("nobody");
    const group* users = getgrnam("nogroup");
    uid = user != nullptr && user->pw_uid != 0 ? user->pw_uid : nobody;
    gid = users != nullptr && users->gr_gid != 0 ? users->gr_gid : nobody;
}

Runner::Runner(std::vector<std::string> _command, RunLimits _limits)
    : argvWords(std::move(_command)), limits(_limits),
      // Asked here, before any run: a run's look for strays would take
      // popen's child for one.
      disableUserns(limits.sandbox && bubblewrapOffers("--disable-userns")) {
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
    // Declared in this order, the child is killed and reaped before its
    // folder is removed, on every path.
    std::unique_ptr<WorkingFolder> folder;
    if (limits.ownFolder) {
        folder = std::make_unique<WorkingFolder>(limits.uid, limits.gid);
    }
    ChildPlan plan;
    plan.folder = folder ? folder->path() : "";
    if (limits.untrusted) {
        plan.inherit = false;
        plan.environment = ownEnvironment(plan.folder, limits.passEnv);
    }
    bool keepPwd = plan.inherit && std::getenv("PWD") != nullptr;
    for (const std::string& word : plan.environment) {
        keepPwd = keepPwd || word.compare(0, 4, "PWD=") == 0;
    }
    plan.argv = limits.sandbox ? sandboxed(argvWords, plan.folder, limits.masked, disableUserns, keepPwd, limits.memory)
                               : argvWords;
    plan.wrapper = limits.sandbox;
    // Executed by its path, not looked for again: a file that the kernel
    // will not execute is not then run by /bin/sh as a script.
    plan.program = limits.sandbox ? "" : program;
    plan.memory = limits.memory;
    plan.uid = limits.uid;
    plan.gid = limits.gid;
    plan.noNewPrivileges = limits.untrusted && !limits.sandbox;
    plan.strays = limits.untrusted;
    plan.cgroup = limits.untrusted;
    plan.processes = limits.processes;
    ChildProcess child;
    try {
        child.start(plan);
    } catch (const CannotStart& e) {
        if (e.error == 0 || e.what != "cannot run '" + plan.argv.front() + "'") {
            throw;
        }
        throw CannotStart{0, limits.sandbox ? "cannot run bubblewrap '" + plan.argv.front() + "': " + std::strerror(e.error)
                                            : "cannot run '" + argvWords.front() + "': " + execFailure(program, e.error)};
    }
    RunResult result;
    const auto deadline = ChildProcess::Clock::now() +
                          std::chrono::duration_cast<ChildProcess::Clock::duration>(std::chrono::duration<double>(limits.timeout * timeScale));
    child.pump(input, deadline, limits.maxOutput, limits.maxErrors, result);
    const int waitStatus = child.finish(result);
    setOutcome(result, child, waitStatus, limits.sandbox);
    if (const RunCgroup* group = child.cgroup()) {
        result.perRun.cgroup = group->version();
        result.perRun.memory = group->heldMemory();
        result.perRun.processes = group->heldProcesses();
    }
    // Sized tmpfs, where a size is asked; bubblewrap refuses to start
    // rather than mount them otherwise.
    result.perRun.folders = limits.sandbox && limits.memory > 0;
    if (limits.sandbox) {
        refuseUnstarted(result, child, waitStatus, argvWords.front());
    }
    return result;
}
