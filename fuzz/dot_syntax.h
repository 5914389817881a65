// A check that a text is a DOT graph Graphviz can read: the statements,
// attribute lists, subgraphs and IDs of the DOT grammar (no HTML strings),
// balanced braces, and valid UTF-8 throughout.
#ifndef DIRECTED_CYCLES_FUZZ_DOT_SYNTAX_H
#define DIRECTED_CYCLES_FUZZ_DOT_SYNTAX_H

#include <string>

// Returns an empty string for a valid graph, or what is wrong and where.
std::string dotSyntaxError(const std::string& text);

#endif
