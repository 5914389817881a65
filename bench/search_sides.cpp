/*
 * Builds each side's graph by adding the edges one by one in list order, then answers the same
 * yes-or-no question with each library's search.
 */
#include "search_sides.h"

#include <boost/graph/depth_first_search.hpp>

#include "directed_cycle.h"

namespace {

struct BackEdgeVisitor : boost::default_dfs_visitor {
    explicit BackEdgeVisitor(bool& _found) : found(_found) {}
    template <class Edge, class G>
    void back_edge(Edge, const G&) const {
        // Only records the cycle; Boost's search still runs on to its end.
        found = true;
    }
    // A reference, because Boost copies visitors: every copy must write to the caller's flag.
    bool& found;
};

}  // namespace

std::unique_ptr<Graph> buildOurs(int V, const EdgeList& edges) {
    auto g = std::make_unique<Graph>(V, true);
    for (const auto& e : edges) {
        g->addEdge(e.first, e.second);
    }
    return g;
}

std::unique_ptr<BoostGraph> buildBoost(int V, const EdgeList& edges) {
    auto g = std::make_unique<BoostGraph>(V);
    for (const auto& e : edges) {
        boost::add_edge(e.first, e.second, *g);
    }
    return g;
}

bool searchOurs(Graph& g) {
    const DirectedCycle dc(&g);
    return dc.hasCycle();
}

bool searchBoost(const BoostGraph& g) {
    bool found = false;
    boost::depth_first_search(g, boost::visitor(BackEdgeVisitor(found)));
    return found;
}
