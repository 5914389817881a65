// The report as JUnit XML, for CI systems: one testsuite, one testcase per
// session; a session that differs or exits non-zero is a failure, one that
// crashed or overran a limit an error. Everything the learner's program
// printed is character data with its markup escaped and any character XML
// forbids in the visible notation; it is cut at shownBytes.
#include <cstdio>

#include "check_report.h"
#include "comparison.h"
#include "visible_text.h"

namespace {

// Three decimals, so 1.5 becomes "1.500". snprintf cuts a longer number to the buffer instead of
// running over it.
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

// Decides both the counts and the element written for a session, which keeps the two in step. A
// failing verdict not named here is a failure.
bool isError(Verdict v) {
    return v == Verdict::crashed || v == Verdict::timedOut || v == Verdict::outputLimit;
}

// Returns plain text with nothing escaped; writeJunitReport escapes the whole once as it writes
// it. The verdict line is there even when the output has no difference.
std::string failureText(const SessionReport& s) {
    const Difference& d = s.difference;
    std::string text = verdictText(s.verdict, s.checked.actual) + "\n";
    if (!d.none) {
        text += "first difference: line " + std::to_string(d.line) + ", column " + std::to_string(d.column + 1) + "\n";
        text += "the moment: " + s.moment.where + "\n";
        if (!s.moment.sentence.empty()) {
            text += "that step: " + s.moment.sentence + "\n";
        }
        // Three cases: no such line, a line without its end, a whole line. If the texts differ
        // only in a final line end, this note is what tells the two lines apart.
        text += "expected: " + (d.expectedHas ? visibleLine(d.expectedLine) + (d.expectedEnded ? "" : "(no line end)") : "(the output ends here)") + "\n";
        text += "actual:   " + (d.actualHas ? visibleLine(d.actualLine) + (d.actualEnded ? "" : "(no line end)") : "(the output ends here)") + "\n";
    }
    return text;
}

}  // namespace

void writeJunitReport(const CheckReport& report, std::ostream& out) {
    // The totals are attributes of the opening tags, so they are gathered in a pass of their own
    // before anything is written.
    std::size_t failures = 0, errors = 0;
    double total = 0;
    for (const SessionReport& s : report.sessions) {
        // Each condition adds 0 or 1, and errors are kept out of failures so that no session
        // counts twice. Of five sessions, one crashed and one differing give failures 1 and errors
        // 1.
        failures += !passes(s.verdict) && !isError(s.verdict);
        errors += isError(s.verdict);
        total += s.seconds;
    }
    // With a single testsuite, its counts are also those of the enclosing testsuites, so both tags
    // share this string.
    const std::string counts = " tests=\"" + std::to_string(report.sessions.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"" + std::to_string(errors) + "\" time=\"" +
                               seconds(total) + "\"";
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites name=\"directed-cycles-check\"" << counts << ">\n"
        << "  <testsuite name=\"" << xmlText(report.commandText()) << "\"" << counts << " skipped=\"0\">\n";
    if (report.status() != 0 && !report.diagnosis.mistakes.empty()) {
        out << "    <properties>\n";
        for (const std::string& id : report.diagnosis.mistakes) {
            out << "      <property name=\"diagnosis\" value=\"" << xmlText(id) << "\"/>\n";
        }
        out << "    </properties>\n";
    }
    for (const SessionReport& s : report.sessions) {
        out << "    <testcase name=\"" << xmlText(s.checked.session->name) << "\" classname=\"directed-cycles-check\" time=\""
            << seconds(s.seconds) << "\">\n";
        // A testcase with no child element is how JUnit XML tells a pass, so nothing is added for
        // a session that agrees.
        if (!passes(s.verdict)) {
            const char* tag = isError(s.verdict) ? "error" : "failure";
            std::string message = verdictText(s.verdict, s.checked.actual);
            if (!s.difference.none) {
                message += " at line " + std::to_string(s.difference.line) + ": " + s.moment.where;
            }
            out << "      <" << tag << " message=\"" << escapeMarkup(message) << "\" type=\"" << verdictId(s.verdict) << "\">"
                << escapeMarkup(failureText(s)) << "</" << tag << ">\n";
            // Cut first and escaped after, so that no escape is split. This element is written
            // even for empty output, the one for standard error only when there is some.
            out << "      <system-out>" << xmlText(shownPart(s.checked.actual.output)) << "</system-out>\n";
            if (!s.checked.actual.errors.empty()) {
                out << "      <system-err>" << xmlText(shownPart(s.checked.actual.errors)) << "</system-err>\n";
            }
        }
        out << "    </testcase>\n";
    }
    out << "  </testsuite>\n</testsuites>\n";
}
