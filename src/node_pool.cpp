#include "node_pool.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "available_memory.h"

static_assert(sizeof(Node) * NodePool::smallestRun == NodePool::cacheLineBytes, "the smallest run is one cache line");
static_assert(std::is_trivially_destructible<Node>::value, "runs are freed without destroying their nodes");

namespace {

// Slabs double from a small first one, so that a small graph stays small.
constexpr std::size_t firstSlabSize = 1024;
constexpr std::size_t largestSlabSize = std::size_t{1} << 20;

constexpr std::align_val_t runAlignment{NodePool::cacheLineBytes};

}  // namespace

NodePool::NodePool() : current(nullptr), slabSize(0), slabUsed(0), allSlabBytes(0), freed() {}

NodePool::~NodePool() {
    for (unsigned char* slab : slabs) {
        ::operator delete[](slab, runAlignment);
    }
}

Node* NodePool::newRun(int sizeClass) {
    if (freed[sizeClass] != nullptr) {
        Node* run = freed[sizeClass];
        freed[sizeClass] = run->next;
        return run;
    }
    const std::size_t bytes = (sizeof(Node) * smallestRun) << sizeClass;
    // Were such a run cut from a regular slab, every slab after it would be
    // as large.
    if (bytes > largestSlabSize) {
        return reinterpret_cast<Node*>(newSlab(bytes));
    }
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

unsigned char* NodePool::newSlab(std::size_t size) {
    slabs.reserve(slabs.size() + 1);  // so that the push below cannot lose the slab
    requireMemory(size);
    slabs.push_back(static_cast<unsigned char*>(::operator new[](size, runAlignment)));
    allSlabBytes += size;
    return slabs.back();
}

void NodePool::freeRun(Node* run, int sizeClass) {
    run->next = freed[sizeClass];
    freed[sizeClass] = run;
}
