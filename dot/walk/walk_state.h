// The state of a walkthrough once its steps up to one have happened: the
// search's arrays, the dfs calls under way, cycleFound and copyStack, the
// lists drawn; brought up to date one step at a time, O(changes of the
// step) each and O(V) to start. Entries of the arrays the search has not
// yet allocated read as cleared. --steps follows it to write the calls and
// the arrays.
#ifndef DIRECTED_CYCLES_DOT_WALK_STATE_H
#define DIRECTED_CYCLES_DOT_WALK_STATE_H

#include <cstddef>
#include <string>
#include <vector>

#include "walk/walkthrough.h"

class WalkState {
public:
    explicit WalkState(const Walkthrough& walk);
    // The state keeps the walkthrough it steps through.
    explicit WalkState(Walkthrough&& walk) = delete;

    // Applies step k, the step after the last applied.
    void apply(std::size_t k);

    // "dfs(g, 0) at entry 1, dfs(g, 1)", as walkCallsText.
    std::string callsText() const { return walkCallsText(calls); }
    // "wasVisited: 0 true, 1 false. fromVertex: ... onStack: ...".
    std::string arraysText() const;

    const std::vector<bool>& wasVisited() const { return visited; }
    const std::vector<int>& fromVertex() const { return from; }
    const std::vector<bool>& onStack() const { return stacked; }
    const std::vector<WalkFrame>& frames() const { return calls; }
    // Bottom first.
    const std::vector<int>& cycleFound() const { return pushed; }
    // Bottom first: what is left of copyStack.
    const std::vector<int>& copyStack() const { return copy; }
    bool hasCycle() const { return !pushed.empty(); }
    // The adjacency lists drawn so far.
    const std::vector<std::vector<int>>& lists() const { return drawn; }

private:
    const Walkthrough& walk;
    std::vector<bool> visited;
    std::vector<int> from;
    std::vector<bool> stacked;
    std::vector<WalkFrame> calls;
    std::vector<int> pushed;
    std::vector<int> copy;
    std::vector<std::vector<int>> drawn;
};

#endif
