// Peak memory of building and searching Graph + DirectedCycle against
// Boost.Graph's adjacency_list + depth_first_search, for the same random DAG.
// Each side runs in a child process of its own; its peak resident size is
// measured from the moment its edge list is ready.
#include <sys/wait.h>
#include <unistd.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/depth_first_search.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "directed_cycle.h"
#include "graph.h"
#include "random_dag.h"

namespace {

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;

long statusField(const char* name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(name) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0) {
            return std::atol(line.c_str() + key.size());  // in kB
        }
    }
    return -1;
}

// Resets the peak resident size to the current one.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void searchOurs(int V, const EdgeList& edges) {
    Graph g(V, true);
    for (const auto& e : edges) {
        g.addEdge(e.first, e.second);
    }
    DirectedCycle dc(&g);
    if (dc.hasCycle()) {
        std::abort();
    }
}

void searchBoost(int V, const EdgeList& edges) {
    BoostGraph g(V);
    for (const auto& e : edges) {
        boost::add_edge(e.first, e.second, g);
    }
    struct Visitor : boost::default_dfs_visitor {
        void back_edge(BoostGraph::edge_descriptor, const BoostGraph&) const { std::abort(); }
    };
    boost::depth_first_search(g, boost::visitor(Visitor()));
}

// Peak resident kB added by run, measured in a child process.
long peakKb(void (*run)(int, const EdgeList&), int V, const EdgeList& edges) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t child = fork();
    if (child == 0) {
        resetPeak();
        const long before = statusField("VmRSS");
        run(V, edges);
        const long added = statusField("VmHWM") - before;
        if (write(pipeFd[1], &added, sizeof added) != static_cast<ssize_t>(sizeof added)) {
            _exit(1);
        }
        _exit(0);
    }
    long added = -1;
    if (read(pipeFd[0], &added, sizeof added) != static_cast<ssize_t>(sizeof added)) {
        added = -1;
    }
    waitpid(child, nullptr, 0);
    close(pipeFd[0]);
    close(pipeFd[1]);
    return added;
}

}  // namespace

int main(int argc, char** argv) {
    const int V = argc > 1 ? std::atoi(argv[1]) : 1000000;
    std::printf("%-8s %10s %12s %12s %8s\n", "order", "edges", "ours (MiB)", "Boost (MiB)", "ratio");
    for (EdgeOrder order : {EdgeOrder::groupedBySource, EdgeOrder::random}) {
        const EdgeList edges = randomDag(V, 10, order, 42);
        const long ours = peakKb(searchOurs, V, edges);
        const long boost = peakKb(searchBoost, V, edges);
        std::printf("%-8s %10zu %12.1f %12.1f %8.2f\n", orderName(order), edges.size(), ours / 1024.0,
                    boost / 1024.0, static_cast<double>(ours) / boost);
    }
    return 0;
}
