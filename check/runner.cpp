#include "runner.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// A user namespace of its own with no capability in it and none to make
// inside, its own process ids and /proc, no network, the system read-only,
// a private /tmp, and the files of masked shown as empty ones.
std::vector<std::string> sandboxed(const std::vector<std::string>& command, const std::string& folder,
                                   const std::vector<std::string>& masked, bool disableUserns) {
    std::vector<std::string> words = {bubblewrapPath(), "--unshare-user", "--cap-drop", "ALL", "--unshare-net",
                                      "--unshare-pid", "--unshare-ipc", "--unshare-uts",
                                      "--die-with-parent", "--new-session", "--ro-bind", "/", "/",
                                      "--dev", "/dev", "--proc", "/proc", "--tmpfs", "/tmp"};
    if (disableUserns) {
        words.push_back("--disable-userns");
    }
    for (const std::string& m : masked) {
        words.insert(words.end(), {"--ro-bind", "/dev/null", m});
    }
    words.insert(words.end(), {"--bind", folder, folder, "--chdir", folder, "--"});
    words.insert(words.end(), command.begin(), command.end());
    return words;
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

void unprivilegedUser(uid_t& uid, gid_t& gid) {
    constexpr id_t nobody = 65534;
    const passwd* user = getpwnam("nobody");
    const group* users = getgrnam("nogroup");
    uid = user != nullptr && user->pw_uid != 0 ? user->pw_uid : nobody;
    gid = users != nullptr && users->gr_gid != 0 ? users->gr_gid : nobody;
}

std::string bubblewrapPath() {
    return findExecutable("bwrap");
}

Runner::Runner(std::vector<std::string> _command, RunLimits _limits)
    : argvWords(std::move(_command)), limits(_limits),
      // Asked here, before any run: a run's look for strays would take
      // popen's child for one.
      disableUserns(limits.sandbox && bubblewrapOffers("--disable-userns")) {}

RunResult Runner::run(const std::string& input) const {
    // Declared in this order, the child is killed and reaped before its
    // folder is removed, on every path.
    std::unique_ptr<WorkingFolder> folder;
    if (limits.ownFolder) {
        folder = std::make_unique<WorkingFolder>(limits.uid, limits.gid);
    }
    ChildPlan plan;
    plan.folder = folder ? folder->path() : "";
    plan.argv = limits.sandbox ? sandboxed(argvWords, plan.folder, limits.masked, disableUserns) : argvWords;
    plan.memory = limits.memory;
    plan.uid = limits.uid;
    plan.gid = limits.gid;
    plan.noNewPrivileges = limits.untrusted && !limits.sandbox;
    plan.strays = limits.untrusted;
    if (limits.untrusted) {
        plan.inherit = false;
        plan.environment = ownEnvironment(plan.folder, limits.passEnv);
    }
    ChildProcess child;
    child.start(plan);
    RunResult result;
    const auto deadline = ChildProcess::Clock::now() +
                          std::chrono::duration_cast<ChildProcess::Clock::duration>(std::chrono::duration<double>(limits.timeout));
    child.pump(input, deadline, limits.maxOutput, result);
    const int waitStatus = child.finish(result);
    setOutcome(result, child, waitStatus, limits.sandbox);
    return result;
}
