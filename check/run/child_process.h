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

// Where a wrapper (see ChildPlan::wrapper) finds what it hands on: the
// standard output of the program it runs, and its own status pipe.
constexpr int wrappedOutputDescriptor = 3;
constexpr int wrapperStatusDescriptor = 4;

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
    // It is a wrapper (bubblewrap) that runs the program in turn. The
    // program's standard output pipe is handed to it as descriptor
    // wrappedOutputDescriptor, to be moved to 1 only in the program, and
    // the wrapper's own standard output goes with its errors: the pipe
    // then reaches its end when the program closes it, not when the
    // wrapper, which holds its descriptors 0 to 2 to the end, does. On
    // wrapperStatusDescriptor it gets a pipe for what it says of the
    // run, read once it has ended (wrapperStatus).
    bool wrapper = false;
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
    // Its standard error is kept up to maxErrors and the rest read and
    // dropped: it is not ended for it.
    void pump(const std::string& input, Clock::time_point deadline, std::uint64_t maxOutput, std::uint64_t maxErrors,
              RunResult& result);
    // Kills the group, reaps the child, then reads what is left in the
    // pipes for a bounded time; the child's wait status.
    int finish(RunResult& result);

    // What a wrapper wrote on its status pipe, up to a bound; read by
    // finish().
    const std::string& wrapperStatus() const { return wrapperSaid; }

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
    int report[2] = {-1, -1};  // a wrapper's status pipe
    std::string wrapperSaid;
    int pidfd = -1;
    std::unique_ptr<RunCgroup> group;
    pid_t child = -1;
    bool reaped = false;
    bool strays = false;
    int waitStatus = 0;
    std::size_t written = 0;
    std::uint64_t limit = 0;
    std::uint64_t errorLimit = 0;
    std::uint64_t outputBytes = 0;  // all it wrote on standard output
    bool late = false;
    bool outputOver = false;
};

#endif
