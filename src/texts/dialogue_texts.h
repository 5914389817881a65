// Texts of the dialogue, of the graph's messages and of the report, each
// kept here once. They are read back by other code: directed-cycles-dot
// finds its way through a transcript by them and tells each pass of entry
// from its prompt, retries and refusals, directed-cycles-check models the
// dialogue, places a difference and words its sentences by them, and the
// fuzz target looks for a verdict by them, so printer and readers cannot
// drift apart.
#ifndef DIRECTED_CYCLES_DIALOGUE_TEXTS_H
#define DIRECTED_CYCLES_DIALOGUE_TEXTS_H

namespace texts {

// The title ends in a blank, then a line end.
inline constexpr char title[] = "Directed Graphs - Finding Directed Cycles (Solution) ";

// Begins and ends in a blank; no line end.
inline constexpr char countPrompt[] = " How many nodes do you want in your graph(ex: 5)? ";
// "NOTE: All vertex IDs must be from zero to 4 (inclusive)": the largest id.
inline constexpr char noteStart[] = "NOTE: All vertex IDs must be from zero to ";
inline constexpr char noteEnd[] = " (inclusive)";
// "Graph: vertex count -3 is negative. Abort.": the program stops there.
inline constexpr char negativeCountStart[] = "Graph: vertex count ";
inline constexpr char negativeCountEnd[] = " is negative. Abort.";
// The two lines of instructions after the NOTE line.
inline constexpr char entryInstructions[] =
    "Enter pairs of ids, or any negative pair of values when done entering pairs";
inline constexpr char entryHint[] =
    "You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1";
// The prompt of each pass of entry, after an empty line: the largest id
// stands between its two halves; no line end.
inline constexpr char pairPromptStart[] = "Enter 2 vertex IDs (an edge pair), each between 0 and ";
inline constexpr char pairPromptEnd[] = " (separated by a space, then return): ";
// No line end: the value read next is typed on the same line.
inline constexpr char notAnInteger[] = "That's not an integer - please try again: ";
// The refusals of Graph::addEdge and Graph::addAdj: "AddEdge: edge 7, 7is
// out of bounds 0, 4. Abort.", "AddEdge: edge 3, 3is a self-referencing
// loop. Abort.", "addAdj(): duplicate adjacency 1 already exists for 0.
// Ignorning add for 1". The second id runs into "is", as printed.
inline constexpr char addEdgeStart[] = "AddEdge: edge ";
inline constexpr char addAdjStart[] = "addAdj: edge ";
// Also follows each entry of a listing line and each id of the cycle's
// line, the last one too.
inline constexpr char idSeparator[] = ", ";
inline constexpr char addEdgeOutOfBounds[] = "is out of bounds 0, ";
inline constexpr char addAdjOutOfBounds[] = " is out of bounds 0, ";
inline constexpr char selfLoop[] = "is a self-referencing loop. Abort.";
inline constexpr char abortEnd[] = ". Abort.";
inline constexpr char duplicateStart[] = "addAdj(): duplicate adjacency ";
inline constexpr char duplicateFor[] = " already exists for ";
inline constexpr char duplicateIgnored[] = ". Ignorning add for ";
// Printed after an empty line, before one line per vertex.
inline constexpr char listingHeading[] = "Adjacencies: All Vertices and their respective adj lists:";
// Each line of the listing is "2-> 3, 4, ": the vertex, this, then its
// entries, each followed by idSeparator.
inline constexpr char listingArrow[] = "-> ";
inline constexpr char searchStart[] = "Ready to perform cycle search?";
// "dfs(): vertex 2 is a repeat - cycle found!"; dfs's bounds message,
// "dfs(): vertex 5 is out of bounds 0, 4. Abort.", starts the same way
// and goes on as addAdj's.
inline constexpr char cycleFoundStart[] = "dfs(): vertex ";
inline constexpr char cycleFoundEnd[] = " is a repeat - cycle found!";
inline constexpr char dfsStart[] = "dfs(): vertex ";
// A search handed another graph than the one it was made for: "dfs():
// graph of 7 vertices, not the 5 of this search. Abort."
inline constexpr char dfsGraphStart[] = "dfs(): graph of ";
inline constexpr char dfsGraphMiddle[] = " vertices, not the ";
inline constexpr char dfsGraphEnd[] = " of this search. Abort.";
// The cycle verdict is followed by cycleIntro and the line of the cycle.
inline constexpr char cycleVerdict[] = "This graph is not a DAG";
inline constexpr char cycleIntro[] = "... because I found least one cycle: ";
inline constexpr char dagVerdict[] = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)";

// What ran out of memory: "Graph: cannot allocate the adjacency lists for
// 3000000000 vertices. Abort.", the count and the ending after it.
inline constexpr char graphCannotAllocate[] = "Graph: cannot allocate the adjacency lists";
inline constexpr char nodeCannotAllocate[] = "addAdj: cannot allocate a list node";
inline constexpr char searchCannotAllocate[] = "DirectedCycle: cannot allocate the search arrays";
inline constexpr char cannotAllocateFor[] = " for ";
inline constexpr char cannotAllocateEnd[] = " vertices. Abort.";

}  // namespace texts

#endif
