/*
 * Picks a Graphviz engine by the size of a session and turns DOT text into SVG in memory. In a
 * build with Graphviz, layOutSvg reads the text into a Drawing, strips what the use or the engine
 * cannot take, lays it out and renders it, in that order. Context and Drawing own the library's
 * objects and free them on every way out, and errors Graphviz reports are gathered in one string
 * and thrown as Unreadable. A build without Graphviz compiles the same two functions, which then
 * answer no or throw.
 */
#include "svg_layout.h"

#include <string>
#include <vector>

#include "unreadable.h"

#ifdef DIRECTED_CYCLES_HAVE_GRAPHVIZ
#include <gvc.h>

#include <new>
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

// Both limits of an engine must hold, and each is inclusive. Few vertices with too many edges for
// dot still go on to sfdp, and a graph over either of the larger limits is refused before any
// layout starts.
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

// What Graphviz last said was an error; its warnings are not shown.
std::string graphvizError;

// Appends, so a message handed over in several pieces is kept whole. The one string serves every
// call, so layouts must run one at a time.
int keepError(char* message) {
    graphvizError += message;
    return 0;
}

// The message as one line, without the "Error: " Graphviz puts first.
std::string oneLine(std::string message) {
    const std::string prefix = "Error: ";
    // Works on a message shorter than the prefix too, as compare stops at its end.
    if (message.compare(0, prefix.size(), prefix) == 0) {
        message.erase(0, prefix.size());
    }
    for (char& c : message) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    // A final line break has become a blank by now and goes here: "Error: a", a break, "b" and a
    // break end up as "a b".
    while (!message.empty() && message.back() == ' ') {
        message.pop_back();
    }
    return "Graphviz could not lay the drawing out: " + (message.empty() ? std::string("no reason given") : message);
}

class Context {
public:
    Context() : gvc(gvContext()) {
        // Throwing here means the destructor does not run, so no null context is freed.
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
    // A null graph means the text could not be read. The throw leaves the destructor out, so
    // agclose never gets it.
    Drawing(GVC_t* _gvc, const std::string& text) : gvc(_gvc), g(agmemread(text.c_str())) {
        if (g == nullptr) {
            throw Unreadable{oneLine(graphvizError)};
        }
    }
    ~Drawing() {
        // The layout is freed while its graph and context still exist, and only if one was made.
        if (laidOut) {
            gvFreeLayout(gvc, g);
        }
        agclose(g);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    void dropLegend() {
        // The last argument 0 only looks the cluster up and does not create it, so a graph without
        // a legend is left as it is and a second call does nothing.
        if (Agraph_t* legend = agsubg(g, const_cast<char*>("cluster_legend"), 0)) {
            std::vector<Agnode_t*> rows;
            for (Agnode_t* n = agfstnode(legend); n != nullptr; n = agnxtnode(legend, n)) {
                rows.push_back(n);
            }
            // Removing the cluster leaves its nodes in the graph, hence the rows gathered
            // beforehand: afterwards nothing would tell them from the other nodes.
            deleteSubgraph(legend);
            for (Agnode_t* n : rows) {
                agdelnode(g, n);
            }
        }
    }

    // agsafeset declares the attribute where the graph has none yet, so this works whether or not
    // the text set a label.
    void dropTitle() { agsafeset(g, const_cast<char*>("label"), const_cast<char*>(""), const_cast<char*>("")); }

    // sfdp draws no boxes, and would scatter the legend's rows: both go,
    // and the components, laid out one by one, are packed in rows, which
    // takes a blink where the default packing takes seconds.
    void prepareForSfdp() {
        dropLegend();
        agsafeset(g, const_cast<char*>("pack"), const_cast<char*>("true"), const_cast<char*>(""));
        agsafeset(g, const_cast<char*>("packmode"), const_cast<char*>("array"), const_cast<char*>(""));
    }

    void layOut(const char* engine) {
        if (gvLayout(gvc, g, engine) != 0) {
            throw Unreadable{oneLine(graphvizError)};
        }
        // Set only after success, so the destructor does not free a layout that was never
        // completed.
        laidOut = true;
    }

    std::string svg() {
        char* data = nullptr;
        unsigned int length = 0;
        if (gvRenderData(gvc, g, "svg", &data, &length) != 0) {
            gvFreeRenderData(data);
            throw Unreadable{oneLine(graphvizError)};
        }
        // Copied by length before the library's buffer is released, so the returned string owns
        // its bytes. Needs layOut to have succeeded first.
        std::string text(data, length);
        gvFreeRenderData(data);
        return text;
    }

private:
    // Its own subgraphs first: agdelsubg leaves theirs allocated.
    void deleteSubgraph(Agraph_t* sub) {
        // Asks for the first subgraph anew each time, since the one found before has just been
        // deleted.
        while (Agraph_t* inner = agfstsubg(sub)) {
            deleteSubgraph(inner);
        }
        agdelsubg(agparent(sub), sub);
    }

    GVC_t* const gvc;
    Agraph_t* const g;
    bool laidOut = false;
};

}  // namespace

bool canLayOut() {
    return true;
}

std::string layOutSvg(const std::string& dotText, LayoutEngine engine, DrawingUse use) {
    graphvizError.clear();
    agseterr(AGERR);
    // Installed before the text is read, so that syntax errors are caught as well as layout
    // errors.
    agseterrf(keepError);
    const Context context;
    // Declared after the context and so destroyed before it, as freeing the layout still needs the
    // context.
    Drawing drawing(context.gvc, dotText);
    if (use == DrawingUse::page) {
        // Dropped before the layout, so no room is set aside for them.
        drawing.dropLegend();
        drawing.dropTitle();
    }
    if (engine == LayoutEngine::sfdp) {
        drawing.prepareForSfdp();
    }
    drawing.layOut(engine == LayoutEngine::dot ? "dot" : "sfdp");
    return drawing.svg();
}

#else

bool canLayOut() {
    return false;
}

std::string layOutSvg(const std::string&, LayoutEngine, DrawingUse) {
    throw Unreadable{noGraphviz};
}

#endif
