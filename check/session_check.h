// Checks a learner's program on sessions: each session run once by the
// learner's program and once by directed-cycles, the expected output, on
// a pool of threads; the results kept in the sessions' order whatever the
// schedule. Cost: the two runs of every session, and a pass over each
// pair of outputs; the moment of a difference reads the expected output
// once more.
#ifndef DIRECTED_CYCLES_CHECK_SESSION_CHECK_H
#define DIRECTED_CYCLES_CHECK_SESSION_CHECK_H

#include <string>
#include <vector>

#include "catalogue.h"
#include "comparison.h"
#include "diagnosis.h"
#include "moment.h"
#include "runner.h"

struct SessionReport {
    CheckedSession checked;
    Verdict verdict = Verdict::agrees;
    Difference difference;
    Moment moment;  // of the first difference; empty where none
    double seconds = 0;  // wall time of the learner's run
    double expectedSeconds = 0;  // of directed-cycles' run
    int expectedStatus = 0;  // directed-cycles' exit status
    // Where the exercise leaves the rest to each program, what it is: "a
    // negative vertex count"; empty where nothing is open.
    std::string open;
};

struct CheckOptions {
    int jobs = 1;
    // Compare what the exercise leaves open too.
    bool strict = false;
};

// Thrown where directed-cycles itself did not end normally on a session:
// no expected output, nothing to compare with.
struct NoExpectedOutput {
    std::string session;
    std::string how;
};

// sessions must outlive the reports. Throws CannotStart for a program that
// cannot be run, NoExpectedOutput as above.
std::vector<SessionReport> checkSessions(const std::vector<CheckSession>& sessions, const Runner& learner,
                                         const Runner& reference, CheckOptions options);


#endif
