// The texts of the dialogue's pieces, as the program prints them, and the
// names of the messages they belong to.
#include "dialogue_piece.h"

namespace {

// One row for each place a text is printed, not for each distinct text: ", " has four rows, so a
// difference in the listing's separator is told apart from one in the cycle's.
struct PieceInfo {
    // This has to match the program's output byte for byte, trailing blanks and misspellings
    // included, as the model writes it unchanged.
    const char* text;
    // This is only for naming a difference to the reader and is never part of the modelled output.
    const char* name;
};

// In the order of Piece.
const PieceInfo pieces[pieceCount] = {
    {"", "a number"},
    {"Directed Graphs - Finding Directed Cycles (Solution) \n", "the title line"},
    {" How many nodes do you want in your graph(ex: 5)? ", "the vertex-count prompt"},
    {"NOTE: All vertex IDs must be from zero to ", "the NOTE line, before the largest id"},
    {" (inclusive)\n", "the NOTE line, after the largest id"},
    {"Graph: vertex count ", "the refusal of a negative count, before the count"},
    {" is negative. Abort.\n", "the refusal of a negative count, after the count"},
    {"Enter pairs of ids, or any negative pair of values when done entering pairs\n",
     "the first line of instructions"},
    {"You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n",
     "the hint line of the instructions"},
    {"\nEnter 2 vertex IDs (an edge pair), each between 0 and ", "the pair prompt, before the largest id"},
    {" (separated by a space, then return): ", "the pair prompt, after the largest id"},
    {"That's not an integer - please try again: ", "the retry message of getIntegerInput"},
    {"AddEdge: edge ", "the bounds message of addEdge, before the first id"},
    {", ", "the bounds message of addEdge, between the two ids"},
    {"is out of bounds 0, ", "the bounds message of addEdge, after the second id"},
    {". Abort.\n", "the bounds message of addEdge, after the largest id"},
    {"AddEdge: edge ", "the self-loop message of addEdge, before the first id"},
    {", ", "the self-loop message of addEdge, between the two ids"},
    {"is a self-referencing loop. Abort.\n", "the self-loop message of addEdge, after the second id"},
    {"addAdj(): duplicate adjacency ", "the duplicate message of addAdj, before the first id"},
    {" already exists for ", "the duplicate message of addAdj, between its first two ids"},
    {". Ignorning add for ", "the duplicate message of addAdj, before its last id"},
    {"\n", "the duplicate message of addAdj, after its last id"},
    {"\nAdjacencies: All Vertices and their respective adj lists:\n", "the heading of printAdj's listing"},
    {"-> ", "a line of printAdj's listing, after the vertex"},
    {", ", "a line of printAdj's listing, after each entry"},
    {"\n", "a line of printAdj's listing, at its end"},
    {"\nReady to perform cycle search?\n", "the line that announces the search"},
    {"dfs(): vertex ", "the cycle-found line of dfs, before the vertex"},
    {" is a repeat - cycle found!\n", "the cycle-found line of dfs, after the vertex"},
    {"This graph is not a DAG\n", "the verdict of a cycle"},
    {"... because I found least one cycle: \n", "the line before the cycle"},
    {", ", "the line of the cycle, after each id"},
    {"\n", "the line of the cycle, at its end"},
    {"This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n", "the verdict of a DAG"},
};

}  // namespace

// The enum value is the row index, so title, which is 1, takes the second row. A piece added to
// Piece needs its row at the same position, or all later pieces get their neighbour's text; a row
// left out altogether also leaves null pointers at the end of the table. The pointer returned is
// to a literal and stays valid.
const char* pieceText(Piece piece) {
    return pieces[static_cast<int>(piece)].text;
}

// This uses the same index as pieceText, so the text and the name of a piece come from one row.
// Piece::number has a name too, though its text is empty because its digits differ each time.
const char* pieceName(Piece piece) {
    return pieces[static_cast<int>(piece)].name;
}
