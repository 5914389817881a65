// The search on Graph against Boost.Graph's on the same random DAGs of
// 10^6 vertices, run alternately: each run of ours is paired with the run of
// Boost's just after it, and the ratio printed is the median of the pairs'
// ratios. The machine's speed drifts far more between minutes than between
// two runs a second apart, so this ratio holds where separate medians
// (search_bench) wander.
// usage: search_pairs [PAIRS]   (15 by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "search_sides.h"

namespace {

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 15;
    const int V = 1000000;
    std::printf("| order | ours (ms) | Boost (ms) | ours / Boost, median of %d pairs |\n|---|---|---|---|\n", pairs);
    for (const EdgeOrder order : {EdgeOrder::groupedBySource, EdgeOrder::random}) {
        const EdgeList edges = randomDag(V, 10, order, 42);
        const auto ours = buildOurs(V, edges);
        const auto boost = buildBoost(V, edges);
        searchOurs(*ours);  // the first runs fault the pages in
        searchBoost(*boost);
        std::vector<double> oursTimes, boostTimes, ratios;
        for (int i = 0; i < pairs; ++i) {
            const double start = seconds();
            const bool found = searchOurs(*ours);
            const double middle = seconds();
            const bool boostFound = searchBoost(*boost);
            const double end = seconds();
            if (found || boostFound) {
                std::fprintf(stderr, "a DAG has no cycle\n");
                return 1;
            }
            oursTimes.push_back(middle - start);
            boostTimes.push_back(end - middle);
            ratios.push_back((middle - start) / (end - middle));
        }
        std::printf("| %s | %.0f | %.0f | %.2f |\n", orderName(order), 1000 * median(oursTimes),
                    1000 * median(boostTimes), median(ratios));
    }
    return 0;
}
