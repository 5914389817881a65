// The report for a terminal, in the order a student reads it: the summary
// and the diagnosis, then one session in full per cause and the others of
// that cause a line each, then a line per session with its time. Lines
// longer than the width are cut to a window around the first differing
// column. Everything the learner's program printed is in the visible
// notation: no byte of it reaches the terminal raw.
#include <algorithm>
#include <sstream>

#include "check_report.h"
#include "comparison.h"
#include "visible_text.h"

namespace {

// Lines shown before and after the first difference.
constexpr long around = 2;
// Lines of standard error shown.
constexpr std::size_t errorLines = 10;

// The width of the line numbers shown: at least 5 digits.
std::size_t numberWidth(long largest) {
    // The minimum keeps the gutter the same for short outputs: 42 and 99999 both give 5, and
    // 123456 gives 6.
    return std::max<std::size_t>(5, std::to_string(largest).size());
}

// The window every line of a difference is cut to.
struct Window {
    // Counted in visible columns, not bytes, since an unprintable byte may take several; 0 means
    // that nothing is cut on the left.
    std::size_t start;
    std::size_t width;
};

// Writes one row as four spaces, the mark, a space, the number right-aligned to width, then " | "
// and the cut line. Everything before the line takes width + 9 columns, and the caret's row relies
// on that sum.
void numbered(std::ostream& out, const char* mark, long number, const std::string& line, bool ended, std::size_t width,
              const Window& window) {
    const std::string digits = std::to_string(number);
    // The min keeps the unsigned subtraction from wrapping if a number has more digits than width;
    // with width 5, number 42 gets three spaces.
    out << "    " << mark << ' ' << std::string(width - std::min(width, digits.size()), ' ') << digits << " | "
        << shownLine(line, ended, window.start, window.width) << '\n';
}

// "1.5 s", "10 s".
std::string seconds(double s) {
    // A stream drops trailing zeros, where std::to_string would write 1.500000.
    std::ostringstream text;
    text << s << " s";
    return text.str();
}

// The first line from byte at, in the visible notation; "nothing more"
// where the text ends there.
std::string lineFrom(const std::string& text, std::size_t at) {
    // Also taken when the output stops exactly at the byte where the open part begins, so that a
    // missing line is told apart from an empty one, which shows as "".
    if (at >= text.size()) {
        return "nothing more";
    }
    const std::size_t end = text.find('\n', at);
    // The line end itself is left out: in "ab\ncd\n" from byte 3, the newline is found at 5 and
    // two bytes, "cd", are quoted. With no newline left, the rest of the text is taken.
    return "\"" + visibleWindow(text.substr(at, end == std::string::npos ? std::string::npos : end - at), 0, quotedWidth) + "\"";
}

// One byte offset serves both outputs, because they are the same up to it; what follows may differ
// in text and in exit status without being a mistake.
void openDetails(const SessionReport& s, std::ostream& out) {
    const std::size_t from = s.checked.openFrom;
    out << "  the exercise leaves what follows " << s.open << " to you, and up to there yours agrees\n";
    out << "  here directed-cycles writes " << lineFrom(s.checked.expected, from) << " and exits with status "
        << s.expectedStatus << ";\n";
    out << "  yours writes " << lineFrom(s.checked.actual.output, from) << " and exits with status "
        << s.checked.actual.status << ": either is right\n";
}

}  // namespace

// Writes one session from its verdict down to how to rerun it. The blocks are independent, so a
// run can have a difference, unread input, a status and standard error all told together. With
// withInput the input itself is printed; otherwise a line says how to rerun the session.
void writeSessionText(const CheckReport& report, const SessionReport& s, std::ostream& out, std::size_t lineWidth,
                      bool withInput) {
    const RunLimits& limits = report.limits;
    const RunResult& r = s.checked.actual;
    const Difference& d = s.difference;
    // A name and its line may come from a file's name (--input).
    out << "\n" << visibleLine(s.checked.session->name) << ": " << verdictText(s.verdict, r) << "\n";
    out << "  " << visibleLine(s.checked.session->about) << "\n";
    if (s.verdict == Verdict::timedOut) {
        out << "  it was still running after its time limit (" << seconds(report.timeLimit(s))
            << "), and was killed with its process group\n";
    } else if (s.verdict == Verdict::outputLimit) {
        out << "  it wrote more than the output limit (" << sizeText(limits.maxOutput)
            << "), and was killed with its process group\n";
    } else if (s.verdict == Verdict::readNothing) {
        out << "  it read none of the " << s.checked.session->input.size() << " bytes of its input\n";
    } else if (s.verdict == Verdict::closedOutput) {
        out << "  it closed its standard output before it ended\n";
    }
    // Kept apart from the chain of verdicts above, since a kill at the memory limit can come with
    // whichever verdict the run was given.
    if (r.memoryKilled) {
        out << "  the kernel killed a process of it at the memory limit of its run (" << sizeText(limits.memory)
            << ")\n";
    }
    // The order of these branches matters: an open session may well differ from the expected
    // output, and must be explained before its difference could be shown as a mistake.
    if (s.verdict == Verdict::open) {
        openDetails(s, out);
    } else if (d.none) {
        // A run that did not complete can still have no difference, so the wording claims only the
        // part that was written.
        out << "  its output agrees" << (r.complete() ? "" : " as far as it goes") << "\n";
    } else if (d.actualIsPrefix && !r.complete()) {
        // Lines are counted from 1 but columns from 0, hence the + 1 on the column alone, here and
        // wherever a place is printed.
        out << "  its output agrees up to where it stops: line " << grouped(d.line) << ", column " << grouped(d.column + 1) << "\n";
        out << "  it stopped in " << s.moment.where << "\n";
    } else {
        // An output that is only a prefix also comes here if its run completed: it then ended too
        // early by itself, and the missing line is shown as a difference.
        out << "  first difference: line " << grouped(d.line) << ", column " << grouped(d.column + 1) << "\n";
        out << "  the moment: " << s.moment.where << "\n";
        if (!s.moment.sentence.empty()) {
            out << "  that step: " << s.moment.sentence << "\n";
        }
        const std::string place = report.placeInRun(s);
        if (!place.empty()) {
            out << "  in your run, as the mistake named makes it: " << place << "\n";
        }
        const std::vector<std::string> expected = splitLines(s.checked.expected);
        const std::vector<std::string> actual = splitLines(r.output);
        const std::size_t width = numberWidth(d.line + around);
        // The gutter ("    - 12345 | ") and the two marks of a cut line.
        const std::size_t text = lineWidth > width + 11 + 20 ? lineWidth - width - 11 : 20;
        // One window for every row keeps the columns of both sides under each other. With a line
        // width of 80 and 5 digits, 80 - 5 - 11 leaves 64 columns of text.
        const Window window{windowStartOf(s, text), text};
        for (long k = std::max(1L, d.line - around); k < d.line; ++k) {
            numbered(out, " ", k, expected[static_cast<std::size_t>(k - 1)], true, width, window);
        }
        if (d.expectedHas) {
            numbered(out, "-", d.line, d.expectedLine, d.expectedEnded, width, window);
        } else {
            out << "    - " << std::string(width, ' ') << " (expected: the output ends here)\n";
        }
        if (d.actualHas) {
            numbered(out, "+", d.line, d.actualLine, d.actualEnded, width, window);
        } else {
            out << "    + " << std::string(width, ' ') << " (actual: the output ends here)\n";
        }
        // A window that does not start at 0 has a mark of the cut before its text, which moves the
        // caret by one: visible column 130 in a window from 100 gives 31.
        const std::size_t caret = visibleColumn(s) - window.start + (window.start > 0 ? 1 : 0);
        // Four spaces and width + 5 make up the width + 9 columns of the gutter, so a caret of 0
        // falls under the first character of the line.
        out << "    " << std::string(width + 5 + caret, ' ') << "^";
        // Where a line is cut, its columns are no longer counted by eye.
        if (std::max(visibleLength(d.expectedLine), visibleLength(d.actualLine)) > text) {
            out << " column " << grouped(d.column + 1);
        }
        out << "\n";
        // The lines after it: once where the two agree there, else each.
        const auto ended = [](const std::vector<std::string>& lines, long k, const std::string& text) {
            return k < static_cast<long>(lines.size()) || endsWithLineEnd(text);
        };
        // Lines are paired by number and not realigned, so after one extra line in the output the
        // following pairs usually differ too. Past the end of both outputs nothing is printed.
        for (long k = d.line + 1; k <= d.line + around; ++k) {
            const bool inExpected = k <= static_cast<long>(expected.size());
            const bool inActual = k <= static_cast<long>(actual.size());
            const std::size_t at = static_cast<std::size_t>(k - 1);
            const bool expectedEnded = inExpected && ended(expected, k, s.checked.expected);
            const bool actualEnded = inActual && ended(actual, k, r.output);
            // The line ends are compared as well: two last lines with the same text, one of them
            // without its newline, are shown as a - and a + row.
            if (inExpected && inActual && expected[at] == actual[at] && expectedEnded == actualEnded) {
                numbered(out, " ", k, expected[at], expectedEnded, width, window);
                continue;
            }
            if (inExpected) {
                numbered(out, "-", k, expected[at], expectedEnded, width, window);
            }
            if (inActual) {
                numbered(out, "+", k, actual[at], actualEnded, width, window);
            }
        }
        out << "    (- expected, as directed-cycles writes it; + what it wrote)\n";
    }
    // A run that read nothing has already been told so above, and is not told twice.
    if (s.checked.session->input.size() > 0 && r.inputRead < s.checked.session->input.size() && s.verdict != Verdict::readNothing) {
        out << "  it read " << r.inputRead << " of the " << s.checked.session->input.size() << " bytes of its input\n";
    }
    if (!CheckReport::statusText(s).empty()) {
        out << "  " << CheckReport::statusText(s) << "\n";
    }
    // A slow session gets its warning in place of the plain time, not beside it.
    const std::string warning = report.slowWarning(s);
    out << "  " << (warning.empty() ? "time: " + report.timeText(s) : warning) << "\n";
    if (!r.errors.empty()) {
        // Each of its lines cut as the lines of output are; what was cut
        // said on the line above them, which none of its text reaches.
        const std::vector<std::string> lines = splitLines(r.errors);
        const std::string cut = report.errorsCut(r);
        // The two notes are joined only where both apply; exactly errorLines lines, with nothing
        // cut, get no note at all.
        std::string about = lines.size() > errorLines ? "the first lines" : "";
        if (!cut.empty()) {
            about += (about.empty() ? "" : "; ") + cut;
        }
        out << "  its standard error" << (about.empty() ? "" : " (" + about + ")") << ":\n";
        const std::size_t text = lineWidth > 4 + 20 ? lineWidth - 4 : 20;
        for (std::size_t k = 0; k < lines.size() && k < errorLines; ++k) {
            out << "    " << visibleWindow(lines[k], 0, text) << "\n";
        }
    }
    // These lines belong to the whole report, not to this session. An open session leaves them
    // out, as neither of its two outcomes is a mistake.
    if (s.verdict != Verdict::open) {
        for (const std::string& line : report.diagnosisLines(false)) {
            out << "  " << line << "\n";
        }
    }
    if (withInput) {
        out << "  its input (" << grouped(s.checked.session->input.size()) << " bytes), to rerun it: "
            << visibleLine(report.commandText()) << " < " << visibleLine(s.checked.session->name) << ".in\n"
            << visibleText(report.shownInput(s));
        // Tested on the input itself, not on its shown form, so that a missing final newline,
        // which matters when rerunning, is stated.
        if (!endsWithLineEnd(s.checked.session->input)) {
            out << noLineEnd << "\n";
        }
    } else {
        out << "  " << visibleLine(report.rerunText(s)) << "\n";
    }
}


// Goes from the whole to the parts: summary and diagnosis, the causes, then the list of sessions.
// The causes hold indices into report.sessions, so the sessions must keep their order while this
// runs.
void writeTextReport(const CheckReport& report, std::ostream& out, std::size_t width) {
    std::size_t longest = 0;
    for (const SessionReport& s : report.sessions) {
        longest = std::max(longest, s.checked.session->name.size());
    }
    out << "checking " << visibleLine(report.commandText()) << " on " << report.sessions.size()
        << (report.sessions.size() == 1 ? " session" : " sessions") << "\n";
    if (report.limits.asRoot) {
        out << "it ran as root (--keep-user): nothing kept it from the machine\n";
    }
    out << report.summary() << "\n";
    for (const std::string& line : report.diagnosisLines(true)) {
        out << line << "\n";
    }
    out << report.perRunText() << "\n";
    // Each group must hold at least one session: its first names the cause and is the one shown in
    // full.
    const std::vector<std::vector<std::size_t>> causes = report.causes();
    for (std::size_t c = 0; c < causes.size(); ++c) {
        const std::vector<std::size_t>& group = causes[c];
        out << "\ncause " << c + 1 << " of " << causes.size() << ": "
            << visibleLine(CheckReport::causeOf(report.sessions[group.front()])) << " (" << group.size()
            << (group.size() == 1 ? " session)" : " sessions)") << "\n";
        writeSessionText(report, report.sessions[group.front()], out, width, false);
        // Starts at 1 because the first of the group has just been written in full.
        for (std::size_t k = 1; k < group.size(); ++k) {
            const SessionReport& s = report.sessions[group[k]];
            out << "  also: " << visibleLine(s.checked.session->name) << " (same cause)";
            // A session can share the cause without a difference in its output, and then has no
            // place to give.
            if (!s.difference.none) {
                out << ", line " << grouped(s.difference.line) << ", column " << grouped(s.difference.column + 1);
            }
            if (report.slow(s)) {
                out << "; " << report.slowWarning(s);
            }
            out << "\n";
        }
    }
    // The list covers every session, those that agree included, which the causes above need not
    // mention.
    out << "\nevery session:\n";
    for (const SessionReport& s : report.sessions) {
        // The longest name bounds the subtraction, so it cannot wrap, and the + 3 leaves at least
        // three dots: with a longest name of 10, a name of 4 gets 9.
        out << "session " << visibleLine(s.checked.session->name) << " "
            << std::string(longest - s.checked.session->name.size() + 3, '.') << " "
            << verdictText(s.verdict, s.checked.actual) << ", " << report.timeText(s);
        // Here the warning is added after the time, so that every row keeps its time in the same
        // place.
        if (report.slow(s)) {
            out << " (" << report.slowWarning(s) << ")";
        }
        out << "\n";
    }
}
