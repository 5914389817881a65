// The results.json that Gradescope's autograder reads: a test per session,
// worth a point, passed or failed, with its report as output; the score
// is the sessions that agree. A failed test's output is the session's
// details as the text report tells them, with its input. Strings are valid
// UTF-8 and what the learner's program printed is in the visible notation.
#include <sstream>

#include "check_report.h"
#include "comparison.h"
#include "visible_text.h"

namespace {

std::string str(const std::string& text) {
    return jsonString(validUtf8(text));
}

// The session's details as the text report tells them.
std::string sessionText(const CheckReport& report, const SessionReport& s) {
    std::ostringstream text;
    writeSessionText(report, s, text, fixedWidth, true);
    // Without the empty line that parts it from others in the text report.
    return text.str().substr(1);
}

std::string passedText(const CheckReport& report, const SessionReport& s) {
    const std::string warning = report.slowWarning(s);
    return "agrees, " + (warning.empty() ? report.timeText(s) : warning);
}

}  // namespace

void writeGradescopeReport(const CheckReport& report, std::ostream& out) {
    std::string summary = report.summary() + "\n";
    for (const std::string& line : report.diagnosisLines(true)) {
        summary += line + "\n";
    }
    out << "{\n  \"score\": " << report.agreeing() << ",\n  \"output\": " << str(summary)
        << ",\n  \"tests\": [";
    for (std::size_t k = 0; k < report.sessions.size(); ++k) {
        const SessionReport& s = report.sessions[k];
        const bool passed = passes(s.verdict);
        out << (k > 0 ? "," : "") << "\n    {\"name\": " << str(s.checked.session->name + ": " + s.checked.session->about)
            << ", \"status\": \"" << (passed ? "passed" : "failed") << "\", \"score\": " << (passed ? 1 : 0)
            << ", \"max_score\": 1, \"output\": " << str(passed ? passedText(report, s) : shownPart(sessionText(report, s), 2 * shownBytes)) << "}";
    }
    out << "\n  ]\n}\n";
}
