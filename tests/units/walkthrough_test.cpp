/*
 * Checks the route from a graph session to the data a page receives. A session comes from a
 * transcript, from the shared laterRoot() graph or is filled in by hand; a replay of its search is
 * combined with it into a walkthrough, and a state applies the walkthrough's steps in order, from
 * the first. Expected values are traced by hand from small graphs, so changing a graph or the
 * transcript means tracing them again. Step positions count from 0 in the accessors but from 1 in
 * step numbers, sentences and JSON.
 */
#include "walk/walk_state.h"
#include "walk/walkthrough.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "later_root.h"
#include "walk/search_replay.h"
#include "reader/session.h"
#include "reader/transcript_reader.h"
#include "reader/unreadable.h"
#include "writers/walk_json.h"

namespace {

using Action = WalkAction;

// What a walkthrough or a state keeps a reference to cannot be a temporary.
static_assert(!std::is_constructible<Walkthrough, Session&&, const SearchReplay&>::value,
              "a walkthrough of a temporary session would dangle");
// The positive checks give the negative ones their meaning: if the constructor's parameters
// changed, a temporary would be refused for that reason alone, and the check on temporaries would
// still pass.
static_assert(std::is_constructible<Walkthrough, const Session&, const SearchReplay&>::value, "");
static_assert(!std::is_constructible<WalkState, Walkthrough&&>::value, "a state of a temporary walk would dangle");
static_assert(std::is_constructible<WalkState, const Walkthrough&>::value, "");

Session read(const std::string& transcript) {
    std::istringstream in(transcript);
    return TranscriptReader(in).read();
}

// The upper bound 2 is the vertex count less one, so it has to agree with the 3 typed in
// terminalSession.
const char* const prompt2 = "Enter 2 vertex IDs (an edge pair), each between 0 and 2 (separated by a space, then return): ";
const char* const heading = "\nAdjacencies: All Vertices and their respective adj lists:\n";

// A terminal session of 3 vertices: a bad token, a self loop, an id out of
// bounds, two pairs typed on one line, a duplicate, then 1 2 closes 0, 1, 2.
std::string terminalSession(const std::string& token) {
    // The leading newline puts each prompt on a fresh line below the listing before it.
    const std::string p = std::string("\n") + prompt2;
    // The token must be a single line that does not read as an integer, because the text after it
    // is the program's complaint and the retry. After 0 1 2 0 the next prompt is followed directly
    // by the heading, with nothing typed: the pair 2 0 was still waiting in the input, and the
    // heading's own newline ends the prompt line. Each listing has to differ from the one before
    // by no more than the pair just added, or entry can no longer be told pair by pair.
    return std::string("Directed Graphs - Finding Directed Cycles (Solution) \n") +
           " How many nodes do you want in your graph(ex: 5)? 3\n"
           "NOTE: All vertex IDs must be from zero to 2 (inclusive)\n"
           "Enter pairs of ids, or any negative pair of values when done entering pairs\n"
           "You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n" +
           p + token + "\nThat's not an integer - please try again: 1 1\nAddEdge: edge 1, 1is a self-referencing loop. Abort.\n" +
           heading + "0-> \n1-> \n2-> \n" +
           p + "0 7\nAddEdge: edge 0, 7is out of bounds 0, 2. Abort.\n" + heading + "0-> \n1-> \n2-> \n" +
           p + "0 1 2 0\n" + heading + "0-> 1, \n1-> \n2-> \n" +
           p + heading + "0-> 1, \n1-> \n2-> 0, \n" +
           p + "0 1\naddAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n" + heading +
           "0-> 1, \n1-> \n2-> 0, \n" +
           p + "1 2\n" + heading + "0-> 1, \n1-> 2, \n2-> 0, \n" +
           p + "-1 -1\n\nReady to perform cycle search?\ndfs(): vertex 0 is a repeat - cycle found!\n"
           "This graph is not a DAG\n... because I found least one cycle: \n0, 1, 2, 0, \n";
}

TEST(TranscriptReader, ReadsEachPass) {
    const Session s = read(terminalSession("x"));
    // Fatal on failure, since the passes checked below are left empty when entry could not be
    // told.
    ASSERT_TRUE(s.entryTold);
    EXPECT_TRUE(s.echoed);
    // The count is kept as the text typed, not as a number.
    EXPECT_EQ(s.typedCount, "3");
    using O = EntryPass::Outcome;
    struct Want {
        O outcome;
        int x, y, retries;
        std::vector<std::string> typed;
    };
    const std::vector<Want> want = {
        {O::selfLoop, 1, 1, 1, {"x", "1 1"}}, {O::outOfBounds, 0, 7, 0, {"0 7"}}, {O::added, 0, 1, 0, {"0 1 2 0"}},
        {O::added, 2, 0, 0, {}},              {O::duplicate, 0, 1, 0, {"0 1"}},   {O::added, 1, 2, 0, {"1 2"}},
        {O::ended, -1, -1, 0, {"-1 -1"}},
    };
    // Must stop the test on a mismatch, or the loop would index past the end of the passes.
    ASSERT_EQ(s.passes.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.passes[i].outcome, want[i].outcome);
        EXPECT_EQ(s.passes[i].x, want[i].x);
        EXPECT_EQ(s.passes[i].y, want[i].y);
        EXPECT_EQ(s.passes[i].retries, want[i].retries);
        EXPECT_EQ(s.passes[i].typed, want[i].typed);
    }
    // The message is kept as printed, including the missing space after the 7.
    EXPECT_EQ(s.passes[1].message, "AddEdge: edge 0, 7is out of bounds 0, 2. Abort.");
    EXPECT_EQ(s.cycleFoundLine, "dfs(): vertex 0 is a repeat - cycle found!");
}

// The graph has 0 to 1, 2 to 3, 3 to 4 and then 2, and 5 to 0; the single entry of 4 leads to a
// finished vertex. The cycle is therefore found under the second root, and vertex 5 is still to be
// taken as a root after the stop.
TEST(Walkthrough, SearchInOrder) {
    const Session s = laterRoot();
    const SearchReplay search(s);
    const Walkthrough walk(s, search);
    std::vector<Action> search_actions;
    // A chapter runs from its own start up to the start of the next, which is not part of it.
    for (std::size_t k = walk.chapterStart(WalkChapter::search); k < walk.chapterStart(WalkChapter::report); ++k) {
        search_actions.push_back(walk.steps()[k].action);
    }
    const std::vector<Action> want = {
        Action::searchAnnounced, Action::arraysCleared,
        Action::rootTaken, Action::entered, Action::treeEdge, Action::entered, Action::left, Action::left,  // 0, 1
        Action::rootPassed,                                                                                  // 1
        Action::rootTaken, Action::entered, Action::treeEdge, Action::entered, Action::treeEdge,             // 2, 3
        Action::entered, Action::finishedEdge, Action::left,                                                 // 4
        Action::cycleEdge, Action::cyclePush, Action::cyclePush, Action::cyclePush,                          // 3 -> 2
        Action::left, Action::left,                                                                          // 3, 2
        Action::rootPassed, Action::rootPassed,                                                              // 3, 4
        Action::rootTaken, Action::entered, Action::returnedAtStop,                                          // 5
        Action::rootsDone,
    };
    EXPECT_EQ(search_actions, want);

    WalkState state(walk);
    std::vector<int> pushes;
    for (std::size_t k = 0; k < walk.steps().size(); ++k) {
        // Applied before anything is read, so the checks below see the state as it is after step
        // k.
        state.apply(k);
        const WalkStep& step = walk.steps()[k];
        if (step.action == Action::cyclePush) {
            pushes.push_back(step.other);
            EXPECT_TRUE(state.hasCycle());
        }
        // Nothing of the ending before the step that finds it.
        if (k < walk.cycleStep()) {
            // cycleStep() is a position, here 19 for step number 20. Up to it one output line at
            // most may show: the announcement of the search.
            EXPECT_FALSE(state.hasCycle()) << k;
            EXPECT_LE(step.outputLines, 1) << k;
        }
        // True at the last step of the search, before the report starts popping the cycle.
        if (k + 1 == walk.chapterStart(WalkChapter::report)) {
            EXPECT_EQ(state.wasVisited(), std::vector<bool>(6, true));
            // Each entry is the vertex whose edge first reached this one: 1 from 0, 3 from 2, 4
            // from 3. The vertices taken as roots, 0, 2 and 5, keep -1.
            EXPECT_EQ(state.fromVertex(), (std::vector<int>{-1, 0, -1, 2, 3, -1}));
            // 5 returned at 5a: its mark stays.
            EXPECT_EQ(state.onStack(), (std::vector<bool>{false, false, false, false, false, true}));
            EXPECT_TRUE(state.frames().empty());
        }
    }
    // The vertex that closes the cycle is pushed both first and last, so popping also prints 2, 3,
    // 2.
    EXPECT_EQ(pushes, (std::vector<int>{2, 3, 2}));
    EXPECT_TRUE(state.copyStack().empty());
    EXPECT_EQ(walk.leftOnStack(), std::vector<int>{5});
    EXPECT_EQ(walk.unexamined(), (std::vector<std::pair<int, int>>{{5, 0}}));
    EXPECT_EQ(walk.output(), (std::vector<std::string>{"Ready to perform cycle search?",
                                                       "dfs(): vertex 2 is a repeat - cycle found!",
                                                       "This graph is not a DAG",
                                                       "... because I found least one cycle: ", "2, 3, 2, "}));
    // The cycle line printed value by value.
    std::vector<std::uint32_t> lengths;
    // Picks out the steps at which the fifth output line is the last one.
    for (std::size_t k = walk.chapterStart(WalkChapter::report); k < walk.steps().size(); ++k) {
        if (walk.steps()[k].outputLines == 5) {
            lengths.push_back(walk.steps()[k].lastLength);
        }
    }
    // Each value is printed as a digit, a comma and a space, so three pops give 3, 6 and 9
    // characters. The fourth step of that line adds no characters, which repeats the 9.
    EXPECT_EQ(lengths, (std::vector<std::uint32_t>{3, 6, 9, 9}));
}

// The search's facts, each read off the step that makes it: the roles,
// the discovery numbers before the stop, the orders, the edge that closed
// the cycle, which vertices returned at dfs 5a and which finished.
TEST(Walkthrough, SearchFacts) {
    const Session s = laterRoot();
    // The replay is a temporary that is gone after this statement, while walk is used to the end
    // of the test. The walkthrough therefore has to take what it needs from the replay during
    // construction; the session, in contrast, must outlive it.
    const Walkthrough walk(s, SearchReplay(s));
    // Numbers start at 1, and 0 means not entered before the stop. Vertex 5 has 0 here and is not
    // counted as a root below, yet it does appear in discoveryOrder() and rootsAfterStop().
    const int discovery[] = {1, 2, 3, 4, 5, 0};
    const bool root[] = {true, false, true, false, false, false};
    for (int v = 0; v < 6; ++v) {
        EXPECT_EQ(walk.discoveryNumber(v), discovery[v]) << "vertex " << v;
        EXPECT_EQ(walk.isRoot(v), root[v]) << "vertex " << v;
    }
    // The second argument is a position in the vertex's list, not a target: role(3, 1) is the edge
    // from 3 to 2.
    EXPECT_EQ(walk.role(0, 0), EdgeRole::tree);
    EXPECT_EQ(walk.role(3, 0), EdgeRole::tree);
    EXPECT_EQ(walk.role(3, 1), EdgeRole::back);
    EXPECT_EQ(walk.role(4, 0), EdgeRole::examined);
    EXPECT_EQ(walk.role(5, 0), EdgeRole::unexamined);
    EXPECT_EQ(walk.discoveryOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(walk.rootsAfterStop(), std::vector<int>{5});
    // A vertex is added when its call finishes, so callees come before callers. 3 and 2 still
    // finish after the stop because their lists had run out; 5 had an entry left and is missing
    // here.
    EXPECT_EQ(walk.finishingOrder(), (std::vector<int>{1, 0, 4, 3, 2}));
    EXPECT_EQ(walk.finishedAfterStop(), (std::vector<int>{3, 2}));
    EXPECT_EQ(walk.returnedAtStop(), std::vector<int>{5});
    EXPECT_TRUE(walk.topologicalOrder().empty());
    EXPECT_EQ(walk.closingEdge().from, 3);
    EXPECT_EQ(walk.closingEdge().to, 2);
    EXPECT_EQ(walk.closingEdge().entry, 1);
    ASSERT_EQ(walk.cycleEdges().size(), 2u);
    EXPECT_EQ(walk.cycleEdges()[0].entry, 0);
    EXPECT_EQ(walk.cycleEdges()[1].entry, 1);
    EXPECT_EQ(walk.steps()[walk.cycleStep()].action, Action::cycleEdge);
    // Where each line of the output was printed: the cycle-found line at
    // the step of the closing edge, the cycle's line from its first pop.
    EXPECT_EQ(walk.outputStep(1), walk.cycleStep());
    EXPECT_EQ(walk.steps()[walk.outputStep(4)].action, Action::popped);
    EXPECT_EQ(walk.steps()[walk.outputStep(4) - 1].action, Action::notDagPrinted);
    for (std::size_t k = 0; k < walk.steps().size(); ++k) {
        EXPECT_EQ(walk.steps()[k].number, k + 1);
        EXPECT_FALSE(walk.sentence(k).empty()) << k;
    }
    // The sentences count from 1 where the accessors count from 0: the closing edge has entry 1 in
    // closingEdge() but is entry 2 of dfs(g, 3) here, and position 19 is step 20.
    const std::vector<std::string> summary = {
        "Verdict: not a DAG; the report prints the cycle 2, 3, 2 at steps 35 to 38.",
        "Discovery order (dfs entered them): 0, 1, 2, 3, 4, 5.",
        "Finishing order (dfs 6 reached): 1, 0, 4, 3, 2.",
        "The cycle: 2, 3, 2, closed at step 20 by the edge 3 to 2, which printed the cycle-found line; the calls "
        "then: dfs(g, 2) at entry 1, dfs(g, 3) at entry 2; the path of the search then: 2, 3.",
        "Entered as roots after the stop: 5.",
        "onStack left true at the end: 5.",
        "Only one cycle is reported: once cycleFound is not empty, no edge is examined after the one that closed "
        "it. After the stop, a dfs with entries of its list left returns at dfs 5a before the next (here: 5); one "
        "whose list has run out reaches dfs 6 and finishes (here: 3, 2).",
        "Entries never examined: 5 to 0.",
    };
    EXPECT_EQ(walk.summary(), summary);
}

// A drawing's walk keeps the facts alone, the same as the whole walk's.
TEST(Walkthrough, FactsAloneAreTheSame) {
    const Session s = laterRoot();
    const Walkthrough whole(s, SearchReplay(s));
    const Walkthrough facts(s, SearchReplay(s), Walkthrough::Keep::facts);
    EXPECT_TRUE(facts.changes().empty());
    // The steps themselves are still counted in full, so step numbers quoted in the summary agree
    // between the two walks.
    EXPECT_EQ(facts.steps().size(), whole.steps().size());
    EXPECT_TRUE(facts.sentence(3).empty());
    for (int v = 0; v < s.vertexCount; ++v) {
        EXPECT_EQ(facts.discoveryNumber(v), whole.discoveryNumber(v));
        for (std::size_t k = 0; k < s.lists[v].size(); ++k) {
            EXPECT_EQ(facts.role(v, k), whole.role(v, k));
        }
    }
    EXPECT_EQ(facts.finishingOrder(), whole.finishingOrder());
    EXPECT_EQ(facts.summary(), whole.summary());
}

TEST(Walkthrough, DagOrders) {
    Session s;
    s.vertexCount = 5;
    // From root 0 the search finishes 2, then 0. Root 1 passes over 0, enters 3, whose neighbour 2
    // is already finished, and so finishes 3, then 1. Root 4 finds 1 finished and ends last. The
    // topological order is this finishing order reversed.
    s.lists = {{2}, {0, 3}, {}, {2}, {1}};
    const Walkthrough walk(s, SearchReplay(s));
    EXPECT_EQ(walk.finishingOrder(), (std::vector<int>{2, 0, 3, 1, 4}));
    EXPECT_EQ(walk.topologicalOrder(), (std::vector<int>{4, 1, 3, 0, 2}));
    // With no cycle the position is one past the last step, and the closing edge has -1 as its
    // start.
    EXPECT_EQ(walk.cycleStep(), walk.steps().size());
    EXPECT_EQ(walk.closingEdge().from, -1);
    EXPECT_TRUE(walk.returnedAtStop().empty());
    EXPECT_EQ(walk.summary().front(), "Verdict: a DAG, printed at step " + std::to_string(walk.steps().size()) + ".");
}

TEST(Walkthrough, EntryDrawsAdded) {
    const Session s = read(terminalSession("x"));
    const SearchReplay search(s);
    const Walkthrough walk(s, search);
    // Reading the count is one step and each of the seven passes another. Refused pairs get a step
    // too, although they leave the lists unchanged.
    const std::vector<Action> want = {Action::countRead,     Action::pairSelfLoop, Action::pairOutOfBounds,
                                      Action::pairAdded,     Action::pairAdded,    Action::pairDuplicate,
                                      Action::pairAdded,     Action::entryEnded};
    ASSERT_EQ(walk.chapterStart(WalkChapter::search), want.size());
    WalkState state(walk);
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(walk.steps()[k].action, want[k]) << k;
        state.apply(k);
    }
    EXPECT_EQ(state.lists(), s.lists);
    // Step 1 is the pass with the refused token; step 4 below is the pair 2 0, taken from the rest
    // of an earlier line.
    EXPECT_NE(walk.sentence(1).find("\"That's not an integer - please try again: \" printed once"), std::string::npos)
        << walk.sentence(1);
    EXPECT_NE(walk.sentence(4).find("read from what was typed before"), std::string::npos) << walk.sentence(4);
}

// What was typed reaches the page's data as text, whatever it holds.
TEST(WalkJson, TypedTextEscaped) {
    // Holds what could break out of a JSON string or a script element: a backslash, a quote, a
    // closing tag, a comment opener and two control characters. It has no newline, as the
    // transcript needs it on one line.
    const std::string typed = std::string("a\\b\"c</script><!--&>\x01\x7f");
    const Session s = read(terminalSession(typed));
    // Shows that the reader kept the text unchanged, so a failure below points at the writer.
    ASSERT_EQ(s.passes[0].typed[0], typed);
    const SearchReplay search(s);
    std::ostringstream out;
    writeWalkJson(Walkthrough(s, search), out);
    const std::string json = out.str();
    EXPECT_NE(json.find("\"a\\\\b\\\"c\\u003c/script>\\u003c!--&>\\u0001\\u007f\\u000a"), std::string::npos);
    EXPECT_EQ(json.find("</"), std::string::npos);
    EXPECT_EQ(json.find('<'), std::string::npos);
}

}  // namespace

namespace {

// The summary of a DAG and of a cycle, as the page receives it.
TEST(WalkJson, Summary) {
    Session dag;
    dag.vertexCount = 3;
    dag.lists = {{2}, {0}, {}};
    Session cyclic = laterRoot();
    // The expected texts break off inside the first sentence because they are searched for as
    // substrings. The DAG 0 to 2, 1 to 0 enters 0, 2, 1 and finishes 2, 0, 1, so its topological
    // order is 1, 0, 2. Without a cycle the step and the closing edge are null; with one it is the
    // topological order that is null, and cycleStep is the step number 20, not the position 19.
    const struct {
        const Session* s;
        const char* summary;
    } cases[] = {
        {&dag, "\"summary\":{\"hasCycle\":false,\"cycle\":[],\"cycleStep\":null,\"closingEdge\":null,"
               "\"cycleEdges\":[],\"discovery\":[0,2,1],\"rootsAfterStop\":[],\"finishing\":[2,0,1],"
               "\"finishedAfterStop\":[],\"returnedAtStop\":[],\"topological\":[1,0,2],\"leftOnStack\":[],"
               "\"unexamined\":[],\"sentences\":[\"Verdict: a DAG"},
        {&cyclic, "\"summary\":{\"hasCycle\":true,\"cycle\":[2,3,2],\"cycleStep\":20,"
                  "\"closingEdge\":{\"from\":3,\"to\":2,\"entry\":1},\"cycleEdges\":[{\"from\":2,\"to\":3,"
                  "\"entry\":0},{\"from\":3,\"to\":2,\"entry\":1}],\"discovery\":[0,1,2,3,4,5],"
                  "\"rootsAfterStop\":[5],\"finishing\":[1,0,4,3,2],\"finishedAfterStop\":[3,2],"
                  "\"returnedAtStop\":[5],\"topological\":null,\"leftOnStack\":[5],"
                  "\"unexamined\":[{\"from\":5,\"to\":0,\"entry\":0}],\"sentences\":[\"Verdict: not a DAG"},
    };
    for (const auto& c : cases) {
        const SearchReplay search(*c.s);
        std::ostringstream out;
        writeWalkJson(Walkthrough(*c.s, search), out);
        EXPECT_NE(out.str().find(c.summary), std::string::npos) << out.str().substr(0, 600);
    }
}

}  // namespace

namespace {

// Listings edited by hand so that one does not follow from the one before:
// the last listing is still drawn, and entry is told as one step.
TEST(TranscriptReader, EntryUntold) {
    // The first case edits the final listing, which then gains two ids over the one before. The
    // second edits the listing printed after the duplicate, so 0 loses its 1 there and the final
    // listing stays intact.
    const struct {
        const char* name;
        std::string from, to;
    } cases[] = {
        {"two ids appended at once", "0-> 1, \n1-> 2, \n2-> 0, \n", "0-> 1, 2, \n1-> 2, \n2-> 0, \n"},
        {"an entry dropped", "0-> 1, \n1-> \n2-> 0, \n", "0-> \n1-> \n2-> 0, \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string t = terminalSession("x");
        // The last match matters for the second case, whose text appears twice: after 2 0 was
        // added and again after the duplicate.
        const std::size_t at = t.rfind(c.from);
        ASSERT_NE(at, std::string::npos);
        t.replace(at, c.from.size(), c.to);
        Session s;
        try {
            s = read(t);
        } catch (const Unreadable& e) {
            FAIL() << e.why;
        }
        EXPECT_FALSE(s.entryTold);
        EXPECT_TRUE(s.passes.empty());
        const SearchReplay search(s);
        const Walkthrough walk(s, search);
        // Fatal, because the step at position 1 is read next; the two steps stand for the whole of
        // entry.
        ASSERT_EQ(walk.chapterStart(WalkChapter::search), 2u);
        EXPECT_EQ(walk.steps()[1].action, WalkAction::listsTaken);
        WalkState state(walk);
        state.apply(0);
        state.apply(1);
        EXPECT_EQ(state.lists(), s.lists);
    }
}

}  // namespace
