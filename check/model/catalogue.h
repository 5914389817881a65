// The sessions that matter: named inputs, each with a line on what it
// exercises, and sessions generated from a seed. The checker runs a
// learner's program on each and compares its output with directed-cycles'.
#ifndef DIRECTED_CYCLES_CHECK_CATALOGUE_H
#define DIRECTED_CYCLES_CHECK_CATALOGUE_H

#include <cstdint>
#include <string>
#include <vector>

struct CheckSession {
    std::string name;   // stable, lower case with dashes: "hint-graph"
    std::string about;  // one line: what it exercises
    std::string input;  // the whole of standard input
    // The learner's time limit here, as a multiple of --timeout's: above 1
    // where a correct program that writes a line at a time needs longer.
    double timeScale = 1;
};

// The built-in sessions, in the order they are run and reported.
const std::vector<CheckSession>& catalogueSessions();

// count sessions made from seed, named "generated-1" and on; the same
// count and seed always give the same sessions.
std::vector<CheckSession> generatedSessions(int count, std::uint64_t seed);

#endif
