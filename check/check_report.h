// What every report of a check writes out: the command checked, each
// session's report in catalogue order, and the diagnosis. The writers
// (text, JSON, JUnit XML, Gradescope, the page) only write it out, each in
// time linear in what it shows: the lines around each first difference,
// and at most shownBytes of each output copied whole.
#ifndef DIRECTED_CYCLES_CHECK_CHECK_REPORT_H
#define DIRECTED_CYCLES_CHECK_CHECK_REPORT_H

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
};

// At most this much of a learner's output or errors is copied into a
// JUnit, Gradescope or page report: the rest is said to be cut.
constexpr std::size_t shownBytes = 64 * 1024;
// text cut at about limit bytes, at a line end where one is near.
std::string shownPart(const std::string& text, std::size_t limit = shownBytes);

void writeTextReport(const CheckReport& report, std::ostream& out);
void writeJsonReport(const CheckReport& report, std::ostream& out);
void writeJunitReport(const CheckReport& report, std::ostream& out);
// A test per behaviour, or per session, as the rules say (scoring.h).
void writeGradescopeReport(const CheckReport& report, std::ostream& out, const ScoreRules& rules);
void writeHtmlReport(const CheckReport& report, std::ostream& out);

#endif
