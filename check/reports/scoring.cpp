/*
 * Turns a checked report into scored tests, each worth its full points or nothing. scoredTests
 * makes one test per session, or one per behaviour; for the latter it first charges every failing
 * session to one or more behaviours, by the diagnosed mistakes where they explain the run and
 * otherwise by how the session ended or where it first differed. A behaviour passes when no
 * session is charged to it. The tests keep pointers into report.sessions, so the report must
 * outlive them and its sessions must not move.
 */
#include "scoring.h"

#include <algorithm>
#include <sstream>

#include "comparison.h"
#include "visible_text.h"

namespace {

// Code below uses these constants instead of repeating the words, and reasonOf compares them as
// pointers, so a function that returns a behaviour must return one of these and not a literal of
// its own.
const char* const reading = "reading";
const char* const entry = "entry";
const char* const lists = "lists";
const char* const search = "search";
// A parameter named report hides this constant, as in scoredTests; it can be used only in
// functions without one.
const char* const report = "report";
const char* const limits = "limits";

// The order here is the order of the tests, and of ScoreRules::points, which scoredTests reads by
// the same index.
const std::vector<Behaviour> all = {
    {reading, "the title, the vertex count and its NOTE line, getIntegerInput's retries"},
    {entry, "the prompts, the bounds, self-loop and duplicate refusals, and when entry ends"},
    {lists, "the adjacency lists, their order and their listing after every pair"},
    {search, "dfs's marks, its roots, the stop at the first cycle and the cycle-found line"},
    {report, "the verdict and the line of the cycle"},
    {limits, "ending in time and within the output limit, without a crash, the deep path too"},
};

// inTheEnding decides which sessions a mistake may be charged with; entries that leave it out show
// in the output.
struct MistakeBehaviour {
    const char* mistake;
    const char* behaviour;
    // Whether it shows in how a run ends (a crash, a run past a limit)
    // rather than in what it writes.
    bool inTheEnding = false;
};

// Every id of knownMistakes(), each with the one behaviour it breaks.
const MistakeBehaviour byMistake[] = {
    {"lists-prepended", lists},
    {"duplicate-accepted", entry},
    {"self-loop-accepted", entry},
    {"bound-accepts-count", entry},
    {"bound-refuses-last", entry},
    {"cycle-reversed", report},
    {"cycle-not-closed", search},
    {"cycle-missing-last-push", search},
    {"search-not-stopped", search},
    {"on-stack-never-cleared", search},
    {"roots-only-from-zero", search},
    {"no-listing-after-refusal", lists},
    {"entry-stops-on-both-negative", entry},
    {"non-integer-ends-input", reading},
    {"end-of-input-retried", limits, true},
    {"negative-count-not-refused", reading},
    {"roots-from-highest", search},
    {"retry-drops-one-character", reading},
    {"listing-last-separator-dropped", lists},
    {"self-loop-before-bounds", entry},
    {"duplicate-ids-swapped", entry},
    {"duplicate-misses-tail", entry},
    {"largest-id-shown-as-count", entry},
    {"cycle-found-names-vid", search},
    {"count-retried", reading},
    {"crash-on-deep-path", limits, true},
    {"crash-on-no-vertices", limits, true},
    {"crash-on-negative-count", limits, true},
    {"crash-at-end-of-input", limits, true},
    // Where the diagnosis tells which messages are worded otherwise, each
    // counts against its own behaviour instead.
    {"message-wording", entry},
};

// compare stops at the end of a shorter s, which then counts as unequal, so s may be shorter than
// prefix or empty.
bool startsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Returns a pointer into the fixed table, or null for an id it does not hold; callers choose their
// own fallback.
const MistakeBehaviour* entryOf(const std::string& mistake) {
    for (const MistakeBehaviour& m : byMistake) {
        if (mistake == m.mistake) {
            return &m;
        }
    }
    return nullptr;
}

// What a session counts against: a behaviour, and the mistake that
// explains it there (empty where none is named).
struct Charge {
    // One of the constants above, not owned.
    const char* behaviour;
    std::string mistake;
};

// The charges of the mistakes named on a session that does not agree.
// Each mistake charges the sessions it can show in: one in the ending
// those that did not end normally, one in the output those whose output
// differs, a message worded otherwise those that print it. A session
// that none fits is charged by them all.
std::vector<Charge> mistakeCharges(const SessionReport& s, const Diagnosis& diagnosis, bool fitting) {
    // Called for sessions that do not pass, so every verdict other than differs counts as a wrong
    // ending. Output that only stops short is not wrong writing. A crash after correct output,
    // with "lists-prepended" and "crash-on-deep-path" diagnosed, thus has endsWrong true and
    // writesWrong false, and is charged to limits alone.
    const bool endsWrong = s.verdict != Verdict::differs;
    const bool writesWrong = !s.difference.none && !s.difference.actualIsPrefix;
    std::vector<Charge> charges;
    for (const std::string& id : diagnosis.mistakes) {
        const MistakeBehaviour* m = entryOf(id);
        if (id == "message-wording" && !diagnosis.wording.empty()) {
            for (const WordingDifference& w : diagnosis.wording) {
                // Piece values are taken to run from 0 to pieceCount - 1. Each reworded message is
                // matched by name to its piece, and the piece gives the behaviour. Two messages of
                // one behaviour add two equal charges, which scoredTests merges.
                for (int piece = 0; piece < pieceCount; ++piece) {
                    const Piece p = static_cast<Piece>(piece);
                    const bool prints = s.checked.expected.find(w.expected) != std::string::npos;
                    if (w.message == pieceName(p) && (!fitting || (writesWrong && prints))) {
                        charges.push_back({behaviourOfPiece(p), id});
                    }
                }
            }
        } else if (!fitting || m == nullptr || (m->inTheEnding ? endsWrong : writesWrong)) {
            // An id missing from the table is charged whatever the session shows, and to entry.
            charges.push_back({m != nullptr ? m->behaviour : entry, id});
        }
    }
    // The second pass drops the fitting tests and cannot recurse again, because fitting is then
    // false.
    if (fitting && charges.empty()) {
        return mistakeCharges(s, diagnosis, false);
    }
    return charges;
}

// The mistakes as "id: sentence" lines, each message worded otherwise
// that behaviour prints under its sentence.
std::string sentencesOf(const std::vector<std::string>& ids, const Diagnosis& diagnosis, const std::string& behaviour) {
    std::string text;
    for (const std::string& id : ids) {
        // The prefix softens each sentence while the diagnosis is not conclusive.
        text += (diagnosis.conclusive ? "" : "consistent with what was checked: ") + id + ": " +
                CheckReport::mistakeSentence(id) + "\n";
        for (const WordingDifference& w : diagnosis.wording) {
            // The id is tested in the loop condition, so wording lines follow only
            // "message-wording", and only those whose piece belongs to this behaviour are added.
            for (int piece = 0; piece < pieceCount && id == "message-wording"; ++piece) {
                const Piece p = static_cast<Piece>(piece);
                if (w.message == pieceName(p) && behaviour == behaviourOfPiece(p)) {
                    text += "  " + w.message + ": \"" + visibleLine(w.expected) + "\" written \"" + visibleLine(w.actual) +
                            "\"\n";
                }
            }
        }
    }
    return text;
}

std::string idList(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        text += (text.empty() ? "" : " and ") + id;
    }
    return text;
}

// Where a session that is not explained by a mistake counts: by how it
// ended, or by the moment of its first difference.
const char* behaviourOfSession(const SessionReport& s) {
    // A crash or an overrun limit counts as limits even if the output differed before it. A
    // non-zero exit or closed output does so only when the output was right as far as it went;
    // otherwise it is judged by its first difference, like the remaining verdicts.
    switch (s.verdict) {
    case Verdict::crashed:
    case Verdict::timedOut:
    case Verdict::outputLimit:
        return limits;
    case Verdict::readNothing:
        return reading;
    case Verdict::exitedNonZero:
    case Verdict::closedOutput:
        // Its output agrees as far as it goes: what fails is the ending.
        if (s.difference.none || s.difference.actualIsPrefix) {
            return limits;
        }
        break;
    default:
        break;
    }
    // With no difference there is no moment to judge by, so the ending is charged.
    return s.difference.none ? limits : behaviourOfMoment(s.moment.where);
}

std::string reasonOf(const SessionReport& s) {
    // Compares pointers, which works because behaviourOfSession returns the constants of this
    // file. A session that read nothing is charged to reading, but its reason is still the ending,
    // hence the extra test.
    const bool byEnding = behaviourOfSession(s) == limits || s.verdict == Verdict::readNothing;
    if (byEnding || s.moment.where.empty()) {
        return "how it ended";
    }
    return "first difference at " + s.moment.where;
}

std::string sessionLine(const SessionReport& s, const std::string& why) {
    return s.checked.session->name + " (" + verdictText(s.verdict, s.checked.actual) + "): " + why + "\n";
}

// Used instead of the charges when the rules are per session; the diagnosis plays no part. A
// failing test gets no text here, only its session in against.
std::vector<ScoredTest> perSession(const CheckReport& report, const ScoreRules& rules) {
    std::vector<ScoredTest> tests;
    for (const SessionReport& s : report.sessions) {
        ScoredTest t;
        t.name = s.checked.session->name + ": " + s.checked.session->about;
        t.maxScore = rules.sessionPoints;
        t.visibility = rules.sessionVisibility;
        t.passed = passes(s.verdict);
        t.score = t.passed ? t.maxScore : 0;
        if (t.passed) {
            // A slow session still passes with full points; the warning takes the place of the
            // plain time.
            const std::string warning = report.slowWarning(s);
            t.output = "agrees, " + (warning.empty() ? report.timeText(s) : warning);
        } else {
            t.against.push_back(&s);
        }
        tests.push_back(std::move(t));
    }
    return tests;
}

}  // namespace

const std::vector<Behaviour>& behaviours() {
    return all;
}

// Null for an unknown id, where mistakeCharges falls back to entry.
const char* behaviourOfMistake(const std::string& mistake) {
    const MistakeBehaviour* m = entryOf(mistake);
    return m != nullptr ? m->behaviour : nullptr;
}

const char* behaviourOfPiece(Piece piece) {
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // Piece without a behaviour. The return after the switch serves values that match no case.
    switch (piece) {
    case Piece::number:
    case Piece::title:
    case Piece::countPrompt:
    case Piece::noteStart:
    case Piece::noteEnd:
    case Piece::negativeCountStart:
    case Piece::negativeCountEnd:
    case Piece::notAnInteger:
        return reading;
    case Piece::entryInstructions:
    case Piece::entryHint:
    case Piece::pairPromptStart:
    case Piece::pairPromptEnd:
    case Piece::boundsStart:
    case Piece::boundsSeparator:
    case Piece::boundsMiddle:
    case Piece::boundsEnd:
    case Piece::selfLoopStart:
    case Piece::selfLoopSeparator:
    case Piece::selfLoopEnd:
    case Piece::duplicateStart:
    case Piece::duplicateFor:
    case Piece::duplicateIgnored:
    case Piece::duplicateEnd:
        return entry;
    case Piece::listingHeading:
    case Piece::listingArrow:
    case Piece::listingSeparator:
    case Piece::listingLineEnd:
        return lists;
    case Piece::searchStart:
    case Piece::cycleFoundStart:
    case Piece::cycleFoundEnd:
    case Piece::dfsBoundsStart:
    case Piece::dfsBoundsMiddle:
    case Piece::dfsBoundsEnd:
        return search;
    case Piece::cycleVerdict:
    case Piece::cycleIntro:
    case Piece::cycleSeparator:
    case Piece::cycleLineEnd:
    case Piece::dagVerdict:
        return report;
    }
    return entry;
}

const char* behaviourOfMoment(const std::string& where) {
    // The longer prefix must be tested first, as "the start" matches these moments too and would
    // send the instructions to reading.
    if (startsWith(where, "the start: the instructions")) {
        return entry;
    }
    if (startsWith(where, "the start")) {
        return reading;
    }
    if (startsWith(where, "entry")) {
        // A moment of entry belongs to lists when it lies in the listing that follows the pair.
        // These tests depend on the exact wording of the moments: reworded ones would fall through
        // to another behaviour without an error.
        const bool listing = where.find(": the listing after it") != std::string::npos ||
                             where.find(": the empty line before its listing") != std::string::npos;
        return listing ? lists : entry;
    }
    if (startsWith(where, "the search")) {
        return search;
    }
    // The report, and output past the end of directed-cycles'.
    return report;
}

// readVisibility accepts exactly these names, so changing one changes what score files may say.
const char* visibilityName(Visibility visibility) {
    switch (visibility) {
    case Visibility::hidden:
        return "hidden";
    case Visibility::afterDueDate:
        return "after_due_date";
    case Visibility::afterPublished:
        return "after_published";
    case Visibility::visible:
        break;
    }
    return "visible";
}

// Adds one entry per behaviour in the order of all, each with the default points and visibility,
// so rules without any line are already complete.
ScoreRules::ScoreRules() {
    for (const Behaviour& b : all) {
        BehaviourPoints p;
        p.behaviour = b.id;
        points.push_back(p);
    }
}

// The pointer allows changes in place and holds only while points does not grow. "session" is not
// a behaviour and gives null.
BehaviourPoints* ScoreRules::of(const std::string& behaviour) {
    for (BehaviourPoints& p : points) {
        if (p.behaviour == behaviour) {
            return &p;
        }
    }
    return nullptr;
}

std::vector<ScoredTest> scoredTests(const CheckReport& report, const ScoreRules& rules) {
    if (rules.perSession) {
        return perSession(report, rules);
    }
    const Diagnosis& diagnosis = report.diagnosis;
    // Mistakes are charged only when they explain the run; a partial diagnosis leaves each session
    // to be judged on its own.
    const bool byMistakes = !diagnosis.mistakes.empty() && diagnosis.explained;
    std::vector<std::vector<Charge>> charges;
    // Adds one entry per session, an empty one for those that pass, so that charges[n] belongs to
    // report.sessions[n] below.
    for (const SessionReport& s : report.sessions) {
        if (passes(s.verdict)) {
            charges.emplace_back();
        } else if (byMistakes) {
            charges.push_back(mistakeCharges(s, diagnosis, true));
        } else {
            charges.push_back({{behaviourOfSession(s), std::string()}});
        }
    }
    std::vector<ScoredTest> tests;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const std::string id = all[k].id;
        ScoredTest t;
        t.name = id + ": " + all[k].name;
        t.maxScore = rules.points[k].points;
        t.visibility = rules.points[k].visibility;
        std::vector<std::string> mistakes;  // those charged here, in the diagnosis's order
        std::string lines;
        for (std::size_t n = 0; n < report.sessions.size(); ++n) {
            std::vector<std::string> here;
            bool charged = false;
            for (const Charge& c : charges[n]) {
                // id is a std::string, so this compares the text and not the pointers.
                if (id != c.behaviour) {
                    continue;
                }
                charged = true;
                // Names a mistake once per session, however many charges it brought. A charge
                // without a mistake still marks the session as charged.
                if (!c.mistake.empty() && std::find(here.begin(), here.end(), c.mistake) == here.end()) {
                    here.push_back(c.mistake);
                }
            }
            if (!charged) {
                continue;
            }
            const SessionReport& s = report.sessions[n];
            // A session charged to two behaviours is added to both tests and fails both.
            t.against.push_back(&s);
            lines += sessionLine(s, here.empty() ? reasonOf(s) : "explained by " + idList(here));
            mistakes.insert(mistakes.end(), here.begin(), here.end());
        }
        std::vector<std::string> ordered;
        // Going through the diagnosis again puts the ids in its order and drops the repeats that
        // came from several sessions.
        for (const std::string& m : diagnosis.mistakes) {
            if (std::find(mistakes.begin(), mistakes.end(), m) != mistakes.end()) {
                ordered.push_back(m);
            }
        }
        t.passed = t.against.empty();
        t.score = t.passed ? t.maxScore : 0;
        if (t.passed) {
            t.output = "no session counts against it\n";
        } else {
            t.output = sentencesOf(ordered, diagnosis, id) + std::to_string(t.against.size()) +
                       (t.against.size() == 1 ? " session counts" : " sessions count") + " against it:\n" + lines;
        }
        tests.push_back(std::move(t));
    }
    return tests;
}

// An empty list gives 0.
double totalScore(const std::vector<ScoredTest>& tests) {
    double total = 0;
    for (const ScoredTest& t : tests) {
        total += t.score;
    }
    return total;
}

std::string pointsText(double points) {
    std::ostringstream text;
    // The default precision of 6 would write 1000000 as 1e+06; with 10 it stays 1000000, and
    // 1234567.5 keeps its fraction. No trailing zeros are added, so 10 points read "10".
    text.precision(10);
    text << points;
    return text.str();
}
