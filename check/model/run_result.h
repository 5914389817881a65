// What one run of a learner's program on one session gave: how it ended,
// and what it wrote before that. The checker's runner fills it; the
// diagnosis and the reports read it.
#ifndef DIRECTED_CYCLES_CHECK_RUN_RESULT_H
#define DIRECTED_CYCLES_CHECK_RUN_RESULT_H

#include <cstddef>
#include <cstdint>
#include <string>

enum class RunOutcome {
    exited,       // it ended by itself; status is its exit status
    crashed,      // a signal ended it; status is the signal's number
    timedOut,     // it ran past the time limit and was killed, with its group
    outputLimit,  // it wrote more than the output limit and was killed
};

// Which of the bounds on a run as a whole held for it, as the machine
// allowed.
struct PerRunLimits {
    int cgroup = 0;          // the cgroup version that held them; 0 for none
    bool memory = false;     // its memory, all its processes together
    bool processes = false;  // how many processes it has at once
    bool folders = false;    // /tmp, /dev/shm and its working folder sized (--sandbox)
};

struct RunResult {
    RunOutcome outcome = RunOutcome::exited;
    int status = 0;
    // Standard output as written, up to the end of the run or up to the
    // output limit: a prefix of what it would have written otherwise.
    std::string output;
    // Standard error, shown but never compared: its first bytes, up to
    // the limit of standard error; errorBytes counts all it wrote there,
    // the bytes past the limit read and dropped.
    std::string errors;
    std::uint64_t errorBytes = 0;
    // How many bytes of the session's input it read before it ended (the
    // input is written to a pipe; bytes it never took stay in the pipe).
    std::size_t inputRead = 0;
    // Whether it closed its standard output before it ended.
    bool closedOutput = false;
    // Whether the kernel killed one of its processes at the run's memory
    // bound (its cgroup's).
    bool memoryKilled = false;
    PerRunLimits perRun;

    // Whether the output is the whole of what the program meant to write:
    // a run that was killed or crashed may have been cut short.
    bool complete() const { return outcome == RunOutcome::exited; }
};

#endif
