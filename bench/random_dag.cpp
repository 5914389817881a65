/*
 * Makes a repeatable random acyclic edge list by shuffling the vertices into ranks and pointing
 * each edge from a lower rank to a higher one; a single generator feeds all the random steps in
 * turn, so an added or moved draw changes everything after it.
 */
#include "random_dag.h"

#include <algorithm>
#include <numeric>
#include <random>

EdgeList randomDag(int V, int edgesPerVertex, EdgeOrder order, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<int> byRank(V);
    std::iota(byRank.begin(), byRank.end(), 0);
    std::shuffle(byRank.begin(), byRank.end(), rng);

    EdgeList edges;
    edges.reserve(static_cast<size_t>(V) * edgesPerVertex);
    // One edge into every vertex from a lower rank keeps it reachable.
    for (int r = 1; r < V; ++r) {
        edges.emplace_back(byRank[std::uniform_int_distribution<int>(0, r - 1)(rng)], byRank[r]);
    }
    std::uniform_int_distribution<int> anyRank(0, V - 1);
    // With a single vertex every draw would give a == b and the loop would never end, hence V > 1.
    // The target counts repeats that are removed below.
    while (V > 1 && edges.size() < static_cast<size_t>(V) * edgesPerVertex) {
        int a = anyRank(rng);
        int b = anyRank(rng);
        if (a == b) {
            continue;
        }
        edges.emplace_back(byRank[std::min(a, b)], byRank[std::max(a, b)]);
    }
    // The graph refuses repeated edges, so both graphs get each edge once.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::shuffle(edges.begin(), edges.end(), rng);
    if (order == EdgeOrder::groupedBySource) {
        // Stable, so edges of one source keep their shuffled order.
        std::stable_sort(edges.begin(), edges.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
    }
    return edges;
}

const char* orderName(EdgeOrder order) {
    return order == EdgeOrder::groupedBySource ? "grouped" : "random";
}
