#include "available_memory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define DIRECTED_CYCLES_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIRECTED_CYCLES_ASAN 1
#endif
#endif

namespace {

constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

TEST(AvailableMemory, RefusesTheImpossible) {
    EXPECT_NO_THROW(requireMemory(0));
    EXPECT_NO_THROW(requireMemory(MiB));
    EXPECT_THROW(requireMemory(std::numeric_limits<std::uint64_t>::max()), std::bad_alloc);
    EXPECT_THROW(requireBackedMemory(std::numeric_limits<std::uint64_t>::max()), std::bad_alloc);
}

// Under an address-space limit, what is left is the limit less what the
// process has mapped: 64 MiB more than it has leaves about 64 MiB. Checked
// in a child, so that the limit binds nothing else.
TEST(AvailableMemory, HeldAgainstRlimitAs) {
#ifdef DIRECTED_CYCLES_ASAN
    GTEST_SKIP() << "AddressSanitizer maps memory of its own under the limit";
#endif
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        long long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lld", &pages) != 1) {
                pages = 0;
            }
            std::fclose(statm);
        }
        const std::uint64_t mapped = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(mapped + 64 * MiB);
        bool ok = pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
        const std::uint64_t left = addressSpaceLeft();
        ok = ok && left > 60 * MiB && left <= 64 * MiB;
        try {
            requireMemory(32 * MiB);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
        try {
            requireMemory(65 * MiB);
            ok = false;
        } catch (const std::bad_alloc&) {
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
