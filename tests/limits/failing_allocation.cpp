// Replaces every form of the global operator new and delete, so that a test
// can make exactly one allocation fail: the Nth call of any operator new
// made once this object is loaded (N from 1), N taken from the environment
// variable DIRECTED_CYCLES_FAIL_ALLOCATION. That one call throws
// std::bad_alloc, or returns null for the nothrow forms; every other call
// gets its memory from malloc, so AddressSanitizer and LeakSanitizer still
// see all of it. Where DIRECTED_CYCLES_ALLOCATIONS_FILE names a file, the
// number of calls made is written into it at exit, so that a test knows
// the largest N worth trying. Costs one counter increment a call.
//
// Link it into an executable beside the program's own objects: the
// definitions here take the place of the C++ library's.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

unsigned long long calls = 0;
unsigned long long failing = 0;  // 0: none
const char* countFile = nullptr;

// Written with plain system calls: at exit, memory may be short.
void writeCount() {
    if (countFile == nullptr) {
        return;
    }
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%llu\n", calls);
    const int fd = open(countFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (write(fd, text, static_cast<std::size_t>(length)) != length) {
            // Nothing to be done: the test finds the count missing.
        }
        close(fd);
    }
}

// Before the program's own static objects are built, so that their
// allocations are counted too.
__attribute__((constructor(101))) void arm() {
    if (const char* n = std::getenv("DIRECTED_CYCLES_FAIL_ALLOCATION")) {
        failing = std::strtoull(n, nullptr, 10);
    }
    countFile = std::getenv("DIRECTED_CYCLES_ALLOCATIONS_FILE");
    std::atexit(writeCount);
}

// Null for the call that is to fail.
void* allocate(std::size_t size, std::size_t alignment) {
    if (++calls == failing) {
        return nullptr;
    }
    if (size == 0) {
        size = 1;
    }
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(size);
    }
    void* memory = nullptr;
    return posix_memalign(&memory, alignment, size) == 0 ? memory : nullptr;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    void* memory = allocate(size, alignment);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
