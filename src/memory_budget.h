// One budget for everything the program allocates in proportion to its
// vertex or edge count: the memory the machine could back at the first
// request of a MiB or more, less everything charged since (require charges
// it, released gives it back). Each request also reads what the machine
// and the limits leave now (available_memory.h), and goes by the smaller.
// Memory foreseen for later (ForeseenMemory) is asked for on top of every
// request until then, so that nothing made meanwhile takes it.
#ifndef DIRECTED_CYCLES_MEMORY_BUDGET_H
#define DIRECTED_CYCLES_MEMORY_BUDGET_H

#include <cstdint>

#include "available_memory.h"

// The one budget of the process's allocations. Costs, for each request,
// two getrlimit calls, and where a limit is set a read of statm; for a
// request of a MiB or more, the reads of the machine's files.
class MemoryBudget {
public:
    explicit MemoryBudget(const SystemFiles& _files = SystemFiles());

    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Throws std::bad_alloc unless bytes more, and all that is foreseen,
    // can be both mapped and backed; otherwise charges them. Requests below
    // a MiB are held against the limits alone: far smaller than any margin
    // the machine keeps, they would not tell a full machine from one that
    // is not.
    void require(std::uint64_t bytes);
    // Gives back bytes that require charged, once they are freed.
    void released(std::uint64_t bytes);
    std::uint64_t charged() const { return chargedBytes; }
    std::uint64_t foreseen() const { return foreseenBytes; }

private:
    friend class ForeseenMemory;

    SystemFiles files;
    std::uint64_t chargedBytes;
    std::uint64_t foreseenBytes;
    // What the process may hold in all, fixed at the first request that
    // reads the machine; 0 before it.
    std::uint64_t budget;
};

// The budget that the program's allocations go through.
MemoryBudget& processMemory();
inline void requireMemory(std::uint64_t bytes) {
    processMemory().require(bytes);
}
inline void memoryReleased(std::uint64_t bytes) {
    processMemory().released(bytes);
}

#endif
