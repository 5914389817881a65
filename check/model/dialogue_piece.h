// The pieces the model of the dialogue writes its output in: each literal
// text of the program (its line end included where it has one) and each
// number, so that a comparison can tell which message a difference falls
// in. The texts are the program's own table's; costs a table made once.
#ifndef DIRECTED_CYCLES_CHECK_DIALOGUE_PIECE_H
#define DIRECTED_CYCLES_CHECK_DIALOGUE_PIECE_H

#include <cstddef>
#include <string>
#include <vector>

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
    dfsBoundsStart,
    dfsBoundsMiddle,
    dfsBoundsEnd,
};

constexpr int pieceCount = static_cast<int>(Piece::dfsBoundsEnd) + 1;

// The program's text of a literal piece (empty for Piece::number).
const char* pieceText(Piece piece);
// The texts of the program's table that tell one message from another:
// those that begin a message with the name of what prints it ("addAdj:
// edge ", "dfs(): vertex "), and those that make a whole line (the title,
// a verdict), also of messages no piece is, such as addAdj's own bounds
// message.
const std::vector<std::string>& messageTexts();
// Which message the piece belongs to, and where in it: "the bounds message
// of addEdge, after the second id".
const char* pieceName(Piece piece);

enum class OpenChoice;

// Receives the model's output a piece at a time; returns false to stop the
// model there.
class DialogueSink {
public:
    virtual ~DialogueSink() = default;
    virtual bool put(Piece piece, const char* text, std::size_t size) = 0;
    // The dialogue has come to behaviour the exercise leaves open; false
    // stops the model there.
    virtual bool open(OpenChoice) { return true; }
};

#endif
