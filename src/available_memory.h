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
// MemoryBudget holds a session's allocations against these.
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
// its header and alignment, and from a page up whole pages, as a large
// block is mapped on its own. MemoryBudget charges each block this.
std::uint64_t blockBytes(std::uint64_t bytes);

#endif
