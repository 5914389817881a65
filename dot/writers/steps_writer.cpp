/*
 * Prints a fixed introduction with the graph's counts and the labels of the program's lines, then
 * makes one pass over the steps, and ends with the summary. A single WalkState is carried along
 * that pass and moved on by one step per turn, so where it is read matters: before the move it
 * shows what the earlier steps left, after it what the current step made. The extra blocks, such
 * as lists, arrays and headings, are hung on the first step of a chapter.
 */
#include "writers/steps_writer.h"

#include <cstddef>
#include <string>
#include <vector>

#include "dialogue_texts.h"
#include "walk/walk_state.h"

namespace {

std::string list(const std::vector<int>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(ids[i]);
    }
    return text;
}

// Only a count of exactly 1 takes the singular: 0 gives "0 edges", 1 gives "1 edge".
std::string counted(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The separator follows each id, the last one too, and a vertex with an empty list still gets its
// line, ending at the arrow.
void writeLists(const Session& s, std::ostream& out) {
    for (int v = 0; v < s.vertexCount; ++v) {
        out << v << texts::listingArrow;
        for (const int w : s.lists[v]) {
            out << w << texts::idSeparator;
        }
        out << '\n';
    }
}

void writeChapterHeading(const Walkthrough& walk, std::size_t k, std::ostream& out) {
    const WalkChapter chapter = walk.steps()[k].chapter;
    if (k == walk.chapterStart(chapter)) {
        out << '\n' << walkChapterHeading(chapter) << '\n';
    }
}

}  // namespace

void writeWalkthroughText(const Walkthrough& walk, std::ostream& out) {
    const Session& s = walk.session();
    const std::vector<WalkStep>& steps = walk.steps();
    // Sums list entries, so an edge that stands twice in a list counts twice.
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
    // The cast needs the values of WalkLine to run from 0 to walkLineCount - 1 without a gap.
    for (int i = 0; i < walkLineCount; ++i) {
        const WalkLine line = static_cast<WalkLine>(i);
        out << '[' << walkLineLabel(line) << "] " << walkLineText(line) << '\n';
    }
    WalkState state(walk);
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
        // Read before apply(k), so the arrays stand as the last step of the search left them,
        // without the report's first change.
        if (k == walk.chapterStart(WalkChapter::report)) {
            out << "At the end of the search: " << state.arraysText() << '\n';
        }
        writeChapterHeading(walk, k, out);
        // Must come before callsText below, which is to show the calls with this step's changes
        // made.
        state.apply(k);
        out << step.number << ". [" << walkLineLabel(step.line) << "] " << walk.sentence(k);
        const std::string changes = walk.changesText(k);
        if (!changes.empty()) {
            out << " Changes: " << changes << ".";
        }
        // The stack is printed only if some change in the half-open range [changesBegin,
        // changesEnd) concerns the calls; an empty range leaves this false.
        bool calls = false;
        for (std::uint32_t i = step.changesBegin; i < step.changesEnd; ++i) {
            calls = calls || walk.changes()[i].ofCalls();
        }
        if (calls) {
            out << " Calls: " << state.callsText() << '.';
        }
        out << '\n';
    }
    out << "\nSummary\n";
    for (const std::string& line : walk.summary()) {
        out << line << '\n';
    }
}
