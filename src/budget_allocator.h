// The allocator through which the graph and the search take their memory:
// each block from the MemoryBudget it is given, which charges the block
// before it is had and takes the charge back when it goes; without a budget
// (a null one), plain new and delete. Its containers (the kept listing's
// text and offsets, the search's path, the cycle stack and its copies)
// thus charge whatever they allocate, as they grow, with no model of their
// own blocks. Costs the budget's check a block, nothing a use.
#ifndef DIRECTED_CYCLES_BUDGET_ALLOCATOR_H
#define DIRECTED_CYCLES_BUDGET_ALLOCATOR_H

#include <cstddef>
#include <limits>
#include <new>

#include "memory_budget.h"

template <class T>
class BudgetAllocator {
public:
    using value_type = T;

    explicit BudgetAllocator(MemoryBudget* _budget = nullptr) noexcept : budget(_budget) {}
    template <class U>
    BudgetAllocator(const BudgetAllocator<U>& other) noexcept : budget(other.memory()) {}

    // Room for n objects, not yet constructed.
    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(MemoryBudget::allocate(budget, n * sizeof(T), alignof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        MemoryBudget::deallocate(budget, block, n * sizeof(T), alignof(T));
    }

    MemoryBudget* memory() const noexcept { return budget; }

private:
    MemoryBudget* budget;
};

// A block goes back only to the budget it came from.
template <class T, class U>
bool operator==(const BudgetAllocator<T>& a, const BudgetAllocator<U>& b) noexcept {
    return a.memory() == b.memory();
}
template <class T, class U>
bool operator!=(const BudgetAllocator<T>& a, const BudgetAllocator<U>& b) noexcept {
    return !(a == b);
}

#endif
