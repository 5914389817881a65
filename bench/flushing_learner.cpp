// A learner's directed-cycles in C++, written plainly, as a student writes
// it: vectors for the lists, a recursive depth-first search, and std::endl
// at every line end, since every line end flushes standard output. Correct,
// and one write call a line. check_bench.py times it on the deepest session
// and on the whole catalogue; it is not a test's fixture.
#include <iostream>
#include <limits>
#include <stack>
#include <vector>

namespace {

// Reads one integer, asking again after text that is not one. Returns -1 once input has ended,
// which main takes for the negative value that closes the list of pairs, so end of input and a
// typed -1 end the loop alike. A last number with no line end after it is still returned, since
// reading it sets eof but not fail.
int getIntegerInput() {
    int num = 0;
    std::cin >> num;
    while (std::cin.fail()) {
        if (std::cin.eof()) {
            return -1;
        }
        // clear() has to come first: on a failed stream ignore() would skip nothing, and the same
        // word would be read again without end. The rest of the line goes with the bad word, so in
        // "x 3" the 3 is lost too.
        std::cin.clear();
        std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        std::cout << "That's not an integer - please try again: ";
        std::cin >> num;
    }
    return num;
}

struct Search {
    // A reference, so the lists must outlive the Search and keep their size.
    const std::vector<std::vector<int>>& adj;
    // visited stays set for good, while onStack holds only for vertices on the path being
    // explored. A visited vertex off the path is finished and closes no cycle: with 0 1, 0 2, 1 3,
    // 2 3, the second arrival at 3 is passed over.
    std::vector<bool> visited, onStack;
    std::vector<int> from;
    std::stack<int> cycle;

    explicit Search(const std::vector<std::vector<int>>& _adj)
        : adj(_adj), visited(_adj.size()), onStack(_adj.size()), from(_adj.size(), -1) {}

    // Expects v not yet visited. Recursion goes as deep as the longest path followed, up to one
    // call per vertex.
    void dfs(int v) {
        visited[v] = true;
        onStack[v] = true;
        for (int w : adj[v]) {
            // Once a cycle is stored, every call still open returns here at its next neighbour, so
            // a second cycle is never pushed on top of the first.
            if (!cycle.empty()) {
                return;
            }
            if (!visited[w]) {
                from[w] = v;
                dfs(w);
            } else if (onStack[w]) {
                std::cout << "dfs(): vertex " << w << " is a repeat - cycle found!" << std::endl;
                cycle.push(w);
                // Walks back along from, which reaches w because w is on the current path. For 2
                // 3, 3 4, 4 2 the edge from 4 to 2 pushes 2, 4, 3, 2, and popping gives 2, 3, 4,
                // 2, the direction of the edges.
                for (int x = v; x != w; x = from[x]) {
                    cycle.push(x);
                }
                cycle.push(w);
            }
        }
        onStack[v] = false;
    }
};

}  // namespace

int main() {
    std::cout << "Directed Graphs - Finding Directed Cycles (Solution) " << std::endl;
    int n = 5;
    std::cout << " How many nodes do you want in your graph(ex: 5)? ";
    std::cin >> n;
    // Widened before subtracting, because n is not yet checked and the smallest int minus one
    // would overflow.
    std::cout << "NOTE: All vertex IDs must be from zero to " << static_cast<long long>(n) - 1 << " (inclusive)"
              << std::endl;
    if (n < 0) {
        std::cout << "Graph: vertex count " << n << " is negative. Abort." << std::endl;
        return 1;
    }
    std::vector<std::vector<int>> adj(static_cast<std::size_t>(n));
    std::cout << "Enter pairs of ids, or any negative pair of values when done entering pairs" << std::endl;
    std::cout << "You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1" << std::endl;
    for (;;) {
        std::cout << std::endl
                  << "Enter 2 vertex IDs (an edge pair), each between 0 and " << n - 1
                  << " (separated by a space, then return): ";
        const int x = getIntegerInput();
        const int y = getIntegerInput();
        if (x < 0 || y < 0) {
            break;
        }
        // Negative ids have left the loop by now, so this completes the range check that indexing
        // adj[x] needs. A refused pair is only reported, and the loop goes on.
        if (x >= n || y >= n) {
            std::cout << "AddEdge: edge " << x << ", " << y << "is out of bounds 0, " << n - 1 << ". Abort."
                      << std::endl;
        } else if (x == y) {
            std::cout << "AddEdge: edge " << x << ", " << y << "is a self-referencing loop. Abort." << std::endl;
        } else {
            bool there = false;
            for (int v : adj[x]) {
                there = there || v == y;
            }
            if (there) {
                std::cout << "addAdj(): duplicate adjacency " << y << " already exists for " << x
                          << ". Ignorning add for " << y << std::endl;
            } else {
                adj[x].push_back(y);
            }
        }
        std::cout << std::endl << "Adjacencies: All Vertices and their respective adj lists:" << std::endl;
        for (int i = 0; i < n; ++i) {
            std::cout << i << "-> ";
            for (int v : adj[i]) {
                std::cout << v << ", ";
            }
            std::cout << std::endl;
        }
    }
    std::cout << std::endl << "Ready to perform cycle search?" << std::endl;
    Search search(adj);
    for (int v = 0; v < n && search.cycle.empty(); ++v) {
        if (!search.visited[v]) {
            search.dfs(v);
        }
    }
    if (!search.cycle.empty()) {
        std::cout << "This graph is not a DAG" << std::endl;
        std::cout << "... because I found least one cycle: " << std::endl;
        for (; !search.cycle.empty(); search.cycle.pop()) {
            std::cout << search.cycle.top() << ", ";
        }
        std::cout << std::endl;
    } else {
        std::cout << "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)" << std::endl;
    }
    return 0;
}
