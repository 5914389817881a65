#include "writers/steps_writer.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "walk/walk_state.h"

namespace {

std::string list(const std::vector<int>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(ids[i]);
    }
    return text;
}

std::string counted(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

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
    static const char* const headings[] = {"Entry", "The search", "The report"};
    const WalkChapter chapter = walk.steps()[k].chapter;
    if (k == walk.chapterStart(chapter)) {
        out << '\n' << headings[static_cast<int>(chapter)] << '\n';
    }
}

}  // namespace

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
           "has reached).\n"
           "\nThe lines of the program, as the steps name them:\n";
    for (int i = 0; i < walkLineCount; ++i) {
        const WalkLine line = static_cast<WalkLine>(i);
        out << '[' << walkLineLabel(line) << "] " << walkLineText(line) << '\n';
    }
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
        if (k == walk.chapterStart(WalkChapter::report)) {
            out << "At the end of the search: " << state.arraysText() << '\n';
        }
        writeChapterHeading(walk, k, out);
        state.apply(k);
        out << k + 1 << ". [" << walkLineLabel(step.line) << "] " << walk.sentence(k);
        const std::string changes = walk.changesText(k);
        if (!changes.empty()) {
            out << " Changes: " << changes << ".";
        }
        if (step.frame != WalkFrame::none) {
            out << " Calls: " << state.callsText() << '.';
        }
        out << '\n';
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
    if (edges == 0) {
        out << "No list has an entry: no edge to examine.\n";
    } else if (never.empty()) {
        out << "Every entry of every list was examined.\n";
    } else {
        out << "Entries never examined: ";
        for (std::size_t i = 0; i < never.size(); ++i) {
            const int v = never[i].first;
            out << (i > 0 ? ", " : "") << v << " to " << s.lists[v][never[i].second];
        }
        out << ".\n";
    }
}
