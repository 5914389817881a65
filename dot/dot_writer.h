// Writes a session as a Graphviz DOT digraph: every vertex, the edges of the
// last listing, and the reported cycle, if any, in red and thicker, with
// the verdict as the graph's label. Linear in vertices plus edges.
#ifndef DIRECTED_CYCLES_DOT_DOT_WRITER_H
#define DIRECTED_CYCLES_DOT_DOT_WRITER_H

#include <ostream>

#include "session.h"

void writeDot(const Session& s, std::ostream& out);

#endif
