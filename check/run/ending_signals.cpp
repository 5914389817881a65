#include "ending_signals.h"

#include <dirent.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <set>
#include <thread>
#include <vector>

#include "folder_removal.h"
#include "run_cgroup.h"

namespace {

std::mutex running;
std::set<pid_t> groups;   // killed on a signal
std::set<pid_t> owned;    // reaped by the run that started them
std::set<std::string> folders;
std::set<std::string> cgroups;

// The checker's children, of all its threads, from each process's parent
// in /proc (the kernel may not list children): linear in the processes
// of the machine.
std::vector<pid_t> children() {
    std::vector<pid_t> found;
    DIR* all = opendir("/proc");
    if (all == nullptr) {
        return found;
    }
    const pid_t self = getpid();
    while (dirent* e = readdir(all)) {
        if (e->d_name[0] < '1' || e->d_name[0] > '9') {
            continue;
        }
        std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
        std::string text;
        std::getline(stat, text);
        // pid (name) state ppid ...: the name may hold anything but the
        // last ')'.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(text.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == self) {
            found.push_back(static_cast<pid_t>(std::atoi(e->d_name)));
        }
    }
    closedir(all);
    return found;
}

// Kills and reaps the checker's children that no run owns, each after it
// has ended: what a learner left out of its group, handed to the checker
// (the reaper of its descendants) when its parent ended. Rounds, since a
// stray's own children come to the checker once it has ended; at most
// so many, against one that forks as fast as it is killed. With all,
// every child is killed (the checker is ending), and an owned one is left
// unreaped.
void killStrays(bool all) {
    std::set<pid_t> done;
    for (int round = 0; round < 1000; ++round) {
        bool any = false;
        for (pid_t p : children()) {
            if (done.count(p) != 0 || (!all && (owned.count(p) != 0 || groups.count(getpgid(p)) != 0))) {
                continue;
            }
            done.insert(p);
            any = true;
            kill(p, SIGKILL);
            siginfo_t info;
            std::memset(&info, 0, sizeof info);
            while (waitid(P_PID, static_cast<id_t>(p), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
            }
            if (owned.count(p) == 0) {
                while (waitpid(p, nullptr, 0) < 0 && errno == EINTR) {
                }
            }
        }
        if (!any) {
            return;
        }
    }
}

sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

// Kills and removes what runs, then ends the checker by signal. The lock
// is never given back: no run starts after.
[[noreturn]] void endBy(int number) {
    running.lock();
    for (pid_t g : groups) {
        kill(g, SIGKILL);
        killpg(g, SIGKILL);
    }
    // What left its group is still in its run's cgroup.
    for (const std::string& c : cgroups) {
        emptyAndRemoveCgroup(c);
    }
    // Each child has ended before its folder goes (it is left to be
    // reaped, by nobody: the checker ends next).
    for (pid_t g : groups) {
        siginfo_t info;
        std::memset(&info, 0, sizeof info);
        while (waitid(P_PID, static_cast<id_t>(g), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
    }
    killStrays(true);
    for (const std::string& f : folders) {
        removePath(f);
    }
    struct sigaction fallback;
    std::memset(&fallback, 0, sizeof fallback);
    fallback.sa_handler = SIG_DFL;
    sigaction(number, &fallback, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, number);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(number);
    _exit(128 + number);  // not reached: the default action ends it
}

}  // namespace

void watchEndingSignals() {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int number = 0;
        while (sigwait(&set, &number) != 0) {
        }
        endBy(number);
    }).detach();
}

std::unique_lock<std::mutex> holdRunning() {
    return std::unique_lock<std::mutex>(running);
}

void noteGroup(const std::unique_lock<std::mutex>&, pid_t group) {
    groups.insert(group);
    owned.insert(group);
}

void forgetGroup(const std::unique_lock<std::mutex>&, pid_t group) {
    groups.erase(group);
}

void reaped(const std::unique_lock<std::mutex>&, pid_t group, bool strays) {
    owned.erase(group);
    if (strays) {
        killStrays(false);
    }
}

void noteFolder(const std::unique_lock<std::mutex>&, const std::string& path) {
    folders.insert(path);
}

void forgetFolder(const std::unique_lock<std::mutex>&, const std::string& path) {
    folders.erase(path);
}

void noteCgroup(const std::unique_lock<std::mutex>&, const std::string& path) {
    cgroups.insert(path);
}

void forgetCgroup(const std::unique_lock<std::mutex>&, const std::string& path) {
    cgroups.erase(path);
}
