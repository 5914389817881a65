// What the checker has running at any moment (each child's process group,
// each working folder, each run's cgroup), so that SIGINT, SIGTERM or SIGHUP leaves nothing
// behind: on one of them, every group noted is killed, every folder noted
// removed, and the checker ends by the signal itself (its default action),
// so that whoever sent it sees it. The checker is also the reaper of what
// its children leave: a process that left a learner's group comes to it
// when its parent ends, and is killed then.
#ifndef DIRECTED_CYCLES_CHECK_ENDING_SIGNALS_H
#define DIRECTED_CYCLES_CHECK_ENDING_SIGNALS_H

#include <sys/types.h>

#include <mutex>
#include <string>

// Blocks the three signals and has a thread of its own wait for them.
// Called once, in main, before any other thread is started (each thread
// started after inherits the mask; a child unblocks them before exec).
void watchEndingSignals();

// While the lock is held, no ending signal is acted on: a child is forked
// and noted under one hold, so that none runs unnoted; a folder is removed
// under the hold that forgets it, so that none is left half removed.
std::unique_lock<std::mutex> holdRunning();
void noteGroup(const std::unique_lock<std::mutex>& held, pid_t group);
// The group is killed no more on a signal; its leader is still the run's
// to reap, its pid reserved.
void forgetGroup(const std::unique_lock<std::mutex>& held, pid_t group);
// Its leader has been reaped. With strays, every child of the checker
// that is no run's own and in no running group is killed and reaped now.
void reaped(const std::unique_lock<std::mutex>& held, pid_t group, bool strays);
void noteFolder(const std::unique_lock<std::mutex>& held, const std::string& path);
void forgetFolder(const std::unique_lock<std::mutex>& held, const std::string& path);
void noteCgroup(const std::unique_lock<std::mutex>& held, const std::string& path);
void forgetCgroup(const std::unique_lock<std::mutex>& held, const std::string& path);

#endif
