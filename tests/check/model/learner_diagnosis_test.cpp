// The diagnosis of the learner programs of tests/check/learners, each with
// its known mistakes: run on the catalogue and on generated sessions, each
// must be named by exactly those mistakes, and the correct ones agree on
// every session. Arguments: directed-cycles, the C++ learner, python3,
// learner.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "catalogue.h"
#include "diagnosis.h"
#include "generated_share.h"
#include "run_program.h"

namespace {

std::string program;
std::string learnerProgram;
std::string python;
std::string learnerScript;

struct Learner {
    const char* name;
    bool cxx;                            // learner.cpp's program, else learner.py
    // Plain pointers, not strings: a table of strings takes the compiler
    // seconds more.
    std::vector<const char*> arguments;  // the mistakes put in
    std::vector<const char*> mistakes;
    // Its output is cut here: a program that retries for ever at the end
    // of input writes a message a system call, slowly.
    std::size_t maxOutput = std::size_t{64} << 20;
};

// Where a learner's first difference in a session falls in its own run,
// worked out by hand from the session's input.
struct Placed {
    const char* learner;
    const char* session;
    const char* where;
};

const Placed placed[] = {
    {"not_stopped", "two-disjoint-cycles",
     "the search: dfs(g, 3) at entry 1 of its list, 3 \xE2\x86\x92 2, cycle-found line 2 of the search (dfs 5c)"},
    {"on_stack", "cross-edge",
     "the search: dfs(g, 2) at entry 1 of its list, 2 \xE2\x86\x92 1, the cycle-found line (dfs 5c)"},
    {"no_listing", "no-vertices", "entry, pair 2: the prompt"},
    {"roots_zero", "no-vertices", "the search: dfs(g, 0) for no vertices, its bounds message"},
};

const std::vector<CheckSession>& sessions() {
    static const std::vector<CheckSession> all = [] {
        std::vector<CheckSession> list = catalogueSessions();
        for (CheckSession& one : generatedSessions(40 / generatedShare, 24)) {
            list.push_back(std::move(one));
        }
        return list;
    }();
    return all;
}

const std::vector<RunResult>& expectedRuns() {
    static const std::vector<RunResult> runs = [] {
        std::vector<RunResult> list;
        for (const CheckSession& one : sessions()) {
            list.push_back(runProgram({program}, one.input));
        }
        return list;
    }();
    return runs;
}

class LearnerDiagnosis : public testing::TestWithParam<Learner> {};

TEST_P(LearnerDiagnosis, NamesItsMistakes) {
    const Learner& learner = GetParam();
    std::vector<std::string> command;
    if (learner.cxx) {
        command = {learnerProgram};
    } else {
        // -S: the learner imports sys alone, and the site setup would
        // cost four times the rest of a start, 66 starts a learner.
        command = {python, "-B", "-S", learnerScript};
    }
    command.insert(command.end(), learner.arguments.begin(), learner.arguments.end());
    std::vector<CheckedSession> checked;
    int differing = 0;
    for (std::size_t i = 0; i < sessions().size(); ++i) {
        const RunResult& expected = expectedRuns()[i];
        checked.push_back({&sessions()[i], expected.output, runProgram(command, sessions()[i].input, learner.maxOutput),
                           expected.status, openPart(sessions()[i].input, expected.output)});
        differing += agreesWhereFixed(checked.back(), false) ? 0 : 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const Diagnosis diagnosis = diagnose(checked);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Shown, not asserted: the figure for docs/performance.md comes from a benchmark.
    std::printf("diagnosis of %zu sessions: %lld ms\n", checked.size(), static_cast<long long>(took.count()));
    EXPECT_TRUE(diagnosis.explained);
    EXPECT_EQ(diagnosis.mistakes, std::vector<std::string>(learner.mistakes.begin(), learner.mistakes.end()));
    for (const Placed& p : placed) {
        if (std::string(p.learner) != learner.name) {
            continue;
        }
        const auto place = std::find_if(diagnosis.places.begin(), diagnosis.places.end(),
                                        [&](const RunPlace& one) { return one.session == p.session; });
        ASSERT_NE(place, diagnosis.places.end()) << p.session;
        EXPECT_EQ(place->where, p.where);
    }
    if (learner.mistakes.empty()) {
        EXPECT_EQ(differing, 0);
    } else {
        EXPECT_GT(differing, 0);
    }
}

const Learner learners[] = {
    {"correct", true, {}, {}},
    {"prepended", true, {"lists-prepended"}, {"lists-prepended"}},
    {"duplicate", true, {"duplicate-accepted"}, {"duplicate-accepted"}},
    {"self_loop", true, {"self-loop-accepted"}, {"self-loop-accepted"}},
    {"bound_count", true, {"bound-accepts-count"}, {"bound-accepts-count"}},
    {"reversed", true, {"cycle-reversed"}, {"cycle-reversed"}},
    {"not_closed", true, {"cycle-not-closed"}, {"cycle-not-closed"}},
    {"not_stopped", true, {"search-not-stopped"}, {"search-not-stopped"}},
    {"on_stack", true, {"on-stack-never-cleared"}, {"on-stack-never-cleared"}},
    {"roots_zero", true, {"roots-only-from-zero"}, {"roots-only-from-zero"}},
    {"no_listing", true, {"no-listing-after-refusal"}, {"no-listing-after-refusal"}},
    {"both_negative", true, {"entry-stops-on-both-negative"}, {"entry-stops-on-both-negative"}},
    {"non_integer", true, {"non-integer-ends-input"}, {"non-integer-ends-input"}},
    {"eof_retried", true, {"end-of-input-retried"}, {"end-of-input-retried"}, std::size_t{1} << 20},
    {"wording", true, {"wording"}, {"message-wording"}},
    {"prepended_reversed", true, {"lists-prepended", "cycle-reversed"}, {"lists-prepended", "cycle-reversed"}},
    {"py_correct", false, {}, {}},
    {"py_prepended", false, {"lists-prepended"}, {"lists-prepended"}},
    {"py_not_stopped", false, {"search-not-stopped"}, {"search-not-stopped"}},
    {"py_recursion", false, {"shallow-recursion"}, {"crash-on-deep-path"}},
    {"py_wording", false, {"wording"}, {"message-wording"}},
    {"py_dup_roots", false, {"duplicate-accepted", "roots-only-from-zero"},
     {"duplicate-accepted", "roots-only-from-zero"}},
};

INSTANTIATE_TEST_SUITE_P(Learners, LearnerDiagnosis, testing::ValuesIn(learners),
                         [](const testing::TestParamInfo<Learner>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // ctest lists the tests without the arguments.
    if (testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: learner_diagnosis_test PROGRAM LEARNER PYTHON LEARNER_SCRIPT\n");
        return 2;
    }
    program = argv[1];
    learnerProgram = argv[2];
    python = argv[3];
    learnerScript = argv[4];
    const int status = RUN_ALL_TESTS();
    // A filter that names no learner must not pass.
    return testing::UnitTest::GetInstance()->test_to_run_count() == 0 ? 1 : status;
}
