// Laying a drawing out with Graphviz's library: its errors become the one
// line of Unreadable, and every object the layout has Graphviz make (the
// context, the layout, the rendered SVG) is freed, each call to Graphviz
// counted on its way through.
#include "layout/svg_layout.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "reader/unreadable.h"

namespace {

// How often the layout called Graphviz to make an object, and to free it.
struct Calls {
    int contexts = 0;
    int contextsFreed = 0;
    int layouts = 0;
    int layoutsFreed = 0;
    int renderings = 0;
    int renderingsFreed = 0;
} calls;

// Graphviz's own function of that name, past the one below.
template <typename Function>
Function graphviz(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// In front of libgvc's, so that each call is counted; each passes on.
extern "C" {
struct GVC_s;
struct Agraph_s;

GVC_s* gvContext() {
    ++calls.contexts;
    return graphviz<GVC_s* (*)()>("gvContext")();
}

int gvFreeContext(GVC_s* gvc) {
    ++calls.contextsFreed;
    return graphviz<int (*)(GVC_s*)>("gvFreeContext")(gvc);
}

int gvLayout(GVC_s* gvc, Agraph_s* g, const char* engine) {
    const int result = graphviz<int (*)(GVC_s*, Agraph_s*, const char*)>("gvLayout")(gvc, g, engine);
    calls.layouts += result == 0 ? 1 : 0;
    return result;
}

int gvFreeLayout(GVC_s* gvc, Agraph_s* g) {
    ++calls.layoutsFreed;
    return graphviz<int (*)(GVC_s*, Agraph_s*)>("gvFreeLayout")(gvc, g);
}

int gvRenderData(GVC_s* gvc, Agraph_s* g, const char* format, char** result, unsigned int* length) {
    ++calls.renderings;
    return graphviz<int (*)(GVC_s*, Agraph_s*, const char*, char**, unsigned int*)>("gvRenderData")(
        gvc, g, format, result, length);
}

void gvFreeRenderData(char* data) {
    ++calls.renderingsFreed;
    graphviz<void (*)(char*)>("gvFreeRenderData")(data);
}
}

namespace {

struct ErrorCase {
    const char* name;
    const char* drawing;
    const char* why;  // how the line starts: Graphviz lists the engines it has
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class GraphvizError : public testing::TestWithParam<ErrorCase> {};

TEST_P(GraphvizError, IsUnreadable) {
    if (!canLayOut()) {
        GTEST_SKIP() << "built without libgraphviz-dev";
    }
    const ErrorCase& c = GetParam();
    try {
        layOutSvg(c.drawing, LayoutEngine::dot);
        ADD_FAILURE() << "laid out";
    } catch (const Unreadable& e) {
        EXPECT_EQ(e.why.compare(0, std::string(c.why).size(), c.why), 0) << e.why;
        EXPECT_EQ(e.why.find('\n'), std::string::npos) << e.why;
        EXPECT_NE(e.why.back(), ' ') << e.why;
    }
}

// Graphviz's own words after the companion's, on one line, without its
// "Error: ".
INSTANTIATE_TEST_SUITE_P(
    Layout, GraphvizError,
    testing::Values(
        ErrorCase{"UnknownLayout", "digraph { layout=no_such_engine; a -> b }",
                  "Graphviz could not lay the drawing out: Layout type: \"no_such_engine\" not recognized. Use one of:"},
        ErrorCase{"SyntaxError", "digraph { a -> }",
                  "Graphviz could not lay the drawing out: syntax error in line 1 near '}'"}));

const char* const drawing =
    "digraph { label=\"not a DAG\"; subgraph cluster_a { label=\"strongly connected\"; 0 -> 1 -> 2 -> 0 } "
    "2 -> 3; 3 -> 4 [style=dashed]; 4 [label=\"4 #5\"] }";

struct FreeCase {
    const char* name;
    LayoutEngine engine;
    const char* drawing;
    bool laidOut;
};

void PrintTo(const FreeCase& c, std::ostream* os) {
    *os << c.name;
}

class GraphvizObjects : public testing::TestWithParam<FreeCase> {};

// One layout a process: Graphviz 2.42 reads memory of a freed context in
// the next one's layout.
TEST_P(GraphvizObjects, AreFreed) {
    if (!canLayOut()) {
        GTEST_SKIP() << "built without libgraphviz-dev";
    }
    const FreeCase& c = GetParam();
    try {
        layOutSvgHere(c.drawing, c.engine);
        EXPECT_TRUE(c.laidOut);
    } catch (const Unreadable&) {
        EXPECT_FALSE(c.laidOut);
    }
    EXPECT_EQ(calls.contexts, 1);
    EXPECT_EQ(calls.contextsFreed, 1);
    EXPECT_EQ(calls.layouts, c.laidOut ? 1 : 0);
    EXPECT_EQ(calls.layoutsFreed, c.laidOut ? 1 : 0);
    EXPECT_EQ(calls.renderings, c.laidOut ? 1 : 0);
    EXPECT_EQ(calls.renderingsFreed, c.laidOut ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Layout, GraphvizObjects,
                         testing::Values(FreeCase{"Dot", LayoutEngine::dot, drawing, true},
                                         FreeCase{"Sfdp", LayoutEngine::sfdp, drawing, true},
                                         FreeCase{"LayoutFails", LayoutEngine::dot,
                                                  "digraph { layout=no_such_engine; a -> b }", false}));

}  // namespace
