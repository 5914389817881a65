// The pieces the model of the dialogue writes its output in: each literal
// text of the program (its line end included where it has one) and each
// number, so that a comparison can tell which message a difference falls
// in. Costs nothing: a table of constants.
#ifndef DIRECTED_CYCLES_CHECK_DIALOGUE_PIECE_H
#define DIRECTED_CYCLES_CHECK_DIALOGUE_PIECE_H

#include <cstddef>

enum class Piece : int {
    number,  // an id, a count or a bound, in plain decimal
    title,
    countPrompt,
    noteStart,
    noteEnd,
    negativeCountStart,
    negativeCountEnd,
    entryInstructions,
    entryHint,
    pairPromptStart,
    pairPromptEnd,
    notAnInteger,
    boundsStart,
    boundsSeparator,
    boundsMiddle,
    boundsEnd,
    selfLoopStart,
    selfLoopSeparator,
    selfLoopEnd,
    duplicateStart,
    duplicateFor,
    duplicateIgnored,
    duplicateEnd,
    listingHeading,
    listingArrow,
    listingSeparator,
    listingLineEnd,
    searchStart,
    cycleFoundStart,
    cycleFoundEnd,
    cycleVerdict,
    cycleIntro,
    cycleSeparator,
    cycleLineEnd,
    dagVerdict,
};

constexpr int pieceCount = static_cast<int>(Piece::dagVerdict) + 1;

// The program's text of a literal piece (empty for Piece::number).
const char* pieceText(Piece piece);
// Which message the piece belongs to, and where in it: "the bounds message
// of addEdge, after the second id".
const char* pieceName(Piece piece);

// Receives the model's output a piece at a time; returns false to stop the
// model there.
class DialogueSink {
public:
    virtual ~DialogueSink() = default;
    virtual bool put(Piece piece, const char* text, std::size_t size) = 0;
};

#endif
