/*
 * Writes the search as one HTML page: fixed markup, the drawing, and a block of JSON that holds
 * the state behind each step. writeHtml sends the parts to the stream in document order and calls
 * writeData for the JSON. That in turn takes the events from the replay and the sentences from the
 * steps writer. Text passes through json or escaped depending on where it lands, since a script
 * element and ordinary markup end and decode differently. The embedded style sheet and script are
 * copied byte for byte.
 */
#include "html_page.h"

#include <cstddef>
#include <string>
#include <vector>

#include "search_event.h"
#include "steps_writer.h"

// The page's style sheet and script, embedded from dot/page.css and
// dot/page.js at build time.
extern const char pageStyle[];
// The length travels beside the array, because an extern array of unknown bound has no sizeof
// here.
extern const std::size_t pageStyleSize;
extern const char pageScript[];
extern const std::size_t pageScriptSize;

namespace {

// Inside a script element of the page: a string, as JSON, that cannot end
// the element.
std::string json(const std::string& text) {
    // Works byte by byte and adds the surrounding quotes itself, so callers must not add their
    // own.
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '<':
            quoted += "\\u003c";
            break;
        default:
            // The cast matters where char is signed: bytes of a multi-byte UTF-8 character would
            // be negative there and be taken for control characters. As unsigned they are 0x80 or
            // more and pass through unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                const char* const hex = "0123456789abcdef";
                quoted += "\\u00";
                quoted += hex[c >> 4];
                quoted += hex[c & 15];
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

// Text in an element of the page.
std::string escaped(const std::string& text) {
    // Each input character is looked at once, so the ampersands added here are not escaped again:
    // "a<b" becomes "a&lt;b". Quotes stay as they are, so the result suits element text but not an
    // attribute value.
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// These words are part of the data format the page receives, so changing one changes what the
// page's script is given.
const char* kindName(SearchEvent::Kind kind) {
    switch (kind) {
    case SearchEvent::Kind::rootTaken:
        return "root";
    case SearchEvent::Kind::rootPassed:
        return "pass";
    case SearchEvent::Kind::discovered:
        return "discover";
    case SearchEvent::Kind::edgeExamined:
        return "edge";
    case SearchEvent::Kind::finished:
        return "finish";
    // Both events at the stop share one word; their sentences in the texts array can still tell
    // them apart.
    case SearchEvent::Kind::cycleStopped:
    case SearchEvent::Kind::returnedAtStop:
        break;
    }
    return "stop";
}

// Meaningful only for an examined edge; writeData leaves the field empty for other kinds.
const char* endName(EdgeEnd end) {
    switch (end) {
    case EdgeEnd::newVertex:
        return "new";
    case EdgeEnd::finished:
        return "finished";
    case EdgeEnd::onPath:
        break;
    }
    return "path";
}

// The texts of the steps, as --steps writes them: the heading, one line per
// event, and the conclusion.
std::vector<std::string> stepTexts(const Session& s, const SearchReplay& search) {
    // The heading takes index 0, so the text of event k, counted from 0, sits at index k + 1. With
    // 5 events there are 7 texts: the heading, "1." to "5.", and the conclusion.
    std::vector<std::string> texts{stepsHeading(s)};
    for (std::size_t k = 0; k < search.events().size(); ++k) {
        texts.push_back(std::to_string(k + 1) + ". " + stepSentence(s, search, k));
    }
    texts.push_back(stepsConclusion(s, search));
    return texts;
}

// Writes one JSON object with no trailing commas, as JSON requires: each separator goes before an
// element and is skipped for the first. With no vertices or no events, the array is simply empty.
void writeData(const Session& s, const SearchReplay& search, std::ostream& out) {
    const std::vector<SearchEvent>& events = search.events();
    out << "{\"vertices\":" << s.vertexCount << ",\"parent\":[";
    for (int v = 0; v < s.vertexCount; ++v) {
        // The position in the array is the vertex, so the loop must run through the vertices in
        // order without gaps.
        out << (v > 0 ? "," : "") << search.parent(v);
    }
    // Each event: kind, vertex, from, to, end, the discovery number of a
    // vertex discovered, and the last vertex of the path once it happened.
    out << "],\"events\":[";
    for (std::size_t k = 0; k < events.size(); ++k) {
        const SearchEvent& e = events[k];
        // The end of an edge is read only for this kind of event.
        const bool edge = e.kind == SearchEvent::Kind::edgeExamined;
        // Rows are arrays, so position alone gives a field its meaning and the order must not
        // change. For vertex 2 discovered third, the row starts with "discover" and 2, has an
        // empty end, and carries 3 as its sixth field; other kinds carry 0 there.
        out << (k > 0 ? ",\n" : "\n") << "[\"" << kindName(e.kind) << "\"," << e.vertex << ',' << e.from << ','
            << e.to << ",\"" << (edge ? endName(e.end) : "") << "\","
            << (e.kind == SearchEvent::Kind::discovered ? search.discovery(e.vertex) : 0) << ','
            << search.pathEnd(k) << ']';
    }
    out << "],\n\"texts\":[";
    // These sentences are free text, so they go through json; the fixed words above need no
    // escaping.
    const std::vector<std::string> texts = stepTexts(s, search);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        out << (k > 0 ? ",\n" : "\n") << json(texts[k]);
    }
    out << "]}";
}


// The key to the styles while stepping: one sample of each beside its words.
const char* const key = R"HTML(<details class="key" open>
<summary>How to read the picture while stepping</summary>
<ul>
<li><svg width="34" height="22" aria-hidden="true"><circle cx="17" cy="11" r="9" fill="#fff" stroke="#666" stroke-width="1" stroke-dasharray="2 3"/></svg>a vertex not reached yet: dotted outline</li>
<li><svg width="34" height="22" aria-hidden="true"><circle cx="17" cy="11" r="8" fill="#ffe27a" stroke="#000" stroke-width="4"/></svg>on the current path: heavy outline, filled</li>
<li><svg width="34" height="22" aria-hidden="true"><circle cx="17" cy="11" r="9" fill="#d4d4d4" stroke="#000" stroke-width="1.5"/></svg>finished: its whole list examined; grey</li>
<li><svg width="34" height="22" aria-hidden="true"><circle cx="17" cy="11" r="9" fill="#fff" stroke="#000" stroke-width="1.5"/></svg>entered after the stop as a root, without a number, and left: plain outline</li>
<li><svg width="34" height="22" aria-hidden="true"><circle cx="17" cy="11" r="8" fill="#fff" stroke="#0047b3" stroke-width="5"/></svg>the vertex of this step: heaviest outline, bold label</li>
<li><svg width="34" height="22" aria-hidden="true"><line x1="2" y1="11" x2="32" y2="11" stroke="#888" stroke-width="1" stroke-dasharray="1 4"/></svg>an edge not examined yet: dotted, thin</li>
<li><svg width="34" height="22" aria-hidden="true"><line x1="2" y1="11" x2="32" y2="11" stroke="#000" stroke-width="3"/></svg>a tree edge: the search went down it to a new vertex</li>
<li><svg width="34" height="22" aria-hidden="true"><line x1="2" y1="11" x2="32" y2="11" stroke="#444" stroke-width="1.5" stroke-dasharray="6 4"/></svg>examined, its head already finished: dashed</li>
<li><svg width="34" height="22" aria-hidden="true"><line x1="2" y1="11" x2="32" y2="11" stroke="#a00000" stroke-width="4" stroke-dasharray="12 5"/></svg>its head on the path: the edge closed the cycle; long dashes, heaviest</li>
<li><svg width="34" height="22" aria-hidden="true"><line x1="2" y1="11" x2="32" y2="11" stroke="#0047b3" stroke-width="6"/></svg>the edge of this step: heaviest</li>
</ul>
<p>The last step is the finished picture, with its own legend.</p>
</details>
<p>Keys: <kbd>&#x2192;</kbd> or <kbd>Space</kbd> the next step, <kbd>&#x2190;</kbd> the one before,
<kbd>Home</kbd> the first, <kbd>End</kbd> the last. The address ends in <code>#step=</code> and the
step's number, so that a link can point at one moment of the search.</p>
)HTML";


// The SVG element alone, without the XML prologue and the document type
// that name a file outside.
std::string svgElement(const std::string& svg) {
    // If no such tag is found, the input is returned whole.
    const std::size_t start = svg.find("<svg");
    return start == std::string::npos ? svg : svg.substr(start);
}

}  // namespace

// The order of the output matters: the elements and the JSON come before the script, because an
// inline script runs as soon as the browser has parsed it.
void writeHtml(const Session& s, const SearchReplay& search, const std::string& svg, std::ostream& out) {
    // An empty cycle is how the session says that the graph is acyclic.
    const std::string verdict = s.cycle.empty() ? "a DAG" : "not a DAG";
    // The policy starts by refusing everything, then allows inline style and script, without which
    // the browser would ignore the page's own. One vertex on a cycle gives the title ending "not a
    // DAG, 1 vertex".
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
           "script-src 'unsafe-inline'; img-src data:\">\n"
           "<title>The search step by step: "
        << escaped(verdict) << ", " << s.vertexCount << (s.vertexCount == 1 ? " vertex" : " vertices")
        << "</title>\n<style>";
    // Written raw, since browsers do not decode character references inside a style element, and
    // by length, so no terminating zero is needed.
    out.write(pageStyle, static_cast<std::streamsize>(pageStyleSize));
    // The drawing goes in unescaped because it is markup, to become part of the page's own
    // document tree.
    out << "</style>\n</head>\n<body>\n"
        << "<header><h1>The depth-first search of directed-cycles, step by step</h1></header>\n"
           "<nav aria-label=\"Steps of the search\">\n"
           "<button type=\"button\" id=\"first\" title=\"First step (Home)\">&#x21E4; First</button>\n"
           "<button type=\"button\" id=\"back\" title=\"Step back (Left arrow)\">&#x2190; Back</button>\n"
           "<button type=\"button\" id=\"next\" title=\"Next step (Right arrow or Space)\">Next &#x2192;</button>\n"
           "<button type=\"button\" id=\"end\" title=\"Last step (End)\">Last &#x21E5;</button>\n"
           "<span id=\"counter\"></span>\n</nav>\n<main>\n"
           "<section id=\"picture\" class=\"walking\" aria-label=\"The graph\">\n"
        << svgElement(svg)
        << "</section>\n<section id=\"facts\">\n"
           "<p id=\"sentence\" aria-live=\"polite\"></p>\n<dl>\n"
           "<dt>Path of the search</dt><dd id=\"path\"></dd>\n"
           "<dt>Edge of this step</dt><dd id=\"edge\"></dd>\n"
           "<dt>Vertices discovered, with their numbers</dt><dd id=\"discovered\"></dd>\n"
           "<dt>Edges so far</dt><dd id=\"roles\"></dd>\n</dl>\n"
        << key << "</section>\n</main>\n<script type=\"application/json\" id=\"walk-data\">";
    // The element's type is application/json, so the browser keeps the content as text and does
    // not run it.
    writeData(s, search, out);
    out << "</script>\n<script>";
    out.write(pageScript, static_cast<std::streamsize>(pageScriptSize));
    out << "</script>\n</body>\n</html>\n";
}
