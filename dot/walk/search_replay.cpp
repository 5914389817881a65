#include "walk/search_replay.h"

#include <algorithm>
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

SearchReplay::SearchReplay(const Session& s)
    : session(s),
      stop(0),
      parentOf(s.vertexCount, -1),
      discoveryOf(s.vertexCount, 0),
      depthOf(s.vertexCount, 0),
      rootOf(s.vertexCount, -1),
      examined(s.vertexCount, 0) {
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
        EventRecorder recorder(all);
        const DirectedCycle dc(&g, nowhere, &recorder);
        cycle = popAll(dc.getCycle());
    }
    for (const SearchEvent& e : all) {
        if (e.kind != SearchEvent::Kind::returnedAtStop) {
            recorded.push_back(e);
        }
    }
    if (cycle != s.cycle) {
        throw Unreadable{"the report does not fit the last listing: its search finds " + describe(cycle) +
                         ", where the report has " + describe(s.cycle)};
    }

    using Kind = SearchEvent::Kind;
    stop = recorded.size();
    int reached = 0;
    for (std::size_t k = 0; k < recorded.size(); ++k) {
        const SearchEvent& e = recorded[k];
        switch (e.kind) {
        case Kind::discovered:
            parentOf[e.vertex] = e.from;
            depthOf[e.vertex] = e.from < 0 ? 1 : depthOf[e.from] + 1;
            rootOf[e.vertex] = e.from < 0 ? e.vertex : rootOf[e.from];
            // The roots entered after the stop examine nothing: no number.
            if (stop == recorded.size()) {
                discoveryOf[e.vertex] = ++reached;
            }
            break;
        case Kind::edgeExamined:
            ++examined[e.vertex];
            break;
        case Kind::finished:
            finishedInOrder.push_back(e.vertex);
            break;
        case Kind::cycleStopped:
            stop = k;
            break;
        case Kind::rootTaken:
        case Kind::rootPassed:
        case Kind::returnedAtStop:
            break;
        }
    }
}

SearchReplay::EdgeRole SearchReplay::role(int vid, std::size_t k) const {
    if (k >= examined[vid]) {
        return EdgeRole::unexamined;
    }
    const int w = session.lists[vid][k];
    if (parentOf[w] == vid) {
        return EdgeRole::tree;
    }
    if (stop < recorded.size() && recorded[stop].from == vid && recorded[stop].to == w) {
        return EdgeRole::back;
    }
    return EdgeRole::examined;
}

int SearchReplay::pathEnd(std::size_t k) const {
    const SearchEvent& e = recorded[k];
    switch (e.kind) {
    case SearchEvent::Kind::rootTaken:
    case SearchEvent::Kind::rootPassed:
        return -1;
    case SearchEvent::Kind::discovered:
    case SearchEvent::Kind::edgeExamined:
        return e.vertex;
    case SearchEvent::Kind::finished:
    case SearchEvent::Kind::returnedAtStop:
        return parentOf[e.vertex];
    case SearchEvent::Kind::cycleStopped:
        break;
    }
    return e.from;
}

std::vector<int> SearchReplay::pathAfter(std::size_t k) const {
    std::vector<int> path;
    for (int v = pathEnd(k); v >= 0; v = parentOf[v]) {
        path.push_back(v);
    }
    std::reverse(path.begin(), path.end());
    return path;
}
