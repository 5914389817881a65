// One event of the search that directed-cycles ran, as the companion records
// it from the core's own DirectedCycle: what the walkthrough tells, step by
// step, and what the page shows. The events of one search, in its order,
// form a std::vector<SearchEvent>; see SearchReplay::events().
#ifndef DIRECTED_CYCLES_DOT_SEARCH_EVENT_H
#define DIRECTED_CYCLES_DOT_SEARCH_EVENT_H

#include "search_observer.h"

struct SearchEvent {
    enum class Kind {
        rootTaken,     // vertex: a root, not reached yet, that a search starts from
        rootPassed,    // vertex: a root passed over, reached by an earlier search
        discovered,    // vertex: reached, through the tree edge from -> vertex, or as a root (from -1)
        edgeExamined,  // the edge from -> to of vertex's list (vertex is from), and its end
        finished,      // vertex: its list examined to its end; it leaves the path
        cycleStopped,  // the edge from -> to closed the cycle at vertex (to); nothing more is examined
        returnedAtStop,  // vertex: its search returned with entries unexamined, after the stop
    };

    Kind kind;
    int vertex;
    // The edge of the event, where it has one; -1 for both otherwise.
    int from;
    int to;
    // What the edge found at its head: for edgeExamined; newVertex for the
    // tree edge of discovered, onPath for cycleStopped.
    EdgeEnd end;
};

#endif
