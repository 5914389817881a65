// Why a learner's program differs: the known mistakes, each with a stable
// id and a sentence naming the step of the program it breaks, and the
// diagnosis of a set of checked sessions. A mistake is named only where a
// model of the dialogue with that mistake switched on (alone, or two at
// once) gives exactly the learner's output on every session that differs
// and agrees on every session that passes; crashes and overruns are named
// by their outcome.
#ifndef DIRECTED_CYCLES_CHECK_DIAGNOSIS_H
#define DIRECTED_CYCLES_CHECK_DIAGNOSIS_H

#include <string>
#include <vector>

#include "catalogue.h"
#include "run_result.h"

struct Mistake {
    const char* id;        // stable: "lists-prepended"
    const char* sentence;  // what it breaks, in the program's own terms
};

// Every mistake the diagnosis can name, in a fixed order.
const std::vector<Mistake>& knownMistakes();

struct CheckedSession {
    const CheckSession* session;
    std::string expected;  // what directed-cycles wrote for the input
    RunResult actual;      // what the learner's program did
};

// A message the learner's program words otherwise, the same way wherever
// it is printed.
struct WordingDifference {
    std::string message;   // which message, and where in it
    std::string expected;  // directed-cycles' text of that piece
    std::string actual;    // the learner's
};

struct Diagnosis {
    // The ids of the mistakes that explain every difference, in the order
    // of knownMistakes(); empty where none does (or where nothing differs).
    std::vector<std::string> mistakes;
    // Whether the mistakes named explain the whole difference; true too
    // where nothing differs.
    bool explained = false;
    // Where "message-wording" is among the mistakes: each literal worded
    // otherwise.
    std::vector<WordingDifference> wording;
};

Diagnosis diagnose(const std::vector<CheckedSession>& sessions);

#endif
