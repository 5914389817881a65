// The diagnosis of outputs the model itself made with one mistake, then with
// every pair of mistakes: each must be named by its own mistakes, or by others
// that write the very same output on every session (which no session of
// these can tell apart). Sessions: the catalogue and generated ones; the
// pairs leave out the deepest path, whose 11.6 MB each would cost too long.
#include <gtest/gtest.h>

#include "catalogue.h"
#include "diagnosis.h"
#include "generated_share.h"
#include "mistaken_dialogue.h"

namespace {

constexpr std::size_t limit = std::size_t{4} << 20;

std::vector<CheckSession> sessionsOf(bool deepest, int generated) {
    std::vector<CheckSession> all;
    for (const CheckSession& one : catalogueSessions()) {
        if (deepest || one.name != "deepest-path") {
            all.push_back(one);
        }
    }
    for (CheckSession& one : generatedSessions(generated / generatedShare, 99)) {
        all.push_back(std::move(one));
    }
    return all;
}

RunResult runOf(const CheckSession& session, Mistakes mistakes) {
    RunResult result;
    ModelRun run;
    result.output = mistakenOutput(session.input, mistakes, limit, &run);
    if (run.stopped) {
        result.outcome = RunOutcome::outputLimit;
    }
    result.status = run.exitStatus;
    return result;
}

Mistakes mistakesNamed(const Diagnosis& diagnosis) {
    Mistakes mistakes = 0;
    for (const std::string& id : diagnosis.mistakes) {
        for (int mistake = 0; mistake < mistakeCount; ++mistake) {
            if (id == knownMistakes()[static_cast<std::size_t>(mistake)].id) {
                mistakes |= Mistakes{1} << mistake;
            }
        }
    }
    return mistakes;
}

std::vector<std::string> expectedOf(const std::vector<CheckSession>& sessions) {
    std::vector<std::string> expected;
    for (const CheckSession& one : sessions) {
        expected.push_back(mistakenOutput(one.input, 0, std::size_t{1} << 30));
    }
    return expected;
}

void expectNamed(const std::vector<CheckSession>& sessions, const std::vector<std::string>& expected, Mistakes mistakes) {
    std::vector<CheckedSession> checked;
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        // What directed-cycles' exit status is, the plain model's is.
        checked.push_back({&sessions[i], expected[i], runOf(sessions[i], mistakes), runOf(sessions[i], 0).status});
    }
    // Strict: every mistake shows, those after an open choice too.
    DiagnosisOptions strict;
    strict.strict = true;
    const Diagnosis diagnosis = diagnose(checked, strict);
    ASSERT_TRUE(diagnosis.explained) << "mistakes " << mistakes;
    const Mistakes named = mistakesNamed(diagnosis);
    EXPECT_EQ(named == 0 ? 0u : diagnosis.mistakes.size(), static_cast<std::size_t>(__builtin_popcount(named)));
    if (named == mistakes) {
        return;
    }
    for (const CheckedSession& one : checked) {
        const RunResult other = runOf(*one.session, named);
        EXPECT_EQ(other.output, one.actual.output) << "mistakes " << mistakes << " named " << named << " differ on "
                                                   << one.session->name;
    }
}

TEST(SelfDiagnosis, EveryMistake) {
    const std::vector<CheckSession> sessions = sessionsOf(true, 200);
    const std::vector<std::string> expected = expectedOf(sessions);
    for (int mistake = 0; mistake < mistakeCount; ++mistake) {
        expectNamed(sessions, expected, Mistakes{1} << mistake);
    }
}

TEST(SelfDiagnosis, EveryPairOfMistakes) {
    const std::vector<CheckSession> sessions = sessionsOf(false, 60);
    const std::vector<std::string> expected = expectedOf(sessions);
    for (int a = 0; a < mistakeCount; ++a) {
        for (int b = a + 1; b < mistakeCount; ++b) {
            expectNamed(sessions, expected, (Mistakes{1} << a) | (Mistakes{1} << b));
        }
    }
}

}  // namespace
