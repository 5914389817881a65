// The diagnosis: the model of the dialogue with no slip, then with one,
// then with two, each compared with what the learner's program wrote on
// every session, the differing sessions first. Costs one run of the model
// per session to begin with; then, for each set of slips tried, runs on
// the differing sessions until one fails, and on the sessions that pass
// only where a slip of the set is reached in them.
#include "diagnosis.h"

#include <algorithm>

#include "mistaken_dialogue.h"
#include "output_matcher.h"

namespace {

// The diagnosis' own ids past the slips: a crash by its outcome, and the
// wording of messages.
constexpr int crashOnDeepPath = slipCount;
constexpr int messageWording = slipCount + 1;

// A search this deep is one that a recursive search may not survive.
constexpr int deepSearch = 500;

const std::vector<Mistake> mistakes = {
    {"lists-prepended",
     "addAdj appends at the tail of the list: your lists come out in reverse order, as if each entry were put at "
     "the head (and the search follows them in that order)"},
    {"duplicate-accepted",
     "addAdj walks the whole list for vb before it appends: yours stores a repeated pair again instead of printing "
     "\"addAdj(): duplicate adjacency ...\""},
    {"self-loop-accepted",
     "addEdge refuses va equal to vb after the bounds test (\"... is a self-referencing loop. Abort.\"): yours "
     "stores the self loop"},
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
     "starts the search from vertex 0 alone, so a cycle not reachable from 0 is missed"},
    {"no-listing-after-refusal",
     "main calls printAdj after every pair, also after one that addEdge or addAdj refused: yours skips the "
     "listing after a refused pair"},
    {"entry-stops-on-both-negative",
     "entry ends on a pair with one negative id (x < 0 or y < 0): yours goes on until both are negative"},
    {"non-integer-ends-input",
     "getIntegerInput clears the stream, discards the rest of the line and prints \"That's not an integer - "
     "please try again: \": yours takes a non-integer as the end of input"},
    {"end-of-input-retried",
     "at the end of input no retry can succeed: directed-cycles ends entry there, yours retries for ever, "
     "printing \"That's not an integer - please try again: \" again and again"},
    {"negative-count-not-refused",
     "directed-cycles refuses a negative vertex count after the NOTE line (\"Graph: vertex count -3 is negative. "
     "Abort.\") and exits with status 1: yours goes on with it"},
    {"crash-on-deep-path",
     "the deepest search crashed (a signal, or an error exit) while the others agree: dfs recurses once per "
     "vertex of the path, and yours runs out of stack; search with an explicit stack, or with a larger one"},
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
};

bool abnormal(const RunResult& run) {
    return run.outcome == RunOutcome::crashed || (run.outcome == RunOutcome::exited && run.status != 0);
}

class Search {
public:
    explicit Search(std::vector<Prepared>& _sessions) : sessions(_sessions) {}

    // Whether slips, with a crash on a deep path where crash is set and
    // with wording learned where wording is given, give every session's
    // output.
    bool explains(Slips slips, bool crash, Wording* wording) {
        if (!canExplain(slips, crash, wording != nullptr)) {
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
                    if (!one.differs && (slips & one.plain.reached) == 0 &&
                        (wording == nullptr || !writesLearned(one.plain, *wording))) {
                        // The model's run is the plain one, which agrees, or
                        // goes on past where the run was cut.
                        continue;
                    }
                    if (!reproduces(one, slips, crash, wording)) {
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

private:
    // Every differing session must be changed by a slip, unless a wording
    // may be learned.
    bool canExplain(Slips slips, bool crash, bool learning) const {
        if (learning) {
            return true;
        }
        for (const Prepared& one : sessions) {
            if (!one.differs) {
                continue;
            }
            const bool crashed = crash && abnormal(one.checked->actual) && one.plain.deepest >= deepSearch;
            if ((slips & one.plain.reached) == 0 && !crashed) {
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

    bool reproduces(const Prepared& one, Slips slips, bool crash, Wording* wording) {
        const RunResult& actual = one.checked->actual;
        OutputMatcher matcher(actual.output, wording);
        MistakenDialogue dialogue(one.checked->session->input, slips, matcher);
        const ModelRun run = dialogue.run();
        const OutputMatcher::Verdict verdict = matcher.finish();
        if (run.unmodelled) {
            return false;
        }
        if (run.undefined) {
            // What the mistaken program does past that point is its own.
            return !matcher.mismatched();
        }
        const bool deep = std::max(one.plain.deepest, run.deepest) >= deepSearch;
        switch (actual.outcome) {
        case RunOutcome::exited:
            if (verdict == OutputMatcher::Verdict::equal) {
                return true;
            }
            return verdict == OutputMatcher::Verdict::cutShort && actual.status != 0 && crash && deep;
        case RunOutcome::crashed:
            return verdict != OutputMatcher::Verdict::differs && crash && deep;
        case RunOutcome::timedOut:
            return verdict == OutputMatcher::Verdict::cutShort && run.endless;
        case RunOutcome::outputLimit:
            // The model too writes past what the learner's program was let write.
            return verdict == OutputMatcher::Verdict::cutShort;
        }
        return false;
    }

    std::vector<Prepared>& sessions;
};

Diagnosis named(Slips slips, bool crash, const Wording* wording) {
    Diagnosis diagnosis;
    diagnosis.explained = true;
    for (int slip = 0; slip < slipCount; ++slip) {
        if ((slips & (Slips{1} << slip)) != 0) {
            diagnosis.mistakes.emplace_back(mistakes[static_cast<std::size_t>(slip)].id);
        }
    }
    if (crash) {
        diagnosis.mistakes.emplace_back(mistakes[crashOnDeepPath].id);
    }
    if (wording != nullptr && !wording->empty()) {
        diagnosis.mistakes.emplace_back(mistakes[messageWording].id);
        for (int piece = 0; piece < pieceCount; ++piece) {
            if (wording->learned[piece]) {
                const Piece which = static_cast<Piece>(piece);
                diagnosis.wording.push_back({pieceName(which), pieceText(which), wording->text[piece]});
            }
        }
    }
    return diagnosis;
}

}  // namespace

const std::vector<Mistake>& knownMistakes() {
    return mistakes;
}

Diagnosis diagnose(const std::vector<CheckedSession>& checked) {
    const bool allPass = std::all_of(checked.begin(), checked.end(), [](const CheckedSession& one) {
        return one.actual.complete() && one.actual.output == one.expected;
    });
    if (allPass) {
        Diagnosis none;
        none.explained = true;
        return none;
    }
    std::vector<Prepared> sessions;
    sessions.reserve(checked.size());
    for (const CheckedSession& one : checked) {
        Prepared prepared;
        prepared.checked = &one;
        prepared.passes = one.actual.complete() && one.actual.output == one.expected;
        prepared.differs = !prepared.passes && !(one.actual.outcome == RunOutcome::outputLimit &&
                                                 one.expected.compare(0, one.actual.output.size(), one.actual.output) == 0);
        OutputMatcher matcher(one.expected, nullptr);
        MistakenDialogue dialogue(one.session->input, 0, matcher);
        prepared.plain = dialogue.run();
        // Where the program's own output was cut at the output limit, the
        // model's goes on past it.
        const OutputMatcher::Verdict verdict = matcher.finish();
        prepared.modelled = verdict != OutputMatcher::Verdict::differs && !prepared.plain.undefined &&
                            !prepared.plain.unmodelled;
        if (prepared.differs) {
            if (!prepared.modelled) {
                // A difference the model cannot speak for.
                return Diagnosis();
            }
        }
        sessions.push_back(std::move(prepared));
    }
    Search search(sessions);
    // The fewest mistakes first: none (a run only cut at the output limit);
    // one slip; the wording alone; a slip and the wording; two slips. A
    // crash on a deep path counts as a slip.
    if (search.explains(0, false, nullptr)) {
        return named(0, false, nullptr);
    }
    const int choices = slipCount + 1;
    auto slipsOf = [](int choice) { return choice < slipCount ? Slips{1} << choice : Slips{0}; };
    for (int a = 0; a < choices; ++a) {
        if (search.explains(slipsOf(a), a == slipCount, nullptr)) {
            return named(slipsOf(a), a == slipCount, nullptr);
        }
    }
    {
        Wording wording;
        if (search.explains(0, false, &wording)) {
            return named(0, false, &wording);
        }
    }
    for (int a = 0; a < choices; ++a) {
        Wording wording;
        if (search.explains(slipsOf(a), a == slipCount, &wording)) {
            return named(slipsOf(a), a == slipCount, &wording);
        }
    }
    for (int a = 0; a < choices; ++a) {
        for (int b = a + 1; b < choices; ++b) {
            const Slips slips = slipsOf(a) | slipsOf(b);
            const bool crash = a == slipCount || b == slipCount;
            if (search.explains(slips, crash, nullptr)) {
                return named(slips, crash, nullptr);
            }
        }
    }
    return Diagnosis();
}
