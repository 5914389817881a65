#include "graph.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <charconv>
#include <cstddef>
#include <string>

#include "budget_allocator.h"
#include "dialogue_texts.h"

namespace {

// The size class of the run that holds a list of length entries, for a
// full run (length a power of two of at least NodePool::smallestRun).
int sizeClassOf(int length) {
    int sizeClass = 0;
    // Wide, so that doubling past the largest list cannot overflow.
    for (long long capacity = NodePool::smallestRun; capacity < length; capacity *= 2) {
        ++sizeClass;
    }
    return sizeClass;
}

bool fillsItsRun(int length) {
    return length >= NodePool::smallestRun && (length & (length - 1)) == 0;
}

}  // namespace

Graph::Graph(int N, bool _isDirected, std::ostream& _out, MemoryBudget* _memory)
    : adj(nullptr),
      p_edgeCount(0),
      p_vertexCount(N < 0 ? 0 : N),
      isDirected(_isDirected),
      out(_out),
      memory(_memory),
      nodes(_memory),
      listing(_memory) {
    adj = BudgetAllocator<Node*>(memory).allocate(static_cast<std::size_t>(p_vertexCount));
    init();
}

Graph::Graph(int N, int edgeCount, const int* edges, bool _isDirected, std::ostream& _out,
             MemoryBudget* _memory)
    : Graph(N, _isDirected, _out, _memory) {
    for (int i = 0; i < edgeCount; ++i) {
        addEdge(edges[2 * i], edges[2 * i + 1]);
    }
}

// The pool frees the nodes.
Graph::~Graph() {
    BudgetAllocator<Node*>(memory).deallocate(adj, static_cast<std::size_t>(p_vertexCount));
}

void Graph::init() {
    for (int i = 0; i < p_vertexCount; ++i) {
        adj[i] = nullptr;
    }
}

void Graph::addEdge(int va, int vb) {
    if (!inBounds(va) || !inBounds(vb)) {
        out << texts::addEdgeStart << va << texts::idSeparator << vb << texts::addEdgeOutOfBounds
            << p_vertexCount - 1 << texts::abortEnd << '\n';
        return;
    }
    if (va == vb) {
        out << texts::addEdgeStart << vb << texts::idSeparator << vb << texts::selfLoop << '\n';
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
        out << texts::addAdjStart << va << texts::idSeparator << vb << texts::addAdjOutOfBounds
            << p_vertexCount - 1 << texts::abortEnd << '\n';
        return false;
    }
    // The whole list is searched for vb before anything is appended.
    Node* tail = nullptr;
    int length = 0;
    for (Node* n = adj[va]; n != nullptr; n = n->next, ++length) {
        if (n->id == vb) {
            out << texts::duplicateStart << vb << texts::duplicateFor << va << texts::duplicateIgnored << vb
                << '\n';
            return false;
        }
        tail = n;
    }
    // A list of length entries fills the first length nodes of its run, in
    // list order, and its run holds the next power of two of at least
    // smallestRun nodes.
    Node* entry;
    if (length == 0) {
        entry = nodes.newRun(0);
        adj[va] = entry;
    } else if (fillsItsRun(length)) {
        const int sizeClass = sizeClassOf(length);
        Node* run = nodes.newRun(sizeClass + 1);
        Node* old = adj[va];
        for (int i = 0; i < length; ++i) {
            new (run + i) Node(old[i].id);
            run[i].next = run + i + 1;
        }
        nodes.freeRun(old, sizeClass);
        adj[va] = run;
        entry = run + length;
    } else {
        entry = tail + 1;
        tail->next = entry;
    }
    new (entry) Node(vb);
    listing.listChanged(va);
    return true;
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

// The listing kept between calls is written in one call, so that the
// stream's buffer decides when it reaches the terminal or the file. Where
// it cannot be kept, each line is formatted straight into a chunk on the
// stack, handed to the stream whenever the next field might not fit: no
// memory that grows with the graph, and one call a chunk, not a line.
void Graph::printAdj() const {
    if (const Listing::Text* text = listing.text(adj, p_vertexCount)) {
        out.write(text->data(), static_cast<std::streamsize>(text->size()));
        return;
    }
    out << '\n' << texts::listingHeading << '\n';
    char chunk[16384];
    // Room for the digits and sign of any int, and the ", " after it.
    constexpr std::ptrdiff_t field = 16;
    char* const last = chunk + sizeof chunk - field;
    char* at = chunk;
    for (int i = 0; i < p_vertexCount && out; ++i) {
        if (at > last) {
            out.write(chunk, at - chunk);
            at = chunk;
        }
        at = std::to_chars(at, at + field, i).ptr;
        at = std::copy_n(texts::listingArrow, sizeof texts::listingArrow - 1, at);
        for (const Node* n = adj[i]; n != nullptr; n = n->next) {
            if (at > last) {
                out.write(chunk, at - chunk);
                at = chunk;
            }
            at = std::to_chars(at, at + field, n->id).ptr;
            at = std::copy_n(texts::idSeparator, sizeof texts::idSeparator - 1, at);
        }
        *at++ = '\n';
    }
    out.write(chunk, at - chunk);
}
