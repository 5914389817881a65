// directed-cycles: reads the vertex count and then edge pairs from standard
// input, showing all adjacency lists after every pair, until a pair with a
// negative id (or the end of input) ends entry; then searches the graph and
// reports that it is a DAG, or lists one directed cycle it found.
//
// It takes --help and --version, and refuses any other argument: the graph
// is read from standard input alone (directed-cycles < FILE).
//
// Exit status: 0 after a normal run; 1 for a negative vertex count, memory
// that cannot be had, input that cannot be read, or output that cannot be
// written; 2 for an argument other than --help and --version.
//
// No line end flushes of its own. On a terminal, standard output is line
// buffered, so each line appears as it ends; into a file or a pipe it is
// written in large blocks, and flushed whenever the program is about to
// read from anything but a regular file (standard input is tied to it
// then), before anything goes to standard error (which is tied to it), and
// at the end.
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <limits>
#include <new>
#include <stdexcept>

#include "dialogue_texts.h"
#include "directed_cycle.h"
#include "errno_keeping_buffer.h"
#include "graph.h"
#include "memory_budget.h"
#include "refused_option.h"
#include "stream_error.h"

namespace {

// The value returned when standard input has ended or cannot be read: it
// ends entry the way a negative pair does.
constexpr int endOfInput = -1;

// output, standard output's buffer, keeps the reason of its first failure.
int writeFailed(const ErrnoKeepingBuffer& output) {
    return reportStreamError("directed-cycles", "write error", output.error() != 0 ? output.error() : errno);
}

int reportReadError() {
    return reportStreamError("directed-cycles", "read error", errno);
}

// A run whose output was lost fails, whatever status it would have had;
// the last of it is written only now.
int finish(int status, const ErrnoKeepingBuffer& output) {
    std::cout.flush();
    return std::cout ? status : writeFailed(output);
}

// Into a file or a pipe, blocks far larger than stdio's default page, so
// that a listing mostly goes out in one write call. Must run before
// anything is written.
void bufferStandardOutput() {
    static char buffer[1 << 16];
    if (isatty(STDOUT_FILENO) == 0) {
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    }
}

// Reading a regular file never waits, so no prompt need be shown before
// it: a flush before every read would cost a write call a pair for nothing.
void flushOnlyBeforeWaiting() {
    struct stat input;
    if (fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode)) {
        std::cin.tie(nullptr);
    }
}

int cannotAllocate(const char* allocating, int N, const ErrnoKeepingBuffer& output) {
    std::cout << allocating << texts::cannotAllocateFor << N << texts::cannotAllocateEnd << '\n';
    return finish(1, output);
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
        std::cout << texts::notAnInteger;
        std::cin >> num;
    }
    return num;
}

// What the command line asks for.
enum class Request { dialogue, help, version, refused };

// Ends the line that refuses an argument.
const char* const standardInputOnly = "; the graph is read from standard input: directed-cycles < FILE";

Request readArguments(int argc, char** argv) {
    enum : int { helpOption = 256, versionOption };
    const option longOptions[] = {
        {"help", no_argument, nullptr, helpOption},
        {"version", no_argument, nullptr, versionOption},
        {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    // "-": an operand comes back in its place (as 1) without reordering
    // argv; it is refused only once the options are read, so that
    // "directed-cycles FILE --help" still helps, as GNU tools do.
    const char* operand = nullptr;
    int c = 0;
    while ((c = getopt_long(argc, argv, "-", longOptions, nullptr)) != -1) {
        if (c == helpOption) {
            return Request::help;
        }
        if (c == versionOption) {
            return Request::version;
        }
        if (c != 1) {
            std::cerr << "directed-cycles: " << refusedOption(c, argv, longOptions) << standardInputOnly
                      << std::endl;
            return Request::refused;
        }
        if (operand == nullptr) {
            operand = optarg;
        }
    }
    // What follows "--" is an operand too.
    if (operand == nullptr && optind < argc) {
        operand = argv[optind];
    }
    if (operand != nullptr) {
        std::cerr << "directed-cycles: extra operand '" << operand << "'" << standardInputOnly << std::endl;
        return Request::refused;
    }
    return Request::dialogue;
}

int usage(const ErrnoKeepingBuffer& output) {
    std::cout << "Usage: directed-cycles [< FILE]\n"
                 "  or:  directed-cycles OPTION\n"
                 "Ask for the number of vertices of a directed graph, then for its edges as\n"
                 "pairs of vertex ids, showing all adjacency lists after each pair, until a\n"
                 "pair with a negative id or the end of input; then search the graph, and\n"
                 "report that it is a DAG or list one directed cycle it has. Everything is\n"
                 "read from standard input: typed at the terminal, or from a file or a pipe.\n"
                 "\n"
                 "      --help     display this help and exit\n"
                 "      --version  output version information and exit\n"
                 "\n"
                 "Example: echo '3  0 1  1 2  2 0  -1 -1' | directed-cycles\n"
                 "\n"
                 "Exit status: 0 after a normal run, 1 for a negative vertex count, memory\n"
                 "that cannot be had, or input or output that fails, 2 for any argument but\n"
                 "these options.\n"
                 "\n"
                 "Full documentation: man directed-cycles\n";
    return finish(0, output);
}

int version(const ErrnoKeepingBuffer& output) {
    std::cout << "directed-cycles " << DIRECTED_CYCLES_VERSION << "\n"
              << "Copyright (C) 2026 the directed-cycles developers.\n"
                 "License MIT: <https://opensource.org/licenses/MIT>.\n"
                 "This is free software: you are free to change and redistribute it.\n"
                 "There is NO WARRANTY, to the extent permitted by law.\n";
    return finish(0, output);
}

// The title, the count's prompt and the NOTE line; false where the count
// could not be read.
bool readCount(int& N) {
    std::cout << texts::title << '\n';
    std::cout << texts::countPrompt;
    std::cin >> N;
    if (standardInputFailed()) {
        return false;
    }
    // Wider than int, so that the smallest count prints its true predecessor.
    std::cout << texts::noteStart << static_cast<long long>(N) - 1 << texts::noteEnd << '\n';
    return true;
}

// Pairs until a negative id or the end of input, the lists shown after each.
void readEdges(Graph& g, int N, MemoryBudget& memory) {
    // Once a write has failed the rest of the dialogue would be lost too.
    while (std::cout) {
        std::cout << '\n' << texts::pairPromptStart << N - 1 << texts::pairPromptEnd;
        const int x = getIntegerInput();
        const int y = getIntegerInput();
        if (x < 0 || y < 0) {
            break;
        }
        g.addEdge(x, y);
        memory.foresee(DirectedCycle::bytesFor(N, g.edgeCount()));
        g.printAdj();
    }
}

// The verdict, and the cycle found popped from a copy of its stack.
void reportCycle(DirectedCycle& dc) {
    CycleStack copyStack = dc.getCycle();
    if (dc.hasCycle()) {
        std::cout << texts::cycleVerdict << '\n';
        std::cout << texts::cycleIntro << '\n';
        while (!copyStack.empty()) {
            std::cout << copyStack.top() << texts::idSeparator;
            copyStack.pop();
        }
        std::cout << '\n';
    } else {
        std::cout << texts::dagVerdict << '\n';
    }
}

// Entry, the search and the report of a graph of N vertices.
int searchGraph(int N, const ErrnoKeepingBuffer& output) {
    // Names what was being allocated when memory ran out.
    const char* allocating = texts::graphCannotAllocate;
    // Everything that grows with the graph is taken from it: the graph's
    // heads, nodes and listing, the search's arrays and both cycle stacks.
    MemoryBudget memory;
    try {
        // init writes every list head, and the search every entry of its
        // arrays: were the search not foreseen, a count too large would be
        // refused only once init had filled the machine, or be killed by
        // the kernel when the search filled it. Set aside until the search
        // makes them, its arrays, path and cycle stacks are asked for with
        // every allocation before it: the graph, its nodes, the listing.
        memory.foresee(DirectedCycle::bytesFor(N, 0));
        const bool isDirected = true;
        Graph g(N, isDirected, std::cout, &memory);
        std::cout << texts::entryInstructions << '\n';
        std::cout << texts::entryHint << '\n';

        allocating = texts::nodeCannotAllocate;
        readEdges(g, N, memory);
        // A graph cut short by a read error is not the graph the user meant:
        // no search, no verdict.
        if (standardInputFailed()) {
            return reportReadError();
        }
        if (!std::cout) {
            return writeFailed(output);
        }

        std::cout << '\n' << texts::searchStart << '\n';
        allocating = texts::searchCannotAllocate;
        memory.foresee(0);
        DirectedCycle dc(&g, std::cout, nullptr, &memory);
        reportCycle(dc);
        return finish(0, output);
    } catch (const std::bad_alloc&) {
        return cannotAllocate(allocating, N, output);
    } catch (const std::length_error&) {
        // A size past what a container of this build can hold.
        return cannotAllocate(allocating, N, output);
    }
}

}  // namespace

int main(int argc, char** argv) {
    bufferStandardOutput();
    ErrnoKeepingBuffer output(std::cout);
    switch (readArguments(argc, argv)) {
    case Request::help:
        return usage(output);
    case Request::version:
        return version(output);
    case Request::refused:
        return 2;
    case Request::dialogue:
        break;
    }
    flushOnlyBeforeWaiting();
    int N = 5;
    if (!readCount(N)) {
        return reportReadError();
    }
    if (N < 0) {
        std::cout << texts::negativeCountStart << N << texts::negativeCountEnd << '\n';
        return finish(1, output);
    }
    return searchGraph(N, output);
}
