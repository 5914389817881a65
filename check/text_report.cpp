// The report for a terminal, as a test runner prints one: a line per
// session, then the details of each that does not agree, a summary, and
// the diagnosis. Everything the learner's program printed is in the
// visible notation: no byte of it reaches the terminal raw.
#include <algorithm>
#include <cstdint>
#include <sstream>

#include "check_report.h"
#include "comparison.h"
#include "visible_text.h"

namespace {

// Lines shown before and after the first difference.
constexpr long around = 2;
// Lines of standard error shown.
constexpr std::size_t errorLines = 10;

// The width in characters of UTF-8 text.
std::size_t textWidth(const std::string& s) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such
    // as é counts once. Wide and combining characters count as one each.
    std::size_t n = 0;
    for (char c : s) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

// The width of the line numbers shown: at least 5 digits.
std::size_t numberWidth(long largest) {
    // The largest number to be shown decides: 42 gives 5, and 1234567 gives 7.
    return std::max<std::size_t>(5, std::to_string(largest).size());
}

// Prints one line of the comparison with its number aligned right: 42 in a width of 5 gets three
// spaces before it. The min() keeps the unsigned subtraction from wrapping round when the number
// is wider than width. ended is false for a last line without a line end, a difference that would
// otherwise be invisible.
void numbered(std::ostream& out, const char* mark, long number, const std::string& line, bool ended, std::size_t width) {
    const std::string digits = std::to_string(number);
    out << "    " << mark << ' ' << std::string(width - std::min(width, digits.size()), ' ') << digits << " | "
        << visibleLine(line) << (ended ? "" : "(no line end)") << '\n';
}

// "1.5 s", "10 s"; "64 MiB", "1000 bytes".
std::string seconds(double s) {
    // The stream's default format gives up to six significant digits and no trailing zeros.
    std::ostringstream text;
    text << s << " s";
    return text.str();
}

// Picks the largest unit that divides the size exactly, so nothing is rounded: 1.5 MiB is written
// as 1536 KiB, and 1000 as bytes.
std::string size(std::uint64_t bytes) {
    if (bytes % (1u << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    if (bytes % 1024 == 0) {
        return std::to_string(bytes >> 10) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

// Writes what went wrong in one session: first how the program ended, then where its output parted
// from the expected one, then what it left unread and its standard error. These parts are
// independent, so a crash can be followed by a difference as well.
void details(const SessionReport& s, const RunLimits& limits, std::ostream& out) {
    const RunResult& r = s.checked.actual;
    const Difference& d = s.difference;
    // A name and its line may come from a file's name (--input).
    out << "\n" << visibleLine(s.checked.session->name) << ": " << verdictText(s.verdict, r) << "\n";
    out << "  " << visibleLine(s.checked.session->about) << "\n";
    if (s.verdict == Verdict::exitedNonZero) {
        out << "  directed-cycles exits with status " << s.expectedStatus << " here\n";
    } else if (s.verdict == Verdict::timedOut) {
        out << "  it was still running after the time limit (" << seconds(limits.timeout)
            << "), and was killed with its process group\n";
    } else if (s.verdict == Verdict::outputLimit) {
        out << "  it wrote more than the output limit (" << size(limits.maxOutput)
            << "), and was killed with its process group\n";
    } else if (s.verdict == Verdict::readNothing) {
        out << "  it read none of the " << s.checked.session->input.size() << " bytes of its input\n";
    } else if (s.verdict == Verdict::closedOutput) {
        out << "  it closed its standard output before it ended\n";
    }
    if (d.none) {
        // An incomplete run can match all the expected output and still not have ended properly,
        // hence the reservation.
        out << "  its output agrees" << (r.complete() ? "" : " as far as it goes") << "\n";
    } else if (d.actualIsPrefix && !r.complete()) {
        // A run cut short is not shown as a line that differs, since what it did write was right.
        // Lines count from 1 but column from 0, so 1 is added for the reader.
        out << "  its output agrees up to where it stops: line " << d.line << ", column " << d.column + 1 << "\n";
        out << "  it stopped in " << s.moment.where << "\n";
    } else {
        out << "  first difference: line " << d.line << ", column " << d.column + 1 << "\n";
        out << "  the moment: " << s.moment.where << "\n";
        if (!s.moment.sentence.empty()) {
            out << "  that step: " << s.moment.sentence << "\n";
        }
        const std::vector<std::string> expected = splitLines(s.checked.expected);
        const std::vector<std::string> actual = splitLines(r.output);
        // The last line that can be printed is d.line + around, so its number sets the width for
        // the whole excerpt and the bars stay aligned.
        const std::size_t width = numberWidth(d.line + around);
        for (long k = std::max(1L, d.line - around); k < d.line; ++k) {
            numbered(out, " ", k, expected[static_cast<std::size_t>(k - 1)], true, width);
        }
        if (d.expectedHas) {
            numbered(out, "-", d.line, d.expectedLine, d.expectedEnded, width);
        } else {
            out << "    - " << std::string(width, ' ') << " (expected: the output ends here)\n";
        }
        if (d.actualHas) {
            numbered(out, "+", d.line, d.actualLine, d.actualEnded, width);
        } else {
            out << "    + " << std::string(width, ' ') << " (actual: the output ends here)\n";
        }
        // column counts bytes of the raw line, while the screen shows visible notation, which may
        // be longer. So the part before the difference is converted first and its characters are
        // counted. The min() covers a column past the end of the expected line.
        const std::string before = visibleLine(d.expectedLine.substr(0, std::min(d.column, d.expectedLine.size())));
        // The 4 spaces and width + 5 add up to what numbered() writes before the text: 4 spaces,
        // the mark, a space, the number and " | ". Changing that layout means changing this sum.
        out << "    " << std::string(width + 5 + textWidth(before), ' ') << "^\n";
        // The lines after it: once where the two agree there, else each.
        const auto ended = [](const std::vector<std::string>& lines, long k, const std::string& text) {
            return k < static_cast<long>(lines.size()) || endsWithLineEnd(text);
        };
        for (long k = d.line + 1; k <= d.line + around; ++k) {
            const bool inExpected = k <= static_cast<long>(expected.size());
            const bool inActual = k <= static_cast<long>(actual.size());
            const std::size_t at = static_cast<std::size_t>(k - 1);
            const bool expectedEnded = inExpected && ended(expected, k, s.checked.expected);
            const bool actualEnded = inActual && ended(actual, k, r.output);
            // Lines are paired by number, with no attempt to realign. After one extra line in the
            // learner's output, the following lines show as - and + pairs even if they are the
            // same text one line lower.
            if (inExpected && inActual && expected[at] == actual[at] && expectedEnded == actualEnded) {
                numbered(out, " ", k, expected[at], expectedEnded, width);
                continue;
            }
            if (inExpected) {
                numbered(out, "-", k, expected[at], expectedEnded, width);
            }
            if (inActual) {
                numbered(out, "+", k, actual[at], actualEnded, width);
            }
        }
        out << "    (- expected, as directed-cycles writes it; + what it wrote)\n";
    }
    // Input left unread can explain an early stop. A program that read nothing has already been
    // told so above.
    if (s.checked.session->input.size() > 0 && r.inputRead < s.checked.session->input.size() && s.verdict != Verdict::readNothing) {
        out << "  it read " << r.inputRead << " of the " << s.checked.session->input.size() << " bytes of its input\n";
    }
    if (!r.errors.empty()) {
        const std::vector<std::string> lines = splitLines(r.errors);
        out << "  its standard error" << (lines.size() > errorLines ? " (the first lines)" : "") << ":\n";
        // Cut to errorLines so that a program flooding standard error cannot bury the rest of the
        // report.
        for (std::size_t k = 0; k < lines.size() && k < errorLines; ++k) {
            out << "    " << visibleLine(lines[k]) << "\n";
        }
    }
}

}  // namespace

// Prints from the general to the particular: a line per session, details of those that do not
// agree, the summary, then the diagnosis. It works on a finished report and runs nothing itself.
void writeTextReport(const CheckReport& report, std::ostream& out) {
    std::size_t longest = 0;
    for (const SessionReport& s : report.sessions) {
        longest = std::max(longest, s.checked.session->name.size());
    }
    out << "checking " << visibleLine(report.commandText()) << " on " << report.sessions.size()
        << (report.sessions.size() == 1 ? " session" : " sessions") << "\n";
    if (report.limits.asRoot) {
        out << "it ran as root (--keep-user): nothing kept it from the machine\n";
    }
    for (const SessionReport& s : report.sessions) {
        // The dots bring the verdicts into one column: with a longest name of 10, a name of 4 gets
        // 9 dots and the longest gets 3.
        out << "session " << visibleLine(s.checked.session->name) << " " << std::string(longest - s.checked.session->name.size() + 3, '.')
            << " " << verdictText(s.verdict, s.checked.actual) << "\n";
    }
    for (const SessionReport& s : report.sessions) {
        if (s.verdict != Verdict::agrees) {
            details(s, report.limits, out);
        }
    }
    out << "\n" << report.summary() << "\n";
    // Status 0 ends the report after the summary, without a diagnosis. The details above go by the
    // verdict alone, so they can appear even then.
    if (report.status() == 0) {
        return;
    }
    const Diagnosis& d = report.diagnosis;
    if (!d.mistakes.empty()) {
        out << (d.explained ? "diagnosis: every difference is explained by:\n" : "diagnosis: in part:\n");
        for (const std::string& id : d.mistakes) {
            out << "  " << id << ": " << CheckReport::mistakeSentence(id) << "\n";
        }
        // The changed messages are listed beneath the mistakes, the expected wording first and the
        // learner's second.
        for (const WordingDifference& w : d.wording) {
            out << "    " << w.message << ": \"" << visibleLine(w.expected) << "\" written \"" << visibleLine(w.actual)
                << "\"\n";
        }
    }
    // Reached with no mistake found, or after a partial diagnosis. Only the first session that
    // does not agree is named, as a place to start; its details were printed above. The line is
    // left out where the output agreed and the ending was at fault.
    if (d.mistakes.empty() || !d.explained) {
        for (const SessionReport& s : report.sessions) {
            if (s.verdict != Verdict::agrees) {
                out << "diagnosis: no known mistake explains the whole difference; the first is in session "
                    << visibleLine(s.checked.session->name);
                if (!s.difference.none) {
                    out << ", line " << s.difference.line;
                }
                out << " (above)\n";
                break;
            }
        }
    }
}
