// directed-cycles-dot: reads what directed-cycles printed for a session, from
// a file or standard input, and writes, on standard output or into a file,
// its graph in Graphviz DOT, the same laid out as SVG, its search step by
// step in plain text, or that walkthrough as one web page. A transcript it
// cannot draw gets one line on standard error and exit status 1; so does a
// file that cannot be opened, input that cannot be read, output that cannot
// be written, or memory that cannot be had. A bad command line gets status 2.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/dot_command_line.h"
#include "writers/dot_writer.h"
#include "errno_keeping_buffer.h"
#include "writers/html_page.h"
#include "cli/output_file.h"
#include "walk/search_replay.h"
#include "writers/steps_writer.h"
#include "stream_error.h"
#include "layout/svg_layout.h"
#include "reader/transcript_reader.h"
#include "reader/unreadable.h"
#include "writers/walk_json.h"
#include "walk/walkthrough.h"

namespace {

const char* const program = "directed-cycles-dot";

int refuse(const std::string& why) {
    std::cerr << program << ": " << why << std::endl;
    return 1;
}

// Output written, and checked: a --help into a full disk fails too. what
// names the output in the message: "write error" for standard output,
// else the file; the reason is that of the first write that failed, kept
// by output, standard output's buffer. A named file is put in place only
// now.
int finish(const ErrnoKeepingBuffer& output, const char* what = "write error", OutputFile* file = nullptr) {
    std::cout.flush();
    if (!std::cout) {
        return reportStreamError(program, what, output.error() != 0 ? output.error() : errno);
    }
    const int error = file != nullptr ? file->keep() : 0;
    return error == 0 ? 0 : reportStreamError(program, what, error);
}

// Standard input taken from the file path; left as it was where the file
// cannot be opened. Returns 0 or the errno of the failure.
int readFrom(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    if (fd != STDIN_FILENO) {
        const int moved = dup2(fd, STDIN_FILENO);
        const int error = errno;
        close(fd);
        if (moved < 0) {
            return error;
        }
    }
    return 0;
}

int usage(const ErrnoKeepingBuffer& output) {
    std::cout << "Usage: " << program << " [OPTION]... [FILE]\n"
              << "Read a finished session of directed-cycles from FILE (standard input where FILE\n"
                 "is absent or -) and write its graph on standard output in the DOT language of\n"
                 "Graphviz: the search run again, each vertex with the order in which it was\n"
                 "reached, each edge in the style of its role, the cycle in dark red and\n"
                 "heaviest, every strongly connected component boxed, and a legend.\n"
                 "\n"
                 "  -o, --output=FILE  write into FILE, not on standard output\n"
                 "      --steps        tell the session step by step in plain text, not the\n"
                 "                     drawing: entry, each step of the search with what it\n"
                 "                     changed, the report, and a summary\n"
                 "      --svg          write the drawing laid out by Graphviz, as SVG\n"
                 "      --html         write the search step by step as one web page that opens\n"
                 "                     from disk in a browser and needs nothing else\n"
                 "      --help         display this help and exit\n"
                 "      --version      output version information and exit\n"
                 "\n"
                 "Examples:\n"
                 "  directed-cycles < graph.txt | "
              << program << " | dot -Tsvg > graph.svg\n"
              << "  " << program << " -o session.dot session.log\n"
              << "  " << program << " --steps session.log\n"
              << "  " << program << " --svg -o session.svg session.log\n"
              << "  " << program << " --html -o walk.html session.log\n"
              << "\n"
                 "A transcript that is not a finished session, or whose NOTE line announces\n"
                 "more than "
              << TranscriptReader::largestVertexCount
              << " vertices, is refused with one line on standard error, and\n"
                 "the output file is then left as it was.\n"
                 "Exit status: 0 when the output is written, 1 when the transcript is refused,\n"
                 "a file cannot be opened, or input or output fails, 2 for a bad command line.\n";
    return finish(output);
}

int version(const ErrnoKeepingBuffer& output) {
    std::cout << program << " (directed-cycles) " << DIRECTED_CYCLES_VERSION << "\n"
              << "Copyright (C) 2026 the directed-cycles developers.\n"
                 "License MIT: <https://opensource.org/licenses/MIT>.\n"
                 "This is free software: you are free to change and redistribute it.\n"
                 "There is NO WARRANTY, to the extent permitted by law.\n";
    return finish(output);
}

// The page's parts: the walkthrough as data and as text, made once.
PageParts pageParts(const Walkthrough& walk, const std::string& svg) {
    const Session& s = walk.session();
    PageParts parts;
    parts.title = std::string(s.hasCycle ? "not a DAG, " : "a DAG, ") + std::to_string(s.vertexCount) +
                  (s.vertexCount == 1 ? " vertex" : " vertices");
    parts.svg = svg;
    std::ostringstream json;
    writeWalkJson(walk, json);
    std::ostringstream text;
    writeWalkthroughText(walk, text);
    // A stream in memory fails only where memory runs out, and takes the
    // bad_alloc for its own failure: no page may hold data cut short.
    if (!json || !text) {
        throw std::bad_alloc();
    }
    parts.walkJson = json.str();
    parts.stepsText = text.str();
    return parts;
}

// A named input or output takes the place of standard input or output, so
// that reading, writing and their errors take one path either way.
int run(const CommandLine& line, const ErrnoKeepingBuffer& output) {
    const bool laidOut = line.format == OutputFormat::svg || line.format == OutputFormat::html;
    if (laidOut && !canLayOut()) {
        return refuse(noGraphviz);
    }
    const bool namedInput = line.input != "-";
    const bool namedOutput = line.output != "-";
    if (namedInput) {
        if (const int error = readFrom(line.input.c_str())) {
            return reportStreamError(program, line.input.c_str(), error);
        }
    }
    const char* const readError = namedInput ? line.input.c_str() : "read error";
    const char* const writeError = namedOutput ? line.output.c_str() : "write error";
    OutputFile file(line.output);
    try {
        const Session s = TranscriptReader(std::cin).read();
        if (standardInputFailed()) {
            return reportStreamError(program, readError, errno);
        }
        // A drawing alone needs only the search's facts.
        const Walkthrough walk(s, SearchReplay(s),
                               line.format == OutputFormat::dot || line.format == OutputFormat::svg
                                   ? Walkthrough::Keep::facts
                                   : Walkthrough::Keep::everything);
        std::string svg;
        if (laidOut) {
            const LayoutEngine engine = layoutEngineFor(s);
            std::ostringstream drawing;
            writeDot(walk, drawing);
            // A stream in memory fails only where memory runs out, and
            // takes the bad_alloc for its own failure: no drawing cut short
            // may be laid out.
            if (!drawing) {
                throw std::bad_alloc();
            }
            svg = layOutSvg(drawing.str(), engine,
                            line.format == OutputFormat::html ? DrawingUse::page : DrawingUse::picture);
        }
        // Opened only now, so that a refused transcript makes no new file.
        if (namedOutput) {
            if (const int error = file.open()) {
                return reportStreamError(program, writeError, error);
            }
        }
        switch (line.format) {
        case OutputFormat::dot:
            writeDot(walk, std::cout);
            break;
        case OutputFormat::steps:
            writeWalkthroughText(walk, std::cout);
            break;
        case OutputFormat::svg:
            std::cout << svg;
            break;
        case OutputFormat::html:
            writeHtml(pageParts(walk, svg), std::cout);
            break;
        }
    } catch (const Unreadable& e) {
        if (standardInputFailed()) {
            return reportStreamError(program, readError, errno);
        }
        return refuse(e.why);
    } catch (const GraphvizFailure& e) {
        return refuse(e.why);
    }
    return finish(output, writeError, namedOutput ? &file : nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    ErrnoKeepingBuffer output(std::cout);
    CommandLine line;
    try {
        line = readCommandLine(argc, argv);
    } catch (const BadUsage& e) {
        std::cerr << program << ": " << e.what << "; try '" << program << " --help'" << std::endl;
        return 2;
    } catch (const std::bad_alloc&) {
        return refuse("out of memory");
    }
    if (line.help) {
        return usage(output);
    }
    if (line.version) {
        return version(output);
    }
    try {
        return run(line, output);
    } catch (const std::bad_alloc&) {
        return refuse("out of memory");
    } catch (const std::length_error&) {
        // A string or vector asked for more than it can ever hold.
        return refuse("out of memory");
    }
}
