// directed-cycles-dot: reads what directed-cycles printed for a session on
// standard input and writes its graph in Graphviz DOT on standard output.
// A transcript it cannot draw gets one line on standard error and exit
// status 1; so does input that cannot be read, output that cannot be
// written, or memory that cannot be had. A bad option gets status 2.
#include <cerrno>
#include <iostream>
#include <new>
#include <string>

#include "dot_writer.h"
#include "search_replay.h"
#include "stream_error.h"
#include "transcript_reader.h"
#include "unreadable.h"

namespace {

const char* const program = "directed-cycles-dot";

int refuse(const std::string& why) {
    std::cerr << program << ": " << why << std::endl;
    return 1;
}

// Output written, and checked: a --help into a full disk fails too.
int finish() {
    std::cout.flush();
    return std::cout ? 0 : reportStreamError(program, "write error", errno);
}

int usage() {
    std::cout << "Usage: " << program << " [OPTION]\n"
              << "Read a finished session of directed-cycles on standard input and write its\n"
                 "graph on standard output in the DOT language of Graphviz: the search run again,\n"
                 "each vertex with the order in which it was reached, each edge in the style of\n"
                 "its role, the cycle in red, and every strongly connected component boxed.\n"
                 "\n"
                 "      --help     display this help and exit\n"
                 "      --version  output version information and exit\n"
                 "\n"
                 "Example:\n"
                 "  directed-cycles < graph.txt | "
              << program << " | dot -Tsvg > graph.svg\n"
              << "\n"
                 "A transcript that is not a finished session, or whose NOTE line announces\n"
                 "more than "
              << TranscriptReader::largestVertexCount
              << " vertices, is refused with one line on standard error.\n"
                 "Exit status: 0 when the drawing is written, 1 when the transcript is refused\n"
                 "or input or output fails, 2 for a bad option.\n";
    return finish();
}

int version() {
    std::cout << program << " (directed-cycles) " << DIRECTED_CYCLES_VERSION << "\n"
              << "Copyright (C) 2026 the directed-cycles developers.\n"
                 "License MIT: <https://opensource.org/licenses/MIT>.\n"
                 "This is free software: you are free to change and redistribute it.\n"
                 "There is NO WARRANTY, to the extent permitted by law.\n";
    return finish();
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            return usage();
        }
        if (arg == "--version") {
            return version();
        }
        std::cerr << program << ": " << (arg.size() > 1 && arg[0] == '-' ? "unrecognized option '" : "extra operand '")
                  << arg << "'; try '" << program << " --help'" << std::endl;
        return 2;
    }
    try {
        const Session s = TranscriptReader(std::cin).read();
        if (standardInputFailed()) {
            return reportStreamError(program, "read error", errno);
        }
        const SearchReplay search(s);
        writeDot(s, search, std::cout);
    } catch (const Unreadable& e) {
        if (standardInputFailed()) {
            return reportStreamError(program, "read error", errno);
        }
        return refuse(e.why);
    } catch (const std::bad_alloc&) {
        return refuse("out of memory");
    }
    return finish();
}
