// A learner's directed-cycles, as a student writes the exercise: a graph of
// singly linked lists, a recursive depth-first search, and the dialogue.
// Correct unless known mistakes are named on the command line
// (lists-prepended and so on, as learner.py takes them), so that the
// checker's diagnosis can be tried on programs whose mistakes are known.
// One build serves them all.
#include <cstring>
#include <iostream>
#include <limits>
#include <stack>

namespace {

// The mistakes put in, each off unless named.
struct Mistakes {
    // addAdj links the new entry in at the head, so 0 1 then 0 2 is listed as "0-> 2, 1, ".
    bool listsPrepended = false;
    bool duplicateAccepted = false;
    // The pair then reaches addAdj and the vertex lands in its own list; the search meets it on
    // the path at once and 1 1 gives "1, 1, ".
    bool selfLoopAccepted = false;
    // Lets the id N itself through addEdge, which is why the arrays below have N + 1 slots.
    bool boundAcceptsCount = false;
    // Applied in main to the copy that is printed; the search is the same.
    bool cycleReversed = false;
    bool cycleNotClosed = false;
    bool searchNotStopped = false;
    // A finished vertex still counts as on the path, so an edge to it from a later branch is
    // reported as a cycle.
    bool onStackNeverCleared = false;
    bool rootsOnlyFromZero = false;
    bool noListingAfterRefusal = false;
    bool entryStopsOnBothNegative = false;
    // The failed state of std::cin is left set, so the reads after it fail too and also give -1.
    bool nonIntegerEndsInput = false;
    bool endOfInputRetried = false;
    // Changes two messages: a blank before "is out of bounds" and "Ignoring" for "Ignorning".
    bool wording = false;
};

// Filled in by main before the graph is made and only read from then on.
Mistakes mistakes;

// Sets the mistake named; false for a name it does not know.
bool putIn(const char* name) {
    // Pairs a command-line name with a pointer to its member, so a new mistake needs a field and a
    // row here.
    const struct {
        const char* name;
        bool Mistakes::*flag;
    } names[] = {
        {"lists-prepended", &Mistakes::listsPrepended},
        {"duplicate-accepted", &Mistakes::duplicateAccepted},
        {"self-loop-accepted", &Mistakes::selfLoopAccepted},
        {"bound-accepts-count", &Mistakes::boundAcceptsCount},
        {"cycle-reversed", &Mistakes::cycleReversed},
        {"cycle-not-closed", &Mistakes::cycleNotClosed},
        {"search-not-stopped", &Mistakes::searchNotStopped},
        {"on-stack-never-cleared", &Mistakes::onStackNeverCleared},
        {"roots-only-from-zero", &Mistakes::rootsOnlyFromZero},
        {"no-listing-after-refusal", &Mistakes::noListingAfterRefusal},
        {"entry-stops-on-both-negative", &Mistakes::entryStopsOnBothNegative},
        {"non-integer-ends-input", &Mistakes::nonIntegerEndsInput},
        {"end-of-input-retried", &Mistakes::endOfInputRetried},
        {"wording", &Mistakes::wording},
    };
    for (const auto& one : names) {
        if (std::strcmp(one.name, name) == 0) {
            mistakes.*one.flag = true;
            return true;
        }
    }
    return false;
}

struct Node {
    int id;
    Node* next;
    explicit Node(int _id) : id(_id), next(nullptr) {}
};

class Graph {
public:
    // Needs N >= 0; main returns before this for a negative count. Slot N stays empty unless
    // boundAcceptsCount lets the id N in.
    explicit Graph(int N) : adj(new Node*[N + 1]), p_vertexCount(N) {
        for (int i = 0; i <= N; ++i) {
            adj[i] = nullptr;
        }
    }
    // The graph owns its nodes. The bound is <= as in the constructor, so slot N is freed too, and
    // next is read before its node is deleted.
    ~Graph() {
        for (int i = 0; i <= p_vertexCount; ++i) {
            for (Node* n = adj[i]; n != nullptr;) {
                Node* next = n->next;
                delete n;
                n = next;
            }
        }
        delete[] adj;
    }
    // A copy would share the lists, and both destructors would delete them.
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Returns whether the pair was refused.
    bool addEdge(int va, int vb) {
        const bool out = mistakes.boundAcceptsCount
                             ? va < 0 || vb < 0 || va > p_vertexCount || vb > p_vertexCount
                             : va < 0 || vb < 0 || va >= p_vertexCount || vb >= p_vertexCount;
        if (out) {
            if (mistakes.wording) {
                std::cout << "AddEdge: edge " << va << ", " << vb << " is out of bounds 0, " << p_vertexCount - 1
                          << ". Abort.\n";
            } else {
                std::cout << "AddEdge: edge " << va << ", " << vb << "is out of bounds 0, " << p_vertexCount - 1
                          << ". Abort.\n";
            }
            return true;
        }
        // Tested after the bounds, so 7 7 among 5 vertices is refused as out of bounds, not as a
        // loop.
        if (!mistakes.selfLoopAccepted && va == vb) {
            std::cout << "AddEdge: edge " << vb << ", " << vb << "is a self-referencing loop. Abort.\n";
            return true;
        }
        return addAdj(va, vb);
    }

    bool addAdj(int va, int vb) {
        if (!mistakes.duplicateAccepted) {
            for (Node* n = adj[va]; n != nullptr; n = n->next) {
                if (n->id == vb) {
                    if (mistakes.wording) {
                        std::cout << "addAdj(): duplicate adjacency " << vb << " already exists for " << va
                                  << ". Ignoring add for " << vb << "\n";
                    } else {
                        std::cout << "addAdj(): duplicate adjacency " << vb << " already exists for " << va
                                  << ". Ignorning add for " << vb << "\n";
                    }
                    return true;
                }
            }
        }
        Node* entry = new Node(vb);
        if (mistakes.listsPrepended) {
            entry->next = adj[va];
            adj[va] = entry;
        } else if (adj[va] == nullptr) {
            adj[va] = entry;
        } else {
            // Walks to the tail, so a list keeps the order of entry; the null head was handled
            // above, as there is no tail to walk to.
            Node* tail = adj[va];
            while (tail->next != nullptr) {
                tail = tail->next;
            }
            tail->next = entry;
        }
        return false;
    }

    // The head of the list, null where it is empty; the nodes stay the graph's.
    const Node* getAdjVertices(int vid) const { return adj[vid]; }
    int vertexCount() const { return p_vertexCount; }

    void printAdj() const {
        std::cout << "\nAdjacencies: All Vertices and their respective adj lists:\n";
        // Stops before slot N, so entries stored there under boundAcceptsCount are not shown.
        for (int i = 0; i < p_vertexCount; ++i) {
            std::cout << i << "-> ";
            for (const Node* n = adj[i]; n != nullptr; n = n->next) {
                std::cout << n->id << ", ";
            }
            std::cout << "\n";
        }
    }

private:
    Node** adj;
    int p_vertexCount;
};

class DirectedCycle {
public:
    explicit DirectedCycle(const Graph& g)
        : n(g.vertexCount()), wasVisited(new bool[n + 1]()), fromVertex(new int[n + 1]), onStack(new bool[n + 1]()) {
        for (int i = 0; i <= n; ++i) {
            fromVertex[i] = -1;
        }
        if (mistakes.rootsOnlyFromZero) {
            // Runs for an empty graph as well, where dfs answers with its bounds message "0, -1".
            dfs(g, 0);
        } else {
            // Roots go on being taken after a cycle is found; dfs then returns at the first entry
            // of their lists.
            for (int vid = 0; vid < n; ++vid) {
                if (!wasVisited[vid]) {
                    dfs(g, vid);
                }
            }
        }
    }
    ~DirectedCycle() {
        delete[] wasVisited;
        delete[] fromVertex;
        delete[] onStack;
    }
    DirectedCycle(const DirectedCycle&) = delete;
    DirectedCycle& operator=(const DirectedCycle&) = delete;

    bool hasCycle() const { return !cycleFound.empty(); }
    // A copy, so that main can pop it while hasCycle still reads the original.
    std::stack<int> getCycle() const { return cycleFound; }

private:
    // Follows the list of vid depth first. Meeting a vertex still on the path closes a cycle,
    // which is pushed by walking fromVertex back from vid to that vertex.
    void dfs(const Graph& g, int vid) {
        // Returns before any mark is set. An edge to the id N ends here, and since N stays
        // unvisited, a further edge to it prints the message again.
        if (vid < 0 || vid >= g.vertexCount()) {
            std::cout << "dfs(): vertex " << vid << " is out of bounds 0, " << g.vertexCount() - 1 << ". Abort."
                      << std::endl;
            return;
        }
        wasVisited[vid] = true;
        onStack[vid] = true;
        for (const Node* tv = g.getAdjVertices(vid); tv != nullptr; tv = tv->next) {
            // Tested before each entry, so also on coming back from a deeper call. Returning here
            // leaves onStack[vid] true, which does no harm since no later entry is examined.
            if (!mistakes.searchNotStopped && hasCycle()) {
                return;
            }
            const int w = tv->id;
            if (!wasVisited[w]) {
                // Set before going down, as the walk back from a deeper call relies on it.
                fromVertex[w] = vid;
                dfs(g, w);
            } else if (onStack[w]) {
                std::cout << "dfs(): vertex " << w << " is a repeat - cycle found!\n";
                if (!mistakes.cycleNotClosed) {
                    // Pushed first, so printed last. For the edge 4 -> 2 on the path 0 1 2 3 4 the
                    // pushes are 2, 4, 3, 2, read from the top as 2, 3, 4, 2.
                    cycleFound.push(w);
                }
                // The guard against -1 is the learner's own: a false cycle
                // would run off the root.
                for (int x = vid; x != w && x != -1; x = fromVertex[x]) {
                    cycleFound.push(x);
                }
                cycleFound.push(w);
            }
        }
        if (!mistakes.onStackNeverCleared) {
            onStack[vid] = false;
        }
    }

    int n;
    bool* wasVisited;
    // The vertex from which the search went down to this one, -1 for a root.
    int* fromVertex;
    bool* onStack;
    std::stack<int> cycleFound;
};

// Reads one value, asking again after a non-integer. The end of input gives -1, which ends entry
// just as a typed negative does.
int getIntegerInput() {
    int num = 0;
    std::cin >> num;
    while (std::cin.fail()) {
        // Tested only after a failed read: a last number with no line end sets eof too, but is
        // returned as read.
        if (!mistakes.endOfInputRetried && std::cin.eof()) {
            return -1;
        }
        if (mistakes.nonIntegerEndsInput) {
            return -1;
        }
        // The state must be cleared first, as ignore takes nothing from a failed stream. The whole
        // line goes, so "x 1" loses its 1 as well.
        std::cin.clear();
        std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        std::cout << "That's not an integer - please try again: ";
        std::cin >> num;
    }
    return num;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!putIn(argv[i])) {
            std::cerr << "learner: no mistake " << argv[i] << "\n";
            return 2;
        }
    }
    std::cout << "Directed Graphs - Finding Directed Cycles (Solution) \n";
    // Stays 5 where the input is empty; text such as "five" makes it 0 and leaves the stream
    // failed for the first pair to retry.
    int N = 5;
    std::cout << " How many nodes do you want in your graph(ex: 5)? ";
    std::cin >> N;
    // Widened so that subtracting 1 from the smallest int does not overflow.
    std::cout << "NOTE: All vertex IDs must be from zero to " << static_cast<long long>(N) - 1 << " (inclusive)\n";
    if (N < 0) {
        std::cout << "Graph: vertex count " << N << " is negative. Abort.\n";
        return 1;
    }
    Graph g(N);
    std::cout << "Enter pairs of ids, or any negative pair of values when done entering pairs\n";
    std::cout << "You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n";
    for (;;) {
        std::cout << "\nEnter 2 vertex IDs (an edge pair), each between 0 and " << N - 1
                  << " (separated by a space, then return): ";
        // Two statements fix the order of the reads; y is read even where x is already negative.
        const int x = getIntegerInput();
        const int y = getIntegerInput();
        if (mistakes.entryStopsOnBothNegative ? x < 0 && y < 0 : x < 0 || y < 0) {
            break;
        }
        const bool refused = g.addEdge(x, y);
        if (mistakes.noListingAfterRefusal && refused) {
            continue;
        }
        g.printAdj();
    }
    std::cout << "\nReady to perform cycle search?\n";
    DirectedCycle dc(g);
    std::stack<int> copyStack = dc.getCycle();
    if (dc.hasCycle()) {
        std::cout << "This graph is not a DAG\n";
        std::cout << "... because I found least one cycle: \n";
        if (mistakes.cycleReversed) {
            std::stack<int> reversed;
            for (; !copyStack.empty(); copyStack.pop()) {
                reversed.push(copyStack.top());
            }
            // Popping one stack into the other turns the order round: 2, 3, 4, 2 becomes 2, 4, 3,
            // 2.
            copyStack.swap(reversed);
        }
        while (!copyStack.empty()) {
            std::cout << copyStack.top() << ", ";
            copyStack.pop();
        }
        std::cout << "\n";
    } else {
        std::cout << "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n";
    }
    return 0;
}
