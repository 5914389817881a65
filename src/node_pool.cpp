#include "node_pool.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>

static_assert(sizeof(Node) * NodePool::smallestRun == NodePool::cacheLineBytes, "the smallest run is one cache line");
static_assert(std::is_trivially_destructible<Node>::value, "runs are freed without destroying their nodes");

namespace {

// Slabs double from a small first one, so that a small graph stays small.
constexpr std::size_t firstSlabSize = 1024;
constexpr std::size_t largestSlabSize = std::size_t{1} << 20;

}  // namespace

NodePool::NodePool(MemoryBudget* _memory)
    : memory(_memory), current(nullptr), slabSize(0), slabUsed(0), freed() {}

NodePool::~NodePool() {
    for (const Slab& slab : slabs) {
        MemoryBudget::deallocate(memory, slab.bytes, slab.size, cacheLineBytes);
    }
}

Node* NodePool::newRun(int sizeClass) {
    if (freed[sizeClass] != nullptr) {
        Node* run = freed[sizeClass];
        freed[sizeClass] = run->next;
        return run;
    }
    // Wide, so that the largest classes of a 32-bit build do not wrap.
    const std::uint64_t wideBytes = std::uint64_t{sizeof(Node) * smallestRun} << sizeClass;
    // Were such a run cut from a regular slab, every slab after it would be
    // as large.
    if (wideBytes > largestSlabSize) {
        return reinterpret_cast<Node*>(newSlab(wideBytes));
    }
    const auto bytes = static_cast<std::size_t>(wideBytes);
    if (slabUsed + bytes > slabSize) {
        std::size_t size = current == nullptr ? firstSlabSize : std::min(2 * slabSize, largestSlabSize);
        while (size < bytes) {
            size *= 2;
        }
        current = newSlab(size);
        slabSize = size;
        slabUsed = 0;
    }
    Node* run = reinterpret_cast<Node*>(current + slabUsed);
    slabUsed += bytes;
    return run;
}

unsigned char* NodePool::newSlab(std::uint64_t size) {
    if (size > std::numeric_limits<std::size_t>::max()) {
        throw std::bad_alloc();
    }
    // Room made before the slab is allocated, so that the push below cannot
    // throw and lose it; doubled, as push_back itself would grow it.
    if (slabs.size() == slabs.capacity()) {
        slabs.reserve(std::max<std::size_t>(8, 2 * slabs.capacity()));
    }
    const auto bytes = static_cast<std::size_t>(size);
    slabs.push_back({static_cast<unsigned char*>(MemoryBudget::allocate(memory, bytes, cacheLineBytes)), bytes});
    return slabs.back().bytes;
}

void NodePool::freeRun(Node* run, int sizeClass) {
    run->next = freed[sizeClass];
    freed[sizeClass] = run;
}
