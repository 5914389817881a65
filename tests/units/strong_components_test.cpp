/*
 * Compares strongComponents with Boost.Graph on random graphs, then runs it on one very long ring.
 * Both sides name a component by its smallest vertex, so the results can be compared as plain
 * vectors.
 */
#include "walk/strong_components.h"

#include <gtest/gtest.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/strong_components.hpp>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Lists = std::vector<std::vector<int>>;

// Boost.Graph's components, each named by its smallest vertex as ours are.
std::vector<int> boostComponents(const Lists& lists) {
    const int n = static_cast<int>(lists.size());
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS> g(n);
    for (int v = 0; v < n; ++v) {
        for (const int w : lists[v]) {
            boost::add_edge(v, w, g);
        }
    }
    std::vector<int> number(n);
    const int count = n == 0 ? 0 : static_cast<int>(boost::strong_components(g, number.data()));
    // n is above every vertex, so the first member of a component always replaces it. Boost's
    // numbers 1, 1, 0 for vertices 0, 1, 2 give smallest {2, 0} and names 0, 0, 2.
    std::vector<int> smallest(count, n);
    for (int v = 0; v < n; ++v) {
        smallest[number[v]] = std::min(smallest[number[v]], v);
    }
    std::vector<int> named(n);
    for (int v = 0; v < n; ++v) {
        named[v] = smallest[number[v]];
    }
    return named;
}

TEST(StrongComponents, AgreeWithBoost) {
    // The fixed seed gives the same graphs on each run, so a round named in a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const int n = static_cast<int>(random() % 40);
        const int edges = n == 0 ? 0 : static_cast<int>(random() % (3 * n + 1));
        Lists lists(n);
        for (int e = 0; e < edges; ++e) {
            const int v = static_cast<int>(random() % n);
            const int w = static_cast<int>(random() % n);
            // Self loops and duplicates are dropped, so a graph may end with fewer than edges
            // edges.
            if (v != w && std::find(lists[v].begin(), lists[v].end(), w) == lists[v].end()) {
                lists[v].push_back(w);
            }
        }
        ASSERT_EQ(strongComponents(lists), boostComponents(lists)) << "round " << round;
    }
}

// A search that recursed once per vertex would go 200000 calls deep here.
TEST(StrongComponents, LongRingIsOne) {
    const int n = 200000;
    Lists lists(n);
    for (int v = 0; v < n; ++v) {
        lists[v].push_back((v + 1) % n);
    }
    EXPECT_EQ(strongComponents(lists), std::vector<int>(n, 0));
}

}  // namespace
