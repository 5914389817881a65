// Directed Graphs - Finding Directed Cycles.
// A directed graph is typed in as a vertex count and then pairs of vertex
// ids; each vertex keeps a singly linked list of the ids it has an edge to.
// A depth-first search then tells whether the graph has a directed cycle.
//
// The search keeps its own stack of the vertices on the current path, so a
// path of any length fits; it visits the vertices in the order a recursive
// search would. A negative vertex count is refused, and so is a graph too
// large for memory; the end of input is said as such, and ends the program.
#include <cstdlib>
#include <iostream>
#include <limits>
#include <new>
#include <stack>
#include <vector>

struct Node {
    int id;
    Node* next;
    Node(int _id) : id(_id), next(nullptr) {}
};

class Graph {
public:
    Graph(int N, bool _isDirected);
    ~Graph();
    bool allocated() { return adj != nullptr; }
    void addEdge(int va, int vb);
    void addAdj(int va, int vb);
    Node* getAdjVertices(int vid);
    int vertexCount();
    int edgeCount();
    void printAdj();

private:
    void init();

    Node** adj;
    int p_edgeCount;
    int p_vertexCount;
    bool isDirected;
};

Graph::Graph(int N, bool _isDirected) {
    p_edgeCount = 0;
    adj = new (std::nothrow) Node*[N];
    p_vertexCount = adj != nullptr ? N : 0;
    isDirected = _isDirected;
    init();
}

void Graph::init() {
    for (int i = 0; i < p_vertexCount; i++) {
        adj[i] = nullptr;
    }
}

Graph::~Graph() {
    for (int i = 0; i < p_vertexCount; i++) {
        Node* n = adj[i];
        while (n != nullptr) {
            Node* next = n->next;
            delete n;
            n = next;
        }
    }
    delete[] adj;
}

void Graph::addEdge(int va, int vb) {
    if (va < 0 || vb < 0 || va >= p_vertexCount || vb >= p_vertexCount) {
        std::cout << "AddEdge: edge " << va << ", " << vb << "is out of bounds 0, " << p_vertexCount - 1
                  << ". Abort." << '\n';
        return;
    }
    if (va == vb) {
        std::cout << "AddEdge: edge " << vb << ", " << vb << "is a self-referencing loop. Abort." << '\n';
        return;
    }
    addAdj(va, vb);
    if (!isDirected) {
        addAdj(vb, va);
    }
    p_edgeCount++;
}

void Graph::addAdj(int va, int vb) {
    if (va < 0 || vb < 0 || va >= p_vertexCount || vb >= p_vertexCount) {
        std::cout << "addAdj: edge " << va << ", " << vb << " is out of bounds 0, " << p_vertexCount - 1
                  << ". Abort." << '\n';
        return;
    }
    if (adj[va] == nullptr) {
        adj[va] = new Node(vb);
        return;
    }
    Node* n = adj[va];
    while (true) {
        if (n->id == vb) {
            std::cout << "addAdj(): duplicate adjacency " << vb << " already exists for " << va
                      << ". Ignorning add for " << vb << '\n';
            return;
        }
        if (n->next == nullptr) {
            n->next = new Node(vb);
            return;
        }
        n = n->next;
    }
}

Node* Graph::getAdjVertices(int vid) {
    if (vid < 0 || vid >= p_vertexCount) {
        return nullptr;
    }
    return adj[vid];
}

int Graph::vertexCount() {
    return p_vertexCount;
}

int Graph::edgeCount() {
    return p_edgeCount;
}

void Graph::printAdj() {
    std::cout << "\nAdjacencies: All Vertices and their respective adj lists:" << '\n';
    for (int i = 0; i < p_vertexCount; i++) {
        std::cout << i << "-> ";
        for (Node* n = adj[i]; n != nullptr; n = n->next) {
            std::cout << n->id << ", ";
        }
        std::cout << '\n';
    }
    std::cout.flush();
}

class DirectedCycle {
public:
    DirectedCycle(Graph* g);
    ~DirectedCycle();
    bool hasCycle();
    std::stack<int> getCycle();
    bool allocated() { return wasVisited != nullptr && fromVertex != nullptr && onStack != nullptr; }

private:
    void dfs(Graph* g, int vid);
    void enter(Graph* g, int vid);

    // A vertex of the current path, and the next entry of its list to look at.
    struct Step {
        int vid;
        Node* next;
    };
    std::vector<Step> path;

    bool* wasVisited;
    int* fromVertex;
    std::stack<int> cycleFound;
    bool* onStack;
};

DirectedCycle::DirectedCycle(Graph* g) {
    int n = g->vertexCount();
    wasVisited = new (std::nothrow) bool[n];
    fromVertex = new (std::nothrow) int[n];
    onStack = new (std::nothrow) bool[n];
    if (!allocated()) {
        return;
    }
    for (int i = 0; i < n; i++) {
        wasVisited[i] = false;
        fromVertex[i] = -1;
        onStack[i] = false;
    }
    for (int vid = 0; vid < g->vertexCount(); vid++) {
        if (!wasVisited[vid]) {
            dfs(g, vid);
        }
    }
}

DirectedCycle::~DirectedCycle() {
    delete[] wasVisited;
    delete[] fromVertex;
    delete[] onStack;
}

bool DirectedCycle::hasCycle() {
    return !cycleFound.empty();
}

std::stack<int> DirectedCycle::getCycle() {
    return cycleFound;
}

void DirectedCycle::dfs(Graph* g, int vid) {
    if (vid < 0 || vid >= g->vertexCount()) {
        std::cout << "dfs(): vertex " << vid << " is out of bounds 0, " << g->vertexCount() - 1 << ". Abort."
                  << '\n';
        return;
    }
    enter(g, vid);
    while (!path.empty()) {
        Step& top = path.back();
        if (top.next == nullptr) {
            // Every entry looked at: the vertex leaves the path.
            onStack[top.vid] = false;
            path.pop_back();
            continue;
        }
        if (hasCycle()) {
            // Each vertex still on the path would return at its next entry.
            path.clear();
            return;
        }
        int from = top.vid;
        int w = top.next->id;
        top.next = top.next->next;
        if (!wasVisited[w]) {
            fromVertex[w] = from;
            enter(g, w);
        } else if (onStack[w]) {
            std::cout << "dfs(): vertex " << w << " is a repeat - cycle found!\n";
            cycleFound.push(w);
            for (int x = from; x != w; x = fromVertex[x]) {
                cycleFound.push(x);
            }
            cycleFound.push(w);
        }
    }
}

// Puts vid on the path, as the recursive search's call of dfs(g, vid) would.
void DirectedCycle::enter(Graph* g, int vid) {
    wasVisited[vid] = true;
    onStack[vid] = true;
    path.push_back(Step{vid, g->getAdjVertices(vid)});
}

// Tells the end of input, and ends the program.
[[noreturn]] void endOfInput() {
    std::cout << "end of input\n";
    std::cout.flush();
    std::exit(0);
}

// The next integer of standard input, asking again as long as what was typed
// is not one.
int getIntegerInput() {
    int num = 0;
    std::cin >> num;
    while (std::cin.fail()) {
        if (std::cin.eof()) {
            endOfInput();
        }
        std::cin.clear();
        std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        std::cout << "That's not an integer - please try again: ";
        std::cin >> num;
    }
    return num;
}

int main() {
    std::cout << "Directed Graphs - Finding Directed Cycles (Solution) \n";
    int N = 5;
    std::cout << " How many nodes do you want in your graph(ex: 5)? ";
    std::cin >> N;
    if (std::cin.fail() && std::cin.eof()) {
        endOfInput();
    }
    // As a long long: the smallest int has no int below it.
    std::cout << "NOTE: All vertex IDs must be from zero to " << static_cast<long long>(N) - 1 << " (inclusive)"
              << '\n';
    if (N < 0) {
        std::cout << "A graph cannot have " << N << " vertices." << '\n';
        return 1;
    }
    bool isDirected = true;
    Graph g(N, isDirected);
    if (!g.allocated()) {
        std::cout << "There is not enough memory for " << N << " vertices." << '\n';
        return 1;
    }
    std::cout << "Enter pairs of ids, or any negative pair of values when done entering pairs" << '\n';
    std::cout << "You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1" << '\n';
    while (true) {
        std::cout << "\nEnter 2 vertex IDs (an edge pair), each between 0 and " << N - 1
                  << " (separated by a space, then return): ";
        int x = getIntegerInput();
        int y = getIntegerInput();
        if (x < 0 || y < 0) {
            break;
        }
        g.addEdge(x, y);
        g.printAdj();
    }

    std::cout << "\nReady to perform cycle search?" << '\n';
    DirectedCycle dc(&g);
    if (!dc.allocated()) {
        std::cout << "There is not enough memory to search " << N << " vertices." << '\n';
        return 1;
    }
    std::stack<int> copyStack = dc.getCycle();
    if (dc.hasCycle()) {
        std::cout << "This graph is not a DAG" << '\n';
        std::cout << "... because I found least one cycle: " << '\n';
        while (!copyStack.empty()) {
            std::cout << copyStack.top() << ", ";
            copyStack.pop();
        }
        std::cout << '\n';
    } else {
        std::cout << "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)" << '\n';
    }
    return 0;
}
