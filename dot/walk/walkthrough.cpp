#include "walk/walkthrough.h"

#include <algorithm>
#include <cstddef>

#include "dialogue_texts.h"

namespace {

using Action = WalkAction;
using What = WalkChange::What;
using Role = SearchReplay::EdgeRole;

// A stack of calls longer than this is written as its outermost frame and
// its innermost ones.
constexpr std::size_t wholeStack = 12;
constexpr std::size_t stackTail = 10;
// Likewise a list, and what is left of copyStack.
constexpr std::size_t wholeList = 12;
constexpr std::size_t listTail = 10;

struct LineWords {
    const char* label;
    const char* text;
};

// In the order of WalkLine.
const LineWords lineWords[walkLineCount] = {
    {"main 1-7", "main: print the title, read N, print \"NOTE: All vertex IDs must be from zero to \" N - 1 "
             "\" (inclusive)\"; g = Graph(N, true)"},
    {"8a-8b", "8a-8b. print the prompt; x = getIntegerInput(); y = getIntegerInput()"},
    {"8c", "8c. if x < 0 or y < 0: leave the entry loop"},
    {"8d", "8d. g.addEdge(x, y); g.printAdj()"},
    {"report 1-2", "main: print \"\\nReady to perform cycle search?\"; dc = DirectedCycle(&g)"},
    {"constructor", "DirectedCycle(g): cycleFound empty; wasVisited[i] = false, fromVertex[i] = -1, "
                    "onStack[i] = false for every i"},
    {"root loop", "for vid = 0 .. g->vertexCount() - 1: if wasVisited[vid] is false, dfs(g, vid)"},
    {"1-4", "dfs(g, vid) 1-4. wasVisited[vid] = true; vList = g->getAdjVertices(vid); onStack[vid] = true"},
    {"5a", "5. for each entry tv of vList, head to tail: 5a. if hasCycle(), return at once"},
    {"5b", "5b. w = tv->id; if wasVisited[w] is false: fromVertex[w] = vid, then dfs(g, w)"},
    {"5c", "5c. else if onStack[w]: print \"dfs(): vertex \" w \" is a repeat - cycle found!\"; push w; "
           "for x = vid while x != w, x = fromVertex[x]: push x; push w"},
    {"5d", "5d. else: nothing (w is finished)"},
    {"6", "6. onStack[vid] = false; return"},
    {"report 3-4", "main: copyStack = dc.getCycle(); if dc.hasCycle():"},
    {"report 4a-4b", "print \"This graph is not a DAG\", then \"... because I found least one cycle: \""},
    {"report 4c", "while copyStack is not empty: print its top and \", \", then pop"},
    {"report 4d", "print a line end"},
    {"report 5", "else: print \"This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\""},
};

std::string number(int n) {
    return std::to_string(n);
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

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

std::string counted(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string ordinal(int n) {
    const int tens = n % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th" : n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    return number(n) + suffix;
}

// A list's line as printAdj prints it once its first length entries are
// in; a long one as its start and its last entries, so that telling a list
// grown one entry at a time stays linear.
std::string listingLine(int v, const std::vector<int>& list, std::size_t length) {
    std::string text = "\"" + number(v) + "-> ";
    const std::size_t first = length > wholeList ? length - listTail : 0;
    if (first > 0) {
        text += number(list[0]) + ", ... (" + number(static_cast<int>(first) - 1) + " more), ";
    }
    for (std::size_t i = first; i < length; ++i) {
        text += number(list[i]) + ", ";
    }
    return text + "\"";
}

std::string bit(int value) {
    return value != 0 ? "true" : "false";
}

// The line as the transcript holds it, or the program's text.
std::string orText(const std::string& line, const std::string& text) {
    return line.empty() ? text : line;
}

std::string cycleLineText(const std::vector<int>& cycle) {
    std::string text;
    for (const int v : cycle) {
        text += number(v) + ", ";
    }
    return text;
}

}  // namespace

const char* walkLineText(WalkLine line) {
    return lineWords[static_cast<int>(line)].text;
}

const char* walkLineLabel(WalkLine line) {
    return lineWords[static_cast<int>(line)].label;
}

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

Walkthrough::Walkthrough(const Session& s, const SearchReplay& _search) : sessionRead(s), search(_search) {
    walk.reserve(search.walkEvents().size() + s.passes.size() + s.cycle.size() * 2 + 8);
    makeEntry();
    starts[1] = walk.size();
    makeSearch();
    starts[2] = walk.size();
    makeReport();
    cycleAt = std::min(cycleAt, walk.size());
    const int n = s.vertexCount;
    finishedAs.assign(n, 0);
    for (std::size_t i = 0; i < search.finishingOrder().size(); ++i) {
        finishedAs[search.finishingOrder()[i]] = static_cast<int>(i) + 1;
    }
    for (int v = 0; v < n; ++v) {
        for (std::size_t k = 0; k < s.lists[v].size(); ++k) {
            if (search.role(v, k) == Role::unexamined) {
                neverExamined.emplace_back(v, static_cast<int>(k));
            }
        }
    }
}

std::size_t Walkthrough::chapterStart(WalkChapter chapter) const {
    return starts[static_cast<int>(chapter)];
}

void Walkthrough::addStep(WalkStep step) {
    step.changesBegin = step.changesEnd = static_cast<std::uint32_t>(changed.size());
    step.outputLines = outputLines;
    step.lastLength = lastLength;
    walk.push_back(step);
    printedNow = false;
}

// Changes and output belong to the step added last.
void Walkthrough::change(What what, int vertex, int value) {
    changed.push_back({what, vertex, value});
    walk.back().changesEnd = static_cast<std::uint32_t>(changed.size());
}

void Walkthrough::print(const std::string& line) {
    printedLines.push_back(line);
    outputLines = static_cast<int>(printedLines.size());
    lastLength = static_cast<std::uint32_t>(line.size());
    walk.back().outputLines = outputLines;
    walk.back().lastLength = lastLength;
    walk.back().printed = true;
}

// length more bytes of the last line printed, as far as it goes.
void Walkthrough::printMore(std::uint32_t length) {
    const std::uint32_t whole = static_cast<std::uint32_t>(printedLines.back().size());
    lastLength = std::min(whole, lastLength + length);
    walk.back().lastLength = lastLength;
    walk.back().printed = true;
}

void Walkthrough::makeEntry() {
    const Session& s = sessionRead;
    WalkStep count{WalkChapter::entry, WalkLine::readCount, Action::countRead};
    count.other = s.vertexCount;
    addStep(count);
    bool anyEdge = false;
    for (const std::vector<int>& list : s.lists) {
        anyEdge = anyEdge || !list.empty();
    }
    if (!s.entryTold || (s.passes.empty() && anyEdge)) {
        addStep({WalkChapter::entry, WalkLine::addPair, Action::listsTaken});
        for (int v = 0; v < s.vertexCount; ++v) {
            for (const int w : s.lists[v]) {
                change(What::listAppend, v, w);
            }
        }
        return;
    }
    std::vector<int> length(s.vertexCount, 0);
    for (std::size_t i = 0; i < s.passes.size(); ++i) {
        const EntryPass& p = s.passes[i];
        WalkStep step{WalkChapter::entry, WalkLine::addPair, Action::pairAdded};
        step.pass = static_cast<int>(i);
        step.vertex = p.x;
        step.other = p.y;
        switch (p.outcome) {
        case EntryPass::Outcome::added:
            step.entry = length[p.x]++;
            addStep(step);
            change(What::listAppend, p.x, p.y);
            continue;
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
            break;
        }
        addStep(step);
    }
}

void Walkthrough::makeSearch() {
    const Session& s = sessionRead;
    addStep({WalkChapter::search, WalkLine::searchStart, Action::searchAnnounced});
    print(orText(s.searchStartLine, texts::searchStart));
    addStep({WalkChapter::search, WalkLine::construct, Action::arraysCleared});

    using Kind = SearchEvent::Kind;
    const std::vector<SearchEvent>& events = search.walkEvents();
    // Per vertex, the entries of its list examined so far.
    std::vector<int> examined(s.vertexCount, 0);
    std::vector<bool> stacked(s.vertexCount, false);
    bool stopped = false;
    for (const SearchEvent& e : events) {
        WalkStep step{WalkChapter::search, WalkLine::rootLoop, Action::rootTaken};
        step.vertex = e.vertex;
        switch (e.kind) {
        case Kind::rootTaken:
            addStep(step);
            break;
        case Kind::rootPassed:
            step.action = Action::rootPassed;
            addStep(step);
            break;
        case Kind::discovered:
            step.line = WalkLine::enter;
            step.action = Action::entered;
            step.other = e.from;
            step.frame = WalkFrame::push;
            addStep(step);
            change(What::wasVisited, e.vertex, 1);
            change(What::onStack, e.vertex, 1);
            stacked[e.vertex] = true;
            if (!stopped) {
                discovered.push_back(e.vertex);
            } else {
                lateRoots.push_back(e.vertex);
            }
            break;
        case Kind::edgeExamined:
            step.other = e.to;
            step.entry = examined[e.from]++;
            step.frame = WalkFrame::reach;
            switch (e.end) {
            case EdgeEnd::newVertex:
                step.line = WalkLine::step5b;
                step.action = Action::treeEdge;
                step.role = Role::tree;
                addStep(step);
                change(What::fromVertex, e.to, e.from);
                break;
            case EdgeEnd::finished:
                step.line = WalkLine::step5d;
                step.action = Action::finishedEdge;
                step.role = Role::examined;
                addStep(step);
                break;
            case EdgeEnd::onPath:
                step.line = WalkLine::step5c;
                step.action = Action::cycleEdge;
                step.role = Role::back;
                cycleAt = walk.size();
                addStep(step);
                print(orText(s.cycleFoundLine, texts::cycleFoundStart + number(e.to) + texts::cycleFoundEnd));
                break;
            }
            break;
        case Kind::cycleStopped: {
            // The pushes, bottom first: the cycle as the report pops it, reversed.
            stopped = true;
            const int vid = walk.back().vertex;
            for (auto v = s.cycle.rbegin(); v != s.cycle.rend(); ++v) {
                WalkStep push{WalkChapter::search, WalkLine::step5c, Action::cyclePush};
                push.vertex = vid;
                push.other = *v;
                addStep(push);
                change(What::cycleFound, -1, *v);
            }
            break;
        }
        case Kind::finished:
            step.line = WalkLine::step6;
            step.action = Action::left;
            step.frame = WalkFrame::pop;
            addStep(step);
            change(What::onStack, e.vertex, 0);
            stacked[e.vertex] = false;
            break;
        case Kind::returnedAtStop:
            step.line = WalkLine::step5a;
            step.action = Action::returnedAtStop;
            step.entry = examined[e.vertex];
            step.frame = WalkFrame::pop;
            addStep(step);
            break;
        }
    }
    WalkStep done{WalkChapter::search, WalkLine::rootLoop, Action::rootsDone};
    done.other = s.vertexCount;
    addStep(done);
    for (int v = 0; v < s.vertexCount; ++v) {
        if (stacked[v]) {
            stillOnStack.push_back(v);
        }
    }
}

void Walkthrough::makeReport() {
    const Session& s = sessionRead;
    addStep({WalkChapter::report, WalkLine::getCycle, Action::copied});
    if (s.cycle.empty()) {
        addStep({WalkChapter::report, WalkLine::printDag, Action::dagPrinted});
        print(orText(s.verdictLine, texts::dagVerdict));
        return;
    }
    addStep({WalkChapter::report, WalkLine::printNotDag, Action::notDagPrinted});
    print(orText(s.verdictLine, texts::cycleVerdict));
    addStep({WalkChapter::report, WalkLine::printNotDag, Action::notDagPrinted});
    print(orText(s.introLine, texts::cycleIntro));
    for (std::size_t i = 0; i < s.cycle.size(); ++i) {
        WalkStep pop{WalkChapter::report, WalkLine::popCycle, Action::popped};
        pop.other = s.cycle[i];
        addStep(pop);
        change(What::copyStack, -1, s.cycle[i]);
        const std::uint32_t piece = static_cast<std::uint32_t>(number(s.cycle[i]).size() + 2);
        if (i == 0) {
            print(orText(s.cycleLine, cycleLineText(s.cycle)));
            lastLength = 0;
        }
        printMore(piece);
    }
    addStep({WalkChapter::report, WalkLine::endCycleLine, Action::lineEnded});
    lastLength = static_cast<std::uint32_t>(printedLines.back().size());
    walk.back().lastLength = lastLength;
    walk.back().printed = true;
}

std::string Walkthrough::changesText(std::size_t k) const {
    const WalkStep& step = walk[k];
    std::string text;
    for (std::uint32_t i = step.changesBegin; i < step.changesEnd; ++i) {
        const WalkChange& c = changed[i];
        text += i > step.changesBegin ? ", " : "";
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
        }
    }
    return text;
}

std::string Walkthrough::sentence(std::size_t k) const {
    const Session& s = sessionRead;
    const WalkStep& step = walk[k];
    const std::string v = number(step.vertex);
    const std::string o = number(step.other);
    const bool afterStop = cycleAt < walk.size() && k > cycleAt;
    std::string pair;
    if (step.pass >= 0) {
        const EntryPass& p = s.passes[step.pass];
        pair = "Pair " + number(step.pass + 1) + ": ";
        if (!p.typed.empty()) {
            pair += "typed ";
            for (std::size_t i = 0; i < p.typed.size(); ++i) {
                pair += (i > 0 ? ", then " : "") + quoted(p.typed[i]);
            }
            pair += "; ";
        } else if (s.echoed) {
            pair += "nothing typed after this prompt, so read from what was typed before; ";
        } else if (p.outcome != EntryPass::Outcome::ended) {
            pair += std::string("input piped, so the pair is known from the ") +
                    (p.outcome == EntryPass::Outcome::added ? "listing" : "message") + " that followed; ";
        }
        if (p.retries > 0) {
            pair += quoted(texts::notAnInteger) + " printed " +
                    (p.retries == 1 ? std::string("once") : number(p.retries) + " times") +
                    " (a token that is not an int, with the rest of its line, discarded); ";
        }
    }
    const std::string xy = "x = " + v + ", y = " + o;
    switch (step.action) {
    case Action::countRead: {
        std::string text = "main reads N = " + o;
        if (s.echoed) {
            text += " (typed " + quoted(s.typedCount) + ")";
        }
        text += ", prints \"" + std::string(texts::noteStart) + number(s.vertexCount - 1) + texts::noteEnd +
                "\" and builds g = Graph(" + o + ", true): " + counted(s.vertexCount, "vertex", "vertices") +
                ", every list empty.";
        if (s.vertexCount == 0) {
            text += " With no vertex every pair of ids is out of bounds.";
        }
        return text;
    }
    case Action::pairAdded:
        return pair + xy + ": addEdge appends " + o + " to " + v + "'s list as its " + ordinal(step.entry + 1) +
               " entry, and printAdj prints the lists, " + v + "'s line now " +
               listingLine(step.vertex, s.lists[step.vertex], step.entry + 1) + ". The edge " + v +
               " to " + o + " is drawn.";
    case Action::pairOutOfBounds:
        return pair + xy + ": addEdge refuses it, " +
               (s.vertexCount > 0 ? "an id is not from 0 to " + number(s.vertexCount - 1) : "g has no vertex") + ": " +
               quoted(s.passes[step.pass].message) + "; printAdj prints the lists unchanged. Nothing is drawn.";
    case Action::pairSelfLoop:
        return pair + xy + ": addEdge refuses it as a self loop: " + quoted(s.passes[step.pass].message) +
               "; printAdj prints the lists unchanged. Nothing is drawn.";
    case Action::pairDuplicate:
        return pair + xy + ": addAdj refuses it, " + o + " is already in " + v + "'s list: " +
               quoted(s.passes[step.pass].message) + "; printAdj prints the lists unchanged. Nothing is drawn.";
    case Action::entryEnded: {
        const EntryPass& p = s.passes[step.pass];
        std::string text = pair;
        if (p.typed.empty() && !s.echoed) {
            text += "input piped, and no listing followed: ";
        }
        long long added = 0;
        for (const EntryPass& q : s.passes) {
            added += q.outcome == EntryPass::Outcome::added;
        }
        const long long refused = static_cast<long long>(s.passes.size()) - 1 - added;
        return text + "a negative id (or the end of input) leaves the entry loop. " +
               counted(added, "edge was", "edges were") + " added and " + counted(refused, "pair", "pairs") +
               " refused.";
    }
    case Action::listsTaken:
        return "The transcript's listings do not follow one from another, so its entry cannot be told pair by "
               "pair: the lists are those of its last listing.";
    case Action::searchAnnounced:
        return "main prints " + quoted(printedLines[0]) +
               " and builds dc = DirectedCycle(&g): the whole search runs in the constructor.";
    case Action::arraysCleared:
        if (s.vertexCount == 0) {
            return "DirectedCycle(&g): cycleFound empty; g has no vertex, so the arrays have no entry.";
        }
        return "DirectedCycle(&g): cycleFound empty; wasVisited, fromVertex and onStack get " +
               counted(s.vertexCount, "entry", "entries") + " each: wasVisited[0.." + number(s.vertexCount - 1) +
               "] = false, fromVertex[0.." + number(s.vertexCount - 1) + "] = -1, onStack[0.." +
               number(s.vertexCount - 1) + "] = false.";
    case Action::rootTaken:
        return "Root loop, vid = " + v + ": wasVisited[" + v + "] is false, so dfs(g, " + v + ") is called" +
               (afterStop ? ", though hasCycle() is already true." : ".");
    case Action::rootPassed:
        return "Root loop, vid = " + v + ": wasVisited[" + v + "] is true, so dfs is not called.";
    case Action::rootsDone: {
        std::string text = "Root loop, vid = " + o + ": not below g->vertexCount(), so the loop ends and the "
                           "constructor returns.";
        if (!stillOnStack.empty()) {
            text += " onStack is left true for " + idList(stillOnStack) + ".";
        }
        return text;
    }
    case Action::entered: {
        const std::vector<int>& list = s.lists[step.vertex];
        std::string text = "dfs(g, " + v + ") " + (step.other < 0 ? "called as a root" : "called by dfs(g, " + o + ")") +
                           ", steps 1-4: " + v + " is in bounds, so it is marked visited and on the stack; vList = " +
                           v + "'s list: " + (list.empty() ? "empty" : idList(list)) + ".";
        if (afterStop) {
            text += list.empty() ? " Its list is empty, so the loop of step 5 does not run."
                                 : " hasCycle() is true, so it will return at step 5a before its first entry.";
        }
        return text;
    }
    case Action::treeEdge:
    case Action::finishedEdge:
    case Action::cycleEdge: {
        const std::size_t length = s.lists[step.vertex].size();
        std::string text = "dfs(g, " + v + "), step 5, entry " + number(step.entry + 1) + " of " +
                           number(static_cast<int>(length)) + " (w = " + o + "): 5a. hasCycle() is false; ";
        if (step.action == Action::treeEdge) {
            return text + "5b. wasVisited[" + o + "] is false, so fromVertex[" + o + "] = " + v + " and dfs(g, " + o +
                   ") is called: the tree edge " + v + " to " + o + ".";
        }
        if (step.action == Action::finishedEdge) {
            return text + "5d. wasVisited[" + o + "] is true and onStack[" + o + "] is false: " + o +
                   " is finished, nothing to do.";
        }
        return text + "5c. wasVisited[" + o + "] and onStack[" + o + "] are true: the edge " + v + " to " + o +
               " closes a cycle, and dfs prints " + quoted(printedLines[step.outputLines - 1]) + ".";
    }
    case Action::cyclePush: {
        // The pushes of one cycle stand side by side: the first is the
        // step after the cycle-found line.
        const std::size_t i = k - cycleAt - 1;
        const std::size_t last = s.cycle.size() - 1;
        const int vid = step.vertex;
        const int w = s.cycle.front();
        if (i == 0) {
            return "push w = " + o + " onto cycleFound; hasCycle() is now true.";
        }
        if (i < last) {
            const int before = walk[k - 1].other;
            const std::string x = i == 1 ? "x = vid = " + number(vid) : "x = fromVertex[" + number(before) + "] = " + o;
            return x + ", not w = " + number(w) + ": push " + o + ".";
        }
        return "x = fromVertex[" + number(walk[k - 1].other) + "] = " + o +
               " = w: the loop ends; push w = " + o + " again. cycleFound from the bottom: " +
               idList(std::vector<int>(s.cycle.rbegin(), s.cycle.rend())) + "; popped from the top it is " +
               idList(s.cycle) + ", in the direction of the edges.";
    }
    case Action::returnedAtStop:
        return "dfs(g, " + v + "), step 5a before entry " + number(step.entry + 1) + " of " +
               number(static_cast<int>(s.lists[step.vertex].size())) +
               ": hasCycle() is true, so it returns at once; onStack[" + v + "] stays true and its entries from " +
               number(step.entry + 1) + " on are never examined.";
    case Action::left: {
        const std::string whole = s.lists[step.vertex].empty() ? "its list is empty" : "no entry of its list is left";
        return "dfs(g, " + v + "): " + whole + ", so step 6: onStack[" + v + "] = false, and it returns. " + v +
               " is finished, the " + ordinal(finishedAs[step.vertex]) + " to finish.";
    }
    case Action::copied:
        if (s.cycle.empty()) {
            return "main: copyStack = dc.getCycle(), a copy of cycleFound, empty; dc.hasCycle() is false.";
        }
        return "main: copyStack = dc.getCycle(), a copy of cycleFound (from the bottom: " +
               idList(std::vector<int>(s.cycle.rbegin(), s.cycle.rend())) + "; " + number(s.cycle.front()) +
               " on top); dc.hasCycle() is true.";
    case Action::notDagPrinted:
        return "main prints " + quoted(printedLines[step.outputLines - 1]) + ".";
    case Action::popped: {
        // Left: the cycle's values after the i + 1 popped, the last on top.
        const std::size_t left = s.cycle.size() - (k - starts[2] - 3) - 1;
        std::string now = "empty";
        if (left > wholeList) {
            now = "holds " + number(static_cast<int>(left)) + " values, " + number(s.cycle[s.cycle.size() - left]) +
                  " on top";
        } else if (left > 0) {
            now = "holds " + idList(std::vector<int>(s.cycle.rbegin(), s.cycle.rbegin() + static_cast<std::ptrdiff_t>(left))) +
                  " from the bottom";
        }
        return "copyStack is not empty: main prints its top, " + o + ", and \", \", then pops it; copyStack now " + now +
               ".";
    }
    case Action::lineEnded:
        return "copyStack is empty: the loop ends and main ends the line " + quoted(printedLines.back()) +
               ": the cycle " + idList(s.cycle) + ".";
    case Action::dagPrinted:
        return "dc.hasCycle() is false, so main prints " + quoted(printedLines.back()) + ".";
    }
    return {};
}

