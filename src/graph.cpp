#include "graph.h"

#include <iostream>
#include <new>
#include <type_traits>

namespace {

constexpr int nodesPerBlock = static_cast<int>(NodePool::blockSize / sizeof(Node));
static_assert(nodesPerBlock * sizeof(Node) == NodePool::blockSize, "nodes fill a block exactly");
static_assert(std::is_trivially_destructible<Node>::value, "the pool frees nodes without destroying them");

}  // namespace

Node::Node(int _id) : id(_id), next(nullptr) {}

Graph::Graph(int N, bool _isDirected)
    : adj(nullptr), p_edgeCount(0), p_vertexCount(N < 0 ? 0 : N), isDirected(_isDirected) {
    adj = new Node*[p_vertexCount];
    init();
}

Graph::Graph(int N, int edgeCount, int* edges, bool _isDirected) : Graph(N, _isDirected) {
    for (int i = 0; i < edgeCount; ++i) {
        addEdge(edges[2 * i], edges[2 * i + 1]);
    }
}

// Nodes are trivially destructible; the pool frees their blocks.
Graph::~Graph() {
    delete[] adj;
}

void Graph::init() {
    for (int i = 0; i < p_vertexCount; ++i) {
        adj[i] = nullptr;
    }
}

bool Graph::inBounds(int vid) const {
    return vid >= 0 && vid < p_vertexCount;
}

void Graph::addEdge(int va, int vb) {
    if (!inBounds(va) || !inBounds(vb)) {
        std::cout << "AddEdge: edge " << va << ", " << vb << "is out of bounds 0, "
                  << p_vertexCount - 1 << ". Abort." << std::endl;
        return;
    }
    if (va == vb) {
        std::cout << "AddEdge: edge " << vb << ", " << vb
                  << "is a self-referencing loop. Abort." << std::endl;
        return;
    }
    bool stored = addAdj(va, vb);
    if (!isDirected) {
        stored = addAdj(vb, va) || stored;
    }
    if (stored) {
        ++p_edgeCount;
    }
}

bool Graph::addAdj(int va, int vb) {
    if (!inBounds(va) || !inBounds(vb)) {
        std::cout << "addAdj: edge " << va << ", " << vb << " is out of bounds 0, "
                  << p_vertexCount - 1 << ". Abort." << std::endl;
        return false;
    }
    // The whole list is searched for vb before anything is appended.
    Node* tail = nullptr;
    int length = 0;
    for (Node* n = adj[va]; n != nullptr; n = n->next, ++length) {
        if (n->id == vb) {
            std::cout << "addAdj(): duplicate adjacency " << vb << " already exists for " << va
                      << ". Ignorning add for " << vb << std::endl;
            return false;
        }
        tail = n;
    }
    // Entry k of a list is node k % nodesPerBlock of its block: lists only
    // grow at the tail, so the slot after the tail is free until a block fills.
    void* slot = length % nodesPerBlock == 0 ? nodes.newBlock() : tail + 1;
    Node* entry = new (slot) Node(vb);
    if (tail == nullptr) {
        adj[va] = entry;
    } else {
        tail->next = entry;
    }
    return true;
}

Node* Graph::getAdjVertices(int vid) const {
    return inBounds(vid) ? adj[vid] : nullptr;
}

int Graph::vertexCount() const {
    return p_vertexCount;
}

int Graph::edgeCount() const {
    return p_edgeCount;
}

int Graph::degree(int vid) const {
    int count = 0;
    for (const Node* n = getAdjVertices(vid); n != nullptr; n = n->next) {
        ++count;
    }
    return count;
}

void Graph::printAdj() const {
    std::cout << std::endl << "Adjacencies: All Vertices and their respective adj lists:" << std::endl;
    for (int i = 0; i < p_vertexCount; ++i) {
        std::cout << i << "-> ";
        for (const Node* n = adj[i]; n != nullptr; n = n->next) {
            std::cout << n->id << ", ";
        }
        std::cout << std::endl;
    }
}
