// A session told step by step in plain text, for a terminal, a handout or
// a screen reader: its walkthrough written out, chapter by chapter (entry,
// the search, the report), one numbered line per step, each with the line
// of the program it is at, its sentence, what it changed in the program's
// names and, where the calls changed, the stack of dfs calls; then the
// lists the search ran on, the arrays at the end, and a summary (the
// orders, the cycle, what was never examined). Linear in the steps: a
// stack of more than 12 calls is written as its outermost and its last 10.
//
// stepSentence, stepsHeading and stepsConclusion tell the search alone,
// one event a line, as the page has shown it.
#ifndef DIRECTED_CYCLES_DOT_STEPS_WRITER_H
#define DIRECTED_CYCLES_DOT_STEPS_WRITER_H

#include <cstddef>
#include <ostream>
#include <string>

#include "search_replay.h"
#include "session.h"
#include "walkthrough.h"

// The sentence of step k, the event search.events()[k], without its number
// or a line end: "Edge 0 to 1 examined: 1 not reached yet, a tree edge.
// Path: 0." Every text that tells the search one step at a time uses it.
std::string stepSentence(const Session& s, const SearchReplay& search, std::size_t k);

// The line before the first step, and the lines after the last (the
// verdict, and for a DAG its orders), without their last line end.
std::string stepsHeading(const Session& s);
std::string stepsConclusion(const Session& s, const SearchReplay& search);

// The heading, each step's sentence numbered from 1, and the conclusion,
// one line each: what --steps writes today.
void writeSteps(const Session& s, const SearchReplay& search, std::ostream& out);

// The whole walkthrough, chapter by chapter: the text --steps is to write
// once its expected walkthroughs are rewritten, and what a page shows
// where scripts do not run.
void writeWalkthroughText(const Walkthrough& walk, std::ostream& out);

#endif
