/*
 * Derives the figures and sentences that reports show from a CheckReport already filled in. The
 * methods store nothing, so each call goes through the sessions or words again and follows any
 * change to them. shownPart stands apart and works on any text.
 */
#include "check_report.h"

#include <map>

std::size_t CheckReport::agreeing() const {
    std::size_t n = 0;
    // Counts what passes() accepts, and status() compares the total with the number of sessions.
    // With no sessions both are 0, so the status is 0.
    for (const SessionReport& s : sessions) {
        n += passes(s.verdict);
    }
    return n;
}

std::string CheckReport::commandText() const {
    std::string text;
    for (const std::string& word : command) {
        if (!text.empty()) {
            text += ' ';
        }
        // An empty word is quoted as well, or it would vanish from the line.
        const bool plain = !word.empty() && word.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=:,+@%") == std::string::npos;
        if (plain) {
            text += word;
        } else {
            text += '\'';
            for (char c : word) {
                // A single quote cannot stand inside single quotes, so it closes them, adds an
                // escaped quote and opens them again.
                text += c == '\'' ? std::string("'\\''") : std::string(1, c);
            }
            text += '\'';
        }
    }
    return text;
}

std::string CheckReport::mistakeSentence(const std::string& id) {
    for (const Mistake& m : knownMistakes()) {
        if (id == m.id) {
            return m.sentence;
        }
    }
    return id;
}

std::string CheckReport::summary() const {
    // Counted by verdict, in the order of the verdicts.
    std::map<int, std::size_t> counts;
    // The wording comes from the first session met with each verdict.
    std::map<int, std::string> names;
    for (const SessionReport& s : sessions) {
        const int v = static_cast<int>(s.verdict);
        ++counts[v];
        if (names.count(v) == 0) {
            names[v] = s.verdict == Verdict::crashed ? "crashed"
                       : s.verdict == Verdict::open ? "open (left to you)"
                       : s.verdict == Verdict::exitedNonZero ? "exited with another status"
                                                              : verdictText(s.verdict, s.checked.actual);
        }
    }
    std::string text = std::to_string(sessions.size()) + (sessions.size() == 1 ? " session" : " sessions");
    // The colon is written only before a first count, so an empty report reads "0 sessions".
    const char* sep = ": ";
    for (const auto& c : counts) {
        std::string name = names[c.first];
        if (c.first == static_cast<int>(Verdict::agrees)) {
            name = c.second == 1 ? "agrees" : "agree";
        } else if (c.first == static_cast<int>(Verdict::differs)) {
            name = c.second == 1 ? "differs" : "differ";
        }
        text += sep + std::to_string(c.second) + " " + name;
        sep = ", ";
    }
    return text;
}

std::string shownPart(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    // A line end counts as near only in the second half of the limit. With limit 10, a line end at
    // index 7 keeps 8 bytes, but one at index 3 is ignored and 10 are kept.
    std::size_t end = text.rfind('\n', limit);
    if (end == std::string::npos || end < limit / 2) {
        end = limit;
    } else {
        ++end;
    }
    return text.substr(0, end);
}
