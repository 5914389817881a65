/*
 * Checks the graph through what it prints and what its lists hold. Most tests start a
 * CaptureStdout first, then build a Graph and add edges, and compare the captured text with the
 * messages character for character; listOf reads a list back to check contents and order. The
 * refusals run from a table with one fixture. Two longer tests make lists outgrow their storage,
 * where entries could be lost or mixed up between vertices.
 */
#include "graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "capture_stdout.h"

namespace {

const std::string heading = "\nAdjacencies: All Vertices and their respective adj lists:\n";

// Follows the next links from the first node. A vertex without neighbours has a null list and
// gives an empty vector.
std::vector<int> listOf(const Graph& g, int vid) {
    std::vector<int> ids;
    for (const Node* n = g.getAdjVertices(vid); n != nullptr; n = n->next) {
        ids.push_back(n->id);
    }
    return ids;
}

struct RefusedPair {
    int N;
    int va;
    int vb;
    const char* message;
};

// googletest finds this by the argument's namespace, so it must stay beside RefusedPair. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const RefusedPair& p, std::ostream* os) {
    *os << p.va << " " << p.vb << " in " << p.N << " vertices";
}

class GraphRefusesPair : public testing::TestWithParam<RefusedPair> {};

// Comparing the whole captured text also shows that a pair breaking two rules gets a single
// message.
TEST_P(GraphRefusesPair, WithOneMessageAndNoChange) {
    const RefusedPair& p = GetParam();
    CaptureStdout out;
    Graph g(p.N, true);
    g.addEdge(p.va, p.vb);
    EXPECT_EQ(out.take(), p.message);
    EXPECT_EQ(g.edgeCount(), 0);
    for (int v = 0; v < g.vertexCount(); ++v) {
        EXPECT_EQ(g.getAdjVertices(v), nullptr);
    }
}

// The bounds are tested before the self loop: 7 7 in 5 vertices is out of bounds, while 3 3 is a
// loop. With no vertices the range reads "0, -1", and even 0 0 is outside it.
INSTANTIATE_TEST_SUITE_P(
    Graph, GraphRefusesPair,
    testing::Values(
        RefusedPair{5, 3, 3, "AddEdge: edge 3, 3is a self-referencing loop. Abort.\n"},
        RefusedPair{5, 7, 7, "AddEdge: edge 7, 7is out of bounds 0, 4. Abort.\n"},
        RefusedPair{5, 3, 9, "AddEdge: edge 3, 9is out of bounds 0, 4. Abort.\n"},
        RefusedPair{5, 5, 0, "AddEdge: edge 5, 0is out of bounds 0, 4. Abort.\n"},
        RefusedPair{5, -1, 2, "AddEdge: edge -1, 2is out of bounds 0, 4. Abort.\n"},
        RefusedPair{5, 2, -7, "AddEdge: edge 2, -7is out of bounds 0, 4. Abort.\n"},
        RefusedPair{1, 0, 0, "AddEdge: edge 0, 0is a self-referencing loop. Abort.\n"},
        RefusedPair{1, 0, 1, "AddEdge: edge 0, 1is out of bounds 0, 0. Abort.\n"},
        RefusedPair{0, 0, 0, "AddEdge: edge 0, 0is out of bounds 0, -1. Abort.\n"}));

// addAdj is called directly, since addEdge refuses such pairs with its own message, which lacks
// the blank before "is". Either id can be the one out of range.
TEST(Graph, AddAdjBoundsMessageHasItsBlank) {
    CaptureStdout out;
    Graph g(5, true);
    EXPECT_FALSE(g.addAdj(0, 5));
    EXPECT_FALSE(g.addAdj(-2, 1));
    EXPECT_EQ(out.take(),
              "addAdj: edge 0, 5 is out of bounds 0, 4. Abort.\n"
              "addAdj: edge -2, 1 is out of bounds 0, 4. Abort.\n");
}

TEST(Graph, PrintsEveryListInInsertionOrder) {
    CaptureStdout out;
    Graph g(4, true);
    g.addEdge(0, 3);
    g.addEdge(0, 1);
    g.addEdge(2, 0);
    EXPECT_EQ(out.take(), "");
    g.printAdj();
    EXPECT_EQ(out.take(), heading + "0-> 3, 1, \n1-> \n2-> 0, \n3-> \n");
    EXPECT_EQ(g.edgeCount(), 3);
    EXPECT_EQ(g.degree(0), 2);
    EXPECT_EQ(g.degree(1), 0);
}

TEST(Graph, WithoutVerticesPrintsOnlyTheHeading) {
    CaptureStdout out;
    Graph g(0, true);
    g.printAdj();
    EXPECT_EQ(out.take(), heading);
}

// A negative count is taken as 0, and the constructor prints nothing about it: the only text is
// the refusal of the edge.
TEST(Graph, NegativeCountBuildsAnEmptyGraph) {
    CaptureStdout out;
    Graph g(-3, true);
    EXPECT_EQ(g.vertexCount(), 0);
    g.addEdge(0, 1);
    EXPECT_EQ(out.take(), "AddEdge: edge 0, 1is out of bounds 0, -1. Abort.\n");
}

TEST(Graph, IgnoresADuplicateAndDoesNotCountIt) {
    CaptureStdout out;
    Graph g(5, true);
    g.addEdge(0, 2);
    g.addEdge(0, 1);
    g.addEdge(0, 1);
    EXPECT_EQ(out.take(), "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n");
    // The first entry keeps its place, and the repeated edge is not counted.
    EXPECT_EQ(listOf(g, 0), (std::vector<int>{2, 1}));
    EXPECT_EQ(g.edgeCount(), 2);
}

// Two lists grow past several runs side by side: order, contents and the
// duplicate test hold across every move.
TEST(Graph, LongListsKeepOrderAcrossGrowth) {
    CaptureStdout out;
    const int n = 1000;
    Graph g(n, true);
    std::vector<int> want0, want1;
    for (int k = 2; k < n; ++k) {
        // 7 and 1000 have no common factor, so the ids are scattered but do not repeat: k = 2
        // gives 14, k = 143 gives 1.
        const int to0 = (k * 7) % n;
        if (to0 != 0 && std::find(want0.begin(), want0.end(), to0) == want0.end()) {
            g.addEdge(0, to0);
            want0.push_back(to0);
        }
        // Runs down from 999 to 2, which leaves out the self loop 1 1 and makes 998 entries.
        g.addEdge(1, n + 1 - k);
        want1.push_back(n + 1 - k);
    }
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(listOf(g, 0), want0);
    EXPECT_EQ(listOf(g, 1), want1);
    EXPECT_EQ(g.degree(1), n - 2);
    // Tries the oldest and the newest entry, so the duplicate test must cover the list from end to
    // end after its moves.
    g.addEdge(1, want1.front());
    g.addEdge(1, want1.back());
    EXPECT_EQ(out.take(),
              "addAdj(): duplicate adjacency 999 already exists for 1. Ignorning add for 999\n"
              "addAdj(): duplicate adjacency 2 already exists for 1. Ignorning add for 2\n");
    EXPECT_EQ(g.edgeCount(), static_cast<int>(want0.size() + want1.size()));
}

// A list that outgrows its run gives the run back; a list that grows later
// takes it, and neither list sees the other's entries. Vertex 0 fills its
// first run and then its second; vertex 1 takes each of them in turn.
TEST(Graph, ListsGrowingLaterReuseTheRunsOthersGaveBack) {
    CaptureStdout out;
    const int run = NodePool::smallestRun;
    // Large enough for vertex 0 to get 2 * run + 1 different ids, and for vertex 1 to count down
    // from the top without reaching its own id.
    const int n = 4 * run;
    Graph g(n, true);
    std::vector<int> want0;
    std::vector<int> want1;
    auto add = [&g](int va, int vb, std::vector<int>& want) {
        g.addEdge(va, vb);
        want.push_back(vb);
    };
    for (int to = 1; to <= run; ++to) {
        add(0, to, want0);
    }
    // Taken while the run is full but not yet left. The next edge moves the list, and from then on
    // the pointer serves only for comparing addresses.
    const Node* firstRunOf0 = g.getAdjVertices(0);
    add(0, run + 1, want0);
    add(1, n - 1, want1);
    EXPECT_EQ(g.getAdjVertices(1), firstRunOf0);
    for (int to = run + 2; to <= 2 * run; ++to) {
        add(0, to, want0);
    }
    const Node* secondRunOf0 = g.getAdjVertices(0);
    add(0, 2 * run + 1, want0);
    // Goes on until vertex 1 has run + 1 entries. The last one no longer fits its first run and
    // makes it take the larger one that vertex 0 has just left.
    for (int to = n - 2; static_cast<int>(want1.size()) <= run; --to) {
        add(1, to, want1);
    }
    EXPECT_EQ(g.getAdjVertices(1), secondRunOf0);
    g.addEdge(2, 0);
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(listOf(g, 0), want0);
    EXPECT_EQ(listOf(g, 1), want1);
    EXPECT_EQ(listOf(g, 2), std::vector<int>{0});
}

TEST(Graph, UndirectedStoresBothDirectionsAndCountsOneEdge) {
    CaptureStdout out;
    Graph g(3, false);
    g.addEdge(0, 1);
    EXPECT_EQ(listOf(g, 0), std::vector<int>{1});
    EXPECT_EQ(listOf(g, 1), std::vector<int>{0});
    EXPECT_EQ(g.edgeCount(), 1);
    // The repeated edge is refused once in each direction, hence two messages, and the count stays
    // at 1.
    g.addEdge(0, 1);
    EXPECT_EQ(out.take(),
              "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n"
              "addAdj(): duplicate adjacency 0 already exists for 1. Ignorning add for 0\n");
    EXPECT_EQ(g.edgeCount(), 1);
}

TEST(Graph, OutOfRangeIdsHaveNoListAndPrintNothing) {
    CaptureStdout out;
    Graph g(3, true);
    g.addEdge(0, 1);
    // The lowest int is written as a difference because 2147483648 does not fit an int before the
    // minus is applied.
    for (int vid : {-1, 3, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(g.getAdjVertices(vid), nullptr);
        EXPECT_EQ(g.degree(vid), 0);
    }
    EXPECT_EQ(out.take(), "");
}

TEST(Graph, PairArrayConstructorAddsEachPair) {
    CaptureStdout out;
    const int edges[] = {0, 1, 1, 2, 1, 1, 0, 1, 2, 0};
    // The second argument counts pairs, not numbers: 5 for the ten ints above. The capture has to
    // start before this line, because the constructor itself prints the refusals. Of the five
    // pairs one is a loop and one a duplicate, which leaves 3 edges.
    Graph g(3, 5, edges, true);
    EXPECT_EQ(out.take(),
              "AddEdge: edge 1, 1is a self-referencing loop. Abort.\n"
              "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n");
    EXPECT_EQ(g.edgeCount(), 3);
    EXPECT_EQ(listOf(g, 0), std::vector<int>{1});
    EXPECT_EQ(listOf(g, 1), std::vector<int>{2});
    EXPECT_EQ(listOf(g, 2), std::vector<int>{0});
}

}  // namespace
