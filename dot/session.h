// What a finished session of directed-cycles shows: the graph of its last
// adjacency listing and its report.
#ifndef DIRECTED_CYCLES_DOT_SESSION_H
#define DIRECTED_CYCLES_DOT_SESSION_H

#include <vector>

struct Session {
    int vertexCount = 0;
    // Per vertex, its list in the last listing, in insertion order; all
    // empty where no listing was printed.
    std::vector<std::vector<int>> lists;
    bool hasCycle = false;
    // As the report lists it: in the direction of its edges, its first
    // vertex repeated at the end; empty for a DAG.
    std::vector<int> cycle;
};

#endif
