/*
 * Turns a CheckReport into scored tests, either one per session or one per behaviour, according to
 * rules.perSession. In the per-behaviour form a failed session is charged in one of two ways: when
 * the diagnosis explains everything, to the behaviours its mistakes break; otherwise to the one
 * behaviour that the session's ending or first difference points to. Two mappings support this,
 * from mistake ids and from message pieces to behaviours, and a third reads the text of a moment.
 * All of them answer with the same few id constants, and the table of behaviours fixes the order
 * of tests and of the points in ScoreRules.
 */
#include "scoring.h"

#include <algorithm>
#include <sstream>

#include "comparison.h"

namespace {

// The tables and functions below hand out these very pointers, so reasonOf can compare ids with ==
// on the address. Code that holds an id as std::string compares the text instead.
const char* const reading = "reading";
const char* const entry = "entry";
const char* const lists = "lists";
const char* const search = "search";
const char* const report = "report";
const char* const limits = "limits";

// The order matters beyond display: the ScoreRules constructor fills points by walking this
// vector, and scoredTests reads rules.points[k] for all[k]. Rules whose points were reordered or
// shortened would give a behaviour the wrong maximum, or read past the end.
const std::vector<Behaviour> all = {
    {reading, "the title, the vertex count and its NOTE line, getIntegerInput's retries"},
    {entry, "the prompts, the bounds, self-loop and duplicate refusals, and when entry ends"},
    {lists, "the adjacency lists, their order and their listing after every pair"},
    {search, "dfs's marks, its roots, the stop at the first cycle and the cycle-found line"},
    {report, "the verdict and the line of the cycle"},
    {limits, "ending in time and within the output limit, without a crash, the deep path too"},
};

// One row of the table that behaviourOfMistake searches; behaviour is one of the id constants
// above.
struct MistakeBehaviour {
    const char* mistake;
    const char* behaviour;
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
    {"end-of-input-retried", limits},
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
    {"crash-on-deep-path", limits},
    {"crash-on-no-vertices", limits},
    {"crash-on-negative-count", limits},
    {"crash-at-end-of-input", limits},
    // Where the diagnosis tells which messages are worded otherwise, each
    // counts against its own behaviour instead.
    {"message-wording", entry},
};

// compare() clips the range to the length of s, so a string shorter than the prefix is simply
// unequal: "the" does not start with "the start", and nothing throws.
bool startsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The behaviours the diagnosis's mistakes break, in the order of behaviours().
std::vector<const char*> namedBehaviours(const Diagnosis& diagnosis) {
    // Gathered with repeats and in the diagnosis's order; the walk over all further down puts that
    // right.
    std::vector<std::string> named;
    for (const std::string& id : diagnosis.mistakes) {
        // With the changed messages known, the single id is spread over their behaviours: a
        // changed title and a changed cycleIntro give reading and report, and no entry. Without
        // them the id falls through to the table, which says entry.
        if (id == "message-wording" && !diagnosis.wording.empty()) {
            for (const WordingDifference& w : diagnosis.wording) {
                // A WordingDifference carries the message's name, not its Piece, so each piece's
                // name is tried in turn. The cast relies on the enumerators running from 0 to
                // pieceCount - 1.
                for (int piece = 0; piece < pieceCount; ++piece) {
                    if (w.message == pieceName(static_cast<Piece>(piece))) {
                        named.emplace_back(behaviourOfPiece(static_cast<Piece>(piece)));
                    }
                }
            }
            continue;
        }
        const char* behaviour = behaviourOfMistake(id);
        // An id missing from the table counts against entry, so that a diagnosed mistake costs
        // some behaviour; mistakesOf makes the same choice.
        named.emplace_back(behaviour != nullptr ? behaviour : entry);
    }
    std::vector<const char*> ordered;
    // Walking the table both sorts and removes repeats: report, entry, report becomes entry,
    // report.
    for (const Behaviour& b : all) {
        if (std::find(named.begin(), named.end(), b.id) != named.end()) {
            ordered.push_back(b.id);
        }
    }
    return ordered;
}

// The mistakes of the diagnosis that break behaviour, their ids.
std::vector<std::string> mistakesOf(const Diagnosis& diagnosis, const std::string& behaviour) {
    // Must assign ids exactly as namedBehaviours does. If the two differed, a behaviour could be
    // named and yet have no mistake to show for it, leaving "explained by" with nothing after it.
    std::vector<std::string> ids;
    for (const std::string& id : diagnosis.mistakes) {
        bool here = false;
        if (id == "message-wording" && !diagnosis.wording.empty()) {
            for (const WordingDifference& w : diagnosis.wording) {
                for (int piece = 0; piece < pieceCount; ++piece) {
                    const Piece p = static_cast<Piece>(piece);
                    // Once true, here stays true through the remaining pieces, so message-wording
                    // is listed once for a behaviour however many of its messages changed.
                    here = here || (w.message == pieceName(p) && behaviour == behaviourOfPiece(p));
                }
            }
        } else {
            const char* b = behaviourOfMistake(id);
            here = behaviour == (b != nullptr ? b : entry);
        }
        if (here) {
            ids.push_back(id);
        }
    }
    return ids;
}

// The mistakes as "id: sentence" lines, and as a list of ids.
std::string sentencesOf(const std::vector<std::string>& ids, bool conclusive) {
    // Each line carries its own caveat when the diagnosis is not conclusive, since the lines are
    // read one by one in a test's output.
    std::string text;
    for (const std::string& id : ids) {
        text += (conclusive ? "" : "consistent with what was checked: ") + id + ": " +
                CheckReport::mistakeSentence(id) + "\n";
    }
    return text;
}

// Two ids give "lists-prepended and cycle-reversed"; one stands alone, and none gives an empty
// string.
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
    // The ending outranks the output: a session that crashed counts against limits even where its
    // output had already gone wrong before that.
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
    // Without a difference there is no moment to read, so a failed session whose output agrees
    // goes to limits.
    return s.difference.none ? limits : behaviourOfMoment(s.moment.where);
}

std::string reasonOf(const SessionReport& s) {
    // readNothing is asked for separately because behaviourOfSession files it under reading,
    // although it too describes an ending and not a place in the output.
    const bool byEnding = behaviourOfSession(s) == limits || s.verdict == Verdict::readNothing;
    if (byEnding || s.moment.where.empty()) {
        return "how it ended";
    }
    return "first difference at " + s.moment.where;
}

std::string sessionLine(const SessionReport& s, const std::string& why) {
    return s.checked.session->name + " (" + verdictText(s.verdict, s.checked.actual) + "): " + why + "\n";
}

// Each session is worth the same sessionPoints, all or nothing, and the diagnosis plays no part.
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
            t.output = "agrees";
        } else {
            // A pointer into report.sessions, as in scoredTests: the report must outlive the tests
            // and its sessions must not be moved meanwhile.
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

// Returns nullptr for an unknown id and leaves the fallback to the caller.
const char* behaviourOfMistake(const std::string& mistake) {
    for (const MistakeBehaviour& m : byMistake) {
        if (mistake == m.mistake) {
            return m.behaviour;
        }
    }
    return nullptr;
}

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// new Piece; until it is given a case, it counts as entry.
const char* behaviourOfPiece(Piece piece) {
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

// Reads the behaviour from the wording of Moment::where, so a change to those phrases has to be
// made here too. The longer prefix comes first: "the start: the instructions" also begins with
// "the start" and would otherwise count as reading.
const char* behaviourOfMoment(const std::string& where) {
    if (startsWith(where, "the start: the instructions")) {
        return entry;
    }
    if (startsWith(where, "the start")) {
        return reading;
    }
    if (startsWith(where, "entry")) {
        // The listing printed after a pair belongs to lists though its moment starts with "entry";
        // the rest of such a moment, prompts and refusals, stays with entry.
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

// visible shares the final return, which also serves a value outside the enumeration.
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

// Gives every behaviour an entry with the default points and visibility, at the same index as in
// the table.
ScoreRules::ScoreRules() {
    for (const Behaviour& b : all) {
        BehaviourPoints p;
        p.behaviour = b.id;
        points.push_back(p);
    }
}

// The pointer lets a caller change the points in place and holds until points is resized; nullptr
// means there is no such behaviour.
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
    // A diagnosis that explains just part of the differences is not used for scoring, since
    // sessions it leaves unexplained would be charged to the wrong behaviour.
    const bool byMistakes = !diagnosis.mistakes.empty() && diagnosis.explained;
    const std::vector<const char*> named = byMistakes ? namedBehaviours(diagnosis) : std::vector<const char*>();
    std::vector<ScoredTest> tests;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const std::string id = all[k].id;
        ScoredTest t;
        t.name = id + ": " + all[k].name;
        t.maxScore = rules.points[k].points;
        t.visibility = rules.points[k].visibility;
        const bool isNamed = std::find(named.begin(), named.end(), id) != named.end();
        const std::vector<std::string> mistakes = isNamed ? mistakesOf(diagnosis, id) : std::vector<std::string>();
        std::string lines;
        for (const SessionReport& s : report.sessions) {
            if (passes(s.verdict)) {
                continue;
            }
            // Under a full diagnosis each failed session counts against every named behaviour:
            // with mistakes in lists and report, three failed sessions give both tests three.
            // Otherwise a session counts against one behaviour, so three failures are shared out
            // among the tests.
            if (byMistakes ? isNamed : id == behaviourOfSession(s)) {
                t.against.push_back(&s);
                lines += sessionLine(s, byMistakes ? "explained by " + idList(mistakes) : reasonOf(s));
            }
        }
        // No partial credit: one session against a behaviour takes all its points.
        t.passed = t.against.empty();
        t.score = t.passed ? t.maxScore : 0;
        if (t.passed) {
            t.output = "no session counts against it\n";
        } else {
            // mistakes is empty when scoring by session endings and moments, and then the text
            // starts directly with the count.
            t.output = sentencesOf(mistakes, diagnosis.conclusive) + std::to_string(t.against.size()) +
                       (t.against.size() == 1 ? " session counts" : " sessions count") + " against it:\n" + lines;
        }
        tests.push_back(std::move(t));
    }
    return tests;
}

double totalScore(const std::vector<ScoredTest>& tests) {
    double total = 0;
    for (const ScoredTest& t : tests) {
        total += t.score;
    }
    return total;
}

// The default float format drops trailing zeros, so 10.0 prints as "10" and 2.5 as "2.5". With the
// usual six digits 1234567.5 would come out as 1.23457e+06; ten keep it whole.
std::string pointsText(double points) {
    std::ostringstream text;
    text.precision(10);
    text << points;
    return text.str();
}
