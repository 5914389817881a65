// The search of a session told step by step in plain text, for a terminal,
// a handout or a screen reader: one numbered line per event of the search,
// in its order, each whole in itself (the vertex, the edge, what the search
// found, the path at that moment), then the verdict the program printed,
// and for a DAG the order in which the search finished the vertices and the
// topological order that follows from it. Linear in vertices plus edges:
// a path of more than 12 vertices is written as its root and its last 10.
#ifndef DIRECTED_CYCLES_DOT_STEPS_WRITER_H
#define DIRECTED_CYCLES_DOT_STEPS_WRITER_H

#include <cstddef>
#include <ostream>
#include <string>

#include "search_replay.h"
#include "session.h"

// The sentence of step k, the event search.events()[k], without its number
// or a line end: "Edge 0 to 1 examined: 1 not reached yet, a tree edge.
// Path: 0." Every text that tells the search one step at a time uses it.
std::string stepSentence(const Session& s, const SearchReplay& search, std::size_t k);

// The line before the first step, and the lines after the last (the
// verdict, and for a DAG its orders), without their last line end.
std::string stepsHeading(const Session& s);
std::string stepsConclusion(const Session& s, const SearchReplay& search);

// The heading, each step's sentence numbered from 1, and the conclusion,
// one line each.
void writeSteps(const Session& s, const SearchReplay& search, std::ostream& out);

#endif
