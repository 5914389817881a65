// The state of a walkthrough once its steps up to one have happened: the
// search's arrays, the dfs calls under way, cycleFound and copyStack, the
// lists drawn. --steps follows it to write the calls and the arrays.
#ifndef DIRECTED_CYCLES_DOT_WALK_STATE_H
#define DIRECTED_CYCLES_DOT_WALK_STATE_H

#include <cstddef>
#include <string>
#include <vector>

#include "walk/walkthrough.h"

// The state once steps 0 to k of a walkthrough have happened, brought up
// to date one step at a time: O(changes of the step) each, and O(V) to
// start. Entries of the arrays the search has not yet allocated read as
// cleared.
class WalkState {
public:
    struct Frame {
        int vertex;
        int entry;  // the entry of its list reached, -1 for none yet
    };

    explicit WalkState(const Walkthrough& walk);

    // Applies step k, the step after the last applied.
    void apply(std::size_t k);

    // "dfs(g, 0) at entry 1, dfs(g, 1)": the frames, outermost first, each
    // with the entry of its list reached, counted from 1; "none"; a stack
    // of more than 12 as its outermost and its last 10.
    std::string callsText() const;
    // "wasVisited: 0 true, 1 false; fromVertex: ...; onStack: ...".
    std::string arraysText() const;

    const std::vector<bool>& wasVisited() const { return visited; }
    const std::vector<int>& fromVertex() const { return from; }
    const std::vector<bool>& onStack() const { return stacked; }
    const std::vector<Frame>& frames() const { return calls; }
    // Bottom first.
    const std::vector<int>& cycleFound() const { return pushed; }
    // Bottom first: what is left of copyStack.
    const std::vector<int>& copyStack() const { return copy; }
    bool hasCycle() const { return !pushed.empty(); }
    // Whether the search's arrays exist yet.
    bool arraysMade() const { return allocated; }
    // The adjacency lists drawn so far.
    const std::vector<std::vector<int>>& lists() const { return drawn; }

private:
    const Walkthrough& walk;
    bool allocated = false;
    std::vector<bool> visited;
    std::vector<int> from;
    std::vector<bool> stacked;
    std::vector<Frame> calls;
    std::vector<int> pushed;
    std::vector<int> copy;
    std::vector<std::vector<int>> drawn;
};

#endif
