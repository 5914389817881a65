// The model with no mistake against directed-cycles itself, on every session
// of the catalogue and on generated ones: byte for byte, and the exit
// status. The program's path is the first argument.
#include <gtest/gtest.h>

#include "catalogue.h"
#include "generated_share.h"
#include "mistaken_dialogue.h"
#include "run_program.h"

namespace {

std::string program;

void expectAgreement(const CheckSession& session) {
    const RunResult real = runProgram({program}, session.input);
    ModelRun run;
    const std::string modelled = mistakenOutput(session.input, 0, std::size_t{1} << 30, &run);
    ASSERT_EQ(real.outcome, RunOutcome::exited) << session.name;
    EXPECT_EQ(real.status, run.exitStatus) << session.name;
    EXPECT_FALSE(run.undefined || run.unmodelled || run.endless) << session.name;
    // Not EXPECT_EQ: a listing of megabytes would be printed whole.
    if (real.output != modelled) {
        std::size_t at = 0;
        while (at < real.output.size() && at < modelled.size() && real.output[at] == modelled[at]) {
            ++at;
        }
        ADD_FAILURE() << session.name << ": differs at byte " << at << ":\nprogram: "
                      << real.output.substr(at > 60 ? at - 60 : 0, 120) << "\nmodel:   "
                      << modelled.substr(at > 60 ? at - 60 : 0, 120);
    }
}

TEST(ModelAgreement, Catalogue) {
    for (const CheckSession& session : catalogueSessions()) {
        expectAgreement(session);
    }
}

TEST(ModelAgreement, Generated) {
    for (std::uint64_t seed : {1u, 2u, 20261221u}) {
        for (const CheckSession& session : generatedSessions(100 / generatedShare, seed)) {
            expectAgreement(session);
        }
    }
}

// What the checker's default output limit lets through.
TEST(ModelAgreement, DeepestPathFitsTheOutputLimit) {
    for (const CheckSession& session : catalogueSessions()) {
        if (session.name == "deepest-path") {
            ModelRun run;
            const std::string output = mistakenOutput(session.input, 0, std::size_t{1} << 30, &run);
            EXPECT_LT(output.size(), std::size_t{64} << 20);
            EXPECT_GT(output.size(), std::size_t{10} << 20);
            EXPECT_EQ(run.deepest, 1100);
            return;
        }
    }
    FAIL() << "no deepest-path session";
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // ctest lists the tests without the arguments.
    if (testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: model_agreement_test PROGRAM\n");
        return 2;
    }
    program = argv[1];
    return RUN_ALL_TESTS();
}
