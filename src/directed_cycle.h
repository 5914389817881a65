// Finds one directed cycle of a Graph, if it has any, by a depth-first search
// over all vertices, roots in increasing id order and each list in insertion
// order. The search runs in the constructor in O(V + E) time; the path is
// kept on an explicit stack on the heap, so its length is not bounded by the
// call stack. Memory: 2 bools and an int a vertex, and the room its path
// could need, taken at once so that it never grows, and the cycle stack;
// all of it from the memory budget the search is given, in the program the
// session's (bytesFor tells how much to foresee for it). A caller may
// watch it through a SearchObserver, told of each event as it happens;
// without one the search pays nothing for it.
#ifndef DIRECTED_CYCLES_DIRECTED_CYCLE_H
#define DIRECTED_CYCLES_DIRECTED_CYCLE_H

#include <cstdint>
#include <deque>
#include <iostream>
#include <stack>
#include <vector>

#include "budget_allocator.h"
#include "graph.h"
#include "memory_budget.h"
#include "search_observer.h"

// A stack of vertex ids over a double-ended queue, whose blocks, and those
// of its copies, come from the budget it is built with.
using CycleStack = std::stack<int, std::deque<int, BudgetAllocator<int>>>;

class DirectedCycle {
public:
    // Runs the search over g; its lines (the cycle found, a refused call)
    // are written to _out, and each of its events is reported to _observer
    // where one is given. All it holds, and the copies getCycle gives, are
    // taken from _memory where one is given, which must outlive them.
    explicit DirectedCycle(Graph* g, std::ostream& _out = std::cout, SearchObserver* _observer = nullptr,
                           MemoryBudget* _memory = nullptr);
    ~DirectedCycle();

    // Bytes that a search of N vertices, of which at most listsInUse have
    // an edge, charges a MemoryBudget at most: its three arrays, all
    // written before the search starts, its path and its cycle (a path
    // holds, below its last vertex, only vertices with an edge), and the
    // copy of the cycle that getCycle gives.
    static std::uint64_t bytesFor(int N, std::int64_t listsInUse);

    DirectedCycle(const DirectedCycle&) = delete;
    DirectedCycle& operator=(const DirectedCycle&) = delete;

    // g must have as many vertices as the graph the object was built on;
    // another is refused with a message, as an out-of-range vid is.
    void dfs(Graph* g, int vid);
    bool hasCycle() const;
    // From the top: the cycle in the direction of its edges, its first
    // vertex repeated at the end.
    CycleStack getCycle() const;

private:
    // One vertex of the current path and the next entry of its list to examine.
    struct Frame {
        Frame(int _vid, const Node* _next) : vid(_vid), next(_next) {}
        int vid;
        const Node* next;
    };

    // The search proper; watched: whether observer is told of its events,
    // decided once a search, so that the unwatched loop has no test for it.
    template <bool watched>
    void search(Graph* g, int vid);
    void pushFrame(int vid, const Node* next);
    void recordCycle(int vid, int w);
    void release();

    bool* wasVisited;
    int* fromVertex;
    CycleStack cycleFound;
    bool* onStack;
    std::vector<Frame, BudgetAllocator<Frame>> path;
    int markerCount;  // entries of each marker array
    MemoryBudget* memory;  // nullptr: none
    std::ostream& out;
    SearchObserver* observer;  // nullptr: none
};

// The ids of a cycle stack from the top down, the order in which the
// dialogue prints a cycle; the stack is a copy, so the search keeps its own.
std::vector<int> popAll(CycleStack s);

#endif
