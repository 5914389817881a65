// The cycle search on Graph against Boost.Graph's depth_first_search on
// adjacency_list<vecS, vecS, directedS>, both built from the same random DAG
// in the same edge order; and the time to build each graph.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/depth_first_search.hpp>

#include <map>
#include <memory>
#include <tuple>

#include "directed_cycle.h"
#include "graph.h"
#include "random_dag.h"

namespace {

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;

constexpr int edgesPerVertex = 10;

const EdgeList& edgesFor(int V, EdgeOrder order) {
    static std::map<std::pair<int, EdgeOrder>, EdgeList> cache;
    auto key = std::make_pair(V, order);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, randomDag(V, edgesPerVertex, order, 42)).first;
    }
    return it->second;
}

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

struct BackEdgeVisitor : boost::default_dfs_visitor {
    explicit BackEdgeVisitor(bool& _found) : found(_found) {}
    template <class Edge, class G>
    void back_edge(Edge, const G&) const {
        found = true;
    }
    bool& found;
};

EdgeOrder orderOf(const benchmark::State& state) {
    return state.range(1) == 0 ? EdgeOrder::groupedBySource : EdgeOrder::random;
}

void label(benchmark::State& state, int V) {
    state.SetLabel(orderName(orderOf(state)));
    state.counters["edges"] = static_cast<double>(edgesFor(V, orderOf(state)).size());
}

void BM_SearchOurs(benchmark::State& state) {
    const int V = static_cast<int>(state.range(0));
    auto g = buildOurs(V, edgesFor(V, orderOf(state)));
    for (auto _ : state) {
        DirectedCycle dc(g.get());
        if (dc.hasCycle()) {
            state.SkipWithError("a DAG has no cycle");
        }
    }
    label(state, V);
}

void BM_SearchBoost(benchmark::State& state) {
    const int V = static_cast<int>(state.range(0));
    auto g = buildBoost(V, edgesFor(V, orderOf(state)));
    for (auto _ : state) {
        bool found = false;
        boost::depth_first_search(*g, boost::visitor(BackEdgeVisitor(found)));
        if (found) {
            state.SkipWithError("a DAG has no cycle");
        }
    }
    label(state, V);
}

void BM_BuildOurs(benchmark::State& state) {
    const int V = static_cast<int>(state.range(0));
    const EdgeList& edges = edgesFor(V, orderOf(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildOurs(V, edges));
    }
    label(state, V);
}

void BM_BuildBoost(benchmark::State& state) {
    const int V = static_cast<int>(state.range(0));
    const EdgeList& edges = edgesFor(V, orderOf(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildBoost(V, edges));
    }
    label(state, V);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int V : {10000, 100000, 1000000}) {
        for (int order : {0, 1}) {
            b->Args({V, order});
        }
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SearchOurs)->Apply(sizes);
BENCHMARK(BM_SearchBoost)->Apply(sizes);
BENCHMARK(BM_BuildOurs)->Apply(sizes);
BENCHMARK(BM_BuildBoost)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
