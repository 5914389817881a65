#include "writers/walk_json.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

const char* actionName(WalkAction action) {
    switch (action) {
    case WalkAction::countRead:
        return "countRead";
    case WalkAction::pairAdded:
        return "pairAdded";
    case WalkAction::pairOutOfBounds:
        return "pairOutOfBounds";
    case WalkAction::pairSelfLoop:
        return "pairSelfLoop";
    case WalkAction::pairDuplicate:
        return "pairDuplicate";
    case WalkAction::entryEnded:
        return "entryEnded";
    case WalkAction::listsTaken:
        return "listsTaken";
    case WalkAction::searchAnnounced:
        return "searchAnnounced";
    case WalkAction::arraysCleared:
        return "arraysCleared";
    case WalkAction::rootTaken:
        return "rootTaken";
    case WalkAction::rootPassed:
        return "rootPassed";
    case WalkAction::rootsDone:
        return "rootsDone";
    case WalkAction::entered:
        return "entered";
    case WalkAction::treeEdge:
        return "treeEdge";
    case WalkAction::finishedEdge:
        return "finishedEdge";
    case WalkAction::cycleEdge:
        return "cycleEdge";
    case WalkAction::cyclePush:
        return "cyclePush";
    case WalkAction::returnedAtStop:
        return "returnedAtStop";
    case WalkAction::left:
        return "left";
    case WalkAction::copied:
        return "copied";
    case WalkAction::notDagPrinted:
        return "notDagPrinted";
    case WalkAction::popped:
        return "popped";
    case WalkAction::lineEnded:
        return "lineEnded";
    case WalkAction::dagPrinted:
        break;
    }
    return "dagPrinted";
}

const char* outcomeName(EntryPass::Outcome outcome) {
    switch (outcome) {
    case EntryPass::Outcome::added:
        return "added";
    case EntryPass::Outcome::outOfBounds:
        return "outOfBounds";
    case EntryPass::Outcome::selfLoop:
        return "selfLoop";
    case EntryPass::Outcome::duplicate:
        return "duplicate";
    case EntryPass::Outcome::ended:
        break;
    }
    return "ended";
}

const char* roleName(SearchReplay::EdgeRole role) {
    switch (role) {
    case SearchReplay::EdgeRole::tree:
        return "tree";
    case SearchReplay::EdgeRole::back:
        return "back";
    case SearchReplay::EdgeRole::examined:
        return "examined";
    case SearchReplay::EdgeRole::unexamined:
        break;
    }
    return "";
}

void writeIds(const std::vector<int>& ids, std::ostream& out) {
    out << '[';
    for (std::size_t i = 0; i < ids.size(); ++i) {
        out << (i > 0 ? "," : "") << ids[i];
    }
    out << ']';
}

void writeChange(const WalkChange& c, std::ostream& out) {
    switch (c.what) {
    case WalkChange::What::wasVisited:
        out << "[\"wasVisited\"," << c.vertex << ',' << (c.value != 0 ? "true" : "false") << ']';
        break;
    case WalkChange::What::fromVertex:
        out << "[\"fromVertex\"," << c.vertex << ',' << c.value << ']';
        break;
    case WalkChange::What::onStack:
        out << "[\"onStack\"," << c.vertex << ',' << (c.value != 0 ? "true" : "false") << ']';
        break;
    case WalkChange::What::cycleFound:
        out << "[\"cycleFound\"," << c.value << ']';
        break;
    case WalkChange::What::copyStack:
        out << "[\"copyStack\"," << c.value << ']';
        break;
    case WalkChange::What::listAppend:
        out << "[\"list\"," << c.vertex << ',' << c.value << ']';
        break;
    }
}

void writePass(const EntryPass& p, std::ostream& out) {
    out << ",\"pass\":{\"typed\":[";
    for (std::size_t i = 0; i < p.typed.size(); ++i) {
        out << (i > 0 ? "," : "") << jsonString(p.typed[i]);
    }
    out << "],\"pair\":";
    if (p.outcome == EntryPass::Outcome::ended) {
        out << "null";
    } else {
        out << '[' << p.x << ',' << p.y << ']';
    }
    out << ",\"outcome\":\"" << outcomeName(p.outcome) << "\",\"retries\":" << p.retries
        << ",\"message\":" << jsonString(p.message) << '}';
}

void writeStep(const Walkthrough& walk, std::size_t k, std::ostream& out) {
    const WalkStep& step = walk.steps()[k];
    out << "{\"c\":" << static_cast<int>(step.chapter) << ",\"l\":" << static_cast<int>(step.line) << ",\"a\":\""
        << actionName(step.action) << "\",\"s\":" << jsonString(walk.sentence(k));
    if (step.vertex >= 0) {
        out << ",\"v\":" << step.vertex;
    }
    if (step.other != -1) {
        out << ",\"o\":" << step.other;
    }
    if (step.entry >= 0) {
        out << ",\"e\":" << step.entry;
    }
    if (step.role != SearchReplay::EdgeRole::unexamined) {
        out << ",\"role\":\"" << roleName(step.role) << '"';
    }
    if (step.changesEnd > step.changesBegin) {
        out << ",\"ch\":[";
        for (std::uint32_t i = step.changesBegin; i < step.changesEnd; ++i) {
            out << (i > step.changesBegin ? "," : "");
            writeChange(walk.changes()[i], out);
        }
        out << ']';
    }
    switch (step.frame) {
    case WalkFrame::none:
        break;
    case WalkFrame::push:
        out << ",\"fr\":[\"push\"," << step.vertex << ']';
        break;
    case WalkFrame::reach:
        out << ",\"fr\":[\"reach\"," << step.entry << ']';
        break;
    case WalkFrame::pop:
        out << ",\"fr\":[\"pop\"]";
        break;
    }
    out << ",\"out\":[" << step.outputLines << ',' << step.lastLength << ']';
    if (step.printed) {
        out << ",\"new\":true";
    }
    if (step.pass >= 0) {
        writePass(walk.session().passes[step.pass], out);
    }
    out << '}';
}

}  // namespace

std::string jsonString(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '<' || u < 0x20 || u == 0x7f) {
            quoted += "\\u00";
            quoted += hex[u >> 4];
            quoted += hex[u & 15];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

void writeWalkJson(const Walkthrough& walk, std::ostream& out) {
    const Session& s = walk.session();
    out << "{\"format\":1,\"vertices\":" << s.vertexCount << ",\"echoed\":" << (s.echoed ? "true" : "false")
        << ",\"entryTold\":" << (s.entryTold ? "true" : "false") << ",\n\"lists\":[";
    for (int v = 0; v < s.vertexCount; ++v) {
        out << (v > 0 ? "," : "");
        writeIds(s.lists[v], out);
    }
    out << "],\n\"lines\":[";
    for (int i = 0; i < walkLineCount; ++i) {
        const WalkLine line = static_cast<WalkLine>(i);
        out << (i > 0 ? ",\n" : "\n") << "{\"label\":" << jsonString(walkLineLabel(line))
            << ",\"text\":" << jsonString(walkLineText(line)) << '}';
    }
    out << "],\n\"chapters\":[";
    const WalkChapter chapters[] = {WalkChapter::entry, WalkChapter::search, WalkChapter::report};
    for (int i = 0; i < 3; ++i) {
        out << (i > 0 ? "," : "") << "{\"name\":\"" << walkChapterName(chapters[i])
            << "\",\"first\":" << walk.chapterStart(chapters[i]) << '}';
    }
    out << "],\n\"output\":[";
    for (std::size_t i = 0; i < walk.output().size(); ++i) {
        out << (i > 0 ? "," : "") << jsonString(walk.output()[i]);
    }
    const std::vector<int>& finished = walk.finishingOrder();
    out << "],\n\"summary\":{\"hasCycle\":" << (s.cycle.empty() ? "false" : "true") << ",\"cycle\":";
    writeIds(s.cycle, out);
    out << ",\"cycleStep\":"
        << (walk.cycleStep() < walk.steps().size() ? static_cast<long long>(walk.cycleStep()) : -1LL)
        << ",\"discovery\":";
    writeIds(walk.discoveryOrder(), out);
    out << ",\"finishing\":";
    writeIds(finished, out);
    out << ",\"topological\":";
    if (s.cycle.empty()) {
        writeIds(std::vector<int>(finished.rbegin(), finished.rend()), out);
    } else {
        out << "null";
    }
    out << ",\"leftOnStack\":";
    writeIds(walk.leftOnStack(), out);
    out << ",\"unexamined\":[";
    for (std::size_t i = 0; i < walk.unexamined().size(); ++i) {
        out << (i > 0 ? "," : "") << '[' << walk.unexamined()[i].first << ',' << walk.unexamined()[i].second << ']';
    }
    out << "]},\n\"steps\":[";
    for (std::size_t k = 0; k < walk.steps().size(); ++k) {
        out << (k > 0 ? ",\n" : "\n");
        writeStep(walk, k, out);
    }
    out << "]}";
}
