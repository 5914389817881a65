#include "walk/walk_state.h"

#include <string>

namespace {

// A stack of calls longer than this is written as its outermost frame and
// its innermost ones.
constexpr std::size_t wholeStack = 12;
constexpr std::size_t stackTail = 10;

std::string number(int n) {
    return std::to_string(n);
}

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
    const WalkStep& step = walk.steps()[k];
    const std::vector<WalkChange>& changes = walk.changes();
    for (std::uint32_t i = step.changesBegin; i < step.changesEnd; ++i) {
        const WalkChange& c = changes[i];
        switch (c.what) {
        case WalkChange::What::wasVisited:
            visited[c.vertex] = c.value != 0;
            break;
        case WalkChange::What::fromVertex:
            from[c.vertex] = c.value;
            break;
        case WalkChange::What::onStack:
            stacked[c.vertex] = c.value != 0;
            break;
        case WalkChange::What::cycleFound:
            pushed.push_back(c.value);
            break;
        case WalkChange::What::copyStack:
            copy.pop_back();
            break;
        case WalkChange::What::listAppend:
            drawn[c.vertex].push_back(c.value);
            break;
        }
    }
    switch (step.frame) {
    case WalkFrame::none:
        break;
    case WalkFrame::push:
        calls.push_back({step.vertex, -1});
        break;
    case WalkFrame::reach:
        calls.back().entry = step.entry;
        break;
    case WalkFrame::pop:
        calls.pop_back();
        break;
    }
    if (step.action == WalkAction::arraysCleared) {
        allocated = true;
    } else if (step.action == WalkAction::copied) {
        copy = pushed;
    }
}

std::string WalkState::callsText() const {
    if (calls.empty()) {
        return "none";
    }
    std::string text;
    auto frame = [](const Frame& f) {
        return "dfs(g, " + number(f.vertex) + ")" + (f.entry >= 0 ? " at entry " + number(f.entry + 1) : "");
    };
    std::size_t first = 0;
    if (calls.size() > wholeStack) {
        text += frame(calls[0]) + ", ... " + number(static_cast<int>(calls.size() - stackTail - 1)) + " more, ";
        first = calls.size() - stackTail;
    }
    for (std::size_t i = first; i < calls.size(); ++i) {
        text += (i > first ? ", " : "") + frame(calls[i]);
    }
    return text;
}

std::string WalkState::arraysText() const {
    const int n = static_cast<int>(visited.size());
    std::string a = "wasVisited:";
    std::string b = "fromVertex:";
    std::string c = "onStack:";
    for (int v = 0; v < n; ++v) {
        const char* sep = v > 0 ? "," : "";
        a += sep + (" " + number(v) + " " + bit(visited[v]));
        b += sep + (" " + number(v) + " " + number(from[v]));
        c += sep + (" " + number(v) + " " + bit(stacked[v]));
    }
    if (n == 0) {
        return "wasVisited, fromVertex and onStack: no entry.";
    }
    return a + ". " + b + ". " + c + ".";
}
