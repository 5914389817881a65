/*
 * Replays the changes of a walkthrough's steps onto plain containers that stand for the search's
 * own arrays and stacks. Each change is a single assignment, push or pop, except the filling of
 * the copy, so the steps must be applied once each and in order from the first. The walkthrough is
 * held by reference and must outlive the state.
 */
#include "walk/walk_state.h"

#include <string>

namespace {

std::string bit(bool value) {
    return value ? "true" : "false";
}

}  // namespace

WalkState::WalkState(const Walkthrough& _walk) : walk(_walk) {
    const int n = walk.session().vertexCount;
    visited.assign(n, false);
    from.assign(n, -1);
    stacked.assign(n, false);
    drawn.assign(n, {});
}

void WalkState::apply(std::size_t k) {
    using What = WalkChange::What;
    const WalkStep& step = walk.steps()[k];
    const std::vector<WalkChange>& changes = walk.changes();
    for (std::uint32_t i = step.changesBegin; i < step.changesEnd; ++i) {
        const WalkChange& c = changes[i];
        switch (c.what) {
        case What::wasVisited:
            visited[c.vertex] = c.value != 0;
            break;
        case What::fromVertex:
            from[c.vertex] = c.value;
            break;
        case What::onStack:
            stacked[c.vertex] = c.value != 0;
            break;
        case What::cycleFound:
            pushed.push_back(c.value);
            break;
        // The value popped is not compared with c.value; the pop relies on copyFilled having been
        // applied before it.
        case What::copyStack:
            copy.pop_back();
            break;
        case What::listAppend:
            drawn[c.vertex].push_back(c.value);
            break;
        case What::call:
            calls.push_back({c.vertex, -1});
            break;
        case What::reach:
            // The entry belongs to the innermost call, so a call change must have come first;
            // until then that frame's entry is -1.
            calls.back().entry = c.entry;
            break;
        case What::ret:
            calls.pop_back();
            break;
        case What::copyFilled:
            copy = pushed;
            break;
        // These changes concern only the drawing and the panels, or, for hasCycle, a value that is
        // read off pushed, so there is nothing to store.
        case What::role:
        case What::mark:
        case What::hasCycle:
        case What::show:
        case What::hide:
            break;
        }
    }
}

std::string WalkState::arraysText() const {
    const int n = static_cast<int>(visited.size());
    if (n == 0) {
        return "wasVisited, fromVertex and onStack: no entry.";
    }
    std::string a = "wasVisited:";
    std::string b = "fromVertex:";
    std::string c = "onStack:";
    for (int v = 0; v < n; ++v) {
        const char* sep = v > 0 ? "," : "";
        const std::string id = " " + std::to_string(v) + " ";
        a += sep + id + bit(visited[v]);
        b += sep + id + std::to_string(from[v]);
        c += sep + id + bit(stacked[v]);
    }
    return a + ". " + b + ". " + c + ".";
}
