// How a check is scored: a test per behaviour of the program (reading the
// count, entry and its refusals, the adjacency lists, the search, the
// report, staying within limits), so that one mistake repeated on every
// session costs one behaviour, not every session. A session that does not
// agree counts against the behaviours of the mistakes the diagnosis named,
// where it named any (the diagnosis explains the whole difference): of
// those that can show in it, a crash in a run that did not end normally, a
// mistake in an output that differs, a message worded otherwise where it is
// printed; else against the behaviour of its first difference's moment,
// and a run that crashed, timed out or overran its output against the
// limits. Or, for a course that wants it, a test per session. Linear in
// the sessions and the mistakes named, and in each session's expected
// output for each message worded otherwise.
#ifndef DIRECTED_CYCLES_CHECK_SCORING_H
#define DIRECTED_CYCLES_CHECK_SCORING_H

#include <string>
#include <vector>

#include "check_report.h"
#include "dialogue_piece.h"

struct Behaviour {
    const char* id;    // stable: "lists"
    // In the program's terms: "the adjacency lists, their order and their
    // listing after every pair"; its test is named "lists: " and this.
    const char* name;
};

// The behaviours, in the order their tests are written.
const std::vector<Behaviour>& behaviours();
// The id of the behaviour a known mistake breaks; nullptr for an id that
// the table does not hold.
const char* behaviourOfMistake(const std::string& mistake);
// The behaviour a message of the dialogue belongs to.
const char* behaviourOfPiece(Piece piece);
// The behaviour a moment belongs to, from its chapter: "the start: the
// title" is reading, "entry, pair 2 (0 2): the listing after it, ..."
// lists.
const char* behaviourOfMoment(const std::string& where);

// Who sees a test, in Gradescope's words.
enum class Visibility { visible, hidden, afterDueDate, afterPublished };
// "visible", "hidden", "after_due_date", "after_published".
const char* visibilityName(Visibility visibility);

struct BehaviourPoints {
    std::string behaviour;
    double points = 10;
    Visibility visibility = Visibility::visible;
};

// The points of each test: every behaviour 10 points and visible by
// default, 60 in all; or, per session, points for each session that agrees.
struct ScoreRules {
    bool perSession = false;
    double sessionPoints = 1;
    Visibility sessionVisibility = Visibility::visible;
    // Every behaviour, in the order of behaviours().
    std::vector<BehaviourPoints> points;

    ScoreRules();
    BehaviourPoints* of(const std::string& behaviour);
};

struct ScoredTest {
    std::string name;
    double score = 0;
    double maxScore = 0;
    Visibility visibility = Visibility::visible;
    bool passed = true;
    // Why it lost its points: a line per session that counts against it.
    std::string output;
    // The sessions that count against it, in catalogue order.
    std::vector<const SessionReport*> against;
};

// The tests of the report under the rules, each in the order of
// behaviours() (or of the sessions). The report must outlive them.
std::vector<ScoredTest> scoredTests(const CheckReport& report, const ScoreRules& rules);
// The sum of the tests' scores.
double totalScore(const std::vector<ScoredTest>& tests);
// Points as Gradescope reads them: "10", "2.5".
std::string pointsText(double points);

#endif
