// The search of a session as one self-contained web page that a learner
// steps through: the drawing laid out once (inline SVG), the events of the
// search as the core reported them, the sentence of each step as --steps
// writes it, and the style sheet and script that show a step, all inline.
// The page loads nothing: no file, script, font or network resource, and
// its content security policy forbids any, so it opens from disk in any
// current browser.
//
// Step 0 is the graph before the search, step k (1 to the number of events)
// the state once event k has happened, the last step the finished picture
// with the verdict. The step stands in the address as #step=k. Linear in
// vertices plus edges plus the size of the SVG.
#ifndef DIRECTED_CYCLES_DOT_HTML_PAGE_H
#define DIRECTED_CYCLES_DOT_HTML_PAGE_H

#include <ostream>
#include <string>

#include "search_replay.h"
#include "session.h"

// svg is the drawing as layOutSvg renders it.
void writeHtml(const Session& s, const SearchReplay& search, const std::string& svg, std::ostream& out);

#endif
