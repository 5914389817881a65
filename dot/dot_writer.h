// Writes a session as a Graphviz DOT digraph that explains its search:
// - each vertex the search reached before it stopped labelled with its
//   discovery number ("2 #3": vertex 2, reached third);
// - each edge styled by its role, so that it reads in grey too: tree edges
//   solid and heavier, the edge that closed the cycle dashed, heavy and
//   labelled, other examined edges dashed and thin, unexamined ones dotted;
//   the reported cycle's vertices and edges red and heaviest;
// - each strongly connected component of more than one vertex boxed as a
//   cluster, so that every vertex on some cycle shows;
// - the verdict and the cycle as the graph's label, wrapped.
// Every vertex and edge carries a class naming its roles (vertices: cycle,
// scc; edges: tree, back, examined, unexamined, and cycle), which dot -Tsvg
// carries into the SVG; a vertex with a discovery number also carries it
// as the attribute discovery. Linear in vertices plus edges.
#ifndef DIRECTED_CYCLES_DOT_DOT_WRITER_H
#define DIRECTED_CYCLES_DOT_DOT_WRITER_H

#include <ostream>

#include "search_replay.h"
#include "session.h"

void writeDot(const Session& s, const SearchReplay& search, std::ostream& out);

#endif
