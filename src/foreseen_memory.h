// Memory the program will allocate later, set aside in a MemoryBudget until
// then. Costs nothing but two additions.
#ifndef DIRECTED_CYCLES_FORESEEN_MEMORY_H
#define DIRECTED_CYCLES_FORESEEN_MEMORY_H

#include <cstdint>

#include "memory_budget.h"

// Memory set aside in a budget for an allocation to come, for as long as
// the object lives or until set changes it.
class ForeseenMemory {
public:
    explicit ForeseenMemory(std::uint64_t _bytes = 0, MemoryBudget& _budget = processMemory());
    ~ForeseenMemory();

    ForeseenMemory(const ForeseenMemory&) = delete;
    ForeseenMemory& operator=(const ForeseenMemory&) = delete;

    void set(std::uint64_t _bytes);

private:
    MemoryBudget& budget;
    std::uint64_t bytes;
};

#endif
