// A model of directed-cycles' dialogue, from the vertex count to the
// verdict, with switches that each put one known mistake of a learner's
// program in. With no switch on it writes what directed-cycles writes, end
// of input and the refusal of a negative count included. It is the
// diagnosis' measure of a mistake, never the source of an expected output:
// those come from the program itself.
//
// Cost: as the program's, linear in the output it writes (every listing is
// written in full), with the lists as vectors and the search over an
// explicit stack, so that a deep path needs no deep recursion.
#ifndef DIRECTED_CYCLES_CHECK_MISTAKEN_DIALOGUE_H
#define DIRECTED_CYCLES_CHECK_MISTAKEN_DIALOGUE_H

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue_piece.h"

// The mistakes the model can make, one switch each.
enum class Mistake : int {
    listsPrepended,
    duplicateAccepted,
    selfLoopAccepted,
    boundAcceptsCount,
    boundRefusesLast,
    cycleReversed,
    cycleNotClosed,
    cycleMissingLastPush,
    searchNotStopped,
    onStackNeverCleared,
    rootsOnlyFromZero,
    noListingAfterRefusal,
    entryStopsOnBothNegative,
    nonIntegerEndsInput,
    endOfInputRetried,
    negativeCountNotRefused,
    rootsFromHighest,
    retryDropsOneCharacter,
    listingLastSeparatorDropped,
    selfLoopBeforeBounds,
    duplicateIdsSwapped,
    duplicateMissesTail,
    largestIdShownAsCount,
    cycleFoundNamesVid,
    countRetried,
};

constexpr int mistakeCount = static_cast<int>(Mistake::countRetried) + 1;

// A set of mistakes, a bit each.
using Mistakes = std::uint32_t;
constexpr Mistakes mistakeBit(Mistake mistake) {
    return Mistakes{1} << static_cast<int>(mistake);
}

// Where the dialogue reaches behaviour that the exercise leaves to each
// program: from there on, what directed-cycles writes is one choice of
// many.
enum class OpenChoice {
    none,
    endOfInputInCount,  // the input ended before the vertex count
    endOfInput,         // a read of an id met the end of the input
    negativeCount,      // the count is negative: the lines after the NOTE line
};

// How a run of the model ended, and what it met on its way.
struct ModelRun {
    // The sink asked it to stop.
    bool stopped = false;
    // The mistaken program did something whose result the model cannot
    // know (it read or wrote outside its arrays); its output is the
    // model's only up to there.
    bool undefined = false;
    // The vertex count is beyond what the model holds: what directed-cycles
    // does then depends on the machine's memory.
    bool unmodelled = false;
    // It went into a loop that never ends (a retry at end of input).
    bool endless = false;
    int exitStatus = 0;
    // The greatest depth of the search's path.
    int deepest = 0;
    // The mistakes whose step the run passed through, switched on or not: a
    // mistake not among them changes nothing of this run.
    Mistakes reached = 0;
    // The literal pieces written, a bit each.
    std::uint64_t piecesWritten = 0;
    // The vertex count read.
    int vertexCount = 0;
    // The first open choice met, and how many bytes were written before it.
    OpenChoice open = OpenChoice::none;
    std::size_t openFrom = 0;
    // How many bytes were written in all.
    std::size_t written = 0;
};

// Where the model's run was when it wrote a byte: from that byte on, until
// the next place.
struct ModelPlace {
    std::size_t from = 0;
    std::string where;  // "the search: dfs(g, 3) at entry 2 of its list, 3 → 1, ..."
};

class MistakenDialogue {
public:
    // Counts above this are not modelled (see ModelRun::unmodelled).
    static constexpr int largestCount = 1 << 22;

    MistakenDialogue(const std::string& input, Mistakes mistakes, DialogueSink& sink);

    MistakenDialogue(const MistakenDialogue&) = delete;
    MistakenDialogue& operator=(const MistakenDialogue&) = delete;

    // Runs the dialogue once, over the whole input.
    ModelRun run();
    // Makes run() tell its places into places as it goes (a string each
    // step that writes, so only where asked).
    void recordPlaces(std::vector<ModelPlace>& _places) { places = &_places; }

private:
    bool on(Mistake mistake) const { return (mistakes & mistakeBit(mistake)) != 0; }
    void reach(Mistake mistake) { result.reached |= mistakeBit(mistake); }
    void put(Piece piece);
    void putNumber(long long value);
    void opens(OpenChoice choice);
    void mark(std::string where);
    std::string pairPlace() const;
    long long largestShown();
    int getIntegerInput();
    bool inBounds(int v);
    // Returns whether the pair was refused.
    bool addEdge(int va, int vb);
    void printAdj();
    void search();
    void dfs(int root);
    void recordCycle(int vid, int w);
    void report();

    std::istringstream in;
    Mistakes mistakes;
    DialogueSink& sink;
    ModelRun result;
    int N = 5;
    std::vector<std::vector<int>> lists;
    std::vector<char> wasVisited;
    std::vector<char> onStack;
    std::vector<int> fromVertex;
    std::vector<int> cycleFound;  // bottom first
    std::vector<ModelPlace>* places = nullptr;
    int pass = 0;  // the pair being entered, from 1
    int pairX = 0;
    int pairY = 0;
    bool pairRead = false;
    int cycleLines = 0;  // cycle-found lines written
};

// Where the model's run with mistakes was when it wrote byte offset of its
// output; "after the end of its output" past it.
std::string placeInModel(const std::string& input, Mistakes mistakes, std::size_t offset);

// The model's output for input, at most limit bytes of it.
std::string mistakenOutput(const std::string& input, Mistakes mistakes, std::size_t limit, ModelRun* run = nullptr);

#endif
