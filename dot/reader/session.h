// What a finished session of directed-cycles shows: the graph of its last
// adjacency listing and its report, and for its walkthrough each pass of
// its entry loop and the lines of its report as the transcript holds them.
#ifndef DIRECTED_CYCLES_DOT_SESSION_H
#define DIRECTED_CYCLES_DOT_SESSION_H

#include <string>
#include <vector>

// One pass of the entry loop: its prompt, what was typed, and the reply.
struct EntryPass {
    enum class Outcome {
        added,        // the listing that followed has y appended to x's list
        outOfBounds,  // refused by AddEdge's messages: x and y from the message
        selfLoop,
        duplicate,    // addAdj's duplicate message, which names y, then x
        ended,        // no listing followed: a negative id (or the end of input)
    };
    Outcome outcome = Outcome::ended;
    int x = -1;
    int y = -1;
    // The texts typed on this pass's lines, as a terminal echoed them;
    // empty where nothing was typed there (piped input, or a pair read from
    // what was typed before).
    std::vector<std::string> typed;
    // The retry messages of getIntegerInput printed in this pass.
    int retries = 0;
    // The refusal line as printed; empty for none.
    std::string message;
};

struct Session {
    int vertexCount = 0;
    // Per vertex, its list in the last listing, in insertion order; all
    // empty where no listing was printed.
    std::vector<std::vector<int>> lists;
    bool hasCycle = false;
    // As the report lists it: in the direction of its edges, its first
    // vertex repeated at the end; empty for a DAG.
    std::vector<int> cycle;

    // Whether the transcript shows what was typed (a terminal's echo): the
    // count's prompt and the NOTE line stand on lines of their own.
    bool echoed = false;
    // The count as typed, where echoed.
    std::string typedCount;
    // Each pass of the entry loop, the last one (the pair that ended entry)
    // included; empty where the transcript shows none, or where entryTold
    // is false: the transcript's listings do not follow one from another,
    // as where it was edited by hand.
    std::vector<EntryPass> passes;
    bool entryTold = true;
    // The lines of the search and the report as the transcript holds them;
    // empty where it holds none.
    std::string searchStartLine;
    std::string cycleFoundLine;
    std::string verdictLine;
    std::string introLine;
    std::string cycleLine;
};

#endif
