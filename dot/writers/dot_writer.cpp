#include "writers/dot_writer.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue_texts.h"
#include "walk/strong_components.h"

namespace {

// Lines of the graph's label hold at most this many characters, so that a
// small graph does not make a wide picture; lines of the legend's and the
// orders' texts at most noteWidth.
constexpr std::size_t labelWidth = 32;
constexpr std::size_t noteWidth = 50;

const char* const arrow = "\u2192";

// Dark enough that in grey the cycle is about as dark as the black tree
// edges, and drawn heavier than any of them.
#define CYCLE_COLOUR "\"#b00000\""
const char* const cycleColour = CYCLE_COLOUR;
const char* const cycleLook = "color=" CYCLE_COLOUR ", penwidth=4";
const char* const cycleVertexLook = "color=" CYCLE_COLOUR ", penwidth=3";
#undef CYCLE_COLOUR

// The words joined into lines of at most width characters. A word holds
// no quote or backslash.
std::vector<std::string> wrappedLines(const std::vector<std::string>& words, std::size_t width) {
    std::vector<std::string> lines;
    std::size_t lineLength = 0;
    for (const std::string& word : words) {
        // The arrow is three bytes and one character wide.
        const std::size_t length = word.compare(0, 3, arrow) == 0 ? word.size() - 2 : word.size();
        if (lines.empty() || lineLength + 1 + length > width) {
            lines.emplace_back();
            lineLength = 0;
        } else {
            lines.back() += ' ';
            ++lineLength;
        }
        lines.back() += word;
        lineLength += length;
    }
    return lines;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// As a DOT string: lines end in \n, which Graphviz centres.
std::string centred(const std::vector<std::string>& lines) {
    std::string label;
    for (const std::string& line : lines) {
        label += (label.empty() ? "" : "\\n") + line;
    }
    return label;
}

// As a DOT string: each line ends in \l, which Graphviz sets flush left.
std::string flushLeft(const std::vector<std::string>& lines) {
    std::string label;
    for (const std::string& line : lines) {
        label += line + "\\l";
    }
    return label;
}

std::string verdictLabel(const Session& s) {
    std::vector<std::string> words;
    if (s.cycle.empty()) {
        words = wordsOf(texts::dagVerdict);
    } else {
        words = {"not", "a", "DAG:", std::to_string(s.cycle[0])};
        // An arrow stays on the line of the vertex it leads to.
        for (std::size_t i = 1; i < s.cycle.size(); ++i) {
            words.push_back(std::string(arrow) + " " + std::to_string(s.cycle[i]));
        }
    }
    return centred(wrappedLines(words, labelWidth));
}

// "2, 1, 0", wrapped after the commas.
std::vector<std::string> listLines(const std::vector<int>& ids) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        words.push_back(std::to_string(ids[i]) + (i + 1 < ids.size() ? "," : ""));
    }
    return wrappedLines(words, noteWidth);
}

// The width, in inches, of a circle that holds a label of that many
// characters in Graphviz's Times at 14 points, with a tenth to spare for
// wider fonts, written as Graphviz writes a number: "0.75".
std::string circleWidth(std::size_t characters) {
    const std::size_t hundredths = std::max<std::size_t>(75, 14 * characters);
    const std::size_t fraction = hundredths % 100;
    return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

struct VertexLook {
    int discovery;
    bool root;
    bool onCycle;
    bool inComponent;
};

void writeVertex(std::ostream& out, const char* indent, int v, const VertexLook& look) {
    out << indent << v << " [label=\"" << v;
    if (look.discovery > 0) {
        out << " #" << look.discovery << "\", discovery=" << look.discovery;
    } else {
        out << '"';
    }
    std::string classes = look.onCycle ? "cycle scc" : look.inComponent ? "scc" : "";
    const char* const reach = look.root ? "root" : look.discovery == 0 ? "unreached" : "";
    if (*reach != '\0') {
        classes += (classes.empty() ? "" : " ") + std::string(reach);
    }
    out << ", class=\"" << classes << '"';
    if (look.root) {
        out << ", style=filled, fillcolor=gray90";
    }
    if (look.onCycle) {
        out << ", " << cycleVertexLook;
    } else if (look.discovery == 0) {
        out << ", color=gray50, fontcolor=gray50";
    }
    out << "];\n";
}

std::string edgeAttributes(EdgeRole role, bool onCycle) {
    switch (role) {
    case EdgeRole::tree:
        return onCycle ? std::string("class=\"tree cycle\", ") + cycleLook : "class=\"tree\", penwidth=2";
    case EdgeRole::back:
        return std::string("class=\"back cycle\", ") + cycleLook +
               ", style=dashed, label=\"closed the cycle\", fontcolor=" + cycleColour;
    case EdgeRole::examined:
        return "class=\"examined\", style=dashed, color=gray40";
    case EdgeRole::unexamined:
        break;
    }
    return "class=\"unexamined\", style=dotted, color=gray60";
}

// What the picture holds, so that the legend explains that and no more.
struct Shown {
    bool numbered = false;
    std::vector<int> unreached;  // no number: never entered
    std::vector<int> late;       // no number: entered as roots after the stop
    bool roles[4] = {false, false, false, false};  // by EdgeRole
    bool cycle = false;
    bool boxes = false;
};

// One row of the legend: a sample, drawn as the picture draws it, and what
// it means. The rows stand one below the other in the order written.
class Legend {
public:
    Legend(std::ostream& _out, const std::string& _width) : out(_out), width(_width) {}

    void vertexRow(const std::string& key, const std::string& look, const std::string& text) {
        out << "    legend_" << key << " [shape=circle, fixedsize=true, width=" << width << ", " << look << "];\n";
        textAfter(key, "legend_" + key, text);
    }

    void edgeRow(const std::string& key, const std::string& look, const std::string& text) {
        out << "    legend_" << key << " [shape=point, style=invis, width=0.05];\n"
            << "    legend_" << key << "_head [shape=point, style=invis, width=0.05];\n"
            << "    legend_" << key << " -> legend_" << key << "_head [" << look << ", minlen=2];\n";
        textAfter(key, "legend_" + key + "_head", text, " legend_" + key + "_head;");
    }

    // The sample is the box itself, around the text.
    void boxRow(const std::string& key, const std::string& text) {
        out << "    subgraph cluster_legend_" << key << " {\n"
            << "      label=\"strongly connected\";\n"
            << "      style=\"rounded,dashed\";\n"
            << "      color=black;\n"
            << "      legend_" << key << " [label=\"" << flushLeft(wrappedLines(wordsOf(text), noteWidth)) << "\"];\n"
            << "    }\n";
        below("legend_" + key);
    }

private:
    void textAfter(const std::string& key, const std::string& from, const std::string& text,
                   const std::string& alsoInRow = "") {
        out << "    legend_" << key << "_text [label=\"" << flushLeft(wrappedLines(wordsOf(text), noteWidth))
            << "\"];\n"
            << "    subgraph legend_" << key << "_row { rank=same; legend_" << key << ";" << alsoInRow << " legend_"
            << key << "_text; }\n"
            << "    " << from << " -> legend_" << key << "_text [style=invis];\n";
        below("legend_" + key);
    }

    void below(const std::string& first) {
        if (!previous.empty()) {
            out << "    " << previous << " -> " << first << " [style=invis];\n";
        }
        previous = first;
    }

    std::ostream& out;
    const std::string width;
    std::string previous;  // the first node of the row above
};

void writeLegend(std::ostream& out, const Shown& shown, const std::string& width) {
    out << "  subgraph cluster_legend {\n"
        << "    label=\"How to read this picture\";\n"
        << "    class=\"legend\";\n"
        << "    style=rounded;\n"
        << "    color=gray60;\n"
        << "    node [shape=plaintext, fixedsize=false, class=\"legend\"];\n"
        << "    edge [class=\"legend\"];\n";
    Legend legend(out, width);
    using Role = EdgeRole;
    if (shown.numbered) {
        legend.vertexRow("number", "label=\"v #n\"", "vertex v, the n-th vertex that the search reached");
        legend.vertexRow("root", "label=\"v\", style=filled, fillcolor=gray90",
                         "a root: the search started here, at the smallest vertex not reached yet; "
                         "the first root, #1, is drawn at the top");
    }
    const auto listed = [](const std::vector<int>& vertices) {
        std::string text;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            text += (i > 0 ? ", " : "") + std::to_string(vertices[i]);
        }
        return text;
    };
    if (!shown.unreached.empty() || !shown.late.empty()) {
        // main's loop still calls dfs on every vertex not visited, whose
        // dfs returns before its first entry: entered, but never numbered.
        std::string text = shown.late.empty() ? "not reached: the search had stopped at the cycle"
                                              : "not numbered: the search had stopped at the cycle;";
        if (!shown.late.empty()) {
            text += " " + listed(shown.late) +
                    (shown.late.size() == 1 ? " was still entered as a root, its dfs" : " were still entered as roots, each dfs") +
                    " returning at once (dfs 5a)";
        }
        if (!shown.unreached.empty()) {
            text += (shown.late.empty() ? " before it came to " : "; it never came to ") + listed(shown.unreached);
        }
        legend.vertexRow("unreached", "label=\"v\", color=gray50, fontcolor=gray50", text);
    }
    if (shown.roles[static_cast<int>(Role::tree)]) {
        legend.edgeRow("tree", "penwidth=2", "tree edge: the search first reached its head through it");
    }
    if (shown.cycle) {
        legend.edgeRow("cycle", cycleLook,
                       "the cycle the program reported: its edges and vertices dark red and heaviest");
        legend.edgeRow("back", std::string(cycleLook) + ", style=dashed",
                       "closed the cycle: its head was still on the search's path, so the path from there "
                       "and this edge make the cycle");
    }
    if (shown.roles[static_cast<int>(Role::examined)]) {
        legend.edgeRow("examined", "style=dashed, color=gray40",
                       "examined: its head had been reached before, and the search from it was over");
    }
    if (shown.roles[static_cast<int>(Role::unexamined)]) {
        legend.edgeRow("unexamined", "style=dotted, color=gray60",
                       "never examined: the search had stopped at the cycle");
    }
    if (shown.boxes) {
        legend.boxRow("scc",
                      "from each vertex in such a box the edges lead to every other vertex in it, so each "
                      "lies on a cycle; a box with no dark red in it holds a cycle that the program did not "
                      "report");
    }
    out << "  }\n";
}

// For a DAG: the finishing order and its reverse, the topological order.
void writeOrders(std::ostream& out, const std::vector<int>& finished, const std::vector<int>& topological) {
    std::vector<std::string> lines = wrappedLines(wordsOf("The search finished the vertices in this order:"), noteWidth);
    const std::vector<std::string> finishing = listLines(finished);
    lines.insert(lines.end(), finishing.begin(), finishing.end());
    const std::vector<std::string> why = wrappedLines(
        wordsOf("Reversed, that is a topological order: each edge leads from a vertex to one after it:"), noteWidth);
    lines.insert(lines.end(), why.begin(), why.end());
    const std::vector<std::string> reversed = listLines(topological);
    lines.insert(lines.end(), reversed.begin(), reversed.end());
    out << "  subgraph cluster_order {\n"
        << "    label=\"What the search proves\";\n"
        << "    class=\"order\";\n"
        << "    style=rounded;\n"
        << "    color=gray60;\n"
        << "    order [shape=plaintext, fixedsize=false, class=\"order\", label=\"" << flushLeft(lines) << "\"];\n"
        << "  }\n";
}

// The cycle's edges, by their tail: a simple cycle leaves each vertex once.
std::vector<int> cycleSuccessors(const Session& s) {
    std::vector<int> cycleNext(s.vertexCount, -1);
    for (std::size_t i = 0; i + 1 < s.cycle.size(); ++i) {
        cycleNext[s.cycle[i]] = s.cycle[i + 1];
    }
    return cycleNext;
}

// The strong components: each vertex's, and the members of each under its
// smallest vertex; those of more than one vertex are boxed.
struct Components {
    std::vector<int> of;
    std::vector<std::vector<int>> members;
};

Components componentsOf(const Session& s) {
    Components c{strongComponents(s.lists), std::vector<std::vector<int>>(s.vertexCount)};
    for (int v = 0; v < s.vertexCount; ++v) {
        c.members[c.of[v]].push_back(v);
    }
    return c;
}

// The search's order: the vertices reached, by discovery, then the
// others by id. Only an edge forward in it, between two vertices reached
// or two not reached, ranks its head below its tail; so each tree of the
// search hangs from its root on the top rank, the first root at the top,
// and the vertices not reached are laid out apart. One not reached but
// boxed with some that were (a cluster is ranked as one piece) ranks
// nothing, lest it lift the box.
class SearchOrder {
public:
    SearchOrder(const Walkthrough& walk, const Components& components) {
        const int n = walk.session().vertexCount;
        std::vector<bool> boxedWithReached(n, false);
        for (int v = 0; v < n; ++v) {
            reached += walk.discoveryNumber(v) > 0 ? 1 : 0;
            if (walk.discoveryNumber(v) > 0) {
                boxedWithReached[components.of[v]] = true;
            }
        }
        ranking.resize(n);
        position.resize(n);
        for (int v = 0, unreached = 0; v < n; ++v) {
            const int d = walk.discoveryNumber(v);
            ranking[v] = d > 0 || !boxedWithReached[components.of[v]];
            position[v] = d > 0 ? d : reached + ++unreached;
        }
    }

    bool ranks(int tail, int head) const {
        return position[head] > position[tail] && ranking[tail] && ranking[head] &&
               (position[head] <= reached || position[tail] > reached);
    }

private:
    int reached = 0;
    std::vector<bool> ranking;
    std::vector<int> position;
};

Shown shownIn(const Walkthrough& walk, const Components& components) {
    const Session& s = walk.session();
    Shown shown;
    const std::vector<int>& late = walk.rootsAfterStop();
    for (int v = 0; v < s.vertexCount; ++v) {
        const int d = walk.discoveryNumber(v);
        shown.numbered = shown.numbered || d > 0;
        if (d == 0) {
            (std::find(late.begin(), late.end(), v) != late.end() ? shown.late : shown.unreached).push_back(v);
        }
        shown.boxes = shown.boxes || components.members[v].size() > 1;
        for (std::size_t k = 0; k < s.lists[v].size(); ++k) {
            shown.roles[static_cast<int>(walk.role(v, k))] = true;
        }
    }
    shown.cycle = !s.cycle.empty();
    return shown;
}

// The width of every circle: that of the longest label, "v #n".
std::string vertexWidth(const Walkthrough& walk) {
    std::size_t longestLabel = 4;  // the legend's "v #n"
    for (int v = 0; v < walk.session().vertexCount; ++v) {
        const int d = walk.discoveryNumber(v);
        const std::string label = std::to_string(v) + (d > 0 ? " #" + std::to_string(d) : "");
        longestLabel = std::max(longestLabel, label.size());
    }
    return circleWidth(longestLabel);
}

// The boxes of the components first, then the vertices in none.
void writeVertices(std::ostream& out, const Walkthrough& walk, const Components& components,
                   const std::vector<int>& cycleNext) {
    const int n = walk.session().vertexCount;
    for (int head = 0; head < n; ++head) {
        if (components.members[head].size() < 2) {
            continue;
        }
        out << "  subgraph cluster_scc_" << head << " {\n";
        out << "    label=\"strongly connected\";\n";
        out << "    style=\"rounded,dashed\";\n";
        for (const int v : components.members[head]) {
            writeVertex(out, "    ", v, {walk.discoveryNumber(v), walk.isRoot(v), cycleNext[v] >= 0, true});
        }
        out << "  }\n";
    }
    for (int v = 0; v < n; ++v) {
        if (components.members[components.of[v]].size() == 1) {
            writeVertex(out, "  ", v, {walk.discoveryNumber(v), walk.isRoot(v), false, false});
        }
    }
}

void writeEdges(std::ostream& out, const Walkthrough& walk, const SearchOrder& order,
                const std::vector<int>& cycleNext) {
    const Session& s = walk.session();
    for (int v = 0; v < s.vertexCount; ++v) {
        const std::vector<int>& list = s.lists[v];
        for (std::size_t k = 0; k < list.size(); ++k) {
            const int head = list[k];
            out << "  " << v << " -> " << head << " [" << edgeAttributes(walk.role(v, k), cycleNext[v] == head)
                << (order.ranks(v, head) ? "" : ", constraint=false") << "];\n";
        }
    }
}

}  // namespace

void writeDot(const Walkthrough& walk, std::ostream& out) {
    const Session& s = walk.session();
    const int n = s.vertexCount;
    const std::vector<int> cycleNext = cycleSuccessors(s);
    const Components components = componentsOf(s);
    const std::string width = vertexWidth(walk);

    out << "digraph session {\n";
    out << "  label=\"" << verdictLabel(s) << "\";\n";
    out << "  labelloc=t;\n";
    out << "  node [shape=circle, fixedsize=true, width=" << width << "];\n";
    // Graphviz starts each rank in the order the nodes are first named, and
    // changes it only to cross fewer edges: named first, the first root,
    // vertex 0, stands at the left of the top rank but where that would
    // cross more.
    if (n > 0) {
        out << "  0;\n";
    }
    writeVertices(out, walk, components, cycleNext);
    writeEdges(out, walk, SearchOrder(walk, components), cycleNext);
    if (n > 0) {
        writeLegend(out, shownIn(walk, components), width);
    }
    if (n > 0 && s.cycle.empty()) {
        writeOrders(out, walk.finishingOrder(), walk.topologicalOrder());
    }
    out << "}\n";
}
