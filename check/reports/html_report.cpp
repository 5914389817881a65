// The report as one offline web page: its style inline, no script, no
// request to any network. The summary and the diagnosis come first, then
// a row per session with its verdict and its time against the limit, then
// the sessions that do not agree, grouped by cause: each with its moment
// and the walkthrough's sentence of that step, the expected and actual
// lines around it side by side (cut to a window around the first
// differing column, which is marked), and its input to download. Everything
// the learner's program printed is in the visible notation and escaped.
#include <algorithm>

#include "check_report.h"
#include "comparison.h"
#include "visible_text.h"

extern const char reportStyle[];

namespace {

// Lines shown before and after the first difference.
constexpr long around = 6;
// Each side of the lines is cut to this many characters: the two sides
// then fit a screen 1,366 pixels wide.
constexpr std::size_t sideWidth = 64;
// The bytes of standard error shown.
constexpr std::size_t errorBytes = 4096;

std::string esc(const std::string& text) {
    return htmlText(text);
}

// Visible text as markup: escaped, and each blank marker drawn by the
// style sheet (no font need have the sign).
std::string code(const std::string& visible) {
    static const std::string sign = "\xE2\x90\xA0";
    const std::string escaped = escapeMarkup(visible);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = escaped.find(sign); at != std::string::npos; at = escaped.find(sign, from)) {
        out.append(escaped, from, at - from);
        out += "<span class=\"blank\" title=\"a blank\"> </span>";
        from = at + sign.size();
    }
    return out + escaped.substr(from);
}

// The byte offset of character n of UTF-8 text; its size where it has
// fewer.
std::size_t offsetOf(const std::string& text, std::size_t n) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && k++ == n) {
            return i;
        }
    }
    return text.size();
}

// A line's two cells; marked: the first line that differs, with the
// character at caret (in the shown text) marked.
std::string cell(const std::vector<std::string>& lines, long k, bool lastEnded, std::size_t start, bool marked,
                 std::size_t caret) {
    if (k < 1 || k > static_cast<long>(lines.size())) {
        return "<td class=\"num\"></td><td></td>";
    }
    const bool ended = k < static_cast<long>(lines.size()) || lastEnded;
    const std::string text = shownLine(lines[static_cast<std::size_t>(k - 1)], ended, start, sideWidth);
    std::string shown = code(text);
    if (marked) {
        const std::size_t at = offsetOf(text, caret);
        if (at < text.size()) {
            const std::size_t next = offsetOf(text, caret + 1);
            shown = code(text.substr(0, at)) + "<mark class=\"at\">" + code(text.substr(at, next - at)) + "</mark>" +
                    code(text.substr(next));
        }
    }
    return "<td class=\"num\">" + std::to_string(k) + "</td><td>" + shown + "</td>";
}

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        n |= i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0;
        n |= i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

void lines(const SessionReport& s, std::ostream& out) {
    const Difference& d = s.difference;
    const std::vector<std::string> expected = splitLines(s.checked.expected);
    const std::vector<std::string> actual = splitLines(s.checked.actual.output);
    const bool expectedEnded = endsWithLineEnd(s.checked.expected);
    const bool actualEnded = endsWithLineEnd(s.checked.actual.output);
    const std::size_t start = windowStartOf(s, sideWidth);
    const std::size_t caret = visibleColumn(s) - start + (start > 0 ? 1 : 0);
    out << "<div class=\"scroll\"><table class=\"lines\">\n<caption>Expected and actual output around line "
        << grouped(d.line) << "</caption>\n<tr><th scope=\"col\">line</th><th scope=\"col\">expected (directed-cycles)</th>"
           "<th scope=\"col\">line</th><th scope=\"col\">actual (this program)</th></tr>\n";
    for (long k = std::max(1L, d.line - around); k <= d.line + around; ++k) {
        if (k > static_cast<long>(expected.size()) && k > static_cast<long>(actual.size()) && k > d.line) {
            break;
        }
        out << (k == d.line ? "<tr class=\"first\">" : "<tr>")
            << cell(expected, k, expectedEnded, start, k == d.line, caret)
            << cell(actual, k, actualEnded, start, k == d.line, caret) << "</tr>\n";
        if (k == d.line && (!d.expectedHas || !d.actualHas)) {
            out << "<tr><td></td><td>" << (d.expectedHas ? "" : "(the output ends here)") << "</td><td></td><td>"
                << (d.actualHas ? "" : "(the output ends here)") << "</td></tr>\n";
        }
    }
    out << "</table></div>\n<p>The highlighted row is line " << grouped(d.line)
        << ", the first that differs; its column " << grouped(d.column + 1) << " is marked";
    if (start > 0 || visibleLength(d.expectedLine) > sideWidth || visibleLength(d.actualLine) > sideWidth) {
        out << " (the lines are cut to " << sideWidth << " characters around it, \xE2\x80\xA6 where cut)";
    }
    out << ".</p>\n";
}

void input(const CheckReport& report, const SessionReport& s, std::ostream& out) {
    const std::string& text = s.checked.session->input;
    const std::string file = s.checked.session->name + ".in";
    out << "<details open>\n<summary>Its input (" << grouped(text.size()) << " bytes)</summary>\n<pre>"
        << esc(report.shownInput(s)) << "</pre>\n<p>";
    if (text.size() <= shownBytes) {
        out << "<a download=\"" << esc(file) << "\" href=\"data:application/octet-stream;base64," << base64(text)
            << "\">Download " << esc(file) << "</a>, or select the text above to copy it; then rerun it: <code>"
            << escapeMarkup(visibleLine(report.commandText() + " < " + file)) << "</code>";
    } else {
        out << "The whole of it: <code>" << escapeMarkup(visibleLine(report.printInputCommand(s) + " > " + file))
            << "</code>";
    }
    out << "</p>\n</details>\n";
}

// index: the session's place in the report, its page anchor.
void session(const CheckReport& report, std::size_t index, std::ostream& out) {
    const SessionReport& s = report.sessions[index];
    const RunResult& r = s.checked.actual;
    const Difference& d = s.difference;
    out << "<section>\n<h3 id=\"session-" << index + 1 << "\">" << esc(s.checked.session->name) << ": "
        << esc(verdictText(s.verdict, r)) << "</h3>\n<p>" << esc(s.checked.session->about) << "</p>\n";
    if (!CheckReport::statusText(s).empty()) {
        out << "<p>Its " << esc(CheckReport::statusText(s)) << ".</p>\n";
    }
    const std::string warning = report.slowWarning(s);
    out << (warning.empty() ? "<p>Time: " + report.timeText(s) : "<p class=\"slow\">It " + warning) << ".</p>\n";
    if (d.none) {
        out << "<p>Its output agrees" << (r.complete() ? "" : " as far as it goes") << ".</p>\n";
    } else {
        out << "<p>First difference: line " << grouped(d.line) << ", column " << grouped(d.column + 1)
            << ", at <strong>" << esc(s.moment.where) << "</strong>.</p>\n";
        if (!s.moment.sentence.empty()) {
            out << "<p>The walkthrough at that step: " << esc(s.moment.sentence) << "</p>\n";
        }
        if (!report.placeInRun(s).empty()) {
            out << "<p>In your run, as the mistake named makes it: <strong>" << esc(report.placeInRun(s))
                << "</strong>.</p>\n";
        }
        lines(s, out);
    }
    if (!r.errors.empty()) {
        // What was cut is said outside the block of its text.
        const std::string shown = shownPart(r.errors, errorBytes);
        out << "<p>Its standard error:</p>\n<pre>" << esc(shown) << "</pre>\n";
        if (shown.size() < r.errorBytes) {
            out << "<p>Its standard error is cut there: the first " << grouped(shown.size()) << " of its "
                << grouped(r.errorBytes) << " bytes are shown.</p>\n";
        }
    }
    input(report, s, out);
    out << "</section>\n";
}

}  // namespace

void writeHtmlReport(const CheckReport& report, std::ostream& out) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<title>directed-cycles-check: " << esc(report.summary()) << "</title>\n<style>" << reportStyle
        << "</style>\n</head>\n<body>\n<main>\n<h1>directed-cycles-check</h1>\n<p>Checked <code>"
        << escapeMarkup(visibleLine(report.commandText())) << "</code>: <strong>" << esc(report.summary())
        << "</strong>.</p>\n<p class=\"limits\">" << esc(report.perRunText()) << ".</p>\n";
    if (report.status() != 0) {
        out << "<section class=\"diagnosis\">\n<h2>Diagnosis</h2>\n";
        // The lines every format says, a paragraph each; those set in, a list under it.
        bool inList = false;
        for (const std::string& line : report.diagnosisLines(true)) {
            const bool setIn = line.compare(0, 2, "  ") == 0;
            if (setIn != inList) {
                out << (setIn ? "<ul>\n" : "</ul>\n");
                inList = setIn;
            }
            const std::string text = line.substr(line.find_first_not_of(' '));
            out << (setIn ? "<li>" : "<p>") << code(text) << (setIn ? "</li>\n" : "</p>\n");
        }
        if (inList) {
            out << "</ul>\n";
        }
        out << "</section>\n";
    }
    out << "<table class=\"verdicts\">\n<caption>Sessions</caption>\n<tr><th scope=\"col\">session</th>"
           "<th scope=\"col\">verdict</th><th scope=\"col\">time of its limit</th></tr>\n";
    for (std::size_t k = 0; k < report.sessions.size(); ++k) {
        const SessionReport& s = report.sessions[k];
        const bool agrees = passes(s.verdict);
        out << "<tr><td>";
        if (agrees) {
            out << esc(s.checked.session->name);
        } else {
            out << "<a href=\"#session-" << k + 1 << "\">" << esc(s.checked.session->name) << "</a>";
        }
        out << "</td><td class=\"" << (agrees ? "agrees" : "fails") << "\">" << esc(verdictText(s.verdict, s.checked.actual))
            << "</td>";
        const std::string warning = report.slowWarning(s);
        out << (warning.empty() ? "<td>" + report.timeText(s) : "<td class=\"slow\">" + warning) << "</td></tr>\n";
    }
    out << "</table>\n";
    const std::vector<std::vector<std::size_t>> causes = report.causes();
    for (std::size_t c = 0; c < causes.size(); ++c) {
        out << "<h2>Cause " << c + 1 << " of " << causes.size() << ": "
            << esc(CheckReport::causeOf(report.sessions[causes[c].front()])) << " (" << causes[c].size()
            << (causes[c].size() == 1 ? " session" : " sessions") << ")</h2>\n";
        for (std::size_t k : causes[c]) {
            session(report, k, out);
        }
    }
    out << "</main>\n</body>\n</html>\n";
}
