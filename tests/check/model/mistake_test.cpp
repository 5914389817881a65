// Each mistake of the model on a session that shows it, the output written by
// hand from the program's texts; and the diagnosis on outputs made by
// hand: a wording changed, a difference nothing explains, a crash where
// nothing is deep.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "catalogue.h"
#include "diagnosis.h"
#include "mistaken_dialogue.h"
#include "output_matcher.h"

namespace {

// What a session prints before its first prompt, for a graph of N vertices: opening(5) says "zero
// to 4". The text is spelled out here and not taken from the program's constants, so a change to
// those shows up as a difference.
std::string opening(int N) {
    return "Directed Graphs - Finding Directed Cycles (Solution) \n"
           " How many nodes do you want in your graph(ex: 5)? "
           "NOTE: All vertex IDs must be from zero to " +
           std::to_string(N - 1) +
           " (inclusive)\n"
           "Enter pairs of ids, or any negative pair of values when done entering pairs\n"
           "You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n";
}

// Starts with the line end that makes the empty line and has none at its close. The typed input is
// not part of the output, so whatever is printed next continues this line.
std::string prompt(int N) {
    return "\nEnter 2 vertex IDs (an edge pair), each between 0 and " + std::to_string(N - 1) +
           " (separated by a space, then return): ";
}

// Takes one string for each vertex, in order and complete with its arrow and separators, such as
// "0-> 1, 2, ", so that a case can spell out a line the correct program would not print.
std::string listing(const std::vector<std::string>& lines) {
    std::string text = "\nAdjacencies: All Vertices and their respective adj lists:\n";
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// These strings must stay above the tables that use them: objects at namespace scope in one file
// are initialised in the order they are defined, and the tables build their expected text from
// them at start-up.
const std::string search = "\nReady to perform cycle search?\n";
const std::string dag = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n";
// Has no line end, so two retries in a row, or a retry and a refusal, stand on one line.
const std::string retry = "That's not an integer - please try again: ";

// From the cycle-found line to the end of the output. The vertex in the message and the line of
// ids are given apart, because some mistakes change one and not the other; ids carries its own
// trailing separator.
std::string cycle(int vertex, const std::string& ids) {
    return "dfs(): vertex " + std::to_string(vertex) +
           " is a repeat - cycle found!\n"
           "This graph is not a DAG\n"
           "... because I found least one cycle: \n" +
           ids + "\n";
}

// One mistake, a session that brings it out, and the whole output expected from a program that
// makes it.
struct MistakeCase {
    const char* name;
    Mistake mistake;
    std::string input;
    std::string expected;
    bool undefined;  // the model's output ends where the mistaken program's is unknown
};

// Shared by the cases that change only how the cycle is told; without a mistake its last line
// reads "0, 1, 2, 0, ".
const std::string cycleOfThree = "3\n0 1\n1 2\n2 0\n-1 -1\n";
// The output of that session up to and including the search line, the same for those cases, so
// that a case adds only its own ending.
std::string cycleOfThreeEntry() {
    return opening(3) + prompt(3) + listing({"0-> 1, ", "1-> ", "2-> "}) + prompt(3) +
           listing({"0-> 1, ", "1-> 2, ", "2-> "}) + prompt(3) + listing({"0-> 1, ", "1-> 2, ", "2-> 0, "}) +
           prompt(3) + search;
}

// Two cases to trace. In search_not_stopped vertex 1 has the list 0, 2: the edge to 0 pushes 0, 1,
// 0, then 2 is visited and its edge to 1 pushes 1, 2, 1, so from the top the line reads 1, 2, 1,
// 0, 1, 0. In on_stack_never_cleared the edge 2 -> 1 meets the finished 1, but the way back from 2
// leads to 0 and the root without passing 1, so the expected output ends at the cycle-found line
// and undefined is true.
const MistakeCase mistakeCases[] = {
    {"lists_prepended", Mistake::listsPrepended, "3\n0 1\n0 2\n-1 -1\n",
     opening(3) + prompt(3) + listing({"0-> 1, ", "1-> ", "2-> "}) + prompt(3) +
         listing({"0-> 2, 1, ", "1-> ", "2-> "}) + prompt(3) + search + dag,
     false},
    {"duplicate_accepted", Mistake::duplicateAccepted, "2\n0 1\n0 1\n-1 -1\n",
     opening(2) + prompt(2) + listing({"0-> 1, ", "1-> "}) + prompt(2) + listing({"0-> 1, 1, ", "1-> "}) +
         prompt(2) + search + dag,
     false},
    {"self_loop_accepted", Mistake::selfLoopAccepted, "2\n1 1\n-1 -1\n",
     opening(2) + prompt(2) + listing({"0-> ", "1-> 1, "}) + prompt(2) + search + cycle(1, "1, 1, "), false},
    {"bound_accepts_count", Mistake::boundAcceptsCount, "2\n0 2\n-1 -1\n",
     opening(2) + prompt(2) + listing({"0-> 2, ", "1-> "}) + prompt(2) + search, true},
    {"bound_refuses_last", Mistake::boundRefusesLast, "2\n0 1\n-1 -1\n",
     opening(2) + prompt(2) + "AddEdge: edge 0, 1is out of bounds 0, 1. Abort.\n" + listing({"0-> ", "1-> "}) +
         prompt(2) + search + dag,
     false},
    {"cycle_reversed", Mistake::cycleReversed, cycleOfThree, cycleOfThreeEntry() + cycle(0, "0, 2, 1, 0, "), false},
    {"cycle_not_closed", Mistake::cycleNotClosed, cycleOfThree, cycleOfThreeEntry() + cycle(0, "0, 1, 2, "), false},
    {"cycle_missing_last_push", Mistake::cycleMissingLastPush, cycleOfThree,
     cycleOfThreeEntry() + cycle(0, "1, 2, 0, "), false},
    {"search_not_stopped", Mistake::searchNotStopped, "3\n0 1\n1 0\n1 2\n2 1\n-1 -1\n",
     opening(3) + prompt(3) + listing({"0-> 1, ", "1-> ", "2-> "}) + prompt(3) +
         listing({"0-> 1, ", "1-> 0, ", "2-> "}) + prompt(3) + listing({"0-> 1, ", "1-> 0, 2, ", "2-> "}) +
         prompt(3) + listing({"0-> 1, ", "1-> 0, 2, ", "2-> 1, "}) + prompt(3) + search +
         "dfs(): vertex 0 is a repeat - cycle found!\n" + cycle(1, "1, 2, 1, 0, 1, 0, "),
     false},
    {"on_stack_never_cleared", Mistake::onStackNeverCleared, "3\n0 1\n0 2\n2 1\n-1 -1\n",
     opening(3) + prompt(3) + listing({"0-> 1, ", "1-> ", "2-> "}) + prompt(3) +
         listing({"0-> 1, 2, ", "1-> ", "2-> "}) + prompt(3) + listing({"0-> 1, 2, ", "1-> ", "2-> 1, "}) +
         prompt(3) + search + "dfs(): vertex 1 is a repeat - cycle found!\n",
     true},
    {"roots_only_from_zero", Mistake::rootsOnlyFromZero, "3\n1 2\n2 1\n-1 -1\n",
     opening(3) + prompt(3) + listing({"0-> ", "1-> 2, ", "2-> "}) + prompt(3) +
         listing({"0-> ", "1-> 2, ", "2-> 1, "}) + prompt(3) + search + dag,
     false},
    {"no_listing_after_refusal", Mistake::noListingAfterRefusal, "2\n0 0\n0 1\n-1 -1\n",
     opening(2) + prompt(2) + "AddEdge: edge 0, 0is a self-referencing loop. Abort.\n" + prompt(2) +
         listing({"0-> 1, ", "1-> "}) + prompt(2) + search + dag,
     false},
    {"entry_stops_on_both_negative", Mistake::entryStopsOnBothNegative, "2\n-1 1\n0 1\n-1 -1\n",
     opening(2) + prompt(2) + "AddEdge: edge -1, 1is out of bounds 0, 1. Abort.\n" + listing({"0-> ", "1-> "}) +
         prompt(2) + listing({"0-> 1, ", "1-> "}) + prompt(2) + search + dag,
     false},
    {"non_integer_ends_input", Mistake::nonIntegerEndsInput, "2\n0 x\n0 1\n-1 -1\n",
     opening(2) + prompt(2) + search + dag, false},
    {"negative_count_not_refused", Mistake::negativeCountNotRefused, "-2\n0 1\n",
     "Directed Graphs - Finding Directed Cycles (Solution) \n"
     " How many nodes do you want in your graph(ex: 5)? "
     "NOTE: All vertex IDs must be from zero to -3 (inclusive)\n",
     true},
    {"roots_from_highest", Mistake::rootsFromHighest, "3\n1 2\n2 1\n-1 -1\n",
     opening(3) + prompt(3) + listing({"0-> ", "1-> 2, ", "2-> "}) + prompt(3) +
         listing({"0-> ", "1-> 2, ", "2-> 1, "}) + prompt(3) + search + cycle(2, "2, 1, 2, "),
     false},
    {"retry_drops_one_character", Mistake::retryDropsOneCharacter, "2\n0 1xy\n1\n-1 -1\n",
     opening(2) + prompt(2) + listing({"0-> 1, ", "1-> "}) + prompt(2) + retry + retry + search + dag, false},
    {"listing_last_separator_dropped", Mistake::listingLastSeparatorDropped, "3\n0 1\n0 2\n-1 -1\n",
     opening(3) + prompt(3) + listing({"0-> 1", "1-> ", "2-> "}) + prompt(3) + listing({"0-> 1, 2", "1-> ", "2-> "}) +
         prompt(3) + search + dag,
     false},
    {"self_loop_before_bounds", Mistake::selfLoopBeforeBounds, "2\n5 5\n-1 -1\n",
     opening(2) + prompt(2) + "AddEdge: edge 5, 5is a self-referencing loop. Abort.\n" + listing({"0-> ", "1-> "}) +
         prompt(2) + search + dag,
     false},
    {"duplicate_ids_swapped", Mistake::duplicateIdsSwapped, "2\n0 1\n0 1\n-1 -1\n",
     opening(2) + prompt(2) + listing({"0-> 1, ", "1-> "}) + prompt(2) +
         "addAdj(): duplicate adjacency 0 already exists for 1. Ignorning add for 1\n" + listing({"0-> 1, ", "1-> "}) +
         prompt(2) + search + dag,
     false},
    {"duplicate_misses_tail", Mistake::duplicateMissesTail, "3\n0 1\n0 2\n0 1\n0 2\n-1 -1\n",
     opening(3) + prompt(3) + listing({"0-> 1, ", "1-> ", "2-> "}) + prompt(3) +
         listing({"0-> 1, 2, ", "1-> ", "2-> "}) + prompt(3) +
         "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n" +
         listing({"0-> 1, 2, ", "1-> ", "2-> "}) + prompt(3) + listing({"0-> 1, 2, 2, ", "1-> ", "2-> "}) + prompt(3) +
         search + dag,
     false},
    // The NOTE line and the prompt of 2 vertices read as those of 3 do.
    {"largest_id_shown_as_count", Mistake::largestIdShownAsCount, "2\n0 2\n-1 -1\n",
     opening(3) + prompt(3) + "AddEdge: edge 0, 2is out of bounds 0, 2. Abort.\n" + listing({"0-> ", "1-> "}) +
         prompt(3) + search + dag,
     false},
    {"cycle_found_names_vid", Mistake::cycleFoundNamesVid, cycleOfThree, cycleOfThreeEntry() + cycle(2, "0, 1, 2, 0, "),
     false},
    {"count_retried", Mistake::countRetried, "five\n2\n0 1\n-1 -1\n",
     "Directed Graphs - Finding Directed Cycles (Solution) \n"
     " How many nodes do you want in your graph(ex: 5)? " +
         retry + opening(2).substr(opening(2).find("NOTE")) + prompt(2) + listing({"0-> 1, ", "1-> "}) + prompt(2) +
         search + dag,
     false},
};

class MistakeShown : public testing::TestWithParam<MistakeCase> {};

// Runs the model twice on the input, with the mistake and without it. The first output must equal
// the hand-written text to the byte, the second must not.
TEST_P(MistakeShown, WritesWhatTheMistakeWould) {
    const MistakeCase& one = GetParam();
    ModelRun run;
    // The second argument is a set of mistakes, one bit for each, and 0 is the correct program;
    // the third bounds the length of the output in bytes.
    EXPECT_EQ(mistakenOutput(one.input, mistakeBit(one.mistake), std::size_t{1} << 20, &run), one.expected);
    EXPECT_EQ(run.undefined, one.undefined);
    // Without the mistake the session reads otherwise, and passes the step
    // that the mistake breaks.
    ModelRun plain;
    EXPECT_NE(mistakenOutput(one.input, 0, std::size_t{1} << 20, &plain), one.expected);
    // reached is taken from the run without mistakes: its bit says that the session gets to the
    // step concerned, even though nothing goes wrong there.
    EXPECT_NE(plain.reached & mistakeBit(one.mistake), 0u);
}

// GoogleTest accepts only letters, digits and underscores in these names, hence the underscores in
// the table.
INSTANTIATE_TEST_SUITE_P(Mistakes, MistakeShown, testing::ValuesIn(mistakeCases),
                         [](const testing::TestParamInfo<MistakeCase>& info) { return std::string(info.param.name); });

// Every mistake has a case above.
TEST(MistakeShown, EveryMistakeHasACase) {
    // Indexed by the value of the enumerator, so a mistake added to the model without a case
    // leaves its slot false and fails below.
    std::vector<bool> shown(mistakeCount, false);
    for (const MistakeCase& one : mistakeCases) {
        shown[static_cast<std::size_t>(one.mistake)] = true;
    }
    // Kept out of the table because its output has no end: what is expected depends on the limit
    // given.
    shown[static_cast<std::size_t>(Mistake::endOfInputRetried)] = true;  // the test below
    for (int mistake = 0; mistake < mistakeCount; ++mistake) {
        EXPECT_TRUE(shown[static_cast<std::size_t>(mistake)]) << mistake;
    }
}

// Each mistake the diagnosis names by its model, looked up by its id: its
// sentence says what breaks, and its model's output leaves the correct one
// exactly there. Both sides are shown from the first byte that differs to
// the end of its line (at most 100 bytes), written by hand.
struct NamedCase {
    // The id under which knownMistakes() lists it, with dashes, not the underscored name of the
    // cases above.
    const char* id;
    // A fragment that must occur in the sentence, so the rest of its wording may change freely.
    const char* said;  // words of its sentence
    const char* input;
    // Empty where the correct output has a line end, or nothing more, at the first byte that
    // differs; the same holds for actualRest.
    const char* expectedRest;
    const char* actualRest;
};

// GoogleTest finds this by the type of its argument and prints the id in a failure; without it the
// parameter would be shown as raw bytes. It has to stay in the namespace of NamedCase.
void PrintTo(const NamedCase& c, std::ostream* os) {
    *os << c.id;
}

// In lists-prepended the outputs part inside the second listing, after "0-> ", which leaves "1, 2,
// " against "2, 1, ". In duplicate-accepted one side prints the refusal while the other starts its
// listing with an empty line, so its rest is "". In end-of-input-retried the retry message is 42
// bytes long, so 100 bytes hold it twice and 16 bytes more, up to "That's not an in".
const NamedCase namedCases[] = {
    {"lists-prepended", "reverse order", "3\n0 1\n0 2\n-1 -1\n", "1, 2, ", "2, 1, "},
    {"duplicate-accepted", "duplicate adjacency", "2\n0 1\n0 1\n-1 -1\n",
     "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1", ""},
    {"self-loop-accepted", "stores the self loop", "2\n1 1\n-1 -1\n",
     "AddEdge: edge 1, 1is a self-referencing loop. Abort.", ""},
    {"bound-accepts-count", "accepts an id equal to the count", "2\n0 2\n-1 -1\n",
     "AddEdge: edge 0, 2is out of bounds 0, 1. Abort.", ""},
    {"bound-refuses-last", "yours refuses it", "2\n0 1\n-1 -1\n", "",
     "AddEdge: edge 0, 1is out of bounds 0, 1. Abort."},
    {"cycle-reversed", "reversed", "3\n0 1\n1 2\n2 0\n-1 -1\n", "1, 2, 0, ", "2, 1, 0, "},
    {"cycle-not-closed", "is not repeated", "3\n0 1\n1 2\n2 0\n-1 -1\n", "0, ", ""},
    {"cycle-missing-last-push", "starts at the vertex after w", "3\n0 1\n1 2\n2 0\n-1 -1\n", "0, 1, 2, 0, ",
     "1, 2, 0, "},
    {"search-not-stopped", "went on", "3\n0 1\n1 0\n1 2\n2 1\n-1 -1\n", "This graph is not a DAG",
     "dfs(): vertex 1 is a repeat - cycle found!"},
    {"on-stack-never-cleared", "a cycle that is not there", "3\n0 1\n0 2\n2 1\n-1 -1\n",
     "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)",
     "dfs(): vertex 1 is a repeat - cycle found!"},
    {"roots-only-from-zero", "from vertex 0 alone", "3\n1 2\n2 1\n-1 -1\n", "dfs(): vertex 1 is a repeat - cycle found!",
     "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)"},
    {"no-listing-after-refusal", "skips the listing", "2\n0 0\n0 1\n-1 -1\n",
     "Adjacencies: All Vertices and their respective adj lists:",
     "Enter 2 vertex IDs (an edge pair), each between 0 and 1 (separated by a space, then return): "},
    {"entry-stops-on-both-negative", "until both are negative", "2\n-1 1\n0 1\n-1 -1\n", "",
     "AddEdge: edge -1, 1is out of bounds 0, 1. Abort."},
    {"non-integer-ends-input", "a non-integer as the end of input", "2\nx\n-1 -1\n",
     "That's not an integer - please try again: ", ""},
    {"end-of-input-retried", "retries for ever", "2\n", "",
     "That's not an integer - please try again: That's not an integer - please try again: That's not an in"},
    {"negative-count-not-refused", "goes on with it", "-2\n0 1\n", "Graph: vertex count -2 is negative. Abort.", ""},
    {"roots-from-highest", "from the highest id down", "3\n1 2\n2 1\n-1 -1\n", "1 is a repeat - cycle found!",
     "2 is a repeat - cycle found!"},
    {"retry-drops-one-character", "discards one character", "2\n0 1xy\n1\n-1 -1\n", "",
     "That's not an integer - please try again: "},
    {"listing-last-separator-dropped", "leaves it out after the last", "3\n0 1\n0 2\n-1 -1\n", ", ", ""},
    {"self-loop-before-bounds", "tests the self loop first", "2\n5 5\n-1 -1\n", "out of bounds 0, 1. Abort.",
     "a self-referencing loop. Abort."},
    {"duplicate-ids-swapped", "swaps the two", "2\n0 1\n0 1\n-1 -1\n", "1 already exists for 0. Ignorning add for 1",
     "0 already exists for 1. Ignorning add for 1"},
    {"duplicate-misses-tail", "stops at the tail", "3\n0 1\n0 2\n0 1\n0 2\n-1 -1\n",
     "addAdj(): duplicate adjacency 2 already exists for 0. Ignorning add for 2", ""},
    {"largest-id-shown-as-count", "shows the count itself", "2\n0 2\n-1 -1\n", "1 (inclusive)", "2 (inclusive)"},
    {"cycle-found-names-vid", "yours names vid", "3\n0 1\n1 2\n2 0\n-1 -1\n", "0 is a repeat - cycle found!",
     "2 is a repeat - cycle found!"},
    {"count-retried", "with its retry message", "five\n2\n0 1\n-1 -1\n",
     "NOTE: All vertex IDs must be from zero to -1 (inclusive)",
     "That's not an integer - please try again: NOTE: All vertex IDs must be from zero to 1 (inclusive)"},
};

// Accepts from equal to the size of the text, which gives an empty string. A last line without a
// line end runs to the end of the text, as npos is cut down to the size.
std::string restOfLine(const std::string& text, std::size_t from) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    return text.substr(from, std::min<std::size_t>(end - from, 100));
}

class NamedMistake : public testing::TestWithParam<NamedCase> {};

TEST_P(NamedMistake, DiffersWhereItsSentenceSays) {
    const NamedCase& c = GetParam();
    const std::vector<KnownMistake>& all = knownMistakes();
    int m = 0;
    // Looks only at the first mistakeCount entries, those that have a model. The position found
    // serves as the bit number below, so the entries must stand in the order of the model's
    // mistakes.
    while (m < mistakeCount && all[static_cast<std::size_t>(m)].id != std::string(c.id)) {
        ++m;
    }
    // Ends the test for an id that is not found, before m is used as an index.
    ASSERT_LT(m, mistakeCount) << "no modelled mistake is " << c.id;
    EXPECT_NE(std::string(all[static_cast<std::size_t>(m)].sentence).find(c.said), std::string::npos)
        << all[static_cast<std::size_t>(m)].sentence;
    const std::string correct = mistakenOutput(c.input, 0, std::size_t{1} << 20);
    // The same kind of mask as mistakeBit gives, built here from the position in the list.
    const std::string mistaken = mistakenOutput(c.input, Mistakes{1} << m, std::size_t{1} << 20);
    // The first range is cut to the shorter length because this form of std::mismatch reads the
    // second text as far as the first range goes. Where one output is the beginning of the other,
    // at is the length of the shorter one and its rest is empty.
    const std::size_t at =
        static_cast<std::size_t>(std::mismatch(correct.begin(), correct.begin() + std::min(correct.size(), mistaken.size()),
                                               mistaken.begin())
                                     .first -
                                 correct.begin());
    // at can equal both sizes only if the outputs are identical, and then there would be no
    // difference to show.
    ASSERT_TRUE(at < correct.size() || at < mistaken.size()) << "the same output";
    EXPECT_EQ(restOfLine(correct, at), c.expectedRest);
    EXPECT_EQ(restOfLine(mistaken, at), c.actualRest);
}

INSTANTIATE_TEST_SUITE_P(Mistakes, NamedMistake, testing::ValuesIn(namedCases),
                         [](const testing::TestParamInfo<NamedCase>& info) {
                             std::string name = info.param.id;
                             // The ids have dashes, which a test name may not contain.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Every modelled mistake has a case above.
TEST(NamedMistake, EveryModelledMistakeHasACase) {
    for (int mistake = 0; mistake < mistakeCount; ++mistake) {
        const std::string id = knownMistakes()[static_cast<std::size_t>(mistake)].id;
        // The other direction of the lookup above: that one fails for a case without a mistake,
        // this one for a mistake without a case. Since id is a std::string, the comparison is of
        // the text and not of pointers.
        EXPECT_TRUE(std::any_of(std::begin(namedCases), std::end(namedCases),
                                [&](const NamedCase& c) { return id == c.id; }))
            << id;
    }
}

// The count is followed by no pair, so the first read after the prompt meets the end of input and
// the retries start there.
TEST(MistakeShown, EndOfInputRetriedPrintsForEver) {
    const std::string start = opening(2) + prompt(2);
    ModelRun run;
    // The limit leaves room for exactly three retry messages after the prompt, so the cut falls on
    // the end of one and the expected text stays simple.
    const std::string output = mistakenOutput("2\n", mistakeBit(Mistake::endOfInputRetried), start.size() + 3 * retry.size(), &run);
    EXPECT_EQ(output, start + retry + retry + retry);
    EXPECT_TRUE(run.endless);
    EXPECT_TRUE(run.stopped);
}

// The plain model on the sessions of the program's own examples, by hand.
TEST(PlainModel, HintGraph) {
    // All pairs stand on one line, yet the output is that of six passes: five pairs, each answered
    // by a listing, and the negative pair, which gets only its prompt.
    const std::string input = "5\n0 1  1 2  2 3  3 4  4 2 -1 -1\n";
    // The edge 4 -> 2 closes the cycle while the path is 0, 1, 2, 3, 4; the vertices before 2 are
    // no part of it, so the line is 2, 3, 4, 2.
    const std::string expected =
        opening(5) + prompt(5) + listing({"0-> 1, ", "1-> ", "2-> ", "3-> ", "4-> "}) + prompt(5) +
        listing({"0-> 1, ", "1-> 2, ", "2-> ", "3-> ", "4-> "}) + prompt(5) +
        listing({"0-> 1, ", "1-> 2, ", "2-> 3, ", "3-> ", "4-> "}) + prompt(5) +
        listing({"0-> 1, ", "1-> 2, ", "2-> 3, ", "3-> 4, ", "4-> "}) + prompt(5) +
        listing({"0-> 1, ", "1-> 2, ", "2-> 3, ", "3-> 4, ", "4-> 2, "}) + prompt(5) + search +
        cycle(2, "2, 3, 4, 2, ");
    EXPECT_EQ(mistakenOutput(input, 0, std::size_t{1} << 20), expected);
}

TEST(PlainModel, RefusalsAndRetries) {
    // The retry throws away the whole line "x 1", so the pair of that pass is the 1 1 of the next
    // line. Seven lines follow the count, but there are six prompts.
    const std::string input = "2\n0 2\n1 1\n0 1\n0 1\nx 1\n1 1\n-1 -1\n";
    // A refusal is followed by the unchanged listing, and after the retry the refusal continues
    // the same line.
    const std::string expected =
        opening(2) + prompt(2) + "AddEdge: edge 0, 2is out of bounds 0, 1. Abort.\n" + listing({"0-> ", "1-> "}) +
        prompt(2) + "AddEdge: edge 1, 1is a self-referencing loop. Abort.\n" + listing({"0-> ", "1-> "}) +
        prompt(2) + listing({"0-> 1, ", "1-> "}) + prompt(2) +
        "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n" +
        listing({"0-> 1, ", "1-> "}) + prompt(2) + retry + "AddEdge: edge 1, 1is a self-referencing loop. Abort.\n" +
        listing({"0-> 1, ", "1-> "}) + prompt(2) + search + dag;
    EXPECT_EQ(mistakenOutput(input, 0, std::size_t{1} << 20), expected);
}

TEST(PlainModel, NegativeCountAndEmptyInput) {
    ModelRun run;
    // The NOTE line comes before the refusal and counts down from the negative number: -3 gives
    // -4.
    EXPECT_EQ(mistakenOutput("-3\n", 0, 1 << 20, &run),
              "Directed Graphs - Finding Directed Cycles (Solution) \n"
              " How many nodes do you want in your graph(ex: 5)? "
              "NOTE: All vertex IDs must be from zero to -4 (inclusive)\n"
              "Graph: vertex count -3 is negative. Abort.\n");
    // The refusal ends the run with status 1, while a session that gets to a verdict ends with 0.
    EXPECT_EQ(run.exitStatus, 1);
    // No count at all: it stays 5.
    EXPECT_EQ(mistakenOutput("", 0, 1 << 20), opening(5) + prompt(5) + search + dag);
}

// The diagnosis on outputs written by hand.
CheckedSession checkedAs(const CheckSession& session, const std::string& actual,
                         RunOutcome outcome = RunOutcome::exited, int status = 0) {
    // The expected output comes from the model without mistakes, with a limit high enough for the
    // deepest session. The session is kept by address and must outlive the result. The expected
    // status and the start of the open part are left at their defaults; a test that needs others
    // sets them afterwards.
    CheckedSession checked{&session, mistakenOutput(session.input, 0, std::size_t{1} << 30), RunResult()};
    checked.actual.outcome = outcome;
    checked.actual.status = status;
    checked.actual.output = actual;
    return checked;
}

// Only this session prints the duplicate message; hintSession, whose graph has a cycle, does not.
// Tests use the pair to change a text in one and keep the other as a control.
const CheckSession duplicateSession{"dup", "", "2\n0 1\n0 1\n-1 -1\n"};
const CheckSession hintSession{"hint", "", "5\n0 1  1 2  2 3  3 4  4 2 -1 -1\n"};

// Changes all occurrences. The search goes on after the inserted text, so a replacement that
// contains the original does not loop; from must not be empty.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Agreement counts as explained, with no mistake named; explained alone therefore does not say
// that something was found.
TEST(Diagnose, NothingDiffers) {
    const std::string expected = mistakenOutput(hintSession.input, 0, 1 << 20);
    const Diagnosis diagnosis = diagnose({checkedAs(hintSession, expected)});
    EXPECT_TRUE(diagnosis.explained);
    EXPECT_TRUE(diagnosis.mistakes.empty());
}

TEST(Diagnose, WordingNamesTheMessageAndItsCharacters) {
    const std::string expected = mistakenOutput(duplicateSession.input, 0, 1 << 20);
    const std::string hint = mistakenOutput(hintSession.input, 0, 1 << 20);
    // The hint session agrees and does not print this message, so it neither shows the changed
    // wording nor speaks against it.
    const Diagnosis diagnosis = diagnose({checkedAs(duplicateSession, replaced(expected, "Ignorning", "Ignoring")),
                                          checkedAs(hintSession, hint)});
    EXPECT_TRUE(diagnosis.explained);
    // An ASSERT, as are the checks of size before an element is used: the lines below would index
    // an empty vector.
    ASSERT_EQ(diagnosis.mistakes, std::vector<std::string>{"message-wording"});
    ASSERT_EQ(diagnosis.wording.size(), 1u);
    EXPECT_EQ(diagnosis.wording[0].message, "the duplicate message of addAdj, before its last id");
    // The wording is compared by the fixed piece between two ids, not by the whole line, so the
    // ids 1 and 0 of the message do not appear here.
    EXPECT_EQ(diagnosis.wording[0].expected, ". Ignorning add for ");
    EXPECT_EQ(diagnosis.wording[0].actual, ". Ignoring add for ");
}

TEST(Diagnose, WordingMustHoldInEverySession) {
    // The prompt worded otherwise in one session but not in the other.
    const std::string expected = mistakenOutput(duplicateSession.input, 0, 1 << 20);
    const std::string hint = mistakenOutput(hintSession.input, 0, 1 << 20);
    // Both sessions print the prompt several times. One lacks the last blank throughout, the other
    // has it throughout, and no single wording gives both.
    const Diagnosis diagnosis =
        diagnose({checkedAs(duplicateSession, replaced(expected, "then return): ", "then return):")),
                  checkedAs(hintSession, hint)});
    EXPECT_FALSE(diagnosis.explained);
    EXPECT_TRUE(diagnosis.mistakes.empty());
}

// The output differs from its first byte and resembles no message, so no model and no wording may
// be named for it.
TEST(Diagnose, NothingExplainsAnOtherText) {
    const Diagnosis diagnosis = diagnose({checkedAs(hintSession, "Hello\n")});
    EXPECT_FALSE(diagnosis.explained);
    EXPECT_TRUE(diagnosis.mistakes.empty());
}

// Text in a message's place that is no wording of it: nothing named.
TEST(Diagnose, AMessageReplacedIsNotItsWording) {
    const std::string expected = mistakenOutput(duplicateSession.input, 0, 1 << 20);
    const std::string hint = mistakenOutput(hintSession.input, 0, 1 << 20);
    // The first is a text of no message, the second is another message of the program. Neither may
    // pass for a rewording of the verdict.
    for (const char* other : {"No cycles.", "addAdj: edge 0, 1 is out of bounds 0, 1. Abort."}) {
        const Diagnosis diagnosis =
            diagnose({checkedAs(duplicateSession, replaced(expected, dag.substr(0, dag.size() - 1), other)), checkedAs(hintSession, hint)});
        EXPECT_FALSE(diagnosis.explained) << other;
        EXPECT_TRUE(diagnosis.mistakes.empty()) << other;
    }
}

TEST(Diagnose, ACrashOnAShallowSearchIsNotExplained) {
    const std::string expected = mistakenOutput(hintSession.input, 0, 1 << 20);
    // What was written agrees as far as it goes, so the crash is all there is to explain. No path
    // in this graph has more than five vertices, too few to blame the depth of the recursion.
    const Diagnosis diagnosis = diagnose({checkedAs(hintSession, expected.substr(0, 300), RunOutcome::crashed, 11)});
    EXPECT_FALSE(diagnosis.explained);
}

TEST(Diagnose, ACrashOnTheDeepestPathIsNamedByItsOutcome) {
    const CheckSession* deepest = nullptr;
    for (const CheckSession& one : catalogueSessions()) {
        // Keeps the pointer found so far unless the name matches. The name is tied to the
        // catalogue, and the ASSERT below reports it if that session is renamed or removed.
        deepest = one.name == "deepest-path" ? &one : deepest;
    }
    ASSERT_NE(deepest, nullptr);
    // The same limit as checkedAs uses, so the beginning taken below is cut from the very text it
    // is compared with.
    const std::string expected = mistakenOutput(deepest->input, 0, std::size_t{1} << 30);
    const std::string hint = mistakenOutput(hintSession.input, 0, 1 << 20);
    // The crash comes after 65536 bytes that all agree. The hint session, run to its end, shows
    // that the program copes with a short path.
    const Diagnosis diagnosis = diagnose({checkedAs(hintSession, hint),
                                          checkedAs(*deepest, expected.substr(0, 1 << 16), RunOutcome::crashed, 11)});
    EXPECT_TRUE(diagnosis.explained);
    EXPECT_EQ(diagnosis.mistakes, std::vector<std::string>{"crash-on-deep-path"});
}

// A crash where the session has what makes one, the output agreeing up to
// it, is named by that outcome, whichever it is.
struct CrashCase {
    // Also serves as the name of the session, and so of the test.
    const char* name;
    const char* input;
    // What the program wrote before it crashed; empty: all it wrote up to
    // where the exercise leaves the rest open.
    std::string before;
    // The id expected from the diagnosis. These name an outcome, not a changed text, so they have
    // no entry among the modelled mistakes above.
    const char* mistake;
};

class CrashNamed : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashNamed, ByItsOutcome) {
    const CrashCase& c = GetParam();
    const CheckSession session{c.name, "", c.input};
    const std::string expected = mistakenOutput(session.input, 0, 1 << 20);
    // The number of leading bytes of the expected output that the exercise fixes; anything may
    // follow from there on.
    const std::size_t open = openPart(session.input, expected);
    // With before empty the program is taken to have written all of the fixed part and then
    // crashed, so the text itself shows no difference.
    CheckedSession crashed = checkedAs(session, c.before.empty() ? expected.substr(0, open) : c.before,
                                       RunOutcome::crashed, 11);
    // checkedAs does not set this, so without it the output would be compared beyond the point
    // where the rest is open.
    crashed.openFrom = open;
    const std::string hint = mistakenOutput(hintSession.input, 0, 1 << 20);
    const Diagnosis diagnosis = diagnose({checkedAs(hintSession, hint), crashed});
    EXPECT_TRUE(diagnosis.explained);
    EXPECT_EQ(diagnosis.mistakes, std::vector<std::string>{c.mistake});
}

// In end_of_input_in_entry the pair 0 1 is complete and the read after it meets the end; with no
// input at all that is already the read of the count. no_vertices gives its own text because the
// program stops before the entry instructions, at a point where the exercise leaves nothing open.
const CrashCase crashCases[] = {
    {"end_of_input_in_entry", "2\n0 1\n", "", "crash-at-end-of-input"},
    {"end_of_input_at_the_count", "", "", "crash-at-end-of-input"},
    {"negative_count", "-3\n0 1\n-1 -1\n", "", "crash-on-negative-count"},
    {"no_vertices", "0\n-1 -1\n",
     "Directed Graphs - Finding Directed Cycles (Solution) \n"
     " How many nodes do you want in your graph(ex: 5)? NOTE: All vertex IDs must be from zero to -1 (inclusive)\n",
     "crash-on-no-vertices"},
};

INSTANTIATE_TEST_SUITE_P(Diagnose, CrashNamed, testing::ValuesIn(crashCases),
                         [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

// The program's own output cut at the output limit, and the learner's too.
TEST(Diagnose, BothCutAtTheLimit) {
    // Entered as 3, 1, 2, so the outputs part in the second listing, "0-> 3, 1, " against "0-> 1,
    // 3, ", well before byte 900.
    const CheckSession lists{"lists", "", "5\n0 3\n0 1\n0 2\n-1 -1\n"};
    const std::string expected = mistakenOutput(lists.input, 0, 1 << 20);
    const std::string prepended = mistakenOutput(lists.input, mistakeBit(Mistake::listsPrepended), 1 << 20);
    // Makes sure that the cut below really removes something; a shorter output would turn this
    // into a comparison of whole texts.
    ASSERT_GT(expected.size(), 900u);
    CheckedSession cut = checkedAs(lists, prepended.substr(0, 900), RunOutcome::outputLimit);
    // Replaces the full text set by checkedAs, so that the expected side ends at the same byte as
    // the learner's.
    cut.expected = expected.substr(0, 900);
    const Diagnosis diagnosis = diagnose({cut});
    EXPECT_TRUE(diagnosis.explained);
    EXPECT_EQ(diagnosis.mistakes, std::vector<std::string>{"lists-prepended"});
}

TEST(Diagnose, AnOverrunNeedsAModelThatRunsOn) {
    const CheckSession ended{"ended", "", "2\n0 1\n"};
    // The first 5000 bytes of an output that has no end: the entry of one pair, then retry
    // messages up to the limit.
    const std::string start = mistakenOutput(ended.input, mistakeBit(Mistake::endOfInputRetried), 5000);
    Diagnosis diagnosis = diagnose({checkedAs(ended, start, RunOutcome::outputLimit)});
    EXPECT_TRUE(diagnosis.explained);
    EXPECT_EQ(diagnosis.mistakes, std::vector<std::string>{"end-of-input-retried"});
    // Cut in the listing, of a program that would have ended soon after.
    const std::string expected = mistakenOutput(ended.input, 0, 1 << 20);
    // The text agrees as far as it goes, but the program was stopped by the time limit. A model
    // that comes to an end cannot account for that, so nothing is explained.
    diagnosis = diagnose({checkedAs(ended, expected.substr(0, 300), RunOutcome::timedOut)});
    EXPECT_FALSE(diagnosis.explained);
}

// Where the exercise leaves the rest open: a program that goes on with a
// negative count passes, one that crashes there is named by its outcome,
// and strict compares the rest too.
TEST(Diagnose, ANegativeCountIsLeftOpen) {
    const CheckSession negative{"negative", "", "-3\n0 1\n-1 -1\n"};
    const std::string note = "Directed Graphs - Finding Directed Cycles (Solution) \n"
                             " How many nodes do you want in your graph(ex: 5)? "
                             "NOTE: All vertex IDs must be from zero to -4 (inclusive)\n";
    // Goes on where the correct program refuses, with a text that is not even the program's own
    // instruction line, to show that nothing after the NOTE line is compared.
    CheckedSession goesOn = checkedAs(negative, note + "Enter pairs of ids, or any negative pair\n");
    // The refusal exits with 1 while this run exits with 0; in the open part that difference does
    // not count either.
    goesOn.expectedStatus = 1;
    goesOn.openFrom = openPart(negative.input, goesOn.expected);
    // The open part starts right after the NOTE line, so the refusal itself is not required.
    EXPECT_EQ(goesOn.openFrom, note.size());
    // The second argument asks for the strict comparison: the same run agrees without it and
    // differs with it.
    EXPECT_TRUE(agreesWhereFixed(goesOn, false));
    EXPECT_FALSE(agreesWhereFixed(goesOn, true));
    EXPECT_TRUE(diagnose({goesOn}).mistakes.empty());
    DiagnosisOptions strict;
    strict.strict = true;
    // Under strict the missing refusal is a difference again, and the model that goes on after a
    // negative count accounts for it.
    EXPECT_EQ(diagnose({goesOn}, strict).mistakes, std::vector<std::string>{"negative-count-not-refused"});

    CheckedSession crashes = checkedAs(negative, note, RunOutcome::crashed, 6);
    crashes.expectedStatus = 1;
    crashes.openFrom = goesOn.openFrom;
    // The text is the fixed part exactly; the outcome alone makes the run differ, since a crash is
    // not accepted even where the rest is open.
    EXPECT_FALSE(agreesWhereFixed(crashes, false));
    EXPECT_EQ(diagnose({crashes}).mistakes, std::vector<std::string>{"crash-on-negative-count"});
}

TEST(Diagnose, TheEndOfInputIsLeftOpenFromTheReadThatMeetsIt) {
    // The last 1 has no line end but is still read as a number; the read after it, for the second
    // id of the pair, is the one that meets the end.
    const CheckSession cut{"cut", "", "2\n0 1\n1"};
    const std::string expected = mistakenOutput(cut.input, 0, 1 << 20);
    const std::string upToTheRead = opening(2) + prompt(2) + listing({"0-> 1, ", "1-> "}) + prompt(2);
    // The fixed part includes the prompt of the unfinished pair, as that is printed before either
    // of its ids is read.
    EXPECT_EQ(openPart(cut.input, expected), upToTheRead.size());
    // A message of the learner's own in place of the search and the verdict; it starts in the open
    // part, so no mistake may be named.
    CheckedSession ends = checkedAs(cut, upToTheRead + "end of input\n");
    ends.openFrom = openPart(cut.input, expected);
    EXPECT_TRUE(diagnose({ends}).explained);
    EXPECT_TRUE(diagnose({ends}).mistakes.empty());
}

// Fewer sessions than the catalogue: the mistake is only consistent with them.
TEST(Diagnose, WithoutTheCatalogueAMistakeIsOnlyConsistent) {
    const CheckSession lists{"lists", "", "3\n0 1\n0 2\n-1 -1\n"};
    DiagnosisOptions few;
    // Set by the caller. The diagnosis still names what fits, but reports in its own conclusive
    // flag that the sessions cannot rule out the rest.
    few.conclusive = false;
    const Diagnosis diagnosis =
        diagnose({checkedAs(lists, mistakenOutput(lists.input, mistakeBit(Mistake::listsPrepended), 1 << 20))}, few);
    EXPECT_EQ(diagnosis.mistakes, std::vector<std::string>{"lists-prepended"});
    EXPECT_FALSE(diagnosis.conclusive);
}

// A mistake that gives one session but not the other is told as a near
// miss, and the other session's first difference is placed against it.
TEST(Diagnose, NearMissesAreTold) {
    const CheckSession lists{"lists", "", "3\n0 1\n0 2\n-1 -1\n"};
    const std::string prepended = mistakenOutput(lists.input, mistakeBit(Mistake::listsPrepended), 1 << 20);
    // The model with lists prepended gives the first session exactly and cannot give "Hello", so
    // it explains one and leaves one.
    const Diagnosis diagnosis = diagnose({checkedAs(lists, prepended), checkedAs(hintSession, "Hello\n")});
    EXPECT_FALSE(diagnosis.explained);
    // front() below needs an entry.
    ASSERT_FALSE(diagnosis.nearMisses.empty());
    EXPECT_EQ(diagnosis.nearMisses.front().mistake, "lists-prepended");
    EXPECT_EQ(diagnosis.nearMisses.front().explains, std::vector<std::string>{"lists"});
    EXPECT_EQ(diagnosis.nearMisses.front().leaves, std::vector<std::string>{"hint"});
    EXPECT_EQ(diagnosis.unexplained.session, "hint");
    // Lines are counted from 1, and "Hello" already differs from the title.
    EXPECT_EQ(diagnosis.unexplained.line, 1);
    EXPECT_EQ(diagnosis.unexplained.actualLine, "Hello");
}

// literal is the program's own piece of text, text is what stands in its place in a learner's
// output, and wording says whether the second may pass for a rewording of the first.
struct WordingCase {
    const char* name;
    const char* literal;
    const char* text;
    bool wording;
};

class WordingOf : public testing::TestWithParam<WordingCase> {};

TEST_P(WordingOf, IsOneMessageOnItsOwnLine) {
    // The learner's text comes first and the program's second, the reverse of their order in the
    // struct.
    EXPECT_EQ(isWordingOf(GetParam().text, GetParam().literal), GetParam().wording);
}

// Small changes pass: a letter, a blank, or a line end added or lost at either edge. Text that is
// another message, contains one, breaks the line in the middle, is far longer or keeps next to
// nothing of the original does not. A literal that is only a line end is a case of its own: it may
// be missing or doubled, but ids in its place are no wording of it.
const WordingCase wordingCases[] = {
    {"typo_mended", ". Ignorning add for ", ". Ignoring add for ", true},
    {"blank_dropped", " (separated by a space, then return): ", " (separated by a space, then return):", true},
    {"line_end_added", " (separated by a space, then return): ", " (separated by a space, then return):\n", true},
    {"empty_line_dropped", "\nReady to perform cycle search?\n", "Ready to perform cycle search?\n", true},
    {"another_message", "AddEdge: edge ", "addAdj: edge ", false},
    {"spans_a_line", "This graph is not a DAG\n", "dfs(): vertex 0 is out of bounds 0, -1. Abort.\nThis graph is not a DAG\n",
     false},
    {"holds_another_text", " (inclusive)\n", " (inclusive) Enter pairs of ids, or any negative pair of values when done entering pairs\n",
     false},
    {"nothing_like_it", "\nReady to perform cycle search?\n", "\nOK\n", false},
    {"dropped_whole", "... because I found least one cycle: \n", "\n", false},
    {"line_end_dropped", "\n", "", true},
    {"line_end_doubled", "\n", "\n\n", true},
    {"ids_for_a_line_end", "\n", "2, ", false},
    {"broken_in_two", "This graph is not a DAG\n", "This graph is not\na DAG\n", false},
    {"far_longer", ". Abort.", ". Abort. Please try again with other ids, and thank you.", false},
};

INSTANTIATE_TEST_SUITE_P(Diagnose, WordingOf, testing::ValuesIn(wordingCases),
                         [](const testing::TestParamInfo<WordingCase>& info) { return std::string(info.param.name); });

}  // namespace
