/*
 * Turns a session and the replayed events of its search into one list of numbered steps, and
 * serves that list as text and data. The constructor does all the building: makeEntry, makeSearch,
 * makeReport and makeSummary run in that order, because they append to the same vector of steps
 * and the later ones read what the earlier ones gathered. A step is first added with addStep; say,
 * change and recordPrinted then attach to the step at the back, as ranges into shared buffers.
 * Without words, sentences and changes are dropped, while steps, roles, orders and printed lines
 * are still kept. The free functions give the enumerators their names and word the lines of the
 * program.
 */
#include "walk/walkthrough.h"

#include <algorithm>
#include <cstddef>

#include "dialogue_texts.h"

namespace {

using Action = WalkAction;
using What = WalkChange::What;
using Kind = SearchEvent::Kind;

// A stack of calls longer than this is written as its outermost frame and
// its innermost ones.
constexpr std::size_t wholeStack = 12;
// Has to stay below wholeStack: walkCallsText subtracts it, and one more, from an unsigned size. A
// stack of 13 calls reads as its first frame, "... 2 more", and its last 10.
constexpr std::size_t stackTail = 10;
// Likewise a list, and what is left of copyStack.
constexpr std::size_t wholeList = 12;
// No larger than wholeList, or the unsigned subtraction in listingLine would wrap round.
constexpr std::size_t listTail = 10;

const char* const arrow = " \u2192 ";

// Two overloads, so that ids and container sizes each match one exactly. A long long or a
// std::uint32_t would be ambiguous between them, which is why counted calls std::to_string itself.
std::string number(int n) {
    return std::to_string(n);
}

std::string number(std::size_t n) {
    return std::to_string(n);
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Writes the ids whole, however many there are: {2, 3, 4} gives "2, 3, 4", and an empty list gives
// the word in none. A caller that repeats it for a shrinking or growing list has to shorten it
// itself, as makeReport does for copyStack.
std::string idList(const std::vector<int>& ids, const char* none = "none") {
    if (ids.empty()) {
        return none;
    }
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += (i > 0 ? ", " : "") + number(ids[i]);
    }
    return text;
}

// Serves two purposes: the finishing order reversed is a topological order, and the cycle as it is
// popped, reversed, is the order in which it was pushed.
std::vector<int> reversed(const std::vector<int>& ids) {
    return std::vector<int>(ids.rbegin(), ids.rend());
}

// The singular is for exactly 1, so zero takes the plural: "0 edges", "1 edge", "2 edges".
std::string counted(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string ordinal(int n) {
    // 11, 12 and 13 take "th" in any hundred, so the last two digits are tested before the last
    // one: 21 gives "21st", 11 gives "11th" and 112 gives "112th".
    const int tens = n % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th" : n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    return number(n) + suffix;
}

// A list's line as printAdj prints it once its first length entries are
// in; a long one as its start and its last entries, so that telling a list
// grown one entry at a time stays linear.
std::string listingLine(int v, const std::vector<int>& list, std::size_t length) {
    std::string text = "\"" + number(v) + texts::listingArrow;
    // With 13 entries first is 3: the line shows entry 0, "(2 more)" for entries 1 and 2, then the
    // 10 from index 3 on. With 12 or fewer first is 0 and the whole prefix is written. length must
    // not exceed the size of the list.
    const std::size_t first = length > wholeList ? length - listTail : 0;
    if (first > 0) {
        text += number(list[0]) + texts::idSeparator + "... (" + number(static_cast<int>(first) - 1) + " more)" +
                texts::idSeparator;
    }
    for (std::size_t i = first; i < length; ++i) {
        text += number(list[i]) + texts::idSeparator;
    }
    return text + "\"";
}

// WalkChange carries its value as an int, so the truth values of the arrays come back here as 0 or
// 1.
std::string bit(int value) {
    return value != 0 ? "true" : "false";
}

// The line as the transcript holds it, or the program's text.
std::string orText(const std::string& line, const std::string& text) {
    return line.empty() ? text : line;
}

// Keeps the separator after the last id, as the printing loop leaves it: 2, 3, 2 gives "2, 3, 2,
// ". makeReport counts each pop as the digits plus two bytes, which adds up to exactly this
// length.
std::string cycleLineText(const std::vector<int>& cycle) {
    std::string text;
    for (const int v : cycle) {
        text += number(v) + ", ";
    }
    return text;
}

// The two words for one program line: a bare identifier and the label of the step in main, the
// constructor or dfs. walkLineName and walkLineLabel find the pair by the numeric value of the
// WalkLine, so a new or moved enumerator needs the same change in the table.
struct LineWords {
    const char* name;
    const char* label;
};

// In the order of WalkLine.
const LineWords lineWords[walkLineCount] = {
    {"readCount", "main 1-7"},     {"readPair", "main 8a-8b"},     {"leaveEntry", "main 8c"},
    {"addPair", "main 8d"},        {"searchStart", "report 1-2"},  {"construct", "constructor"},
    {"rootLoop", "root loop"},     {"enter", "dfs 1-4"},           {"step5a", "dfs 5a"},
    {"step5b", "dfs 5b"},          {"step5c", "dfs 5c"},           {"step5d", "dfs 5d"},
    {"step6", "dfs 6"},            {"getCycle", "report 3-4"},     {"printNotDag", "report 4a-4b"},
    {"popCycle", "report 4c"},     {"endCycleLine", "report 4d"},  {"printDag", "report 5"},
};

// What main says on reading N.
std::string countSentence(const Session& s) {
    const std::string o = number(s.vertexCount);
    std::string text = "main reads N = " + o;
    if (s.echoed) {
        text += " (typed " + quoted(s.typedCount) + ")";
    }
    // The note names the largest id, not the count: N = 3 prints 2, and N = 0 prints -1.
    text += ", prints \"" + std::string(texts::noteStart) + number(s.vertexCount - 1) + texts::noteEnd +
            "\" and builds g = Graph(" + o + ", true): " + counted(s.vertexCount, "vertex", "vertices") +
            ", every list empty.";
    if (s.vertexCount == 0) {
        text += " With no vertex every pair of ids is out of bounds.";
    }
    return text;
}

// Listings that do not follow one from another, or edges with no pair
// read: the entry cannot be told pair by pair.
bool entryUntold(const Session& s) {
    // An entry without passes can still be told when no list has an edge, since nothing was added
    // then. Edges without passes have no origin to tell, so makeEntry falls back to one step that
    // takes all lists at once.
    bool anyEdge = false;
    for (const std::vector<int>& list : s.lists) {
        anyEdge = anyEdge || !list.empty();
    }
    return !s.entryTold || (s.passes.empty() && anyEdge);
}

long long pairsAdded(const Session& s) {
    long long added = 0;
    for (const EntryPass& q : s.passes) {
        // The comparison adds 1 for a pass that appended an edge and 0 for any other.
        added += q.outcome == EntryPass::Outcome::added;
    }
    return added;
}

// The step of pass i; length holds how long each list has grown so far.
WalkStep passStep(const EntryPass& p, std::size_t i, std::vector<int>& length) {
    // Starts as the step of an added pair; the switch then changes only what differs for the other
    // outcomes.
    WalkStep step{WalkChapter::entry, WalkLine::addPair, Action::pairAdded};
    step.pass = static_cast<int>(i);
    step.vertex = p.x;
    step.other = p.y;
    switch (p.outcome) {
    case EntryPass::Outcome::added:
        // The old length is the index of the new entry, and the increment readies the count for
        // the next pair with the same x: the first edge of a list gets entry 0, the second entry
        // 1. x indexes length in this case alone, because a refused x may be out of range.
        step.entry = length[p.x]++;
        step.currentEntryOf = p.x;
        step.currentEntry = step.entry;
        break;
    case EntryPass::Outcome::outOfBounds:
        step.action = Action::pairOutOfBounds;
        break;
    case EntryPass::Outcome::selfLoop:
        step.action = Action::pairSelfLoop;
        break;
    case EntryPass::Outcome::duplicate:
        step.action = Action::pairDuplicate;
        break;
    case EntryPass::Outcome::ended:
        step.action = Action::entryEnded;
        step.line = WalkLine::leaveEntry;
        // The pass that ends the entry loop adds no edge and names no vertex, so both ids are
        // cleared to -1.
        step.vertex = step.other = -1;
        break;
    }
    return step;
}

// What the step of a pass says, after how the pass came to its pair.
std::string passStepSentence(const Session& s, const EntryPass& p, const WalkStep& step, const std::string& came,
                             long long added) {
    const std::string v = number(p.x);
    const std::string o = number(p.y);
    const std::string pair = came + "x = " + v + ", y = " + o;
    const char* const unchanged = "; printAdj prints the lists unchanged. Nothing is drawn.";
    switch (p.outcome) {
    case EntryPass::Outcome::added:
        // The lists of the session are the final ones, but a list only grows at its end, so its
        // first step.entry + 1 entries are the list as it stood after this pair. For entry 0 that
        // is the "1st" entry and a line of one id.
        return pair + ": addEdge appends " + o + " to " + v + "'s list as its " + ordinal(step.entry + 1) +
               " entry, and printAdj prints the lists, " + v + "'s line now " +
               listingLine(p.x, s.lists[p.x], step.entry + 1) + ". The edge " + v + " to " + o + " is drawn.";
    case EntryPass::Outcome::outOfBounds:
        // With no vertex the range would read "from 0 to -1", so that case has its own words.
        return pair + ": addEdge refuses it, " +
               (s.vertexCount > 0 ? "an id is not from 0 to " + number(s.vertexCount - 1) : "g has no vertex") +
               ": " + quoted(p.message) + unchanged;
    case EntryPass::Outcome::selfLoop:
        return pair + ": addEdge refuses it as a self loop: " + quoted(p.message) + unchanged;
    case EntryPass::Outcome::duplicate:
        return pair + ": addAdj refuses it, " + o + " is already in " + v + "'s list: " + quoted(p.message) +
               unchanged;
    case EntryPass::Outcome::ended:
        break;
    }
    std::string text = came;
    // passSentence says nothing about piped input for the pass that ends the entry, so it is said
    // here.
    if (p.typed.empty() && !s.echoed) {
        text += "input piped, and no listing followed: ";
    }
    // The pass that ended the loop is counted out: 5 passes with 3 edges added leave 5 - 1 - 3 = 1
    // pair refused.
    const long long refused = static_cast<long long>(s.passes.size()) - 1 - added;
    return text + "a negative id (or the end of input) leaves the entry loop. " +
           counted(added, "edge was", "edges were") + " added and " + counted(refused, "pair", "pairs") +
           " refused.";
}

}  // namespace

std::string walkLineText(WalkLine line) {
    const std::string q = "\"";
    // The last enumerator breaks out to the return after the switch, so each path returns a value,
    // and without a default a compiler can warn of an enumerator that has no case. The name
    // functions below are built the same way.
    switch (line) {
    case WalkLine::readCount:
        return "main: print the title, read N, print " + q + texts::noteStart + q + " N - 1 " + q + texts::noteEnd +
               q + "; g = Graph(N, true)";
    case WalkLine::readPair:
        return "8a-8b. print the prompt; x = getIntegerInput(); y = getIntegerInput()";
    case WalkLine::leaveEntry:
        return "8c. if x < 0 or y < 0: leave the entry loop";
    case WalkLine::addPair:
        return "8d. g.addEdge(x, y): refuse x or y not from 0 to N - 1, then x = y; else addAdj(x, y): refuse y "
               "already in x's list, else append y to it; then g.printAdj()";
    case WalkLine::searchStart:
        // The doubled backslash puts the two characters \n into the text, as the program's source
        // shows them, and not a line break.
        return "main: print " + q + "\\n" + texts::searchStart + q + "; dc = DirectedCycle(&g)";
    case WalkLine::construct:
        return "DirectedCycle(g): cycleFound empty; wasVisited[i] = false, fromVertex[i] = -1, onStack[i] = false "
               "for every i";
    case WalkLine::rootLoop:
        return "for vid = 0 .. g->vertexCount() - 1: if wasVisited[vid] is false, dfs(g, vid)";
    case WalkLine::enter:
        return "dfs(g, vid) 1. if vid is not from 0 to g->vertexCount() - 1: print that it is out of bounds, "
               "return; 2-4. wasVisited[vid] = true; vList = g->getAdjVertices(vid); onStack[vid] = true";
    case WalkLine::step5a:
        return "5. for each entry tv of vList, head to tail: 5a. if hasCycle() (cycleFound is not empty), return "
               "at once";
    case WalkLine::step5b:
        return "5b. w = tv->id; if wasVisited[w] is false: fromVertex[w] = vid, then dfs(g, w)";
    case WalkLine::step5c:
        // The pushes start and end with w, so cycleFound holds the first vertex of the cycle
        // twice; searchStop tells one step per push and relies on that.
        return "5c. else if onStack[w]: print " + q + texts::cycleFoundStart + q + " w " + q + texts::cycleFoundEnd +
               q + "; push w; for x = vid while x != w, x = fromVertex[x]: push x; push w";
    case WalkLine::step5d:
        return "5d. else: nothing (w is finished)";
    case WalkLine::step6:
        return "6. onStack[vid] = false; return";
    case WalkLine::getCycle:
        return "main: copyStack = dc.getCycle(); if dc.hasCycle():";
    case WalkLine::printNotDag:
        return "print " + q + texts::cycleVerdict + q + ", then " + q + texts::cycleIntro + q;
    case WalkLine::popCycle:
        return "while copyStack is not empty: print its top and \", \", then pop";
    case WalkLine::endCycleLine:
        return "print a line end";
    case WalkLine::printDag:
        break;
    }
    return "else: print " + q + texts::dagVerdict + q;
}

const char* walkLineLabel(WalkLine line) {
    // Needs the enumerators to count from 0 in the order of the table; nothing checks the index at
    // run time.
    return lineWords[static_cast<int>(line)].label;
}

const char* walkLineName(WalkLine line) {
    return lineWords[static_cast<int>(line)].name;
}

// The chapters have three wordings: this one is a single lower-case word, walkChapterHeading is
// capitalised to stand alone, and walkChapterWords fits inside a sentence.
const char* walkChapterName(WalkChapter chapter) {
    switch (chapter) {
    case WalkChapter::entry:
        return "entry";
    case WalkChapter::search:
        return "search";
    case WalkChapter::report:
        break;
    }
    return "report";
}

const char* walkChapterHeading(WalkChapter chapter) {
    switch (chapter) {
    case WalkChapter::entry:
        return "Entry";
    case WalkChapter::search:
        return "The search";
    case WalkChapter::report:
        break;
    }
    return "The report";
}

const char* walkChapterWords(WalkChapter chapter) {
    switch (chapter) {
    case WalkChapter::entry:
        return "entry";
    case WalkChapter::search:
        return "the search";
    case WalkChapter::report:
        break;
    }
    return "the report";
}

// Each string is spelled as its enumerator but does not follow a rename by itself, so the two have
// to be changed together.
const char* walkActionName(WalkAction action) {
    switch (action) {
    case Action::countRead:
        return "countRead";
    case Action::pairAdded:
        return "pairAdded";
    case Action::pairOutOfBounds:
        return "pairOutOfBounds";
    case Action::pairSelfLoop:
        return "pairSelfLoop";
    case Action::pairDuplicate:
        return "pairDuplicate";
    case Action::entryEnded:
        return "entryEnded";
    case Action::listsTaken:
        return "listsTaken";
    case Action::searchAnnounced:
        return "searchAnnounced";
    case Action::arraysCleared:
        return "arraysCleared";
    case Action::rootTaken:
        return "rootTaken";
    case Action::rootPassed:
        return "rootPassed";
    case Action::rootsDone:
        return "rootsDone";
    case Action::entered:
        return "entered";
    case Action::treeEdge:
        return "treeEdge";
    case Action::finishedEdge:
        return "finishedEdge";
    case Action::cycleEdge:
        return "cycleEdge";
    case Action::cyclePush:
        return "cyclePush";
    case Action::returnedAtStop:
        return "returnedAtStop";
    case Action::left:
        return "left";
    case Action::copied:
        return "copied";
    case Action::notDagPrinted:
        return "notDagPrinted";
    case Action::popped:
        return "popped";
    case Action::lineEnded:
        return "lineEnded";
    case Action::dagPrinted:
        break;
    }
    return "dagPrinted";
}

const char* edgeRoleName(EdgeRole role) {
    switch (role) {
    case EdgeRole::tree:
        return "tree";
    case EdgeRole::back:
        return "back";
    case EdgeRole::examined:
        return "examined";
    case EdgeRole::unexamined:
        break;
    }
    return "unexamined";
}

// The names with two words are hyphenated here, unlike the enumerators, so they cannot be derived
// from them.
const char* vertexMarkName(VertexMark mark) {
    switch (mark) {
    case VertexMark::unvisited:
        return "unvisited";
    case VertexMark::onStack:
        return "on-stack";
    case VertexMark::offStack:
        break;
    }
    return "off-stack";
}

const char* walkPanelName(WalkPanel panel) {
    switch (panel) {
    case WalkPanel::arrays:
        return "arrays";
    case WalkPanel::calls:
        return "calls";
    case WalkPanel::cycleFound:
        return "cycleFound";
    case WalkPanel::copyStack:
        return "copyStack";
    case WalkPanel::ending:
        return "ending";
    case WalkPanel::summary:
        break;
    }
    return "summary";
}

// Lists the calls from the outermost to the innermost. The cut form keeps both ends, the root and
// the calls nearest the current step, so that the text has a bounded number of frames however deep
// the search is.
std::string walkCallsText(const std::vector<WalkFrame>& calls) {
    if (calls.empty()) {
        return "none";
    }
    std::string text;
    auto frame = [](const WalkFrame& f) {
        // Entries are stored from 0 and shown from 1. A frame whose entry is -1 has not reached
        // its list yet, so it gets no "at entry".
        return "dfs(g, " + number(f.vertex) + ")" + (f.entry >= 0 ? " at entry " + number(f.entry + 1) : "");
    };
    std::size_t first = 0;
    if (calls.size() > wholeStack) {
        // The frames left out are all but the first and the last 10: with 15 calls the text says
        // "... 4 more" and goes on with index 5.
        text += frame(calls[0]) + ", ... " + number(static_cast<int>(calls.size() - stackTail - 1)) + " more, ";
        first = calls.size() - stackTail;
    }
    for (std::size_t i = first; i < calls.size(); ++i) {
        // The separator depends on first, not on 0, because the cut text already ends with a comma
        // and a space.
        text += (i > first ? ", " : "") + frame(calls[i]);
    }
    return text;
}

Walkthrough::Walkthrough(const Session& s, const SearchReplay& search, Keep keep)
    : sessionRead(s), words(keep == Keep::everything) {
    const int n = s.vertexCount;
    roles.resize(n);
    for (int v = 0; v < n; ++v) {
        // roles runs parallel to the lists: roles[v][k] belongs to entry k of v's list. Each entry
        // starts as unexamined, and searchEdge overwrites those the search reached, so what is
        // left after makeSearch was never looked at.
        roles[v].assign(s.lists[v].size(), EdgeRole::unexamined);
    }
    numberOf.assign(n, 0);
    rootBeforeStop.assign(n, false);
    // Room for one step per event and per pass, two per value of the cycle (its push and its pop)
    // and the fixed steps around them. It only saves reallocations; the steps are right without
    // it.
    walk.reserve(search.events().size() + s.passes.size() + s.cycle.size() * 2 + 8);
    makeEntry();
    // The size before a chapter is built is the index of its first step, so these two lines have
    // to stay directly before makeSearch and makeReport.
    starts[1] = walk.size();
    const std::string callsAtCycle = makeSearch(search.events());
    starts[2] = walk.size();
    makeReport();
    // searchEdge sets cycleAt at the edge that closes the cycle. The cap keeps it at most one past
    // the last step when no edge did.
    cycleAt = std::min(cycleAt, walk.size());
    for (int v = 0; v < n; ++v) {
        for (std::size_t k = 0; k < s.lists[v].size(); ++k) {
            // Collected by vertex and then by place in the list, which is the order the summary
            // names them in.
            if (roles[v][k] == EdgeRole::unexamined) {
                neverExamined.emplace_back(v, static_cast<int>(k));
            }
        }
    }
    if (s.cycle.empty()) {
        // Without a cycle the head of each edge finishes before its tail, so the reversed
        // finishing order puts each tail first. With a cycle no such order exists, and topological
        // stays empty.
        topological = reversed(finished);
    }
    // Written as i + 1 < size so that an empty cycle runs no pass; size() - 1 would wrap to a huge
    // number. The cycle 2, 3, 4, 2 gives the three edges 2 to 3, 3 to 4 and 4 to 2.
    for (std::size_t i = 0; i + 1 < s.cycle.size(); ++i) {
        const int from = s.cycle[i];
        const std::vector<int>& list = s.lists[from];
        // TranscriptReader refuses a cycle with an edge that is not in the listing, so for a
        // session it read the search finds an entry, and the difference is its index in the list.
        const auto at = std::find(list.begin(), list.end(), s.cycle[i + 1]);
        onCycle.push_back({from, s.cycle[i + 1], static_cast<int>(at - list.begin())});
    }
    // Comes last, because the summary quotes the final number of steps and reads topological and
    // neverExamined.
    makeSummary(callsAtCycle);
}

std::size_t Walkthrough::chapterStart(WalkChapter chapter) const {
    return starts[static_cast<int>(chapter)];
}

std::string_view Walkthrough::sentence(std::size_t k) const {
    // The view is made before substr is taken: substr on the string itself would return a
    // temporary, and the result would dangle. The view points into sentences, so it is good only
    // while this walkthrough lives unchanged. It is empty for a step about which nothing was said.
    return std::string_view(sentences).substr(walk[k].sentenceBegin, walk[k].sentenceEnd - walk[k].sentenceBegin);
}

// Stamps the step with its number, counted from 1 where the index counts from 0, and with empty
// ranges at the current ends of the buffers. The output counters are carried over, so a step that
// prints nothing still tells how much output stood at that moment. The step is copied in, so
// callers have to fill its fields before the call.
void Walkthrough::addStep(WalkStep step) {
    step.number = static_cast<std::uint32_t>(walk.size() + 1);
    step.changesBegin = step.changesEnd = static_cast<std::uint32_t>(changed.size());
    step.outputLines = outputLines;
    step.lastLength = lastLength;
    step.sentenceBegin = step.sentenceEnd = sentences.size();
    walk.push_back(step);
}

// Sentences, changes and output belong to the step added last.
void Walkthrough::say(const std::string& sentence) {
    if (!words) {
        return;
    }
    // Moves only the end of the range, so a second call for the same step would lengthen its
    // sentence.
    sentences += sentence;
    walk.back().sentenceEnd = sentences.size();
}

void Walkthrough::change(What what, int vertex, int value, int entry) {
    if (!words) {
        return;
    }
    // The changes of a step have to lie side by side, since the step keeps only where they begin
    // and end. They do, because a change always goes to the step at the back.
    changed.push_back({what, vertex, value, entry});
    walk.back().changesEnd = static_cast<std::uint32_t>(changed.size());
}

void Walkthrough::recordPrinted(const std::string& line) {
    // printedLines and printedBy grow together: line i was printed by the step with index
    // printedBy[i]. Both are kept without words too. The members outputLines and lastLength are
    // updated along with the step, because addStep copies them into the steps that follow.
    printedLines.push_back(line);
    printedBy.push_back(walk.size() - 1);
    outputLines = static_cast<int>(printedLines.size());
    lastLength = static_cast<std::uint32_t>(line.size());
    walk.back().outputLines = outputLines;
    walk.back().lastLength = lastLength;
    walk.back().printed = true;
}

// length more bytes of the last line printed, as far as it goes.
void Walkthrough::recordMorePrinted(std::uint32_t length) {
    const std::uint32_t whole = static_cast<std::uint32_t>(printedLines.back().size());
    // The cap matters for a line taken from the transcript, which need not be as long as the
    // pieces counted for it.
    lastLength = std::min(whole, lastLength + length);
    walk.back().lastLength = lastLength;
    walk.back().printed = true;
}

// "Pair 2: typed "0 1"; ": how the pass came to the pair it read.
std::string Walkthrough::passSentence(std::size_t i) const {
    const Session& s = sessionRead;
    const EntryPass& p = s.passes[i];
    // Each part ends with a separator, because passStepSentence puts the pair or the reason for
    // leaving directly after it.
    std::string pair = "Pair " + number(i + 1) + ": ";
    if (!p.typed.empty()) {
        pair += "typed ";
        for (std::size_t t = 0; t < p.typed.size(); ++t) {
            pair += (t > 0 ? ", then " : "") + quoted(p.typed[t]);
        }
        pair += "; ";
    } else if (s.echoed) {
        pair += "nothing typed after this prompt, so read from what was typed before; ";
    } else if (p.outcome != EntryPass::Outcome::ended) {
        // Only the program's reply reveals a piped pair: an added one shows in the listing, a
        // refused one in its message. The pass that ended the loop has neither, so it is left to
        // passStepSentence.
        pair += std::string("input piped, so the pair is known from the ") +
                (p.outcome == EntryPass::Outcome::added ? "listing" : "message") + " that followed; ";
    }
    if (p.retries > 0) {
        pair += quoted(texts::notAnInteger) + " printed " +
                (p.retries == 1 ? std::string("once") : number(p.retries) + " times") +
                " (a token that is not an int, with the rest of its line, discarded); ";
    }
    return pair;
}

std::string Walkthrough::passTyped(std::size_t i) const {
    const EntryPass& p = sessionRead.passes[i];
    // A pass with nothing typed gets a remark in brackets in place of the input; passTypedAbsent
    // tells a caller which of the two it holds.
    if (p.typed.empty()) {
        return sessionRead.echoed
                   ? "(nothing typed on this line: the pair was read from what was typed before)"
                   : "(not in the transcript: the input was piped, so the pair is known from the program's reply)";
    }
    std::string text;
    for (std::size_t t = 0; t < p.typed.size(); ++t) {
        text += (t > 0 ? "\n" : "") + p.typed[t];
    }
    return text;
}

bool Walkthrough::passTypedAbsent(std::size_t i) const {
    return sessionRead.passes[i].typed.empty();
}

std::string Walkthrough::passPair(std::size_t i) const {
    const EntryPass& p = sessionRead.passes[i];
    if (p.outcome == EntryPass::Outcome::ended) {
        return "none";
    }
    return "x = " + number(p.x) + ", y = " + number(p.y);
}

// Puts the reply together in the order it was printed: one refusal for each token that was not an
// integer, then the message on the pair, then a remark for the listing. The pass that ended the
// loop has no listing. A line break is added only when something precedes it, so the text does not
// start with an empty line.
std::string Walkthrough::passReply(std::size_t i) const {
    const EntryPass& p = sessionRead.passes[i];
    std::string reply;
    for (int r = 0; r < p.retries; ++r) {
        reply += (reply.empty() ? "" : "\n") + std::string(texts::notAnInteger);
    }
    if (!p.message.empty()) {
        reply += (reply.empty() ? "" : "\n") + p.message;
    }
    if (p.outcome != EntryPass::Outcome::ended) {
        reply += (reply.empty() ? "" : "\n") + std::string("(then printAdj: the lists, as in the panel of the "
                                                           "adjacency lists)");
    }
    return reply.empty() ? "(nothing)" : reply;
}

std::string Walkthrough::frameText(int vertex, int entry) const {
    const std::string v = number(vertex);
    if (entry < 0) {
        return "dfs(g, " + v + "): no entry of its list reached yet";
    }
    // entry counts from 0 and has to lie within the vertex's list, which is indexed with it; the
    // text shows it counted from 1.
    return "dfs(g, " + v + "): at entry " + number(entry + 1) + " of its list, " + v + arrow +
           number(sessionRead.lists[vertex][entry]);
}

void Walkthrough::makeEntry() {
    const Session& s = sessionRead;
    WalkStep count{WalkChapter::entry, WalkLine::readCount, Action::countRead};
    // This step has no second vertex, so other carries the vertex count.
    count.other = s.vertexCount;
    addStep(count);
    say(countSentence(s));
    if (entryUntold(s)) {
        addStep({WalkChapter::entry, WalkLine::addPair, Action::listsTaken});
        say("The transcript's listings do not follow one from another, so its entry cannot be told pair by "
            "pair: the lists are those of its last listing.");
        // One step carries the appends of all the lists, so whoever follows the changes ends with
        // the same lists as after an entry told pair by pair.
        for (int v = 0; v < s.vertexCount; ++v) {
            for (std::size_t k = 0; k < s.lists[v].size(); ++k) {
                change(What::listAppend, v, s.lists[v][k], static_cast<int>(k));
            }
        }
        return;
    }
    // Counted ahead, because the last pass of the loop below already states the total.
    const long long added = pairsAdded(s);
    // The length each list has reached so far. passStep advances it, so the passes have to go
    // through it once each and in order.
    std::vector<int> length(s.vertexCount, 0);
    for (std::size_t i = 0; i < s.passes.size(); ++i) {
        const EntryPass& p = s.passes[i];
        const WalkStep step = passStep(p, i, length);
        addStep(step);
        say(passStepSentence(s, p, step, passSentence(i), added));
        if (p.outcome == EntryPass::Outcome::added) {
            // The index comes from the step, not from length, which passStep has already moved on.
            change(What::listAppend, p.x, p.y, step.entry);
        }
    }
}

// The search's steps, a handler for each kind of event, in the events'
// order; the steps before the first event and after the last apart.
std::string Walkthrough::makeSearch(const std::vector<SearchEvent>& events) {
    // Has to run before any event: it prints the first line of the output, which its own sentence
    // reads back as printedLines[0].
    startSearch();
    const std::size_t n = static_cast<std::size_t>(sessionRead.vertexCount);
    // The running state that the handlers share: how many entries of each list were examined, who
    // is on the stack, the open calls, the text of the calls at the cycle, whether the search has
    // stopped, and how many vertices were reached before that.
    SearchWalk at{std::vector<int>(n, 0), std::vector<bool>(n, false), {}, {}, false, 0};
    for (const SearchEvent& e : events) {
        switch (e.kind) {
        case Kind::rootTaken:
        case Kind::rootPassed:
            searchRoot(e, at);
            break;
        case Kind::discovered:
            searchEnter(e, at);
            break;
        case Kind::edgeExamined:
            searchEdge(e, at);
            break;
        case Kind::cycleStopped:
            searchStop(e, at);
            break;
        case Kind::finished:
            searchLeave(e, at);
            break;
        case Kind::returnedAtStop:
            searchReturnAtStop(e, at);
            break;
        }
    }
    endSearch(at);
    // Stays empty when no edge closed a cycle; makeSummary uses it only for a session that has
    // one.
    return at.callsAtCycle;
}

// A step at the root loop with the event's vertex as the current one. searchRoot uses it nearly as
// it is; the other handlers that call it replace the line and the action.
WalkStep Walkthrough::searchStep(const SearchEvent& e) {
    WalkStep step{WalkChapter::search, WalkLine::rootLoop, Action::rootTaken};
    step.vertex = e.vertex;
    step.currentVertex = e.vertex;
    return step;
}

void Walkthrough::startSearch() {
    const Session& s = sessionRead;
    const int n = s.vertexCount;
    addStep({WalkChapter::search, WalkLine::searchStart, Action::searchAnnounced});
    recordPrinted(orText(s.searchStartLine, texts::searchStart));
    // words is tested before the call because the argument would be put together even though say
    // then drops it. The other steps of the search do the same, as there may be many of them.
    if (words) say("main prints " + quoted(printedLines[0]) +
        " and builds dc = DirectedCycle(&g): the whole search runs in the constructor.");
    // For a change that shows or hides, value is the panel and the vertex is -1.
    change(What::show, -1, static_cast<int>(WalkPanel::calls));
    addStep({WalkChapter::search, WalkLine::construct, Action::arraysCleared});
    // Without a vertex the ranges would read [0..-1], so the sentence names none.
    if (n == 0) {
        if (words) say("DirectedCycle(&g): cycleFound empty; g has no vertex, so the arrays have no entry.");
    } else {
        const std::string last = number(n - 1);
        if (words) say("DirectedCycle(&g): cycleFound empty; wasVisited, fromVertex and onStack get " +
            counted(n, "entry", "entries") + " each: wasVisited[0.." + last + "] = false, fromVertex[0.." + last +
            "] = -1, onStack[0.." + last + "] = false.");
    }
    change(What::show, -1, static_cast<int>(WalkPanel::arrays));
    change(What::show, -1, static_cast<int>(WalkPanel::cycleFound));
    change(What::hasCycle, -1, 0);
    for (int v = 0; v < n; ++v) {
        // One change per vertex, so this step alone costs time linear in the vertex count.
        change(What::mark, v, static_cast<int>(VertexMark::unvisited));
    }
}

void Walkthrough::searchRoot(const SearchEvent& e, const SearchWalk& at) {
    WalkStep step = searchStep(e);
    const std::string v = number(e.vertex);
    if (e.kind == Kind::rootTaken) {
        addStep(step);
        // The root loop does not test hasCycle(), so it goes on calling dfs for unvisited vertices
        // after the cycle is found. The sentence says so, since a reader would expect the search
        // to be over.
        if (words) say("Root loop, vid = " + v + ": wasVisited[" + v + "] is false, so dfs(g, " + v + ") is called" +
            (at.stopped ? ", though hasCycle() is already true." : "."));
        return;
    }
    step.action = Action::rootPassed;
    addStep(step);
    if (words) say("Root loop, vid = " + v + ": wasVisited[" + v + "] is true, so dfs is not called.");
}

void Walkthrough::searchEnter(const SearchEvent& e, SearchWalk& at) {
    WalkStep step = searchStep(e);
    const std::string v = number(e.vertex);
    step.line = WalkLine::enter;
    step.action = Action::entered;
    step.other = e.from;
    addStep(step);
    if (words) {
        const std::vector<int>& list = sessionRead.lists[e.vertex];
        std::string text = "dfs(g, " + v + ") " +
                           (e.from < 0 ? "called as a root" : "called by dfs(g, " + number(e.from) + ")") +
                           ", dfs 1-4: " + v + " is in bounds, so it is marked visited and on the stack; vList = " +
                           v + "'s list: " + (list.empty() ? "empty" : idList(list)) + ".";
        // After the stop no edge is examined, so a vertex can only be entered as a root. With an
        // empty list it finishes normally; otherwise dfs 5a sends it back before its first entry.
        if (at.stopped) {
            text += list.empty() ? " Its list is empty, so the loop of dfs 5 does not run."
                                 : " hasCycle() is true, so it will return at dfs 5a before its first entry.";
        }
        say(text);
    }
    change(What::wasVisited, e.vertex, 1);
    change(What::onStack, e.vertex, 1);
    change(What::call, e.vertex, -1);
    change(What::mark, e.vertex, static_cast<int>(VertexMark::onStack));
    // The frame opens with entry -1, which means none of the list reached yet; searchEdge sets it
    // when an entry is examined.
    at.frames.push_back({e.vertex, -1});
    at.stacked[e.vertex] = true;
    discovered.push_back(e.vertex);
    if (!at.stopped) {
        // The numbers start at 1, so the 0 set in the constructor keeps meaning that the vertex
        // was not reached before the stop. Vertices entered later go to lateRoots and keep that 0,
        // though they do count in discovered.
        numberOf[e.vertex] = ++at.reached;
        rootBeforeStop[e.vertex] = e.from < 0;
    } else {
        lateRoots.push_back(e.vertex);
    }
}

void Walkthrough::searchEdge(const SearchEvent& e, SearchWalk& at) {
    const Session& s = sessionRead;
    WalkStep step = searchStep(e);
    const std::string v = number(e.vertex);
    const std::string o = number(e.to);
    // The events do not carry the index of the entry. It is counted here instead, which works
    // because dfs goes through a list from head to tail with one event per entry.
    const int k = at.examined[e.from]++;
    step.other = e.to;
    step.entry = k;
    step.currentEntryOf = e.from;
    step.currentEntry = k;
    // The beginning shared by the three outcomes. hasCycle() is false in each of them, since
    // otherwise dfs 5a would have returned before looking at the entry.
    const std::string text = !words ? std::string() : "dfs(g, " + v + "), dfs 5, entry " + number(k + 1) +
                                                           " of " + number(s.lists[e.from].size()) + " (w = " +
                                                           o + "): 5a. hasCycle() is false; ";
    EdgeRole role = EdgeRole::examined;
    switch (e.end) {
    case EdgeEnd::newVertex:
        step.line = WalkLine::step5b;
        step.action = Action::treeEdge;
        role = EdgeRole::tree;
        addStep(step);
        if (words) say(text + "5b. wasVisited[" + o + "] is false, so fromVertex[" + o + "] = " + v + " and dfs(g, " +
            o + ") is called: the tree edge " + v + " to " + o + ".");
        change(What::fromVertex, e.to, e.from);
        break;
    case EdgeEnd::finished:
        step.line = WalkLine::step5d;
        step.action = Action::finishedEdge;
        addStep(step);
        if (words) say(text + "5d. wasVisited[" + o + "] is true and onStack[" + o + "] is false: " + o +
            " is finished, nothing to do.");
        break;
    case EdgeEnd::onPath:
        step.line = WalkLine::step5c;
        step.action = Action::cycleEdge;
        role = EdgeRole::back;
        // Taken before addStep, so it is the index of the step about to be added; its number is
        // cycleAt + 1.
        cycleAt = walk.size();
        addStep(step);
        recordPrinted(orText(s.cycleFoundLine, texts::cycleFoundStart + o + texts::cycleFoundEnd));
        if (words) say(text + "5c. wasVisited[" + o + "] and onStack[" + o + "] are true: the edge " + v + " to " + o +
            " closes a cycle, and dfs prints " + quoted(printedLines.back()) + ".");
        break;
    }
    roles[e.from][k] = role;
    change(What::reach, e.from, e.to, k);
    change(What::role, e.from, static_cast<int>(role), k);
    // The innermost frame is the call whose list is being read, so it is the one that moves on.
    // This comes before the calls are written below, so that their text shows the entry that
    // closed the cycle.
    at.frames.back().entry = k;
    if (e.end == EdgeEnd::onPath) {
        closing = {e.from, e.to, k};
        std::vector<int> path;
        for (const WalkFrame& f : at.frames) {
            path.push_back(f.vertex);
        }
        // Has to be captured now: the returns at the stop pop these frames one after another. The
        // path is the vertices of the open calls, outermost first.
        at.callsAtCycle = walkCallsText(at.frames) + "; the path of the search then: " + idList(path);
    }
}

// The pushes, bottom first: the cycle as the report pops it, reversed; the
// stop names the edge that closed it.
void Walkthrough::searchStop(const SearchEvent& e, SearchWalk& at) {
    // From here on the handlers treat vertices as entered or finished after the stop.
    at.stopped = true;
    // For the cycle 2, 3, 4, 2, closed by the edge 4 to 2, the pushes are 2, 4, 3, 2: first w = 2,
    // then x = vid = 4, then x = fromVertex[4] = 3, and at fromVertex[3] = 2 the loop ends and w
    // is pushed again. SearchReplay has checked that the session's cycle is the one the search
    // found, so it is not empty here and size() - 1 below does not wrap.
    pushedCycle = reversed(sessionRead.cycle);
    const int vid = e.from;
    const std::size_t last = pushedCycle.size() - 1;
    const std::string w = number(e.to);
    for (std::size_t i = 0; i < pushedCycle.size(); ++i) {
        const std::string o = number(pushedCycle[i]);
        WalkStep push{WalkChapter::search, WalkLine::step5c, Action::cyclePush};
        push.vertex = vid;
        push.other = pushedCycle[i];
        push.currentVertex = vid;
        addStep(push);
        if (i == 0) {
            if (words) say("push w = " + o + " onto cycleFound; hasCycle() is now true.");
        } else if (i < last) {
            // The first x is vid itself; each later one is the fromVertex of the value pushed
            // before it.
            if (words) say((i == 1 ? "x = vid = " + number(vid) : "x = fromVertex[" + number(pushedCycle[i - 1]) +
                                                           "] = " + o) +
                ", not w = " + w + ": push " + o + ".");
        } else {
            if (words) say("x = fromVertex[" + number(pushedCycle[i - 1]) + "] = " + o + " = w: the loop ends; push w = " +
                o + " again. cycleFound from the bottom: " + idList(pushedCycle) +
                "; popped from the top it is " + idList(sessionRead.cycle) + ", in the direction of the edges.");
        }
        change(What::cycleFound, -1, pushedCycle[i]);
        // hasCycle() only asks whether cycleFound is empty, so the first push already turns it
        // true, while the loop is still running.
        if (i == 0) {
            change(What::hasCycle, -1, 1);
        }
    }
}

void Walkthrough::searchLeave(const SearchEvent& e, SearchWalk& at) {
    WalkStep step = searchStep(e);
    const std::string v = number(e.vertex);
    step.line = WalkLine::step6;
    step.action = Action::left;
    addStep(step);
    // Appended before the sentence is built, because the size of finished is the place this vertex
    // takes in the order.
    finished.push_back(e.vertex);
    if (at.stopped) {
        lateFinished.push_back(e.vertex);
    }
    const std::string whole = sessionRead.lists[e.vertex].empty() ? "its list is empty" : "no entry of its list is left";
    if (words) say("dfs(g, " + v + "): " + whole + ", so dfs 6: onStack[" + v + "] = false, and it returns. " + v +
        " is finished, the " + ordinal(static_cast<int>(finished.size())) + " to finish.");
    change(What::onStack, e.vertex, 0);
    change(What::ret, e.vertex, -1);
    change(What::mark, e.vertex, static_cast<int>(VertexMark::offStack));
    at.frames.pop_back();
    // The one place where a vertex leaves the stack, matching dfs 6; searchReturnAtStop leaves the
    // flag set.
    at.stacked[e.vertex] = false;
}

void Walkthrough::searchReturnAtStop(const SearchEvent& e, SearchWalk& at) {
    WalkStep step = searchStep(e);
    const std::string v = number(e.vertex);
    step.line = WalkLine::step5a;
    step.action = Action::returnedAtStop;
    // The count of examined entries is also the index of the first one not examined. If entry 0 of
    // 3 closed the cycle, this is 1, and the sentence says "before entry 2 of 3".
    step.entry = at.examined[e.vertex];
    addStep(step);
    returned.push_back(e.vertex);
    const std::string next = number(step.entry + 1);
    if (words) say("dfs(g, " + v + "), dfs 5a before entry " + next + " of " + number(sessionRead.lists[e.vertex].size()) +
        ": hasCycle() is true, so it returns at once; onStack[" + v + "] stays true and its entries from " +
        next + " on are never examined.");
    change(What::ret, e.vertex, -1);
    // The call is gone, but at.stacked stays true and no change to onStack is recorded, because
    // dfs 5a returns without reaching step 6. endSearch gathers these vertices.
    at.frames.pop_back();
}

void Walkthrough::endSearch(const SearchWalk& at) {
    const int n = sessionRead.vertexCount;
    for (int v = 0; v < n; ++v) {
        // Vertices are gathered in increasing order, not in the order of the path. Without a stop
        // each one that was entered has also left, so the list is empty.
        if (at.stacked[v]) {
            stillOnStack.push_back(v);
        }
    }
    WalkStep done{WalkChapter::search, WalkLine::rootLoop, Action::rootsDone};
    done.other = n;
    addStep(done);
    if (words) {
        std::string text = "Root loop, vid = " + number(n) + ": not below g->vertexCount(), so the loop ends and the "
                           "constructor returns.";
        if (!stillOnStack.empty()) {
            text += " onStack is left true for " + idList(stillOnStack) + ".";
        }
        say(text);
    }
}

void Walkthrough::makeReport() {
    const Session& s = sessionRead;
    addStep({WalkChapter::report, WalkLine::getCycle, Action::copied});
    change(What::hide, -1, static_cast<int>(WalkPanel::calls));
    change(What::show, -1, static_cast<int>(WalkPanel::copyStack));
    change(What::show, -1, static_cast<int>(WalkPanel::ending));
    // One change stands for the whole copy of cycleFound, where the pops below are recorded one by
    // one.
    change(What::copyFilled, -1, -1);
    if (s.cycle.empty()) {
        say("main: copyStack = dc.getCycle(), a copy of cycleFound, empty; dc.hasCycle() is false.");
        addStep({WalkChapter::report, WalkLine::printDag, Action::dagPrinted});
        recordPrinted(orText(s.verdictLine, texts::dagVerdict));
        say("dc.hasCycle() is false, so main prints " + quoted(printedLines.back()) + ".");
        return;
    }
    say("main: copyStack = dc.getCycle(), a copy of cycleFound (from the bottom: " + idList(pushedCycle) + "; " +
        number(s.cycle.front()) + " on top); dc.hasCycle() is true.");
    addStep({WalkChapter::report, WalkLine::printNotDag, Action::notDagPrinted});
    recordPrinted(orText(s.verdictLine, texts::cycleVerdict));
    say("main prints " + quoted(printedLines.back()) + ".");
    // The same program line gets a second step, since it prints two lines and each step here
    // records one.
    addStep({WalkChapter::report, WalkLine::printNotDag, Action::notDagPrinted});
    recordPrinted(orText(s.introLine, texts::cycleIntro));
    say("main prints " + quoted(printedLines.back()) + ".");
    for (std::size_t i = 0; i < s.cycle.size(); ++i) {
        WalkStep pop{WalkChapter::report, WalkLine::popCycle, Action::popped};
        // The cycle is stored in the order of the pops, so value i is the top of copyStack at pass
        // i.
        pop.other = s.cycle[i];
        pop.currentVertex = s.cycle[i];
        addStep(pop);
        // Left: the cycle's values after this one, the last on top.
        const std::size_t left = s.cycle.size() - i - 1;
        std::string now = "empty";
        if (left > wholeList) {
            // Above 12 values only the count and the next top are told; writing the rest at each
            // pop would make the text grow with the square of the cycle's length.
            now = "holds " + number(left) + " values, " + number(s.cycle[i + 1]) + " on top";
        } else if (left > 0) {
            // What is left is the beginning of the pushes: for pushes 2, 4, 3, 2 the first pop
            // leaves 2, 4, 3, with 3 on top. left is below the full size, so the range stays
            // inside pushedCycle.
            now = "holds " + idList(std::vector<int>(pushedCycle.begin(), pushedCycle.begin() +
                                                                              static_cast<std::ptrdiff_t>(left))) +
                  " from the bottom";
        }
        say("copyStack is not empty: main prints its top, " + number(s.cycle[i]) + ", and \", \", then pops it; "
            "copyStack now " + now + ".");
        change(What::copyStack, -1, s.cycle[i]);
        const std::uint32_t piece = static_cast<std::uint32_t>(number(s.cycle[i]).size() + 2);
        // The line is recorded whole at the first pop and then uncovered piece by piece.
        // recordPrinted counts it as fully shown, so lastLength goes back to 0 before the first
        // piece is added: the cycle 2, 3, 4, 2 shows 3, 6, 9 and 12 bytes.
        if (i == 0) {
            recordPrinted(orText(s.cycleLine, cycleLineText(s.cycle)));
            lastLength = 0;
        }
        recordMorePrinted(piece);
    }
    addStep({WalkChapter::report, WalkLine::endCycleLine, Action::lineEnded});
    // Sets the shown length to the whole line, also when the pieces did not add up to it.
    lastLength = static_cast<std::uint32_t>(printedLines.back().size());
    walk.back().lastLength = lastLength;
    walk.back().printed = true;
    say("copyStack is empty: the loop ends and main ends the line " + quoted(printedLines.back()) + ": the cycle " +
        idList(s.cycle) + ".");
}

void Walkthrough::makeSummary(const std::string& callsAtCycle) {
    const Session& s = sessionRead;
    // No step is added for the summary, so this change belongs to the last step of the report.
    change(What::show, -1, static_cast<int>(WalkPanel::summary));
    std::vector<std::string>& lines = summaryLines;
    if (s.cycle.empty()) {
        lines.push_back("Verdict: a DAG, printed at step " + number(walk.size()) + ".");
    } else {
        // The last steps are one pop per value of the cycle and the line end. With 30 steps and
        // the cycle 2, 3, 4, 2 the pops are steps 26 to 29 and the line end is step 30, so the
        // range is 30 - 4 to 30.
        lines.push_back("Verdict: not a DAG; the report prints the cycle " + idList(s.cycle) + " at steps " +
                        number(walk.size() - s.cycle.size()) + " to " + number(walk.size()) + ".");
    }
    lines.push_back("Discovery order (dfs entered them): " + idList(discovered) + ".");
    lines.push_back("Finishing order (dfs 6 reached): " + idList(finished) + ".");
    if (s.cycle.empty()) {
        lines.push_back("Topological order, the finishing order reversed: " + idList(topological) + ".");
    } else {
        lines.push_back("The cycle: " + idList(s.cycle) + ", closed at step " + number(cycleAt + 1) +
                        " by the edge " + number(closing.from) + " to " + number(closing.to) +
                        ", which printed the cycle-found line; the calls then: " + callsAtCycle + ".");
        lines.push_back("Entered as roots after the stop: " + idList(lateRoots) + ".");
        lines.push_back("onStack left true at the end: " + idList(stillOnStack) + ".");
        lines.push_back("Only one cycle is reported: once cycleFound is not empty, no edge is examined after the one "
                        "that closed it. After the stop, a dfs with entries of its list left returns at dfs 5a "
                        "before the next (here: " + idList(returned) + "); one whose list has run out reaches dfs 6 "
                        "and finishes (here: " + idList(lateFinished) + ").");
    }
    long long edges = 0;
    for (const std::vector<int>& l : s.lists) {
        edges += static_cast<long long>(l.size());
    }
    // Tested first, because a graph without edges also leaves neverExamined empty, and "every
    // entry was examined" would then say nothing.
    if (edges == 0) {
        lines.push_back("No list has an entry: no edge to examine.");
    } else if (neverExamined.empty()) {
        lines.push_back("Every entry of every list was examined.");
    } else {
        std::string text = "Entries never examined: ";
        for (std::size_t i = 0; i < neverExamined.size(); ++i) {
            const int v = neverExamined[i].first;
            // The pair holds the vertex and the index in its list, so the head of the edge is
            // looked up in the list.
            text += (i > 0 ? ", " : "") + number(v) + " to " + number(s.lists[v][neverExamined[i].second]);
        }
        lines.push_back(text + ".");
    }
}

std::string Walkthrough::changesText(std::size_t k) const {
    const WalkStep& step = walk[k];
    std::string text;
    // The range is empty for a step without changes, and for all steps when the walkthrough was
    // built without words; the result is then an empty string.
    for (std::uint32_t i = step.changesBegin; i < step.changesEnd; ++i) {
        const WalkChange& c = changed[i];
        if (!c.ofProgram()) {
            continue;
        }
        // Added after the filter above, so changes that are skipped leave no stray comma behind.
        text += text.empty() ? "" : ", ";
        const std::string v = number(c.vertex);
        switch (c.what) {
        case What::wasVisited:
            text += "wasVisited[" + v + "] = " + bit(c.value);
            break;
        case What::fromVertex:
            text += "fromVertex[" + v + "] = " + number(c.value);
            break;
        case What::onStack:
            text += "onStack[" + v + "] = " + bit(c.value);
            break;
        case What::cycleFound:
            text += "push " + number(c.value) + " onto cycleFound";
            break;
        case What::copyStack:
            text += "pop " + number(c.value) + " from copyStack";
            break;
        case What::listAppend:
            text += number(c.value) + " appended to " + v + "'s list";
            break;
        default:
            break;
        }
    }
    return text;
}
