// Runs an untrusted program once on an input: in a session of its own (its
// own process group, no controlling terminal), in
// a fresh temporary working folder removed afterwards (see
// working_folder.h and child_process.h), with no descriptor
// but 0, 1 and 2, bounded in wall time, output and address space, and
// killed with its whole group when it overruns or ends. Standard input is
// fed and standard output and error read in one poll() loop, so that no
// pipe can fill and stall either side. Where asked, the program runs under
// bubblewrap: no network, the system read-only, a private /tmp and its
// own process ids.
//
// Cost: the program's own run, a fork and exec, and a copy of what it
// wrote (at most the output limit, for each of standard output and error).
#ifndef DIRECTED_CYCLES_CHECK_RUNNER_H
#define DIRECTED_CYCLES_CHECK_RUNNER_H

#include <cstdint>
#include <string>
#include <vector>

#include "run_result.h"

struct RunLimits {
    double timeout = 10;  // seconds of wall time
    std::uint64_t maxOutput = std::uint64_t(64) << 20;
    std::uint64_t memory = std::uint64_t(2) << 30;  // RLIMIT_AS; 0 for none
    bool sandbox = false;
    // A fresh temporary working folder, removed afterwards; without one
    // the program runs in the checker's own (for directed-cycles, which
    // touches no file: making and removing a folder is a fair part of the
    // cost of a small session).
    bool ownFolder = true;
};

// Thrown where the program could not be started at all: error is the
// errno of the exec (or of what came before it), what names the step.
struct CannotStart {
    int error;
    std::string what;
};

class Runner {
public:
    // command is the program and its arguments; the program is looked for
    // on PATH where it has no slash.
    Runner(std::vector<std::string> _command, RunLimits _limits);

    // Runs the command once with input on its standard input (then end of
    // input). Safe to call from several threads at once.
    RunResult run(const std::string& input) const;

    const std::vector<std::string>& command() const { return argvWords; }

private:
    std::vector<std::string> argvWords;
    RunLimits limits;
};

// Where bubblewrap is, or empty where it is not installed.
std::string bubblewrapPath();

// The path of the executable a command word names: itself where it holds a
// slash, else the first executable of that name on PATH; empty for none.
std::string findExecutable(const std::string& word);

#endif
