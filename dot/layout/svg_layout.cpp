#include "layout/svg_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "reader/unreadable.h"

#ifdef DIRECTED_CYCLES_HAVE_GRAPHVIZ
#include <gvc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define DIRECTED_CYCLES_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define DIRECTED_CYCLES_LEAK_CHECK 1
#endif
#endif
#ifdef DIRECTED_CYCLES_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif
#endif

const char* const noGraphviz = "this build has no Graphviz: --svg and --html need libgraphviz-dev to build";

namespace {

long long edgeCount(const Session& s) {
    long long edges = 0;
    for (const std::vector<int>& list : s.lists) {
        edges += static_cast<long long>(list.size());
    }
    return edges;
}

}  // namespace

LayoutEngine layoutEngineFor(const Session& s) {
    const long long edges = edgeCount(s);
    if (s.vertexCount <= largestLayeredVertexCount && edges <= largestLayeredEdgeCount) {
        return LayoutEngine::dot;
    }
    if (s.vertexCount <= largestLaidOutVertexCount && edges <= largestLaidOutEdgeCount) {
        return LayoutEngine::sfdp;
    }
    throw Unreadable{"the drawing has " + std::to_string(s.vertexCount) + " vertices and " + std::to_string(edges) +
                     " edges, more than can be laid out in a few seconds (" +
                     std::to_string(largestLaidOutVertexCount) + " vertices and " +
                     std::to_string(largestLaidOutEdgeCount) +
                     " edges); write the DOT drawing and lay it out with sfdp"};
}

#ifdef DIRECTED_CYCLES_HAVE_GRAPHVIZ

namespace {

// Up to this many vertices the page's drawing is made to fit its box; a
// larger one is panned, and is drawn as the picture is: laid out once, and
// with fewer vertices in view, each step of its page is quicker to paint.
constexpr int largestFittedNodeCount = 30;

// What Graphviz last said was an error; its warnings are not shown.
std::string graphvizError;

// Called from Graphviz's C code, which no exception may cross: a message
// that cannot be kept is cut short.
int keepError(char* message) {
    try {
        graphvizError += message;
    } catch (...) {
    }
    return 0;
}

// The message as one line, without the "Error: " Graphviz puts first.
std::string oneLine(std::string message) {
    const std::string prefix = "Error: ";
    if (message.compare(0, prefix.size(), prefix) == 0) {
        message.erase(0, prefix.size());
    }
    for (char& c : message) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    while (!message.empty() && message.back() == ' ') {
        message.pop_back();
    }
    return "Graphviz could not lay the drawing out: " + (message.empty() ? std::string("no reason given") : message);
}

class Context {
public:
    Context() : gvc(gvContext()) {
        if (gvc == nullptr) {
            throw std::bad_alloc();
        }
    }
    ~Context() { gvFreeContext(gvc); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    GVC_t* const gvc;
};

// A graph read from memory, and its layout once made: both freed with it.
class Drawing {
public:
    Drawing(GVC_t* _gvc, const std::string& text) : gvc(_gvc), g(agmemread(text.c_str())) {
        if (g == nullptr) {
            throw GraphvizFailure{oneLine(graphvizError)};
        }
    }
    ~Drawing() {
        if (laidOut) {
            gvFreeLayout(gvc, g);
        }
        agclose(g);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // A box of the drawing, with the nodes in it.
    void dropBox(const char* name) {
        if (Agraph_t* box = agsubg(g, const_cast<char*>(name), 0)) {
            std::vector<Agnode_t*> rows;
            for (Agnode_t* n = agfstnode(box); n != nullptr; n = agnxtnode(box, n)) {
                rows.push_back(n);
            }
            // agclose frees a subgraph with its own; agdelsubg only
            // unlinks it, and leaked it.
            agclose(box);
            for (Agnode_t* n : rows) {
                agdelnode(g, n);
            }
        }
    }

    void set(const char* name, const char* value) {
        agsafeset(g, const_cast<char*>(name), const_cast<char*>(value), const_cast<char*>(""));
    }

    void dropTitle() { set("label", ""); }

    // The page labels a vertex with its id alone, so that its circles need
    // only the room of the longest id: the drawing is narrower, and fits
    // the page's box at a larger scale.
    void sizeCirclesToIds() {
        std::size_t longest = 1;
        for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n)) {
            longest = std::max(longest, std::strlen(agnameof(n)));
        }
        const std::size_t hundredths = std::max<std::size_t>(50, 14 * longest);
        const std::string width = std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
                                  std::to_string(hundredths % 10);
        for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n)) {
            agsafeset(n, const_cast<char*>("width"), const_cast<char*>(width.c_str()), const_cast<char*>(""));
            agsafeset(n, const_cast<char*>("label"), agnameof(n), const_cast<char*>(""));
        }
    }

    // An edge's label takes a rank of its own between its ends, and so
    // doubles the room between all the ranks; placed beside the edge once
    // it is laid out, it takes none.
    void labelsBesideEdges() {
        Agsym_t* const label = agattr(g, AGEDGE, const_cast<char*>("label"), nullptr);
        if (label == nullptr) {
            return;
        }
        for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n)) {
            for (Agedge_t* e = agfstout(g, n); e != nullptr; e = agnxtout(g, e)) {
                const std::string text = agxget(e, label);
                if (!text.empty()) {
                    agsafeset(e, const_cast<char*>("xlabel"), const_cast<char*>(text.c_str()), const_cast<char*>(""));
                    agxset(e, label, const_cast<char*>(""));
                }
            }
        }
    }

    // sfdp draws no boxes, and would scatter the legend's rows: both go,
    // and the components, laid out one by one, are packed in rows, which
    // takes a blink where the default packing takes seconds.
    void prepareForSfdp() {
        dropBox("cluster_legend");
        set("pack", "true");
        set("packmode", "array");
    }

    int nodeCount() { return agnnodes(g); }

    void layOut(const char* engine) {
        if (laidOut) {
            gvFreeLayout(gvc, g);
            laidOut = false;
        }
        if (gvLayout(gvc, g, engine) != 0) {
            throw GraphvizFailure{oneLine(graphvizError)};
        }
        laidOut = true;
    }

    // Once laid out: whether the bounding box gvLayout leaves in "bb" is
    // taller than it is wide.
    bool tallerThanWide() {
        double left = 0;
        double bottom = 0;
        double right = 0;
        double top = 0;
        const char* box = agget(g, const_cast<char*>("bb"));
        // gvLayout writes it as "llx lly urx ury".
        return box != nullptr && std::sscanf(box, "%lf %lf %lf %lf", &left, &bottom, &right, &top) == 4 &&
               top - bottom > right - left;
    }

    std::string svg() {
        char* data = nullptr;
        unsigned int length = 0;
        if (gvRenderData(gvc, g, "svg", &data, &length) != 0) {
            gvFreeRenderData(data);
            throw GraphvizFailure{oneLine(graphvizError)};
        }
        try {
            std::string text(data, length);
            gvFreeRenderData(data);
            return text;
        } catch (...) {
            gvFreeRenderData(data);
            throw;
        }
    }

private:
    GVC_t* const gvc;
    Agraph_t* const g;
    bool laidOut = false;
};

}  // namespace

bool canLayOut() {
    return true;
}

std::string layOutSvgHere(const std::string& dotText, LayoutEngine engine, DrawingUse use) {
    graphvizError.clear();
    agseterr(AGERR);
    agseterrf(keepError);
    const Context context;
    Drawing drawing(context.gvc, dotText);
    if (use == DrawingUse::page) {
        drawing.dropBox("cluster_legend");
        drawing.dropBox("cluster_order");
        drawing.dropTitle();
        if (drawing.nodeCount() <= largestFittedNodeCount) {
            drawing.sizeCirclesToIds();
            drawing.set("ranksep", "0.3");
        }
    }
    if (engine == LayoutEngine::sfdp) {
        drawing.prepareForSfdp();
    }
    drawing.layOut(engine == LayoutEngine::dot ? "dot" : "sfdp");
    // The page's box is wider than tall: a small drawing taller than wide,
    // as a path's is, fits it at a larger scale laid out from left to right.
    if (use == DrawingUse::page && engine == LayoutEngine::dot && drawing.nodeCount() <= largestFittedNodeCount &&
        drawing.tallerThanWide()) {
        drawing.set("rankdir", "LR");
        drawing.labelsBesideEdges();
        drawing.layOut("dot");
    }
    return drawing.svg();
}

namespace {

// What the child sends back: a tag byte, then the SVG or the line.
constexpr char laidOutTag = 'S';
constexpr char refusedTag = 'E';
constexpr char noMemoryTag = 'M';

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The child: lays the drawing out and sends the outcome through fd. Under
// the leak checker, a leak of its own ends it with the checker's status.
[[noreturn]] void layOutInChild(const std::string& dotText, LayoutEngine engine, DrawingUse use, int fd) {
    char tag = laidOutTag;
    std::string text;
    try {
        text = layOutSvgHere(dotText, engine, use);
    } catch (const GraphvizFailure& e) {
        tag = refusedTag;
        text = e.why;
    } catch (...) {
        tag = noMemoryTag;
        text.clear();
    }
    const bool sent = writeAll(fd, &tag, 1) && writeAll(fd, text.data(), text.size());
    close(fd);
    std::string().swap(text);
#ifdef DIRECTED_CYCLES_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    _exit(sent ? 0 : 1);
}

// The read end of the pipe from the child, and the child: closed and
// reaped however the parent leaves, so no child outlives the program.
class Child {
public:
    Child(int _fd, pid_t _pid) : fd(_fd), pid(_pid) {}
    // The read end first, so that a child still writing ends on a broken
    // pipe rather than keep the parent waiting.
    ~Child() {
        close(fd);
        if (pid > 0) {
            wait();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Everything the child sent, until it closed the pipe.
    void readAll(std::string& into) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return;
            }
            into.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // The child's wait status, once it has ended.
    int wait() {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = 0;
        return status;
    }

    const int fd;

private:
    pid_t pid;
};

}  // namespace

// In a child process, so that a crash inside Graphviz, or its exit where
// its own malloc fails, ends only the child, and the companion still says
// what happened in one line. Graphviz also keeps state from one layout to
// the next that a second context in one process reads after it was freed.
std::string layOutSvg(const std::string& dotText, LayoutEngine engine, DrawingUse use) {
    int ends[2];
    if (pipe(ends) != 0) {
        throw GraphvizFailure{std::string("Graphviz could not be run: ") + std::strerror(errno)};
    }
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        close(ends[0]);
        close(ends[1]);
        if (error == ENOMEM || error == EAGAIN) {
            throw std::bad_alloc();
        }
        throw GraphvizFailure{std::string("Graphviz could not be run: ") + std::strerror(error)};
    }
    if (pid == 0) {
        close(ends[0]);
        layOutInChild(dotText, engine, use, ends[1]);
    }
    close(ends[1]);
    Child child(ends[0], pid);
    std::string reply;
    child.readAll(reply);
    const int status = child.wait();
    if (WIFSIGNALED(status)) {
        throw GraphvizFailure{std::string("Graphviz crashed laying the drawing out: ") + strsignal(WTERMSIG(status))};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty()) {
        throw GraphvizFailure{"Graphviz could not lay the drawing out: it ended with status " +
                         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1)};
    }
    switch (reply[0]) {
    case laidOutTag:
        return reply.substr(1);
    case noMemoryTag:
        throw std::bad_alloc();
    default:
        throw GraphvizFailure{reply.substr(1)};
    }
}

#else

bool canLayOut() {
    return false;
}

std::string layOutSvg(const std::string&, LayoutEngine, DrawingUse) {
    throw GraphvizFailure{noGraphviz};
}

std::string layOutSvgHere(const std::string&, LayoutEngine, DrawingUse) {
    throw GraphvizFailure{noGraphviz};
}

#endif
