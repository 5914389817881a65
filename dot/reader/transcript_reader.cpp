#include "reader/transcript_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "dialogue_texts.h"
#include "reader/unreadable.h"

namespace {

// A refusal quotes at most this much of the offending line.
constexpr std::size_t excerptLength = 60;

// The length of text[0, length) without its trailing blanks and CR, as a
// terminal that strips them leaves a line.
std::size_t strippedLength(const char* text, std::size_t length) {
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t' || text[length - 1] == '\r')) {
        --length;
    }
    return length;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text of the dialogue as it reads once its trailing blanks are gone.
std::string stripped(const char* text) {
    return std::string(text, strippedLength(text, std::strlen(text)));
}

// The start of the line, printable and short whatever the line holds.
std::string excerpt(const std::string& line) {
    static const char hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (std::size_t i = 0; i < line.size() && i < excerptLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            quoted += static_cast<char>(c);
        } else {
            quoted += "\\x";
            quoted += hex[c >> 4];
            quoted += hex[c & 15];
        }
    }
    quoted += '"';
    if (line.size() > excerptLength) {
        quoted += " and " + std::to_string(line.size() - excerptLength) + " bytes more";
    }
    return quoted;
}

// A decimal id as the program prints it (no sign, no leading zero) at
// text[pos], below limit.
bool readId(const std::string& text, std::size_t& pos, int limit, int& id) {
    std::size_t end = pos;
    long long value = 0;
    while (end < text.size() && isDigit(text[end]) && value < limit) {
        value = value * 10 + (text[end] - '0');
        ++end;
    }
    const bool tooLong = end < text.size() && isDigit(text[end]);
    if (end == pos || tooLong || value >= limit || (text[pos] == '0' && end - pos > 1)) {
        return false;
    }
    id = static_cast<int>(value);
    pos = end;
    return true;
}

// " a, b, c," from pos to the end of text: a list as it reads once its
// trailing blank is gone.
bool readIds(const std::string& text, std::size_t pos, int limit, std::vector<int>& ids) {
    ids.clear();
    while (pos < text.size()) {
        int id = 0;
        if (text[pos] != ' ') {
            return false;
        }
        ++pos;
        if (!readId(text, pos, limit, id) || pos == text.size() || text[pos] != ',') {
            return false;
        }
        ++pos;
        ids.push_back(id);
    }
    return true;
}

// A terminal echoes Ctrl-C as ^C where it was typed; no line the program
// prints in a listing or report holds it.
const char interruptEcho[] = "^C";

// The listing's arrow without its blank, which a list's line loses with
// its trailing blank when it has no entries.
const std::string& arrow() {
    static const std::string text = stripped(texts::listingArrow);
    return text;
}

// Whether text starts as the program's listing lines do: an id, then the
// arrow.
bool isListingLine(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
    }
    return pos > 0 && text.compare(pos, arrow().size(), arrow()) == 0;
}

}  // namespace

TranscriptReader::TranscriptReader(std::istream& _in)
    : in(_in), lineNumber(0), state(State::noSession), sessionStart(0), listed(0), appended(0), appendedTo(-1), passOpen(false) {}

Session TranscriptReader::read() {
    while (next()) {
        // Piped, the NOTE line follows the count's prompt on the same line.
        if (line.find(texts::noteStart) != std::string::npos) {
            startSession();
            continue;
        }
        switch (state) {
        case State::noSession:
        case State::refused:
            break;
        case State::entry:
        case State::search:
        case State::reported:
            readEntryLine();
            break;
        case State::listing:
            readListingLine();
            break;
        case State::intro:
            readIntro();
            break;
        case State::cycleLine:
            readCycle();
            break;
        }
    }
    switch (state) {
    case State::noSession:
        throw Unreadable{"no NOTE line: this is not what directed-cycles printed"};
    case State::entry:
    case State::search:
        unfinished("the transcript ends before its report");
        break;
    case State::listing:
        unfinished("the transcript ends inside a listing");
        break;
    case State::intro:
    case State::cycleLine:
        unfinished("the transcript ends inside the report");
        break;
    case State::reported:
    case State::refused:
        break;
    }
    if (state == State::refused) {
        throw Unreadable{why};
    }
    // A session that printed no listing has an empty list per vertex.
    session.lists.resize(session.vertexCount);
    return std::move(session);
}

// The current line as the program printed it: its blanks kept, a Windows
// line end's CR dropped.
std::string TranscriptReader::printed() const {
    return raw.substr(0, !raw.empty() && raw.back() == '\r' ? raw.size() - 1 : raw.size());
}

bool TranscriptReader::next() {
    if (!std::getline(in, raw)) {
        // getline swallows what it throws, bad_alloc included, and marks
        // the stream bad; the rest of the transcript is then unread.
        if (in.bad()) {
            throw Unreadable{"line " + std::to_string(lineNumber + 1) + ": too long to hold in memory"};
        }
        return false;
    }
    ++lineNumber;
    before.swap(line);
    line.assign(raw, 0, strippedLength(raw.data(), raw.size()));
    return true;
}

// A session that cannot be drawn is passed over until the next NOTE line;
// only the last session's reason is ever written.
void TranscriptReader::refuse(const std::string& _why) {
    why = _why;
    state = State::refused;
    session = Session();
    listedLines.clear();
}

void TranscriptReader::refuseLine(const std::string& what) {
    refuse("line " + std::to_string(lineNumber) + ": " + what + ": " + excerpt(raw));
}

void TranscriptReader::unfinished(const std::string& how) {
    refuse("the last session, from line " + std::to_string(sessionStart) + ", did not finish: " + how);
}

// Inside a listing or the report, where the program cannot have stopped
// on its own.
bool TranscriptReader::interrupted() {
    if (line.find(interruptEcho) == std::string::npos) {
        return false;
    }
    unfinished("it was interrupted (^C) at line " + std::to_string(lineNumber));
    return true;
}

// The NOTE line names the largest id, one less than the vertex count.
void TranscriptReader::startSession() {
    session = Session();
    listedLines.clear();
    passOpen = false;
    sessionStart = lineNumber;
    std::size_t pos = line.find(texts::noteStart) + std::strlen(texts::noteStart);
    const bool negative = pos < line.size() && line[pos] == '-';
    if (negative) {
        ++pos;
    }
    const std::size_t digits = pos;
    long long largest = 0;
    while (pos < line.size() && isDigit(line[pos]) && pos - digits < 11) {
        largest = largest * 10 + (line[pos] - '0');
        ++pos;
    }
    if (pos == digits || (line[digits] == '0' && (pos - digits > 1 || negative)) ||
        line.compare(pos, std::string::npos, texts::noteEnd) != 0 || largest > 2147483646LL + negative * 3) {
        refuseLine("NOTE line out of shape");
        return;
    }
    if (negative) {
        largest = -largest;
    }
    // The program stops at once on a negative count.
    if (largest < -1) {
        unfinished("its vertex count is negative");
        return;
    }
    if (largest >= largestVertexCount) {
        refuse("line " + std::to_string(lineNumber) + ": the NOTE line announces " + std::to_string(largest + 1) +
               " vertices; a drawing holds at most " + std::to_string(largestVertexCount));
        return;
    }
    session.vertexCount = static_cast<int>(largest + 1);
    // Typed at a terminal, the count ends the prompt's line: the NOTE line
    // starts a line of its own.
    static const std::string countPrompt = stripped(texts::countPrompt);
    if (line.compare(0, std::strlen(texts::noteStart), texts::noteStart) == 0 &&
        before.compare(0, countPrompt.size(), countPrompt) == 0) {
        session.echoed = true;
        const std::size_t start = std::min(before.size(), countPrompt.size() + 1);
        session.typedCount = before.substr(start);
    }
    state = State::entry;
}

// Between listings: each prompt starts a pass of the entry loop, whose
// other lines are retries, a refusal or what was typed; the heading starts
// a listing, the search's announcement ends entry, and a verdict
// starts the report.
void TranscriptReader::readEntryLine() {
    static const std::string heading = stripped(texts::listingHeading);
    static const std::string searchStart = stripped(texts::searchStart);
    static const std::string cycleVerdict = stripped(texts::cycleVerdict);
    static const std::string dagVerdict = stripped(texts::dagVerdict);
    static const std::string promptEnd = stripped(texts::pairPromptEnd);
    if (line == heading) {
        if (state != State::entry) {
            refuseLine(state == State::reported ? "a listing after the report" : "a listing after the search began");
            return;
        }
        if (!passOpen) {
            untold();
        }
        passOpen = false;
        const int n = session.vertexCount;
        if (static_cast<int>(seenOn.size()) < n) {
            seenOn.resize(n, 0);
        }
        listed = 0;
        appended = 0;
        appendedTo = -1;
        if (n > 0) {
            state = State::listing;
        } else {
            endListing();
        }
    } else if (line == cycleVerdict || line == dagVerdict) {
        if (state == State::reported) {
            refuseLine("a second report");
            return;
        }
        session.verdictLine = printed();
        state = line == cycleVerdict ? State::intro : State::reported;
    } else if (state == State::entry && line == searchStart) {
        session.searchStartLine = printed();
        state = State::search;
    } else if (state == State::search) {
        if (line.compare(0, std::strlen(texts::cycleFoundStart), texts::cycleFoundStart) == 0) {
            session.cycleFoundLine = printed();
        }
    } else if (state == State::entry && session.entryTold) {
        if (line.compare(0, std::strlen(texts::pairPromptStart), texts::pairPromptStart) == 0) {
            const std::size_t end = line.find(promptEnd);
            // A prompt is the last of its session, or a listing follows it.
            if (end == std::string::npos || passOpen) {
                untold();
            }
            passOpen = true;
            session.passes.emplace_back();
            // The prompt ends in a blank, which a terminal strips where
            // nothing follows it.
            readReply(line.substr(std::min(line.size(), end + promptEnd.size() + 1)));
        } else if (passOpen) {
            readReply(line);
        }
    }
}

// The rest of a line of a pass: retries, each followed on its line by what
// was typed after it, or a refusal, or a line of typed input.
void TranscriptReader::readReply(std::string text) {
    static const std::string retry = stripped(texts::notAnInteger);
    EntryPass& pass = session.passes.back();
    while (text.compare(0, retry.size(), retry) == 0) {
        ++pass.retries;
        text.erase(0, std::min(text.size(), retry.size() + 1));
    }
    if (text.compare(0, std::strlen(texts::addEdgeStart), texts::addEdgeStart) == 0 ||
        text.compare(0, std::strlen(texts::duplicateStart), texts::duplicateStart) == 0) {
        readRefusal(text);
    } else if (!text.empty()) {
        pass.typed.push_back(text);
    }
}

namespace {

// Reads literal at text[pos], moving pos past it.
bool skip(const std::string& text, std::size_t& pos, const char* literal) {
    const std::size_t length = std::strlen(literal);
    if (text.compare(pos, length, literal) != 0) {
        return false;
    }
    pos += length;
    return true;
}

// An int as the program prints it, at text[pos].
bool readInt(const std::string& text, std::size_t& pos, int& value) {
    const bool negative = pos < text.size() && text[pos] == '-';
    std::size_t end = pos + (negative ? 1 : 0);
    long long magnitude = 0;
    const std::size_t digits = end;
    while (end < text.size() && isDigit(text[end]) && end - digits < 11) {
        magnitude = magnitude * 10 + (text[end] - '0');
        ++end;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (end == digits || signedValue < -2147483648LL || signedValue > 2147483647LL) {
        return false;
    }
    value = static_cast<int>(signedValue);
    pos = end;
    return true;
}

}  // namespace

// One of the refusals of AddEdge and addAdj: the pair it names.
void TranscriptReader::readRefusal(const std::string& text) {
    EntryPass& pass = session.passes.back();
    std::size_t pos = 0;
    int a = 0;
    int b = 0;
    int largest = 0;
    EntryPass::Outcome outcome = EntryPass::Outcome::ended;
    if (skip(text, pos, texts::addEdgeStart)) {
        if (readInt(text, pos, a) && skip(text, pos, texts::idSeparator) && readInt(text, pos, b)) {
            if (skip(text, pos, texts::addEdgeOutOfBounds) && readInt(text, pos, largest) &&
                skip(text, pos, texts::abortEnd) && largest == session.vertexCount - 1) {
                outcome = EntryPass::Outcome::outOfBounds;
            } else if (skip(text, pos, texts::selfLoop) && a == b) {
                outcome = EntryPass::Outcome::selfLoop;
            }
        }
    } else if (skip(text, pos, texts::duplicateStart) && readInt(text, pos, b) &&
               skip(text, pos, texts::duplicateFor) && readInt(text, pos, a) &&
               skip(text, pos, texts::duplicateIgnored)) {
        int again = 0;
        if (readInt(text, pos, again) && again == b) {
            outcome = EntryPass::Outcome::duplicate;
        }
    }
    if (outcome == EntryPass::Outcome::ended || pos != text.size() || !pass.message.empty()) {
        untold();
        return;
    }
    pass.message = text;
    pass.outcome = outcome;
    pass.x = a;
    pass.y = b;
}

// The listing after a pass: one id appended to one list adds the pair;
// no change follows a refusal.
void TranscriptReader::endListing() {
    state = State::entry;
    if (!session.entryTold) {
        return;
    }
    EntryPass& pass = session.passes.back();
    if (appended == 1 && pass.message.empty()) {
        pass.outcome = EntryPass::Outcome::added;
        pass.x = appendedTo;
        pass.y = session.lists[appendedTo].back();
    } else if (appended != 0 || pass.message.empty()) {
        untold();
    }
}

// The entry of a transcript edited by hand, or cut and pasted together,
// cannot be told pass by pass; its last listing still can be drawn.
void TranscriptReader::untold() {
    session.entryTold = false;
    session.passes.clear();
}

// One line per vertex, "v-> a, b, ": a list the program could have stored.
// Each listing's lines take the place of the one before's, so lists holds
// as many lists as the longest listing read.
void TranscriptReader::readListingLine() {
    if (interrupted()) {
        return;
    }
    const int n = session.vertexCount;
    const int v = listed;
    if (!isListingLine(line)) {
        refuseLine("the listing ends after " + std::to_string(v) + " of the " + std::to_string(n) +
                   " vertices the NOTE line announces");
        return;
    }
    if (static_cast<int>(session.lists.size()) == v) {
        session.lists.emplace_back();
        listedLines.emplace_back();
    }
    // A line the listing before printed the same holds the same list, read
    // then: a pair changes one line at most, so most lines are passed over
    // at the cost of comparing them.
    if (listedLines[v] == line && !line.empty()) {
        listed = v + 1;
        if (listed == n) {
            endListing();
        }
        return;
    }
    const std::string start = std::to_string(v) + arrow();
    std::vector<int>& list = session.lists[v];
    if (line.compare(0, start.size(), start) != 0 || !readIds(line, start.size(), n, ids)) {
        refuseLine("listing line out of shape");
        return;
    }
    // It takes the place of the list before, which it must hold: a list
    // only grows at its tail, by one id a pair.
    const bool holds = ids.size() >= list.size() && std::equal(list.begin(), list.end(), ids.begin());
    if (!holds || ids.size() > list.size() + 1) {
        untold();
    } else if (ids.size() > list.size()) {
        ++appended;
        appendedTo = v;
    }
    list.swap(ids);
    listedLines[v] = line;
    for (const int id : list) {
        if (id == v) {
            refuseLine("vertex " + std::to_string(v) + " lists itself");
            return;
        }
        if (seenOn[id] == lineNumber) {
            refuseLine("vertex " + std::to_string(v) + " lists " + std::to_string(id) + " twice");
            return;
        }
        seenOn[id] = lineNumber;
    }
    listed = v + 1;
    if (listed == n) {
        endListing();
    }
}

void TranscriptReader::readIntro() {
    static const std::string intro = stripped(texts::cycleIntro);
    if (interrupted()) {
        return;
    }
    if (line != intro) {
        refuseLine("expected \"" + std::string(texts::cycleIntro) + "\"");
        return;
    }
    session.introLine = printed();
    state = State::cycleLine;
}

// The cycle: a simple cycle along edges of the last listing, its first
// vertex repeated at the end.
void TranscriptReader::readCycle() {
    if (interrupted()) {
        return;
    }
    const int n = session.vertexCount;
    std::vector<int>& cycle = session.cycle;
    if (!readIds(" " + line, 0, n, cycle) || cycle.size() < 3 || cycle.front() != cycle.back()) {
        refuseLine("cycle line out of shape");
        return;
    }
    if (static_cast<int>(seenOn.size()) < n) {
        seenOn.resize(n, 0);
    }
    // Each vertex once: so the edges are looked up in linear time, too.
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
        const int from = cycle[i];
        const int to = cycle[i + 1];
        if (seenOn[from] == lineNumber) {
            refuseLine("the cycle passes " + std::to_string(from) + " twice");
            return;
        }
        seenOn[from] = lineNumber;
        bool found = false;
        if (from < static_cast<int>(session.lists.size())) {
            const std::vector<int>& list = session.lists[from];
            for (std::size_t k = 0; k < list.size() && !found; ++k) {
                found = list[k] == to;
            }
        }
        if (!found) {
            refuseLine("the cycle's edge " + std::to_string(from) + " -> " + std::to_string(to) +
                       " is not in the last listing");
            return;
        }
    }
    session.hasCycle = true;
    session.cycleLine = printed();
    state = State::reported;
}
