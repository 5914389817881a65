// Storage for the list entries of a Graph: 64-byte blocks, each one cache
// line, cut from slabs that the pool owns and frees all at once. Handing out
// a block costs O(1); nothing is given back before the pool is destroyed.
#ifndef DIRECTED_CYCLES_NODE_POOL_H
#define DIRECTED_CYCLES_NODE_POOL_H

#include <cstddef>
#include <vector>

class NodePool {
public:
    static constexpr std::size_t blockSize = 64;

    NodePool();
    ~NodePool();

    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // blockSize bytes aligned to blockSize; throws std::bad_alloc when no
    // memory can be had.
    void* newBlock();

private:
    struct alignas(blockSize) Block {
        unsigned char bytes[blockSize];
    };

    std::vector<Block*> slabs;
    std::size_t slabBlocks;  // size of the newest slab
    std::size_t used;        // blocks handed out from the newest slab
};

#endif
