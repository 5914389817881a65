// Whether a text is a DOT graph that Graphviz reads: the text handed to
// Graphviz's own parser, agmemread of libcgraph, as dot would read it.
// Costs one parse of the text, linear in its size.
#ifndef DIRECTED_CYCLES_FUZZ_GRAPHVIZ_READER_H
#define DIRECTED_CYCLES_FUZZ_GRAPHVIZ_READER_H

#include <string>

// Returns an empty string for one directed graph that Graphviz reads
// without a word, or what Graphviz said, or what else is wrong.
std::string graphvizReadError(const std::string& text);

#endif
