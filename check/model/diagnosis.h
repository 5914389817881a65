// Why a learner's program differs: the known mistakes, each with a stable
// id and a sentence naming the step of the program it breaks, and the
// diagnosis of a set of checked sessions. A mistake is named only where a
// model of the dialogue with that mistake switched on (alone, or two at
// once) gives exactly the learner's output on every session that differs
// and agrees on every session that passes; crashes and overruns are named
// by their outcome. Where the exercise leaves a behaviour to each program
// (a negative count, the end of input), the output from there on is not
// compared unless asked.
#ifndef DIRECTED_CYCLES_CHECK_DIAGNOSIS_H
#define DIRECTED_CYCLES_CHECK_DIAGNOSIS_H

#include <string>
#include <vector>

#include "catalogue.h"
#include "run_result.h"

struct KnownMistake {
    const char* id;        // stable: "lists-prepended"
    std::string sentence;  // what it breaks, in the program's own terms
};

// Every mistake the diagnosis can name, in a fixed order: the model's
// mistakes in their order first.
const std::vector<KnownMistake>& knownMistakes();

struct CheckedSession {
    const CheckSession* session;
    std::string expected;  // what directed-cycles wrote for the input
    RunResult actual;      // what the learner's program did
    int expectedStatus = 0;  // directed-cycles' exit status
    // How many bytes of expected come before the behaviour the exercise
    // leaves open; npos where none is.
    std::size_t openFrom = std::string::npos;
};

// Whether the session agrees: the same output and status, or, unless
// strict, the same output up to where the exercise leaves the rest open
// and a run that ended by itself.
bool agreesWhereFixed(const CheckedSession& one, bool strict);

// A message the learner's program words otherwise, the same way wherever
// it is printed.
struct WordingDifference {
    std::string message;   // which message, and where in it
    std::string expected;  // directed-cycles' text of that piece
    std::string actual;    // the learner's
};

// A known mistake that explains some of the differing sessions.
struct NearMiss {
    std::string mistake;
    std::vector<std::string> explains;  // differing sessions it gives exactly
    std::vector<std::string> leaves;    // differing sessions it does not
    std::vector<std::string> breaks;    // agreeing sessions it would make differ
};

// Where the learner's output first parts from the closest model of it.
struct Unexplained {
    std::string session;
    std::string model;   // the mistake the model had switched on; empty: none
    long line = 0;       // from 1
    std::size_t column = 0;
    std::string modelLine;   // without its line end; the model's (or directed-cycles') line
    std::string actualLine;
    bool modelHas = false;
    bool actualHas = false;
};

// Where a named mistake's model was, in a differing session, when it wrote
// the first byte that differs from directed-cycles': the place in the
// learner's own run of its extra, missing or changed line.
struct RunPlace {
    std::string session;
    std::string where;  // "the search: dfs(g, 3) at entry 2 of its list, ..."
};

struct DiagnosisOptions {
    // Compare also what the exercise leaves open.
    bool strict = false;
    // The sessions hold the whole catalogue: a mistake that explains them
    // all is named; else it is only consistent with them.
    bool conclusive = true;
};

struct Diagnosis {
    // The ids of the mistakes that explain every difference, in the order
    // of knownMistakes(); empty where none does (or where nothing differs).
    std::vector<std::string> mistakes;
    // Whether the mistakes named explain the whole difference; true too
    // where nothing differs.
    bool explained = false;
    // False where the sessions were fewer than the catalogue: the mistakes
    // are then consistent with what was checked, not proven.
    bool conclusive = true;
    // Other sets of as many mistakes that explain every difference as well.
    std::vector<std::vector<std::string>> alternatives;
    // Where "message-wording" is among the mistakes: each literal worded
    // otherwise.
    std::vector<WordingDifference> wording;
    // Where mistakes of the model's are named: each differing session's
    // first difference placed in the learner's run.
    std::vector<RunPlace> places;
    // Where nothing explains every difference: the mistakes that explain
    // some, the closest first, and the first difference none explains.
    std::vector<NearMiss> nearMisses;
    Unexplained unexplained;
};

// Where directed-cycles' output for input comes to what the exercise leaves
// to each program: how many bytes of expected come before it (npos where
// none), and what it is.
std::size_t openPart(const std::string& input, const std::string& expected, std::string* what = nullptr);

Diagnosis diagnose(const std::vector<CheckedSession>& sessions, DiagnosisOptions options = {});

#endif
