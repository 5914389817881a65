// The comparison of the model's pieces with a learner's output, and the
// learning of a message's wording.
#include "output_matcher.h"

#include <algorithm>

// The flags decide, not the texts: a learned wording may itself be an empty string, where the
// learner left the message out.
bool Wording::empty() const {
    for (bool one : learned) {
        if (one) {
            return false;
        }
    }
    return true;
}

namespace {

// How many pieces after a differing literal fix where its wording ends.
constexpr std::size_t piecesToFollow = 3;

// The length of the longest common subsequence of a and b.
std::size_t commonSubsequence(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1, 0);
    for (char c : a) {
        std::size_t diagonal = 0;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = c == b[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = above;
        }
    }
    return row[b.size()];
}

// text without the line ends at its two ends, and how many there were.
std::string_view inner(std::string_view text, std::size_t& leading, std::size_t& trailing) {
    leading = 0;
    while (leading < text.size() && text[leading] == '\n') {
        ++leading;
    }
    text.remove_prefix(leading);
    trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == '\n') {
        ++trailing;
    }
    text.remove_suffix(trailing);
    return text;
}

std::size_t distance(std::size_t a, std::size_t b) {
    return a > b ? a - b : b - a;
}

}  // namespace

// Whether text may be the learner's wording of the literal.
bool isWordingOf(std::string_view text, std::string_view literal) {
    if (text.size() > OutputMatcher::maxWording(literal.size())) {
        return false;
    }
    std::size_t leading = 0;
    std::size_t trailing = 0;
    std::size_t literalLeading = 0;
    std::size_t literalTrailing = 0;
    const std::string_view words = inner(text, leading, trailing);
    const std::string_view literalWords = inner(literal, literalLeading, literalTrailing);
    // On the literal's own line: a line end more or less at an end, none
    // in the middle.
    if (words.find('\n') != std::string_view::npos || distance(leading, literalLeading) > 1 ||
        distance(trailing, literalTrailing) > 1) {
        return false;
    }
    // A literal of line ends alone has no characters to keep: any text in
    // its place is output of its own, not a wording of it.
    if (literalWords.empty()) {
        return words.empty();
    }
    // Not another message: a text of the program's, or one inside it.
    for (const std::string& other : messageTexts()) {
        const std::string_view otherWords(other);
        if (otherWords != literalWords && words.find(otherWords) != std::string_view::npos) {
            return false;
        }
    }
    return 2 * commonSubsequence(words, literalWords) >= literalWords.size();
}

OutputMatcher::OutputMatcher(const std::string& _actual, Wording* _wording, bool _openStops)
    : actual(_actual), wording(_wording), openStops(_openStops) {}

bool OutputMatcher::open(OpenChoice) {
    if (!openStops || failed || usedUp) {
        return !failed && !usedUp;
    }
    // A literal that differed just before must be settled on what came
    // after it, up to here.
    if (pending && (following.empty() || !resolve(false))) {
        failed = true;
        return false;
    }
    if (failed || usedUp) {
        return false;
    }
    openedAt = true;
    return false;
}

bool OutputMatcher::put(Piece piece, const char* data, std::size_t size) {
    if (failed || usedUp) {
        return false;
    }
    std::string_view text(data, size);
    if (wording != nullptr && wording->learned[static_cast<int>(piece)]) {
        text = wording->text[static_cast<int>(piece)];
    }
    return feed(piece, text);
}

bool OutputMatcher::feed(Piece piece, std::string_view text) {
    // While a literal is pending, pos stands still and pieces are only queued; three of them, or
    // the same literal again, force the wording to be settled.
    if (pending) {
        if (piece == pendingPiece) {
            // Its own wording is needed to go on: settle it on what came between.
            if (following.empty() || !resolve(false)) {
                failed = true;
                return false;
            }
            return match(piece, wording->text[static_cast<int>(piece)]);
        }
        following.emplace_back(piece, std::string(text));
        if (following.size() < piecesToFollow) {
            return true;
        }
        return resolve(false);
    }
    return match(piece, text);
}

bool OutputMatcher::match(Piece piece, std::string_view text) {
    const std::size_t rest = actual.size() - pos;
    if (text.size() <= rest && std::char_traits<char>::compare(actual.data() + pos, text.data(), text.size()) == 0) {
        pos += text.size();
        lastPiece = piece;
        return true;
    }
    // A line end after a prompt, as print() writes one: the prompt's
    // wording, not the next piece's.
    const int last = static_cast<int>(lastPiece);
    if (wording != nullptr && lastPiece != Piece::number && !wording->learned[last] && rest > text.size() &&
        actual[pos] == '\n' && actual.compare(pos + 1, text.size(), text) == 0) {
        const std::string longer = std::string(pieceText(lastPiece)) + "\n";
        if (longer.size() > 1 && longer[longer.size() - 2] != '\n' && isWordingOf(longer, pieceText(lastPiece))) {
            wording->learned[last] = true;
            wording->text[last] = longer;
            pos += 1 + text.size();
            lastPiece = piece;
            return true;
        }
    }
    lastPiece = Piece::number;
    if (rest < text.size() && text.compare(0, rest, std::string_view(actual).substr(pos, rest)) == 0) {
        // The learner's output ends inside this piece.
        pos = actual.size();
        usedUp = true;
        return false;
    }
    if (wording != nullptr && piece != Piece::number && !wording->learned[static_cast<int>(piece)]) {
        pending = true;
        pendingPiece = piece;
        following.clear();
        return true;
    }
    failed = true;
    return false;
}

// The wording runs from pos to where the following pieces are found.
bool OutputMatcher::resolve(bool atEnd) {
    pending = false;
    std::string after;
    for (const auto& one : following) {
        after += one.second;
    }
    const int at = static_cast<int>(pendingPiece);
    const std::string_view literal = pieceText(pendingPiece);
    const std::size_t longest = maxWording(literal.size());
    std::size_t end = std::string::npos;
    if (after.empty()) {
        if (atEnd && actual.size() - pos <= longest) {
            end = actual.size();
        }
    } else {
        end = actual.find(after, pos);
        if (end != std::string::npos && end - pos > longest) {
            end = std::string::npos;
        }
    }
    if (end == std::string::npos || !isWordingOf(std::string_view(actual).substr(pos, end - pos), literal)) {
        failed = true;
        return false;
    }
    wording->learned[at] = true;
    wording->text[at] = actual.substr(pos, end - pos);
    pos = end;
    std::vector<std::pair<Piece, std::string>> replay;
    replay.swap(following);
    for (auto& one : replay) {
        if (!feed(one.first, one.second)) {
            return false;
        }
    }
    return true;
}

OutputMatcher::Verdict OutputMatcher::finish() {
    if (pending && !failed && !usedUp) {
        // Fewer than three pieces may have followed; with none, the rest of the output becomes the
        // wording if it is short enough. The outcome is read from the flags below.
        resolve(true);
    }
    if (failed) {
        return Verdict::differs;
    }
    if (usedUp) {
        return Verdict::cutShort;
    }
    return pos == actual.size() ? Verdict::equal : Verdict::differs;
}
