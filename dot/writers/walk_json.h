// The walkthrough as one JSON document, the data of the --html page, in
// the shape docs/walk-json.md describes: its steps with their changes
// (deltas, not whole arrays), the program's lines, the output, the lists
// and the summary, all as the walk model made them. Safe inside a <script> element as
// it stands: every "<" is written \u003c, control bytes as \u00XX; other
// bytes, those of the transcript, pass as they are. Linear in the steps
// plus their changes and sentences.
#ifndef DIRECTED_CYCLES_DOT_WALK_JSON_H
#define DIRECTED_CYCLES_DOT_WALK_JSON_H

#include <ostream>
#include <string>

#include "walk/walkthrough.h"

// The shape's version, which the page checks.
constexpr int walkJsonVersion = 2;

void writeWalkJson(const Walkthrough& walk, std::ostream& out);

#endif
