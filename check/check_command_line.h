// The command line of directed-cycles-check, read by the GNU conventions:
// options first, then COMMAND and its arguments (after "--", or from the
// first word that is not an option), a long option abbreviated to any
// prefix that names it alone, as getopt_long reads them. Linear in the
// length of the command line.
#ifndef DIRECTED_CYCLES_CHECK_COMMAND_LINE_H
#define DIRECTED_CYCLES_CHECK_COMMAND_LINE_H

#include <cstdint>
#include <string>
#include <vector>

enum class ReportFormat { text, json, gradescope };

struct CheckCommandLine {
    bool help = false;
    bool version = false;
    bool list = false;
    ReportFormat format = ReportFormat::text;
    std::string junit;        // --junit FILE; empty for none
    std::string scores;       // --scores FILE or per-session; empty: by behaviour, 10 points each
    bool html = false;        // --html: the page, into output
    std::string output = "-"; // -o FILE; "-" is standard output
    int jobs = 0;             // 0: the number of CPUs
    double timeout = 10;      // seconds a run may take
    std::uint64_t maxOutput = std::uint64_t(64) << 20;
    std::uint64_t maxErrors = std::uint64_t(1) << 20;  // of standard error kept; 0: none
    std::uint64_t memory = std::uint64_t(2) << 30;  // 0: no limit
    int processes = 64;       // a run's processes at once; 0: no limit
    bool sandbox = false;
    bool keepUser = false;    // --keep-user: as root, the learner runs as root too
    std::vector<std::string> passEnv;  // --pass-env names, passed to the learner
    std::string program;      // directed-cycles; empty: found beside us or on PATH
    int generated = 0;
    std::uint64_t seed = 1;
    bool catalogue = true;    // false with --no-catalogue
    bool strict = false;      // --strict: compare what the exercise leaves open too
    std::vector<std::string> sessions;  // --session names, in order given
    std::vector<std::string> inputs;    // --input files
    std::vector<std::string> command;   // COMMAND [ARG]...
    std::string printInput;   // --print-input NAME: that session's input, and exit
    std::string saveInputs;   // --save-inputs DIR: each session's input as DIR/NAME.in
};

// The options of line that choose the sessions, as words to repeat in
// another command that must find the same sessions.
std::vector<std::string> sessionOptionWords(const CheckCommandLine& line);

// Thrown for a command line that cannot be followed; what holds the one
// line to write, without the program's name.
struct CheckBadUsage {
    std::string what;
};

CheckCommandLine readCheckCommandLine(int argc, const char* const* argv);

#endif
