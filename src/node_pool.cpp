#include "node_pool.h"

#include <new>

namespace {

// Slabs double from a small first one, so that a small graph stays small.
constexpr std::size_t firstSlabBlocks = 16;
constexpr std::size_t largestSlabBlocks = 16384;  // 1 MiB

constexpr std::align_val_t blockAlignment{NodePool::blockSize};

}  // namespace

NodePool::NodePool() : slabBlocks(0), used(0) {}

NodePool::~NodePool() {
    for (Block* slab : slabs) {
        ::operator delete[](slab, blockAlignment);
    }
}

void* NodePool::newBlock() {
    if (used == slabBlocks) {
        const std::size_t size = slabs.empty()                   ? firstSlabBlocks
                                 : slabBlocks < largestSlabBlocks ? 2 * slabBlocks
                                                                  : slabBlocks;
        slabs.reserve(slabs.size() + 1);  // so that the push below cannot lose the slab
        slabs.push_back(static_cast<Block*>(::operator new[](size * sizeof(Block), blockAlignment)));
        slabBlocks = size;
        used = 0;
    }
    return slabs.back()[used++].bytes;
}
