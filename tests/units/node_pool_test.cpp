#include "node_pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "memory_budget.h"

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

TEST(NodePool, ReusesAGivenBackRun) {
    MemoryBudget memory;
    NodePool pool(&memory);
    Node* small = pool.newRun(0);
    Node* large = pool.newRun(3);
    pool.freeRun(small, 0);
    pool.freeRun(large, 3);
    const std::uint64_t before = memory.charged();
    EXPECT_EQ(pool.newRun(3), large);
    EXPECT_EQ(pool.newRun(0), small);
    EXPECT_NE(pool.newRun(0), small);
    EXPECT_EQ(memory.charged(), before);
}

// Whatever the size of a pointer, a smallest run is one whole cache line.
TEST(NodePool, SmallestRunIsACacheLine) {
    NodePool pool;
    EXPECT_EQ(NodePool::smallestRun * sizeof(Node), NodePool::cacheLineBytes);
    for (int i = 0; i < 100; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(pool.newRun(0));
        EXPECT_EQ(address % NodePool::cacheLineBytes, 0u);
    }
}

TEST(NodePool, RunsOfOneSizeDoNotOverlap) {
    NodePool pool;
    Node* previous = pool.newRun(1);
    for (int i = 0; i < 1000; ++i) {
        Node* run = pool.newRun(1);
        const std::ptrdiff_t apart = run > previous ? run - previous : previous - run;
        EXPECT_GE(apart, 2 * NodePool::smallestRun);
        previous = run;
    }
}

// A 2 MiB run is larger than any regular slab: it gets a slab of its own,
// and the small runs after it come from slabs of the usual, capped sizes.
TEST(NodePool, HugeRunLeavesSlabsCapped) {
    for (const bool smallFirst : {false, true}) {
        MemoryBudget memory;
        NodePool pool(&memory);
        if (smallFirst) {
            pool.newRun(0);
        }
        const int twoMiBClass = 15;  // 64 bytes << 15
        pool.newRun(twoMiBClass);
        const std::uint64_t afterLongList = memory.charged();
        EXPECT_GE(afterLongList, 2 * MiB);
        // 2000 smallest runs: 125 KiB of nodes.
        for (int i = 0; i < 2000; ++i) {
            pool.newRun(0);
        }
        EXPECT_LT(memory.charged() - afterLongList, MiB / 2) << "small runs first: " << smallFirst;
    }
}

}  // namespace
