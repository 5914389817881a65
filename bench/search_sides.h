// The two sides that the search benchmarks compare, built from the same
// edges in the same order: DirectedCycle on Graph, and Boost.Graph's
// depth_first_search with a back-edge visitor on
// adjacency_list<vecS, vecS, directedS>.
#ifndef DIRECTED_CYCLES_BENCH_SEARCH_SIDES_H
#define DIRECTED_CYCLES_BENCH_SEARCH_SIDES_H

#include <boost/graph/adjacency_list.hpp>

#include <memory>

#include "graph.h"
#include "random_dag.h"

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;

std::unique_ptr<Graph> buildOurs(int V, const EdgeList& edges);
std::unique_ptr<BoostGraph> buildBoost(int V, const EdgeList& edges);

// Whether each search found a cycle.
bool searchOurs(Graph& g);
bool searchBoost(const BoostGraph& g);

#endif
