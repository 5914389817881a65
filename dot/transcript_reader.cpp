#include "transcript_reader.h"

#include <cstddef>
#include <cstring>

#include "dialogue_texts.h"
#include "unreadable.h"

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

}  // namespace

TranscriptReader::TranscriptReader(std::istream& _in)
    : in(_in), lineNumber(0), inSession(false), reported(false) {}

Session TranscriptReader::read() {
    static const std::string heading = stripped(texts::listingHeading);
    static const std::string cycleVerdict = stripped(texts::cycleVerdict);
    static const std::string dagVerdict = stripped(texts::dagVerdict);
    while (next()) {
        // Piped, the NOTE line follows the count's prompt on the same line.
        if (line.find(texts::noteStart) != std::string::npos) {
            startSession();
        } else if (!inSession) {
            continue;
        } else if (line == heading) {
            if (reported) {
                fail("a listing after the report");
            }
            readListing();
        } else if (line == cycleVerdict || line == dagVerdict) {
            if (reported) {
                fail("a second report");
            }
            if (line == cycleVerdict) {
                readCycle();
            }
            reported = true;
        }
    }
    if (!inSession) {
        throw Unreadable{"no NOTE line: this is not what directed-cycles printed"};
    }
    if (!reported) {
        throw Unreadable{"no report: the session did not finish"};
    }
    return session;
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
    line.assign(raw, 0, strippedLength(raw.data(), raw.size()));
    return true;
}

void TranscriptReader::fail(const std::string& what) const {
    throw Unreadable{"line " + std::to_string(lineNumber) + ": " + what + ": " + excerpt(raw)};
}

// The NOTE line names the largest id, one less than the vertex count.
void TranscriptReader::startSession() {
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
        fail("NOTE line out of shape");
    }
    if (negative) {
        largest = -largest;
    }
    if (largest < -1) {
        throw Unreadable{"the vertex count is negative: the session did not finish"};
    }
    if (largest >= largestVertexCount) {
        throw Unreadable{"line " + std::to_string(lineNumber) + ": the NOTE line announces " +
                         std::to_string(largest + 1) + " vertices; a drawing holds at most " +
                         std::to_string(largestVertexCount)};
    }
    session = Session();
    session.vertexCount = static_cast<int>(largest + 1);
    session.lists.assign(session.vertexCount, {});
    inSession = true;
    reported = false;
}

// One line per vertex, "v-> a, b, ": a list the program could have stored.
void TranscriptReader::readListing() {
    const int n = session.vertexCount;
    seenIn.assign(n, -1);
    for (int v = 0; v < n; ++v) {
        if (!next()) {
            throw Unreadable{"the transcript ends inside a listing"};
        }
        const std::string start = std::to_string(v) + "->";
        std::vector<int>& list = session.lists[v];
        if (line.compare(0, start.size(), start) != 0 || !readIds(line, start.size(), n, list)) {
            fail("listing line out of shape");
        }
        for (const int id : list) {
            if (id == v) {
                fail("vertex " + std::to_string(v) + " lists itself");
            }
            if (seenIn[id] == v) {
                fail("vertex " + std::to_string(v) + " lists " + std::to_string(id) + " twice");
            }
            seenIn[id] = v;
        }
    }
}

// The intro line, then the cycle: a simple cycle along edges of the last
// listing, its first vertex repeated at the end.
void TranscriptReader::readCycle() {
    static const std::string intro = stripped(texts::cycleIntro);
    if (!next()) {
        throw Unreadable{"the transcript ends inside the report"};
    }
    if (line != intro) {
        fail("expected \"" + std::string(texts::cycleIntro) + "\"");
    }
    if (!next()) {
        throw Unreadable{"the transcript ends inside the report"};
    }
    std::vector<int>& cycle = session.cycle;
    if (!readIds(" " + line, 0, session.vertexCount, cycle) || cycle.size() < 3 || cycle.front() != cycle.back()) {
        fail("cycle line out of shape");
    }
    // Each vertex once: so the edges are looked up in linear time, too.
    seenIn.assign(session.vertexCount, -1);
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
        const int from = cycle[i];
        const int to = cycle[i + 1];
        if (seenIn[from] == 0) {
            fail("the cycle passes " + std::to_string(from) + " twice");
        }
        seenIn[from] = 0;
        const std::vector<int>& list = session.lists[from];
        bool listed = false;
        for (std::size_t k = 0; k < list.size() && !listed; ++k) {
            listed = list[k] == to;
        }
        if (!listed) {
            fail("the cycle's edge " + std::to_string(from) + " -> " + std::to_string(to) +
                 " is not in the last listing");
        }
    }
    session.hasCycle = true;
}
