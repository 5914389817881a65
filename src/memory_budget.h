// The memory budget of a session: the dialogue makes it and hands it to
// everything that allocates in proportion to the vertex or edge count (the
// list heads and nodes, the kept listing, the search's arrays, path and
// cycle stacks), which take their blocks from it, directly or through a
// BudgetAllocator. Each block is charged here, and only here, before it is
// had, and the charge taken back once it is freed, so that the budget
// always holds what those blocks hold.
//
// What may be held: the memory the machine could back at the first request
// of a MiB or more, less everything charged since. Each request also reads
// what the machine and the limits leave now (available_memory.h), and goes
// by the smaller. Memory foreseen for later (foresee) is asked for on top
// of every request until then, so that nothing made meanwhile takes it.
#ifndef DIRECTED_CYCLES_MEMORY_BUDGET_H
#define DIRECTED_CYCLES_MEMORY_BUDGET_H

#include <cstddef>
#include <cstdint>

#include "available_memory.h"

// Costs, for each block, two getrlimit calls, and where a limit is set a
// read of statm; for a block of a MiB or more, the reads of the machine's
// files. Blocks come from new and delete.
class MemoryBudget {
public:
    explicit MemoryBudget(const SystemFiles& _files = SystemFiles());

    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // A block of bytes aligned to alignment (a power of two), charged
    // blockBytes(bytes), what it takes of the address space, before it is
    // had. Throws std::bad_alloc, charging nothing, where the charge is
    // refused or the block cannot be had.
    void* allocate(std::size_t bytes, std::size_t alignment);
    // Frees a block that allocate gave, of the same bytes and alignment,
    // and takes its charge back.
    void deallocate(void* block, std::size_t bytes, std::size_t alignment) noexcept;
    // The same from budget, or where it is null from new and delete alone.
    static void* allocate(MemoryBudget* budget, std::size_t bytes, std::size_t alignment);
    static void deallocate(MemoryBudget* budget, void* block, std::size_t bytes, std::size_t alignment) noexcept;

    // Sets aside bytes for allocations to come, in place of what was set
    // aside before: every request must leave room for them too, until
    // foresee(0) gives the room back as those allocations begin.
    void foresee(std::uint64_t bytes) { foreseenBytes = bytes; }

    // The charge that each block makes, and its refund; public so that
    // their reckoning can be tried without allocating. require throws
    // std::bad_alloc unless bytes more, and all that is foreseen, can be
    // both mapped and backed; otherwise it charges them. Requests below a
    // MiB are held against the limits alone: far smaller than any margin
    // the machine keeps, they would not tell a full machine from one that
    // is not.
    void require(std::uint64_t bytes);
    void released(std::uint64_t bytes);

    std::uint64_t charged() const { return chargedBytes; }
    std::uint64_t foreseen() const { return foreseenBytes; }

private:
    SystemFiles files;
    std::uint64_t chargedBytes;
    std::uint64_t foreseenBytes;
    // What the session may hold in all, fixed at the first request that
    // reads the machine; 0 before it.
    std::uint64_t budget;
};

#endif
