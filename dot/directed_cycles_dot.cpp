// directed-cycles-dot: reads what directed-cycles printed for one session on
// standard input and writes the graph in Graphviz DOT on standard output:
// every vertex the NOTE line announces, the edges of the last adjacency
// listing, and the cycle of the report, if any, in red and thicker, with the
// verdict as the graph's label. A transcript it cannot read gets one line on
// standard error and exit status 1. Time and memory are linear in the
// transcript plus the vertex count.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string noteStart = "NOTE: All vertex IDs must be from zero to ";
const std::string noteEnd = " (inclusive)";
const std::string listingHeading = "Adjacencies: All Vertices and their respective adj lists:";
const std::string dagVerdict = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)";
const std::string cycleVerdict = "This graph is not a DAG";
const std::string cycleIntro = "... because I found least one cycle: ";

struct Unreadable {
    std::string why;
};

// What a finished session shows.
struct Session {
    int vertexCount = -1;
    std::vector<std::vector<int>> lists;  // of the last listing; empty when none was printed
    std::string verdict;
    std::vector<int> cycle;  // as listed, the first vertex repeated at the end; empty for a DAG
};

// Reads a decimal int at text[pos], no sign; returns false when there is none.
bool readId(const std::string& text, size_t& pos, long long largest, int& id) {
    size_t end = pos;
    long long value = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && value <= largest) {
        value = value * 10 + (text[end] - '0');
        ++end;
    }
    if (end == pos || value > largest) {
        return false;
    }
    id = static_cast<int>(value);
    pos = end;
    return true;
}

// "a, b, c, " from pos to the end of text: ids below vertexCount.
bool readIdList(const std::string& text, size_t pos, int vertexCount, std::vector<int>& ids) {
    ids.clear();
    while (pos < text.size()) {
        int id;
        if (!readId(text, pos, vertexCount - 1LL, id) || text.compare(pos, 2, ", ") != 0) {
            return false;
        }
        ids.push_back(id);
        pos += 2;
    }
    return true;
}

class TranscriptReader {
public:
    explicit TranscriptReader(std::istream& _in) : in(_in), lineNumber(0) {}

    Session read() {
        Session s;
        std::string line;
        while (next(line)) {
            if (s.vertexCount < 0) {
                const size_t at = line.find(noteStart);
                if (at != std::string::npos) {
                    s.vertexCount = vertexCountOf(line, at + noteStart.size());
                }
            } else if (line == listingHeading) {
                readListing(s);
            } else if (line == dagVerdict) {
                s.verdict = dagVerdict;
                s.cycle.clear();
            } else if (line == cycleVerdict) {
                readCycle(s);
            }
        }
        if (s.vertexCount < 0) {
            throw Unreadable{"no NOTE line: this is not what directed-cycles printed"};
        }
        if (s.verdict.empty()) {
            throw Unreadable{"no report: the session did not finish"};
        }
        return s;
    }

private:
    bool next(std::string& line) {
        if (!std::getline(in, line)) {
            return false;
        }
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        return true;
    }

    [[noreturn]] void fail(const std::string& what, const std::string& line) {
        throw Unreadable{"line " + std::to_string(lineNumber) + ": " + what + ": \"" + line + "\""};
    }

    // The NOTE line names the largest id, one less than the vertex count.
    int vertexCountOf(const std::string& line, size_t pos) {
        const std::string rest = line.substr(pos);
        const char* text = rest.c_str();
        char* end = nullptr;
        errno = 0;
        const long long largest = std::strtoll(text, &end, 10);
        if ((rest.empty() || (rest[0] != '-' && (rest[0] < '0' || rest[0] > '9'))) || end == text ||
            errno != 0 || noteEnd != end || largest > 2147483646LL) {
            fail("NOTE line out of shape", line);
        }
        if (largest < -1) {
            throw Unreadable{"the vertex count is negative: the session did not finish"};
        }
        return static_cast<int>(largest + 1);
    }

    void readListing(Session& s) {
        s.lists.assign(s.vertexCount, {});
        std::string line;
        for (int v = 0; v < s.vertexCount; ++v) {
            if (!next(line)) {
                throw Unreadable{"the transcript ends inside a listing"};
            }
            const std::string start = std::to_string(v) + "-> ";
            if (line.compare(0, start.size(), start) != 0 ||
                !readIdList(line, start.size(), s.vertexCount, s.lists[v])) {
                fail("listing line out of shape", line);
            }
        }
    }

    void readCycle(Session& s) {
        std::string line;
        if (!next(line) || line != cycleIntro) {
            fail("expected \"" + cycleIntro + "\"", line);
        }
        if (!next(line) || !readIdList(line, 0, s.vertexCount, s.cycle) || s.cycle.size() < 3 ||
            s.cycle.front() != s.cycle.back()) {
            fail("cycle line out of shape", line);
        }
        for (size_t i = 0; i + 1 < s.cycle.size(); ++i) {
            const int from = s.cycle[i];
            const int to = s.cycle[i + 1];
            const bool listed = static_cast<size_t>(from) < s.lists.size() &&
                                std::find(s.lists[from].begin(), s.lists[from].end(), to) != s.lists[from].end();
            if (!listed) {
                fail("the cycle's edge " + std::to_string(from) + " -> " + std::to_string(to) +
                         " is not in the last listing",
                     line);
            }
        }
        s.verdict = cycleVerdict;
    }

    std::istream& in;
    int lineNumber;
};

std::string quoted(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            q += '\\';
        }
        q += c;
    }
    return q + "\"";
}

void writeDot(const Session& s, std::ostream& out) {
    const char* highlight = " [color=red, penwidth=2.5]";
    std::set<int> onCycle(s.cycle.begin(), s.cycle.end());
    std::set<std::pair<int, int>> cycleEdges;
    for (size_t i = 0; i + 1 < s.cycle.size(); ++i) {
        cycleEdges.insert({s.cycle[i], s.cycle[i + 1]});
    }
    out << "digraph session {\n";
    out << "  label=" << quoted(s.verdict) << ";\n";
    out << "  labelloc=t;\n";
    out << "  node [shape=circle];\n";
    for (int v = 0; v < s.vertexCount; ++v) {
        out << "  " << v << (onCycle.count(v) ? highlight : "") << ";\n";
    }
    for (size_t v = 0; v < s.lists.size(); ++v) {
        for (int w : s.lists[v]) {
            const bool red = cycleEdges.count({static_cast<int>(v), w}) != 0;
            out << "  " << v << " -> " << w << (red ? highlight : "") << ";\n";
        }
    }
    out << "}\n";
}

}  // namespace

int main() {
    try {
        const Session s = TranscriptReader(std::cin).read();
        writeDot(s, std::cout);
    } catch (const Unreadable& e) {
        std::cerr << "directed-cycles-dot: " << e.why << std::endl;
        return 1;
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "directed-cycles-dot: write error: " << std::strerror(errno) << std::endl;
        return 1;
    }
    return 0;
}
