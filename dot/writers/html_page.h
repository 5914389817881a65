// The walkthrough of a session as one self-contained web page that a
// learner steps through: the drawing laid out once (inline SVG), the walk
// as data (the walkthrough's JSON), the walkthrough's text for a page read
// without JavaScript and for the printed handout, and the style sheet and
// script that show a step (dot/page/, embedded at build time), all
// inline. The page loads nothing: no file, script, font or
// network resource, and its content security policy forbids any, so it
// opens from disk in any current browser.
//
// The step stands in the address as #step=k, k counted from 1 across the
// three chapters (entry, the search, the report), as the page numbers its
// steps. Linear in the sizes of the parts.
#ifndef DIRECTED_CYCLES_DOT_HTML_PAGE_H
#define DIRECTED_CYCLES_DOT_HTML_PAGE_H

#include <ostream>
#include <string>

struct PageParts {
    // The page's title, as plain text: "not a DAG, 7 vertices".
    std::string title;
    // The drawing as layOutSvg renders it for the page.
    std::string svg;
    // The walkthrough's JSON, already safe inside a script element.
    std::string walkJson;
    // The walkthrough as --steps writes it, as plain text.
    std::string stepsText;
};

void writeHtml(const PageParts& parts, std::ostream& out);

#endif
