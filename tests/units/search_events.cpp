// Runs DirectedCycle with an observer on graphs read from standard input and
// writes the events it reports, for tests/units/compare_events.py to check
// against its own model of the search. Each graph is "N M" and M pairs; its
// events follow one a line, then "end". Linear in the input.
#include <iostream>
#include <string>

#include "directed_cycle.h"
#include "event_log.h"
#include "graph.h"

int main() {
    std::ostream nowhere(nullptr);
    for (int n, m; std::cin >> n >> m;) {
        Graph g(n, true, nowhere);
        for (int i = 0, a, b; i < m && std::cin >> a >> b; ++i) {
            g.addEdge(a, b);
        }
        EventLog log;
        const DirectedCycle dc(&g, nowhere, &log);
        for (const std::string& line : log.lines) {
            std::cout << line << '\n';
        }
        std::cout << "end\n";
    }
    return std::cout.flush() ? 0 : 1;
}
