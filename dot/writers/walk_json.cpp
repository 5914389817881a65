/*
 * Streams the walkthrough as one JSON object, putting the commas and brackets by hand as it goes,
 * so nothing is held in memory as a tree. The top level comes from writeWalkJson, which hands each
 * step to writeStep, which in turn hands each change in the step's range to writeChange. Free text
 * passes through scriptString, while names from the fixed sets are put between quotes as they are.
 * References to steps count from 1, but vertices and entries of lists count from 0.
 */
#include "writers/walk_json.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "json_string.h"

namespace {

// The page holds the document in a <script> element: every "<" is escaped,
// and the transcript's bytes pass as they are.
const JsonEscaping inScript{false, JsonEscaping::LessThan::every, nullptr};

std::string scriptString(const std::string& text) {
    return jsonString(text, inScript);
}

// Puts the comma before each id but the first, so {3, 1} gives [3,1] and an empty vector gives [],
// never null.
void writeIds(const std::vector<int>& ids, std::ostream& out) {
    out << '[';
    for (std::size_t i = 0; i < ids.size(); ++i) {
        out << (i > 0 ? "," : "") << ids[i];
    }
    out << ']';
}

// The entry is the position in the list of the vertex the edge leaves, which tells apart two edges
// with the same ends.
void writeEdge(const WalkEdge& e, std::ostream& out) {
    out << "{\"from\":" << e.from << ",\"to\":" << e.to << ",\"entry\":" << e.entry << '}';
}

void writeEdges(const std::vector<WalkEdge>& edges, std::ostream& out) {
    out << '[';
    for (std::size_t i = 0; i < edges.size(); ++i) {
        out << (i > 0 ? "," : "");
        writeEdge(edges[i], out);
    }
    out << ']';
}

// Any kind other than the first two comes out as "onStack", so a caller must pass only changes
// that set one of the arrays.
const char* arrayName(WalkChange::What what) {
    switch (what) {
    case WalkChange::What::wasVisited:
        return "wasVisited";
    case WalkChange::What::fromVertex:
        return "fromVertex";
    default:
        break;
    }
    return "onStack";
}

// Writes one object whose "do" tells the reader which other members to expect. The meaning of
// c.value depends on c.what: a truth value, a number, or the number of an EdgeRole, VertexMark or
// WalkPanel, so each case must cast or print it in its own way.
void writeChange(const Walkthrough& walk, const WalkChange& c, std::ostream& out) {
    using What = WalkChange::What;
    switch (c.what) {
    case What::wasVisited:
    case What::onStack:
        out << "{\"do\":\"set\",\"array\":\"" << arrayName(c.what) << "\",\"vertex\":" << c.vertex
            << ",\"value\":" << (c.value != 0 ? "true" : "false") << '}';
        break;
    // Kept apart from the other two arrays because its value is a number and must not be reduced
    // to true or false.
    case What::fromVertex:
        out << "{\"do\":\"set\",\"array\":\"fromVertex\",\"vertex\":" << c.vertex << ",\"value\":" << c.value
            << '}';
        break;
    case What::cycleFound:
        out << "{\"do\":\"push\",\"stack\":\"cycleFound\",\"value\":" << c.value << '}';
        break;
    case What::copyStack:
        out << "{\"do\":\"pop\",\"stack\":\"copyStack\",\"value\":" << c.value << '}';
        break;
    case What::listAppend:
        out << "{\"do\":\"append\",\"vertex\":" << c.vertex << ",\"entry\":" << c.entry << ",\"value\":" << c.value
            << '}';
        break;
    // A new call has reached no entry of its list yet, hence the -1; the reach case below passes
    // the real entry and so gets the text for that position.
    case What::call:
        out << "{\"do\":\"call\",\"vertex\":" << c.vertex << ",\"text\":" << scriptString(walk.frameText(c.vertex, -1))
            << '}';
        break;
    case What::reach:
        out << "{\"do\":\"reach\",\"entry\":" << c.entry
            << ",\"text\":" << scriptString(walk.frameText(c.vertex, c.entry)) << '}';
        break;
    // Needs no vertex: calls nest, so the one that returns is the innermost.
    case What::ret:
        out << "{\"do\":\"return\"}";
        break;
    // The values come from the walk's cycleFound and not from the change, which is why this one
    // change writes a whole list.
    case What::copyFilled:
        out << "{\"do\":\"fill\",\"stack\":\"copyStack\",\"values\":";
        writeIds(walk.cycleFound(), out);
        out << '}';
        break;
    case What::role:
        out << "{\"do\":\"role\",\"vertex\":" << c.vertex << ",\"entry\":" << c.entry << ",\"role\":\""
            << edgeRoleName(static_cast<EdgeRole>(c.value)) << "\"}";
        break;
    case What::mark:
        out << "{\"do\":\"mark\",\"vertex\":" << c.vertex << ",\"mark\":\""
            << vertexMarkName(static_cast<VertexMark>(c.value)) << "\"}";
        break;
    case What::hasCycle:
        out << "{\"do\":\"value\",\"name\":\"hasCycle\",\"value\":" << (c.value != 0 ? "true" : "false") << '}';
        break;
    case What::show:
    case What::hide:
        out << "{\"do\":\"" << (c.what == What::show ? "show" : "hide") << "\",\"panel\":\""
            << walkPanelName(static_cast<WalkPanel>(c.value)) << "\"}";
        break;
    }
}

// Begins with a comma because it continues the object writeStep has open. The index i counts from
// 0 and the number written from 1, so pass 0 is written as number 1.
void writePass(const Walkthrough& walk, std::size_t i, std::ostream& out) {
    out << ",\"pass\":{\"number\":" << i + 1 << ",\"typed\":" << scriptString(walk.passTyped(i))
        << ",\"typedAbsent\":" << (walk.passTypedAbsent(i) ? "true" : "false")
        << ",\"pair\":" << scriptString(walk.passPair(i)) << ",\"reply\":" << scriptString(walk.passReply(i)) << '}';
}

// The number is written first and unconditionally, so each later member can start with its comma
// whether or not the optional ones before it are there. A member that does not apply is left out,
// not written as null, and the reader must test for its presence.
void writeStep(const Walkthrough& walk, std::size_t k, std::ostream& out) {
    const WalkStep& step = walk.steps()[k];
    out << "{\"number\":" << step.number << ",\"chapter\":\"" << walkChapterName(step.chapter) << "\",\"line\":\""
        << walkLineName(step.line) << "\",\"action\":\"" << walkActionName(step.action)
        << "\",\"sentence\":" << scriptString(std::string(walk.sentence(k)));
    const std::string changes = walk.changesText(k);
    if (!changes.empty()) {
        out << ",\"changesText\":" << scriptString(changes);
    }
    if (step.vertex >= 0) {
        out << ",\"vertex\":" << step.vertex;
    }
    // Only -1 means absent here, unlike the tests for a negative value around it: a value of -2
    // would be written.
    if (step.other != -1) {
        out << ",\"other\":" << step.other;
    }
    if (step.entry >= 0) {
        out << ",\"entry\":" << step.entry;
    }
    if (step.currentVertex >= 0) {
        out << ",\"currentVertex\":" << step.currentVertex;
    }
    // The vertex alone decides whether the pair is written; currentEntry is not tested itself.
    if (step.currentEntryOf >= 0) {
        out << ",\"currentEntry\":{\"vertex\":" << step.currentEntryOf << ",\"entry\":" << step.currentEntry << '}';
    }
    out << ",\"output\":{\"lines\":" << step.outputLines << ",\"length\":" << step.lastLength
        << ",\"printed\":" << (step.printed ? "true" : "false") << '}';
    if (step.pass >= 0) {
        writePass(walk, static_cast<std::size_t>(step.pass), out);
    }
    // A step without changes has an empty range and gets no "changes" member at all.
    if (step.changesEnd > step.changesBegin) {
        out << ",\"changes\":[";
        for (std::uint32_t i = step.changesBegin; i < step.changesEnd; ++i) {
            out << (i > step.changesBegin ? "," : "");
            writeChange(walk, walk.changes()[i], out);
        }
        out << ']';
    }
    out << '}';
}

}  // namespace

void writeWalkJson(const Walkthrough& walk, std::ostream& out) {
    const Session& s = walk.session();
    // The lists follow in the order of the vertices, so a list's position in the array is its
    // vertex and no id is written with it.
    out << "{\"version\":" << walkJsonVersion << ",\"vertices\":" << s.vertexCount << ",\n\"lists\":[";
    for (int v = 0; v < s.vertexCount; ++v) {
        out << (v > 0 ? "," : "");
        writeIds(s.lists[v], out);
    }
    out << "],\n\"roles\":[";
    for (int v = 0; v < s.vertexCount; ++v) {
        // Mirrors the shape of "lists": roles[v][k] belongs to lists[v][k], and a vertex without
        // edges gets [] so that later vertices keep their positions.
        out << (v > 0 ? ",[" : "[");
        for (std::size_t k = 0; k < s.lists[v].size(); ++k) {
            out << (k > 0 ? ",\"" : "\"") << edgeRoleName(walk.role(v, k)) << '"';
        }
        out << ']';
    }
    out << "],\n\"lines\":[";
    for (int i = 0; i < walkLineCount; ++i) {
        const WalkLine line = static_cast<WalkLine>(i);
        out << (i > 0 ? ",\n" : "\n") << "{\"name\":\"" << walkLineName(line) << "\",\"label\":"
            << scriptString(walkLineLabel(line)) << ",\"text\":" << scriptString(walkLineText(line)) << '}';
    }
    out << "],\n\"chapters\":[";
    for (int i = 0; i < walkChapterCount; ++i) {
        const WalkChapter chapter = static_cast<WalkChapter>(i);
        // The name, heading and words go out unescaped, so they must hold no quote, backslash or
        // "<".
        out << (i > 0 ? "," : "") << "{\"name\":\"" << walkChapterName(chapter) << "\",\"heading\":\""
            << walkChapterHeading(chapter) << "\",\"words\":\"" << walkChapterWords(chapter)
            << "\",\"firstStep\":" << walk.chapterStart(chapter) + 1 << '}';
    }
    out << "],\n\"output\":[";
    for (std::size_t i = 0; i < walk.output().size(); ++i) {
        out << (i > 0 ? "," : "") << "{\"text\":" << scriptString(walk.output()[i])
            << ",\"step\":" << walk.outputStep(i) + 1 << '}';
    }
    // Decides three members below: with a cycle, cycleStep and closingEdge have values and
    // topological is null; without one it is the other way round.
    const bool cycle = walk.hasCycle();
    out << "],\n\"summary\":{\"hasCycle\":" << (cycle ? "true" : "false") << ",\"cycle\":";
    writeIds(s.cycle, out);
    out << ",\"cycleStep\":";
    if (cycle) {
        out << walk.cycleStep() + 1 << ",\"closingEdge\":";
        writeEdge(walk.closingEdge(), out);
    } else {
        out << "null,\"closingEdge\":null";
    }
    out << ",\"cycleEdges\":";
    writeEdges(walk.cycleEdges(), out);
    out << ",\"discovery\":";
    writeIds(walk.discoveryOrder(), out);
    out << ",\"rootsAfterStop\":";
    writeIds(walk.rootsAfterStop(), out);
    out << ",\"finishing\":";
    writeIds(walk.finishingOrder(), out);
    out << ",\"finishedAfterStop\":";
    writeIds(walk.finishedAfterStop(), out);
    out << ",\"returnedAtStop\":";
    writeIds(walk.returnedAtStop(), out);
    out << ",\"topological\":";
    // Null says there is no such order, which differs from []: a graph of no vertices has an
    // order, and it is empty.
    if (cycle) {
        out << "null";
    } else {
        writeIds(walk.topologicalOrder(), out);
    }
    out << ",\"leftOnStack\":";
    writeIds(walk.leftOnStack(), out);
    out << ",\"unexamined\":[";
    for (std::size_t i = 0; i < walk.unexamined().size(); ++i) {
        // The pair holds a vertex and a position in its list, and the edge's end is looked up
        // there. With lists[2] = {0, 4}, the pair (2, 1) gives from 2, to 4, entry 1.
        const std::pair<int, int>& e = walk.unexamined()[i];
        out << (i > 0 ? "," : "");
        writeEdge({e.first, s.lists[e.first][e.second], e.second}, out);
    }
    out << "],\"sentences\":[";
    for (std::size_t i = 0; i < walk.summary().size(); ++i) {
        out << (i > 0 ? "," : "") << scriptString(walk.summary()[i]);
    }
    out << "]},\n\"steps\":[";
    for (std::size_t k = 0; k < walk.steps().size(); ++k) {
        out << (k > 0 ? ",\n" : "\n");
        writeStep(walk, k, out);
    }
    out << "]}";
}
