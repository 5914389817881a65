#include "search_replay.h"

#include <iostream>
#include <stack>
#include <string>

#include "directed_cycle.h"
#include "graph.h"
#include "unreadable.h"

namespace {

// DirectedCycle says on standard output that it found a cycle; standard
// output is the drawing here, so the line goes nowhere while it lives.
class SilentStdout {
public:
    SilentStdout() : state(std::cout.rdstate()), saved(std::cout.rdbuf(nullptr)) {}
    ~SilentStdout() {
        std::cout.rdbuf(saved);
        std::cout.clear(state);
    }
    SilentStdout(const SilentStdout&) = delete;
    SilentStdout& operator=(const SilentStdout&) = delete;

private:
    std::ios::iostate state;
    std::streambuf* saved;
};

// "no cycle", "the cycle 2, 3, 4, 2", or, for a long one, where it starts.
std::string describe(const std::vector<int>& cycle) {
    if (cycle.empty()) {
        return "no cycle";
    }
    if (cycle.size() > 12) {
        return "a cycle of " + std::to_string(cycle.size() - 1) + " vertices through " + std::to_string(cycle[0]);
    }
    std::string text = "the cycle ";
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(cycle[i]);
    }
    return text;
}

std::size_t positionIn(const std::vector<int>& list, int id) {
    std::size_t k = 0;
    while (list[k] != id) {
        ++k;
    }
    return k;
}

}  // namespace

SearchReplay::SearchReplay(const Session& s)
    : session(s), fromVertex(s.vertexCount, -1), discoveryOf(s.vertexCount, 0), examined(s.vertexCount, 0) {
    const int n = s.vertexCount;
    std::vector<int> cycle;
    {
        // Appended in list order, each list keeps the order it was printed in.
        Graph g(n, true);
        for (int v = 0; v < n; ++v) {
            for (const int w : s.lists[v]) {
                g.addEdge(v, w);
            }
        }
        const SilentStdout silent;
        const DirectedCycle dc(&g);
        cycle = popAll(dc.getCycle());
        for (int v = 0; v < n; ++v) {
            fromVertex[v] = dc.getFromVertex(v);
        }
    }
    if (cycle != s.cycle) {
        throw Unreadable{"the report does not fit the last listing: its search finds " + describe(cycle) +
                         ", where the report has " + describe(s.cycle)};
    }

    // The search stopped in the tree of the cycle's root; the roots after it
    // were entered only to stop at once. Without a cycle, every root counts.
    int lastRoot = n - 1;
    if (!cycle.empty()) {
        lastRoot = cycle[0];
        while (fromVertex[lastRoot] >= 0) {
            lastRoot = fromVertex[lastRoot];
        }
    }

    // Discovery order is the preorder of the forest: roots by increasing id,
    // a vertex's children in the order of its list. A finished vertex had
    // every entry examined.
    struct Frame {
        int vid;
        std::size_t next;
    };
    std::vector<Frame> path;
    int reached = 0;
    for (int root = 0; root <= lastRoot; ++root) {
        if (fromVertex[root] >= 0) {
            continue;
        }
        discoveryOf[root] = ++reached;
        path.push_back({root, 0});
        while (!path.empty()) {
            const int v = path.back().vid;
            const std::vector<int>& list = s.lists[v];
            std::size_t& k = path.back().next;
            while (k < list.size() && fromVertex[list[k]] != v) {
                ++k;
            }
            if (k == list.size()) {
                examined[v] = list.size();
                finished.push_back(v);
                path.pop_back();
                continue;
            }
            const int w = list[k++];
            discoveryOf[w] = ++reached;
            path.push_back({w, 0});
        }
    }

    // On the path at the stop, each vertex examined its list up to the edge
    // it went down by, and the last one up to the edge that closed the cycle.
    if (!cycle.empty()) {
        int head = cycle[0];
        int v = cycle[cycle.size() - 2];
        while (v >= 0) {
            examined[v] = positionIn(s.lists[v], head) + 1;
            head = v;
            v = fromVertex[v];
        }
    }
}

SearchReplay::EdgeRole SearchReplay::role(int vid, std::size_t k) const {
    if (k >= examined[vid]) {
        return EdgeRole::unexamined;
    }
    const int w = session.lists[vid][k];
    if (fromVertex[w] == vid) {
        return EdgeRole::tree;
    }
    const std::vector<int>& c = session.cycle;
    if (!c.empty() && vid == c[c.size() - 2] && w == c[0]) {
        return EdgeRole::back;
    }
    return EdgeRole::examined;
}
