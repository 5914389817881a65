// The comparison of the model's pieces with a learner's output, and the
// learning of a message's wording.
#include "output_matcher.h"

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

}  // namespace

OutputMatcher::OutputMatcher(const std::string& _actual, Wording* _wording) : actual(_actual), wording(_wording) {}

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
        return true;
    }
    // With nothing left of the output, rest is 0 and a non-empty piece lands here, so running out
    // counts as cut short rather than as a difference.
    if (rest < text.size() && text.compare(0, rest, std::string_view(actual).substr(pos, rest)) == 0) {
        // The learner's output ends inside this piece.
        pos = actual.size();
        usedUp = true;
        return false;
    }
    // Numbers are never learned, and a literal is learned once at most; a later departure from its
    // learned wording is a difference.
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
    std::size_t end = std::string::npos;
    if (after.empty()) {
        if (atEnd && actual.size() - pos <= maxWording) {
            end = actual.size();
        }
    } else {
        // The earliest place of the joined pieces ends the wording: with "Edge 4, 7" at pos and
        // "4", ", ", "7" queued, "4, 7" is found 5 bytes on and "Edge " is learned.
        end = actual.find(after, pos);
        if (end != std::string::npos && end - pos > maxWording) {
            end = std::string::npos;
        }
    }
    if (end == std::string::npos) {
        failed = true;
        return false;
    }
    const int at = static_cast<int>(pendingPiece);
    wording->learned[at] = true;
    wording->text[at] = actual.substr(pos, end - pos);
    pos = end;
    // pending is already false, so feeding the queue again matches each piece and moves pos past
    // it instead of queueing it anew.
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
