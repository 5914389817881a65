#include "dot_writer.h"

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue_texts.h"
#include "strong_components.h"

namespace {

// Lines of the graph's label hold at most this many characters, so that a
// small graph does not make a wide picture.
constexpr std::size_t labelWidth = 32;

const char* const arrow = "\u2192";

// The words joined into lines of at most labelWidth characters, as
// a DOT string: lines end in \n, which Graphviz centres. A word holds no
// quote or backslash.
std::string wrapped(const std::vector<std::string>& words) {
    std::string label;
    std::size_t lineLength = 0;
    for (const std::string& word : words) {
        // The arrow is three bytes and one character wide.
        const std::size_t length = word.compare(0, 3, arrow) == 0 ? word.size() - 2 : word.size();
        if (lineLength > 0 && lineLength + 1 + length > labelWidth) {
            label += "\\n";
            lineLength = 0;
        } else if (lineLength > 0) {
            label += ' ';
            ++lineLength;
        }
        label += word;
        lineLength += length;
    }
    return label;
}

std::string verdictLabel(const Session& s) {
    std::vector<std::string> words;
    if (s.cycle.empty()) {
        std::istringstream verdict(texts::dagVerdict);
        for (std::string word; verdict >> word;) {
            words.push_back(word);
        }
    } else {
        words = {"not", "a", "DAG:", std::to_string(s.cycle[0])};
        // An arrow stays on the line of the vertex it leads to.
        for (std::size_t i = 1; i < s.cycle.size(); ++i) {
            words.push_back(std::string(arrow) + " " + std::to_string(s.cycle[i]));
        }
    }
    return wrapped(words);
}

void writeVertex(std::ostream& out, const char* indent, int v, int discovery, bool onCycle, bool inComponent) {
    out << indent << v << " [label=\"" << v;
    if (discovery > 0) {
        out << " #" << discovery << "\", discovery=" << discovery;
    } else {
        out << '"';
    }
    out << ", class=\"" << (onCycle ? "cycle scc" : inComponent ? "scc" : "") << '"';
    if (onCycle) {
        out << ", color=red, penwidth=2.5";
    }
    out << "];\n";
}

const char* edgeAttributes(SearchReplay::EdgeRole role, bool onCycle) {
    switch (role) {
    case SearchReplay::EdgeRole::tree:
        return onCycle ? "class=\"tree cycle\", color=red, penwidth=3" : "class=\"tree\", penwidth=2";
    case SearchReplay::EdgeRole::back:
        return "class=\"back cycle\", color=red, penwidth=3, style=dashed, label=\"closed the cycle\", fontcolor=red";
    case SearchReplay::EdgeRole::examined:
        return "class=\"examined\", style=dashed, color=gray40";
    case SearchReplay::EdgeRole::unexamined:
        break;
    }
    return "class=\"unexamined\", style=dotted, color=gray60";
}

}  // namespace

void writeDot(const Session& s, const SearchReplay& search, std::ostream& out) {
    const int n = s.vertexCount;
    // The cycle's edges, by their tail: a simple cycle leaves each vertex once.
    std::vector<int> cycleNext(n, -1);
    for (std::size_t i = 0; i + 1 < s.cycle.size(); ++i) {
        cycleNext[s.cycle[i]] = s.cycle[i + 1];
    }
    // The members of each component, under its smallest vertex; those of
    // more than one vertex are boxed.
    const std::vector<int> component = strongComponents(s.lists);
    std::vector<std::vector<int>> members(n);
    for (int v = 0; v < n; ++v) {
        members[component[v]].push_back(v);
    }

    out << "digraph session {\n";
    out << "  label=\"" << verdictLabel(s) << "\";\n";
    out << "  labelloc=t;\n";
    out << "  node [shape=circle];\n";
    for (int head = 0; head < n; ++head) {
        if (members[head].size() < 2) {
            continue;
        }
        out << "  subgraph cluster_scc_" << head << " {\n";
        out << "    label=\"strongly connected\";\n";
        out << "    style=\"rounded,dashed\";\n";
        for (const int v : members[head]) {
            writeVertex(out, "    ", v, search.discovery(v), cycleNext[v] >= 0, true);
        }
        out << "  }\n";
    }
    for (int v = 0; v < n; ++v) {
        if (members[component[v]].size() == 1) {
            writeVertex(out, "  ", v, search.discovery(v), false, false);
        }
    }
    for (int v = 0; v < n; ++v) {
        const std::vector<int>& list = s.lists[v];
        for (std::size_t k = 0; k < list.size(); ++k) {
            out << "  " << v << " -> " << list[k] << " [" << edgeAttributes(search.role(v, k), cycleNext[v] == list[k])
                << "];\n";
        }
    }
    out << "}\n";
}
