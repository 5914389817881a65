// A session told step by step in plain text, for a terminal, a handout or
// a screen reader: its walkthrough written out, chapter by chapter (entry,
// the search, the report), one numbered line per step, each with the line
// of the program it is at, its sentence, what it changed in the program's
// names and, where the calls changed, the stack of dfs calls; then the
// lists the search ran on, the arrays at the end, and a summary (the
// orders, the cycle, what was never examined). Linear in the steps: a
// stack of more than 12 calls is written as its outermost and its last 10.
#ifndef DIRECTED_CYCLES_DOT_STEPS_WRITER_H
#define DIRECTED_CYCLES_DOT_STEPS_WRITER_H

#include <ostream>

#include "walk/walkthrough.h"

// The whole walkthrough, chapter by chapter: what --steps writes, and what
// the page shows where scripts do not run.
void writeWalkthroughText(const Walkthrough& walk, std::ostream& out);

#endif
