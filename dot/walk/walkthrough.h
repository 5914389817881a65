// The walkthrough of a session: what directed-cycles did, step by step, in
// three chapters. Entry: the vertex count, then each pass of the entry loop
// as the transcript shows it (what was typed, the pair read, the program's
// reply, the edge drawn). The search: DirectedCycle's constructor, its root
// loop and each step of dfs, from the core's own events, including every
// dfs left at dfs 5a once the cycle is recorded. The report: the verdict,
// and for a cycle the copy of cycleFound popped value by value.
//
// This is the one place where the walk's facts and words are made: each
// step's sentence is written as the step is made, with what it changed
// (entries of wasVisited, fromVertex and onStack, cycleFound and copyStack,
// the dfs calls, the lists, the role an examined entry takes, the marks and
// panels of the page); and from the whole walk, the roles of the edges, the
// discovery, finishing and topological orders, the edge that closed the
// cycle and the summary's sentences. Every writer (DOT, --steps, the page's
// data) writes these out as they stand and works none of them out again;
// the DOT writer's boxes of strongly connected vertices and the ranks of
// its layout are its own.
//
// Made in O(V + E + passes + the length of its sentences) time and memory:
// a step is one fixed record, each change one record, and the sentences
// share one buffer.
#ifndef DIRECTED_CYCLES_DOT_WALKTHROUGH_H
#define DIRECTED_CYCLES_DOT_WALKTHROUGH_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/session.h"
#include "walk/search_replay.h"

enum class WalkChapter : std::uint8_t { entry, search, report };
constexpr int walkChapterCount = 3;

// "entry", "search", "report": the chapter's name in the page's data.
const char* walkChapterName(WalkChapter chapter);
// "Entry", "The search", "The report": its heading.
const char* walkChapterHeading(WalkChapter chapter);
// "entry", "the search", "the report": as a counter of steps says it.
const char* walkChapterWords(WalkChapter chapter);

// The lines of the program, in the order the walkthrough lists them;
// walkLineText gives each line's words.
enum class WalkLine : std::uint8_t {
    readCount,     // main: the title, N read, the NOTE line, g = Graph(N, true)
    readPair,      // the entry loop: the prompt, x and y read; listed only, a
                   // pass's step is at the line that decides it (8c or 8d)
    leaveEntry,    // if x < 0 or y < 0: leave the loop
    addPair,       // g.addEdge(x, y), through addAdj; g.printAdj()
    searchStart,   // print an empty line, then the search's announcement
    construct,     // DirectedCycle(&g): the arrays allocated and cleared
    rootLoop,      // for vid = 0 .. n - 1: if !wasVisited[vid], dfs(g, vid)
    enter,         // dfs 1 to 4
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
std::string walkLineText(WalkLine line);
// The line's short name, as --steps tags a step: "dfs 5b". A line of dfs
// or of main is named by its function, so that it is never taken for a
// step of the walkthrough.
const char* walkLineLabel(WalkLine line);
// Its name in the page's data: "step5b".
const char* walkLineName(WalkLine line);

// What happened at a step.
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
    searchAnnounced,  // main announces the search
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
// "treeEdge": the action's name in the page's data.
const char* walkActionName(WalkAction action);

// What the search made of a list entry (an edge). Every entry has exactly
// one role once the search is over.
enum class EdgeRole : std::uint8_t {
    tree,        // the search first reached its head through it
    back,        // it closed the reported cycle
    examined,    // examined, its head already finished
    unexamined,  // never examined: the search had stopped
};
constexpr int edgeRoleCount = 4;
// "tree", "back", "examined", "unexamined".
const char* edgeRoleName(EdgeRole role);

// How the picture marks a vertex once the arrays exist, by them (before
// that, the page draws every vertex plain).
enum class VertexMark : std::uint8_t { unvisited, onStack, offStack };
// "unvisited", "on-stack", "off-stack".
const char* vertexMarkName(VertexMark mark);

// The parts of the page a step shows or hides.
enum class WalkPanel : std::uint8_t {
    arrays,      // wasVisited, fromVertex, onStack: from the constructor on
    calls,       // the dfs calls under way: during the search
    cycleFound,  // cycleFound and hasCycle(): from the constructor on
    copyStack,   // the report's copy
    ending,      // the picture as the report shows it: the cycle, the boxes
    summary,     // the summary, at the last step
};
// "arrays", "calls", "cycleFound", "copyStack", "ending", "summary".
const char* walkPanelName(WalkPanel panel);

// One thing that a step changed.
struct WalkChange {
    enum class What : std::uint8_t {
        // The program's state, as --steps names it.
        wasVisited,  // vertex's entry set to value (0 or 1)
        fromVertex,  // vertex's entry set to value
        onStack,     // vertex's entry set to value (0 or 1)
        cycleFound,  // value pushed onto cycleFound
        copyStack,   // value popped from copyStack
        listAppend,  // value appended to vertex's list as its entry entry: an edge drawn
        // The dfs calls under way.
        call,        // a frame of dfs(g, vertex) pushed
        reach,       // the top frame, of vertex, reaches its entry entry (head value)
        ret,         // the top frame, of vertex, returns
        // What the walk shows besides.
        copyFilled,  // copyStack = a copy of cycleFound
        role,        // vertex's entry entry takes the role value (an EdgeRole)
        mark,        // vertex takes the mark value (a VertexMark)
        hasCycle,    // hasCycle() now reads value (0 or 1)
        show,        // the panel value (a WalkPanel) shown
        hide,        // or hidden
    };
    What what;
    int vertex;
    int value;
    int entry;

    // Whether --steps tells it among the step's changes.
    bool ofProgram() const { return what <= What::listAppend; }
    bool ofCalls() const { return what >= What::call && what <= What::ret; }
};

struct WalkStep {
    WalkChapter chapter;
    WalkLine line;
    WalkAction action;
    // The step's number, from 1, as every writer numbers it.
    std::uint32_t number = 0;
    // The vertex of the step (the vid of the frame, the root, x of a pair),
    // -1 for none; other as its action says, -1 for none.
    int vertex = -1;
    int other = -1;
    // The list entry examined or appended (of vertex's list, from 0), -1
    // for none.
    int entry = -1;
    // Entry: the pass of the entry loop (Session::passes), -1 for none.
    int pass = -1;
    // What the picture marks as current: a vertex, and a list entry of
    // currentEntryOf; -1 for none.
    int currentVertex = -1;
    int currentEntryOf = -1;
    int currentEntry = -1;
    // Changes [changesBegin, changesEnd) of Walkthrough::changes().
    std::uint32_t changesBegin = 0;
    std::uint32_t changesEnd = 0;
    // The output so far (Walkthrough::output()): its first outputLines
    // lines, the last of them its first lastLength bytes; printed: whether
    // this step printed (the newest line is the last).
    int outputLines = 0;
    std::uint32_t lastLength = 0;
    bool printed = false;
    // The sentence, in Walkthrough's buffer of sentences.
    std::size_t sentenceBegin = 0;
    std::size_t sentenceEnd = 0;
};

// A call of dfs under way: dfs(g, vertex), at entry entry of its list
// (-1 for none reached yet).
struct WalkFrame {
    int vertex;
    int entry;
};
// "dfs(g, 0) at entry 1, dfs(g, 1)": the frames, outermost first, each
// with the entry of its list reached, counted from 1; "none"; a stack of
// more than 12 as its outermost and its last 10.
std::string walkCallsText(const std::vector<WalkFrame>& frames);

// A list entry: the edge from -> to, entry number entry of from's list.
struct WalkEdge {
    int from;
    int to;
    int entry;
};

class Walkthrough {
public:
    // What a walkthrough keeps: everything, or only the search's facts
    // (roles, numbers, orders, the cycle's edges), as a drawing needs them,
    // without the steps' sentences and changes.
    enum class Keep : std::uint8_t { everything, facts };

    // search is the session's search replayed.
    Walkthrough(const Session& s, const SearchReplay& search, Keep keep = Keep::everything);
    // The walkthrough keeps the session it is made of: a temporary one
    // would not outlive it.
    Walkthrough(Session&& s, const SearchReplay& search, Keep keep = Keep::everything) = delete;

    const Session& session() const { return sessionRead; }
    const std::vector<WalkStep>& steps() const { return walk; }
    const std::vector<WalkChange>& changes() const { return changed; }
    // The index of the first step of a chapter (every chapter has one).
    std::size_t chapterStart(WalkChapter chapter) const;

    // The sentence of step k, whole in itself: "dfs(g, 0), dfs 5, entry 1
    // of 1 (w = 1): 5a. hasCycle() is false; 5b. wasVisited[1] is false, so
    // fromVertex[1] = 0 and dfs(g, 1) is called: the tree edge 0 to 1."
    std::string_view sentence(std::size_t k) const;
    // Step k's changes in the program's names: "wasVisited[3] = true,
    // onStack[3] = true"; empty for none.
    std::string changesText(std::size_t k) const;
    // The line of a dfs frame, as the page lists the calls: "dfs(g, 0): at
    // entry 1 of its list, 0 → 1"; entry -1 for none reached yet.
    std::string frameText(int vertex, int entry) const;

    // The lines the search and the report printed, from the search's
    // announcement on, as the transcript holds them (the program's own
    // text where the transcript lacks one).
    const std::vector<std::string>& output() const { return printedLines; }
    // Where each line of the session's output belongs, for a reader that
    // follows the session line by line: the step that printed line i of
    // output() (its first byte, for the line of the cycle). What entry
    // printed belongs to the step of its pass (WalkStep::pass): the pass's
    // prompt, replies and listing, whose line of vertex v is v's list as
    // the changes up to that step have drawn it.
    std::size_t outputStep(std::size_t i) const { return printedBy[i]; }

    // Pass i in the words the page shows: what was typed (or why nothing
    // is shown), the pair read, and the program's reply.
    std::string passTyped(std::size_t i) const;
    bool passTypedAbsent(std::size_t i) const;
    std::string passPair(std::size_t i) const;
    std::string passReply(std::size_t i) const;

    // The search's facts. The role of entry k of vid's list once the search
    // is over.
    EdgeRole role(int vid, std::size_t k) const { return roles[vid][k]; }
    // 1 for the first vertex dfs entered, and so on, before the stop; 0 for
    // one entered only after the cycle was found, as a root of a search
    // that stopped at once (the root loop enters every vertex).
    int discoveryNumber(int vid) const { return numberOf[vid]; }
    // Whether dfs entered vid as a root before the stop.
    bool isRoot(int vid) const { return numberOf[vid] > 0 && rootBeforeStop[vid]; }
    // Every vertex in the order dfs entered it, the roots entered after the
    // stop among them.
    const std::vector<int>& discoveryOrder() const { return discovered; }
    // The roots dfs entered after the stop, in order.
    const std::vector<int>& rootsAfterStop() const { return lateRoots; }
    // The vertices in the order they reached dfs 6; for a DAG, every vertex.
    const std::vector<int>& finishingOrder() const { return finished; }
    // Of them, those that finished after the stop.
    const std::vector<int>& finishedAfterStop() const { return lateFinished; }
    // The vertices whose dfs returned at dfs 5a after the stop, in order.
    const std::vector<int>& returnedAtStop() const { return returned; }
    // For a DAG, the finishing order reversed; empty with a cycle.
    const std::vector<int>& topologicalOrder() const { return topological; }
    // The vertices whose onStack is true when the search ends.
    const std::vector<int>& leftOnStack() const { return stillOnStack; }
    // Entries never examined: (vertex, entry number) in list order.
    const std::vector<std::pair<int, int>>& unexamined() const { return neverExamined; }
    bool hasCycle() const { return !sessionRead.cycle.empty(); }
    // The step at which dfs met the edge that closed the cycle and printed
    // its cycle-found line; steps().size() for a DAG.
    std::size_t cycleStep() const { return cycleAt; }
    // That edge; {-1, -1, -1} for a DAG.
    WalkEdge closingEdge() const { return closing; }
    // The edges of the cycle in its direction; empty for a DAG.
    const std::vector<WalkEdge>& cycleEdges() const { return onCycle; }
    // cycleFound once the search is over, bottom first.
    const std::vector<int>& cycleFound() const { return pushedCycle; }
    // The summary, a sentence a line.
    const std::vector<std::string>& summary() const { return summaryLines; }

private:
    void addStep(WalkStep step);
    void say(const std::string& sentence);
    void change(WalkChange::What what, int vertex, int value, int entry = -1);
    // The program's output as the step leaves it (the walk itself writes
    // nothing): a line it printed, then more of that line shown.
    void recordPrinted(const std::string& line);
    void recordMorePrinted(std::uint32_t length);
    void makeEntry();
    // Returns the calls under way when the cycle closed, in words.
    std::string makeSearch(const std::vector<SearchEvent>& events);
    // The search's own state while its steps are made.
    struct SearchWalk {
        std::vector<int> examined;  // per vertex, the entries of its list examined so far
        std::vector<bool> stacked;  // per vertex, onStack
        std::vector<WalkFrame> frames;
        std::string callsAtCycle;
        bool stopped = false;
        int reached = 0;
    };
    static WalkStep searchStep(const SearchEvent& e);
    void startSearch();
    void searchRoot(const SearchEvent& e, const SearchWalk& at);
    void searchEnter(const SearchEvent& e, SearchWalk& at);
    void searchEdge(const SearchEvent& e, SearchWalk& at);
    void searchStop(const SearchEvent& e, SearchWalk& at);
    void searchLeave(const SearchEvent& e, SearchWalk& at);
    void searchReturnAtStop(const SearchEvent& e, SearchWalk& at);
    void endSearch(const SearchWalk& at);
    void makeReport();
    void makeSummary(const std::string& callsAtCycle);
    std::string passSentence(std::size_t i) const;

    const Session& sessionRead;
    const bool words;
    std::vector<WalkStep> walk;
    std::vector<WalkChange> changed;
    std::string sentences;
    std::vector<std::string> printedLines;
    std::vector<std::size_t> printedBy;
    std::size_t starts[walkChapterCount] = {0, 0, 0};
    std::vector<std::vector<EdgeRole>> roles;
    std::vector<int> numberOf;
    std::vector<bool> rootBeforeStop;
    std::vector<int> discovered;
    std::vector<int> lateRoots;
    std::vector<int> finished;
    std::vector<int> lateFinished;
    std::vector<int> returned;
    std::vector<int> topological;
    std::vector<int> stillOnStack;
    std::vector<std::pair<int, int>> neverExamined;
    std::size_t cycleAt = static_cast<std::size_t>(-1);
    WalkEdge closing = {-1, -1, -1};
    std::vector<WalkEdge> onCycle;
    std::vector<int> pushedCycle;
    std::vector<std::string> summaryLines;
    // While steps are made: the output of the step being made.
    int outputLines = 0;
    std::uint32_t lastLength = 0;
};

#endif
