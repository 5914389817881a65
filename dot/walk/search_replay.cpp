#include "walk/search_replay.h"

#include <ostream>
#include <string>

#include "directed_cycle.h"
#include "walk/event_recorder.h"
#include "graph.h"
#include "reader/unreadable.h"

namespace {

// "no cycle", "the cycle 2, 3, 4, 2", or, for a long one, where it starts.
std::string describe(const std::vector<int>& cycle) {
    if (cycle.empty()) {
        return "no cycle";
    }
    if (cycle.size() > 12) {
        return "a cycle of " + std::to_string(cycle.size() - 1) + " vertices through " + std::to_string(cycle[0]);
    }
    std::string text = "the cycle ";
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(cycle[i]);
    }
    return text;
}

}  // namespace

SearchReplay::SearchReplay(const Session& s) {
    const int n = s.vertexCount;
    std::vector<int> cycle;
    {
        // The core's line on the cycle found is the session's, already read.
        std::ostream nowhere(nullptr);
        // Appended in list order, each list keeps the order it was printed in.
        Graph g(n, true, nowhere);
        for (int v = 0; v < n; ++v) {
            for (const int w : s.lists[v]) {
                g.addEdge(v, w);
            }
        }
        EventRecorder recorder(recorded);
        const DirectedCycle dc(&g, nowhere, &recorder);
        cycle = popAll(dc.getCycle());
    }
    if (cycle != s.cycle) {
        throw Unreadable{"the report does not fit the last listing: its search finds " + describe(cycle) +
                         ", where the report has " + describe(s.cycle)};
    }
}
