// What one session's run comes to: the verdict (agrees, differs, crashed,
// ...) and the first line where the learner's output differs from
// directed-cycles'. Linear in the length of the two outputs.
#ifndef DIRECTED_CYCLES_CHECK_COMPARISON_H
#define DIRECTED_CYCLES_CHECK_COMPARISON_H

#include <cstddef>
#include <string>
#include <vector>

#include "diagnosis.h"

enum class Verdict {
    agrees,
    // Agrees where the exercise fixes the output; from where it leaves the
    // behaviour to each program (a negative count, the end of input) the
    // program did otherwise, and ended by itself.
    open,
    differs,
    crashed,
    timedOut,
    outputLimit,
    exitedNonZero,  // its exit status is not directed-cycles' (0, or 1 for a refused count)
    closedOutput,   // it closed standard output early, its output cut short
    readNothing,    // it read none of its input, and its output differs
};

// The first difference of two outputs, by lines (a line is its text and
// whether a line end follows it).
struct Difference {
    bool none = true;         // the two are equal
    long line = 0;            // from 1, the first line that differs
    std::size_t column = 0;   // the first byte of it that differs, from 0
    bool expectedHas = false; // whether expected has that line at all
    bool actualHas = false;
    std::string expectedLine; // without its line end
    std::string actualLine;
    bool expectedEnded = false;  // whether a line end follows it
    bool actualEnded = false;
    // Where the actual output is cut short (a crash, a kill): it agrees
    // with the start of the expected output, up to where it stops.
    bool actualIsPrefix = false;
};

Difference firstDifference(const std::string& expected, const std::string& actual);

// The lines of text, each without its line end; a last line with no line
// end counts, an empty text has no line.
std::vector<std::string> splitLines(const std::string& text);
// Whether text ends in a line end (or is empty).
bool endsWithLineEnd(const std::string& text);

// Whether the verdict passes the session: it agrees, or differs only where
// the exercise leaves the behaviour open.
inline bool passes(Verdict verdict) {
    return verdict == Verdict::agrees || verdict == Verdict::open;
}

// Where strict is set, what the exercise leaves open is compared too.
Verdict verdictOf(const CheckedSession& checked, bool strict = false);
// "agrees", "agrees; the rest is left to you", "differs", "crashed
// (SIGSEGV)", "timed out", "output limit",
// "exited with status 3", "closed its output early", "read nothing".
std::string verdictText(Verdict verdict, const RunResult& actual);
// The verdict's stable name for machines: "agrees", "open", "differs", "crashed",
// "timed-out", "output-limit", "exit-status", "closed-output",
// "read-nothing".
const char* verdictId(Verdict verdict);
// "SIGSEGV", or "signal 77" for a number with no name.
std::string signalName(int number);

#endif
