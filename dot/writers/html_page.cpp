/*
 * Builds one self-contained HTML page that replays a recorded graph search step by step. writeHtml
 * streams the page in document order, while the helpers return finished pieces of markup that it
 * nests: a scroll box inside a panel, the samples inside the legend. The style sheet and script
 * come from arrays linked into the program, the rest from the caller's PageParts. Title and step
 * text are escaped, the SVG loses what precedes its element, and the JSON goes in as it comes. The
 * markup's ids and classes are shared with the style sheet and script, so a rename must be made on
 * both sides.
 */
#include "writers/html_page.h"

#include <cstddef>
#include <string>

// The page's style sheet and script, embedded from dot/page/page.css and
// the modules of dot/page/, joined into one script, at build time.
extern const char pageStyle[];
// The arrays are declared without a bound, so sizeof cannot be used on them here; their lengths
// have to come as separate symbols. These declarations stay outside the unnamed namespace, where
// the names would get internal linkage and no longer refer to the embedded data.
extern const std::size_t pageStyleSize;
extern const char pageScript[];
extern const std::size_t pageScriptSize;

namespace {

// Text in an element of the page, or in an attribute between double quotes.
std::string escaped(const std::string& text) {
    // One pass over the input, so the ampersands of the entities added here are not escaped again:
    // "2 -> 0" becomes "2 -&gt; 0". A single quote is left alone, which is why an attribute must
    // use double quotes. Bytes of multibyte UTF-8 characters match no case and pass through
    // unchanged.
    std::string out;
    // A lower bound only: each escaped character makes the result longer than the input.
    out.reserve(text.size());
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
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The SVG element alone, without the XML prologue and the document type
// that name a file outside.
std::string svgElement(const std::string& svg) {
    // Cuts at the first opening of an svg element: after a seven-character prologue, start is 7
    // and the rest is kept to its end. Text without such an element is returned whole.
    const std::size_t start = svg.find("<svg");
    return start == std::string::npos ? svg : svg.substr(start);
}

// A sample of a vertex mark: a circle in the mark's class, as the picture
// draws it.
std::string vertexSample(const char* mark) {
    // The group, ellipse and text nest as in Graphviz's own SVG, so one style rule can match both
    // sample and picture. The circle spans 7 to 27 across and 2 to 22 down, which leaves room for
    // a heavier outline inside 34 by 24. The sample is hidden from screen readers because the
    // words beside it carry the meaning.
    return std::string("<svg class=\"sample\" width=\"34\" height=\"24\" aria-hidden=\"true\"><g class=\"node ") + mark +
           "\"><ellipse cx=\"17\" cy=\"12\" rx=\"10\" ry=\"10\"/><text x=\"17\" y=\"16\" text-anchor=\"middle\" "
           "font-size=\"11\">v</text></g></svg>";
}

// The line ends at x=26, where the arrowhead's base begins, so a dash pattern does not run under
// the head; the tip at 33 stays inside the width of 34.
std::string edgeSample(const char* mark) {
    return std::string("<svg class=\"sample\" width=\"34\" height=\"24\" aria-hidden=\"true\"><g class=\"edge ") + mark +
           "\"><path d=\"M2,12 L26,12\"/><polygon points=\"26,8 33,12 26,16\"/></g></svg>";
}

// For marks that the page puts on text, not on the drawing. The text is inserted unescaped, so it
// must hold no markup characters.
std::string textSample(const char* mark, const char* text) {
    return std::string("<span class=\"sample ") + mark + "\" aria-hidden=\"true\">" + text + "</span>";
}

// The legend: every mark the page can show, each shown only while
// something on screen has it.
std::string legend() {
    struct Item {
        const char* mark;
        // Finished markup, built at run time and therefore owned; mark and words point to
        // literals. None of the three is escaped when the row is written.
        std::string sample;
        const char* words;
    };
    // The order here is the order of the rows. A sample may carry more classes than its mark: the
    // current vertex is drawn as on-stack too, because that mark is added to a state and does not
    // replace it.
    const Item items[] = {
        {"plain", vertexSample("plain"), "a vertex; the search's arrays do not exist yet"},
        {"unvisited", vertexSample("unvisited"), "wasVisited false: dotted outline"},
        {"on-stack", vertexSample("on-stack"), "wasVisited, onStack true: heavy, filled"},
        {"off-stack", vertexSample("off-stack"), "wasVisited true, onStack false: grey"},
        {"current-vertex", vertexSample("on-stack current-vertex"),
         "the vertex of this step: label bold, underlined"},
        {"on-cycle", vertexSample("off-stack on-cycle"), "on the cycle printed: long dashes"},
        {"unexamined", edgeSample("unexamined"), "in the lists, not examined (yet): dotted"},
        {"tree", edgeSample("tree"), "5b, head not visited, dfs went down: solid"},
        {"examined", edgeSample("examined"), "5d, head visited, off the stack: dashed"},
        {"back", edgeSample("back"), "5c, head on the stack, closed the cycle: long dashes"},
        {"current-edge", edgeSample("unexamined current-edge"),
         "the edge of this step: widest"},
        {"scc", "<svg class=\"sample\" width=\"34\" height=\"24\" aria-hidden=\"true\"><rect class=\"scc-sample\" "
                "x=\"2\" y=\"3\" width=\"30\" height=\"18\" rx=\"4\"/></svg>",
         "a box: strongly connected, each vertex on a cycle"},
        {"changed", textSample("changed", "true"), "an entry this step changed: boxed"},
        {"current-entry", textSample("current-entry", "2, "), "the list entry of this step: boxed"},
    };
    std::string out = "<ul>\n";
    for (const Item& item : items) {
        // Each row starts hidden and bears its mark in data-mark, so that it can be found and
        // revealed by that name.
        out += std::string("<li data-mark=\"") + item.mark + "\" hidden>" + item.sample + "<span>" + item.words +
               "</span></li>\n";
    }
    return out + "</ul>\n";
}

// A panel: a heading, and what it shows. Its scrolling box, if any, is the
// named region, reached by the keyboard too.
std::string panel(const char* id, const char* heading, const std::string& inside) {
    // The id is a stem: "arrays" gives the section "arrays-panel" and the heading
    // "arrays-heading". The inside is markup already and is not escaped.
    return std::string("<section class=\"panel\" id=\"") + id + "-panel\">\n<h2 id=\"" + id + "-heading\">" + heading +
           "</h2>\n" + inside + "</section>\n";
}

// Unlike panel, it uses the id as given, so callers pass the full "arrays-box". The tabindex lets
// the box take focus, without which the keyboard might not scroll it.
std::string scrollBox(const char* id, const char* label, const std::string& inside) {
    return std::string("<div class=\"box\" id=\"") + id + "\" tabindex=\"0\" role=\"region\" aria-label=\"" + label +
           "\">" + inside + "</div>\n";
}

}  // namespace

void writeHtml(const PageParts& parts, std::ostream& out) {
    // The policy refuses every kind of load it does not list: styles and scripts only inline,
    // images only as data URLs. A linked style sheet, script or font would therefore be blocked.
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
           "script-src 'unsafe-inline'; img-src data:\">\n"
           "<title>directed-cycles step by step: "
        << escaped(parts.title) << "</title>\n<style>";
    // Written by length, so the array needs no terminating null. It is not escaped, since entities
    // are not decoded inside a style element and a selector's ">" would break.
    out.write(pageStyle, static_cast<std::streamsize>(pageStyleSize));
    // The fallback rules follow the main style sheet, so they win over earlier rules of equal
    // specificity. The markup after them is a frame: tables, lists and counter start empty and the
    // slider runs from 0 to 0 until the script fills them. The JSON sits in a script element of a
    // data type, which the browser does not run; entities are not decoded there either, so
    // escaping would spoil it.
    out << "</style>\n"
           // Without JavaScript the page is the walkthrough's text.
           "<noscript><style>.needs-script { display: none !important; } #steps-text { display: block; }</style>"
           "</noscript>\n</head>\n<body>\n"
           "<header>\n<h1>directed-cycles, step by step</h1>\n"
           // A button a chapter, made by the script from the data's chapters.
           "<nav id=\"chapters\" class=\"needs-script\" aria-label=\"Chapters\"></nav>\n"
           "<div id=\"controls\" class=\"needs-script\" role=\"group\" aria-label=\"Steps\">\n"
           "<button type=\"button\" id=\"first\" title=\"First step (Home)\">&#x21E4; First</button>\n"
           "<button type=\"button\" id=\"back\" title=\"Step back (Left arrow)\">&#x2190; Back</button>\n"
           "<button type=\"button\" id=\"play\" title=\"Play or pause (P)\" aria-pressed=\"false\">&#x25B6; Play</button>\n"
           "<button type=\"button\" id=\"next\" title=\"Next step (Right arrow or Space)\">Next &#x2192;</button>\n"
           "<button type=\"button\" id=\"end\" title=\"Last step (End)\">Last &#x21E5;</button>\n"
           "<label for=\"speed\" class=\"visually-hidden\">Speed</label>\n<select id=\"speed\">\n"
           "<option value=\"0.5\">1 step / 2 s</option>\n<option value=\"1\">1 step / s</option>\n"
           "<option value=\"2\" selected>2 steps / s</option>\n<option value=\"5\">5 steps / s</option>\n"
           "<option value=\"20\">20 steps / s</option>\n<option value=\"100\">100 steps / s</option>\n"
           "</select>\n"
           "<label for=\"slider\" class=\"visually-hidden\">Step</label>\n"
           "<input type=\"range\" id=\"slider\" min=\"0\" max=\"0\" value=\"0\" step=\"1\">\n"
           "<span id=\"counter\" aria-live=\"off\"></span>\n</div>\n</header>\n"
           "<p id=\"sentence\" class=\"needs-script\" aria-live=\"polite\" tabindex=\"0\"></p>\n"
           "<main id=\"walk\" class=\"needs-script\">\n"
           "<section id=\"drawing\" aria-label=\"The graph\">\n"
           "<div id=\"zoom\" role=\"group\" aria-label=\"Zoom\">"
           "<button type=\"button\" id=\"zoom-out\" aria-label=\"Zoom out\" title=\"Zoom out (or Ctrl and the wheel)\">"
           "&#x2212;</button><button type=\"button\" id=\"zoom-fit\" title=\"The whole graph in the box\">Fit</button>"
           "<button type=\"button\" id=\"zoom-in\" aria-label=\"Zoom in\" title=\"Zoom in (or Ctrl and the wheel)\">+</button>"
           "</div>\n"
           "<div id=\"picture\" tabindex=\"0\" role=\"region\" aria-label=\"The picture; drag or scroll to pan\">\n"
        << svgElement(parts.svg)
        << "</div>\n<div id=\"legend\" tabindex=\"0\" role=\"region\" aria-labelledby=\"legend-heading\">\n"
           "<h2 id=\"legend-heading\">What the marks mean</h2>\n"
        << legend() << "</div>\n</section>\n<div id=\"state\">\n"
        << panel("arrays", "The arrays of DirectedCycle",
                 "<p id=\"arrays-none\">Not there yet: the search's constructor allocates and clears them.</p>\n" +
                     scrollBox("arrays-box", "The arrays", "<table id=\"arrays-table\"></table>"))
        // Two columns under the arrays: what the program holds and printed
        // (the calls or the pass, cycleFound, the output), and the lists
        // with the program's lines; the summary under both at the end.
        << "<div class=\"pair\">\n<div class=\"column\">\n"
        << panel("frames", "The dfs calls, the top first",
                 scrollBox("frames-box", "The dfs calls",
                           "<p id=\"frames-none\">No dfs call is running.</p><ol id=\"frames-list\" reversed></ol>"))
        << panel("pass", "This pass of the entry loop",
                 "<dl><dt>Typed</dt><dd><pre id=\"pass-typed\"></pre></dd><dt>Pair read</dt><dd id=\"pass-pair\"></dd>"
                 "<dt>The program's reply</dt><dd><pre id=\"pass-reply\"></pre></dd></dl>\n")
        << panel("cycle", "cycleFound, the top last",
                 "<p><code>hasCycle()</code>: <span id=\"has-cycle\"></span></p>\n"
                 "<p id=\"cycle-empty\">empty</p><ol id=\"cycle-list\" class=\"stack\"></ol>\n"
                 "<div id=\"copy-panel\" hidden><h3>copyStack, the top last</h3><p id=\"copy-empty\">empty</p>"
                 "<ol id=\"copy-list\" class=\"stack\"></ol></div>\n")
        << panel("output", "What the search and the report printed",
                 scrollBox("output-box", "The output so far",
                           "<p id=\"output-none\">Nothing yet.</p><div id=\"output-lines\"></div>"))
        << "</div>\n<div class=\"column\">\n"
        << panel("lists", "The adjacency lists", scrollBox("lists-box", "The adjacency lists",
                                                           "<div id=\"lists-lines\"></div>"))
        << panel("lines", "The program's lines",
                 scrollBox("lines-box", "The program's lines", "<ol id=\"lines-list\"></ol>"))
        << "</div>\n</div>\n"
        << panel("summary", "The whole search, in short",
                 scrollBox("summary-box", "The whole search, in short", "<pre id=\"summary-text\"></pre>"))
        << "</div>\n</main>\n"
           "<section id=\"steps-text\" aria-label=\"The session step by step\">\n"
           "<h2>The session step by step</h2>\n<pre>"
        << escaped(parts.stepsText) << "</pre>\n</section>\n"
        << "<script type=\"application/json\" id=\"walk-data\">" << parts.walkJson << "</script>\n<script>";
    // Last in the body, because an inline script runs as soon as it is parsed: by then the
    // elements and the JSON data exist. Moved into the head, it would find neither.
    out.write(pageScript, static_cast<std::streamsize>(pageScriptSize));
    out << "</script>\n</body>\n</html>\n";
}
