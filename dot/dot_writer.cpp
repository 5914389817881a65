#include "dot_writer.h"

#include <cstddef>
#include <string>
#include <vector>

#include "dialogue_texts.h"

namespace {

std::string quoted(const std::string& text) {
    std::string q = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            q += '\\';
        }
        q += c;
    }
    return q + "\"";
}

}  // namespace

void writeDot(const Session& s, std::ostream& out) {
    const char* highlight = " [color=red, penwidth=2.5]";
    // The cycle's edges, by their tail: a simple cycle leaves each vertex once.
    std::vector<int> cycleNext(s.vertexCount, -1);
    for (std::size_t i = 0; i + 1 < s.cycle.size(); ++i) {
        cycleNext[s.cycle[i]] = s.cycle[i + 1];
    }
    out << "digraph session {\n";
    out << "  label=" << quoted(s.hasCycle ? texts::cycleVerdict : texts::dagVerdict) << ";\n";
    out << "  labelloc=t;\n";
    out << "  node [shape=circle];\n";
    for (int v = 0; v < s.vertexCount; ++v) {
        out << "  " << v << (cycleNext[v] >= 0 ? highlight : "") << ";\n";
    }
    for (int v = 0; v < s.vertexCount; ++v) {
        for (const int w : s.lists[v]) {
            out << "  " << v << " -> " << w << (cycleNext[v] == w ? highlight : "") << ";\n";
        }
    }
    out << "}\n";
}
