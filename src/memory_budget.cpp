#include "memory_budget.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>

namespace {

constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

std::uint64_t leftUnder(std::uint64_t limit, std::uint64_t used) {
    return used < limit ? limit - used : 0;
}

// a + b, or the largest uint64 where that overflows.
std::uint64_t sum(std::uint64_t a, std::uint64_t b) {
    return a > unlimited - b ? unlimited : a + b;
}

}  // namespace

MemoryBudget::MemoryBudget(const SystemFiles& _files)
    : files(_files), chargedBytes(0), foreseenBytes(0), budget(0) {}

void MemoryBudget::require(std::uint64_t bytes) {
    const std::uint64_t wanted = sum(bytes, foreseenBytes);
    if (bytes > std::numeric_limits<std::size_t>::max() || wanted > addressSpaceLeft(files)) {
        throw std::bad_alloc();
    }
    if (bytes >= MiB) {
        const std::uint64_t machine = memoryLeft(files);
        if (budget == 0) {
            budget = sum(machine, chargedBytes);
        }
        if (wanted > std::min(machine, leftUnder(budget, chargedBytes))) {
            throw std::bad_alloc();
        }
    }
    chargedBytes += bytes;
}

void MemoryBudget::released(std::uint64_t bytes) {
    chargedBytes -= std::min(chargedBytes, bytes);
}

MemoryBudget& processMemory() {
    static MemoryBudget process;
    return process;
}

