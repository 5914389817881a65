#include "available_memory.h"
#include "directed_cycle.h"
#include "graph.h"
#include "memory_budget.h"

#include "file_tree.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <new>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define DIRECTED_CYCLES_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIRECTED_CYCLES_ASAN 1
#endif
#endif

namespace {

constexpr std::uint64_t KiB = 1024;
constexpr std::uint64_t MiB = std::uint64_t{1} << 20;
constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();

// 3000000 kB available, 1500000 kB of swap free, among the other lines.
const char* const meminfo =
    "MemTotal:       16000000 kB\n"
    "MemFree:         1000000 kB\n"
    "MemAvailable:    3000000 kB\n"
    "Buffers:           10000 kB\n"
    "Cached:           500000 kB\n"
    "SwapCached:         4000 kB\n"
    "SwapTotal:       2000000 kB\n"
    "SwapFree:        1500000 kB\n"
    "Dirty:                12 kB\n";
constexpr std::uint64_t machine = (3000000 + 1500000) * KiB;

std::string bytes(std::uint64_t n) {
    return std::to_string(n) + "\n";
}

struct MemoryCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::uint64_t left;  // what memoryLeft must find
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class MemoryFiles : public testing::TestWithParam<MemoryCase> {};

TEST_P(MemoryFiles, Read) {
    const MemoryCase& c = GetParam();
    FileTree tree;
    ASSERT_FALSE(tree.root.empty());
    for (const auto& file : c.files) {
        tree.write(file.first, file.second);
    }
    EXPECT_EQ(memoryLeft(tree.files()), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    , MemoryFiles,
    testing::Values(
        MemoryCase{"meminfo alone", {{"proc/meminfo", meminfo}}, machine},
        MemoryCase{"v2, a limit less usage, inactive file pages reclaimable",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "0::/user.slice/box\n"},
                    {"cgroup/user.slice/box/memory.max", bytes(100 * MiB)},
                    {"cgroup/user.slice/box/memory.current", bytes(50 * MiB)},
                    {"cgroup/user.slice/box/memory.stat",
                     "anon 4096\nfile 8192\nactive_file 99\ninactive_file " + bytes(10 * MiB) + "slab 1\n"}},
                   60 * MiB},
        MemoryCase{"v2, no limit of its own, its parent's",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "0::/user.slice/box\n"},
                    {"cgroup/user.slice/box/memory.max", "max\n"},
                    {"cgroup/user.slice/box/memory.current", bytes(70 * MiB)},
                    {"cgroup/user.slice/memory.max", bytes(80 * MiB)},
                    {"cgroup/user.slice/memory.current", bytes(70 * MiB)}},
                   10 * MiB},
        MemoryCase{"v2, nested: the smaller of what each leaves",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "0::/a/b/c\n"},
                    {"cgroup/a/b/c/memory.max", bytes(100 * MiB)},
                    {"cgroup/a/b/c/memory.current", bytes(30 * MiB)},
                    {"cgroup/a/b/memory.max", bytes(500 * MiB)},
                    {"cgroup/a/b/memory.current", bytes(100 * MiB)},
                    {"cgroup/a/memory.max", bytes(200 * MiB)},
                    {"cgroup/a/memory.current", bytes(150 * MiB)}},
                   50 * MiB},
        MemoryCase{"v2, usage past the limit",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "0::/box\n"},
                    {"cgroup/box/memory.max", bytes(100 * MiB)},
                    {"cgroup/box/memory.current", bytes(120 * MiB)}},
                   0},
        MemoryCase{"v2, more inactive file pages than usage",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "0::/box\n"},
                    {"cgroup/box/memory.max", bytes(100 * MiB)},
                    {"cgroup/box/memory.current", bytes(10 * MiB)},
                    {"cgroup/box/memory.stat", "inactive_file " + bytes(20 * MiB)}},
                   100 * MiB},
        MemoryCase{"v2, the root cgroup",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "0::/\n"},
                    {"cgroup/memory.max", bytes(64 * MiB)},
                    {"cgroup/memory.current", bytes(0)}},
                   64 * MiB},
        MemoryCase{"v2, a limit larger than the machine",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "0::/box\n"},
                    {"cgroup/box/memory.max", bytes(64 * 1024 * MiB)},
                    {"cgroup/box/memory.current", bytes(MiB)}},
                   machine},
        MemoryCase{"v2, its usage file missing",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "0::/box\n"},
                    {"cgroup/box/memory.max", bytes(64 * MiB)}},
                   machine},
        MemoryCase{"v1, the memory controller's total inactive file pages",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "12:cpu,cpuacct:/x\n4:memory:/docker/abc\n1:name=systemd:/y\n"},
                    {"cgroup/memory/docker/abc/memory.limit_in_bytes", bytes(100 * MiB)},
                    {"cgroup/memory/docker/abc/memory.usage_in_bytes", bytes(60 * MiB)},
                    {"cgroup/memory/docker/abc/memory.stat",
                     "cache 1\ninactive_file " + bytes(50 * MiB) + "total_cache 2\ntotal_inactive_file " +
                         bytes(20 * MiB)},
                    {"cgroup/cpu,cpuacct/x/memory.limit_in_bytes", bytes(MiB)},
                    {"cgroup/cpu,cpuacct/x/memory.usage_in_bytes", bytes(0)}},
                   60 * MiB},
        MemoryCase{"v1, memory among other controllers, its parent limited",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "5:cpuset,memory:/z/w\n"},
                    {"cgroup/memory/z/w/memory.limit_in_bytes", "9223372036854771712\n"},
                    {"cgroup/memory/z/w/memory.usage_in_bytes", bytes(MiB)},
                    {"cgroup/memory/z/memory.limit_in_bytes", bytes(40 * MiB)},
                    {"cgroup/memory/z/memory.usage_in_bytes", bytes(8 * MiB)}},
                   32 * MiB},
        MemoryCase{"v1 and v2 lines both: the smaller",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "0::/two\n4:memory:/one\n"},
                    {"cgroup/two/memory.max", bytes(90 * MiB)},
                    {"cgroup/two/memory.current", bytes(10 * MiB)},
                    {"cgroup/memory/one/memory.limit_in_bytes", bytes(70 * MiB)},
                    {"cgroup/memory/one/memory.usage_in_bytes", bytes(0)}},
                   70 * MiB},
        MemoryCase{"a line out of shape is passed over",
                   {{"proc/meminfo", meminfo},
                    {"proc/self/cgroup", "nonsense\n0::/box\n"},
                    {"cgroup/box/memory.max", bytes(64 * MiB)},
                    {"cgroup/box/memory.current", bytes(0)}},
                   64 * MiB},
        // Without meminfo the machine is asked (sysinfo): it has more than
        // 64 MiB, so the cgroup decides.
        MemoryCase{"meminfo missing",
                   {{"proc/self/cgroup", "0::/box\n"},
                    {"cgroup/box/memory.max", bytes(64 * MiB)},
                    {"cgroup/box/memory.current", bytes(0)}},
                   64 * MiB},
        MemoryCase{"meminfo without SwapFree",
                   {{"proc/meminfo", "MemTotal: 100 kB\nMemAvailable: 50 kB\n"},
                    {"proc/self/cgroup", "0::/box\n"},
                    {"cgroup/box/memory.max", bytes(64 * MiB)},
                    {"cgroup/box/memory.current", bytes(0)}},
                   64 * MiB}));

TEST(AvailableMemory, NoFilesNoLimit) {
    FileTree tree;
    EXPECT_EQ(cgroupsLeft(tree.files()), unlimited);
}

// Requests of a MiB or more are held against the machine (here 64 MiB of
// available memory and none of swap), smaller ones against the limits
// alone: a request just below a MiB, with far more foreseen, still passes.
TEST(MemoryBudget, MachineAskedFromAMiB) {
    FileTree tree;
    tree.write("proc/meminfo", "MemAvailable: 65536 kB\nSwapFree: 0 kB\n");
    MemoryBudget budget(tree.files());
    budget.foresee(100 * MiB);
    EXPECT_EQ(budget.foreseen(), 100 * MiB);
    EXPECT_NO_THROW(budget.require(MiB - 1));
    EXPECT_THROW(budget.require(MiB), std::bad_alloc);
    budget.foresee(0);
    EXPECT_EQ(budget.foreseen(), 0u);
    EXPECT_EQ(budget.charged(), MiB - 1);
    EXPECT_THROW(budget.require(unlimited), std::bad_alloc);
    EXPECT_EQ(budget.charged(), MiB - 1);
}

// What was charged stays charged, though the machine's files say the same
// later: 64 MiB are had once, in parts, and again only once given back;
// what is foreseen is asked for on top.
TEST(MemoryBudget, ChargedUntilReleased) {
    FileTree tree;
    tree.write("proc/meminfo", "MemAvailable: 65536 kB\nSwapFree: 0 kB\n");
    MemoryBudget budget(tree.files());
    EXPECT_NO_THROW(budget.require(40 * MiB));
    EXPECT_THROW(budget.require(25 * MiB), std::bad_alloc);
    EXPECT_NO_THROW(budget.require(24 * MiB));
    EXPECT_EQ(budget.charged(), 64 * MiB);
    EXPECT_THROW(budget.require(MiB), std::bad_alloc);
    budget.released(40 * MiB);
    budget.foresee(20 * MiB);
    EXPECT_THROW(budget.require(21 * MiB), std::bad_alloc);
    EXPECT_NO_THROW(budget.require(20 * MiB));
    budget.foresee(0);
    EXPECT_EQ(budget.charged(), 44 * MiB);
    // The machine's own reading binds as well: a cgroup that leaves 10 MiB.
    tree.write("proc/self/cgroup", "0::/box\n");
    tree.write("cgroup/box/memory.max", bytes(30 * MiB));
    tree.write("cgroup/box/memory.current", bytes(20 * MiB));
    budget.released(44 * MiB);
    EXPECT_THROW(budget.require(11 * MiB), std::bad_alloc);
    EXPECT_NO_THROW(budget.require(10 * MiB));
}

// As the memory blocks are taken from, the budget charges each block what
// it takes of the address space before it is had, refuses one that the
// machine (64 MiB here) or what is foreseen leaves no room for, charging
// nothing, and takes the charge back with the block.
TEST(MemoryBudget, ChargesBlocksUntilFreed) {
    FileTree tree;
    tree.write("proc/meminfo", "MemAvailable: 65536 kB\nSwapFree: 0 kB\n");
    MemoryBudget budget(tree.files());
    void* small = budget.allocate(100, 8);
    EXPECT_EQ(budget.charged(), blockBytes(100));
    void* large = budget.allocate(8 * MiB, 64);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % 64, 0u);
    const std::uint64_t both = blockBytes(100) + blockBytes(8 * MiB);
    EXPECT_EQ(budget.charged(), both);
    EXPECT_THROW(budget.allocate(60 * MiB, 8), std::bad_alloc);
    budget.foresee(50 * MiB);
    EXPECT_THROW(budget.allocate(8 * MiB, 8), std::bad_alloc);
    budget.foresee(0);
    EXPECT_EQ(budget.charged(), both);
    budget.deallocate(large, 8 * MiB, 64);
    budget.deallocate(small, 100, 8);
    EXPECT_EQ(budget.charged(), 0u);
}

// A session's graph, listing, search and copy of the cycle are all charged
// to the budget they are given, and all given back when they go; a graph
// whose heads the machine (64 MiB) cannot back is refused at once.
TEST(MemoryBudget, SessionGivesAllBack) {
    FileTree tree;
    tree.write("proc/meminfo", "MemAvailable: 65536 kB\nSwapFree: 0 kB\n");
    MemoryBudget budget(tree.files());
    std::ostringstream out;
    {
        Graph g(1000, true, out, &budget);
        const std::uint64_t heads = budget.charged();
        EXPECT_GE(heads, 1000 * sizeof(Node*));
        for (int v = 0; v < 999; ++v) {
            g.addEdge(v, v + 1);
        }
        g.addEdge(999, 0);
        const std::uint64_t nodes = budget.charged();
        EXPECT_GE(nodes, heads + 1000 * sizeof(Node));
        g.printAdj();
        EXPECT_GE(budget.charged(), nodes + out.str().size());
        const DirectedCycle dc(&g, out, nullptr, &budget);
        const CycleStack copy = dc.getCycle();
        EXPECT_EQ(copy.size(), 1001u);
    }
    EXPECT_EQ(budget.charged(), 0u);
    EXPECT_THROW(Graph(20000000, true, out, &budget), std::bad_alloc);
    EXPECT_EQ(budget.charged(), 0u);
}

// A budget of the machine's own files, as the program makes it, refuses
// what no machine has.
TEST(MemoryBudget, MachineRefusesTooMuch) {
    MemoryBudget budget;
    EXPECT_NO_THROW(budget.require(0));
    EXPECT_THROW(budget.require(unlimited), std::bad_alloc);
    EXPECT_THROW(budget.require(std::uint64_t{1} << 62), std::bad_alloc);
}

// The address space a process has mapped, from its statm (in pages: the
// whole, then its data and stack as the sixth field), under RLIMIT_AS and
// RLIMIT_DATA. Checked in a child, so that the limits bind nothing else.
TEST(AvailableMemory, LimitsLessStatm) {
#ifdef DIRECTED_CYCLES_ASAN
    GTEST_SKIP() << "AddressSanitizer maps memory of its own under the limit";
#endif
    FileTree tree;
    tree.write("proc/self/statm", "1000 20 10 5 0 500 0\n");
    const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(2048 * MiB);
        bool ok = setrlimit(RLIMIT_AS, &limit) == 0;
        ok = ok && addressSpaceLeft(tree.files()) == 2048 * MiB - 1000 * page;
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(1024 * MiB);
        ok = ok && setrlimit(RLIMIT_DATA, &limit) == 0;
        ok = ok && addressSpaceLeft(tree.files()) == 1024 * MiB - 500 * page;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Under an address-space limit, what is left is the limit less what the
// process has mapped: 64 MiB more than it has leaves about 64 MiB.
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
        MemoryBudget budget;
        try {
            budget.require(32 * MiB);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
        try {
            budget.require(65 * MiB);
            ok = false;
        } catch (const std::bad_alloc&) {
        }
        // Foreseen memory is set aside under the limit too.
        budget.foresee(50 * MiB);
        ok = ok && budget.foreseen() == 50 * MiB;
        try {
            budget.require(20 * MiB);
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
