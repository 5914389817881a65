#include "run_cgroup.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "ending_signals.h"

namespace {

// How long a cgroup is emptied and its removal retried: its processes,
// killed, take a moment to leave it, and on a loaded machine (a grader
// checking many submissions at once) some seconds.
constexpr auto removalBound = std::chrono::seconds(20);

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, by)) {
        parts.push_back(part);
    }
    return parts;
}

bool hasWord(const std::string& list, const std::string& word, char by) {
    for (const std::string& w : split(list, by)) {
        if (w == word) {
            return true;
        }
    }
    return false;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeFile(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool whole = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && whole;
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The checker's own cgroup in a hierarchy: the folder where it is mounted,
// then the checker's path in it (/proc/self/cgroup) below the mount's
// root. v2: the cgroup2 mount; else the v1 mount whose controllers hold
// controller. Empty where there is none to be had.
std::string ownCgroup(bool v2, const std::string& controller) {
    std::string mountPoint, mountRoot;
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    while (mountPoint.empty() && std::getline(mounts, line)) {
        // id parent dev root point options [optional...] - type source super
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos) {
            continue;
        }
        const std::vector<std::string> before = split(line.substr(0, dash), ' ');
        const std::vector<std::string> after = split(line.substr(dash + 3), ' ');
        if (before.size() < 5 || after.size() < 3) {
            continue;
        }
        if (v2 ? after[0] == "cgroup2" : after[0] == "cgroup" && hasWord(after[2], controller, ',')) {
            mountRoot = before[3];
            mountPoint = before[4];
        }
    }
    if (mountPoint.empty()) {
        return "";
    }
    std::ifstream own("/proc/self/cgroup");
    while (std::getline(own, line)) {
        // number:controllers:path; v2's is 0::path
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) {
            continue;
        }
        const std::string controllers = line.substr(first + 1, second - first - 1);
        if (v2 ? line.compare(0, first, "0") != 0 || !controllers.empty() : !hasWord(controllers, controller, ',')) {
            continue;
        }
        std::string path = line.substr(second + 1);
        if (mountRoot != "/") {
            if (path.compare(0, mountRoot.size(), mountRoot) != 0) {
                return "";  // outside what is mounted here
            }
            path.erase(0, mountRoot.size());
        }
        return path == "/" ? mountPoint : mountPoint + path;
    }
    return "";
}

// Whether a v2 list of controllers ("cpu memory pids") holds both.
bool memoryAndPids(const std::string& list) {
    std::istringstream words(list);
    bool memory = false, pids = false;
    std::string word;
    while (words >> word) {
        memory = memory || word == "memory";
        pids = pids || word == "pids";
    }
    return memory && pids;
}

// The checker's own v2 cgroup where its children can have both the memory
// and the pids controller (enabled here where they are not yet); else
// empty. Looked for once.
const std::string& usableV2() {
    static const std::string found = [] {
        const std::string own = ownCgroup(true, "");
        if (own.empty()) {
            return std::string();
        }
        if (!memoryAndPids(readFile(own + "/cgroup.controllers"))) {
            return std::string();
        }
        // The write fails where the cgroup holds processes and is not the
        // root (no process may sit beside a child that has controllers).
        if (!memoryAndPids(readFile(own + "/cgroup.subtree_control")) &&
            !writeFile(own + "/cgroup.subtree_control", "+memory +pids")) {
            return std::string();
        }
        return own;
    }();
    return found;
}

// A name of its own for each run's cgroup, among the checker's runs and
// among checkers.
std::string runName() {
    static std::atomic<unsigned> next{0};
    return "/directed-cycles-check." + std::to_string(getpid()) + "." + std::to_string(next++);
}

// Makes folder and notes it for the ending signals, under one hold, so
// that none is left unnoted.
bool make(const std::string& folder) {
    const std::unique_lock<std::mutex> held = holdRunning();
    if (mkdir(folder.c_str(), 0755) != 0) {
        return false;
    }
    noteCgroup(held, folder);
    return true;
}

void killAll(const std::string& folder) {
    if (writeFile(folder + "/cgroup.kill", "1")) {
        return;
    }
    std::istringstream procs(readFile(folder + "/cgroup.procs"));
    pid_t pid;
    while (procs >> pid) {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
        }
    }
}

}  // namespace

void emptyAndRemoveCgroup(const std::string& folder) {
    const auto until = std::chrono::steady_clock::now() + removalBound;
    while (true) {
        killAll(folder);
        if (rmdir(folder.c_str()) == 0 || errno == ENOENT || std::chrono::steady_clock::now() >= until) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

RunCgroup::RunCgroup(std::uint64_t memory, int processes) {
    const std::string memoryLimit = memory > 0 ? std::to_string(memory) : "max";
    const std::string processLimit = processes > 0 ? std::to_string(processes) : "max";
    const std::string& v2 = usableV2();
    if (!v2.empty()) {
        const std::string folder = v2 + runName();
        if (make(folder)) {
            folders.push_back(folder);
            used = 2;
            memoryFolder = folder;
            memoryHeld = writeFile(folder + "/memory.max", memoryLimit);
            // Swap is memory too: without this, memory.max bounds only RAM.
            if (memoryHeld && exists(folder + "/memory.swap.max")) {
                writeFile(folder + "/memory.swap.max", "0");
            }
            processesHeld = writeFile(folder + "/pids.max", processLimit);
            return;
        }
    }
    // One name in both hierarchies.
    const std::string name = runName();
    const std::string memoryOwn = ownCgroup(false, "memory");
    if (!memoryOwn.empty() && make(memoryOwn + name)) {
        memoryFolder = memoryOwn + name;
        folders.push_back(memoryFolder);
        used = 1;
        // The bound with swap (memsw) must not be below the one without:
        // the one without is written first. -1 is v1's "no bound".
        const std::string v1Limit = memory > 0 ? memoryLimit : "-1";
        memoryHeld = writeFile(memoryFolder + "/memory.limit_in_bytes", v1Limit);
        if (memoryHeld && exists(memoryFolder + "/memory.memsw.limit_in_bytes")) {
            writeFile(memoryFolder + "/memory.memsw.limit_in_bytes", v1Limit);
        }
    }
    const std::string pidsOwn = ownCgroup(false, "pids");
    if (!pidsOwn.empty() && make(pidsOwn + name)) {
        folders.push_back(pidsOwn + name);
        used = 1;
        processesHeld = writeFile(pidsOwn + name + "/pids.max", processLimit);
    }
}

RunCgroup::~RunCgroup() {
    release();
}

void RunCgroup::join(pid_t pid) {
    for (const std::string& folder : folders) {
        if (!writeFile(folder + "/cgroup.procs", std::to_string(pid))) {
            if (used == 2 || folder == memoryFolder) {
                memoryHeld = false;
            }
            if (used == 2 || folder != memoryFolder) {
                processesHeld = false;
            }
        }
    }
}

bool RunCgroup::memoryKilled() const {
    if (memoryFolder.empty()) {
        return false;
    }
    std::istringstream events(readFile(memoryFolder + (used == 2 ? "/memory.events" : "/memory.oom_control")));
    std::string key;
    long long count = 0;
    while (events >> key >> count) {
        if (key == "oom_kill") {
            return count > 0;
        }
    }
    return false;
}

void RunCgroup::kill() const {
    for (const std::string& folder : folders) {
        killAll(folder);
    }
}

void RunCgroup::release() {
    for (const std::string& folder : folders) {
        emptyAndRemoveCgroup(folder);
        const std::unique_lock<std::mutex> held = holdRunning();
        forgetCgroup(held, folder);
    }
    folders.clear();
}
