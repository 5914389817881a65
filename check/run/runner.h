// Runs an untrusted program once on an input: in a session of its own (its
// own process group, no controlling terminal), in
// a fresh temporary working folder removed afterwards (see
// working_folder.h and child_process.h), with no descriptor
// but 0, 1 and 2, bounded in wall time, output and address space, and
// killed with its whole group when it overruns or ends. Standard input is
// fed and standard output and error read in one poll() loop, so that no
// pipe can fill and stall either side. Where asked, the program runs under
// bubblewrap: no network, the system read-only, a private /tmp and its
// own process ids. A learner's program runs in a cgroup of its run's own
// where the machine allows (run_cgroup.h): its memory and its processes
// bounded for the run as a whole, and the whole killed at its end.
//
// Cost: the program's own run, a fork and exec, and a copy of what it
// wrote (at most the output limit of standard output, and the limit of
// standard error of that).
#ifndef DIRECTED_CYCLES_CHECK_RUNNER_H
#define DIRECTED_CYCLES_CHECK_RUNNER_H

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "run_result.h"

struct RunLimits {
    double timeout = 10;  // seconds of wall time
    std::uint64_t maxOutput = std::uint64_t(64) << 20;
    // Standard error past this is read and dropped, and the run goes on.
    std::uint64_t maxErrors = std::uint64_t(1) << 20;
    // RLIMIT_AS of each process; for a learner's program also the bound
    // of its cgroup, on all its processes together, and under the sandbox
    // the size of each of its /tmp, /dev/shm and working folder. 0 for none.
    std::uint64_t memory = std::uint64_t(2) << 30;
    // A learner's program: how many processes its run may have at once,
    // by its cgroup; 0 for no bound.
    int processes = 64;
    bool sandbox = false;
    // A fresh temporary working folder, removed afterwards; without one
    // the program runs in the checker's own (for directed-cycles, which
    // touches no file: making and removing a folder is a fair part of the
    // cost of a small session).
    bool ownFolder = true;
    // The user and group it runs as (never root: the checker picks them
    // when it runs as root); -1 for the checker's own.
    uid_t uid = static_cast<uid_t>(-1);
    gid_t gid = static_cast<gid_t>(-1);
    // Whether it runs as root (the checker does, and was told to keep its
    // user): the report says so.
    bool asRoot = false;
    // A learner's program: a small fixed environment (PATH, LANG, and
    // HOME: its working folder) with those of the checker's variables
    // named in passEnv, and no privilege gained through a set-user-id
    // program; where not, the checker's whole environment.
    bool untrusted = false;
    std::vector<std::string> passEnv;
    // Under the sandbox, files it can neither read nor run: each is shown
    // there as an empty one (the reference and the checker itself).
    std::vector<std::string> masked;
};

// Thrown where the program could not be started at all: error is the
// errno of the step that failed, what names the step; where error is 0,
// what is the whole line, its reason told.
struct CannotStart {
    int error;
    std::string what;
};

class Runner {
public:
    // command is the program and its arguments; the program is looked for
    // on PATH where it has no slash, once, here. An exec that fails, and
    // under the sandbox a run that bubblewrap ends without starting the
    // program (as its --json-status-fd tells: one without that option
    // fails on it), is thrown as CannotStart.
    Runner(std::vector<std::string> _command, RunLimits _limits);

    // Runs the command once with input on its standard input (then end of
    // input), within timeScale times the time limit. Safe to call from
    // several threads at once.
    RunResult run(const std::string& input, double timeScale = 1) const;

    const std::vector<std::string>& command() const { return argvWords; }

private:
    std::vector<std::string> argvWords;
    RunLimits limits;
    bool disableUserns;  // this bubblewrap has --disable-userns
    std::string program;  // the path executed: argvWords' first, found
};

// The user and group a learner's program runs as when the checker runs
// as root: nobody and nogroup where they exist, else 65534; never 0.
void unprivilegedUser(uid_t& uid, gid_t& gid);

// Where bubblewrap is, or empty where it is not installed.
std::string bubblewrapPath();

// The path of the executable a command word names: itself where it holds a
// slash, else the first in the folders of PATH that is a program
// (notAProgram): a folder of that name, or a file that cannot be
// executed, is passed over, as a shell passes it over; empty for none.
std::string findExecutable(const std::string& word);

// Why path is not a program that can be executed: its errno where it
// cannot be reached (ENOENT), EISDIR for a folder, EACCES for anything
// else that is not a regular file the user may execute; 0 where it is one.
int notAProgram(const std::string& path);

// Why a command whose program is word cannot be started, as one line (from
// "cannot run 'WORD'"); empty where it can be, as far as can be told before
// it runs: not found, a folder or not executable; under the sandbox also
// hidden from it (itself or the interpreter of its "#!" line under a
// folder that the sandbox mounts afresh, such as /tmp), or refused
// by the kernel (an exec format error, a missing interpreter), which a run
// in the sandbox would not tell apart from the program's own failure.
std::string whyCannotStart(const std::string& word, bool sandbox);

#endif
