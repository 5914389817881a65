#include "ending_signals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <thread>

#include "folder_removal.h"

namespace {

std::mutex running;
std::set<pid_t> groups;
std::set<std::string> folders;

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
    // Each child has ended before its folder goes (it is left to be
    // reaped, by nobody: the checker ends next).
    for (pid_t g : groups) {
        siginfo_t info;
        std::memset(&info, 0, sizeof info);
        while (waitid(P_PID, static_cast<id_t>(g), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
    }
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
}

void forgetGroup(const std::unique_lock<std::mutex>&, pid_t group) {
    groups.erase(group);
}

void noteFolder(const std::unique_lock<std::mutex>&, const std::string& path) {
    folders.insert(path);
}

void forgetFolder(const std::unique_lock<std::mutex>&, const std::string& path) {
    folders.erase(path);
}
