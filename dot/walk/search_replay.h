// Replays on the graph of a session's last listing the search that
// directed-cycles ran: the core's own DirectedCycle, on lists in the same
// insertion order, so with the same roots, the same order and the same stop
// once the cycle is found. Every event of that search is recorded as the
// core reports it, and what the drawing and the walkthrough show is read off
// the events: the order in which the search reached each vertex, the role
// of each edge, the path at each step, the order in which vertices finished.
// The replay must report the session's own verdict and cycle. O(V + E) time
// and memory.
#ifndef DIRECTED_CYCLES_DOT_SEARCH_REPLAY_H
#define DIRECTED_CYCLES_DOT_SEARCH_REPLAY_H

#include <cstddef>
#include <vector>

#include "walk/search_event.h"
#include "reader/session.h"

class SearchReplay {
public:
    // What the search made of an edge. Every edge has exactly one role.
    enum class EdgeRole {
        tree,        // the search first reached its head through it
        back,        // it closed the reported cycle
        examined,    // examined, its head already reached
        unexamined,  // never examined: the search had stopped
    };

    // Throws Unreadable where the search finds another verdict or cycle
    // than the session reports.
    explicit SearchReplay(const Session& s);

    // Every event of the search, in its order, but the returns at the stop
    // (returnedAtStop), which change nothing the drawing shows.
    const std::vector<SearchEvent>& events() const { return recorded; }
    // Every event of the search, in its order, the returns at the stop
    // among them: what the walkthrough tells.
    const std::vector<SearchEvent>& walkEvents() const { return all; }
    // The index in events() of the cycleStopped event; events().size()
    // where the search found no cycle.
    std::size_t stopIndex() const { return stop; }

    // 1 for the first root, and so on; 0 for a vertex reached only after
    // the cycle was found, as a root of a search that stopped at once.
    int discovery(int vid) const { return discoveryOf[vid]; }
    // Whether the search started from vid before it stopped.
    bool isRoot(int vid) const { return discoveryOf[vid] > 0 && parentOf[vid] < 0; }
    // The role of the entry at position k of vid's list.
    EdgeRole role(int vid, std::size_t k) const;
    // The vertices in the order the search finished them (examined their
    // lists to the end). For a DAG that is every vertex, and reversed it is
    // a topological order.
    const std::vector<int>& finishingOrder() const { return finishedInOrder; }

    // The vertex from which the search first reached vid; -1 for a root,
    // or for a vertex never reached.
    int parent(int vid) const { return parentOf[vid]; }
    // The vertices from vid's root down to vid, vid's among them; 0 for a
    // vertex never reached.
    int depth(int vid) const { return depthOf[vid]; }
    // The root of the search that reached vid.
    int root(int vid) const { return rootOf[vid]; }
    // The last vertex of the current path once event k has happened; -1
    // where the path is then empty. The path is that vertex's chain of
    // parents, from its root down.
    int pathEnd(std::size_t k) const;
    // That path whole, root first: O(its length).
    std::vector<int> pathAfter(std::size_t k) const;

private:
    const Session& session;
    std::vector<SearchEvent> all;
    std::vector<SearchEvent> recorded;
    std::size_t stop;
    std::vector<int> parentOf;
    std::vector<int> discoveryOf;
    std::vector<int> depthOf;
    std::vector<int> rootOf;
    // Per vertex, how many entries of its list, from the head, the search
    // examined.
    std::vector<std::size_t> examined;
    std::vector<int> finishedInOrder;
};

#endif
