#include "runner.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>

#include "child_process.h"
#include "working_folder.h"

namespace {

std::vector<std::string> sandboxed(const std::vector<std::string>& command, const std::string& folder) {
    std::vector<std::string> words = {bubblewrapPath(), "--unshare-net", "--unshare-pid", "--unshare-ipc", "--unshare-uts",
                                      "--die-with-parent", "--new-session", "--ro-bind", "/", "/",
                                      "--dev", "/dev", "--proc", "/proc", "--tmpfs", "/tmp",
                                      "--bind", folder, folder, "--chdir", folder, "--"};
    words.insert(words.end(), command.begin(), command.end());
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

std::string bubblewrapPath() {
    return findExecutable("bwrap");
}

Runner::Runner(std::vector<std::string> _command, RunLimits _limits)
    : argvWords(std::move(_command)), limits(_limits) {}

RunResult Runner::run(const std::string& input) const {
    // Declared in this order, the child is killed and reaped before its
    // folder is removed, on every path.
    std::unique_ptr<WorkingFolder> folder;
    if (limits.ownFolder) {
        folder = std::make_unique<WorkingFolder>(static_cast<uid_t>(-1), static_cast<gid_t>(-1));
    }
    ChildPlan plan;
    plan.folder = folder ? folder->path() : "";
    plan.argv = limits.sandbox ? sandboxed(argvWords, plan.folder) : argvWords;
    plan.memory = limits.memory;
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
