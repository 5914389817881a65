// The texts of the dialogue's pieces, taken from the program's own table,
// and the names of the messages they belong to.
#include "dialogue_piece.h"

#include "dialogue_texts.h"

namespace {

// Maps a Piece to its literal text and to a phrase saying where in which message it stands.
// makePieces builds the rows from the texts:: constants, pieces() keeps the one table, and
// pieceText and pieceName index it by the enumerator's value, so the rows and the enumerators must
// stay in the same order. messageTexts is a separate list that nothing indexes by Piece, and it
// holds texts that no row has, such as texts::addAdjStart.
struct PieceInfo {
    // A string of its own, since some rows join a constant with line ends; pieceText hands out a
    // pointer into it.
    std::string text;
    const char* name;
};

std::string line(const char* text) {
    return std::string(text) + "\n";
}

// Row k belongs to the enumerator of value k: Piece::title is 1 and its row is the second. Nothing
// here checks this, so a new piece needs its row at the matching position. One constant may serve
// several rows: texts::idSeparator stands in four, and the name is what tells the messages apart.
std::vector<PieceInfo> makePieces() {
    // In the order of Piece.
    return {
        {"", "a number"},
        {line(texts::title), "the title line"},
        {texts::countPrompt, "the vertex-count prompt"},
        {texts::noteStart, "the NOTE line, before the largest id"},
        {line(texts::noteEnd), "the NOTE line, after the largest id"},
        {texts::negativeCountStart, "the refusal of a negative count, before the count"},
        {line(texts::negativeCountEnd), "the refusal of a negative count, after the count"},
        {line(texts::entryInstructions), "the first line of instructions"},
        {line(texts::entryHint), "the hint line of the instructions"},
        {"\n" + std::string(texts::pairPromptStart), "the pair prompt, before the largest id"},
        {texts::pairPromptEnd, "the pair prompt, after the largest id"},
        {texts::notAnInteger, "the retry message of getIntegerInput"},
        {texts::addEdgeStart, "the bounds message of addEdge, before the first id"},
        {texts::idSeparator, "the bounds message of addEdge, between the two ids"},
        {texts::addEdgeOutOfBounds, "the bounds message of addEdge, after the second id"},
        {line(texts::abortEnd), "the bounds message of addEdge, after the largest id"},
        {texts::addEdgeStart, "the self-loop message of addEdge, before the first id"},
        {texts::idSeparator, "the self-loop message of addEdge, between the two ids"},
        {line(texts::selfLoop), "the self-loop message of addEdge, after the second id"},
        {texts::duplicateStart, "the duplicate message of addAdj, before the first id"},
        {texts::duplicateFor, "the duplicate message of addAdj, between its first two ids"},
        {texts::duplicateIgnored, "the duplicate message of addAdj, before its last id"},
        {"\n", "the duplicate message of addAdj, after its last id"},
        {"\n" + line(texts::listingHeading), "the heading of printAdj's listing"},
        {texts::listingArrow, "a line of printAdj's listing, after the vertex"},
        {texts::idSeparator, "a line of printAdj's listing, after each entry"},
        {"\n", "a line of printAdj's listing, at its end"},
        {"\n" + line(texts::searchStart), "the line that announces the search"},
        {texts::cycleFoundStart, "the cycle-found line of dfs, before the vertex"},
        {line(texts::cycleFoundEnd), "the cycle-found line of dfs, after the vertex"},
        {line(texts::cycleVerdict), "the verdict of a cycle"},
        {line(texts::cycleIntro), "the line before the cycle"},
        {texts::idSeparator, "the line of the cycle, after each id"},
        {"\n", "the line of the cycle, at its end"},
        {line(texts::dagVerdict), "the verdict of a DAG"},
        {texts::dfsStart, "the bounds message of dfs, before the vertex"},
        {texts::addAdjOutOfBounds, "the bounds message of dfs, after the vertex"},
        {line(texts::abortEnd), "the bounds message of dfs, after the largest id"},
    };
}

// Built on the first call and not changed afterwards, so pointers into its strings stay good for
// the rest of the program.
const std::vector<PieceInfo>& pieces() {
    static const std::vector<PieceInfo> table = makePieces();
    return table;
}

}  // namespace

// The index is not checked: pieceCount itself is already one past the last row. The caller must
// not free or keep a changed copy through the pointer; the table owns the text.
const char* pieceText(Piece piece) {
    return pieces()[static_cast<std::size_t>(piece)].text.c_str();
}

const char* pieceName(Piece piece) {
    return pieces()[static_cast<std::size_t>(piece)].name;
}

// The constants stand here as the table has them, without the line ends that line() adds to some
// rows. texts::addEdgeStart appears once though two messages begin with it, the bounds message and
// the self-loop message.
const std::vector<std::string>& messageTexts() {
    static const std::vector<std::string> all = {
        texts::title, texts::countPrompt, texts::noteStart, texts::notAnInteger, texts::negativeCountStart, texts::entryInstructions,
        texts::entryHint, texts::pairPromptStart, texts::addEdgeStart, texts::addAdjStart, texts::duplicateStart,
        texts::listingHeading, texts::searchStart, texts::dfsStart, texts::cycleVerdict, texts::cycleIntro,
        texts::dagVerdict, texts::graphCannotAllocate, texts::nodeCannotAllocate, texts::searchCannotAllocate,
    };
    return all;
}
