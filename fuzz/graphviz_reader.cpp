#include "graphviz_reader.h"

#include <graphviz/cgraph.h>

#include <cstddef>

namespace {

// What the parser said while it read the last text.
std::string said;

int keepMessage(char* message) {
    said += message;
    return 0;
}

// Graphviz reads bytes, and lays out UTF-8; the parser checks no encoding.
bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace

std::string graphvizReadError(const std::string& text) {
    if (text.find('\0') != std::string::npos) {
        return "a NUL byte";
    }
    if (!validUtf8(text)) {
        return "not UTF-8";
    }
    said.clear();
    agseterrf(keepMessage);
    Agraph_t* g = agmemread(text.c_str());
    if (g == nullptr) {
        return said.empty() ? "no graph" : "Graphviz cannot read it: " + said;
    }
    const bool directed = agisdirected(g) != 0;
    agclose(g);
    // The scanner keeps what it read beyond the graph, and a read of
    // nothing more parses that: a second graph, which it also clears away
    // before the next text.
    Agraph_t* more = agmemread("");
    if (more != nullptr) {
        agclose(more);
        return "text after the graph";
    }
    if (!directed) {
        return "not a digraph";
    }
    return said.empty() ? std::string() : "Graphviz says: " + said;
}
