// The report as one offline web page: its style inline, no script, no
// request to any network. For each session that does not agree: its
// verdict, the moment of the first difference and the walkthrough's
// sentence of that step, and the expected and actual lines around it side
// by side, the first differing line marked; then the diagnosis. Everything
// the learner's program printed is in the visible notation and escaped.
#include <algorithm>

#include "check_report.h"
#include "comparison.h"
#include "visible_text.h"

namespace {

// Lines shown before and after the first difference.
constexpr long around = 6;

const char* const style = R"(body{font-family:sans-serif;margin:1.5em;color:#1a1a1a;background:#fff;line-height:1.4}
h1{font-size:1.4em}h2{font-size:1.15em;margin-top:2em}
table{border-collapse:collapse}td,th{padding:.1em .5em;vertical-align:top;text-align:left}
.lines td{font-family:monospace;white-space:pre-wrap;word-break:break-all}
.lines th{border-bottom:1px solid #555}
.num{color:#444;text-align:right}
tr.first td{background:#fde8b0;font-weight:bold}mark{background:none;color:inherit;text-decoration:underline wavy #8b0000}
.agrees{color:#1b5e20}.fails{color:#8b0000}
.verdicts td{border-bottom:1px solid #ddd}
pre{background:#f4f4f4;padding:.5em;white-space:pre-wrap;word-break:break-all}
)";

std::string esc(const std::string& text) {
    return htmlText(text);
}

// marked: the first line that differs, its text in a mark element.
std::string cell(const std::vector<std::string>& lines, long k, bool lastEnded, bool marked) {
    // Lines count from 1, so a k outside the text gives an empty pair of cells instead of reading
    // past the vector. Each call thus fills exactly two columns, and the rows stay aligned when
    // one side is shorter: with 3 expected and 5 actual lines, row 4 is blank on the left only.
    if (k < 1 || k > static_cast<long>(lines.size())) {
        return "<td class=\"num\"></td><td></td>";
    }
    // Just the last line can lack its line end, so lastEnded matters for that one alone. With 3
    // lines and lastEnded false, k = 3 gets "(no line end)" and k = 2 does not.
    const bool ended = k < static_cast<long>(lines.size()) || lastEnded;
    const std::string text =
        escapeMarkup(visibleLine(lines[static_cast<std::size_t>(k - 1)]) + (ended ? "" : "(no line end)"));
    // The text is escaped by now; the mark element has to go on after that, or its tags would show
    // as text.
    return "<td class=\"num\">" + std::to_string(k) + "</td><td>" + (marked ? "<mark>" + text + "</mark>" : text) +
           "</td>";
}

// index: the session's place in the report, its page anchor.
void session(const SessionReport& s, std::size_t index, std::ostream& out) {
    const RunResult& r = s.checked.actual;
    const Difference& d = s.difference;
    const std::string& name = s.checked.session->name;
    // The anchor counts from 1 and must match the link that writeHtmlReport puts in the verdict
    // table: index 0 is "session-1" in both.
    out << "<section>\n<h2 id=\"session-" << index + 1 << "\">" << esc(name) << ": " << esc(verdictText(s.verdict, r))
        << "</h2>\n<p>" << esc(s.checked.session->about) << "</p>\n";
    // A session can fail though no difference was found, since its verdict also covers how the run
    // ended. An incomplete run is then said to agree only as far as it goes.
    if (d.none) {
        out << "<p>Its output agrees" << (r.complete() ? "" : " as far as it goes") << ".</p>\n";
    } else {
        // The column is held from 0 and shown from 1, while the line already counts from 1 and is
        // shown as it is.
        out << "<p>First difference: line " << d.line << ", column " << d.column + 1 << ", at <strong>"
            << esc(s.moment.where) << "</strong>.</p>\n";
        if (!s.moment.sentence.empty()) {
            out << "<p>The walkthrough at that step: " << esc(s.moment.sentence) << "</p>\n";
        }
        const std::vector<std::string> expected = splitLines(s.checked.expected);
        const std::vector<std::string> actual = splitLines(r.output);
        // cell sees only the split lines, so whether the last one was ended is asked here of the
        // whole text.
        const bool expectedEnded = endsWithLineEnd(s.checked.expected);
        const bool actualEnded = endsWithLineEnd(r.output);
        out << "<table class=\"lines\">\n<caption>Expected and actual output around line " << d.line
            << "</caption>\n<tr><th scope=\"col\">line</th><th scope=\"col\">expected (directed-cycles)</th>"
               "<th scope=\"col\">line</th><th scope=\"col\">actual (this program)</th></tr>\n";
        for (long k = std::max(1L, d.line - around); k <= d.line + around; ++k) {
            if (k > static_cast<long>(expected.size()) && k > static_cast<long>(actual.size()) && k > d.line) {
                break;
            }
            out << (k == d.line ? "<tr class=\"first\">" : "<tr>") << cell(expected, k, expectedEnded, k == d.line)
                << cell(actual, k, actualEnded, k == d.line) << "</tr>\n";
            // A side without this line has blank cells in the row above, which could pass for an
            // empty line. This extra row says under that side that its output ended.
            if (k == d.line && (!d.expectedHas || !d.actualHas)) {
                out << "<tr><td></td><td>" << (d.expectedHas ? "" : "(the output ends here)") << "</td><td></td><td>"
                    << (d.actualHas ? "" : "(the output ends here)") << "</td></tr>\n";
            }
        }
        out << "</table>\n<p>The highlighted row, its text underlined, is line " << d.line
            << ", the first that differs.</p>\n";
    }
    if (!r.errors.empty()) {
        // The text is cut before it is escaped, so the cut cannot fall inside an escape such as
        // "&lt;".
        out << "<p>Its standard error:</p>\n<pre>" << esc(shownPart(r.errors, 4096)) << "</pre>\n";
    }
    out << "</section>\n";
}

}  // namespace

// Writes the table of all sessions, then the diagnosis, then a section for each session that
// fails. The stream is not checked here: writeReport in main.cpp flushes it and tests its state
// afterwards.
void writeHtmlReport(const CheckReport& report, std::ostream& out) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<title>directed-cycles-check: " << esc(report.summary()) << "</title>\n<style>" << style
        << "</style>\n</head>\n<body>\n<main>\n<h1>directed-cycles-check</h1>\n<p>Checked <code>"
        << escapeMarkup(visibleLine(report.commandText())) << "</code>: " << esc(report.summary()) << ".</p>\n";
    out << "<table class=\"verdicts\">\n<caption>Sessions</caption>\n<tr><th scope=\"col\">session</th>"
           "<th scope=\"col\">verdict</th></tr>\n";
    for (std::size_t k = 0; k < report.sessions.size(); ++k) {
        const SessionReport& s = report.sessions[k];
        const bool agrees = passes(s.verdict);
        out << "<tr><td>";
        // Sessions that pass get no link, because the last loop writes no section for them. Both
        // places must ask passes(), or a link would lead nowhere.
        if (agrees) {
            out << esc(s.checked.session->name);
        } else {
            out << "<a href=\"#session-" << k + 1 << "\">" << esc(s.checked.session->name) << "</a>";
        }
        out << "</td><td class=\"" << (agrees ? "agrees" : "fails") << "\">" << esc(verdictText(s.verdict, s.checked.actual))
            << "</td></tr>\n";
    }
    out << "</table>\n";
    if (report.status() != 0) {
        out << "<h2>Diagnosis</h2>\n";
        const Diagnosis& d = report.diagnosis;
        if (!d.mistakes.empty()) {
            out << "<p>" << (d.explained ? "Every difference is explained by:" : "In part:") << "</p>\n<ul>\n";
            for (const std::string& id : d.mistakes) {
                out << "<li><code>" << esc(id) << "</code>: " << esc(CheckReport::mistakeSentence(id)) << "</li>\n";
            }
            for (const WordingDifference& w : d.wording) {
                out << "<li>" << esc(w.message) << ": <code>" << escapeMarkup(visibleLine(w.expected))
                    << "</code> written <code>" << escapeMarkup(visibleLine(w.actual)) << "</code></li>\n";
            }
            out << "</ul>\n";
        }
        // Also written after a list of mistakes that explains just part of the difference, so "In
        // part:" is followed by this sentence. Its "below" relies on the sections coming after the
        // diagnosis.
        if (d.mistakes.empty() || !d.explained) {
            out << "<p>No known mistake explains the whole difference; the first differing line of each session is "
                   "shown below.</p>\n";
        }
    }
    // k is the place among all sessions, not among the failing ones: if the first and third fail,
    // their anchors are session-1 and session-3, as in the table's links.
    for (std::size_t k = 0; k < report.sessions.size(); ++k) {
        if (!passes(report.sessions[k].verdict)) {
            session(report.sessions[k], k, out);
        }
    }
    out << "</main>\n</body>\n</html>\n";
}
