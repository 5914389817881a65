// The scoring of a check by behaviour, and the file that sets its points:
// reports built by hand, tables of cases written by hand. Names are short:
// ctest lists them in 36 columns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "score_file.h"
#include "scoring.h"

namespace {

// Checks how a report on a learner's program becomes points, and how the text that sets those
// points is read or refused. reportOf builds a report from short descriptions of runs, scoredTests
// turns it into scored tests under a set of rules, and the tests compare scores, counts of
// sessions and totals with the tables. The later tests feed score files to readScores as strings
// and expect either the rules or the exact message of a BadScores. Runs are matched to these
// sessions by position, and the reports keep pointers into this vector, so it must stay unchanged.
const std::vector<CheckSession> sessions = {
    {"hint-graph", "the hint's graph", "5 0 1 1 2 2 3 3 4 4 2 -1 -1\n"},
    {"cross-edge", "a cross edge", "3 0 1 0 2 2 1 -1 -1\n"},
    {"deep-path", "a path of 2,000 vertices", "2000 ...\n"},
};

// How a session went: its verdict, and the moment of its first difference.
struct Ran {
    Verdict verdict;
    const char* where;
    // What the session should have printed; only the cases where that text matters to the scoring
    // fill it.
    std::string expected = "";
};

// Builds the report a check would give: run k belongs to sessions[k], so there can be no more runs
// than sessions. The mistakes, the explained flag and the wording go into the diagnosis as they
// are given, with nothing worked out from the runs.
CheckReport reportOf(const std::vector<Ran>& runs, const std::vector<std::string>& mistakes, bool explained,
                     const std::vector<WordingDifference>& wording = {}) {
    CheckReport report;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        SessionReport s;
        s.checked.session = &sessions[k];
        s.verdict = runs[k].verdict;
        s.checked.expected = runs[k].expected;
        if (s.verdict == Verdict::crashed) {
            s.checked.actual.outcome = RunOutcome::crashed;
            s.checked.actual.status = 11;
        }
        if (s.verdict == Verdict::timedOut) {
            s.checked.actual.outcome = RunOutcome::timedOut;
        }
        // A passing session keeps the default difference and moment. The line number is the same
        // for every failing one, so the cases are told apart by verdict, moment and diagnosis.
        if (!passes(s.verdict)) {
            s.difference.none = false;
            s.difference.line = 12;
            // A crashed or timed-out run counts as output that stopped early, a differing one as
            // output that went another way.
            s.difference.actualIsPrefix = s.verdict != Verdict::differs;
            s.moment.where = runs[k].where;
        }
        report.sessions.push_back(s);
    }
    report.diagnosis.mistakes = mistakes;
    report.diagnosis.explained = explained;
    report.diagnosis.wording = wording;
    return report;
}

const Ran agrees{Verdict::agrees, ""};
// The blank at the end matters: the wording cases set this text against the same text without it.
const char* const promptEnd = " (separated by a space, then return): ";

// One row of the table: a report and what it must score. Both vectors need six entries, since the
// test reads them by the index of the behaviour.
struct Scored {
    const char* name;
    CheckReport report;
    // The score of each behaviour, in the order of behaviours().
    std::vector<double> scores;
    // How many sessions count against each.
    std::vector<std::size_t> against;
};

class ByBehaviour : public testing::TestWithParam<Scored> {};

// Scores the report under default rules, where each behaviour is worth 10 points. A behaviour
// passes exactly when no session counts against it, and the total must be the sum of the row: 50
// for deep_crash, which loses only the last.
TEST_P(ByBehaviour, Scores) {
    const Scored& c = GetParam();
    const std::vector<ScoredTest> tests = scoredTests(c.report, ScoreRules());
    // Stops the test here on a wrong count, before the loop indexes the row's vectors.
    ASSERT_EQ(tests.size(), 6u);
    double total = 0;
    for (std::size_t k = 0; k < tests.size(); ++k) {
        // A search from the end limited to position 0 finds only a match at the start, so this
        // asks that the name begin with the behaviour's id and a colon.
        EXPECT_EQ(tests[k].name.rfind(std::string(behaviours()[k].id) + ": ", 0), 0u) << tests[k].name;
        EXPECT_EQ(tests[k].maxScore, 10);
        EXPECT_EQ(tests[k].score, c.scores[k]) << tests[k].name;
        EXPECT_EQ(tests[k].against.size(), c.against[k]) << tests[k].name;
        EXPECT_EQ(tests[k].passed, c.against[k] == 0);
        total += c.scores[k];
    }
    EXPECT_EQ(totalScore(tests), total);
}

// The columns are reading, entry, lists, search, report, limits. One session against a behaviour
// takes all its points. When the diagnosis explains the report, its mistakes choose the
// behaviours: in two_mistakes both differing sessions count against lists and against report,
// giving 2 and 2. Unexplained, a session counts once, by its moment: in by_moment the search line
// goes to search and the listing to lists, but the timed-out run goes to limits although it
// stopped at the title. The function at the end names each case; GoogleTest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Is, ByBehaviour,
    testing::Values(
        Scored{"all_agree", reportOf({agrees, agrees, agrees}, {}, true), {10, 10, 10, 10, 10, 10}, {0, 0, 0, 0, 0, 0}},
        // The blank at the end of the pair prompt missing from every session.
        Scored{"prompt_wording",
               reportOf({{Verdict::differs, "entry, pair 1 (0 1): the prompt"},
                         {Verdict::differs, "entry, pair 1 (0 1): the prompt"},
                         {Verdict::differs, "entry, pair 1 (0 1): the prompt"}},
                        {"message-wording"}, true,
                        {{pieceName(Piece::pairPromptEnd), promptEnd, " (separated by a space, then return):"}}),
               {10, 0, 10, 10, 10, 10}, {0, 3, 0, 0, 0, 0}},
        Scored{"title_wording",
               reportOf({{Verdict::differs, "the start: the title"}, {Verdict::differs, "the start: the title"}, agrees},
                        {"message-wording"}, true,
                        {{pieceName(Piece::title), "Directed Graphs", "Directed graphs"}}),
               {0, 10, 10, 10, 10, 10}, {2, 0, 0, 0, 0, 0}},
        Scored{"deep_crash",
               reportOf({agrees, agrees, {Verdict::crashed, "the search: dfs(g, 1000) at entry 1 of its list"}},
                        {"crash-on-deep-path"}, true),
               {10, 10, 10, 10, 10, 0}, {0, 0, 0, 0, 0, 1}},
        // Each of the two where it shows: the crash in the run that
        // crashed, the prompt in those that print it otherwise.
        Scored{"crash_wording",
               reportOf({{Verdict::differs, "entry, pair 1 (0 1): the prompt", promptEnd},
                         {Verdict::differs, "entry, pair 1 (0 1): the prompt", promptEnd},
                         {Verdict::crashed, "the search: dfs(g, 1000) at entry 1 of its list", promptEnd}},
                        {"crash-on-deep-path", "message-wording"}, true,
                        {{pieceName(Piece::pairPromptEnd), promptEnd, " (separated by a space, then return):"}}),
               {10, 0, 10, 10, 10, 0}, {0, 2, 0, 0, 0, 1}},
        Scored{"two_mistakes",
               reportOf({{Verdict::differs, "the report: popping copyStack (3)"},
                         {Verdict::differs, "entry, pair 2 (0 2): the listing after it, the line of vertex 0"},
                         agrees},
                        {"lists-prepended", "cycle-reversed"}, true),
               {10, 10, 0, 10, 0, 10}, {0, 0, 2, 0, 2, 0}},
        // Nothing known explains it: each session by its first difference.
        Scored{"by_moment",
               reportOf({{Verdict::differs, "the search: dfs(g, 4) at entry 1 of its list, 4 \xE2\x86\x92 2, the "
                                            "cycle-found line (dfs 5c)"},
                         {Verdict::differs, "entry, pair 2 (0 2): the listing after it, the line of vertex 0"},
                         {Verdict::timedOut, "the start: the title"}},
                        {}, false),
               {10, 10, 0, 0, 10, 0}, {0, 0, 1, 1, 0, 1}},
        Scored{"moment_start",
               reportOf({{Verdict::differs, "the start: the count's prompt and the NOTE line"},
                         {Verdict::differs, "after the end of the output: directed-cycles writes nothing more"},
                         {Verdict::differs, "entry, pair 3, which ended entry: the prompt"}},
                        {}, false),
               {0, 0, 10, 10, 0, 10}, {1, 1, 0, 0, 1, 0}}),
    [](const testing::TestParamInfo<Scored>& info) { return std::string(info.param.name); });

// Guards the link between two lists: a mistake added to knownMistakes() without a behaviour, or
// with an id that behaviours() lacks, fails here with its id.
TEST(Mistakes, EachHasABehaviour) {
    for (const KnownMistake& m : knownMistakes()) {
        const char* behaviour = behaviourOfMistake(m.id);
        // Has to stop the test on null, because the loop below compares a std::string with this
        // pointer.
        ASSERT_NE(behaviour, nullptr) << m.id;
        bool known = false;
        for (const Behaviour& b : behaviours()) {
            known = known || std::string(b.id) == behaviour;
        }
        EXPECT_TRUE(known) << m.id << ": " << behaviour;
    }
    EXPECT_EQ(behaviourOfMistake("no-such-mistake"), nullptr);
}

// One mistake for each of the six behaviours, so a mapping that is valid but points to the wrong
// behaviour is caught too.
TEST(Mistakes, Outcomes) {
    EXPECT_STREQ(behaviourOfMistake("crash-on-deep-path"), "limits");
    EXPECT_STREQ(behaviourOfMistake("lists-prepended"), "lists");
    EXPECT_STREQ(behaviourOfMistake("cycle-reversed"), "report");
    EXPECT_STREQ(behaviourOfMistake("search-not-stopped"), "search");
    EXPECT_STREQ(behaviourOfMistake("duplicate-accepted"), "entry");
    EXPECT_STREQ(behaviourOfMistake("count-retried"), "reading");
}

// With perSession set there is one test per session instead of one per behaviour. The session that
// differs loses its own 2 points whatever mistake explains it, so the total is 2 + 0 + 2 = 4.
TEST(PerSession, PointsEach) {
    ScoreRules rules;
    rules.perSession = true;
    rules.sessionPoints = 2;
    rules.sessionVisibility = Visibility::hidden;
    const CheckReport report =
        reportOf({agrees, {Verdict::differs, "entry, pair 1 (0 1): the prompt"}, agrees}, {"message-wording"}, true);
    const std::vector<ScoredTest> tests = scoredTests(report, rules);
    ASSERT_EQ(tests.size(), 3u);
    EXPECT_EQ(tests[0].name, "hint-graph: the hint's graph");
    EXPECT_EQ(tests[1].score, 0);
    EXPECT_EQ(tests[1].against.size(), 1u);
    EXPECT_EQ(tests[2].maxScore, 2);
    EXPECT_EQ(tests[2].visibility, Visibility::hidden);
    EXPECT_EQ(totalScore(tests), 4);
}

TEST(Points, Text) {
    EXPECT_EQ(pointsText(10), "10");
    EXPECT_EQ(pointsText(2.5), "2.5");
    EXPECT_EQ(pointsText(0), "0");
}

// A score file's text and the whole message it must be refused with, source name and line number
// included.
struct Refused {
    const char* name;
    std::string file;
    std::string what;
};

class BadFile : public testing::TestWithParam<Refused> {};

// The text is read from a string; "s.txt" serves only as the name in the messages. Reaching the
// line after readScores means that nothing was thrown, which is a failure.
TEST_P(BadFile, Refused) {
    std::istringstream in(GetParam().file);
    try {
        readScores(in, "s.txt");
        ADD_FAILURE() << "not refused";
    } catch (const BadScores& e) {
        EXPECT_EQ(e.what, GetParam().what);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Is, BadFile,
    testing::Values(
        Refused{"unknown", "lsits 5\n",
                "s.txt:1: unknown behaviour 'lsits' (reading, entry, lists, search, report, limits or session)"},
        Refused{"word", "# points\nlists five\n", "s.txt:2: invalid points 'five'"},
        Refused{"negative", "lists -1\n", "s.txt:1: invalid points '-1'"},
        Refused{"bare_point", "lists 1.\n", "s.txt:1: invalid points '1.'"},
        Refused{"huge", "lists 10000000\n", "s.txt:1: invalid points '10000000'"},
        Refused{"no_points", "lists\n", "s.txt:1: missing points after 'lists'"},
        Refused{"visibility", "lists 5 secret\n",
                "s.txt:1: invalid visibility 'secret' (visible, hidden, after_due_date or after_published)"},
        Refused{"extra", "lists 5 hidden now\n", "s.txt:1: unexpected 'now' after the visibility"},
        Refused{"twice", "lists 5\n\nlists 6\n", "s.txt:3: 'lists' given a second time"},
        Refused{"mixed", "session 1\nlists 2\n",
                "s.txt:2: 'session' and behaviours together: score per session or per behaviour"}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// Comments, blank lines and leading blanks are skipped, and zero points are allowed. A behaviour
// the file leaves out, such as reading, keeps 10 points and stays visible.
TEST(GoodFile, Behaviours) {
    std::istringstream in("# our course\nlists 20 hidden  # the lists matter\n\n  search 2.5 after_due_date\n"
                          "limits 0\n");
    ScoreRules rules = readScores(in, "s.txt");
    EXPECT_FALSE(rules.perSession);
    EXPECT_EQ(rules.of("lists")->points, 20);
    EXPECT_EQ(rules.of("lists")->visibility, Visibility::hidden);
    EXPECT_EQ(rules.of("search")->points, 2.5);
    EXPECT_EQ(rules.of("search")->visibility, Visibility::afterDueDate);
    EXPECT_EQ(rules.of("limits")->points, 0);
    EXPECT_EQ(rules.of("reading")->points, 10);
    EXPECT_EQ(rules.of("reading")->visibility, Visibility::visible);
}

TEST(GoodFile, Session) {
    std::istringstream in("session 2 after_published\n");
    const ScoreRules rules = readScores(in, "s.txt");
    EXPECT_TRUE(rules.perSession);
    EXPECT_EQ(rules.sessionPoints, 2);
    EXPECT_EQ(rules.sessionVisibility, Visibility::afterPublished);
    // Here loadScores gets a word in place of a path, and it turns on scoring per session.
    EXPECT_TRUE(loadScores("per-session").perSession);
}

// The message is the path followed by the system's own text for a missing file, so this holds only
// where that text has this wording.
TEST(GoodFile, Missing) {
    try {
        loadScores("/nonexistent/scores.txt");
        ADD_FAILURE() << "not refused";
    } catch (const BadScores& e) {
        EXPECT_EQ(e.what, "/nonexistent/scores.txt: No such file or directory");
    }
}

}  // namespace
