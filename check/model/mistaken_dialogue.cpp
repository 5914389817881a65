// The model of the dialogue: entry with the program's reader, the lists,
// the search and the report, each step with the mistakes that can break it.
#include "mistaken_dialogue.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

namespace {

// Ends a run early: the sink asked to stop, or the model cannot go on.
struct StopRun {};

// Collects the output in the caller's string up to a limit of bytes, then ends the model by
// returning false. The limit is what brings a model with endless output to an end.
class StringSink : public DialogueSink {
public:
    StringSink(std::string& _text, std::size_t _limit) : text(_text), limit(_limit) {}
    bool put(Piece, const char* data, std::size_t size) override {
        // The string must not be longer than the limit at the start, or this unsigned subtraction
        // wraps; both users below pass an empty one.
        const std::size_t room = limit - text.size();
        text.append(data, std::min(size, room));
        // A piece that exactly fills the room stops the model too. With a limit of 10 and 7 bytes
        // held, a piece of 3 bytes is kept whole and still returns false.
        return size < room;
    }

private:
    std::string& text;
    std::size_t limit;
};

}  // namespace

MistakenDialogue::MistakenDialogue(const std::string& input, Mistakes _mistakes, DialogueSink& _sink)
    : in(input), mistakes(_mistakes), sink(_sink) {}

// Counts the piece as written, in full, before the sink sees it. After a stop, result.written can
// therefore be larger than what the sink kept.
void MistakenDialogue::put(Piece piece) {
    // The highest piece has value 37, so the shift needs a 64-bit one; a plain int would be too
    // narrow.
    result.piecesWritten |= std::uint64_t{1} << static_cast<int>(piece);
    const char* text = pieceText(piece);
    const std::size_t size = std::char_traits<char>::length(text);
    result.written += size;
    if (!sink.put(piece, text, size)) {
        result.stopped = true;
        // Unwinds from whatever depth the model is at to the catch in run(), which still returns
        // the result gathered so far.
        throw StopRun();
    }
}

void MistakenDialogue::putNumber(long long value) {
    // The longest long long takes 20 characters with its sign, so the conversion cannot run out of
    // room. No terminator is written, which is why the length goes along with the pointer.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    result.written += static_cast<std::size_t>(end - digits);
    if (!sink.put(Piece::number, digits, static_cast<std::size_t>(end - digits))) {
        result.stopped = true;
        throw StopRun();
    }
}

// The first open behaviour fixes result.open and its offset; later ones leave both alone but are
// still passed to the sink, which may stop the run at them.
void MistakenDialogue::opens(OpenChoice choice) {
    if (result.open == OpenChoice::none) {
        result.open = choice;
        result.openFrom = result.written;
    }
    if (!sink.open(choice)) {
        result.stopped = true;
        throw StopRun();
    }
}

// Notes that the output from the present offset on belongs to this place, until the next mark. It
// must be called before the pieces it describes are written. Callers that build longer texts test
// places first, to spare that work in an ordinary run.
void MistakenDialogue::mark(std::string where) {
    if (places != nullptr) {
        places->push_back({result.written, std::move(where)});
    }
}

std::string MistakenDialogue::pairPlace() const {
    // The ids are added once both are read: "entry, pair 2" at the prompt or during a retry,
    // "entry, pair 2 (0 1)" afterwards.
    std::string name = "entry, pair " + std::to_string(pass);
    if (pairRead) {
        name += " (" + std::to_string(pairX) + " " + std::to_string(pairY) + ")";
    }
    return name;
}

long long MistakenDialogue::largestShown() {
    reach(Mistake::largestIdShownAsCount);
    // For 5 vertices this is 4, or 5 with the mistake on. The subtraction is made in long long so
    // that the lowest int does not overflow.
    return on(Mistake::largestIdShownAsCount) ? N : static_cast<long long>(N) - 1;
}

// Plays the whole dialogue in the program's order. It ends at the report, at an early return, or
// at a StopRun from a deeper call, and the flags in the result tell which case it was.
ModelRun MistakenDialogue::run() {
    try {
        mark("the start: the title");
        put(Piece::title);
        mark("the start: the count's prompt and the NOTE line");
        put(Piece::countPrompt);
        in >> N;
        // Both flags are needed: a count that is the last thing in the input sets eof without fail
        // and is a good count.
        if (in.fail() && in.eof()) {
            // A program that retries at the end of input goes on as
            // directed-cycles does up to its first read of an id.
            if (!on(Mistake::endOfInputRetried)) {
                opens(OpenChoice::endOfInputInCount);
            }
        } else if (in.fail()) {
            // Without this mistake the run goes on with what the failed read left in N, and the
            // stream stays failed. The first getIntegerInput then fails as well, and it is there
            // that the rest of the line is dropped and the retry message written.
            reach(Mistake::countRetried);
            if (on(Mistake::countRetried)) {
                // The count read as an id is: retried past the line.
                in.clear();
                N = getIntegerInput();
                // No open behaviour has been noted before on this branch, so one found here came
                // from the retry meeting the end of input.
                if (result.open != OpenChoice::none) {
                    // What such a program does at the end of input is its own.
                    result.undefined = true;
                    return result;
                }
            }
        }
        result.vertexCount = N;
        put(Piece::noteStart);
        putNumber(largestShown());
        put(Piece::noteEnd);
        if (N < 0) {
            // Noted before the refusal is written, so the open part starts right after the NOTE
            // line.
            opens(OpenChoice::negativeCount);
            reach(Mistake::negativeCountNotRefused);
            if (on(Mistake::negativeCountNotRefused)) {
                result.undefined = true;
                return result;
            }
            mark("the start: the refusal of a negative count");
            put(Piece::negativeCountStart);
            putNumber(N);
            put(Piece::negativeCountEnd);
            result.exitStatus = 1;
            return result;
        }
        // Tested before the lists are sized, so a huge count allocates nothing; the output up to
        // the NOTE line has been written by then.
        if (N > largestCount) {
            result.unmodelled = true;
            return result;
        }
        lists.assign(static_cast<std::size_t>(N), std::vector<int>());
        mark("the start: the instructions");
        put(Piece::entryInstructions);
        put(Piece::entryHint);
        for (;;) {
            ++pass;
            pairRead = false;
            if (places != nullptr) {
                mark(pairPlace() + ": the prompt");
            }
            put(Piece::pairPromptStart);
            putNumber(largestShown());
            put(Piece::pairPromptEnd);
            // Two separate statements, because the order of reading matters: the first number is
            // the edge's start.
            const int x = getIntegerInput();
            const int y = getIntegerInput();
            pairX = x;
            pairY = y;
            pairRead = true;
            if (x < 0 || y < 0) {
                const bool oneNegative = (x < 0) != (y < 0);
                if (oneNegative) {
                    reach(Mistake::entryStopsOnBothNegative);
                }
                // The reply "3 -1" normally ends entry. With the mistake on it goes to addEdge,
                // which refuses it by its bounds, and the next pair is asked for. At the end of
                // input both reads give -1, so the loop ends either way.
                if (!oneNegative || !on(Mistake::entryStopsOnBothNegative)) {
                    break;
                }
            }
            if (places != nullptr) {
                mark(pairPlace() + ": the reply");
            }
            const bool refused = addEdge(x, y);
            if (refused) {
                reach(Mistake::noListingAfterRefusal);
            }
            // A refused pair is followed by the listing too, unless the mistake is on.
            if (!refused || !on(Mistake::noListingAfterRefusal)) {
                printAdj();
            }
        }
        mark("the search: its announcement, before DirectedCycle(&g)");
        put(Piece::searchStart);
        // Must come before report(), which judges by the cycleFound that the search fills.
        search();
        report();
    } catch (const StopRun&) {
    }
    return result;
}

// Returns the next integer, or -1 where input ends, which the entry loop takes for a negative id.
// Since the stream is left failed in that case, a following call gives -1 as well.
int MistakenDialogue::getIntegerInput() {
    int num = 0;
    in >> num;
    while (in.fail()) {
        if (in.eof() || in.bad()) {
            reach(Mistake::endOfInputRetried);
            if (!on(Mistake::endOfInputRetried)) {
                opens(OpenChoice::endOfInput);
                return -1;
            }
            // Every retry fails again at once: the message, for ever.
            result.endless = true;
            // Left only through the StopRun that put throws when the sink refuses a piece.
            for (;;) {
                put(Piece::notAnInteger);
            }
        }
        reach(Mistake::nonIntegerEndsInput);
        if (on(Mistake::nonIntegerEndsInput)) {
            return -1;
        }
        // Has to come before the ignore calls, which take nothing from a stream that is still
        // failed.
        in.clear();
        if (places != nullptr) {
            mark(pairPlace() + ": the retry after a token that is not an integer");
        }
        reach(Mistake::retryDropsOneCharacter);
        // For the line "abc" the mistake writes the message three times, once per letter. Without
        // it the message comes once, and whatever else was on the line is lost with the token.
        if (on(Mistake::retryDropsOneCharacter)) {
            in.ignore();
        } else {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
        put(Piece::notAnInteger);
        in >> num;
    }
    return num;
}

// With 4 vertices, 0 to 3 are in bounds; boundAcceptsCount lets 4 in as well and boundRefusesLast
// turns 3 away. An id equal to N can therefore come back as accepted, and users of it as an index
// must test for that.
bool MistakenDialogue::inBounds(int v) {
    const bool right = v >= 0 && v < N;
    if (v == N) {
        reach(Mistake::boundAcceptsCount);
    }
    if (v == N - 1 && v >= 0) {
        reach(Mistake::boundRefusesLast);
    }
    if (on(Mistake::boundAcceptsCount) && v == N) {
        return true;
    }
    if (on(Mistake::boundRefusesLast) && v == N - 1) {
        return false;
    }
    return right;
}

// Returns true where the edge is refused. The order of the tests decides which message a pair gets
// when more than one would fit: bounds, then self-loop, then duplicate.
bool MistakenDialogue::addEdge(int va, int vb) {
    // Both tests are made, as the program's one condition would.
    const bool aIn = inBounds(va);
    const bool bIn = inBounds(vb);
    const auto selfLoop = [&] {
        put(Piece::selfLoopStart);
        putNumber(vb);
        put(Piece::selfLoopSeparator);
        putNumber(vb);
        put(Piece::selfLoopEnd);
    };
    // With 4 vertices the pair "7 7" gets the bounds message; the mistake gives it the self-loop
    // message instead.
    if (va == vb && (!aIn || !bIn)) {
        reach(Mistake::selfLoopBeforeBounds);
        if (on(Mistake::selfLoopBeforeBounds)) {
            selfLoop();
            return true;
        }
    }
    if (!aIn || !bIn) {
        put(Piece::boundsStart);
        putNumber(va);
        put(Piece::boundsSeparator);
        putNumber(vb);
        put(Piece::boundsMiddle);
        putNumber(largestShown());
        put(Piece::boundsEnd);
        return true;
    }
    if (va == vb) {
        reach(Mistake::selfLoopAccepted);
        if (!on(Mistake::selfLoopAccepted)) {
            selfLoop();
            return true;
        }
    }
    // Possible only when boundAcceptsCount let the id through. A vb equal to N is stored in the
    // list like another id and ends the run later, when dfs reads it.
    if (va == N) {
        // Past the end of the head array.
        result.undefined = true;
        throw StopRun();
    }
    std::vector<int>& list = lists[static_cast<std::size_t>(va)];
    const auto found = std::find(list.begin(), list.end(), vb);
    bool duplicate = found != list.end();
    // With the list 1 2, adding 2 again finds it at the tail, so the mistake lets it in; adding 1
    // again is still caught. Once the list is 1 2 2, another 2 is found before the tail and is
    // refused.
    if (duplicate && found + 1 == list.end()) {
        // A walk that stops at the tail before testing it.
        reach(Mistake::duplicateMissesTail);
        duplicate = !on(Mistake::duplicateMissesTail);
    }
    if (duplicate) {
        reach(Mistake::duplicateAccepted);
        reach(Mistake::duplicateIdsSwapped);
        if (!on(Mistake::duplicateAccepted)) {
            // Only the first two ids change places: for the pair "0 2" the message reads 2, 0, 2,
            // and with the mistake 0, 2, 2.
            const bool swapped = on(Mistake::duplicateIdsSwapped);
            put(Piece::duplicateStart);
            putNumber(swapped ? va : vb);
            put(Piece::duplicateFor);
            putNumber(swapped ? vb : va);
            put(Piece::duplicateIgnored);
            putNumber(vb);
            put(Piece::duplicateEnd);
            return true;
        }
    }
    // In an empty list both ways of adding give the same result, so the mistake cannot show there.
    if (!list.empty()) {
        reach(Mistake::listsPrepended);
    }
    if (on(Mistake::listsPrepended)) {
        // Adding 1 and then 2 gives the list 2 1 instead of 1 2, which changes the listing and
        // also the order in which dfs follows the entries.
        list.insert(list.begin(), vb);
    } else {
        list.push_back(vb);
    }
    return false;
}

void MistakenDialogue::printAdj() {
    if (places != nullptr) {
        mark(pairPlace() + ": the listing after it, its heading");
    }
    put(Piece::listingHeading);
    for (int i = 0; i < N; ++i) {
        if (places != nullptr) {
            mark(pairPlace() + ": the listing after it, the line of vertex " + std::to_string(i));
        }
        putNumber(i);
        put(Piece::listingArrow);
        const std::vector<int>& list = lists[static_cast<std::size_t>(i)];
        if (!list.empty()) {
            reach(Mistake::listingLastSeparatorDropped);
        }
        for (std::size_t k = 0; k < list.size(); ++k) {
            putNumber(list[k]);
            // The list 1 2 is written with a separator after both ids; the mistake leaves out the
            // one after 2.
            if (k + 1 < list.size() || !on(Mistake::listingLastSeparatorDropped)) {
                put(Piece::listingSeparator);
            }
        }
        put(Piece::listingLineEnd);
    }
}

void MistakenDialogue::search() {
    const std::size_t n = static_cast<std::size_t>(N);
    wasVisited.assign(n, 0);
    onStack.assign(n, 0);
    fromVertex.assign(n, -1);
    // Without the mistake nothing is written for zero vertices: the loop below makes no pass, and
    // the report finds no cycle.
    if (N == 0) {
        reach(Mistake::rootsOnlyFromZero);
        if (on(Mistake::rootsOnlyFromZero)) {
            // dfs(g, 0) all the same, whose bounds test refuses it.
            mark("the search: dfs(g, 0) for no vertices, its bounds message");
            put(Piece::dfsBoundsStart);
            putNumber(0);
            put(Piece::dfsBoundsMiddle);
            putNumber(-1);
            put(Piece::dfsBoundsEnd);
            return;
        }
    }
    if (N > 1) {
        reach(Mistake::rootsFromHighest);
    }
    const bool downwards = on(Mistake::rootsFromHighest);
    for (int k = 0; k < N; ++k) {
        // With 3 vertices and the mistake on, the roots are tried as 2, 1, 0.
        const int vid = downwards ? N - 1 - k : k;
        if (!wasVisited[static_cast<std::size_t>(vid)]) {
            // The mistake shows only when a vertex is still unvisited after the first root's
            // search. It is the pass that is tested, not the id, so together with rootsFromHighest
            // the one root is the highest vertex.
            if (k != 0) {
                reach(Mistake::rootsOnlyFromZero);
                if (on(Mistake::rootsOnlyFromZero)) {
                    return;
                }
            }
            // Also called after a cycle was found: such a root is entered and marked, then left at
            // its first entry.
            dfs(vid);
        }
    }
}

// The recursive search, its frames kept in a vector: each holds a vertex
// and the index of the entry of its list it examines next.
void MistakenDialogue::dfs(int root) {
    std::vector<std::pair<int, std::size_t>> path;
    auto enter = [&](int v) {
        wasVisited[static_cast<std::size_t>(v)] = 1;
        onStack[static_cast<std::size_t>(v)] = 1;
        path.emplace_back(v, 0);
        // The number of frames is the depth the recursion would have reached.
        result.deepest = std::max(result.deepest, static_cast<int>(path.size()));
    };
    enter(root);
    while (!path.empty()) {
        const int v = path.back().first;
        const std::vector<int>& list = lists[static_cast<std::size_t>(v)];
        // Refers into path, so it must not be used once enter() has run, since adding a frame may
        // move the vector's storage.
        std::size_t& next = path.back().second;
        // Tested before cycleFound, so a vertex whose list is used up clears its onStack mark even
        // after a cycle was found.
        if (next == list.size()) {
            if (!on(Mistake::onStackNeverCleared)) {
                onStack[static_cast<std::size_t>(v)] = 0;
            }
            path.pop_back();
            continue;
        }
        // Once a cycle is recorded, the frames that still have entries are dropped one by one
        // without reading them, as returning calls would do.
        if (!cycleFound.empty()) {
            reach(Mistake::searchNotStopped);
            if (!on(Mistake::searchNotStopped)) {
                path.pop_back();  // onStack stays set
                continue;
            }
        }
        const int w = list[next++];
        // Must come before w is used as an index below; the marker arrays have N elements.
        if (w == N) {
            // Past the end of the marker arrays.
            result.undefined = true;
            throw StopRun();
        }
        const std::size_t at = static_cast<std::size_t>(w);
        if (!wasVisited[at]) {
            // The link back to v is what recordCycle later follows to rebuild the path.
            fromVertex[at] = v;
            enter(w);
        } else if (onStack[at]) {
            if (places != nullptr) {
                const std::string arrow = std::to_string(v) + " \xE2\x86\x92 " + std::to_string(w);
                // next has already moved past the entry, so it gives the entry's position counted
                // from 1.
                mark("the search: dfs(g, " + std::to_string(v) + ") at entry " + std::to_string(next) +
                   " of its list, " + arrow + ", " +
                   (cycleLines == 0 ? std::string("the cycle-found line")
                                    : "cycle-found line " + std::to_string(cycleLines + 1) + " of the search") +
                   " (dfs 5c)");
            }
            ++cycleLines;
            recordCycle(v, w);
        } else {
            reach(Mistake::onStackNeverCleared);
        }
    }
}

// Stores the cycle backwards. For 0 to 1 to 2 and back to 0, vid is 2 and w is 0: it pushes 0, 2,
// 1, 0, and report() reads it from the end as 0 1 2 0. cycleNotClosed loses the first push and
// shows 0 1 2; cycleMissingLastPush loses the last and shows 1 2 0. With searchNotStopped a
// further cycle is added behind the earlier one.
void MistakenDialogue::recordCycle(int vid, int w) {
    reach(Mistake::cycleReversed);
    reach(Mistake::cycleNotClosed);
    reach(Mistake::cycleMissingLastPush);
    reach(Mistake::cycleFoundNamesVid);
    put(Piece::cycleFoundStart);
    putNumber(on(Mistake::cycleFoundNamesVid) ? vid : w);
    put(Piece::cycleFoundEnd);
    if (!on(Mistake::cycleNotClosed)) {
        cycleFound.push_back(w);
    }
    for (int x = vid; x != w; x = fromVertex[static_cast<std::size_t>(x)]) {
        // Happens with onStackNeverCleared. For edges 0 to 1, 0 to 2 and 2 to 1, vertex 1 is
        // finished but still marked when 2 reaches it; the walk goes 2, 0 and then -1 without
        // meeting 1.
        if (x < 0) {
            // w is not on the path from the root: the walk runs off it.
            result.undefined = true;
            throw StopRun();
        }
        cycleFound.push_back(x);
    }
    if (!on(Mistake::cycleMissingLastPush)) {
        cycleFound.push_back(w);
    }
}

// Judges by cycleFound alone. An accepted self-loop leaves it empty if both cycleNotClosed and
// cycleMissingLastPush are on, and the verdict is then a DAG despite the cycle-found line.
void MistakenDialogue::report() {
    if (cycleFound.empty()) {
        mark("the report: the verdict, a DAG");
        put(Piece::dagVerdict);
        return;
    }
    mark("the report: the verdict, not a DAG");
    put(Piece::cycleVerdict);
    put(Piece::cycleIntro);
    const auto value = [&](std::size_t k, int id) {
        if (places != nullptr) {
            mark("the report: the cycle's value " + std::to_string(k + 1) + " (" + std::to_string(id) + ")");
        }
        putNumber(id);
        put(Piece::cycleSeparator);
    };
    // The list is stored backwards, so the mistake is to read it from the front: 0 2 1 0 instead
    // of 0 1 2 0.
    if (on(Mistake::cycleReversed)) {
        for (std::size_t k = 0; k < cycleFound.size(); ++k) {
            value(k, cycleFound[k]);
        }
    } else {
        for (std::size_t k = 0; k < cycleFound.size(); ++k) {
            value(k, cycleFound[cycleFound.size() - 1 - k]);
        }
    }
    mark("the report: the line end after the cycle");
    put(Piece::cycleLineEnd);
}

// Returns at most limit bytes of the model's output. A caller that needs to know why the output
// ended passes run and reads its flags.
std::string mistakenOutput(const std::string& input, Mistakes mistakes, std::size_t limit, ModelRun* run) {
    std::string text;
    StringSink sink(text, limit);
    MistakenDialogue dialogue(input, mistakes, sink);
    const ModelRun result = dialogue.run();
    if (run != nullptr) {
        *run = result;
    }
    return text;
}

std::string placeInModel(const std::string& input, Mistakes mistakes, std::size_t offset) {
    std::string text;
    // One byte more than the offset, so that the byte at the offset itself is still written.
    StringSink sink(text, offset + 1);
    MistakenDialogue dialogue(input, mistakes, sink);
    std::vector<ModelPlace> places;
    dialogue.recordPlaces(places);
    dialogue.run();
    // The model ended before it wrote that byte, so no mark covers it.
    if (offset >= text.size() || places.empty()) {
        return "after the end of its output";
    }
    // The marks are in rising order because the written count only grows. The search finds the
    // first mark beyond the offset, and the one before it covers the byte: with marks at 0, 20 and
    // 50, offset 20 belongs to the second and offset 49 too.
    const auto after = std::upper_bound(places.begin(), places.end(), offset,
                                        [](std::size_t at, const ModelPlace& p) { return at < p.from; });
    return after == places.begin() ? places.front().where : std::prev(after)->where;
}
