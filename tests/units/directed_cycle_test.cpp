#include "directed_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "capture_stdout.h"
#include "memory_budget.h"
#include "event_log.h"
#include "graph.h"

namespace {

struct SearchCase {
    const char* name;
    int N;
    std::vector<int> edges;  // pairs, in insertion order
    std::vector<int> cycle;  // as popped; empty for a DAG
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class Search : public testing::TestWithParam<SearchCase> {};

TEST_P(Search, FirstBackEdge) {
    const SearchCase& c = GetParam();
    std::vector<int> edges = c.edges;
    CaptureStdout out;
    Graph g(c.N, static_cast<int>(edges.size() / 2), edges.data(), true);
    ASSERT_EQ(g.edgeCount() * 2, static_cast<int>(edges.size()));
    DirectedCycle dc(&g);
    EXPECT_EQ(dc.hasCycle(), !c.cycle.empty());
    EXPECT_EQ(popAll(dc.getCycle()), c.cycle);
    const std::string line =
        c.cycle.empty() ? "" : "dfs(): vertex " + std::to_string(c.cycle.front()) + " is a repeat - cycle found!\n";
    EXPECT_EQ(out.take(), line);
}

INSTANTIATE_TEST_SUITE_P(
    , Search,
    testing::Values(
        SearchCase{"NoVertices", 0, {}, {}},
        SearchCase{"NoEdges", 4, {}, {}},
        SearchCase{"TwoVertexCycle", 2, {0, 1, 1, 0}, {0, 1, 0}},
        SearchCase{"HintGraph", 5, {0, 1, 1, 2, 2, 3, 3, 4, 4, 2}, {2, 3, 4, 2}},
        SearchCase{"FirstOfTwo", 4, {0, 1, 1, 0, 2, 3, 3, 2}, {0, 1, 0}},
        SearchCase{"ReachedTwice", 3, {0, 1, 0, 2, 2, 1}, {}},
        SearchCase{"Chain", 5, {0, 1, 1, 2, 2, 3, 3, 4}, {}},
        SearchCase{"ListOrder", 3, {0, 2, 0, 1, 1, 0, 2, 0}, {0, 2, 0}},
        SearchCase{"BelowFinished", 5, {0, 1, 1, 2, 0, 3, 3, 4, 4, 3}, {3, 4, 3}},
        SearchCase{"LongCycle", 4, {0, 1, 2, 3, 3, 1, 1, 2}, {1, 2, 3, 1}},
        SearchCase{"FromLaterRoot", 4, {0, 1, 2, 3, 3, 2}, {2, 3, 2}},
        SearchCase{"IntoEarlierTree", 4, {1, 0, 2, 3, 3, 1}, {}}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

struct EventsCase {
    const char* name;
    int N;
    std::vector<int> edges;  // pairs, in insertion order
    std::vector<std::string> events;
};

void PrintTo(const EventsCase& c, std::ostream* os) {
    *os << c.name;
}

class Events : public testing::TestWithParam<EventsCase> {};

TEST_P(Events, InSearchOrder) {
    const EventsCase& c = GetParam();
    std::vector<int> edges = c.edges;
    std::ostringstream out;
    Graph g(c.N, static_cast<int>(edges.size() / 2), edges.data(), true, out);
    ASSERT_EQ(g.edgeCount() * 2, static_cast<int>(edges.size()));
    EventLog log;
    DirectedCycle dc(&g, out, &log);
    EXPECT_EQ(log.lines, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    , Events,
    testing::Values(
        EventsCase{"NoVertices", 0, {}, {}},
        EventsCase{"EdgelessRoots",
                   2,
                   {},
                   {"root 0", "discover 0 from -1", "finish 0", "root 1", "discover 1 from -1", "finish 1"}},
        EventsCase{"TreeAndFinished",
                   3,
                   {0, 1, 0, 2, 2, 1},
                   {"root 0", "discover 0 from -1", "edge 0 1 new", "discover 1 from 0", "finish 1",
                    "edge 0 2 new", "discover 2 from 0", "edge 2 1 finished", "finish 2", "finish 0", "pass 1",
                    "pass 2"}},
        // 1 -> 0 closes the cycle with 1 -> 2 and 0 -> 3 unexamined, so
        // neither 1 nor 0 finishes; the later roots examine nothing, and
        // finish only where their list is empty.
        EventsCase{"BackEdgeStops",
                   6,
                   {0, 1, 0, 3, 1, 0, 1, 2, 4, 0},
                   {"root 0", "discover 0 from -1", "edge 0 1 new", "discover 1 from 0", "edge 1 0 path", "stop 1 0",
                    "pass 1", "root 2", "discover 2 from -1", "finish 2", "root 3", "discover 3 from -1",
                    "finish 3", "root 4", "discover 4 from -1", "root 5", "discover 5 from -1", "finish 5"}},
        // The back edge is the last of 4's list and every edge up the path
        // the last of its list: the whole path finishes after the stop.
        EventsCase{"PathFinishes",
                   5,
                   {0, 1, 1, 2, 2, 3, 3, 4, 4, 2},
                   {"root 0", "discover 0 from -1", "edge 0 1 new", "discover 1 from 0", "edge 1 2 new",
                    "discover 2 from 1", "edge 2 3 new", "discover 3 from 2", "edge 3 4 new", "discover 4 from 3",
                    "edge 4 2 path", "stop 4 2", "finish 4", "finish 3", "finish 2", "finish 1", "finish 0", "pass 1",
                    "pass 2", "pass 3", "pass 4"}},
        // Going back up from the stop, 2 and 0 left by the last edge of
        // their lists and finish; 1 has 1 -> 3 left and does not.
        EventsCase{"AfterTheStop",
                   4,
                   {0, 1, 1, 2, 1, 3, 2, 1},
                   {"root 0", "discover 0 from -1", "edge 0 1 new", "discover 1 from 0", "edge 1 2 new",
                    "discover 2 from 1", "edge 2 1 path", "stop 2 1", "finish 2", "finish 0", "pass 1", "pass 2", "root 3",
                    "discover 3 from -1", "finish 3"}}),
    [](const testing::TestParamInfo<EventsCase>& info) { return std::string(info.param.name); });

TEST(DirectedCycle, WatchedSearchAgrees) {
    std::ostringstream out;
    const int edges[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 2};
    Graph g(5, 5, edges, true, out);
    EventLog log;
    DirectedCycle dc(&g, out, &log);
    EXPECT_EQ(out.str(), "dfs(): vertex 2 is a repeat - cycle found!\n");
    EXPECT_EQ(popAll(dc.getCycle()), (std::vector<int>{2, 3, 4, 2}));
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "discover 4 from 3"), log.lines.end());
}

// The dialogue pops what getCycle hands it. Popped here as the caller
// received it (were it a reference to the search's own stack, that stack
// would be emptied), the search must still have its cycle whole.
TEST(DirectedCycle, PoppedCopyLeavesIt) {
    CaptureStdout out;
    int edges[] = {0, 1, 1, 2, 2, 1};
    Graph g(3, 3, edges, true);
    DirectedCycle dc(&g);
    decltype(auto) copy = dc.getCycle();
    std::vector<int> popped;
    for (; !copy.empty(); copy.pop()) {
        popped.push_back(copy.top());
    }
    EXPECT_EQ(popped, (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(dc.hasCycle());
    EXPECT_EQ(popAll(dc.getCycle()), (std::vector<int>{1, 2, 1}));
}

TEST(DirectedCycle, ChainLeavesPathEmpty) {
    CaptureStdout out;
    int edges[] = {0, 1, 1, 2, 2, 3};
    Graph g(4, 3, edges, true);
    DirectedCycle dc(&g);
    // A vertex still marked as on the path would close a cycle now.
    for (int vid = 0; vid < 4; ++vid) {
        dc.dfs(&g, vid);
    }
    EXPECT_FALSE(dc.hasCycle());
    EXPECT_EQ(out.take(), "");
}

TEST(DirectedCycle, RefusesABadVertex) {
    CaptureStdout out;
    Graph g(5, true);
    DirectedCycle dc(&g);
    dc.dfs(&g, -1);
    dc.dfs(&g, 5);
    EXPECT_EQ(out.take(),
              "dfs(): vertex -1 is out of bounds 0, 4. Abort.\n"
              "dfs(): vertex 5 is out of bounds 0, 4. Abort.\n");
    EXPECT_FALSE(dc.hasCycle());
}

// Each vertex below a root names the vertex that reached it first: the
// edges of the depth-first forest, in the order the search took them.
TEST(DirectedCycle, RecordsFromVertex) {
    std::ostringstream out;
    const int edges[] = {0, 2, 0, 1, 1, 2, 3, 0, 2, 4};
    Graph g(5, 5, edges, true, out);
    EventLog log;
    DirectedCycle dc(&g, out, &log);
    EXPECT_FALSE(dc.hasCycle());
    std::vector<std::string> discovered;
    for (const std::string& line : log.lines) {
        if (line.rfind("discover ", 0) == 0) {
            discovered.push_back(line);
        }
    }
    EXPECT_EQ(discovered, (std::vector<std::string>{"discover 0 from -1", "discover 2 from 0", "discover 4 from 2",
                                                    "discover 1 from 0", "discover 3 from -1"}));
}

// Its marker arrays are sized for the graph it was built on.
TEST(DirectedCycle, RefusesAnotherGraph) {
    CaptureStdout out;
    Graph small(3, true);
    DirectedCycle dc(&small);
    const int edges[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 0};
    Graph larger(5, 5, edges, true);
    Graph empty(0, true);
    dc.dfs(&larger, 0);
    dc.dfs(&empty, 0);
    EXPECT_EQ(out.take(),
              "dfs(): graph of 5 vertices, not the 3 of this search. Abort.\n"
              "dfs(): graph of 0 vertices, not the 3 of this search. Abort.\n");
    EXPECT_FALSE(dc.hasCycle());
}

TEST(DirectedCycle, MillionVertexPath) {
    const int n = 1000000;
    Graph g(n, true);
    for (int v = 0; v + 1 < n; ++v) {
        g.addEdge(v, v + 1);
    }
    {
        DirectedCycle dag(&g);
        EXPECT_FALSE(dag.hasCycle());
    }
    CaptureStdout out;
    g.addEdge(n - 1, 0);
    DirectedCycle dc(&g);
    std::vector<int> cycle = popAll(dc.getCycle());
    ASSERT_EQ(cycle.size(), static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(cycle[i], i);
    }
    EXPECT_EQ(cycle[n], 0);
    EXPECT_EQ(out.take(), "dfs(): vertex 0 is a repeat - cycle found!\n");
}

// A graph of N vertices whose first cycleLength vertices make a cycle
// 0, 1, ..., 0, and whose last one has an edge to each of the tree
// vertices before it.
struct MemoryCase {
    const char* name;
    int N;
    int cycleLength;  // 0: none
    int tree;         // vertices with an edge to N - 1
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchMemory : public testing::TestWithParam<MemoryCase> {};

// Every block of the search, and of the copy of its cycle, is charged to
// the budget it is given and goes back to it; all of it is within what the
// dialogue foresees for it from the vertex and edge counts.
TEST_P(SearchMemory, WithinWhatIsForeseen) {
    const MemoryCase& c = GetParam();
    std::ostringstream out;
    Graph g(c.N, true, out);
    for (int v = 0; v < c.cycleLength; ++v) {
        g.addEdge(v, (v + 1) % c.cycleLength);
    }
    for (int v = 0; v < c.tree; ++v) {
        g.addEdge(c.N - 1, v);
    }
    MemoryBudget memory;
    {
        DirectedCycle dc(&g, out, nullptr, &memory);
        EXPECT_GT(memory.charged(), 0u);
        const CycleStack copy = dc.getCycle();
        EXPECT_EQ(copy.size(), c.cycleLength > 0 ? static_cast<std::size_t>(c.cycleLength) + 1 : 0u);
        EXPECT_LE(memory.charged(), DirectedCycle::bytesFor(c.N, g.edgeCount()));
    }
    EXPECT_EQ(memory.charged(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , SearchMemory,
    testing::Values(MemoryCase{"no vertices", 0, 0, 0}, MemoryCase{"one vertex", 1, 0, 0},
                    MemoryCase{"two vertices, a cycle", 2, 2, 0}, MemoryCase{"a tree, no cycle", 1000, 0, 999},
                    MemoryCase{"one edge of a million vertices", 1000000, 0, 1},
                    MemoryCase{"a cycle of 127", 200, 127, 0}, MemoryCase{"a cycle of 128", 200, 128, 0},
                    MemoryCase{"a cycle of 129", 200, 129, 50}, MemoryCase{"a cycle of 1023", 2000, 1023, 0},
                    MemoryCase{"a cycle of 100000", 100000, 100000, 0},
                    MemoryCase{"a cycle of 300000 and a tree", 400000, 300000, 1000}));

}  // namespace
