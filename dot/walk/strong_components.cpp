/*
 * Finds strongly connected components in one depth-first pass, with two stacks: path holds the
 * calls a recursive version would have open, stack the vertices not yet given a component. A
 * vertex leaves path once its list is exhausted, but leaves stack only together with its whole
 * component.
 */
#include "walk/strong_components.h"

#include <algorithm>
#include <cstddef>

namespace {

struct Frame {
    int vid;
    std::size_t next;  // the entry of vid's list to examine next
};

}  // namespace

std::vector<int> strongComponents(const std::vector<std::vector<int>>& lists) {
    const int n = static_cast<int>(lists.size());
    std::vector<int> index(n, -1);  // order of discovery; -1 before
    std::vector<int> low(n, 0);     // the smallest index reachable through the vertex's subtree
    std::vector<bool> onStack(n, false);
    std::vector<int> stack;         // vertices whose component is still open
    std::vector<Frame> path;
    std::vector<int> component(n, -1);
    int counter = 0;
    for (int root = 0; root < n; ++root) {
        if (index[root] >= 0) {
            continue;
        }
        path.push_back({root, 0});
        index[root] = low[root] = counter++;
        stack.push_back(root);
        onStack[root] = true;
        while (!path.empty()) {
            const int v = path.back().vid;
            const std::vector<int>& list = lists[v];
            if (path.back().next < list.size()) {
                const int w = list[path.back().next++];
                if (index[w] < 0) {
                    index[w] = low[w] = counter++;
                    stack.push_back(w);
                    onStack[w] = true;
                    path.push_back({w, 0});
                } else if (onStack[w]) {
                    // Only a vertex still on the stack counts: one already given a component
                    // cannot reach v, so its index must not lower low[v].
                    low[v] = std::min(low[v], index[w]);
                }
                continue;
            }
            path.pop_back();
            if (!path.empty()) {
                const int parent = path.back().vid;
                // This stands in for the return of a recursive call. With lists 0: 1, 1: 2 and 2:
                // 0, the entry 0 sets low[2] to 0, which passes to 1 and then to 0, so only 0 has
                // low equal to index and all three map to 0.
                low[parent] = std::min(low[parent], low[v]);
            }
            if (low[v] == index[v]) {
                // v heads a component: it and everything above it on the stack.
                const auto first = std::find(stack.rbegin(), stack.rend(), v).base() - 1;
                const int smallest = *std::min_element(first, stack.end());
                for (auto it = first; it != stack.end(); ++it) {
                    component[*it] = smallest;
                    onStack[*it] = false;
                }
                stack.erase(first, stack.end());
            }
        }
    }
    return component;
}
