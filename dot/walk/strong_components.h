// The strongly connected components of a directed graph given by its
// adjacency lists, by Tarjan's algorithm on an explicit stack, so that a
// long path needs no deep call stack. O(V + E) time and O(V) memory.
#ifndef DIRECTED_CYCLES_DOT_STRONG_COMPONENTS_H
#define DIRECTED_CYCLES_DOT_STRONG_COMPONENTS_H

#include <vector>

// Per vertex, the smallest vertex of its component: so two vertices share
// a component exactly when they map to the same vertex.
std::vector<int> strongComponents(const std::vector<std::vector<int>>& lists);

#endif
