/*
 * Turns the results of a check into the phrases and lines that a report shows, and returns them as
 * text without printing any. The CheckReport methods read the sessions, limits and diagnosis that
 * the report holds and change none of them, so they can be called in any order once these are
 * filled. Verdicts and moments become counts, causes and warnings; the diagnosis becomes a list of
 * lines. The free functions at the end cut long text, choose the part of a line to show and format
 * sizes and numbers, and the methods build on them.
 */
#include "check_report.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "comparison.h"
#include "visible_text.h"

namespace {

// The empty word is not plain: unquoted, it would vanish from the command line instead of standing
// as an argument.
bool plainWord(const std::string& word) {
    return !word.empty() && word.find_first_not_of(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=:,+@%") == std::string::npos;
}

std::string shellWord(const std::string& word) {
    if (plainWord(word)) {
        return word;
    }
    // Within single quotes the shell takes each character as it is, except the quote itself. That
    // one closes the quoting, stands escaped, and opens it again: it's becomes 'it'\''s'.
    std::string text = "'";
    for (char c : word) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

// Two significant digits below 10 s, whole seconds above: "0.42 s".
std::string secondsText(double s) {
    char text[32];
    // From about 9.95 two digits would round to 10 anyway, so the two formats meet there: 9.94
    // gives "9.9 s", 9.96 gives "10 s". A very small time comes out with an exponent, 0.00001 as
    // "1e-05 s".
    std::snprintf(text, sizeof text, s < 9.95 ? "%.2g s" : "%.0f s", s);
    return text;
}

// Unlike secondsText, this keeps up to six significant digits and drops trailing zeros, so a limit
// reads as it was set: "10 s", "2.5 s".
std::string limitText(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

// A moment with its numbers and pairs taken out: the kind of moment.
std::string momentKind(const std::string& where) {
    // For example "dfs(g, 3) at entry 12 of its list" becomes "dfs at entry N of its list", so
    // that sessions which differ only in their numbers share a kind. Text in brackets is dropped
    // at any nesting depth; a closing bracket without an opening one is kept as text.
    std::string kind;
    int depth = 0;
    for (std::size_t k = 0; k < where.size(); ++k) {
        const char c = where[k];
        if (c == '(') {
            ++depth;
            // The spaces before a bracket go with it, so "a (b) c" leaves "a c" with one space.
            while (!kind.empty() && kind.back() == ' ') {
                kind.pop_back();
            }
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (depth == 0 && c >= '0' && c <= '9') {
            // A run of digits gives a single N, so 7 and 12 yield the same kind.
            if (kind.empty() || kind.back() != 'N') {
                kind += 'N';
            }
        } else if (depth == 0) {
            kind += c;
        }
    }
    return kind;
}

}  // namespace

// Counts by passes() and not by Verdict::agrees alone: sessions left open pass too, so this can
// exceed the "agree" count in summary().
std::size_t CheckReport::agreeing() const {
    std::size_t n = 0;
    for (const SessionReport& s : sessions) {
        n += passes(s.verdict);
    }
    return n;
}

std::string CheckReport::commandText() const {
    std::string text;
    for (const std::string& word : command) {
        text += (text.empty() ? "" : " ") + shellWord(word);
    }
    return text;
}

// An id that is not in the catalogue is returned as it is, so the caller still has something to
// show.
std::string CheckReport::mistakeSentence(const std::string& id) {
    for (const KnownMistake& m : knownMistakes()) {
        if (id == m.id) {
            return m.sentence;
        }
    }
    return id;
}

// A bound counts as held only if it held in every session; one run without it clears it. With no
// sessions nothing is claimed: all false, and cgroup 0. The version is the lowest met, so a single
// run without a cgroup gives 0.
PerRunLimits CheckReport::perRunLimits() const {
    PerRunLimits all;
    all.memory = all.processes = all.folders = !sessions.empty();
    all.cgroup = sessions.empty() ? 0 : sessions.front().checked.actual.perRun.cgroup;
    for (const SessionReport& s : sessions) {
        const PerRunLimits& one = s.checked.actual.perRun;
        all.memory = all.memory && one.memory;
        all.processes = all.processes && one.processes;
        all.folders = all.folders && one.folders;
        all.cgroup = std::min(all.cgroup, one.cgroup);
    }
    return all;
}

// A limit of 0 was not asked for and is named in neither list. With 256 MiB and 64 processes both
// held under version 2, the text is "per-run limits: memory 256 MiB and 64 processes (cgroup v2)".
std::string CheckReport::perRunText() const {
    const PerRunLimits held = perRunLimits();
    std::vector<std::string> holding, failing;
    if (limits.memory > 0) {
        if (held.memory) {
            holding.push_back("memory " + sizeText(limits.memory));
        } else {
            failing.push_back("memory (bounded for each process alone)");
        }
    }
    if (limits.processes > 0) {
        if (held.processes) {
            holding.push_back(std::to_string(limits.processes) + " processes");
        } else {
            failing.push_back("processes (not bounded)");
        }
    }
    // Commas between the parts and "and" before the last: "a, b and c".
    const auto joined = [](const std::vector<std::string>& parts) {
        std::string text;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            text += (k == 0 ? "" : k + 1 == parts.size() ? " and " : ", ") + parts[k];
        }
        return text;
    };
    std::string text = "per-run limits";
    if (!holding.empty()) {
        text += ": " + joined(holding) + " (cgroup v" + std::to_string(held.cgroup) + ")";
    }
    // The first clause after "per-run limits" takes a colon and later ones a semicolon, so the
    // separator depends on whether anything was written before.
    if (held.folders) {
        text += std::string(holding.empty() ? ": " : "; ") + "/tmp, /dev/shm and its working folder " +
                sizeText(limits.memory) + " each (--sandbox)";
    }
    // With nothing held before it, this clause reads straight on from the opening words: "per-run
    // limits did not hold for processes (not bounded): ...".
    if (!failing.empty()) {
        text += std::string(holding.empty() && !held.folders ? " " : "; ") + "did not hold for " + joined(failing) +
                ": no cgroup could be made for its runs";
    }
    if (holding.empty() && failing.empty() && !held.folders) {
        text += ": none asked";
    }
    return text;
}

std::string CheckReport::summary() const {
    // Counted by verdict, in the order of the verdicts.
    std::map<int, std::size_t> counts;
    // One name stands for all sessions of a verdict, but verdictText is given a single run. The
    // verdicts named here have fixed words, so that the first such run does not speak for the
    // others.
    std::map<int, std::string> names;
    for (const SessionReport& s : sessions) {
        const int v = static_cast<int>(s.verdict);
        ++counts[v];
        if (names.count(v) == 0) {
            names[v] = s.verdict == Verdict::crashed ? "crashed"
                       : s.verdict == Verdict::open ? "open (left to you)"
                       : s.verdict == Verdict::exitedNonZero ? "exited with another status"
                                                              : verdictText(s.verdict, s.checked.actual);
        }
    }
    std::string text = std::to_string(sessions.size()) + (sessions.size() == 1 ? " session" : " sessions");
    const char* sep = ": ";
    for (const auto& c : counts) {
        std::string name = names[c.first];
        // These two names are verbs and must agree with their count: "1 agrees", "2 agree".
        if (c.first == static_cast<int>(Verdict::agrees)) {
            name = c.second == 1 ? "agrees" : "agree";
        } else if (c.first == static_cast<int>(Verdict::differs)) {
            name = c.second == 1 ? "differs" : "differ";
        }
        text += sep + std::to_string(c.second) + " " + name;
        sep = ", ";
    }
    return text;
}

// Cuts after the last line end within the limit where it can. A line end at index limit itself is
// still kept, so the part may be one byte longer than limit.
std::string shownPart(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    std::size_t end = text.rfind('\n', limit);
    // A line end in the first half would lose too much of the text, so the cut then falls inside a
    // line.
    if (end == std::string::npos || end < limit / 2) {
        // Not inside a character: its bytes would each be shown as invalid.
        end = limit;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. With limit 100 and a three-byte
        // character at 98 to 100, end steps back to 98 and the character is left out whole. The
        // step count is bounded, so bytes that are not UTF-8 cannot pull the cut far back.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 && limit - end < 4) {
            --end;
        }
    } else {
        ++end;
    }
    return text.substr(0, end);
}

// The brackets of an annotation beside a learner's text, ⟨ and ⟩.
const std::string openMark = "\xE2\x9F\xA8";
const std::string closeMark = "\xE2\x9F\xA9";

std::string cutMark(std::uint64_t kept, std::uint64_t whole) {
    return openMark + "cut: the first " + grouped(kept) + " of its " + grouped(whole) + " bytes" + closeMark;
}

std::string cutAtLine(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    std::string shown = shownPart(text, limit);
    // Taken before a line end may be added below, which is not part of the text and must not be
    // counted. The mark comes on top of the limit.
    const std::size_t more = text.size() - shown.size();
    if (!endsWithLineEnd(shown)) {
        shown += '\n';
    }
    return shown + openMark + "cut: " + grouped(more) + " bytes more of this report" + closeMark + "\n";
}

// A unit is used only where it divides the size exactly, so nothing is rounded: 1.5 GiB reads
// "1536 MiB", and 1000 reads "1,000 bytes". Zero is divisible by every unit, hence the tests for
// it; it reads "0 bytes".
std::string sizeText(std::uint64_t bytes) {
    if (bytes > 0 && bytes % (std::uint64_t{1} << 30) == 0) {
        return std::to_string(bytes >> 30) + " GiB";
    }
    if (bytes > 0 && bytes % (1u << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    if (bytes > 0 && bytes % 1024 == 0) {
        return std::to_string(bytes >> 10) + " KiB";
    }
    return grouped(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// Empty where nothing was dropped. That test also keeps the unsigned subtraction below from
// wrapping.
std::string CheckReport::errorsCut(const RunResult& r) const {
    if (r.errorBytes <= r.errors.size()) {
        return "";
    }
    return "cut at " + sizeText(limits.maxErrors) + "; " + grouped(r.errorBytes - r.errors.size()) + " bytes more";
}

// Gives no lines when status() is 0. Otherwise it takes one of two ways: mistakes that explain
// everything are listed with their wordings and alternatives, or else the near misses and the
// first unexplained difference are. The note on sessions run but not shown comes first, and only
// where top is set.
std::vector<std::string> CheckReport::diagnosisLines(bool top) const {
    std::vector<std::string> lines;
    if (status() == 0) {
        return lines;
    }
    const Diagnosis& d = diagnosis;
    const auto names = [](const std::vector<std::string>& ids) {
        std::string text;
        for (const std::string& id : ids) {
            text += (text.empty() ? "" : " and ") + visibleLine(id);
        }
        return text;
    };
    // A few names, then how many more: a near miss can leave most of the
    // catalogue.
    const auto someNames = [&](const std::vector<std::string>& ids) {
        constexpr std::size_t shown = 3;
        // One name over the limit is still written out, since "and 1 more" would save little: four
        // ids are all named, five become three "and 2 more".
        if (ids.size() <= shown + 1) {
            return names(ids);
        }
        return names(std::vector<std::string>(ids.begin(), ids.begin() + shown)) + " and " +
               std::to_string(ids.size() - shown) + " more";
    };
    if (top && alsoRun > 0) {
        lines.push_back("diagnosis: made on " + std::to_string(diagnosedSessions) +
                        " sessions: your program was also run on the " + std::to_string(alsoRun) +
                        " other sessions of the catalogue, not shown here");
    }
    if (!d.mistakes.empty() && d.explained) {
        lines.push_back(d.conclusive ? "diagnosis: every difference is explained by:"
                                     : "diagnosis: consistent with the following on the " +
                                           std::to_string(diagnosedSessions) +
                                           " sessions checked (without the catalogue this is not proven):");
        for (const std::string& id : d.mistakes) {
            lines.push_back("  " + id + ": " + mistakeSentence(id));
        }
        for (const WordingDifference& w : d.wording) {
            lines.push_back("    " + w.message + ": \"" + visibleWindow(w.expected, 0, quotedWidth) + "\" written \"" +
                            visibleWindow(w.actual, 0, quotedWidth) + "\"");
        }
        for (const std::vector<std::string>& other : d.alternatives) {
            lines.push_back("  or, as well: " + names(other));
        }
        return lines;
    }
    lines.push_back("diagnosis: no known mistake explains the whole difference");
    for (const NearMiss& miss : d.nearMisses) {
        // The sessions it explains and those it leaves make up the total: 4 explained and 1 left
        // reads "4 of the 5".
        std::string line = "  " + miss.mistake + " would explain " + std::to_string(miss.explains.size()) + " of the " +
                           std::to_string(miss.explains.size() + miss.leaves.size()) + " differing sessions";
        if (!miss.leaves.empty()) {
            line += ", not " + someNames(miss.leaves);
        }
        if (!miss.breaks.empty()) {
            line += ", and would make " + someNames(miss.breaks) + " differ, which agree";
        }
        lines.push_back(line);
    }
    const Unexplained& u = d.unexplained;
    // An empty session name means that no such difference was recorded.
    if (!u.session.empty()) {
        lines.push_back("  the first difference nothing explains: session " + visibleLine(u.session) + ", line " +
                        grouped(static_cast<std::size_t>(u.line)) + ", column " + grouped(u.column + 1) +
                        (u.model.empty() ? "" : ", against a program with " + u.model));
        // Both lines cut to one window around the column.
        const std::string& first = u.modelHas ? u.modelLine : u.actualLine;
        // The column is clamped to the line's length, as a difference may lie just past its end.
        // It is measured on the model's line, or on the learner's where the model's output has
        // ended.
        const std::size_t column = visibleLength(first, std::min(u.column, first.size()));
        const std::size_t start =
            windowStart(std::max(visibleLength(u.modelLine), visibleLength(u.actualLine)), column, quotedWidth);
        lines.push_back("    - " + (u.modelHas ? shownLine(u.modelLine, true, start, quotedWidth) : "(the output ends here)"));
        lines.push_back("    + " + (u.actualHas ? shownLine(u.actualLine, true, start, quotedWidth) : "(the output ends here)"));
    }
    return lines;
}

// The text is also the key by which causes() groups sessions, so a change of wording here can
// split or merge groups. Output that is a mere prefix from a run that did not exit by itself is
// "stopped in" a moment, not wrong "at" it.
std::string CheckReport::causeOf(const SessionReport& s) {
    if (s.verdict == Verdict::open) {
        return "left to you: " + s.open;
    }
    std::string cause = verdictText(s.verdict, s.checked.actual);
    if (!s.difference.none) {
        cause += (s.difference.actualIsPrefix && !s.checked.actual.complete() ? ", stopped in " : " at ") +
                 momentKind(s.moment.where);
    }
    return cause;
}

// Each group holds indices into sessions, in their order, and groups stand in the order of their
// first member. If session 0 agrees, 1 and 3 fail by one cause and 2 is open, the result is {1,
// 3}, {2}.
std::vector<std::vector<std::size_t>> CheckReport::causes() const {
    std::vector<std::vector<std::size_t>> groups;
    std::map<std::string, std::size_t> byCause;
    // The sessions that fail first, then those left open, which pass.
    for (const bool open : {false, true}) {
        for (std::size_t k = 0; k < sessions.size(); ++k) {
            if (sessions[k].verdict == Verdict::agrees || (sessions[k].verdict == Verdict::open) != open) {
                continue;
            }
            // The number offered is that of the group to be made next. For a cause already known
            // emplace changes nothing and returns the entry with its group's number.
            const auto found = byCause.emplace(causeOf(sessions[k]), groups.size());
            if (found.second) {
                groups.emplace_back();
            }
            groups[found.first->second].push_back(k);
        }
    }
    return groups;
}

// The session's scale stretches the common timeout: 2 s with a scale of 3 allows 6 s.
double CheckReport::timeLimit(const SessionReport& s) const {
    return limits.timeout * s.checked.session->timeScale;
}

std::string CheckReport::timeText(const SessionReport& s) const {
    return secondsText(s.seconds) + " of " + limitText(timeLimit(s));
}

// Slow means over half of the session's own limit. A run that timed out is left out, since its
// verdict says so already.
bool CheckReport::slow(const SessionReport& s) const {
    return s.verdict != Verdict::timedOut && s.seconds > timeLimit(s) / 2;
}

// An empty result means there is nothing to add: no place is recorded for the session, or it
// repeats the moment already given.
std::string CheckReport::placeInRun(const SessionReport& s) const {
    for (const RunPlace& place : diagnosis.places) {
        // Said once where it is the moment of directed-cycles' output too.
        if (place.session == s.checked.session->name) {
            return place.where == s.moment.where ? std::string() : place.where;
        }
    }
    return std::string();
}

std::string CheckReport::slowWarning(const SessionReport& s) const {
    if (!slow(s)) {
        return "";
    }
    return "took " + secondsText(s.seconds) + " of its " + limitText(timeLimit(s)) +
           " limit: a slower machine may time it out";
}

// Compares only the status of a run that ended by itself; after a crash the field holds a signal's
// number.
std::string CheckReport::statusText(const SessionReport& s) {
    const RunResult& r = s.checked.actual;
    // Where the rest is open, so is the status.
    if (r.outcome != RunOutcome::exited || r.status == s.expectedStatus || s.verdict == Verdict::open) {
        return "";
    }
    return "exit status " + std::to_string(r.status) + ", where directed-cycles exits with " +
           std::to_string(s.expectedStatus);
}

// The session options are repeated so that the printed command works on the same choice of
// sessions. Option and name are quoted together, as they form one argument.
std::string CheckReport::printInputCommand(const SessionReport& s) const {
    std::string text = "directed-cycles-check";
    for (const std::string& word : sessionOptions) {
        text += " " + shellWord(word);
    }
    return text + " " + shellWord("--print-input=" + s.checked.session->name);
}

// With an inputs folder the command reads the session's file there; without one, the text tells
// how to write that file first.
std::string CheckReport::rerunText(const SessionReport& s) const {
    const std::string file = s.checked.session->name + ".in";
    if (!inputsFolder.empty()) {
        return "rerun it: " + commandText() + " < " + shellWord(inputsFolder + "/" + file);
    }
    return "its input: " + printInputCommand(s) + " > " + shellWord(file);
}

std::string CheckReport::shownInput(const SessionReport& s) const {
    const std::string& input = s.checked.session->input;
    std::string shown = shownPart(input);
    if (shown.size() < input.size()) {
        // Counted before a line end may be added, so the number is of the input's own bytes.
        const std::size_t kept = shown.size();
        if (!endsWithLineEnd(shown)) {
            shown += '\n';
        }
        shown += "[cut: the first " + grouped(kept) + " of its " + grouped(input.size()) +
                 " bytes; the whole: " + printInputCommand(s) + "]\n";
    }
    return shown;
}

std::size_t visibleColumn(const SessionReport& s) {
    const Difference& d = s.difference;
    const std::string& line = d.expectedHas ? d.expectedLine : d.actualLine;
    return visibleLength(line, d.column);
}

// Measured on the longer of the two lines, so that both can be shown from the same start and their
// columns line up.
std::size_t windowStartOf(const SessionReport& s, std::size_t width) {
    const Difference& d = s.difference;
    return windowStart(std::max(visibleLength(d.expectedLine), visibleLength(d.actualLine)), visibleColumn(s), width);
}

std::string shownLine(const std::string& line, bool ended, std::size_t start, std::size_t width) {
    // A line that ends before the window starts is shown by its own end
    // rather than as a lone mark.
    const std::size_t length = start > 0 ? visibleLength(line) : 0;
    // With a width of 40 and a start of 50, a line of 45 is shown from 5 and one of 30 from 0.
    if (start > 0 && length <= start) {
        start = length > width ? length - width : 0;
    }
    return visibleWindow(line, start, width) + (ended ? "" : noLineEnd);
}

std::string grouped(std::uint64_t n) {
    std::string digits = std::to_string(n);
    // Works from the right, so that each comma goes in left of the earlier ones and k stays valid:
    // 1234567 becomes 1234,567, then 1,234,567.
    for (std::size_t k = digits.size(); k > 3; k -= 3) {
        digits.insert(k - 3, ",");
    }
    return digits;
}

std::size_t textReportWidth(bool toTerminal) {
    // Output to a file or a pipe has a fixed width, so that it does not depend on the window it
    // was started from.
    if (!toTerminal || !isatty(STDOUT_FILENO)) {
        return 100;
    }
    std::size_t width = 100;
    const char* columns = std::getenv("COLUMNS");
    winsize size{};
    // COLUMNS goes before the terminal's own answer. A value that is not a number gives 0 here and
    // falls through to the terminal, and if that fails too the width stays 100.
    if (columns != nullptr && std::atoi(columns) > 0) {
        width = static_cast<std::size_t>(std::atoi(columns));
    } else if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        width = size.ws_col;
    }
    // Keeps the width between 40 and widestReport: COLUMNS=20 gives 40.
    return std::min(std::max<std::size_t>(width, 40), widestReport);
}
