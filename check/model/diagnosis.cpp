// The diagnosis: the model of the dialogue with no mistake, then with one,
// then with two, each compared with what the learner's program wrote on
// every session, the differing sessions first. Costs one run of the model
// per session to begin with; then, for each set of mistakes tried, runs
// on the differing sessions until one fails, and on the sessions that
// pass only where a mistake of the set is reached in them. Where nothing
// explains every difference, each mistake alone is run once more on every
// session it reaches, to tell the near misses.
#include "diagnosis.h"

#include <algorithm>

#include "dialogue_texts.h"
#include "mistaken_dialogue.h"
#include "output_matcher.h"

namespace {

// Crashes named by their outcome, a bit each: where the session has the
// feature, a crash (or an error exit) of an output that agrees so far.
enum Outcome : unsigned {
    deepPath = 1,
    noVertices = 2,
    negativeCount = 4,
    endOfInput = 8,
};
constexpr int outcomeCount = 4;
// The ids past the mistakes are the outcomes in the order of their bits, then
// the wording of messages.
constexpr int messageWording = mistakeCount + outcomeCount;

// A search this deep is one that a recursive search may not survive.
constexpr int deepSearch = 500;

// A text of the program's, as the sentences quote it.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

const std::vector<KnownMistake> known = {
    {"lists-prepended",
     "addAdj appends at the tail of the list: your lists come out in reverse order, as if each entry were put at "
     "the head (and the search follows them in that order)"},
    {"duplicate-accepted",
     "addAdj walks the whole list for vb before it appends: yours stores a repeated pair again instead of printing " +
         quoted(std::string(texts::duplicateStart) + "...")},
    {"self-loop-accepted",
     "addEdge refuses va equal to vb after the bounds test (" + quoted(std::string("... ") + texts::selfLoop) +
         "): yours stores the self loop"},
    {"bound-accepts-count",
     "the bounds test of addEdge refuses an id of p_vertexCount or more: yours accepts an id equal to the count "
     "(off by one: > where >= is meant)"},
    {"bound-refuses-last",
     "the bounds test of addEdge accepts the largest id, p_vertexCount - 1: yours refuses it (off by one: >= "
     "p_vertexCount - 1 where >= p_vertexCount is meant)"},
    {"cycle-reversed",
     "the report pops copyStack from the top, which gives the cycle in the direction of its edges: yours prints it "
     "from the bottom, reversed"},
    {"cycle-not-closed",
     "dfs pushes w onto cycleFound before the walk up fromVertex and again after it: without the first push the "
     "cycle's first vertex is not repeated at its end"},
    {"cycle-missing-last-push",
     "dfs pushes w again after the walk up fromVertex: without that push the cycle starts at the vertex after w and "
     "ends with w"},
    {"search-not-stopped",
     "after the cycle was found your search went on: step 5a of dfs (return at once when hasCycle() is true) is "
     "missing, so further back edges print their lines and are pushed too"},
    {"on-stack-never-cleared",
     "dfs sets onStack[vid] back to false when its loop ends (step 6): without it an edge to a finished vertex "
     "looks like a back edge and reports a cycle that is not there"},
    {"roots-only-from-zero",
     "the DirectedCycle constructor calls dfs for every vertex not yet visited, in increasing id order: yours "
     "starts the search from vertex 0 alone, so a cycle not reachable from 0 is missed (and with 0 vertices "
     "dfs(g, 0) prints its bounds message)"},
    {"no-listing-after-refusal",
     "main calls printAdj after every pair, also after one that addEdge or addAdj refused: yours skips the "
     "listing after a refused pair"},
    {"entry-stops-on-both-negative",
     "entry ends on a pair with one negative id (x < 0 or y < 0): yours goes on until both are negative"},
    {"non-integer-ends-input",
     "getIntegerInput clears the stream, discards the rest of the line and prints " + quoted(texts::notAnInteger) +
         ": yours takes a non-integer as the end of input"},
    {"end-of-input-retried",
     "at the end of input no retry can succeed: yours retries for ever, printing " + quoted(texts::notAnInteger) +
         " again and again; what to do when input ends is yours to choose, but the program must end"},
    {"negative-count-not-refused",
     "directed-cycles refuses a negative vertex count after the NOTE line (" +
         quoted(std::string(texts::negativeCountStart) + "-3" + texts::negativeCountEnd) +
         ") and exits with status 1: yours goes on with it"},
    {"roots-from-highest",
     "the DirectedCycle constructor takes its roots in increasing id order, 0 first: yours takes them from the "
     "highest id down"},
    {"retry-drops-one-character",
     "getIntegerInput's retry discards the rest of the line, its line end included: yours discards one character "
     "(ignore() with no count), so the rest of a bad token fails again, a retry message for each character"},
    {"listing-last-separator-dropped",
     "printAdj writes " + quoted(texts::idSeparator) +
         " after every entry of a list, the last one too: yours leaves it out after the last"},
    {"self-loop-before-bounds",
     "addEdge tests the bounds before the self loop, so that 7 7 in a graph of 5 vertices is out of bounds: yours "
     "tests the self loop first"},
    {"duplicate-ids-swapped",
     "the duplicate message names vb, then va (" +
         quoted(std::string(texts::duplicateStart) + "1" + texts::duplicateFor + "0") +
         " for the pair 0 1 entered again): yours swaps the two"},
    {"duplicate-misses-tail",
     "addAdj's walk tests every entry of va's list for vb, the tail too: yours stops at the tail before testing "
     "it, so a repeat of a list's last entry is stored again"},
    {"largest-id-shown-as-count",
     "the NOTE line, the pair prompt and the bounds message show the largest id, p_vertexCount - 1: yours shows "
     "the count itself"},
    {"cycle-found-names-vid",
     "the cycle-found line names w, the vertex on the path that the edge vid->w goes back to: yours names vid"},
    {"count-retried",
     "the vertex count is read with one plain extraction, neither validated nor retried (a word gives 0 vertices): "
     "yours reads it through getIntegerInput, with its retry message"},
    {"crash-on-deep-path",
     "the deepest search crashed (a signal, or an error exit) while the others agree: dfs recurses once per "
     "vertex of the path, and yours runs out of stack; search with an explicit stack, or with a larger one"},
    {"crash-on-no-vertices",
     "on a graph of 0 vertices your program crashed (a signal, or an error exit) while the others agree: with "
     "N = 0 every list and array is empty and every pair is out of bounds 0, -1, so nothing may be indexed"},
    {"crash-on-negative-count",
     "with a negative vertex count your program crashed (an allocation of a negative size left uncaught, say): "
     "what to do with a negative count is yours to choose, but the program must not crash"},
    {"crash-at-end-of-input",
     "when its input ended your program crashed: what to do at the end of input is yours to choose, but the "
     "program must not crash"},
    {"message-wording",
     "a message is worded or spaced otherwise than directed-cycles prints it: the texts are fixed, blanks and "
     "typos and all, because graders compare them"},
};

struct Prepared {
    const CheckedSession* checked;
    ModelRun plain;
    bool modelled = false;
    bool passes = false;
    // Its output differs from the program's by more than being cut at the
    // output limit.
    bool differs = false;
    // The outcomes whose feature the session has.
    unsigned features = 0;
};

unsigned featuresOf(const ModelRun& plain) {
    unsigned features = 0;
    if (plain.deepest >= deepSearch) {
        features |= deepPath;
    }
    if (plain.vertexCount == 0 && plain.open == OpenChoice::none) {
        features |= noVertices;
    }
    if (plain.open == OpenChoice::negativeCount) {
        features |= negativeCount;
    }
    if (plain.open == OpenChoice::endOfInput || plain.open == OpenChoice::endOfInputInCount) {
        features |= endOfInput;
    }
    return features;
}

// A set of mistakes tried at once.
struct Choice {
    Mistakes mistakes = 0;
    unsigned outcomes = 0;
};

Choice choiceOf(int index) {
    Choice choice;
    if (index < mistakeCount) {
        choice.mistakes = Mistakes{1} << index;
    } else {
        choice.outcomes = 1u << (index - mistakeCount);
    }
    return choice;
}

constexpr int choiceCount = mistakeCount + outcomeCount;

class Search {
public:
    Search(std::vector<Prepared>& _sessions, bool _strict) : sessions(_sessions), strict(_strict) {}

    // Whether the choice, with wording learned where wording is given,
    // gives every session's output.
    bool explains(Choice choice, Wording* wording) {
        if (!canExplain(choice, wording != nullptr)) {
            return false;
        }
        // The wording learned may grow on the way: once it has, the
        // sessions are gone through again, as they must agree with all of it.
        for (int pass = 0; pass <= pieceCount; ++pass) {
            const Wording before = wording != nullptr ? *wording : Wording();
            for (int differing = 1; differing >= 0; --differing) {
                for (Prepared& one : sessions) {
                    if (!one.modelled || one.differs != (differing == 1)) {
                        continue;
                    }
                    if (!one.differs && !reaches(one, choice) &&
                        (wording == nullptr || !writesLearned(one.plain, *wording))) {
                        // The model's run is the plain one, which agrees, or
                        // goes on past where the run was cut.
                        continue;
                    }
                    if (!reproduces(one, choice, wording)) {
                        return false;
                    }
                }
            }
            if (wording == nullptr || sameWording(before, *wording)) {
                return true;
            }
        }
        return false;
    }

    // The mistake of index alone, over every session.
    NearMiss nearMiss(int index) {
        const Choice choice = choiceOf(index);
        NearMiss miss;
        miss.mistake = known[static_cast<std::size_t>(index)].id;
        for (Prepared& one : sessions) {
            const std::string& name = one.checked->session->name;
            if (one.differs) {
                const bool gives = one.modelled && reaches(one, choice) && reproduces(one, choice, nullptr);
                (gives ? miss.explains : miss.leaves).push_back(name);
            } else if (one.modelled && reaches(one, choice) && !reproduces(one, choice, nullptr)) {
                miss.breaks.push_back(name);
            }
        }
        return miss;
    }

    bool reaches(const Prepared& one, Choice choice) const {
        return (choice.mistakes & one.plain.reached) != 0 || (choice.outcomes & one.features) != 0;
    }

private:
    // Every differing session must be changed by a mistake of the choice,
    // unless a wording may be learned.
    bool canExplain(Choice choice, bool learning) const {
        if (learning) {
            return true;
        }
        for (const Prepared& one : sessions) {
            if (one.differs && !reaches(one, choice)) {
                return false;
            }
        }
        return true;
    }

    static bool writesLearned(const ModelRun& run, const Wording& wording) {
        for (int piece = 0; piece < pieceCount; ++piece) {
            if (wording.learned[piece] && (run.piecesWritten & (std::uint64_t{1} << piece)) != 0) {
                return true;
            }
        }
        return false;
    }

    static bool sameWording(const Wording& a, const Wording& b) {
        return a.learned == b.learned;
    }

    bool reproduces(const Prepared& one, Choice choice, Wording* wording) {
        const RunResult& actual = one.checked->actual;
        OutputMatcher matcher(actual.output, wording, !strict);
        MistakenDialogue dialogue(one.checked->session->input, choice.mistakes, matcher);
        const ModelRun run = dialogue.run();
        const OutputMatcher::Verdict verdict = matcher.finish();
        if (run.unmodelled) {
            return false;
        }
        unsigned features = one.features;
        if (run.deepest >= deepSearch) {
            features |= deepPath;
        }
        const bool crash = (choice.outcomes & features) != 0;
        if (matcher.opened()) {
            // From here on what the program does is its own choice, but
            // for a crash or a run that never ends.
            switch (actual.outcome) {
            case RunOutcome::exited: return !crash || actual.status != 0;
            case RunOutcome::crashed: return crash;
            case RunOutcome::timedOut:
            case RunOutcome::outputLimit: return false;
            }
            return false;
        }
        if (run.undefined) {
            // What the mistaken program does past that point is its own.
            return !matcher.mismatched();
        }
        switch (actual.outcome) {
        case RunOutcome::exited:
            if (verdict == OutputMatcher::Verdict::equal) {
                return crash ? actual.status != 0 : actual.status == run.exitStatus;
            }
            return verdict == OutputMatcher::Verdict::cutShort && actual.status != 0 && crash;
        case RunOutcome::crashed:
            return verdict != OutputMatcher::Verdict::differs && crash;
        case RunOutcome::timedOut:
            return verdict == OutputMatcher::Verdict::cutShort && run.endless && choice.outcomes == 0;
        case RunOutcome::outputLimit:
            // The model too writes past what the learner's program was let write.
            return verdict == OutputMatcher::Verdict::cutShort && choice.outcomes == 0;
        }
        return false;
    }

    std::vector<Prepared>& sessions;
    bool strict;
};

std::vector<std::string> idsOf(Choice choice, const Wording* wording) {
    std::vector<std::string> ids;
    for (int index = 0; index < choiceCount; ++index) {
        const Choice one = choiceOf(index);
        if ((one.mistakes & choice.mistakes) != 0 || (one.outcomes & choice.outcomes) != 0) {
            ids.emplace_back(known[static_cast<std::size_t>(index)].id);
        }
    }
    if (wording != nullptr && !wording->empty()) {
        ids.emplace_back(known[messageWording].id);
    }
    return ids;
}

Diagnosis named(Choice choice, const Wording* wording) {
    Diagnosis diagnosis;
    diagnosis.explained = true;
    diagnosis.mistakes = idsOf(choice, wording);
    if (wording != nullptr && !wording->empty()) {
        for (int piece = 0; piece < pieceCount; ++piece) {
            if (wording->learned[piece]) {
                const Piece which = static_cast<Piece>(piece);
                diagnosis.wording.push_back({pieceName(which), pieceText(which), wording->text[piece]});
            }
        }
    }
    return diagnosis;
}

// The line of text at byte at, and its number from 1.
void lineAt(const std::string& text, std::size_t at, long& number, std::string& line, bool& has) {
    has = at < text.size() || (at == text.size() && !text.empty() && text.back() != '\n');
    const std::size_t start = at == 0 ? 0 : [&] {
        const std::size_t nl = text.rfind('\n', at - 1);
        return nl == std::string::npos ? 0 : nl + 1;
    }();
    number = 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
    const std::size_t end = std::min(text.find('\n', start), text.size());
    line = start < text.size() ? text.substr(start, end - start) : std::string();
}

// Where the learner's output first parts from the model's, with the mistakes
// of the mistake named (none: directed-cycles' own output).
Unexplained partingOf(const Prepared& one, const std::string& mistake, Mistakes mistakes) {
    const RunResult& actual = one.checked->actual;
    const std::size_t limit = std::max(one.checked->expected.size(), actual.output.size()) + 1;
    const std::string model =
        mistakes == 0 ? one.checked->expected : mistakenOutput(one.checked->session->input, mistakes, limit);
    std::size_t at = 0;
    while (at < model.size() && at < actual.output.size() && model[at] == actual.output[at]) {
        ++at;
    }
    Unexplained u;
    u.session = one.checked->session->name;
    u.model = mistake;
    long actualNumber = 0;
    lineAt(model, at, u.line, u.modelLine, u.modelHas);
    lineAt(actual.output, at, actualNumber, u.actualLine, u.actualHas);
    const std::size_t nl = at == 0 ? std::string::npos : model.rfind('\n', at - 1);
    u.column = nl == std::string::npos ? at : at - nl - 1;
    return u;
}

// The first difference of every differing session, placed in the run of
// the model that explains it, and so in the learner's.
void placeInRuns(const std::vector<Prepared>& sessions, Mistakes mistakes, Diagnosis& diagnosis) {
    if (mistakes == 0) {
        return;
    }
    for (const Prepared& one : sessions) {
        if (!one.differs) {
            continue;
        }
        const std::string& expected = one.checked->expected;
        const std::string& actual = one.checked->actual.output;
        const std::size_t at = static_cast<std::size_t>(
            std::mismatch(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(std::min(expected.size(), actual.size())),
                          actual.begin())
                .first -
            expected.begin());
        if (at < actual.size()) {
            diagnosis.places.push_back({one.checked->session->name, placeInModel(one.checked->session->input, mistakes, at)});
        }
    }
}

void tellNearMisses(Search& search, const std::vector<Prepared>& sessions, Diagnosis& diagnosis) {
    for (int index = 0; index < choiceCount; ++index) {
        NearMiss miss = search.nearMiss(index);
        if (!miss.explains.empty()) {
            diagnosis.nearMisses.push_back(std::move(miss));
        }
    }
    std::stable_sort(diagnosis.nearMisses.begin(), diagnosis.nearMisses.end(), [](const NearMiss& a, const NearMiss& b) {
        const long scoreA = static_cast<long>(a.explains.size()) - static_cast<long>(a.breaks.size());
        const long scoreB = static_cast<long>(b.explains.size()) - static_cast<long>(b.breaks.size());
        return scoreA > scoreB;
    });
    if (diagnosis.nearMisses.size() > 3) {
        diagnosis.nearMisses.resize(3);
    }
    // The difference to show: in the smallest session the closest miss
    // leaves, from that miss's model; else the smallest differing session.
    const NearMiss* closest = diagnosis.nearMisses.empty() ? nullptr : &diagnosis.nearMisses.front();
    const Prepared* telling = nullptr;
    for (const Prepared& one : sessions) {
        if (!one.differs) {
            continue;
        }
        if (closest != nullptr &&
            std::find(closest->leaves.begin(), closest->leaves.end(), one.checked->session->name) == closest->leaves.end()) {
            continue;
        }
        if (telling == nullptr || one.checked->expected.size() < telling->checked->expected.size()) {
            telling = &one;
        }
    }
    if (telling == nullptr) {
        return;
    }
    Mistakes mistakes = 0;
    std::string mistake;
    if (closest != nullptr) {
        for (int index = 0; index < mistakeCount; ++index) {
            if (closest->mistake == known[static_cast<std::size_t>(index)].id) {
                mistakes = choiceOf(index).mistakes;
                mistake = closest->mistake;
            }
        }
    }
    diagnosis.unexplained = partingOf(*telling, mistake, mistakes);
}

}  // namespace

const std::vector<KnownMistake>& knownMistakes() {
    return known;
}

std::size_t openPart(const std::string& input, const std::string& expected, std::string* what) {
    std::size_t from = std::string::npos;
    std::string choice;
    OutputMatcher matcher(expected, nullptr, true);
    MistakenDialogue dialogue(input, 0, matcher);
    const ModelRun run = dialogue.run();
    if (matcher.opened()) {
        from = run.openFrom;
        choice = run.open == OpenChoice::negativeCount ? "a negative vertex count"
                 : run.open == OpenChoice::endOfInputInCount ? "the end of input before the vertex count"
                                                             : "the end of input in the middle of entry";
    }
    // Memory that directed-cycles could not have, as the machine it ran on
    // decides: from the line that says so.
    for (const char* text : {texts::graphCannotAllocate, texts::nodeCannotAllocate, texts::searchCannotAllocate}) {
        const std::size_t at = expected.find(std::string("\n") + text);
        if (at != std::string::npos && at + 1 < from) {
            from = at + 1;
            choice = "a graph too large for the memory directed-cycles had";
        }
    }
    if (what != nullptr) {
        *what = choice;
    }
    return from;
}

bool agreesWhereFixed(const CheckedSession& one, bool strict) {
    const RunResult& actual = one.actual;
    if (!actual.complete()) {
        return false;
    }
    if (actual.output == one.expected && actual.status == one.expectedStatus) {
        return true;
    }
    return !strict && one.openFrom != std::string::npos && actual.output.size() >= one.openFrom &&
           actual.output.compare(0, one.openFrom, one.expected, 0, one.openFrom) == 0;
}

Diagnosis diagnose(const std::vector<CheckedSession>& checked, DiagnosisOptions options) {
    const bool allPass = std::all_of(checked.begin(), checked.end(),
                                     [&](const CheckedSession& one) { return agreesWhereFixed(one, options.strict); });
    if (allPass) {
        Diagnosis none;
        none.explained = true;
        return none;
    }
    std::vector<Prepared> sessions;
    sessions.reserve(checked.size());
    bool unmodelled = false;
    for (const CheckedSession& one : checked) {
        Prepared prepared;
        prepared.checked = &one;
        prepared.passes = agreesWhereFixed(one, options.strict);
        prepared.differs = !prepared.passes && !(one.actual.outcome == RunOutcome::outputLimit &&
                                                 one.expected.compare(0, one.actual.output.size(), one.actual.output) == 0);
        OutputMatcher matcher(one.expected, nullptr);
        MistakenDialogue dialogue(one.session->input, 0, matcher);
        prepared.plain = dialogue.run();
        prepared.features = featuresOf(prepared.plain);
        // Where the program's own output was cut at the output limit, the
        // model's goes on past it.
        const OutputMatcher::Verdict verdict = matcher.finish();
        prepared.modelled = verdict != OutputMatcher::Verdict::differs && !prepared.plain.undefined &&
                            !prepared.plain.unmodelled;
        // A difference the model cannot speak for.
        unmodelled = unmodelled || (prepared.differs && !prepared.modelled);
        sessions.push_back(std::move(prepared));
    }
    Search search(sessions, options.strict);
    Diagnosis diagnosis;
    if (!unmodelled) {
        // The fewest mistakes first: none (a run only cut at the output
        // limit); one; the wording alone; one and the wording; two. Every
        // set of a size that explains is kept.
        std::vector<Choice> found;
        const auto keep = [&](Choice choice) {
            if (search.explains(choice, nullptr)) {
                found.push_back(choice);
            }
        };
        keep(Choice());
        if (found.empty()) {
            for (int a = 0; a < choiceCount; ++a) {
                keep(choiceOf(a));
            }
        }
        if (!found.empty()) {
            diagnosis = named(found.front(), nullptr);
            for (std::size_t k = 1; k < found.size(); ++k) {
                diagnosis.alternatives.push_back(idsOf(found[k], nullptr));
            }
            placeInRuns(sessions, found.front().mistakes, diagnosis);
        } else {
            bool wordingFound = false;
            for (int a = -1; !wordingFound && a < choiceCount; ++a) {
                Wording wording;
                const Choice choice = a < 0 ? Choice() : choiceOf(a);
                if (search.explains(choice, &wording)) {
                    diagnosis = named(choice, &wording);
                    wordingFound = true;
                }
            }
            for (int a = 0; !wordingFound && a < choiceCount; ++a) {
                for (int b = a + 1; b < choiceCount; ++b) {
                    Choice pair;
                    pair.mistakes = choiceOf(a).mistakes | choiceOf(b).mistakes;
                    pair.outcomes = choiceOf(a).outcomes | choiceOf(b).outcomes;
                    if (search.explains(pair, nullptr)) {
                        found.push_back(pair);
                    }
                }
            }
            if (!found.empty()) {
                diagnosis = named(found.front(), nullptr);
                for (std::size_t k = 1; k < found.size(); ++k) {
                    diagnosis.alternatives.push_back(idsOf(found[k], nullptr));
                }
                placeInRuns(sessions, found.front().mistakes, diagnosis);
            }
        }
    }
    diagnosis.conclusive = options.conclusive;
    if (!diagnosis.explained) {
        tellNearMisses(search, sessions, diagnosis);
    }
    return diagnosis;
}
