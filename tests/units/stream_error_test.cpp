// The failure line of a stream: "PROGRAM: WHAT: REASON", the reason left
// out where the error number names none.
#include "stream_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iostream>
#include <sstream>
#include <string>

namespace {

struct FailureLineCase {
    int error;
    const char* expected;
};

class FailureLine : public testing::TestWithParam<FailureLineCase> {};

TEST_P(FailureLine, NamesItsReason) {
    std::ostringstream err;
    // The line goes to std::cerr, so its buffer is swapped for err's. It has to be put back before
    // the test returns, because err is destroyed there.
    std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
    const int status = reportStreamError("directed-cycles-dot", "read error", GetParam().error);
    std::cerr.rdbuf(saved);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), GetParam().expected);
}

// Error 0 has no reason, so the line ends after WHAT with no second colon. The other two reasons
// are the C library's texts on Linux.
INSTANTIATE_TEST_SUITE_P(, FailureLine,
                         testing::Values(FailureLineCase{0, "directed-cycles-dot: read error\n"},
                                         FailureLineCase{EIO, "directed-cycles-dot: read error: Input/output error\n"},
                                         FailureLineCase{ENOSPC,
                                                         "directed-cycles-dot: read error: No space left on device\n"}));

}  // namespace
