// The built-in sessions, and sessions generated from a seed with
// splitmix64, whose numbers are the same on every platform and standard
// library. Costs the text of the inputs: the deepest path is some 9 KB.
#include "catalogue.h"

#include <string>

namespace {

// A path 0 -> 1 -> ... -> count-1, one pair a line, closed with an edge
// back to 0 where closed is set.
std::string path(int count, bool closed) {
    // The first line is the vertex count. path(3, false) gives the lines "3", "0 1", "1 2" and "-1
    // -1".
    std::string input = std::to_string(count) + "\n";
    // Testing i + 1 rather than i leaves count - 1 pairs, so a count of 0 or 1 gives none and no
    // pair names an id equal to the count.
    for (int i = 0; i + 1 < count; ++i) {
        input += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
    }
    // The closing edge comes last, so the search has walked the whole path before it meets it. A
    // count of 1 would turn it into the self loop 0 0.
    if (closed) {
        input += std::to_string(count - 1) + " 0\n";
    }
    return input + "-1 -1\n";
}

std::vector<CheckSession> makeCatalogue() {
    return {
        {"no-vertices", "0 vertices: every pair is out of bounds 0, -1 and the listing is its heading alone",
         "0\n0 0\n1 2\n-1 -1\n"},
        {"one-vertex", "1 vertex: 0 0 is a self loop, 0 1 out of bounds; the prompt's largest id is 0",
         "1\n0 0\n0 1\n-1 -1\n"},
        {"negative-count", "a negative vertex count: refused after the NOTE line, exit status 1", "-3\n0 1\n-1 -1\n"},
        {"non-integer-count", "a word for the count: 0 vertices, and the first read retries past the word's line",
         "five\n0 1\n-1 -1\n"},
        {"hint-graph", "the graph of the first prompt's hint, on one line: the cycle 2, 3, 4, 2",
         "5\n0 1  1 2  2 3  3 4  4 2 -1 -1\n"},
        {"id-equal-to-count", "an id equal to the count, as the second id and then as the first: out of bounds",
         "5\n0 1\n0 5\n5 1\n1 2\n-1 -1\n"},
        {"id-beyond-count", "ids beyond the count: 7 7 gets the bounds message, not the self-loop one; 3 9 too",
         "5\n0 1\n7 7\n3 9\n1 2\n-1 -1\n"},
        {"largest-id", "pairs with the largest id 4 of 5 vertices, accepted", "5\n0 4\n4 3\n3 0\n-1 -1\n"},
        {"self-loop", "a self loop 3 3: refused with both ids 3, and the lists still printed",
         "5\n0 1\n3 3\n1 2\n-1 -1\n"},
        {"duplicate", "the pair 0 1 entered twice: the duplicate message names 1 and 0, the lists printed again",
         "5\n0 1\n1 2\n0 1\n2 0\n-1 -1\n"},
        {"duplicate-not-at-tail",
         "repeats of a list's first entry and of its last: both refused, the list walked to its tail",
         "4\n0 1\n0 2\n0 1\n0 2\n-1 -1\n"},
        {"negative-first-id", "the pair -1 7: one negative id ends entry", "5\n0 1\n1 0\n-1 7\n2 3\n-1 -1\n"},
        {"negative-second-id", "the pair 3 -1: one negative id ends entry", "5\n0 1\n3 -1\n1 0\n-1 -1\n"},
        {"non-integer-in-pair", "a word in place of an id: the retry message, and the id read next takes its place",
         "4\n0 1\n1 x\n2\n2 0\n-1 -1\n"},
        {"digits-then-letters", "12abc-like tokens: the digits are read, the rest of the line is discarded",
         "4\n0 1\n1 2abc 3 0\n2 0\n-1 -1\n"},
        {"empty-input", "no input at all: the count keeps the 5 it was set to, and entry ends at once", ""},
        {"end-after-count", "end of input right after the count: entry ends, the graph is a DAG", "5\n"},
        {"end-in-pair", "end of input in the middle of a pair: entry ends there", "5\n0 1\n1 2\n2"},
        {"pairs-one-per-line", "a pair a line: a prompt and a listing for each", "4\n0 1\n1 2\n2 3\n3 1\n-1 -1\n"},
        {"pairs-on-one-line", "many pairs on one line: the prompts pile up, each pair still listed",
         "6\n0 1  1 2  2 0  3 4  4 5  5 3  0 3 -1 -1\n"},
        {"two-disjoint-cycles", "two disjoint cycles: only the first is reported, the later roots find nothing",
         "4\n0 1\n1 0\n2 3\n3 2\n-1 -1\n"},
        {"cross-edge", "0->1, 0->2, 2->1: vertex 1 is finished and off the path when 2 examines it: a DAG",
         "3\n0 1\n0 2\n2 1\n-1 -1\n"},
        {"later-root", "a cycle reachable only from a later root: roots are taken in increasing id order",
         "5\n0 1\n2 3\n3 4\n4 2\n-1 -1\n"},
        {"list-order", "several entries in one list: insertion order in the listing and in the search",
         "5\n0 3\n0 1\n0 2\n1 4\n2 0\n3 4\n-1 -1\n"},
        {"many-back-edges", "a search that goes on past the first back edge, were it not stopped",
         "6\n0 1\n1 2\n2 0\n2 3\n3 1\n3 4\n4 5\n5 3\n-1 -1\n"},
        {"long-chain", "a chain of 300 vertices: no cycle, the search 300 deep", path(300, false)},
        // Deeper than the 1,000 frames a recursive search in Python has by
        // default, and no deeper: its listings grow with the square of the
        // path, and a correct program in Python that writes them a line a
        // call takes 7 s of two quiet cores, 17 to 31 s of two loaded ones;
        // its limit is twice that and more (docs/performance.md).
        {"deepest-path",
         "a path of 1,100 vertices closed back to 0: 11.6 MB of listings, a search 1,100 deep (past Python's "
         "1,000 frames), a cycle of 1,101 ids; the time limit 8 times --timeout",
         path(1100, true), 8},
    };
}

// splitmix64: a 64-bit state and a fixed mixing, the same everywhere.
class SplitMix64 {
public:
    // The seed is the whole starting state: two generators with the same seed give the same
    // numbers in the same order.
    explicit SplitMix64(std::uint64_t seed) : state(seed) {}
    std::uint64_t next() {
        // The state itself only moves on by a fixed odd step, wrapping at 64 bits as unsigned
        // arithmetic does. The mixing below works on the copy z and never feeds back into it.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        // The shift folds high bits into low ones and the odd factor spreads them upwards again.
        // Each step can be undone, so different states give different results.
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A number from 0 to bound - 1 (bound small: the bias is negligible).
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state;
};

// random is shared by reference, so each session goes on where the last one left the sequence;
// seed serves only the about text. The order and number of draws here fix every session, so one
// draw added or removed changes those that follow for the same seed.
CheckSession generate(SplitMix64& random, int index, std::uint64_t seed) {
    const int kind = random.below(10);
    // Kind 0, one in ten, gives 0 to 2 vertices; kinds 1 to 7 give 1 to 8; kinds 8 and 9 give 8 to
    // 47.
    const int count = kind == 0 ? random.below(3) : kind < 8 ? 1 + random.below(8) : 8 + random.below(40);
    // From 0 to 3 * count + 3 pairs: even a graph of 0 vertices can get up to 3, all of them out
    // of bounds.
    const int pairs = random.below(3 * count + 4);
    // One time in four the first pair follows on the line of the count.
    std::string input = std::to_string(count) + (random.below(4) == 0 ? " " : "\n");
    // An id: mostly valid, at times the count, beyond it, or a word.
    auto id = [&](std::string& text) {
        // One draw in 40 goes to each of the four odd cases below, the other 36 to an ordinary id.
        const int pick = random.below(40);
        if (pick == 0) {
            text += "x";
        } else if (pick == 1) {
            // Digits from 0 to count with a letter after them: the number is read, and the letter
            // makes the next read fail.
            text += std::to_string(random.below(count + 1)) + "q";
        } else if (pick == 2) {
            text += std::to_string(count);
        } else if (pick == 3) {
            // From count + 1 to count + 5, so it never overlaps with the case of the count itself.
            text += std::to_string(count + 1 + random.below(5));
        } else {
            // Without vertices there is no valid id, and below(0) would divide by zero, so 0 is
            // written.
            text += std::to_string(count == 0 ? 0 : random.below(count));
        }
    };
    int last = -1;
    for (int i = 0; i < pairs; ++i) {
        // last is -1 before the first pair, which therefore is never made here, and the short
        // circuit then spends no draw.
        if (last >= 0 && random.below(8) == 0) {
            input += std::to_string(last) + " " + std::to_string(last);  // a self loop
        } else {
            std::string pair;
            id(pair);
            pair += " ";
            id(pair);
            input += pair;
        }
        // This is a fresh id for a possible self loop in the next round, not one taken from the
        // pair just written.
        last = count == 0 ? 0 : random.below(count);
        // Two blanks keep the next pair on the same line, where a word that fails to parse
        // discards it too.
        input += random.below(3) == 0 ? "  " : "\n";
    }
    // Cases 4 and 5 share the default, so the plain ending comes up two times in six.
    switch (random.below(6)) {
    case 0:
        break;  // end of input after the last pair
    case 1:
        input += "1";  // end of input in a pair
        break;
    case 2:
        // One negative id ends entry, and the pair 0 1 after it shows whether a program reads on.
        input += "-1 3\n0 1\n";
        break;
    case 3:
        // The negative id comes second here, and nothing follows it but the end of input.
        input += "2 -5\n";
        break;
    default:
        input += "-1 -1\n";
        break;
    }
    return {"generated-" + std::to_string(index),
            "generated from seed " + std::to_string(seed) + ": " + std::to_string(count) + " vertices, " +
                std::to_string(pairs) + " pairs",
            input};
}

}  // namespace

// The list is built on the first call and kept until the program ends, so pointers to its sessions
// stay valid.
const std::vector<CheckSession>& catalogueSessions() {
    static const std::vector<CheckSession> sessions = makeCatalogue();
    return sessions;
}

// One generator runs through all the sessions, so a larger count with the same seed adds sessions
// at the end and leaves the earlier ones as they were. A count of 0 or less gives an empty list.
std::vector<CheckSession> generatedSessions(int count, std::uint64_t seed) {
    SplitMix64 random(seed);
    std::vector<CheckSession> sessions;
    for (int i = 1; i <= count; ++i) {
        sessions.push_back(generate(random, i, seed));
    }
    return sessions;
}
