#include "moment.h"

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

}  // namespace

Moment momentOf(const std::string& expected, long line, std::size_t column) {
    Moment m;
    const std::vector<std::string> lines = splitLines(expected);
    const long at = line - 1;
    if (at < 0 || at >= static_cast<long>(lines.size())) {
        m.where = "after the end of the output: directed-cycles writes nothing more";
        return m;
    }
    long firstPrompt = -1;
    long search = -1;
    for (long k = 0; k < static_cast<long>(lines.size()); ++k) {
        if (firstPrompt < 0 && startsWith(lines[static_cast<std::size_t>(k)], texts::pairPromptStart)) {
            firstPrompt = k;
        }
        if (lines[static_cast<std::size_t>(k)] == texts::searchStart) {
            search = k;
        }
    }
    const std::string& text = lines[static_cast<std::size_t>(at)];
    // The pass's empty line before its prompt belongs to it.
    const long entryStart = firstPrompt > 0 ? firstPrompt - 1 : firstPrompt;
    if (entryStart < 0 || at < entryStart) {
        if (startsWith(text, texts::title)) {
            m.where = "the start: the title";
        } else if (text.find(texts::noteStart) != std::string::npos) {
            m.where = "the start: the count's prompt and the NOTE line";
        } else {
            m.where = "the start: the instructions";
        }
        return m;
    }

    Session session;
    const Session* read = nullptr;
    try {
        std::istringstream in(expected);
        session = TranscriptReader(in).read();
        read = &session;
    } catch (const Unreadable&) {
        // Told from the lines alone.
    }

    if (search < 0 || at < search) {
        int pass = -1;
        for (long k = entryStart; k <= at; ++k) {
            pass += startsWith(lines[static_cast<std::size_t>(k)], texts::pairPromptStart);
        }
        std::string part;
        if (text.empty() && at + 1 < static_cast<long>(lines.size()) &&
            startsWith(lines[static_cast<std::size_t>(at + 1)], texts::pairPromptStart)) {
            ++pass;
            part = "the empty line before its prompt";
        } else if (startsWith(text, texts::pairPromptStart)) {
            const std::size_t promptEnd = sizeof texts::pairPromptEnd - 1;
            const std::size_t reply = text.find(texts::pairPromptEnd);
            part = reply != std::string::npos && column >= reply + promptEnd && text.size() > reply + promptEnd
                       ? "the reply on the prompt's line"
                       : "the prompt";
        } else if (startsWith(text, texts::listingHeading)) {
            part = "the listing after it, its heading";
        } else if (listedVertex(text) >= 0) {
            part = "the listing after it, the line of vertex " + std::to_string(listedVertex(text));
        } else if (text.empty()) {
            part = "the empty line before its listing";
        } else {
            part = "the reply";
        }
        m.where = "entry, " + pairName(read, std::max(pass, 0)) + ": " + part;
        return m;
    }

    const long printedLine = at - search;
    if (read == nullptr) {
        m.where = "the search and the report";
        return m;
    }
    try {
        const SearchReplay replay(session);
        const Walkthrough walk(session, replay);
        const std::vector<WalkStep>& steps = walk.steps();
        std::size_t found = steps.size();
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
                found = k;
                break;
            }
        }
        if (found == steps.size()) {
            found = lastOnLine;
        }
        if (found == steps.size()) {
            m.where = "the search and the report";
            return m;
        }
        m.where = stepWhere(steps[found]);
        m.sentence = std::string(walk.sentence(found));
    } catch (const Unreadable&) {
        m.where = "the search and the report";
    }
    return m;
}
