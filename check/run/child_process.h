// One run of a program as a child process: its pipes, its process group,
// its cgroup and its pidfd are this object's, and are released on every path: the
// group is killed and the child reaped, at the latest when it goes.
//
// Standard input is fed and standard output and error read in one poll()
// loop (pump), so that no pipe can fill and stall either side; what is
// left in the pipes once the program has ended is read for a bounded time
// (drain), since a process that left the group may hold them.
#ifndef DIRECTED_CYCLES_CHECK_CHILD_PROCESS_H
#define DIRECTED_CYCLES_CHECK_CHILD_PROCESS_H

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "run_cgroup.h"
#include "run_result.h"

// What the child is to become, all made before the fork, so that the
// child only makes system calls on it before exec.
struct ChildPlan {
    std::vector<std::string> argv;
    // The path executed, as it is; empty: argv's first, looked for on PATH.
    std::string program;
    // Its whole environment, as NAME=value words; the checker's own where
    // inherit is set.
    std::vector<std::string> environment;
    bool inherit = true;
    std::string folder;  // its working folder; empty for the checker's
    std::uint64_t memory = 0;  // RLIMIT_AS; 0 for none
    // The user and group it runs as; -1 for the checker's own.
    uid_t uid = static_cast<uid_t>(-1);
    gid_t gid = static_cast<gid_t>(-1);
    // No set-user-id program gives it a privilege (bubblewrap, which may
    // be one, sets this itself for what it runs).
    bool noNewPrivileges = false;
    // Whether what it leaves out of its group is looked for (and killed)
    // once it is reaped: for an untrusted program (a look costs a pass
    // over the machine's processes).
    bool strays = false;
    // A cgroup of the run's own (run_cgroup.h), bounding its memory (by
    // memory) and its processes at once (by processes; 0 for none).
    bool cgroup = false;
    int processes = 0;
};

class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts it with a plain fork; throws CannotStart where it cannot be
    // started (what names the step, error its errno).
    void start(const ChildPlan& plan);
    // Feeds input and reads its output into result until it ends, the
    // deadline passes (timedOut) or its output passes maxOutput (over).
    void pump(const std::string& input, Clock::time_point deadline, std::uint64_t maxOutput, RunResult& result);
    // Kills the group, reaps the child, then reads what is left in the
    // pipes for a bounded time; the child's wait status.
    int finish(RunResult& result);

    bool timedOut() const { return late; }
    bool over() const { return outputOver; }
    pid_t pid() const { return child; }
    // The cgroup of the run; null where none was asked.
    const RunCgroup* cgroup() const { return group.get(); }

private:
    void killGroup();
    void forget();
    void done();
    void closeAll();

    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    int pidfd = -1;
    std::unique_ptr<RunCgroup> group;
    pid_t child = -1;
    bool reaped = false;
    bool strays = false;
    int waitStatus = 0;
    std::size_t written = 0;
    std::uint64_t limit = 0;
    bool late = false;
    bool outputOver = false;
    bool errorsOver = false;  // over-long standard error is cut, not failed
};

#endif
