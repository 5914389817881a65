// Random DAGs for the benchmarks: edges go from a lower to a higher rank of a
// random order of the vertices, and every vertex is reachable from the
// vertex of rank 0, so a search scans the whole graph.
#ifndef DIRECTED_CYCLES_BENCH_RANDOM_DAG_H
#define DIRECTED_CYCLES_BENCH_RANDOM_DAG_H

#include <cstdint>
#include <utility>
#include <vector>

using EdgeList = std::vector<std::pair<int, int>>;

enum class EdgeOrder { groupedBySource, random };

// About edgesPerVertex * V distinct edges, in the order asked for.
EdgeList randomDag(int V, int edgesPerVertex, EdgeOrder order, uint64_t seed);

const char* orderName(EdgeOrder order);

#endif
