// The cycle search on Graph against Boost.Graph's depth_first_search on
// adjacency_list<vecS, vecS, directedS>, both built from the same random DAG
// in the same edge order; and the time to build each graph.
#include <benchmark/benchmark.h>

#include <map>
#include <utility>

#include "search_sides.h"

namespace {

constexpr int edgesPerVertex = 10;

// Makes the list for a (V, order) pair on first use and keeps it until the process ends, so the
// benchmarks of both sides work on identical edges. The returned reference stays valid as further
// lists are added, because std::map does not move its elements.
const EdgeList& edgesFor(int V, EdgeOrder order) {
    static std::map<std::pair<int, EdgeOrder>, EdgeList> cache;
    auto key = std::make_pair(V, order);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, randomDag(V, edgesPerVertex, order, 42)).first;
    }
    return it->second;
}

EdgeOrder orderOf(const benchmark::State& state) {
    return state.range(1) == 0 ? EdgeOrder::groupedBySource : EdgeOrder::random;
}

void label(benchmark::State& state, int V) {
    state.SetLabel(orderName(orderOf(state)));
    // The list is already cached by now, so this costs only a lookup. The count is taken from the
    // list because removing repeats can leave fewer than V * edgesPerVertex.
    state.counters["edges"] = static_cast<double>(edgesFor(V, orderOf(state)).size());
}

void BM_SearchOurs(benchmark::State& state) {
    const int V = static_cast<int>(state.range(0));
    // Built before the timed loop, so only the search is measured.
    auto g = buildOurs(V, edgesFor(V, orderOf(state)));
    for (auto _ : state) {
        if (searchOurs(*g)) {
            state.SkipWithError("a DAG has no cycle");
        }
    }
    label(state, V);
}

void BM_SearchBoost(benchmark::State& state) {
    const int V = static_cast<int>(state.range(0));
    auto g = buildBoost(V, edgesFor(V, orderOf(state)));
    for (auto _ : state) {
        if (searchBoost(*g)) {
            state.SkipWithError("a DAG has no cycle");
        }
    }
    label(state, V);
}

void BM_BuildOurs(benchmark::State& state) {
    const int V = static_cast<int>(state.range(0));
    const EdgeList& edges = edgesFor(V, orderOf(state));
    for (auto _ : state) {
        // The temporary graph is destroyed within the iteration, so the time includes freeing it.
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
            // The second argument is what orderOf decodes: {10000, 0} is grouped, {10000, 1}
            // random.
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
