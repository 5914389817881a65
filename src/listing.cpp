#include "listing.h"

#include <charconv>
#include <new>

#include "dialogue_texts.h"

const std::string& Listing::text(const Node* const* heads, int vertexCount) {
    try {
        if (changed == outOfDate || lineStart.size() != static_cast<std::size_t>(vertexCount) + 1) {
            make(heads, vertexCount);
        } else if (changed != upToDate) {
            remakeLine(heads[changed], changed);
        }
    } catch (const std::bad_alloc&) {
        release();
        throw;
    }
    changed = upToDate;
    return listing;
}

void Listing::release() {
    std::string().swap(listing);
    std::vector<std::size_t>().swap(lineStart);
    std::string().swap(line);
    changed = outOfDate;
}

void Listing::appendLine(std::string& text, int vid, const Node* head) {
    // Room for the digits and sign of any int, and the ", " after it.
    char field[16];
    text.append(field, std::to_chars(field, field + sizeof field, vid).ptr);
    text += "-> ";
    for (const Node* n = head; n != nullptr; n = n->next) {
        char* end = std::to_chars(field, field + sizeof field, n->id).ptr;
        *end++ = ',';
        *end++ = ' ';
        text.append(field, end);
    }
    text += '\n';
}

void Listing::make(const Node* const* heads, int vertexCount) {
    listing.clear();
    listing += '\n';
    listing += texts::listingHeading;
    listing += '\n';
    lineStart.resize(static_cast<std::size_t>(vertexCount) + 1);
    for (int i = 0; i < vertexCount; ++i) {
        lineStart[i] = listing.size();
        appendLine(listing, i, heads[i]);
    }
    lineStart[vertexCount] = listing.size();
}

void Listing::remakeLine(const Node* head, int vid) {
    line.clear();
    appendLine(line, vid, head);
    const std::size_t start = lineStart[vid];
    const std::size_t oldSize = lineStart[vid + 1] - start;
    listing.replace(start, oldSize, line);
    // A line never gets shorter (lists only grow), but either way the sum is exact.
    for (std::size_t i = static_cast<std::size_t>(vid) + 1; i < lineStart.size(); ++i) {
        lineStart[i] = lineStart[i] - oldSize + line.size();
    }
}
