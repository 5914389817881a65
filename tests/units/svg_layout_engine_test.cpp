// Which layout --svg and --html give a drawing, at the edges of each
// engine's range.
#include "layout/svg_layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include "reader/unreadable.h"

namespace {

struct SizeCase {
    const char* name;
    int vertices;
    int edges;
    bool refused;
    LayoutEngine engine;  // where not refused
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

// vertices vertices, and edges edges from vertex 0 and on, each list full
// before the next.
Session sized(int vertices, int edges) {
    Session s;
    s.vertexCount = vertices;
    s.lists.resize(vertices);
    for (int v = 0; v < vertices && edges > 0; ++v) {
        for (int w = 0; w < vertices && edges > 0; ++w) {
            // Self loops are skipped, so a vertex holds at most vertices - 1 entries. sized(200,
            // 151) puts all 151 on vertex 0, while sized(20, 380) fills all 20 lists with 19 each.
            // A larger edge count than that would be cut short without notice.
            if (w != v) {
                s.lists[v].push_back(w);
                --edges;
            }
        }
    }
    return s;
}

class EngineFor : public testing::TestWithParam<SizeCase> {};

TEST_P(EngineFor, BySize) {
    const SizeCase& c = GetParam();
    const Session s = sized(c.vertices, c.edges);
    if (c.refused) {
        EXPECT_THROW(layoutEngineFor(s), Unreadable);
    } else {
        EXPECT_EQ(layoutEngineFor(s), c.engine);
    }
}

// Either limit alone moves a drawing on: dot takes up to 200 vertices and 150 edges, sfdp up to
// 2000 and 10000, and beyond that the layout is refused. The engine in a refused row is never
// read.
INSTANTIATE_TEST_SUITE_P(
    Layout, EngineFor,
    testing::Values(SizeCase{"Empty", 0, 0, false, LayoutEngine::dot},
                    SizeCase{"DotsLargest", 200, 150, false, LayoutEngine::dot},
                    SizeCase{"OneVertexMore", 201, 150, false, LayoutEngine::sfdp},
                    SizeCase{"OneEdgeMore", 200, 151, false, LayoutEngine::sfdp},
                    SizeCase{"FewVerticesManyEdges", 20, 380, false, LayoutEngine::sfdp},
                    SizeCase{"SfdpsLargest", 2000, 10000, false, LayoutEngine::sfdp},
                    SizeCase{"OneVertexTooMany", 2001, 0, true, LayoutEngine::sfdp},
                    SizeCase{"OneEdgeTooMany", 2000, 10001, true, LayoutEngine::sfdp}));

}  // namespace
