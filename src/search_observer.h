// The events of DirectedCycle's depth-first search, in the order the search
// meets them, for a caller that wants to watch it (a replay, a
// walkthrough). Without an observer the search reports nothing and costs
// nothing more.
//
// For each vertex vid = 0, 1, ... the constructor either takes it as a root
// (rootTaken, then discovered with from -1) or passes it over (rootPassed)
// because an earlier search reached it. Each list entry the search examines
// gives edgeExamined(from, to, end): a tree edge (end newVertex) is followed
// at once by discovered(to, from); an edge to a vertex on the current path
// (end onPath) records the cycle and is followed by cycleStopped(from, to). A
// vertex whose list has been examined to its end gives finished(vid).
// Once the cycle is recorded no further edge is examined: going back up
// the path, a vertex finishes only where the edge it left by was the last
// of its list, and each of the others returns at once (returnedAtStop),
// keeping its onStack mark; the roots taken after it are discovered, and
// finished where their list is empty, else returned at once.
#ifndef DIRECTED_CYCLES_SEARCH_OBSERVER_H
#define DIRECTED_CYCLES_SEARCH_OBSERVER_H

// What the search found at the end of an edge it examined.
enum class EdgeEnd {
    newVertex,  // not reached before: a tree edge, the search goes down it
    finished,   // reached before and finished: nothing to do
    onPath,     // on the current path: the edge closes a cycle
};

class SearchObserver {
public:
    virtual ~SearchObserver() = default;

    virtual void rootTaken(int vid) = 0;
    virtual void rootPassed(int vid) = 0;
    // from is -1 for a root.
    virtual void discovered(int vid, int from) = 0;
    virtual void edgeExamined(int from, int to, EdgeEnd end) = 0;
    virtual void finished(int vid) = 0;
    // The edge from -> to closed the cycle, which is recorded now; the
    // search examines nothing more.
    virtual void cycleStopped(int from, int to) = 0;
    // vid's search returns with entries of its list unexamined, as the
    // cycle is recorded; onStack[vid] stays true. An observer that does not
    // follow the search past the stop may leave it out.
    virtual void returnedAtStop(int /*vid*/) {}
};

#endif
