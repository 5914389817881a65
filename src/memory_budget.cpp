/*
 * Charges blocks against a limit before operator new makes them, and takes the charge back when
 * they are freed. The members do the counting, then call the static overloads with a null budget
 * to reach the heap; given a budget, those overloads route to the members. Foreseen bytes count in
 * the check but are not charged.
 */
#include "memory_budget.h"

#include <algorithm>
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
    // Smaller requests skip this check, yet are still charged.
    if (bytes >= MiB) {
        const std::uint64_t machine = memoryLeft(files);
        // Measured once, while still 0: with 30 MiB charged and 70 left it becomes 100, so at 60
        // charged at most 40 more pass, foreseen bytes included.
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
    // Clamped, so that the unsigned count stops at 0 instead of wrapping.
    chargedBytes -= std::min(chargedBytes, bytes);
}

void* MemoryBudget::allocate(std::size_t bytes, std::size_t alignment) {
    const std::uint64_t charge = blockBytes(bytes);
    require(charge);
    try {
        return allocate(nullptr, bytes, alignment);
    } catch (...) {
        // require has already charged the block that could not be made.
        released(charge);
        throw;
    }
}

void MemoryBudget::deallocate(void* block, std::size_t bytes, std::size_t alignment) noexcept {
    deallocate(nullptr, block, bytes, alignment);
    released(blockBytes(bytes));
}

void* MemoryBudget::allocate(MemoryBudget* budget, std::size_t bytes, std::size_t alignment) {
    if (budget != nullptr) {
        return budget->allocate(bytes, alignment);
    }
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        return ::operator new(bytes, std::align_val_t{alignment});
    }
    return ::operator new(bytes);
}

// The alignment must be the one given to allocate, since it selects the matching operator delete.
void MemoryBudget::deallocate(MemoryBudget* budget, void* block, std::size_t bytes, std::size_t alignment) noexcept {
    if (budget != nullptr) {
        budget->deallocate(block, bytes, alignment);
    } else if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        ::operator delete(block, std::align_val_t{alignment});
    } else {
        ::operator delete(block);
    }
}
