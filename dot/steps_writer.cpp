/*
 * Turns a search or a whole walkthrough into numbered plain text. Two tellings live side by side:
 * writeSteps prints stepsHeading, one stepSentence per event of SearchReplay and stepsConclusion,
 * while writeWalkthroughText prints the steps of a Walkthrough with chapter headings, changes,
 * calls and a summary. The first looks up every path in the replay and keeps no state. The second
 * drives one WalkState forward, so its steps must be applied once each and in order, and what it
 * prints about arrays or calls depends on whether it reads them before or after apply. Steps count
 * from 0 in the code and from 1 in the text.
 */
#include "steps_writer.h"

#include <vector>

#include "dialogue_texts.h"

namespace {

// A path longer than this is written as its root and its last vertices.
constexpr int wholePath = 12;
// Must stay below wholePath: a shortened path has at least 13 vertices, so the root and the last
// 10 never overlap and the dots stand for at least 2 vertices.
constexpr int pathTail = 10;

std::string list(const std::vector<int>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(ids[i]);
    }
    return text;
}

std::string counted(long long count, const char* one, const char* many) {
    // Zero takes the plural: "0 edges", "1 edge", "2 edges".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "Path: 0, 1, 2." or "Path of 14 vertices: 0, ..., 4, 5, ..., 13."
std::string pathText(const SearchReplay& search, std::size_t k) {
    const int end = search.pathEnd(k);
    // A negative end means that no vertex is on the path after event k, so there is no depth or
    // root to ask for.
    if (end < 0) {
        return "Path: empty.";
    }
    const int length = search.depth(end);
    if (length <= wholePath) {
        return "Path: " + list(search.pathAfter(k)) + ".";
    }
    std::vector<int> tail(pathTail);
    int v = end;
    // Parents lead from the end towards the root, so the tail is filled from its last slot
    // backwards to read root side first. For the path 0 to 13, slot 9 gets 13 and slot 0 gets 4.
    // Only ten vertices are visited, however deep the path is.
    for (int i = pathTail - 1; i >= 0; --i, v = search.parent(v)) {
        tail[i] = v;
    }
    return "Path of " + std::to_string(length) + " vertices: " + std::to_string(search.root(end)) + ", ..., " +
           list(tail) + ".";
}

std::string edge(int from, int to) {
    return "edge " + std::to_string(from) + " to " + std::to_string(to);
}

}  // namespace

std::string stepSentence(const Session& s, const SearchReplay& search, std::size_t k) {
    const SearchEvent& e = search.events()[k];
    // The stopping event itself does not count as after the stop; only the events behind it get
    // the other wording.
    const bool afterStop = k > search.stopIndex();
    const std::string v = std::to_string(e.vertex);
    std::string text;
    switch (e.kind) {
    case SearchEvent::Kind::rootTaken:
        text = "Root " + v + ": not reached yet, so a search starts from it" +
               (afterStop ? ", though the cycle is found." : ".");
        break;
    case SearchEvent::Kind::rootPassed:
        text = "Root " + v + ": already reached, passed over.";
        break;
    case SearchEvent::Kind::discovered:
        if (afterStop) {
            text = "Vertex " + v + " entered as a root after the stop, without a number: it examines no edge.";
        } else {
            // A negative from marks a root, which has no edge leading to it. The number comes from
            // the replay's discovery order, which starts at 1.
            text = "Vertex " + v + " discovered " + (e.from < 0 ? "as a root" : "through the " + edge(e.from, e.to)) +
                   ", #" + std::to_string(search.discovery(e.vertex)) + ".";
        }
        break;
    case SearchEvent::Kind::edgeExamined: {
        const std::string w = std::to_string(e.to);
        text = "Edge " + std::to_string(e.from) + " to " + w + " examined: ";
        switch (e.end) {
        case EdgeEnd::newVertex:
            text += w + " not reached yet, a tree edge.";
            break;
        case EdgeEnd::finished:
            text += w + " already finished, nothing to do.";
            break;
        case EdgeEnd::onPath:
            text += w + " is on the path, a back edge that closes the cycle " + list(s.cycle) + ".";
            break;
        }
        break;
    }
    case SearchEvent::Kind::finished:
        text = "Vertex " + v + " finished: no edge of its list is left.";
        break;
    case SearchEvent::Kind::returnedAtStop:
        text = "Vertex " + v + " returns at once: the cycle is found.";
        break;
    case SearchEvent::Kind::cycleStopped:
        // Quotes the program's own message, put together from its two constant parts around the
        // vertex, so the wording follows dialogue_texts.h.
        text = "Search stopped at the cycle " + list(s.cycle) + " (\"" + texts::cycleFoundStart + v +
               texts::cycleFoundEnd + "\"): no more edges are examined.";
        break;
    }
    // The path is the one after event k took effect, whichever kind it was, and each case above
    // leaves a sentence without a trailing blank.
    return text + " " + pathText(search, k);
}

std::string stepsHeading(const Session& s) {
    long long edges = 0;
    for (const std::vector<int>& l : s.lists) {
        edges += static_cast<long long>(l.size());
    }
    return "Depth-first search of " + counted(s.vertexCount, "vertex", "vertices") + " and " +
           counted(edges, "edge", "edges") + ", roots in increasing order, each list in its order:";
}

std::string stepsConclusion(const Session& s, const SearchReplay& search) {
    // A graph of no vertex has no event: saying so comes right before the verdict.
    std::string text = s.vertexCount == 0 ? "There is no vertex to search.\n" : "";
    // Returns before the orders are written: a search stopped by a cycle leaves vertices
    // unfinished, and a graph with a cycle has no topological order.
    if (!s.cycle.empty()) {
        return text + "Verdict: \"" + texts::cycleVerdict + "\", with the cycle " + list(s.cycle) + ".";
    }
    const std::vector<int>& finished = search.finishingOrder();
    // In a DAG a vertex finishes only after every vertex its edges lead to, so reading the order
    // backwards puts each tail before its heads: finished 2, 1, 0 gives 0, 1, 2.
    const std::vector<int> topological(finished.rbegin(), finished.rend());
    return text + "Verdict: \"" + texts::dagVerdict + "\".\n" +
           "Finishing order: " + (finished.empty() ? "none" : list(finished)) + ".\n" +
           "Topological order, the finishing order reversed: " + (topological.empty() ? "none" : list(topological)) +
           ".";
}

namespace {

// Keeps the form of the program's listing, with a comma and a blank after each entry: a list of 1
// and 2 at vertex 0 reads "0-> 1, 2, ", and an empty one just "0-> ".
void writeLists(const Session& s, std::ostream& out) {
    for (int v = 0; v < s.vertexCount; ++v) {
        out << v << "-> ";
        for (const int w : s.lists[v]) {
            out << w << ", ";
        }
        out << '\n';
    }
}

void writeChapterHeading(const Walkthrough& walk, std::size_t k, std::ostream& out) {
    // Indexed by the numeric value of WalkChapter, so a change in the order or number of its
    // enumerators has to be made here too.
    static const char* const headings[] = {"Entry", "The search", "The report"};
    const WalkChapter chapter = walk.steps()[k].chapter;
    // True only at the first step of a chapter, so the caller can ask at every step and each
    // heading still appears once.
    if (k == walk.chapterStart(chapter)) {
        out << '\n' << headings[static_cast<int>(chapter)] << '\n';
    }
}

}  // namespace

void writeSteps(const Session& s, const SearchReplay& search, std::ostream& out) {
    out << stepsHeading(s) << '\n';
    for (std::size_t k = 0; k < search.events().size(); ++k) {
        out << k + 1 << ". " << stepSentence(s, search, k) << '\n';
    }
    out << stepsConclusion(s, search) << '\n';
}

void writeWalkthroughText(const Walkthrough& walk, std::ostream& out) {
    const Session& s = walk.session();
    const std::vector<WalkStep>& steps = walk.steps();
    long long edges = 0;
    for (const std::vector<int>& l : s.lists) {
        edges += static_cast<long long>(l.size());
    }
    out << "The session of directed-cycles step by step: " << counted(s.vertexCount, "vertex", "vertices") << " and "
        << counted(edges, "edge", "edges") << "; the search "
        << (s.cycle.empty() ? "finds no cycle" : "finds the cycle " + list(s.cycle)) << ".\n"
        << "Each step: its number, [the line of the program it is at], what happened, what it changed, and,\n"
           "where they changed, the calls of dfs under way (outermost first, each at the entry of its list it\n"
           "has reached).\n";
    // Holds the program's state between steps. It is moved on by apply alone, once per pass of the
    // loop below, so skipping a step would falsify all the calls and arrays printed later.
    WalkState state(walk);
    std::string callsAtCycle;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const WalkStep& step = steps[k];
        if (k == walk.chapterStart(WalkChapter::search)) {
            if (s.vertexCount == 0) {
                out << "The lists at the end of entry: none, g has no vertex.\n";
            } else {
                out << "The lists at the end of entry, in their order, as the search reads them:\n";
                writeLists(s, out);
            }
        }
        // Written before apply(k), so the arrays are those the search left behind, untouched by
        // the first step of the report.
        if (k == walk.chapterStart(WalkChapter::report)) {
            out << "At the end of the search: " << state.arraysText() << '\n';
        }
        writeChapterHeading(walk, k, out);
        // Has to come before callsText and frames below, which are meant to show the calls as this
        // step leaves them.
        state.apply(k);
        out << k + 1 << ". [" << walkLineLabel(step.line) << "] " << walk.sentence(k);
        const std::string changes = walk.changesText(k);
        if (!changes.empty()) {
            out << " Changes: " << changes << ".";
        }
        // A step that leaves the calls alone repeats nothing, which keeps the text short.
        if (step.frame != WalkFrame::none) {
            out << " Calls: " << state.callsText() << '.';
        }
        out << '\n';
        // The calls are copied now because later steps change the state as the calls return, and
        // the summary needs them as they stood when the cycle closed. The path is written in full
        // by list, even where callsText shortens a deep stack.
        if (k == walk.cycleStep()) {
            std::vector<int> path;
            for (const WalkState::Frame& f : state.frames()) {
                path.push_back(f.vertex);
            }
            callsAtCycle = state.callsText() + "; the path of the search then: " + list(path);
        }
    }

    out << "\nSummary\n";
    const std::vector<int>& finished = walk.finishingOrder();
    out << "Discovery order (dfs entered them" << (s.cycle.empty() ? "" : " before the stop") << "): "
        << (walk.discoveryOrder().empty() ? "none" : list(walk.discoveryOrder())) << ".\n"
        << "Finishing order (step 6 reached): " << (finished.empty() ? "none" : list(finished)) << ".\n";
    if (s.cycle.empty()) {
        const std::vector<int> topological(finished.rbegin(), finished.rend());
        out << "Topological order, the finishing order reversed: "
            << (topological.empty() ? "none" : list(topological)) << ".\n";
    } else {
        // Reads cycleStep only in the branch with a cycle, where a closing step exists to index.
        // Its vertex and other are the tail and head of the closing edge.
        const WalkStep& closing = steps[walk.cycleStep()];
        out << "The cycle: " << list(s.cycle) << ", closed at step " << walk.cycleStep() + 1 << " by the edge "
            << closing.vertex << " to " << closing.other << ", the calls then: " << callsAtCycle << ".\n"
            << "Entered as roots after the stop: " << (walk.rootsAfterStop().empty() ? "none" : list(walk.rootsAfterStop()))
            << ".\n"
            << "onStack left true at the end: " << (walk.leftOnStack().empty() ? "none" : list(walk.leftOnStack()))
            << ".\n"
            << "Only one cycle is reported: once cycleFound is not empty, every dfs returns at step 5a before "
               "its next entry, so no edge is examined after the one that closed it.\n";
    }
    const std::vector<std::pair<int, int>>& never = walk.unexamined();
    // Asked first, because a graph without edges also has nothing unexamined and would otherwise
    // claim that every entry was examined.
    if (edges == 0) {
        out << "No list has an entry: no edge to examine.\n";
    } else if (never.empty()) {
        out << "Every entry of every list was examined.\n";
    } else {
        out << "Entries never examined: ";
        for (std::size_t i = 0; i < never.size(); ++i) {
            // Each pair holds a vertex and a position in its list, not a head: with 4, 0 as the
            // list of 3, the pair 3 and 1 is written "3 to 0".
            const int v = never[i].first;
            out << (i > 0 ? ", " : "") << v << " to " << s.lists[v][never[i].second];
        }
        out << ".\n";
    }
}
