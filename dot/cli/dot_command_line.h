// The command line of directed-cycles-dot, read by the GNU conventions:
// options and at most one FILE operand in any order, "--" ending the
// options, "-" standing for standard input or output, a long option
// abbreviated to any prefix that names it alone, and its argument either
// after "=" or as the next word ("-oFILE" or "-o FILE" for the short one),
// as getopt_long reads them.
// Linear in the length of the command line.
#ifndef DIRECTED_CYCLES_DOT_COMMAND_LINE_H
#define DIRECTED_CYCLES_DOT_COMMAND_LINE_H

#include <string>

// What the companion writes: one format a run, the drawing by default.
enum class OutputFormat {
    dot,    // the drawing, in Graphviz's DOT language
    steps,  // the search told step by step, in plain text
    svg,    // the drawing laid out, as SVG
    html,   // the search step by step, as one self-contained web page
};

struct CommandLine {
    bool help = false;
    bool version = false;
    OutputFormat format = OutputFormat::dot;
    std::string input = "-";   // the transcript; "-" is standard input
    std::string output = "-";  // "-" is standard output
};

// Thrown for a command line that cannot be followed; what holds the one
// line to write, without the program's name ("invalid option -- 'x'").
struct BadUsage {
    std::string what;
};

// Throws BadUsage for an unknown, ambiguous or incomplete option, for an
// option given an argument it does not take, for two formats or two
// outputs, and for a second operand.
CommandLine readCommandLine(int argc, const char* const* argv);

#endif
