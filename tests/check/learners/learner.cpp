// A learner's directed-cycles, as a student writes the exercise: a graph of
// singly linked lists, a recursive depth-first search, and the dialogue.
// Built once correct and once per known mistake, each chosen by a macro
// (LEARNER_LISTS_PREPENDED and so on), so that the checker's diagnosis can
// be tried on programs whose mistakes are known.
#include <iostream>
#include <limits>
#include <stack>

namespace {

struct Node {
    int id;
    Node* next;
    explicit Node(int _id) : id(_id), next(nullptr) {}
};

class Graph {
public:
    explicit Graph(int N) : adj(new Node*[N + 1]), p_vertexCount(N) {
        for (int i = 0; i <= N; ++i) {
            adj[i] = nullptr;
        }
    }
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
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Returns whether the pair was refused.
    bool addEdge(int va, int vb) {
#ifdef LEARNER_BOUND_ACCEPTS_COUNT
        const bool out = va < 0 || vb < 0 || va > p_vertexCount || vb > p_vertexCount;
#else
        const bool out = va < 0 || vb < 0 || va >= p_vertexCount || vb >= p_vertexCount;
#endif
        if (out) {
#ifdef LEARNER_WORDING
            std::cout << "AddEdge: edge " << va << ", " << vb << " is out of bounds 0, " << p_vertexCount - 1
                      << ". Abort.\n";
#else
            std::cout << "AddEdge: edge " << va << ", " << vb << "is out of bounds 0, " << p_vertexCount - 1
                      << ". Abort.\n";
#endif
            return true;
        }
#ifndef LEARNER_SELF_LOOP_ACCEPTED
        if (va == vb) {
            std::cout << "AddEdge: edge " << vb << ", " << vb << "is a self-referencing loop. Abort.\n";
            return true;
        }
#endif
        return addAdj(va, vb);
    }

    bool addAdj(int va, int vb) {
#ifndef LEARNER_DUPLICATE_ACCEPTED
        for (Node* n = adj[va]; n != nullptr; n = n->next) {
            if (n->id == vb) {
#ifdef LEARNER_WORDING
                std::cout << "addAdj(): duplicate adjacency " << vb << " already exists for " << va
                          << ". Ignoring add for " << vb << "\n";
#else
                std::cout << "addAdj(): duplicate adjacency " << vb << " already exists for " << va
                          << ". Ignorning add for " << vb << "\n";
#endif
                return true;
            }
        }
#endif
        Node* entry = new Node(vb);
#ifdef LEARNER_LISTS_PREPENDED
        entry->next = adj[va];
        adj[va] = entry;
#else
        if (adj[va] == nullptr) {
            adj[va] = entry;
        } else {
            Node* tail = adj[va];
            while (tail->next != nullptr) {
                tail = tail->next;
            }
            tail->next = entry;
        }
#endif
        return false;
    }

    const Node* getAdjVertices(int vid) const { return adj[vid]; }
    int vertexCount() const { return p_vertexCount; }

    void printAdj() const {
        std::cout << "\nAdjacencies: All Vertices and their respective adj lists:\n";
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
#ifdef LEARNER_ROOTS_ONLY_FROM_ZERO
        if (n > 0) {
            dfs(g, 0);
        }
#else
        for (int vid = 0; vid < n; ++vid) {
            if (!wasVisited[vid]) {
                dfs(g, vid);
            }
        }
#endif
    }
    ~DirectedCycle() {
        delete[] wasVisited;
        delete[] fromVertex;
        delete[] onStack;
    }
    DirectedCycle(const DirectedCycle&) = delete;
    DirectedCycle& operator=(const DirectedCycle&) = delete;

    bool hasCycle() const { return !cycleFound.empty(); }
    std::stack<int> getCycle() const { return cycleFound; }

private:
    void dfs(const Graph& g, int vid) {
        wasVisited[vid] = true;
        onStack[vid] = true;
        for (const Node* tv = g.getAdjVertices(vid); tv != nullptr; tv = tv->next) {
#ifndef LEARNER_SEARCH_NOT_STOPPED
            if (hasCycle()) {
                return;
            }
#endif
            const int w = tv->id;
            if (!wasVisited[w]) {
                fromVertex[w] = vid;
                dfs(g, w);
            } else if (onStack[w]) {
                std::cout << "dfs(): vertex " << w << " is a repeat - cycle found!\n";
#ifndef LEARNER_CYCLE_NOT_CLOSED
                cycleFound.push(w);
#endif
                // The guard against -1 is the learner's own: a false cycle
                // would run off the root.
                for (int x = vid; x != w && x != -1; x = fromVertex[x]) {
                    cycleFound.push(x);
                }
                cycleFound.push(w);
            }
        }
#ifndef LEARNER_ON_STACK_NEVER_CLEARED
        onStack[vid] = false;
#endif
    }

    int n;
    bool* wasVisited;
    int* fromVertex;
    bool* onStack;
    std::stack<int> cycleFound;
};

int getIntegerInput() {
    int num = 0;
    std::cin >> num;
    while (std::cin.fail()) {
#ifndef LEARNER_END_OF_INPUT_RETRIED
        if (std::cin.eof()) {
            return -1;
        }
#endif
#ifdef LEARNER_NON_INTEGER_ENDS_INPUT
        return -1;
#endif
        std::cin.clear();
        std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        std::cout << "That's not an integer - please try again: ";
        std::cin >> num;
    }
    return num;
}

}  // namespace

int main() {
    std::cout << "Directed Graphs - Finding Directed Cycles (Solution) \n";
    int N = 5;
    std::cout << " How many nodes do you want in your graph(ex: 5)? ";
    std::cin >> N;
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
        const int x = getIntegerInput();
        const int y = getIntegerInput();
#ifdef LEARNER_ENTRY_STOPS_ON_BOTH_NEGATIVE
        if (x < 0 && y < 0) {
            break;
        }
#else
        if (x < 0 || y < 0) {
            break;
        }
#endif
        const bool refused = g.addEdge(x, y);
#ifdef LEARNER_NO_LISTING_AFTER_REFUSAL
        if (refused) {
            continue;
        }
#else
        (void)refused;
#endif
        g.printAdj();
    }
    std::cout << "\nReady to perform cycle search?\n";
    DirectedCycle dc(g);
    std::stack<int> copyStack = dc.getCycle();
    if (dc.hasCycle()) {
        std::cout << "This graph is not a DAG\n";
        std::cout << "... because I found least one cycle: \n";
#ifdef LEARNER_CYCLE_REVERSED
        std::stack<int> reversed;
        for (; !copyStack.empty(); copyStack.pop()) {
            reversed.push(copyStack.top());
        }
        copyStack.swap(reversed);
#endif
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
