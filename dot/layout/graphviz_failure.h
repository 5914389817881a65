// Thrown where Graphviz does not lay a drawing out: it failed, crashed or
// could not be run, or the build has none. why holds the one line that
// directed-cycles-dot writes on standard error.
#ifndef DIRECTED_CYCLES_DOT_GRAPHVIZ_FAILURE_H
#define DIRECTED_CYCLES_DOT_GRAPHVIZ_FAILURE_H

#include <string>

struct GraphvizFailure {
    std::string why;
};

#endif
