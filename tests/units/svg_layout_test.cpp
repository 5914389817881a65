// Laying a drawing out with Graphviz's library: its errors become the one
// line of GraphvizFailure, every object the layout has Graphviz make (the
// context, the layout, the rendered SVG) is freed, each call to Graphviz
// counted on its way through, and the pipe from the child that lays out is
// closed however the layout ends.
#include "layout/svg_layout.h"

#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>


#if defined(__SANITIZE_ADDRESS__)
#define DIRECTED_CYCLES_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define DIRECTED_CYCLES_TEST_LEAK_CHECK 1
#endif
#endif
#ifdef DIRECTED_CYCLES_TEST_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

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

TEST_P(GraphvizError, IsOneLine) {
    if (!canLayOut()) {
        GTEST_SKIP() << "built without libgraphviz-dev";
    }
    const ErrorCase& c = GetParam();
    try {
        layOutSvg(c.drawing, LayoutEngine::dot);
        ADD_FAILURE() << "laid out";
    } catch (const GraphvizFailure& e) {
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

// The descriptors this process has open, by /proc/self/fd (with the one
// that reads it).
int openDescriptors() {
    DIR* const fds = opendir("/proc/self/fd");
    if (fds == nullptr) {
        return -1;
    }
    int count = 0;
    while (const dirent* entry = readdir(fds)) {
        count += entry->d_name[0] != '.' ? 1 : 0;
    }
    closedir(fds);
    return count;
}

struct PipeCase {
    const char* name;
    const char* drawing;
    bool laidOut;
};

void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.name;
}

class GraphvizPipe : public testing::TestWithParam<PipeCase> {};

// Each layout opens a pipe; one left open a layout would run a long-lived
// program out of descriptors.
TEST_P(GraphvizPipe, IsClosed) {
    if (!canLayOut()) {
        GTEST_SKIP() << "built without libgraphviz-dev";
    }
    const PipeCase& c = GetParam();
    const int before = openDescriptors();
    ASSERT_GT(before, 0) << "no /proc/self/fd";
    for (int layout = 0; layout < 3; ++layout) {
        try {
            layOutSvg(c.drawing, LayoutEngine::dot);
            EXPECT_TRUE(c.laidOut);
        } catch (const GraphvizFailure& e) {
            EXPECT_FALSE(c.laidOut) << e.why;
        }
    }
    EXPECT_EQ(openDescriptors(), before);
}

INSTANTIATE_TEST_SUITE_P(Layout, GraphvizPipe,
                         testing::Values(PipeCase{"LaidOut", "digraph { a -> b -> a }", true},
                                         PipeCase{"Refused", "digraph { a -> }", false}));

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

// What one layout made and freed, and whether it laid the drawing out.
struct Outcome {
    Calls calls;
    bool laidOut = false;
};

// One layout a process: Graphviz 2.42 reads memory of a freed context in
// the next one's layout. So each case lays out in a child of its own,
// which sends back what it counted; under the leak checker, a leak of the
// child's ends it with the checker's status.
class GraphvizObjects : public testing::TestWithParam<FreeCase> {
protected:
    // Whatever a case before this one counted in this process.
    void SetUp() override { calls = Calls(); }

    static bool layOutInChild(const FreeCase& c, Outcome& outcome) {
        int ends[2];
        if (pipe(ends) != 0) {
            return false;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            close(ends[0]);
            close(ends[1]);
            return false;
        }
        if (pid == 0) {
            close(ends[0]);
            Outcome counted;
            try {
                layOutSvgHere(c.drawing, c.engine);
                counted.laidOut = true;
            } catch (const GraphvizFailure&) {
            }
            counted.calls = calls;
            const bool sent = write(ends[1], &counted, sizeof counted) == static_cast<ssize_t>(sizeof counted);
            close(ends[1]);
#ifdef DIRECTED_CYCLES_TEST_LEAK_CHECK
            __lsan_do_leak_check();
#endif
            _exit(sent ? 0 : 1);
        }
        close(ends[1]);
        ssize_t got = 0;
        while ((got = read(ends[0], &outcome, sizeof outcome)) < 0 && errno == EINTR) {
        }
        close(ends[0]);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return got == static_cast<ssize_t>(sizeof outcome) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

TEST_P(GraphvizObjects, AreFreed) {
    if (!canLayOut()) {
        GTEST_SKIP() << "built without libgraphviz-dev";
    }
    const FreeCase& c = GetParam();
    Outcome outcome;
    ASSERT_TRUE(layOutInChild(c, outcome)) << "the child laying out failed or leaked";
    EXPECT_EQ(outcome.laidOut, c.laidOut);
    EXPECT_EQ(outcome.calls.contexts, 1);
    EXPECT_EQ(outcome.calls.contextsFreed, 1);
    EXPECT_EQ(outcome.calls.layouts, c.laidOut ? 1 : 0);
    EXPECT_EQ(outcome.calls.layoutsFreed, c.laidOut ? 1 : 0);
    EXPECT_EQ(outcome.calls.renderings, c.laidOut ? 1 : 0);
    EXPECT_EQ(outcome.calls.renderingsFreed, c.laidOut ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Layout, GraphvizObjects,
                         testing::Values(FreeCase{"Dot", LayoutEngine::dot, drawing, true},
                                         FreeCase{"Sfdp", LayoutEngine::sfdp, drawing, true},
                                         FreeCase{"LayoutFails", LayoutEngine::dot,
                                                  "digraph { layout=no_such_engine; a -> b }", false}));

}  // namespace
