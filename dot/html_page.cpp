#include "html_page.h"

#include <cstddef>
#include <string>
#include <vector>

#include "search_event.h"
#include "steps_writer.h"

namespace {

// Inside a script element of the page: a string, as JSON, that cannot end
// the element.
std::string json(const std::string& text) {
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
    case SearchEvent::Kind::cycleStopped:
    case SearchEvent::Kind::returnedAtStop:
        break;
    }
    return "stop";
}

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
    std::vector<std::string> texts{stepsHeading(s)};
    for (std::size_t k = 0; k < search.events().size(); ++k) {
        texts.push_back(std::to_string(k + 1) + ". " + stepSentence(s, search, k));
    }
    texts.push_back(stepsConclusion(s, search));
    return texts;
}

void writeData(const Session& s, const SearchReplay& search, std::ostream& out) {
    const std::vector<SearchEvent>& events = search.events();
    out << "{\"vertices\":" << s.vertexCount << ",\"parent\":[";
    for (int v = 0; v < s.vertexCount; ++v) {
        out << (v > 0 ? "," : "") << search.parent(v);
    }
    // Each event: kind, vertex, from, to, end, the discovery number of a
    // vertex discovered, and the last vertex of the path once it happened.
    out << "],\"events\":[";
    for (std::size_t k = 0; k < events.size(); ++k) {
        const SearchEvent& e = events[k];
        const bool edge = e.kind == SearchEvent::Kind::edgeExamined;
        out << (k > 0 ? ",\n" : "\n") << "[\"" << kindName(e.kind) << "\"," << e.vertex << ',' << e.from << ','
            << e.to << ",\"" << (edge ? endName(e.end) : "") << "\","
            << (e.kind == SearchEvent::Kind::discovered ? search.discovery(e.vertex) : 0) << ','
            << search.pathEnd(k) << ']';
    }
    out << "],\n\"texts\":[";
    const std::vector<std::string> texts = stepTexts(s, search);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        out << (k > 0 ? ",\n" : "\n") << json(texts[k]);
    }
    out << "]}";
}

const char* const styleSheet = R"CSS(
:root { color-scheme: light; }
body { margin: 0; font-family: system-ui, -apple-system, "Segoe UI", Roboto, "Liberation Sans", "DejaVu Sans",
       Helvetica, Arial, sans-serif; color: #111; background: #fff; line-height: 1.4; }
header, nav, main { padding: 0.5rem 1rem; }
h1 { font-size: 1.3rem; margin: 0.3rem 0; }
nav { display: flex; flex-wrap: wrap; gap: 0.5rem; align-items: center; position: sticky; top: 0;
      background: #f2f2f2; border-bottom: 1px solid #bbb; z-index: 1; }
nav button { font: inherit; padding: 0.3rem 0.8rem; border: 1px solid #444; border-radius: 4px; background: #fff; }
nav button:focus-visible { outline: 3px solid #0047b3; outline-offset: 2px; }
nav button:disabled { color: #777; border-color: #aaa; }
#counter { font-weight: bold; margin-left: 0.5rem; }
main { display: flex; flex-wrap: wrap; gap: 1rem; align-items: flex-start; }
#picture { flex: 1 1 30rem; overflow: auto; max-height: 85vh; border: 1px solid #ccc; }
#picture svg { display: block; max-width: 100%; height: auto; }
#facts { flex: 1 1 22rem; max-width: 40rem; }
#sentence { font-size: 1.1rem; font-weight: bold; white-space: pre-line; border-left: 6px solid #0047b3;
            padding: 0.3rem 0.6rem; background: #eef3fb; min-height: 3em; }
dl { margin: 0.5rem 0; }
dt { font-weight: bold; margin-top: 0.4rem; }
dd { margin: 0 0 0 1rem; overflow-wrap: anywhere; }
kbd { border: 1px solid #888; border-radius: 3px; padding: 0 0.3em; font-family: inherit; background: #f7f7f7; }
.key svg { vertical-align: middle; margin-right: 0.4rem; }
.key li { list-style: none; margin: 0.15rem 0; }
.key ul { padding-left: 0; }

/* While stepping, the drawing shows the search so far; each state has its
   own line style and weight and is written out beside, so that no colour
   carries a meaning alone. The last step is the finished picture. */
.walking g.node ellipse { fill: #fff; stroke: #000; stroke-width: 1.5; stroke-dasharray: none; }
.walking g.node.new ellipse { stroke: #666; stroke-width: 1; stroke-dasharray: 2 3; }
.walking g.node.new text { fill: #555; }
.walking g.node.on-path ellipse { fill: #ffe27a; stroke-width: 4; }
.walking g.node.finished ellipse { fill: #d4d4d4; }
.walking g.node.current ellipse { stroke: #0047b3; stroke-width: 6; stroke-dasharray: none; }
.walking g.node.current text { font-weight: bold; }
.walking g.edge path { stroke: #000; stroke-width: 1.5; stroke-dasharray: none; }
.walking g.edge polygon { stroke: #000; fill: #000; }
.walking g.edge text { visibility: hidden; }
.walking g.edge.unexamined path { stroke: #888; stroke-width: 1; stroke-dasharray: 1 4; }
.walking g.edge.unexamined polygon { stroke: #888; fill: #888; }
.walking g.edge.tree path { stroke-width: 3; }
.walking g.edge.examined path { stroke: #444; stroke-dasharray: 6 4; }
.walking g.edge.back path { stroke: #a00000; stroke-width: 4; stroke-dasharray: 12 5; }
.walking g.edge.back polygon { stroke: #a00000; fill: #a00000; }
.walking g.edge.back text { visibility: visible; fill: #a00000; }
.walking g.edge.current path { stroke: #0047b3; stroke-width: 6; }
.walking g.edge.current polygon { stroke: #0047b3; fill: #0047b3; }
.walking g.legend, .walking g.order { opacity: 0.35; }
)CSS";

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

const char* const script = R"JS(
(function () {
  'use strict';
  var data = JSON.parse(document.getElementById('walk-data').textContent);
  var events = data.events, texts = data.texts, last = events.length + 1;
  var picture = document.getElementById('picture');
  var vertices = [], edges = {}, edgeNames = [];
  Array.prototype.forEach.call(picture.querySelectorAll('g.node, g.edge'), function (g) {
    var title = g.querySelector('title');
    if (!title) return;
    var name = title.textContent, text = g.querySelector('text');
    var item = { g: g, text: text, label: text ? text.textContent : '', finalClass: g.getAttribute('class') };
    if (/^\d+$/.test(name) && g.classList.contains('node')) vertices[+name] = item;
    else if (/^\d+->\d+$/.test(name) && g.classList.contains('edge')) { edges[name] = item; edgeNames.push(name); }
  });
  var arrow = ' \u2192 ';
  var roleWords = { tree: 'tree edges', examined: 'to a vertex already finished', back: 'closed the cycle' };

  function edgeName(from, to) { return from + '->' + to; }
  function edgeText(name) { return name.replace('->', arrow); }
  function setText(id, text) { document.getElementById(id).textContent = text; }
  function label(v, number) { return number > 0 ? v + ' #' + number : String(v); }

  function pathAt(k) {
    var path = [];
    for (var v = k > 0 ? events[k - 1][6] : -1; v >= 0; v = data.parent[v]) path.push(v);
    return path.reverse();
  }

  // The search once events 1 to k have happened.
  function stateAt(k) {
    var s = { number: [], discovered: [], finished: {}, role: {}, examinedOrder: [] };
    for (var i = 0; i < k; ++i) {
      var e = events[i];
      if (e[0] === 'discover') { s.number[e[1]] = e[5]; s.discovered.push(e[1]); }
      else if (e[0] === 'finish') s.finished[e[1]] = true;
      else if (e[0] === 'edge') {
        var name = edgeName(e[2], e[3]);
        s.role[name] = e[4] === 'new' ? 'tree' : e[4] === 'finished' ? 'examined' : 'back';
        s.examinedOrder.push(name);
      }
    }
    s.path = pathAt(k);
    s.onPath = {};
    s.path.forEach(function (v) { s.onPath[v] = true; });
    s.vertex = -1;
    s.edge = null;
    if (k > 0) {
      var c = events[k - 1];
      s.vertex = c[0] === 'edge' ? c[2] : c[1];
      if (c[0] === 'edge' || c[0] === 'stop' || (c[0] === 'discover' && c[2] >= 0)) s.edge = edgeName(c[2], c[3]);
    }
    return s;
  }

  function vertexState(s, v) {
    if (s.onPath[v]) return 'on-path';
    if (s.finished[v]) return 'finished';
    if (s.number[v] !== undefined) return 'reached';
    return 'new';
  }

  function rolesText(role, order) {
    var groups = { tree: [], examined: [], back: [] }, parts = [];
    order.forEach(function (name) { groups[role[name]].push(edgeText(name)); });
    ['tree', 'examined', 'back'].forEach(function (r) {
      if (groups[r].length) parts.push(roleWords[r] + ': ' + groups[r].join(', '));
    });
    var left = edgeNames.length - order.length;
    parts.push(left === 0 ? 'every edge examined' : left + (left === 1 ? ' edge' : ' edges') + ' not examined yet');
    return parts.join('; ');
  }

  function discoveredText(list, number) {
    if (!list.length) return 'none yet';
    return list.map(function (v) { return number[v] > 0 ? label(v, number[v]) : v + ' (after the stop, no number)'; }).join(', ');
  }

  function showStep(k) {
    var s = stateAt(k);
    picture.classList.add('walking');
    vertices.forEach(function (item, v) {
      if (!item) return;
      item.g.setAttribute('class', 'node ' + vertexState(s, v) + (v === s.vertex ? ' current' : ''));
      if (item.text) item.text.textContent = label(v, s.number[v] || 0);
    });
    edgeNames.forEach(function (name) {
      edges[name].g.setAttribute('class', 'edge ' + (s.role[name] || 'unexamined') + (name === s.edge ? ' current' : ''));
    });
    setText('path', s.path.length ? s.path.join(arrow) : 'empty');
    setText('edge', s.edge ? edgeText(s.edge) : 'none at this step');
    setText('discovered', discoveredText(s.discovered, s.number));
    setText('roles', rolesText(s.role, s.examinedOrder));
  }

  function showFinished() {
    var s = stateAt(events.length);
    picture.classList.remove('walking');
    vertices.forEach(function (item) {
      if (!item) return;
      item.g.setAttribute('class', item.finalClass);
      if (item.text) item.text.textContent = item.label;
    });
    edgeNames.forEach(function (name) { edges[name].g.setAttribute('class', edges[name].finalClass); });
    setText('path', 'empty: the search is over');
    setText('edge', 'none');
    setText('discovered', discoveredText(s.discovered, s.number));
    setText('roles', rolesText(s.role, s.examinedOrder));
  }

  var current = -1, addressTimer = 0;
  function show(k) {
    k = Math.max(0, Math.min(last, k));
    if (k === current) return;
    current = k;
    if (k === last) showFinished(); else showStep(k);
    setText('sentence', texts[k]);
    setText('counter', 'Step ' + k + ' of ' + last + (k === 0 ? ': before the search' : k === last ? ': the verdict' : ''));
    document.getElementById('first').disabled = document.getElementById('back').disabled = k === 0;
    document.getElementById('next').disabled = document.getElementById('end').disabled = k === last;
    // The address follows once the stepping pauses: browsers refuse a
    // flood of address changes, as a held arrow key would make.
    clearTimeout(addressTimer);
    addressTimer = setTimeout(function () {
      if (location.hash !== '#step=' + current) history.replaceState(null, '', '#step=' + current);
    }, 150);
  }

  function fromAddress() {
    var m = /^#step=(\d+)$/.exec(location.hash);
    show(m ? parseInt(m[1], 10) : 0);
  }

  document.getElementById('first').addEventListener('click', function () { show(0); });
  document.getElementById('back').addEventListener('click', function () { show(current - 1); });
  document.getElementById('next').addEventListener('click', function () { show(current + 1); });
  document.getElementById('end').addEventListener('click', function () { show(last); });
  document.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    // Space and Enter on a focused button press it, once.
    if ((e.key === ' ' || e.key === 'Enter') && e.target.tagName === 'BUTTON') return;
    var to = { ArrowRight: current + 1, ' ': current + 1, ArrowLeft: current - 1, Home: 0, End: last }[e.key];
    if (to === undefined) return;
    e.preventDefault();
    show(to);
  });
  window.addEventListener('hashchange', fromAddress);
  fromAddress();
})();
)JS";

// The SVG element alone, without the XML prologue and the document type
// that name a file outside.
std::string svgElement(const std::string& svg) {
    const std::size_t start = svg.find("<svg");
    return start == std::string::npos ? svg : svg.substr(start);
}

}  // namespace

void writeHtml(const Session& s, const SearchReplay& search, const std::string& svg, std::ostream& out) {
    const std::string verdict = s.cycle.empty() ? "a DAG" : "not a DAG";
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
           "script-src 'unsafe-inline'; img-src data:\">\n"
           "<title>The search step by step: "
        << escaped(verdict) << ", " << s.vertexCount << (s.vertexCount == 1 ? " vertex" : " vertices")
        << "</title>\n<style>" << styleSheet << "</style>\n</head>\n<body>\n"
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
    writeData(s, search, out);
    out << "</script>\n<script>" << script << "</script>\n</body>\n</html>\n";
}
