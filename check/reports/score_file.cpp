/*
 * Turns a course's score text into ScoreRules, starting from the default rules and overwriting
 * what a line names. loadScores picks between the built-in per-session word and a file, which it
 * hands to readScores. That reads line by line and throws BadScores at the first mistake, so a
 * caller gets either complete rules or none. Behaviour and visibility names come from the scoring
 * code, which keeps the two in step.
 */
#include "score_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Points are a decimal number, a fraction allowed, at most a million.
bool readPoints(const std::string& word, double& points) {
    // Checks the form by hand before stod, which would also take signs, exponents and trailing
    // text. "12.5" passes; ".5", "5.", "-1" and "1e3" do not.
    std::size_t k = 0;
    std::size_t digits = 0;
    while (k < word.size() && word[k] >= '0' && word[k] <= '9') {
        ++k;
        ++digits;
    }
    if (k < word.size() && word[k] == '.') {
        ++k;
        std::size_t fraction = 0;
        while (k < word.size() && word[k] >= '0' && word[k] <= '9') {
            ++k;
            ++fraction;
        }
        if (fraction == 0) {
            return false;
        }
    }
    // Seven digits are enough for 1000000 and bound the whole part before it is converted. Leading
    // zeros count, so "00000001" is refused.
    if (digits == 0 || k != word.size() || digits > 7) {
        return false;
    }
    // points is set even when the value is over the limit, so it may be used only after a true
    // result.
    points = std::stod(word);
    return points <= 1000000;
}

// Leaves visibility alone when no name matches; the match is exact, capitals included.
bool readVisibility(const std::string& word, Visibility& visibility) {
    for (Visibility v : {Visibility::visible, Visibility::hidden, Visibility::afterDueDate, Visibility::afterPublished}) {
        if (word == visibilityName(v)) {
            visibility = v;
            return true;
        }
    }
    return false;
}

std::string behaviourList() {
    std::string list;
    for (const Behaviour& b : behaviours()) {
        list += (list.empty() ? "" : ", ") + std::string(b.id);
    }
    return list + " or session";
}

}  // namespace

ScoreRules readScores(std::istream& in, const std::string& file) {
    ScoreRules rules;
    std::vector<std::string> given;
    std::string text;
    long number = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines are counted too, so the number in a message is the one an editor
        // shows.
        ++number;
        const std::string at = file + ":" + std::to_string(number) + ": ";
        // A "#" cuts the line even inside a word: "entry 5#x" reads as "entry 5".
        const std::size_t hash = text.find('#');
        std::istringstream line(hash == std::string::npos ? text : text.substr(0, hash));
        std::vector<std::string> words;
        for (std::string word; line >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        const std::string& behaviour = words[0];
        // Points into rules, or is null for "session" and for unknown names; the next test tells
        // those two apart.
        BehaviourPoints* points = rules.of(behaviour);
        if (points == nullptr && behaviour != "session") {
            throw BadScores{at + "unknown behaviour '" + behaviour + "' (" + behaviourList() + ")"};
        }
        if (words.size() < 2) {
            throw BadScores{at + "missing points after '" + behaviour + "'"};
        }
        if (words.size() > 3) {
            throw BadScores{at + "unexpected '" + words[3] + "' after the visibility"};
        }
        // The repeat is tested first, so a second "session" line is reported as a repeat. The
        // other test refuses a mix whichever kind came first.
        for (const std::string& before : given) {
            if (before == behaviour) {
                throw BadScores{at + "'" + behaviour + "' given a second time"};
            }
            if ((before == "session") != (behaviour == "session")) {
                throw BadScores{at + "'session' and behaviours together: score per session or per behaviour"};
            }
        }
        given.push_back(behaviour);
        double value = 0;
        if (!readPoints(words[1], value)) {
            throw BadScores{at + "invalid points '" + words[1] + "'"};
        }
        Visibility visibility = Visibility::visible;
        if (words.size() == 3 && !readVisibility(words[2], visibility)) {
            throw BadScores{at + "invalid visibility '" + words[2] +
                            "' (visible, hidden, after_due_date or after_published)"};
        }
        if (points == nullptr) {
            rules.perSession = true;
            rules.sessionPoints = value;
            rules.sessionVisibility = visibility;
        } else {
            points->points = value;
            points->visibility = visibility;
        }
    }
    // getline stops the loop at the end and on a failed read alike; only bad() tells a broken read
    // from a finished one.
    if (in.bad()) {
        throw BadScores{file + ": read error"};
    }
    return rules;
}

ScoreRules loadScores(const std::string& word) {
    // The word wins over a file of that name. The points and visibility per session stay at their
    // defaults.
    if (word == "per-session") {
        ScoreRules rules;
        rules.perSession = true;
        return rules;
    }
    std::ifstream in(word);
    if (!in) {
        throw BadScores{word + ": " + std::strerror(errno)};
    }
    return readScores(in, word);
}
