/*
 * Judges a finished run against the expected output and finds the first place where two outputs
 * part. The verdict weighs how the run ended first, then output and exit status together, then
 * what the exercise leaves open, and last the likelier reasons for a mismatch; the first test that
 * holds wins, so their order matters. Text and id are derived from the verdict afterwards, and the
 * text also needs the run's status.
 */
#include "comparison.h"

#include <cstring>

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        // With no final line end this is one past the size, which ends the loop; "a\n\nb" gives
        // "a", "" and "b".
        start = end + 1;
    }
    return lines;
}

bool endsWithLineEnd(const std::string& text) {
    return text.empty() || text.back() == '\n';
}

Difference firstDifference(const std::string& expected, const std::string& actual) {
    Difference d;
    if (expected == actual) {
        return d;
    }
    d.none = false;
    // The first differing byte, then the line it falls in.
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
        ++at;
    }
    // The texts are known to differ, so reaching actual's end means it is a strictly shorter start
    // of expected.
    d.actualIsPrefix = at == actual.size();
    const std::size_t lineStart = at == 0 ? 0 : [&] {
        const std::size_t nl = expected.rfind('\n', at - 1);
        return nl == std::string::npos ? 0 : nl + 1;
    }();
    d.line = 1;
    for (std::size_t k = 0; k < lineStart; ++k) {
        d.line += expected[k] == '\n';
    }
    d.column = at - lineStart;
    const auto take = [&](const std::string& text, std::string& line, bool& has, bool& ended) {
        has = lineStart < text.size();
        if (!has) {
            return;
        }
        const std::size_t nl = text.find('\n', lineStart);
        ended = nl != std::string::npos;
        line = text.substr(lineStart, ended ? nl - lineStart : std::string::npos);
    };
    take(expected, d.expectedLine, d.expectedHas, d.expectedEnded);
    take(actual, d.actualLine, d.actualHas, d.actualEnded);
    return d;
}

Verdict verdictOf(const CheckedSession& checked, bool strict) {
    const RunResult& r = checked.actual;
    const int expectedStatus = checked.expectedStatus;
    // Only a run that exited goes on, since for a crash the status holds a signal number.
    switch (r.outcome) {
    case RunOutcome::crashed: return Verdict::crashed;
    case RunOutcome::timedOut: return Verdict::timedOut;
    case RunOutcome::outputLimit: return Verdict::outputLimit;
    case RunOutcome::exited: break;
    }
    if (r.output == checked.expected && r.status == expectedStatus) {
        return Verdict::agrees;
    }
    if (agreesWhereFixed(checked, strict)) {
        return Verdict::open;
    }
    // Equal output here means the status differs; it may even be 0 where 1 was expected.
    if (r.output == checked.expected) {
        return Verdict::exitedNonZero;
    }
    if (r.status != expectedStatus && r.status != 0) {
        return Verdict::exitedNonZero;
    }
    if (!checked.session->input.empty() && r.inputRead == 0) {
        return Verdict::readNothing;
    }
    // Closed early, and so cut short: what it wrote is a start of the
    // expected output.
    if (r.closedOutput && checked.expected.compare(0, r.output.size(), r.output) == 0) {
        // Empty output counts as a start too; output longer than expected never matches.
        return Verdict::closedOutput;
    }
    return Verdict::differs;
}

std::string signalName(int number) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    // Gives the name without its prefix ("SEGV"), or null for an unknown number, which falls
    // through to the numeric form.
    if (const char* name = sigabbrev_np(number)) {
        return std::string("SIG") + name;
    }
#endif
    return "signal " + std::to_string(number);
}

std::string verdictText(Verdict verdict, const RunResult& actual) {
    switch (verdict) {
    case Verdict::agrees: return "agrees";
    case Verdict::open: return "agrees; the rest is left to you";
    case Verdict::differs: return "differs";
    case Verdict::crashed:
        return "crashed (" + signalName(actual.status) + (actual.memoryKilled ? ", at its memory limit" : "") + ")";
    case Verdict::timedOut: return "timed out";
    case Verdict::outputLimit: return "output limit";
    case Verdict::exitedNonZero: return "exited with status " + std::to_string(actual.status);
    case Verdict::closedOutput: return "closed its output early";
    case Verdict::readNothing: return "read nothing";
    }
    return "differs";
}

const char* verdictId(Verdict verdict) {
    switch (verdict) {
    case Verdict::agrees: return "agrees";
    case Verdict::open: return "open";
    case Verdict::differs: return "differs";
    case Verdict::crashed: return "crashed";
    case Verdict::timedOut: return "timed-out";
    case Verdict::outputLimit: return "output-limit";
    case Verdict::exitedNonZero: return "exit-status";
    case Verdict::closedOutput: return "closed-output";
    case Verdict::readNothing: return "read-nothing";
    }
    return "differs";
}
