#include "directed_cycle.h"

#include <algorithm>
#include <iostream>

#include "available_memory.h"
#include "dialogue_texts.h"

namespace {

// What a cycle stack charges: that of a stack of one id (whose first
// block a library may take only at the first push), and for each id at
// most its share of what a stack of probe ids charges, rounded up.
// Measured, once a process, on the stack the standard library gives,
// rather than worked out from how it lays its blocks out.
struct StackCharge {
    std::uint64_t ofOne;
    std::uint64_t ofProbe;
};

constexpr std::uint64_t probe = 4096;

StackCharge measureStack() {
    StackCharge charge{};
    MemoryBudget budget;
    {
        CycleStack one{BudgetAllocator<int>(&budget)};
        one.push(0);
        charge.ofOne = budget.charged();
    }
    CycleStack full{BudgetAllocator<int>(&budget)};
    for (std::uint64_t i = 0; i < probe; ++i) {
        full.push(0);
    }
    charge.ofProbe = budget.charged();
    return charge;
}

// The charge of a cycle stack of at most ids entries (fewer than 2^32).
std::uint64_t stackBytes(std::uint64_t ids) {
    static const StackCharge charge = measureStack();
    return charge.ofOne + (ids * charge.ofProbe + probe - 1) / probe;
}

}  // namespace

DirectedCycle::DirectedCycle(Graph* g, std::ostream& _out, SearchObserver* _observer,
                             MemoryBudget* _memory)
    : wasVisited(nullptr),
      fromVertex(nullptr),
      cycleFound(BudgetAllocator<int>(_memory)),
      onStack(nullptr),
      path(BudgetAllocator<Frame>(_memory)),
      markerCount(g->vertexCount()),
      memory(_memory),
      out(_out),
      observer(_observer) {
    const int n = markerCount;
    int listsInUse = 0;
    for (int vid = 0; vid < n; ++vid) {
        listsInUse += g->getAdjVertices(vid) != nullptr ? 1 : 0;
    }
    // A failed allocation leaves no destructor to run, so free what was had.
    try {
        const auto entries = static_cast<std::size_t>(n);
        wasVisited = BudgetAllocator<bool>(memory).allocate(entries);
        fromVertex = BudgetAllocator<int>(memory).allocate(entries);
        onStack = BudgetAllocator<bool>(memory).allocate(entries);
        path.reserve(static_cast<std::size_t>(listsInUse));
        for (int i = 0; i < n; ++i) {
            wasVisited[i] = false;
            fromVertex[i] = -1;
            onStack[i] = false;
        }
        // Once a cycle is recorded the later searches return at their first entry.
        for (int vid = 0; vid < g->vertexCount(); ++vid) {
            if (!wasVisited[vid]) {
                if (observer != nullptr) {
                    observer->rootTaken(vid);
                }
                dfs(g, vid);
            } else if (observer != nullptr) {
                observer->rootPassed(vid);
            }
        }
    } catch (...) {
        release();
        throw;
    }
}

std::uint64_t DirectedCycle::bytesFor(int N, std::int64_t listsInUse) {
    const auto n = static_cast<std::uint64_t>(std::max(N, 0));
    const std::uint64_t pathLength = std::min(n, static_cast<std::uint64_t>(std::max<std::int64_t>(listsInUse, 0)));
    // The cycle and its copy: at most a vertex of the path each, and the
    // first again.
    return 2 * blockBytes(sizeof(bool) * n) + blockBytes(sizeof(int) * n) + blockBytes(sizeof(Frame) * pathLength) +
           2 * stackBytes(pathLength + 1);
}

DirectedCycle::~DirectedCycle() {
    release();
}

void DirectedCycle::release() {
    const auto entries = static_cast<std::size_t>(markerCount);
    if (wasVisited != nullptr) {
        BudgetAllocator<bool>(memory).deallocate(wasVisited, entries);
    }
    if (fromVertex != nullptr) {
        BudgetAllocator<int>(memory).deallocate(fromVertex, entries);
    }
    if (onStack != nullptr) {
        BudgetAllocator<bool>(memory).deallocate(onStack, entries);
    }
    wasVisited = nullptr;
    fromVertex = nullptr;
    onStack = nullptr;
}

void DirectedCycle::dfs(Graph* g, int vid) {
    if (g->vertexCount() != markerCount) {
        out << texts::dfsGraphStart << g->vertexCount() << texts::dfsGraphMiddle << markerCount
            << texts::dfsGraphEnd << '\n';
        return;
    }
    if (vid < 0 || vid >= g->vertexCount()) {
        out << texts::dfsStart << vid << texts::addAdjOutOfBounds << g->vertexCount() - 1 << texts::abortEnd << '\n';
        return;
    }
    if (observer != nullptr) {
        search<true>(g, vid);
    } else {
        search<false>(g, vid);
    }
}

// The frame of the vertex being examined is kept in locals; path holds the
// frames of its ancestors, each with the entry of its list to examine next
// once the search returns to it. So one pass of the loop does what one step
// of the recursive search would, in the same order, and tells the observer
// of it in that order too.
template <bool watched>
void DirectedCycle::search(Graph* g, int vid) {
    bool found = hasCycle();
    int v = vid;
    wasVisited[v] = true;
    const Node* next = g->getAdjVertices(v);
    onStack[v] = true;
    if constexpr (watched) {
        observer->discovered(v, -1);
    }
    for (;;) {
        if (next == nullptr) {
            onStack[v] = false;
            if constexpr (watched) {
                observer->finished(v);
            }
        } else if (!found) {
            const int w = next->id;
            next = next->next;
            // Whether the search descends into w is known only once
            // wasVisited[w] is read; fetch w's list head meanwhile.
            g->prefetchAdjVertices(w);
            if (!wasVisited[w]) {
                if constexpr (watched) {
                    observer->edgeExamined(v, w, EdgeEnd::newVertex);
                }
                fromVertex[w] = v;
                pushFrame(v, next);
                v = w;
                wasVisited[v] = true;
                next = g->getAdjVertices(v);
                onStack[v] = true;
                if constexpr (watched) {
                    observer->discovered(v, fromVertex[v]);
                }
            } else if (onStack[w]) {
                if constexpr (watched) {
                    observer->edgeExamined(v, w, EdgeEnd::onPath);
                }
                recordCycle(v, w);
                found = true;
                if constexpr (watched) {
                    observer->cycleStopped(v, w);
                }
            } else if constexpr (watched) {
                observer->edgeExamined(v, w, EdgeEnd::finished);
            }
            continue;
        } else if constexpr (watched) {
            observer->returnedAtStop(v);
        }
        // Return to the parent. A vertex left with entries unexamined, once
        // the cycle is found, keeps its onStack mark, as the recursive
        // search leaves it.
        if (path.empty()) {
            return;
        }
        v = path.back().vid;
        next = path.back().next;
        path.pop_back();
    }
}

// By value, so that the loop's v and next, whose addresses would otherwise
// reach the vector's growth, stay in registers.
void DirectedCycle::pushFrame(int vid, const Node* next) {
    path.emplace_back(vid, next);
}

// The edge vid->w closes a cycle: w is on the path, and fromVertex leads
// from vid back up to it.
void DirectedCycle::recordCycle(int vid, int w) {
    out << texts::cycleFoundStart << w << texts::cycleFoundEnd << '\n';
    cycleFound.push(w);
    for (int x = vid; x != w; x = fromVertex[x]) {
        cycleFound.push(x);
    }
    cycleFound.push(w);
}

bool DirectedCycle::hasCycle() const {
    return !cycleFound.empty();
}

// The copy takes its blocks from the search's budget.
CycleStack DirectedCycle::getCycle() const {
    return cycleFound;
}

std::vector<int> popAll(CycleStack s) {
    std::vector<int> ids;
    for (; !s.empty(); s.pop()) {
        ids.push_back(s.top());
    }
    return ids;
}
