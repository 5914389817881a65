// Replays on the graph of a session's last listing the search that
// directed-cycles ran: the core's own DirectedCycle, on lists in the same
// insertion order, so with the same roots, the same order and the same stop
// once the cycle is found. Every event of that search is recorded as the
// core reports it; the walk model (walkthrough.h) reads its facts off them.
// The replay must report the session's own verdict and cycle. O(V + E) time
// and memory.
#ifndef DIRECTED_CYCLES_DOT_SEARCH_REPLAY_H
#define DIRECTED_CYCLES_DOT_SEARCH_REPLAY_H

#include <vector>

#include "reader/session.h"
#include "walk/search_event.h"

class SearchReplay {
public:
    // Throws Unreadable where the search finds another verdict or cycle
    // than the session reports.
    explicit SearchReplay(const Session& s);

    // Every event of the search, in its order, the returns at the stop
    // (returnedAtStop) among them.
    const std::vector<SearchEvent>& events() const { return recorded; }

private:
    std::vector<SearchEvent> recorded;
};

#endif
