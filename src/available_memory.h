// How much more memory this process can be given, so that an allocation the
// machine cannot back is refused at once, with std::bad_alloc, instead of
// being granted by the kernel's overcommit and ending in its out-of-memory
// killer once the pages are written.
//
// The files read, and when: for every check, the address-space limits
// (getrlimit) and, where one is set, /proc/self/statm; for a request of a
// MiB or more, /proc/meminfo (MemAvailable, SwapFree; sysinfo where it is
// missing), /proc/self/cgroup, and the memory cgroup's files under
// /sys/fs/cgroup (memory.max, memory.current and memory.stat, or version
// 1's memory.limit_in_bytes, memory.usage_in_bytes and memory.stat) for the
// process's cgroup and each one above it. A file that is missing takes its
// limit away; where none can be read the limits alone hold.
//
// One budget: the memory the machine could back at the first check of a
// MiB or more, less everything checked since (requireMemory charges it,
// memoryReleased gives it back); each check also reads what the machine
// has left now, and goes by the smaller. Memory the program has foreseen,
// and will allocate later, is set aside (ForeseenMemory): every check until
// then asks for it on top of its own request, so that nothing made
// meanwhile takes it.
#ifndef DIRECTED_CYCLES_AVAILABLE_MEMORY_H
#define DIRECTED_CYCLES_AVAILABLE_MEMORY_H

#include <cstdint>

// Where the system's files are read from: the proc file system and the
// cgroup file system's mount point. Tests point them at fixture trees.
struct SystemFiles {
    const char* proc = "/proc";
    const char* cgroup = "/sys/fs/cgroup";
};

// Bytes the address-space limits (RLIMIT_AS, RLIMIT_DATA) still leave.
std::uint64_t addressSpaceLeft(const SystemFiles& files = SystemFiles());
// Bytes the machine can still back with memory: available memory and free
// swap, and what the memory cgroup's limit leaves.
std::uint64_t memoryLeft(const SystemFiles& files = SystemFiles());
// What the limits of the memory cgroups the process is in leave; the
// largest uint64 where none is set or none can be read.
std::uint64_t cgroupsLeft(const SystemFiles& files = SystemFiles());

// What the allocator takes of the address space for one block of bytes:
// its header and alignment, rounded up to whole pages, as a large block is
// mapped. What is held against the budget is counted in these.
std::uint64_t blockBytes(std::uint64_t bytes);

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
