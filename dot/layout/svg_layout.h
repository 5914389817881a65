// Lays a drawing out with Graphviz's own library (libgvc and libcgraph), in
// this process, and renders it as SVG: what --svg writes and --html shows.
//
// dot, the layered layout with the strongly connected boxes, takes time
// that grows steeply with the edges: two minutes for a cycle of 2000
// vertices in one box, minutes for 100 vertices and 400 random edges. So a
// drawing gets dot only while it is small (largestLayered*, measured well
// under a second at worst); a larger one gets sfdp, a force-directed
// layout, without the boxes and the legend, whose classes still say what
// they said; and one larger still (largestLaidOut*) is refused. Each takes
// at most a few seconds: see bench/layout_bench.py.
#ifndef DIRECTED_CYCLES_DOT_SVG_LAYOUT_H
#define DIRECTED_CYCLES_DOT_SVG_LAYOUT_H

#include <string>

#include "layout/graphviz_failure.h"
#include "reader/session.h"

enum class LayoutEngine {
    dot,   // layered, first root at the top, boxes and legend
    sfdp,  // force-directed, straight edges, no boxes, no legend
};

constexpr int largestLayeredVertexCount = DIRECTED_CYCLES_DOT_LAYERED_VERTICES;
constexpr long long largestLayeredEdgeCount = DIRECTED_CYCLES_DOT_LAYERED_EDGES;
constexpr int largestLaidOutVertexCount = DIRECTED_CYCLES_DOT_LAID_OUT_VERTICES;
constexpr long long largestLaidOutEdgeCount = DIRECTED_CYCLES_DOT_LAID_OUT_EDGES;

// False in a build made without libgraphviz-dev: nothing can be laid out.
bool canLayOut();

// The one line that says so, without the program's name.
extern const char* const noGraphviz;

// The engine for the drawing of s; throws Unreadable where it is too large
// for either.
LayoutEngine layoutEngineFor(const Session& s);

// What the drawing is for: a picture of its own, or the picture of the web
// page, which has a legend of its own and tells the verdict and a DAG's
// orders when the walk reaches them, so that the drawing leaves out its
// legend, its title and the box of the orders.
enum class DrawingUse { picture, page };

// The drawing dotText, written by writeDot, laid out by engine and rendered
// as an SVG document, as "dot -Tsvg" writes it. Throws GraphvizFailure
// where Graphviz fails, std::bad_alloc where memory runs out. The layout is made
// in a child process, which costs a fork and a copy of the SVG through a
// pipe: a crash or an exit inside Graphviz ends only the child, and
// becomes GraphvizFailure.
std::string layOutSvg(const std::string& dotText, LayoutEngine engine, DrawingUse use = DrawingUse::picture);

// The same in this process, as the child makes it.
std::string layOutSvgHere(const std::string& dotText, LayoutEngine engine, DrawingUse use = DrawingUse::picture);

#endif
