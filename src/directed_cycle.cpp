#include "directed_cycle.h"

#include <iostream>

DirectedCycle::DirectedCycle(Graph* g) : wasVisited(nullptr), fromVertex(nullptr), onStack(nullptr) {
    const int n = g->vertexCount();
    // A failed allocation leaves no destructor to run, so free what was had.
    try {
        wasVisited = new bool[n];
        fromVertex = new int[n];
        onStack = new bool[n];
        for (int i = 0; i < n; ++i) {
            wasVisited[i] = false;
            fromVertex[i] = -1;
            onStack[i] = false;
        }
        // Once a cycle is recorded the later searches return at their first entry.
        for (int vid = 0; vid < g->vertexCount(); ++vid) {
            if (!wasVisited[vid]) {
                dfs(g, vid);
            }
        }
    } catch (...) {
        release();
        throw;
    }
}

DirectedCycle::~DirectedCycle() {
    release();
}

void DirectedCycle::release() {
    delete[] wasVisited;
    delete[] fromVertex;
    delete[] onStack;
    wasVisited = nullptr;
    fromVertex = nullptr;
    onStack = nullptr;
}

void DirectedCycle::enter(Graph* g, int vid) {
    wasVisited[vid] = true;
    path.push_back({vid, g->getAdjVertices(vid)});
    onStack[vid] = true;
}

// Each pass of the loop does what one step of the recursive search would:
// the top frame either finishes its vertex or examines its next entry.
void DirectedCycle::dfs(Graph* g, int vid) {
    if (vid < 0 || vid >= g->vertexCount()) {
        std::cout << "dfs(): vertex " << vid << " is out of bounds 0, " << g->vertexCount() - 1
                  << ". Abort." << std::endl;
        return;
    }
    enter(g, vid);
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next == nullptr) {
            onStack[top.vid] = false;
            path.pop_back();
            continue;
        }
        // Checked before every entry, as the recursive loop does: a vertex
        // left this way keeps its onStack mark.
        if (hasCycle()) {
            path.pop_back();
            continue;
        }
        const int from = top.vid;
        const int w = top.next->id;
        top.next = top.next->next;
        if (!wasVisited[w]) {
            fromVertex[w] = from;
            enter(g, w);
        } else if (onStack[w]) {
            recordCycle(from, w);
        }
    }
}

// The edge vid->w closes a cycle: w is on the path, and fromVertex leads
// from vid back up to it.
void DirectedCycle::recordCycle(int vid, int w) {
    std::cout << "dfs(): vertex " << w << " is a repeat - cycle found!" << std::endl;
    cycleFound.push(w);
    for (int x = vid; x != w; x = fromVertex[x]) {
        cycleFound.push(x);
    }
    cycleFound.push(w);
}

bool DirectedCycle::hasCycle() const {
    return !cycleFound.empty();
}

std::stack<int> DirectedCycle::getCycle() const {
    return cycleFound;
}
