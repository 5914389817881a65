// Storage for the adjacency lists of a Graph: runs of consecutive Nodes, the
// smallest one cache line (4 nodes where a pointer takes 8 bytes, 8 where it
// takes 4) and the others its doublings, cut from slabs that the pool owns
// and frees all at once. Slabs double in size up to 1 MiB; a run larger
// than that gets a slab of its own. A run given back is kept for the next
// request of its size. Both cost O(1). Slabs come from the memory budget
// the pool is given (in the program the session's), or from new and delete.
#ifndef DIRECTED_CYCLES_NODE_POOL_H
#define DIRECTED_CYCLES_NODE_POOL_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "memory_budget.h"
#include "node.h"

class NodePool {
public:
    // Runs start on a cache line and the smallest fills one, so that a list
    // of a few entries is read with one load.
    static constexpr std::size_t cacheLineBytes = 64;
    static constexpr int smallestRun = static_cast<int>(cacheLineBytes / sizeof(Node));  // nodes

    explicit NodePool(MemoryBudget* _memory = nullptr);
    ~NodePool();

    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // Room for smallestRun << sizeClass nodes, not yet constructed; throws
    // std::bad_alloc when no memory can be had.
    Node* newRun(int sizeClass);
    // Takes back a run that newRun handed out for sizeClass.
    void freeRun(Node* run, int sizeClass);

private:
    struct Slab {
        unsigned char* bytes;
        std::size_t size;
    };

    unsigned char* newSlab(std::uint64_t size);

    MemoryBudget* memory;  // nullptr: none
    std::vector<Slab> slabs;
    unsigned char* current;    // the slab runs are cut from; null before the first
    std::size_t slabSize;      // bytes of the current slab
    std::size_t slabUsed;      // bytes handed out from the current slab
    // Per size class, the runs given back, linked through their first node.
    // A list of fewer than 2^31 nodes never needs more classes.
    Node* freed[30];
};

#endif
