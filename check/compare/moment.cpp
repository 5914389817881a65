#include "moment.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "comparison.h"
#include "dialogue_texts.h"
#include "reader/session.h"
#include "reader/transcript_reader.h"
#include "reader/unreadable.h"
#include "walk/search_replay.h"
#include "walk/walkthrough.h"

namespace {

bool startsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The vertex a listing line is of ("12-> 3, "), or -1.
int listedVertex(const std::string& line) {
    std::size_t k = 0;
    while (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]))) {
        ++k;
    }
    if (k == 0 || k > 9 || line.compare(k, sizeof texts::listingArrow - 1, texts::listingArrow) != 0) {
        return -1;
    }
    return std::stoi(line.substr(0, k));
}

std::string pairName(const Session* s, int pass) {
    std::string name = "pair " + std::to_string(pass + 1);
    if (s == nullptr || !s->entryTold || pass >= static_cast<int>(s->passes.size())) {
        return name;
    }
    const EntryPass& p = s->passes[static_cast<std::size_t>(pass)];
    if (p.outcome == EntryPass::Outcome::ended) {
        return name + ", which ended entry";
    }
    return name + " (" + std::to_string(p.x) + " " + std::to_string(p.y) + ")";
}

std::string stepWhere(const WalkStep& step) {
    const std::string dfs = "dfs(g, " + std::to_string(step.vertex) + ")";
    const std::string arrow = std::to_string(step.vertex) + " \xE2\x86\x92 " + std::to_string(step.other);
    switch (step.action) {
    case WalkAction::searchAnnounced:
        return "the search: its announcement, before DirectedCycle(&g)";
    case WalkAction::cycleEdge:
        return "the search: " + dfs + " at entry " + std::to_string(step.entry + 1) + " of its list, " + arrow +
               ", the cycle-found line (dfs 5c)";
    case WalkAction::notDagPrinted:
        return "the report: the verdict, not a DAG";
    case WalkAction::popped:
        return "the report: popping copyStack (" + std::to_string(step.other) + ")";
    case WalkAction::lineEnded:
        return "the report: the line end after the cycle";
    case WalkAction::dagPrinted:
        return "the report: the verdict, a DAG";
    default:
        return std::string("the ") + walkChapterName(step.chapter) + ": " + walkLineLabel(step.line);
    }
}

// Where the start ends and where the search begins, as line indices; -1
// where the output has no such line.
struct Landmarks {
    // The pass's empty line before its prompt belongs to it.
    long entryStart = -1;
    long search = -1;
};

Landmarks landmarksOf(const std::vector<std::string>& lines) {
    long firstPrompt = -1;
    Landmarks marks;
    for (long k = 0; k < static_cast<long>(lines.size()); ++k) {
        if (firstPrompt < 0 && startsWith(lines[static_cast<std::size_t>(k)], texts::pairPromptStart)) {
            firstPrompt = k;
        }
        if (lines[static_cast<std::size_t>(k)] == texts::searchStart) {
            marks.search = k;
        }
    }
    marks.entryStart = firstPrompt > 0 ? firstPrompt - 1 : firstPrompt;
    return marks;
}

std::string startWhere(const std::string& text) {
    if (startsWith(text, texts::title)) {
        return "the start: the title";
    }
    if (text.find(texts::noteStart) != std::string::npos) {
        return "the start: the count's prompt and the NOTE line";
    }
    return "the start: the instructions";
}

// Whether expected reads as a transcript, into session; where it does not,
// the moment is told from the lines alone.
bool readTranscript(const std::string& expected, Session& session) {
    try {
        std::istringstream in(expected);
        session = TranscriptReader(in).read();
        return true;
    } catch (const Unreadable&) {
        return false;
    }
}

// The part of a pass's reply that text, a line of it, is, at byte column.
std::string replyPart(const std::string& text, std::size_t column) {
    if (startsWith(text, texts::pairPromptStart)) {
        const std::size_t promptEnd = sizeof texts::pairPromptEnd - 1;
        const std::size_t reply = text.find(texts::pairPromptEnd);
        return reply != std::string::npos && column >= reply + promptEnd && text.size() > reply + promptEnd
                   ? "the reply on the prompt's line"
                   : "the prompt";
    }
    if (startsWith(text, texts::listingHeading)) {
        return "the listing after it, its heading";
    }
    if (listedVertex(text) >= 0) {
        return "the listing after it, the line of vertex " + std::to_string(listedVertex(text));
    }
    if (text.empty()) {
        return "the empty line before its listing";
    }
    return "the reply";
}

// The moment of line at, a line of entry; read is the session, or nullptr.
std::string entryWhere(const std::vector<std::string>& lines, long entryStart, long at, std::size_t column,
                       const Session* read) {
    int pass = -1;
    for (long k = entryStart; k <= at; ++k) {
        pass += startsWith(lines[static_cast<std::size_t>(k)], texts::pairPromptStart);
    }
    const std::string& text = lines[static_cast<std::size_t>(at)];
    // An empty line followed by a prompt opens the next pass.
    const bool beforePrompt = text.empty() && at + 1 < static_cast<long>(lines.size()) &&
                              startsWith(lines[static_cast<std::size_t>(at + 1)], texts::pairPromptStart);
    if (beforePrompt) {
        ++pass;
    }
    const std::string part = beforePrompt ? "the empty line before its prompt" : replyPart(text, column);
    return "entry, " + pairName(read, std::max(pass, 0)) + ": " + part;
}

// The first printed step of the search or report whose output reaches past
// printedLine at column, else the last one that ends on printedLine; the
// number of steps for none.
std::size_t stepPrinting(const Walkthrough& walk, long printedLine, std::size_t column) {
    const std::vector<WalkStep>& steps = walk.steps();
    std::size_t lastOnLine = steps.size();
    for (std::size_t k = walk.chapterStart(WalkChapter::search); k < steps.size(); ++k) {
        const WalkStep& s = steps[k];
        if (!s.printed) {
            continue;
        }
        const long newest = s.outputLines - 1;
        if (newest == printedLine) {
            lastOnLine = k;
        }
        if (newest > printedLine || (newest == printedLine && s.lastLength > column)) {
            return k;
        }
    }
    return lastOnLine;
}

const char* const searchAndReport = "the search and the report";

// The moment of printedLine (from 0, counted from the search's heading) at
// column, as session's walkthrough tells it.
Moment searchMoment(const Session& session, long printedLine, std::size_t column) {
    Moment m;
    try {
        const SearchReplay replay(session);
        const Walkthrough walk(session, replay);
        const std::size_t found = stepPrinting(walk, printedLine, column);
        if (found == walk.steps().size()) {
            m.where = searchAndReport;
            return m;
        }
        m.where = stepWhere(walk.steps()[found]);
        m.sentence = std::string(walk.sentence(found));
    } catch (const Unreadable&) {
        m.where = searchAndReport;
    }
    return m;
}

}  // namespace

Moment momentOf(const std::string& expected, long line, std::size_t column) {
    Moment m;
    const std::vector<std::string> lines = splitLines(expected);
    const long at = line - 1;
    if (at < 0 || at >= static_cast<long>(lines.size())) {
        m.where = "after the end of the output: directed-cycles writes nothing more";
        return m;
    }
    const Landmarks marks = landmarksOf(lines);
    if (marks.entryStart < 0 || at < marks.entryStart) {
        m.where = startWhere(lines[static_cast<std::size_t>(at)]);
        return m;
    }
    Session session;
    const bool read = readTranscript(expected, session);
    if (marks.search < 0 || at < marks.search) {
        m.where = entryWhere(lines, marks.entryStart, at, column, read ? &session : nullptr);
        return m;
    }
    if (!read) {
        m.where = searchAndReport;
        return m;
    }
    return searchMoment(session, at - marks.search, column);
}
