// Lines of the dialogue's report and listing, each kept here once. The NOTE
// line, the listing's heading and the verdicts are read back by other code:
// directed-cycles-dot finds its way through a transcript by them, and the
// fuzz target looks for a verdict by them, so printer and readers cannot
// drift apart. searchStart and the cycle-found line are read back by
// nothing today; they stand here beside the report's other lines.
#ifndef DIRECTED_CYCLES_DIALOGUE_TEXTS_H
#define DIRECTED_CYCLES_DIALOGUE_TEXTS_H

namespace texts {

// "NOTE: All vertex IDs must be from zero to 4 (inclusive)": the largest id.
inline constexpr char noteStart[] = "NOTE: All vertex IDs must be from zero to ";
inline constexpr char noteEnd[] = " (inclusive)";
// Printed after an empty line, before one line per vertex.
inline constexpr char listingHeading[] = "Adjacencies: All Vertices and their respective adj lists:";
inline constexpr char searchStart[] = "Ready to perform cycle search?";
// "dfs(): vertex 2 is a repeat - cycle found!"
inline constexpr char cycleFoundStart[] = "dfs(): vertex ";
inline constexpr char cycleFoundEnd[] = " is a repeat - cycle found!";
// The cycle verdict is followed by cycleIntro and the line of the cycle.
inline constexpr char cycleVerdict[] = "This graph is not a DAG";
inline constexpr char cycleIntro[] = "... because I found least one cycle: ";
inline constexpr char dagVerdict[] = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)";

}  // namespace texts

#endif
