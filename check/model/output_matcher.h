// Compares the model's output, as it is written, with a learner's: it stops
// the model at the first difference, or once the learner's output is used
// up. Where it may learn wording, a literal the learner wrote otherwise is
// taken as that message's own wording, found from the pieces that follow,
// and from then on expected in that wording, in every session compared
// with the same table. A wording is one message's literal with other bytes
// in its place, on the same line: it holds no line end but where the
// literal has one at its ends, is not another text of the program, and
// keeps at least half of the literal's characters in order (of a literal
// of line ends alone, nothing but line ends). Where asked,
// the comparison ends where the dialogue comes to behaviour the exercise
// leaves open. Costs a comparison per byte the model writes, and at most
// a search of a few hundred bytes per wording learned.
#ifndef DIRECTED_CYCLES_CHECK_OUTPUT_MATCHER_H
#define DIRECTED_CYCLES_CHECK_OUTPUT_MATCHER_H

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue_piece.h"

// The learner's wording of the literals that differ: wording[piece] holds
// it where learned.
struct Wording {
    std::array<bool, pieceCount> learned{};
    std::array<std::string, pieceCount> text{};
    bool empty() const;
};

class OutputMatcher : public DialogueSink {
public:
    // The longest wording that may replace a literal of size bytes.
    static std::size_t maxWording(std::size_t size) { return 2 * size + 16; }

    enum class Verdict {
        equal,      // the model wrote exactly the learner's output
        cutShort,   // the learner's output is a strict prefix of the model's
        differs,
    };

    // actual must outlive the matcher; wording, where given, is learned
    // into and read from. Where openStops is set, the comparison ends at
    // the first open choice, and what the learner wrote from there on is
    // not compared.
    OutputMatcher(const std::string& actual, Wording* wording, bool openStops = false);

    OutputMatcher(const OutputMatcher&) = delete;
    OutputMatcher& operator=(const OutputMatcher&) = delete;

    bool put(Piece piece, const char* text, std::size_t size) override;
    bool open(OpenChoice choice) override;
    // Whether the comparison ended at an open choice, every byte before it
    // matched.
    bool opened() const { return openedAt; }
    // Once the model has ended.
    Verdict finish();
    // Whether a difference was met (not only the end of the learner's output).
    bool mismatched() const { return failed; }
    // How many bytes of the learner's output matched.
    std::size_t matched() const { return pos; }

private:
    bool feed(Piece piece, std::string_view text);
    bool match(Piece piece, std::string_view text);
    bool resolve(bool atEnd);

    const std::string& actual;
    Wording* wording;
    bool openStops;
    bool openedAt = false;
    std::size_t pos = 0;
    bool failed = false;
    bool usedUp = false;
    // A literal that differed, waiting for the pieces that follow it.
    bool pending = false;
    Piece pendingPiece = Piece::number;
    // The piece matched last, where it was a literal that ends without a
    // line end (a prompt): a line end the learner wrote after it is its own.
    Piece lastPiece = Piece::number;
    std::vector<std::pair<Piece, std::string>> following;
};

// Whether text may stand for the literal as a learner's wording of it.
bool isWordingOf(std::string_view text, std::string_view literal);

#endif
