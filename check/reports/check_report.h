// What every report of a check writes out: the command checked, each
// session's report in catalogue order, and the diagnosis. The writers
// (text, JSON, JUnit XML, Gradescope, the page) only write it out, each in
// time linear in what it shows: the lines around each first difference,
// and at most shownBytes of each output copied whole.
#ifndef DIRECTED_CYCLES_CHECK_CHECK_REPORT_H
#define DIRECTED_CYCLES_CHECK_CHECK_REPORT_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "diagnosis.h"
#include "runner.h"
#include "session_check.h"

struct ScoreRules;

struct CheckReport {
    std::vector<std::string> command;
    RunLimits limits;
    std::vector<SessionReport> sessions;
    Diagnosis diagnosis;
    // Whether what the exercise leaves open was compared too.
    bool strict = false;
    // How many more sessions of the catalogue were run for the diagnosis
    // alone, and how many it was made on in all.
    std::size_t alsoRun = 0;
    std::size_t diagnosedSessions = 0;
    // --save-inputs: where each session's input was written, as NAME.in;
    // empty where none was.
    std::string inputsFolder;
    // The options that choose the sessions (--generated, --seed, --input,
    // --no-catalogue), for a command that prints one session's input.
    std::vector<std::string> sessionOptions;

    // The bounds on a run as a whole that held for every run of the
    // learner's program.
    PerRunLimits perRunLimits() const;
    // What they were and whether they held, as one line that every report
    // says: "per-run limits: memory 128 MiB, 64 processes (cgroup v1)", or
    // "per-run limits did not hold for ...".
    std::string perRunText() const;

    // How many sessions agree.
    std::size_t agreeing() const;
    // The exit status the check ends with: 0 when every session agrees
    // (where the exercise fixes the output), else 1.
    int status() const { return agreeing() == sessions.size() ? 0 : 1; }
    // The command as one line, each word quoted where the shell would need it.
    std::string commandText() const;
    // The sentence of a mistake id; the id itself where unknown.
    static std::string mistakeSentence(const std::string& id);
    // "13 sessions: 11 agree, 1 differs, 1 crashed".
    std::string summary() const;

    // The diagnosis, a line each, as every report states it at its top
    // (top: where the first unexplained difference is) and in the text of
    // each session that does not agree; none where all agree.
    std::vector<std::string> diagnosisLines(bool top) const;

    // The sessions that do not agree, grouped by their cause, each group in
    // the order of the sessions and the groups in the order of their first.
    std::vector<std::vector<std::size_t>> causes() const;
    // The cause of a session that does not agree: its verdict and the kind
    // of moment its first difference falls in ("differs at entry, pair N:
    // the listing after it, the line of vertex N"). Two sessions with the
    // same cause are grouped.
    static std::string causeOf(const SessionReport& s);

    // Where the mistakes named put the session's first difference in the
    // learner's own run; empty where no model's mistake is named.
    std::string placeInRun(const SessionReport& s) const;
    // "0.42 s of 10 s".
    std::string timeText(const SessionReport& s) const;
    // The session's own time limit: --timeout, times its scale.
    double timeLimit(const SessionReport& s) const;
    // Whether the run took more than half its time limit, and so might
    // time out on a slower machine.
    bool slow(const SessionReport& s) const;
    // "took 6.1 s of its 10 s limit: a slower machine may time it out";
    // empty where it is not slow.
    std::string slowWarning(const SessionReport& s) const;
    // "its exit status: 3; directed-cycles': 0"; empty where they agree
    // (or the run did not exit).
    static std::string statusText(const SessionReport& s);
    // How to get the session's input: "rerun it: CMD < DIR/NAME.in" or
    // "its input: directed-cycles-check --print-input=NAME > NAME.in".
    std::string rerunText(const SessionReport& s) const;
    // The session's input cut at shownBytes, with a line saying so and how
    // to print the whole where it is cut.
    std::string shownInput(const SessionReport& s) const;
    // The command that prints the whole of the session's input.
    std::string printInputCommand(const SessionReport& s) const;
    // "cut at 1 MiB; 9,873 bytes more" where the run's
    // standard error was cut at its limit; else empty.
    std::string errorsCut(const RunResult& r) const;
};

// The bounds of what a report shows of a learner's text, whatever it
// prints (the manual page's REPORT SIZES says them):
// - at most this much of its output, of its standard error, or of any
//   line of either, is copied into any report; the rest is said to be cut;
constexpr std::size_t shownBytes = 64 * 1024;
// - a line quoted inside a sentence is cut to this many characters;
constexpr std::size_t quotedWidth = 200;
// - a line around a difference to a window of about this many
//   characters, in the reports that are not for a terminal;
constexpr std::size_t fixedWidth = 160;
// - and the text report, on the widest terminal, to this many.
constexpr std::size_t widestReport = 1000;

// text cut at about limit bytes, at a line end where one is near, and
// never inside a character.
std::string shownPart(const std::string& text, std::size_t limit = shownBytes);
// The mark after a learner's text cut to its first kept of whole bytes:
// "⟨cut: the first 65,536 of its 9,873,000 bytes⟩".
std::string cutMark(std::uint64_t kept, std::uint64_t whole);
// A report's text (of the checker's own lines, the learner's within them)
// cut at a line end before limit bytes, a line saying how much more was
// cut after it: never inside a line.
std::string cutAtLine(const std::string& text, std::size_t limit);
// "2 GiB", "64 MiB", "12 KiB", "1,000 bytes".
std::string sizeText(std::uint64_t bytes);
// The annotation after a line that has no line end.
constexpr const char* noLineEnd = "\xE2\x9F\xA8no line end\xE2\x9F\xA9";  // ⟨no line end⟩

// The width of the text report: where it goes to standard output
// (toTerminal) and that is a terminal, COLUMNS where set, else the
// terminal's own, at most widestReport; into a file or a pipe, 100.
std::size_t textReportWidth(bool toTerminal);

// width: of the whole line, line numbers included.
void writeTextReport(const CheckReport& report, std::ostream& out, std::size_t width = 100);
// One session's details as the text report tells them, ending with what
// the diagnosis says of it; withInput: the input itself, shown, rather
// than how to get it.
void writeSessionText(const CheckReport& report, const SessionReport& s, std::ostream& out, std::size_t width,
                      bool withInput);
// The first differing column's place in the visible line, in characters.
std::size_t visibleColumn(const SessionReport& s);
// Where the window over the lines around the session's first difference
// starts, in characters of a visible line, for width characters of text.
std::size_t windowStartOf(const SessionReport& s, std::size_t width);
// A line of output in the visible notation, cut to the window of width
// characters at start (a line that ends before it by its own end),
// "⟨no line end⟩" after it where it has none. Linear in the characters up
// to the window's end (and, where start is past 0, in the line).
std::string shownLine(const std::string& line, bool ended, std::size_t start, std::size_t width);
// "9,873".
std::string grouped(std::uint64_t n);
void writeJsonReport(const CheckReport& report, std::ostream& out);
void writeJunitReport(const CheckReport& report, std::ostream& out);
// A test per behaviour, or per session, as the rules say (scoring.h).
void writeGradescopeReport(const CheckReport& report, std::ostream& out, const ScoreRules& rules);
void writeHtmlReport(const CheckReport& report, std::ostream& out);

#endif
