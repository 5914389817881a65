// The report as JUnit XML, for CI systems: one testsuite, one testcase per
// session; a session that differs or exits non-zero is a failure, one that
// crashed or overran a limit an error. Everything the learner's program
// printed is character data with its markup escaped and any character XML
// forbids (and every invisible one) in the visible notation; it is cut at
// shownBytes, with a mark. A failure holds the session's details as the
// text report tells them, and its input.
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "check_report.h"
#include "comparison.h"
#include "visible_text.h"

namespace {

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

bool isError(Verdict v) {
    return v == Verdict::crashed || v == Verdict::timedOut || v == Verdict::outputLimit;
}

// A learner's text (its output or standard error, of whole bytes in
// all) as character data: at most shownBytes of it, and a mark after it
// where it is cut, which the notation keeps its text from forging.
std::string learnerData(const std::string& text, std::uint64_t whole) {
    const std::string shown = shownPart(text);
    std::string data = xmlText(shown);
    if (shown.size() < whole) {
        data += (endsWithLineEnd(shown) ? "" : "\n") + escapeMarkup(cutMark(shown.size(), whole)) + "\n";
    }
    return data;
}

// The session's details as the text report tells them, its input with
// them: the same words as every other report.
std::string failureText(const CheckReport& report, const SessionReport& s) {
    std::ostringstream text;
    writeSessionText(report, s, text, fixedWidth, true);
    return text.str();
}

}  // namespace

void writeJunitReport(const CheckReport& report, std::ostream& out) {
    std::size_t failures = 0, errors = 0;
    double total = 0;
    for (const SessionReport& s : report.sessions) {
        failures += !passes(s.verdict) && !isError(s.verdict);
        errors += isError(s.verdict);
        total += s.seconds;
    }
    const std::string counts = " tests=\"" + std::to_string(report.sessions.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"" + std::to_string(errors) + "\" time=\"" +
                               seconds(total) + "\"";
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites name=\"directed-cycles-check\"" << counts << ">\n"
        << "  <testsuite name=\"" << xmlText(report.commandText()) << "\"" << counts << " skipped=\"0\">\n";
    out << "    <properties>\n";
    if (report.status() != 0) {
        for (const std::string& id : report.diagnosis.mistakes) {
            out << "      <property name=\"diagnosis\" value=\"" << xmlText(id) << "\"/>\n";
        }
    }
    out << "      <property name=\"time-limit\" value=\"" << report.limits.timeout << "\"/>\n"
        << "      <property name=\"per-run-limits\" value=\"" << xmlText(report.perRunText()) << "\"/>\n"
        << "    </properties>\n";
    for (const SessionReport& s : report.sessions) {
        out << "    <testcase name=\"" << xmlText(s.checked.session->name) << "\" classname=\"directed-cycles-check\" time=\""
            << seconds(s.seconds) << "\">\n";
        if (!passes(s.verdict)) {
            const char* tag = isError(s.verdict) ? "error" : "failure";
            std::string message = verdictText(s.verdict, s.checked.actual);
            if (!s.difference.none) {
                message += " at line " + std::to_string(s.difference.line) + ": " + s.moment.where;
            }
            out << "      <" << tag << " message=\"" << escapeMarkup(message) << "\" type=\"" << verdictId(s.verdict) << "\">"
                << escapeMarkup(cutAtLine(failureText(report, s), 2 * shownBytes)) << "</" << tag << ">\n";
            const std::string& output = s.checked.actual.output;
            out << "      <system-out>" << learnerData(output, output.size()) << "</system-out>\n";
        } else {
            const std::string warning = report.slowWarning(s);
            out << "      <system-out>agrees, " << escapeMarkup(warning.empty() ? report.timeText(s) : warning)
                << "</system-out>\n";
            if (!s.checked.actual.errors.empty()) {
                out << "      <system-err>" << learnerData(s.checked.actual.errors, s.checked.actual.errorBytes)
                    << "</system-err>\n";
            }
        }
        out << "    </testcase>\n";
    }
    out << "  </testsuite>\n</testsuites>\n";
}
