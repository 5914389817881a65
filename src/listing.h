// The text that Graph::printAdj writes: an empty line, the heading, and one
// line per vertex with its list. It is kept between calls: lists only grow,
// at their tails, so when only one list has changed since the last call,
// only its new entries are formatted and spliced in at the end of its line,
// at the cost of moving the bytes after it and the offsets of the lines
// after it, O(V) and no more than writing the listing costs anyway.
// Otherwise the text is made anew, in O(V + E). Marking a list as changed
// costs O(1).
//
// Memory: nothing until the text is first asked for; then the text, made at
// its exact size and grown by an eighth when an entry no longer fits, and
// one offset per vertex, both taken from the memory budget the listing is
// given (in the program the session's, which refuses what the machine
// cannot back), charged as they are made and as they grow. Where they
// cannot be had, or the text is longer than a string holds, no text is
// kept and the caller writes the lines itself.
#ifndef DIRECTED_CYCLES_LISTING_H
#define DIRECTED_CYCLES_LISTING_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "budget_allocator.h"
#include "memory_budget.h"
#include "node.h"

class Listing {
public:
    using Text = std::basic_string<char, std::char_traits<char>, BudgetAllocator<char>>;

    explicit Listing(MemoryBudget* memory = nullptr);
    ~Listing();

    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    // vid's list has changed since the text was last asked for.
    void listChanged(int vid) {
        if (changed != vid) {
            changed = changed == upToDate ? vid : outOfDate;
        }
    }
    // The text of the lists heads[0 .. vertexCount - 1], brought up to date;
    // nullptr, keeping no text, where memory for it cannot be had.
    const Text* text(const Node* const* heads, int vertexCount);
    // Frees the text; the next call of text makes it anew.
    void release();
    // Bytes of the text of the lists heads[0 .. vertexCount - 1].
    static std::uint64_t sizeOf(const Node* const* heads, int vertexCount);
    // Appends vid's line, for the list from head: the same digits that
    // inserting each int into a stream would give.
    static void appendLine(Text& text, int vid, const Node* head);

private:
    static constexpr int upToDate = -1;
    // More than one list changed, or no text made yet.
    static constexpr int outOfDate = -2;

    void make(const Node* const* heads, int vertexCount);
    void appendEntries(const Node* head, int vid);

    Text listing;
    // Where each vertex's line starts, and after them the end of the text.
    std::vector<std::size_t, BudgetAllocator<std::size_t>> lineStart;
    int changed = outOfDate;
};

#endif
