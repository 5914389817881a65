#include "graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "capture_stdout.h"
#include "file_tree.h"
#include "memory_budget.h"

namespace {

const std::string heading = "\nAdjacencies: All Vertices and their respective adj lists:\n";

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

void PrintTo(const RefusedPair& p, std::ostream* os) {
    *os << p.va << " " << p.vb << " in " << p.N << " vertices";
}

class GraphRefusesPair : public testing::TestWithParam<RefusedPair> {};

TEST_P(GraphRefusesPair, WithOneMessage) {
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

INSTANTIATE_TEST_SUITE_P(
    , GraphRefusesPair,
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

TEST(Graph, AddAdjBoundsMessageHasItsBlank) {
    CaptureStdout out;
    Graph g(5, true);
    EXPECT_FALSE(g.addAdj(0, 5));
    EXPECT_FALSE(g.addAdj(-2, 1));
    EXPECT_EQ(out.take(),
              "addAdj: edge 0, 5 is out of bounds 0, 4. Abort.\n"
              "addAdj: edge -2, 1 is out of bounds 0, 4. Abort.\n");
}

TEST(Graph, PrintsListsInOrder) {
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

// A listing is kept between prints: whatever changed in between (one list,
// two, nothing, a refused pair), each print must show the lists as they are.
struct Round {
    std::vector<std::pair<int, int>> pairs;  // added before the print
    const char* printed;                     // messages, then the lines after the heading
};

struct ListingCase {
    const char* name;
    int N;
    bool isDirected;
    std::vector<Round> rounds;
};

void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.name;
}

class GraphListing : public testing::TestWithParam<ListingCase> {};

TEST_P(GraphListing, AsAtEachPrint) {
    const ListingCase& c = GetParam();
    std::ostringstream out;
    Graph g(c.N, c.isDirected, out);
    for (const Round& round : c.rounds) {
        for (const auto& pair : round.pairs) {
            g.addEdge(pair.first, pair.second);
        }
        g.printAdj();
        std::string want = round.printed;
        const std::size_t firstLine = want.find("0-> ");
        want.insert(firstLine == std::string::npos ? want.size() : firstLine, heading);
        EXPECT_EQ(out.str(), want);
        out.str("");
    }
}

INSTANTIATE_TEST_SUITE_P(
    , GraphListing,
    testing::Values(
        ListingCase{"one list a print", 3, true,
                    {{{}, "0-> \n1-> \n2-> \n"},
                     {{{1, 2}}, "0-> \n1-> 2, \n2-> \n"},
                     {{{1, 0}}, "0-> \n1-> 2, 0, \n2-> \n"},
                     {{{2, 1}}, "0-> \n1-> 2, 0, \n2-> 1, \n"},
                     {{{0, 2}}, "0-> 2, \n1-> 2, 0, \n2-> 1, \n"}}},
        ListingCase{"several lists a print", 4, true,
                    {{{{0, 1}}, "0-> 1, \n1-> \n2-> \n3-> \n"},
                     {{{3, 2}, {1, 3}, {3, 0}}, "0-> 1, \n1-> 3, \n2-> \n3-> 2, 0, \n"},
                     {{{0, 2}, {0, 3}}, "0-> 1, 2, 3, \n1-> 3, \n2-> \n3-> 2, 0, \n"}}},
        ListingCase{"nothing changed", 2, true,
                    {{{{1, 0}}, "0-> \n1-> 0, \n"},
                     {{}, "0-> \n1-> 0, \n"},
                     {{{1, 1}, {2, 0}, {1, 0}},
                      "AddEdge: edge 1, 1is a self-referencing loop. Abort.\n"
                      "AddEdge: edge 2, 0is out of bounds 0, 1. Abort.\n"
                      "addAdj(): duplicate adjacency 0 already exists for 1. Ignorning add for 0\n"
                      "0-> \n1-> 0, \n"}}},
        ListingCase{"a refused pair after a change", 3, true,
                    {{{}, "0-> \n1-> \n2-> \n"},
                     {{{2, 0}, {2, 0}},
                      "addAdj(): duplicate adjacency 0 already exists for 2. Ignorning add for 0\n"
                      "0-> \n1-> \n2-> 0, \n"}}},
        ListingCase{"the first and the last line, ids of two digits", 12, true,
                    {{{{11, 10}}, "0-> \n1-> \n2-> \n3-> \n4-> \n5-> \n6-> \n7-> \n8-> \n9-> \n10-> \n11-> 10, \n"},
                     {{{0, 11}}, "0-> 11, \n1-> \n2-> \n3-> \n4-> \n5-> \n6-> \n7-> \n8-> \n9-> \n10-> \n11-> 10, \n"},
                     {{{11, 0}}, "0-> 11, \n1-> \n2-> \n3-> \n4-> \n5-> \n6-> \n7-> \n8-> \n9-> \n10-> \n11-> 10, 0, \n"},
                     {{{0, 1}}, "0-> 11, 1, \n1-> \n2-> \n3-> \n4-> \n5-> \n6-> \n7-> \n8-> \n9-> \n10-> \n11-> 10, 0, \n"}}},
        ListingCase{"undirected: two lists a pair", 3, false,
                    {{{{0, 1}}, "0-> 1, \n1-> 0, \n2-> \n"},
                     {{{2, 1}}, "0-> 1, \n1-> 0, 2, \n2-> 1, \n"}}},
        ListingCase{"no vertices", 0, true,
                    {{{}, ""},
                     {{{0, 0}}, "AddEdge: edge 0, 0is out of bounds 0, -1. Abort.\n"}}}));

// Many prints, each after one pair, against a graph built anew and printed
// once: the line changed in place must read as the line made from scratch.
TEST(Graph, KeptListingReadsAsNew) {
    const int n = 40;
    std::vector<std::pair<int, int>> pairs;
    std::ostringstream kept;
    Graph g(n, true, kept);
    unsigned state = 7;
    for (int k = 0; k < 600; ++k) {
        state = state * 1103515245u + 12345u;
        const int va = static_cast<int>((state >> 8) % n);
        const int vb = static_cast<int>((state >> 20) % n);
        pairs.push_back({va, vb});
        g.addEdge(va, vb);
        kept.str("");
        g.printAdj();
        std::ostringstream fresh;
        Graph h(n, true, fresh);
        for (const auto& pair : pairs) {
            h.addEdge(pair.first, pair.second);
        }
        fresh.str("");
        h.printAdj();
        ASSERT_EQ(kept.str(), fresh.str()) << "after pair " << k;
    }
}

// The listing of n vertices, vertex 0's list holding 1 .. last and the
// others empty.
std::string fanListing(int n, int last) {
    std::string text = heading + "0-> ";
    for (int v = 1; v <= last; ++v) {
        text += std::to_string(v) + ", ";
    }
    text += "\n";
    for (int v = 1; v < n; ++v) {
        text += std::to_string(v) + "-> \n";
    }
    return text;
}

// The listing kept between prints, made and then grown an entry at a time
// (its room by an eighth, some twenty times here), is charged to the
// graph's budget: beyond what a twin graph, never printed, is charged, at
// least the text itself and an offset a line.
TEST(Graph, KeptListingGrowsInItsBudget) {
    const int n = 400;
    MemoryBudget printed;
    MemoryBudget unprinted;
    std::ostringstream out;
    Graph g(n, true, out, &printed);
    Graph twin(n, true, out, &unprinted);
    for (int v = 1; v < n; ++v) {
        g.addEdge(0, v);
        twin.addEdge(0, v);
        out.str("");
        g.printAdj();
        ASSERT_EQ(out.str(), fanListing(n, v));
        ASSERT_GE(printed.charged(), unprinted.charged() + out.str().size() + (n + 1) * sizeof(std::size_t))
            << "after the entry " << v;
    }
}

// Where the budget cannot give the room to grow the kept listing into,
// the listing is written line by line, the same, and nothing is kept: the
// graph ends charged what its twin, never printed, is charged. A machine
// of 64 MiB, most of it foreseen for later; the listing of 300000 vertices
// (3.1 MB), its offsets (1.2 MB, 2.4 with pointers of 8 bytes) and what it
// would grow by are each a MiB or more, held against the machine.
TEST(Graph, ListingNotGrownGoesLineByLine) {
    const int n = 300000;
    const std::uint64_t MiB = 1 << 20;
    FileTree tree;
    tree.write("proc/meminfo", "MemAvailable: 65536 kB\nSwapFree: 0 kB\n");
    MemoryBudget printed(tree.files());
    MemoryBudget unprinted(tree.files());
    std::ostringstream out;
    Graph g(n, true, out, &printed);
    Graph twin(n, true, out, &unprinted);
    g.addEdge(0, 1);
    twin.addEdge(0, 1);
    g.printAdj();
    ASSERT_EQ(out.str(), fanListing(n, 1));
    ASSERT_GT(printed.charged(), unprinted.charged() + out.str().size());
    // Less than a MiB left beside the graph: neither the listing's growth
    // nor its offsets fit.
    printed.foresee(64 * MiB - unprinted.charged() - MiB);
    // The text may have been made with a few bytes to spare: 19 entries
    // take more than any rounding of its room leaves.
    for (int v = 2; v <= 20; ++v) {
        g.addEdge(0, v);
        twin.addEdge(0, v);
        out.str("");
        g.printAdj();
        ASSERT_EQ(out.str(), fanListing(n, v)) << "after the entry " << v;
    }
    EXPECT_EQ(printed.charged(), unprinted.charged());
}

// Takes the first limit bytes written to it and refuses the rest, as a full
// disk would.
class FullAfter : public std::streambuf {
public:
    explicit FullAfter(std::size_t _limit) : limit(_limit) {}
    std::string taken;

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        if (taken.size() >= limit) {
            return traits_type::eof();
        }
        taken += traits_type::to_char_type(c);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const auto room = std::min<std::streamsize>(n, static_cast<std::streamsize>(limit - taken.size()));
        taken.append(s, static_cast<std::size_t>(room));
        return room;
    }

private:
    std::size_t limit;
};

// The listing goes to the stream in one piece; a stream that takes only part
// of it is marked failed, as inserting into it would be.
TEST(Graph, CutListingFailsStream) {
    FullAfter buffer(70);
    std::ostream out(&buffer);
    Graph g(3, true, out);
    g.addEdge(0, 1);
    g.printAdj();
    EXPECT_EQ(buffer.taken, (heading + "0-> 1, \n1-> ").substr(0, 70));
    EXPECT_TRUE(out.bad());
}

TEST(Graph, NoVerticesOnlyHeading) {
    CaptureStdout out;
    Graph g(0, true);
    g.printAdj();
    EXPECT_EQ(out.take(), heading);
}

TEST(Graph, NegativeCountIsEmpty) {
    CaptureStdout out;
    Graph g(-3, true);
    EXPECT_EQ(g.vertexCount(), 0);
    g.addEdge(0, 1);
    EXPECT_EQ(out.take(), "AddEdge: edge 0, 1is out of bounds 0, -1. Abort.\n");
}

TEST(Graph, IgnoresADuplicate) {
    CaptureStdout out;
    Graph g(5, true);
    g.addEdge(0, 2);
    g.addEdge(0, 1);
    g.addEdge(0, 1);
    EXPECT_EQ(out.take(), "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n");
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
        const int to0 = (k * 7) % n;
        if (to0 != 0 && std::find(want0.begin(), want0.end(), to0) == want0.end()) {
            g.addEdge(0, to0);
            want0.push_back(to0);
        }
        g.addEdge(1, n + 1 - k);
        want1.push_back(n + 1 - k);
    }
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(listOf(g, 0), want0);
    EXPECT_EQ(listOf(g, 1), want1);
    EXPECT_EQ(g.degree(1), n - 2);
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
TEST(Graph, LaterListsReuseFreedRuns) {
    CaptureStdout out;
    const int run = NodePool::smallestRun;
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
    const Node* firstRunOf0 = g.getAdjVertices(0);
    add(0, run + 1, want0);
    add(1, n - 1, want1);
    EXPECT_EQ(g.getAdjVertices(1), firstRunOf0);
    for (int to = run + 2; to <= 2 * run; ++to) {
        add(0, to, want0);
    }
    const Node* secondRunOf0 = g.getAdjVertices(0);
    add(0, 2 * run + 1, want0);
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

TEST(Graph, UndirectedStoresBoth) {
    CaptureStdout out;
    Graph g(3, false);
    g.addEdge(0, 1);
    EXPECT_EQ(listOf(g, 0), std::vector<int>{1});
    EXPECT_EQ(listOf(g, 1), std::vector<int>{0});
    EXPECT_EQ(g.edgeCount(), 1);
    g.addEdge(0, 1);
    EXPECT_EQ(out.take(),
              "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n"
              "addAdj(): duplicate adjacency 0 already exists for 1. Ignorning add for 0\n");
    EXPECT_EQ(g.edgeCount(), 1);
}

TEST(Graph, OutOfRangeIdsHaveNoList) {
    CaptureStdout out;
    Graph g(3, true);
    g.addEdge(0, 1);
    for (int vid : {-1, 3, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(g.getAdjVertices(vid), nullptr);
        EXPECT_EQ(g.degree(vid), 0);
    }
    EXPECT_EQ(out.take(), "");
}

TEST(Graph, PairArrayAddsEachPair) {
    CaptureStdout out;
    const int edges[] = {0, 1, 1, 2, 1, 1, 0, 1, 2, 0};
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
