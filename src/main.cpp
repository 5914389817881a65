// directed-cycles: reads the vertex count and then edge pairs from standard
// input, showing all adjacency lists after every pair, until a pair with a
// negative id (or the end of input) ends entry; then searches the graph and
// reports that it is a DAG, or lists one directed cycle it found.
//
// Exit status: 0 after a normal run; 1 for a negative vertex count, memory
// that cannot be had, input that cannot be read, or output that cannot be
// written.
#include <cerrno>
#include <iostream>
#include <limits>
#include <new>
#include <stack>

#include "dialogue_texts.h"
#include "directed_cycle.h"
#include "graph.h"
#include "stream_error.h"

namespace {

// The value returned when standard input has ended or cannot be read: it
// ends entry the way a negative pair does.
constexpr int endOfInput = -1;

int writeFailed() {
    return reportStreamError("directed-cycles", "write error", errno);
}

int reportReadError() {
    return reportStreamError("directed-cycles", "read error", errno);
}

// A run whose output was lost fails, whatever status it would have had.
int finish(int status) {
    return std::cout ? status : writeFailed();
}

int getIntegerInput() {
    int num = 0;
    std::cin >> num;
    while (std::cin.fail()) {
        // No retry can succeed once input has ended (or cannot be read).
        if (std::cin.eof() || std::cin.bad()) {
            return endOfInput;
        }
        std::cin.clear();
        std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        std::cout << "That's not an integer - please try again: ";
        std::cin >> num;
    }
    return num;
}

}  // namespace

int main() {
    std::cout << "Directed Graphs - Finding Directed Cycles (Solution) \n";
    int N = 5;
    std::cout << " How many nodes do you want in your graph(ex: 5)? ";
    std::cin >> N;
    if (standardInputFailed()) {
        return reportReadError();
    }
    // Wider than int, so that the smallest count prints its true predecessor.
    std::cout << texts::noteStart << static_cast<long long>(N) - 1 << texts::noteEnd << std::endl;
    if (N < 0) {
        std::cout << "Graph: vertex count " << N << " is negative. Abort." << std::endl;
        return finish(1);
    }

    // Names what was being allocated when memory ran out.
    const char* allocating = "Graph: cannot allocate the adjacency lists";
    try {
        const bool isDirected = true;
        Graph g(N, isDirected);
        std::cout << "Enter pairs of ids, or any negative pair of values when done entering pairs"
                  << std::endl;
        std::cout << "You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1"
                  << std::endl;

        allocating = "addAdj: cannot allocate a list node";
        // Once a write has failed the rest of the dialogue would be lost too.
        while (std::cout) {
            std::cout << std::endl << "Enter 2 vertex IDs (an edge pair), each between 0 and " << N - 1
                      << " (separated by a space, then return): ";
            const int x = getIntegerInput();
            const int y = getIntegerInput();
            if (x < 0 || y < 0) {
                break;
            }
            g.addEdge(x, y);
            g.printAdj();
        }
        // A graph cut short by a read error is not the graph the user meant:
        // no search, no verdict.
        if (standardInputFailed()) {
            return reportReadError();
        }
        if (!std::cout) {
            return writeFailed();
        }

        std::cout << std::endl << texts::searchStart << std::endl;
        allocating = "DirectedCycle: cannot allocate the search arrays";
        DirectedCycle dc(&g);
        std::stack<int> copyStack = dc.getCycle();
        if (dc.hasCycle()) {
            std::cout << texts::cycleVerdict << std::endl;
            std::cout << texts::cycleIntro << std::endl;
            while (!copyStack.empty()) {
                std::cout << copyStack.top() << ", ";
                copyStack.pop();
            }
            std::cout << std::endl;
        } else {
            std::cout << texts::dagVerdict << std::endl;
        }
        return finish(0);
    } catch (const std::bad_alloc&) {
        std::cout << allocating << " for " << N << " vertices. Abort." << std::endl;
        return finish(1);
    }
}
