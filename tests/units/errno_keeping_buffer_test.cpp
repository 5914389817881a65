/*
 * Checks that an ErrnoKeepingBuffer, put on a stream for the length of a scope, passes output
 * through and remembers the errno of the first failure. One test writes to a string stream and
 * expects error() to stay 0. The parameterized one sets a FullDisk of four bytes under the stream
 * and lets each Failure make a different call the one refused. Both check after the scope that the
 * stream has its former buffer back.
 */
#include "errno_keeping_buffer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>

namespace {

// Takes limit bytes, then refuses every write and flush with ENOSPC, as a
// full disk does.
class FullDisk : public std::streambuf {
public:
    explicit FullDisk(std::size_t _limit) : limit(_limit) {}

protected:
    int_type overflow(int_type c) override {
        if (taken.size() >= limit) {
            errno = ENOSPC;
            return traits_type::eof();
        }
        taken += traits_type::to_char_type(c);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        // A block is taken whole or not at all: with a limit of 4, a write of 11 bytes leaves
        // taken empty.
        if (taken.size() + static_cast<std::size_t>(n) > limit) {
            errno = ENOSPC;
            return 0;
        }
        taken.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int sync() override {
        // Being exactly full is enough to fail, so a flush after "abcd" is refused though all four
        // bytes were taken.
        if (taken.size() >= limit) {
            errno = ENOSPC;
            return -1;
        }
        return 0;
    }

private:
    std::string taken;
    std::size_t limit;
};

TEST(ErrnoKeeping, PassesAllOn) {
    std::ostringstream target;
    // Through the base reference, rdbuf() gives the buffer now in use; target.rdbuf() gives the
    // string stream's own even while another is installed.
    std::ostream& out = target;
    {
        ErrnoKeepingBuffer keeping(out);
        out << "Enter " << 12 << '\n' << std::flush;
        out.write("0-> 1, \n", 8);
        EXPECT_TRUE(out.good());
        EXPECT_EQ(keeping.error(), 0);
    }
    EXPECT_EQ(target.str(), "Enter 12\n0-> 1, \n");
    EXPECT_EQ(out.rdbuf(), target.rdbuf());
}

struct Failure {
    const char* name;
    void (*write)(std::ostream&);
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

class KeptErrno : public testing::TestWithParam<Failure> {};

// Whichever call fails first, its errno is kept through later calls that
// change errno, and the stream stays failed once the buffer is taken away.
TEST_P(KeptErrno, OfFirstFailure) {
    FullDisk disk(4);
    std::ostream out(&disk);
    {
        ErrnoKeepingBuffer keeping(out);
        GetParam().write(out);
        EXPECT_TRUE(out.bad());
        errno = ENOENT;
        // Without this the failed stream would skip the insertion below, and no later call would
        // reach the buffer.
        out.clear();
        out << "more" << std::flush;
        EXPECT_EQ(keeping.error(), ENOSPC);
    }
    // Setting a stream's buffer with rdbuf(buffer) clears its state, so the failure has to outlast
    // that.
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(out.rdbuf(), &disk);
}

INSTANTIATE_TEST_SUITE_P(
    , KeptErrno,
    testing::Values(Failure{"a character", [](std::ostream& out) { out << "abcd" << 'e'; }},
                    Failure{"a block", [](std::ostream& out) { out.write("0-> 1, 2, \n", 11); }},
                    Failure{"a number", [](std::ostream& out) { out << 123456; }},
                    Failure{"a flush", [](std::ostream& out) { out << "abcd" << std::flush; }}));

}  // namespace
