// The walkthrough of a session: what directed-cycles did, step by step, in
// three chapters. Entry: the vertex count, then each pass of the entry loop
// as the transcript shows it (what was typed, the pair read, the program's
// reply, the edge drawn). The search: DirectedCycle's constructor, its root
// loop and each step of dfs, from the core's own events, including every
// dfs left at step 5a once the cycle is recorded. The report: the verdict,
// and for a cycle the copy of cycleFound popped value by value.
//
// Each step is at one line of the program (walkLineText), has a sentence,
// and says what it changed: entries of wasVisited, fromVertex and onStack,
// a push onto cycleFound or a pop of copyStack, the stack of dfs calls, the
// adjacency list entry examined and its role, the output printed. The state
// at a step is the changes of the steps up to it; WalkState applies them.
// Every writer (--steps, the page's data) writes this out and works
// nothing out again.
//
// Made in O(V + E + passes) time from the session and its replayed search;
// memory O(steps): a step is one fixed record and its changes one record
// each, and its sentence is made only when asked for.
#ifndef DIRECTED_CYCLES_DOT_WALKTHROUGH_H
#define DIRECTED_CYCLES_DOT_WALKTHROUGH_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "walk/search_replay.h"
#include "reader/session.h"

enum class WalkChapter : std::uint8_t { entry, search, report };

// The lines of the program a step can be at, in the order the walkthrough
// lists them; walkLineText gives each line's words.
enum class WalkLine : std::uint8_t {
    readCount,     // main: the title, N read, the NOTE line, g = Graph(N, true)
    readPair,      // the entry loop: the prompt, x and y read
    leaveEntry,    // if x < 0 or y < 0: leave the loop
    addPair,       // g.addEdge(x, y); g.printAdj()
    searchStart,   // print "\nReady to perform cycle search?"
    construct,     // DirectedCycle(&g): the arrays allocated and cleared
    rootLoop,      // for vid = 0 .. n - 1: if !wasVisited[vid], dfs(g, vid)
    enter,         // dfs steps 1 to 4
    step5a,        // if hasCycle(): return
    step5b,        // w not visited: fromVertex[w] = vid, dfs(g, w)
    step5c,        // w on the stack: the cycle-found line, the pushes
    step5d,        // w visited and finished: nothing
    step6,         // onStack[vid] = false
    getCycle,      // copyStack = dc.getCycle(); if dc.hasCycle()
    printNotDag,   // the two lines of the cycle verdict
    popCycle,      // while copyStack is not empty: print its top and ", ", pop
    endCycleLine,  // the line end after the cycle
    printDag,      // the DAG verdict
};
constexpr int walkLineCount = static_cast<int>(WalkLine::printDag) + 1;

// The line as the walkthrough shows it beside the steps: "5b. w = tv->id;
// if wasVisited[w] is false: fromVertex[w] = vid, then dfs(g, w)".
const char* walkLineText(WalkLine line);
// The line's short name, as --steps tags a step: "5b".
const char* walkLineLabel(WalkLine line);
// "entry", "search", "report".
const char* walkChapterName(WalkChapter chapter);

// What happened at a step; it chooses the step's sentence.
enum class WalkAction : std::uint8_t {
    // Entry.
    countRead,       // N read, g built
    pairAdded,       // vertex x, other y: appended to x's list at entry
    pairOutOfBounds, // the refusals, vertex x, other y
    pairSelfLoop,
    pairDuplicate,
    entryEnded,      // a negative id (or the end of input) ends entry
    listsTaken,      // entry not told pass by pass: the last listing's lists
    // The search.
    searchAnnounced,  // main prints "Ready to perform cycle search?"
    arraysCleared,    // the constructor's arrays, all false or -1
    rootTaken,        // vertex vid: not visited, dfs(g, vid) called
    rootPassed,       // vertex vid: visited, passed over
    rootsDone,        // the root loop ends: the constructor returns
    entered,          // dfs(g, vertex) entered; other is its caller, -1 for a root
    treeEdge,         // vertex's entry other: not visited, so down into it
    finishedEdge,     // vertex's entry other: visited and off the stack
    cycleEdge,        // vertex's entry other: on the stack; the line printed
    cyclePush,        // other pushed onto cycleFound, in the walk from vertex
    returnedAtStop,   // vertex's dfs returns at 5a, onStack[vertex] left true
    left,             // vertex's list ends: onStack[vertex] = false, return
    // The report.
    copied,       // copyStack = dc.getCycle()
    notDagPrinted,
    popped,       // other printed and popped from copyStack
    lineEnded,
    dagPrinted,
};

// One entry that a step changed.
struct WalkChange {
    enum class What : std::uint8_t {
        wasVisited,  // vertex's entry set to value (0 or 1)
        fromVertex,  // vertex's entry set to value
        onStack,     // vertex's entry set to value (0 or 1)
        cycleFound,  // value pushed onto cycleFound (vertex unused, -1)
        copyStack,   // value popped from copyStack (vertex unused, -1)
        listAppend,  // value appended to vertex's adjacency list: an edge drawn
    };
    What what;
    int vertex;
    int value;
};

// What a step did to the stack of dfs calls.
enum class WalkFrame : std::uint8_t {
    none,
    push,   // dfs(g, vertex) called: a frame of vertex, no entry reached yet
    reach,  // the top frame reaches entry number entry of its list
    pop,    // the top frame returns
};

struct WalkStep {
    WalkChapter chapter;
    WalkLine line;
    WalkAction action;
    WalkFrame frame = WalkFrame::none;
    // The role the examined entry takes from this step on; unexamined for
    // no change.
    SearchReplay::EdgeRole role = SearchReplay::EdgeRole::unexamined;
    // The vertex of the step (the vid of the frame, the root, x of a pair),
    // -1 for none; other as its action says, -1 for none.
    int vertex = -1;
    int other = -1;
    // The list entry examined (of vertex's list, from 0), -1 for none.
    int entry = -1;
    // Entry: the pass of the entry loop (Session::passes), -1 for none.
    int pass = -1;
    // Changes [changesBegin, changesEnd) of Walkthrough::changes().
    std::uint32_t changesBegin = 0;
    std::uint32_t changesEnd = 0;
    // The output so far (Walkthrough::output()): its first outputLines
    // lines, the last of them its first lastLength bytes; printed: whether
    // this step printed (the newest line is the last).
    int outputLines = 0;
    std::uint32_t lastLength = 0;
    bool printed = false;
};

class Walkthrough {
public:
    // search is the session's search replayed.
    Walkthrough(const Session& s, const SearchReplay& search);

    const Session& session() const { return sessionRead; }
    const std::vector<WalkStep>& steps() const { return walk; }
    const std::vector<WalkChange>& changes() const { return changed; }
    // The lines the search and the report printed, from "Ready to perform
    // cycle search?" on, as the transcript holds them (the program's own
    // text where the transcript lacks one).
    const std::vector<std::string>& output() const { return printedLines; }
    // The index of the first step of a chapter; steps().size() for a
    // chapter of no step.
    std::size_t chapterStart(WalkChapter chapter) const;

    // The sentence of step k, whole in itself: "dfs(g, 0), step 5, entry 1
    // of 1 (w = 1): 5a. hasCycle() is false; 5b. wasVisited[1] is false, so
    // fromVertex[1] = 0 and dfs(g, 1) is called: the tree edge 0 to 1."
    std::string sentence(std::size_t k) const;
    // Step k's changes in the program's names: "wasVisited[3] = true,
    // onStack[3] = true"; empty for none.
    std::string changesText(std::size_t k) const;

    // What the whole walk shows, for its summary. Discovery order: the
    // vertices entered before the stop, in order; the finishing order: as
    // they left at step 6, before the stop; for a DAG the topological
    // order is that reversed.
    const std::vector<int>& discoveryOrder() const { return discovered; }
    // The roots dfs entered after the stop, in order.
    const std::vector<int>& rootsAfterStop() const { return lateRoots; }
    const std::vector<int>& finishingOrder() const { return search.finishingOrder(); }
    // The vertices whose onStack is true when the search ends.
    const std::vector<int>& leftOnStack() const { return stillOnStack; }
    // Entries never examined: (vertex, entry number) in list order.
    const std::vector<std::pair<int, int>>& unexamined() const { return neverExamined; }
    // The step at which the cycle-found line was printed; steps().size()
    // for a DAG.
    std::size_t cycleStep() const { return cycleAt; }

private:
    void addStep(WalkStep step);
    void change(WalkChange::What what, int vertex, int value);
    void print(const std::string& line);
    void printMore(std::uint32_t length);
    void makeEntry();
    void makeSearch();
    void makeReport();

    const Session& sessionRead;
    const SearchReplay& search;
    std::vector<WalkStep> walk;
    std::vector<WalkChange> changed;
    std::vector<std::string> printedLines;
    std::size_t starts[3] = {0, 0, 0};
    std::vector<int> discovered;
    std::vector<int> stillOnStack;
    std::vector<int> lateRoots;
    std::vector<int> finishedAs;  // per vertex, 1 for the first to finish; 0 for none
    std::vector<std::pair<int, int>> neverExamined;
    std::size_t cycleAt = static_cast<std::size_t>(-1);
    // While steps are made: the output of the step being made.
    int outputLines = 0;
    std::uint32_t lastLength = 0;
    bool printedNow = false;
};

#endif
