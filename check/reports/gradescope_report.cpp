// The results.json that Gradescope's autograder reads: a test per
// behaviour (or per session) as Scoring makes them, each with why it lost
// its points and the report of each session that counts against it; the
// score is the sum of the tests'. Strings are valid UTF-8 and what the
// learner's program printed is in the visible notation; a test's output is
// cut at a line end, a line saying so.
#include <sstream>

#include "check_report.h"
#include "comparison.h"
#include "scoring.h"
#include "visible_text.h"

namespace {

std::string str(const std::string& text) {
    return visibleJsonString(validUtf8(text));
}

// The session's details as the text report tells them.
std::string sessionText(const CheckReport& report, const SessionReport& s) {
    std::ostringstream text;
    writeSessionText(report, s, text, fixedWidth, true);
    // Without the empty line that parts it from others in the text report.
    return text.str().substr(1);
}

// The tests of Scoring, as the entries of "tests".
void writeTests(const CheckReport& report, const std::vector<ScoredTest>& tests, std::ostream& out) {
    for (std::size_t k = 0; k < tests.size(); ++k) {
        const ScoredTest& t = tests[k];
        std::string output = t.output;
        for (const SessionReport* s : t.against) {
            output += "\n" + sessionText(report, *s);
        }
        out << (k > 0 ? "," : "") << "\n    {\"name\": " << str(t.name) << ", \"status\": \""
            << (t.passed ? "passed" : "failed") << "\", \"score\": " << pointsText(t.score)
            << ", \"max_score\": " << pointsText(t.maxScore) << ", \"visibility\": \""
            << visibilityName(t.visibility) << "\", \"output\": " << str(cutAtLine(output, 2 * shownBytes)) << "}";
    }
}

}  // namespace

void writeGradescopeReport(const CheckReport& report, std::ostream& out, const ScoreRules& rules) {
    const std::vector<ScoredTest> tests = scoredTests(report, rules);
    std::string summary = report.summary() + "\n" + report.perRunText() + "\n";
    for (const std::string& line : report.diagnosisLines(true)) {
        summary += line + "\n";
    }
    out << "{\n  \"score\": " << pointsText(totalScore(tests)) << ",\n  \"output\": " << str(summary)
        << ",\n  \"tests\": [";
    writeTests(report, tests, out);
    out << "\n  ]\n}\n";
}
