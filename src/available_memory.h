// How much more memory this process can be given, so that an allocation the
// machine cannot back is refused at once, with std::bad_alloc, instead of
// being granted by the kernel's overcommit and ending in its out-of-memory
// killer once the pages are written. Each call costs two getrlimit calls;
// where a limit is set, a read of /proc/self/statm; for a request of a MiB
// or more, reads of /proc/meminfo and of the process's memory cgroup.
#ifndef DIRECTED_CYCLES_AVAILABLE_MEMORY_H
#define DIRECTED_CYCLES_AVAILABLE_MEMORY_H

#include <cstdint>

// Bytes the address-space limits (RLIMIT_AS, RLIMIT_DATA) still leave.
std::uint64_t addressSpaceLeft();
// Bytes the machine can still back with memory: available memory and free
// swap, and what the memory cgroup's limit leaves.
std::uint64_t memoryLeft();

// Throws std::bad_alloc unless bytes more can be both mapped and backed.
// Requests below a MiB are held against the limits alone: far smaller than
// any margin the machine keeps, they would not tell a full machine from one
// that is not.
void requireMemory(std::uint64_t bytes);
// The same for memory that is backed only: an address-space limit makes the
// allocation itself fail, where it is made, so only memory the machine
// lacks must be foreseen.
void requireBackedMemory(std::uint64_t bytes);

#endif
