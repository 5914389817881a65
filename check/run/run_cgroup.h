// One cgroup per run of a learner's program, so that its memory and its
// number of processes are bounded for the run as a whole, whatever it
// forks: cgroup v2 (memory.max, pids.max) where the checker's own v2
// cgroup can give its children both controllers, else cgroup v1's memory
// (memory.limit_in_bytes, and memory.memsw.limit_in_bytes where swap is
// counted) and pids (pids.max) hierarchies, each made under the checker's
// own cgroup there. Where none can be made (not root, read-only, absent)
// the run goes on without: heldMemory() and heldProcesses() say so.
//
// The cgroups are noted with the ending signals (ending_signals.h), so
// that a signal that ends the checker kills what is in them and removes
// them; the object does the same when it goes.
#ifndef DIRECTED_CYCLES_CHECK_RUN_CGROUP_H
#define DIRECTED_CYCLES_CHECK_RUN_CGROUP_H

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class RunCgroup {
public:
    // memory: bytes (0 for no bound); processes: at once (0 for no bound).
    RunCgroup(std::uint64_t memory, int processes);
    ~RunCgroup();
    RunCgroup(const RunCgroup&) = delete;
    RunCgroup& operator=(const RunCgroup&) = delete;

    // Puts pid in every cgroup made; a cgroup that refuses it no longer
    // counts as held. Called before pid runs anything of the learner's.
    void join(pid_t pid);
    // Kills every process in the cgroups once: one that forks meanwhile
    // may leave a child, which release() kills.
    void kill() const;
    // Kills every process in the cgroups until none is left, then removes
    // them; idempotent.
    void release();

    bool heldMemory() const { return memoryHeld; }
    bool heldProcesses() const { return processesHeld; }
    // 2 or 1: the cgroup version used; 0 where none could be made.
    int version() const { return used; }
    // Whether the kernel killed a process of the run at its memory bound
    // (read before release).
    bool memoryKilled() const;

private:
    std::vector<std::string> folders;
    std::string memoryFolder;
    bool memoryHeld = false;
    bool processesHeld = false;
    int used = 0;
};

// Kills every process in the cgroup at folder until none is left, then
// removes it; bounded in time against a process that outlives SIGKILL.
void emptyAndRemoveCgroup(const std::string& folder);

#endif
