#include "node_pool.h"

#include <new>
#include <type_traits>

static_assert(sizeof(Node) * NodePool::smallestRun == 64, "the smallest run is one cache line");
static_assert(std::is_trivially_destructible<Node>::value, "runs are freed without destroying their nodes");

namespace {

// Slabs double from a small first one, so that a small graph stays small.
constexpr std::size_t firstSlabSize = 1024;
constexpr std::size_t largestSlabSize = std::size_t{1} << 20;

constexpr std::align_val_t runAlignment{64};

}  // namespace

NodePool::NodePool() : slabSize(0), slabUsed(0), freed() {}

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
    if (slabUsed + bytes > slabSize) {
        std::size_t size = slabs.empty() ? firstSlabSize : slabSize < largestSlabSize ? 2 * slabSize : slabSize;
        while (size < bytes) {
            size *= 2;
        }
        slabs.reserve(slabs.size() + 1);  // so that the push below cannot lose the slab
        slabs.push_back(static_cast<unsigned char*>(::operator new[](size, runAlignment)));
        slabSize = size;
        slabUsed = 0;
    }
    Node* run = reinterpret_cast<Node*>(slabs.back() + slabUsed);
    slabUsed += bytes;
    return run;
}

void NodePool::freeRun(Node* run, int sizeClass) {
    run->next = freed[sizeClass];
    freed[sizeClass] = run;
}
