#include "foreseen_memory.h"

ForeseenMemory::ForeseenMemory(std::uint64_t _bytes, MemoryBudget& _budget) : budget(_budget), bytes(0) {
    set(_bytes);
}

ForeseenMemory::~ForeseenMemory() {
    set(0);
}

// Never near overflow: what a count of vertices foresees is below 2^40.
void ForeseenMemory::set(std::uint64_t _bytes) {
    budget.foreseenBytes = budget.foreseenBytes - bytes + _bytes;
    bytes = _bytes;
}
