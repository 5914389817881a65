// Replays on the graph of a session's last listing the search that
// directed-cycles ran: the core's own DirectedCycle, on lists in the same
// insertion order, so with the same roots, the same order and the same stop
// once the cycle is found. Then reads off what the search did: the order in
// which it reached each vertex, and the role of each edge. The replay must
// report the session's own verdict and cycle. O(V + E).
#ifndef DIRECTED_CYCLES_DOT_SEARCH_REPLAY_H
#define DIRECTED_CYCLES_DOT_SEARCH_REPLAY_H

#include <cstddef>
#include <vector>

#include "session.h"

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

    // 1 for the first root, and so on; 0 for a vertex reached only after
    // the cycle was found, as a root of a search that stopped at once.
    int discovery(int vid) const { return discoveryOf[vid]; }
    // Whether the search started from vid before it stopped.
    bool isRoot(int vid) const { return discoveryOf[vid] > 0 && fromVertex[vid] < 0; }
    // For a DAG, every vertex in the order the search finished it (examined
    // its list to the end): the reverse is a topological order.
    const std::vector<int>& finishingOrder() const { return finished; }
    // The role of the entry at position k of vid's list.
    EdgeRole role(int vid, std::size_t k) const;

private:
    const Session& session;
    std::vector<int> fromVertex;
    std::vector<int> discoveryOf;
    // Per vertex, how many entries of its list, from the head, the search
    // examined.
    std::vector<std::size_t> examined;
    std::vector<int> finished;
};

#endif
