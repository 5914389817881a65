// The report as JSON, for scripts: the schema (version 2) is documented in
// the manual page. Every string is valid UTF-8: bytes of the learner's
// output that are not are each replaced by U+FFFD. Each text of the
// learner's is at most shownBytes of it, its whole length beside it.
#include <algorithm>

#include "check_report.h"
#include "comparison.h"
#include "visible_text.h"

namespace {

// Makes one JSON string, its quotes included, since callers add none around it. The bytes are made
// valid UTF-8 before the escaping, so the escaping works on whole characters.
std::string str(const std::string& text) {
    return visibleJsonString(validUtf8(text));
}

// Where the window of shownBytes over the two lines of a difference
// starts, in bytes: the column a third of the way in, and not inside a
// character of the line.
std::size_t byteWindowStart(const std::string& line, std::size_t longest, std::size_t column) {
    // When the longer line fits, both lines are shown from byte 0, and longest - shownBytes below
    // cannot wrap round, being unsigned.
    if (longest <= shownBytes) {
        return 0;
    }
    // The first term leaves a third of the window before the column, the second keeps the window
    // full near the end of the longer line. Were shownBytes 300 and longest 1000, column 500 gives
    // min(400, 700) = 400, and column 950 gives min(850, 700) = 700. The test on column keeps the
    // unsigned subtraction from wrapping for a column near the start.
    std::size_t start = std::min(column > shownBytes / 3 ? column - shownBytes / 3 : 0, longest - shownBytes);
    // UTF-8 continuation bytes have 10 as their top bits, so this walks back to the first byte of
    // the character. A start at or past the end of line, possible when the other line is the
    // longer, is left as it is.
    while (start > 0 && start < line.size() && (static_cast<unsigned char>(line[start]) & 0xC0) == 0x80) {
        --start;
    }
    return start;
}

// At most shownBytes of line from start, not cut inside a character.
std::string windowPart(const std::string& line, std::size_t start) {
    // One start serves two lines, so the shorter may end before it; substr would throw for a start
    // beyond the size.
    if (start >= line.size()) {
        return "";
    }
    // Copies only a little more than the window, however long the line is. A remainder within
    // shownBytes is returned whole; a longer one goes to shownPart one byte over the limit, so
    // that it is seen as needing a cut.
    const std::string part = line.substr(start, shownBytes + 4);
    // A hard cut: a line end is not near in a line.
    return part.size() <= shownBytes ? part : shownPart(part.substr(0, shownBytes + 1), shownBytes);
}

// A line's part for the report, and its whole length beside it: "KEY":
// "...", "KEYBytes": N.
std::string partAndSize(const char* key, bool has, const std::string& line, std::size_t start) {
    // The key goes in without escaping, so it must be plain text. A line that does not exist gives
    // null for both values, while an empty one gives "" and 0, so a script can tell them apart.
    // The count is of the whole line, not of the part shown.
    const std::string name = "\"" + std::string(key) + "\": ";
    const std::string bytes = "\"" + std::string(key) + "Bytes\": ";
    return name + (has ? str(windowPart(line, start)) : "null") + ", " + bytes +
           (has ? std::to_string(line.size()) : "null");
}

}  // namespace

// Writes straight to out from top to bottom, so the statements must stay in the order of the
// schema. Each list puts its comma before an element, for all but the first, which leaves an empty
// list as valid JSON.
void writeJsonReport(const CheckReport& report, std::ostream& out) {
    out << "{\n  \"version\": 2,\n  \"command\": [";
    for (std::size_t k = 0; k < report.command.size(); ++k) {
        out << (k > 0 ? ", " : "") << str(report.command[k]);
    }
    const PerRunLimits held = report.perRunLimits();
    const auto flag = [](bool b) { return b ? "true" : "false"; };
    // Numbers and flags are written bare and text goes through str. A cgroup value that is not
    // above 0 is written as null, not as a number.
    out << "],\n  \"timeLimit\": " << report.limits.timeout << ",\n  \"ranAsRoot\": "
        << flag(report.limits.asRoot) << ",\n  \"perRunLimits\": {\"cgroup\": "
        << (held.cgroup > 0 ? std::to_string(held.cgroup) : "null") << ", \"memory\": " << flag(held.memory)
        << ", \"processes\": " << flag(held.processes) << ", \"folders\": " << flag(held.folders)
        << ", \"text\": " << str(report.perRunText()) << "},\n  \"sessions\": [";
    for (std::size_t k = 0; k < report.sessions.size(); ++k) {
        const SessionReport& s = report.sessions[k];
        const RunResult& r = s.checked.actual;
        const Difference& d = s.difference;
        // r.status is read by the outcome: as an exit status after a normal exit, as a signal
        // number after a crash. At most one of exitStatus and signal is therefore set, and both
        // are null for other outcomes.
        out << (k > 0 ? "," : "") << "\n    {\"name\": " << str(s.checked.session->name)
            << ", \"about\": " << str(s.checked.session->about)
            << ", \"outcome\": \"" << verdictId(s.verdict) << "\""
            << ", \"verdict\": " << str(verdictText(s.verdict, r))
            << ", \"exitStatus\": " << (r.outcome == RunOutcome::exited ? std::to_string(r.status) : "null")
            << ", \"expectedExitStatus\": " << s.expectedStatus
            << ", \"signal\": " << (r.outcome == RunOutcome::crashed ? str(signalName(r.status)) : "null")
            << ", \"inputBytes\": " << s.checked.session->input.size()
            << ", \"inputRead\": " << r.inputRead
            << ", \"closedOutput\": " << (r.closedOutput ? "true" : "false")
            << ", \"memoryKilled\": " << (r.memoryKilled ? "true" : "false")
            << ", \"outputBytes\": " << r.output.size()
            << ", \"timeLimit\": " << report.timeLimit(s) << ", \"seconds\": " << s.seconds << ", \"expectedSeconds\": " << s.expectedSeconds
            << ",\n     \"firstDifference\": ";
        if (d.none) {
            out << "null";
        } else {
            // Both lines cut to one window of bytes, where either is longer.
            const std::size_t start =
                byteWindowStart(d.actualLine, std::max(d.expectedLine.size(), d.actualLine.size()), d.column);
            // Columns and window starts are counted from 0 inside and from 1 in the report, hence
            // the + 1 on both; d.line is written as it is. Both parts are cut from the same start,
            // so that they line up byte for byte.
            out << "{\"line\": " << d.line << ", \"column\": " << d.column + 1 << ", \"shownFrom\": " << start + 1
                << ", " << partAndSize("expected", d.expectedHas, d.expectedLine, start)
                << ", " << partAndSize("actual", d.actualHas, d.actualLine, start)
                << ", \"expectedLineEnd\": " << (d.expectedEnded ? "true" : "false")
                << ", \"actualLineEnd\": " << (d.actualEnded ? "true" : "false")
                << ", \"actualIsPrefix\": " << (d.actualIsPrefix ? "true" : "false")
                << ", \"moment\": " << str(s.moment.where)
                << ", \"step\": " << str(s.moment.sentence)
                << ", \"inYourRun\": " << str(report.placeInRun(s)) << "}";
        }
        out << ",\n     \"open\": ";
        // The key is written for every session, null unless the verdict is open, so a script need
        // not test whether it exists.
        if (s.verdict == Verdict::open) {
            out << "{\"what\": " << str(s.open) << ", \"fromByte\": " << s.checked.openFrom << "}";
        } else {
            out << "null";
        }
        out << ",\n     \"slow\": " << (report.slow(s) ? "true" : "false");
        // Unlike the keys above, cause, input and inputCut are left out altogether for a session
        // that agrees.
        if (s.verdict != Verdict::agrees) {
            const std::string input = report.shownInput(s);
            // The cut is found by comparing the shown input with the whole one, so the flag
            // follows whatever shownInput does.
            out << ", \"cause\": " << str(CheckReport::causeOf(s)) << ",\n     \"input\": " << str(input)
                << ", \"inputCut\": " << (input != s.checked.session->input ? "true" : "false");
        }
        // The size comes from r.errorBytes and not from the text, which shownPart may have
        // shortened.
        out << ",\n     \"stderr\": " << str(shownPart(r.errors)) << ", \"stderrBytes\": " << r.errorBytes << "}";
    }
    const Diagnosis& dg = report.diagnosis;
    out << "\n  ],\n  \"summary\": {\"sessions\": " << report.sessions.size() << ", \"agree\": " << report.agreeing()
        << ", \"text\": " << str(report.summary()) << "},\n  \"diagnosis\": {\"explained\": "
        << (dg.explained ? "true" : "false") << ", \"mistakes\": [";
    for (std::size_t k = 0; k < dg.mistakes.size(); ++k) {
        out << (k > 0 ? ", " : "") << "{\"id\": " << str(dg.mistakes[k])
            << ", \"sentence\": " << str(CheckReport::mistakeSentence(dg.mistakes[k])) << "}";
    }
    out << "], \"wording\": [";
    // Both wordings exist for each entry, hence the fixed true, and they are shown from their
    // first byte.
    for (std::size_t k = 0; k < dg.wording.size(); ++k) {
        out << (k > 0 ? ", " : "") << "{\"message\": " << str(dg.wording[k].message) << ", "
            << partAndSize("expected", true, dg.wording[k].expected, 0) << ", "
            << partAndSize("actual", true, dg.wording[k].actual, 0) << "}";
    }
    out << "], \"conclusive\": " << (dg.conclusive ? "true" : "false") << ", \"strict\": "
        << (report.strict ? "true" : "false") << ", \"sessionsDiagnosed\": " << report.diagnosedSessions
        << ", \"alsoRun\": " << report.alsoRun << ", \"alternatives\": [";
    // Writes to out itself and returns nothing, so it has to be called between output statements
    // and not inside one.
    const auto list = [&](const std::vector<std::string>& items) {
        out << "[";
        for (std::size_t k = 0; k < items.size(); ++k) {
            out << (k > 0 ? ", " : "") << str(items[k]);
        }
        out << "]";
    };
    // Each alternative is itself a list of ids, which makes this an array of arrays.
    for (std::size_t k = 0; k < dg.alternatives.size(); ++k) {
        out << (k > 0 ? ", " : "");
        list(dg.alternatives[k]);
    }
    out << "], \"nearMisses\": [";
    for (std::size_t k = 0; k < dg.nearMisses.size(); ++k) {
        const NearMiss& m = dg.nearMisses[k];
        out << (k > 0 ? ", " : "") << "{\"id\": " << str(m.mistake) << ", \"explains\": ";
        list(m.explains);
        out << ", \"leaves\": ";
        list(m.leaves);
        out << ", \"breaks\": ";
        list(m.breaks);
        out << "}";
    }
    out << "], \"unexplained\": ";
    const Unexplained& u = dg.unexplained;
    // An empty session name stands for nothing left unexplained, and the whole object becomes
    // null.
    if (u.session.empty()) {
        out << "null";
    } else {
        out << "{\"session\": " << str(u.session) << ", \"model\": " << str(u.model) << ", \"line\": " << u.line
            << ", \"column\": " << u.column + 1 << ", " << partAndSize("expected", u.modelHas, u.modelLine, 0) << ", "
            << partAndSize("actual", u.actualHas, u.actualLine, 0) << "}";
    }
    // The first brace closes the diagnosis, the last one the report.
    out << "},\n  \"status\": " << report.status() << "\n}\n";
}
