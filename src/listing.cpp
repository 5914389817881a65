#include "listing.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <stdexcept>

#include "dialogue_texts.h"

namespace {

// Characters of an int in decimal, its sign included.
std::uint64_t decimalBytes(int value) {
    std::uint64_t bytes = value < 0 ? 2 : 1;
    for (long long rest = value < 0 ? -static_cast<long long>(value) : value; rest >= 10; rest /= 10) {
        ++bytes;
    }
    return bytes;
}

constexpr std::size_t separatorBytes = sizeof texts::idSeparator - 1;
constexpr std::size_t arrowBytes = sizeof texts::listingArrow - 1;

// Room for the digits and sign of any int, and the separator after it.
constexpr std::size_t fieldBytes = 16;
static_assert(fieldBytes >= 11 + separatorBytes);

char* writeEntry(char* at, int id) {
    at = std::to_chars(at, at + fieldBytes, id).ptr;
    return std::copy_n(texts::idSeparator, separatorBytes, at);
}

}  // namespace

Listing::Listing(MemoryBudget* memory)
    : listing(BudgetAllocator<char>(memory)), lineStart(BudgetAllocator<std::size_t>(memory)) {}

const Listing::Text* Listing::text(const Node* const* heads, int vertexCount) {
    try {
        if (changed == outOfDate || lineStart.size() != static_cast<std::size_t>(vertexCount) + 1) {
            make(heads, vertexCount);
        } else if (changed != upToDate) {
            appendEntries(heads[changed], changed);
        }
    } catch (const std::bad_alloc&) {
        release();
        return nullptr;
    } catch (const std::length_error&) {
        release();
        return nullptr;
    }
    changed = upToDate;
    return &listing;
}

Listing::~Listing() {
    release();
}

// Swapped with empty ones of the same budget, so that the room goes back.
void Listing::release() {
    Text(listing.get_allocator()).swap(listing);
    decltype(lineStart)(lineStart.get_allocator()).swap(lineStart);
    changed = outOfDate;
}

std::uint64_t Listing::sizeOf(const Node* const* heads, int vertexCount) {
    std::uint64_t size = sizeof texts::listingHeading + 1;  // its null stands for the line end
    for (int i = 0; i < vertexCount; ++i) {
        size += decimalBytes(i) + arrowBytes + 1;
        for (const Node* n = heads[i]; n != nullptr; n = n->next) {
            size += decimalBytes(n->id) + separatorBytes;
        }
    }
    return size;
}

void Listing::appendLine(Text& text, int vid, const Node* head) {
    char field[fieldBytes];
    text.append(field, std::to_chars(field, field + sizeof field, vid).ptr);
    text += texts::listingArrow;
    for (const Node* n = head; n != nullptr; n = n->next) {
        text.append(field, writeEntry(field, n->id));
    }
    text += '\n';
}

// The old text and offsets go first, so that the new ones need not fit
// beside them; both are made at their exact sizes, and both had before
// either is written, so that where the text is refused no page of the
// offsets has been touched.
void Listing::make(const Node* const* heads, int vertexCount) {
    release();
    const std::uint64_t size = sizeOf(heads, vertexCount);
    const std::uint64_t lines = static_cast<std::uint64_t>(vertexCount) + 1;
    if (size > listing.max_size() || lines > lineStart.max_size()) {
        throw std::length_error("listing");
    }
    lineStart.reserve(static_cast<std::size_t>(lines));
    listing.reserve(static_cast<std::size_t>(size));
    lineStart.resize(static_cast<std::size_t>(lines));
    listing += '\n';
    listing += texts::listingHeading;
    listing += '\n';
    for (int i = 0; i < vertexCount; ++i) {
        lineStart[i] = listing.size();
        appendLine(listing, i, heads[i]);
    }
    lineStart[vertexCount] = listing.size();
}

// The entries of vid's list past those its line shows (one separator each) go
// before the line's end.
void Listing::appendEntries(const Node* head, int vid) {
    const std::size_t start = lineStart[vid];
    const std::size_t end = lineStart[vid + 1] - 1;  // the line end
    std::size_t shown = 0;
    for (std::size_t i = start; i < end; ++i) {
        shown += listing[i] == texts::idSeparator[0] ? 1 : 0;
    }
    const Node* fresh = head;
    for (; shown > 0 && fresh != nullptr; --shown) {
        fresh = fresh->next;
    }
    std::uint64_t added = 0;
    for (const Node* n = fresh; n != nullptr; n = n->next) {
        added += decimalBytes(n->id) + separatorBytes;
    }
    if (added > listing.max_size() - listing.size()) {
        throw std::length_error("listing");
    }
    if (listing.size() + added > listing.capacity()) {
        // The new room is had before the old goes back: while the text
        // moves, both are held.
        const std::uint64_t capacity = std::min<std::uint64_t>(listing.size() + added + listing.size() / 8,
                                                               listing.max_size());
        listing.reserve(static_cast<std::size_t>(capacity));
    }
    listing.insert(end, static_cast<std::size_t>(added), ' ');
    char* at = &listing[end];
    for (const Node* n = fresh; n != nullptr; n = n->next) {
        char field[fieldBytes];
        char* const fieldEnd = writeEntry(field, n->id);
        std::memcpy(at, field, static_cast<std::size_t>(fieldEnd - field));
        at += fieldEnd - field;
    }
    for (std::size_t i = static_cast<std::size_t>(vid) + 1; i < lineStart.size(); ++i) {
        lineStart[i] += static_cast<std::size_t>(added);
    }
}
