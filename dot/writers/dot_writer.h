// Writes a session as a Graphviz DOT digraph that explains its search to
// someone learning it:
// - each vertex the search reached before it stopped labelled with its
//   discovery number ("2 #3": vertex 2, reached third); the roots the search
//   started from filled light grey; a vertex it entered only after it
//   stopped, as a root whose dfs returned at once, grey; every circle of one
//   size, that of the longest label;
// - each edge styled by its role, so that it reads in grey too: tree edges
//   solid and heavier, the edge that closed the cycle dashed and labelled,
//   other examined edges dashed and thin, unexamined ones dotted; the
//   reported cycle dark red and heaviest, so that in grey it is still the
//   strongest mark;
// - an edge that leads back in the search's order does not pull its head
//   down, so the drawing starts, at the top, where the search started;
// - each strongly connected component of more than one vertex boxed as a
//   cluster, so that every vertex on some cycle shows;
// - the verdict and the cycle as the graph's label, wrapped;
// - a legend of what the picture shows, in words, and for a DAG the order
//   in which the search finished the vertices and the topological order
//   that is its reverse.
// Every vertex and edge of the graph carries a class naming its roles
// (vertices: cycle, scc, root, unreached; edges: tree, back, examined,
// unexamined, and cycle), which dot -Tsvg carries into the SVG; the legend's
// nodes and edges carry the class legend, the orders the class order. A
// vertex with a discovery number also carries it as the attribute
// discovery. Linear in vertices plus edges.
#ifndef DIRECTED_CYCLES_DOT_DOT_WRITER_H
#define DIRECTED_CYCLES_DOT_DOT_WRITER_H

#include <ostream>

#include "walk/walkthrough.h"

void writeDot(const Walkthrough& walk, std::ostream& out);

#endif
