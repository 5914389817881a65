// A graph of a fixed number of vertices, kept as one singly linked adjacency
// list per vertex. Lists hold their entries in insertion order and never
// hold an id twice, so adding an entry costs O(length of that list);
// printing all lists costs O(V + E), or O(V) beside the bytes written when one
// list has changed since the last print (see Listing). The nodes of one
// list sit side by side in one run that the graph owns, moved to a run
// twice as large when it fills, so that a list is read from consecutive
// memory in whatever order its edges came. So a pointer from
// getAdjVertices is valid until the next edge is added. The head array, the
// runs and the kept listing come from the memory budget the graph is given
// (in the program the session's, memory_budget.h), or from new and delete.
#ifndef DIRECTED_CYCLES_GRAPH_H
#define DIRECTED_CYCLES_GRAPH_H

#include <iostream>

#include "listing.h"
#include "memory_budget.h"
#include "node.h"
#include "node_pool.h"
#include "prefetch.h"

class Graph {
public:
    // A negative N builds a graph of 0 vertices. The messages and the
    // listing are written to _out; all the graph holds is taken from
    // _memory where one is given, which must outlive it. Throws
    // std::bad_alloc where the head array cannot be had (or, from a budget,
    // could not be backed by memory).
    Graph(int N, bool _isDirected, std::ostream& _out = std::cout, MemoryBudget* _memory = nullptr);
    // Adds the edgeCount pairs stored one after the other in edges, each
    // through addEdge, so refused pairs print their messages as usual.
    Graph(int N, int edgeCount, const int* edges, bool _isDirected, std::ostream& _out = std::cout,
          MemoryBudget* _memory = nullptr);
    ~Graph();

    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    void addEdge(int va, int vb);
    // Returns whether vb was appended to va's list.
    bool addAdj(int va, int vb);

    // Inline: the search calls these for every vertex and every entry.
    const Node* getAdjVertices(int vid) const {
        if (!inBounds(vid)) {
            return nullptr;
        }
        const Node* head = adj[vid];
        // The list goes on in the next cache line of its run: ask for that
        // line now rather than when the walk reaches it.
        if (head != nullptr) {
            DIRECTED_CYCLES_PREFETCH(head + NodePool::smallestRun);
        }
        return head;
    }
    // A hint that vid's list is about to be read: starts loading its head.
    void prefetchAdjVertices(int vid) const {
        if (inBounds(vid)) {
            DIRECTED_CYCLES_PREFETCH(adj + vid);
        }
    }
    int vertexCount() const { return p_vertexCount; }
    // Pairs stored by addEdge; a pair refused in any way is not counted.
    int edgeCount() const;
    int degree(int vid) const;
    void printAdj() const;

private:
    // Sets every list head to null; only the constructors call it, on a
    // graph that holds no edge yet.
    void init();
    bool inBounds(int vid) const { return vid >= 0 && vid < p_vertexCount; }

    Node** adj;
    int p_edgeCount;
    int p_vertexCount;
    bool isDirected;
    std::ostream& out;
    MemoryBudget* memory;  // nullptr: none
    NodePool nodes;
    // What printAdj last wrote, kept for its next call.
    mutable Listing listing;
};

#endif
