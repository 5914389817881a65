// The moment of a session that a line of directed-cycles' output belongs
// to, in the dialogue's own terms: the start, a pass of entry (its pair and
// the part of its reply), a step of the search or of the report. Found by
// reading the expected output as a transcript and walking it with the
// companion's walk model, so that the moment and the walkthrough's step
// are one. Linear in the length of the output.
#ifndef DIRECTED_CYCLES_CHECK_MOMENT_H
#define DIRECTED_CYCLES_CHECK_MOMENT_H

#include <cstddef>
#include <string>

struct Moment {
    // "entry, pair 3 (0 2): the listing after it, the line of vertex 0";
    // "the search: dfs(g, 3) at entry 2 of its list, 3 → 1"; "the report:
    // popping copyStack".
    std::string where;
    // The walkthrough's sentence of that step; empty where there is none.
    std::string sentence;
};

// The moment of line (from 1) of expected, at byte column of it (from 0);
// a line past the end is "after the end of the output".
Moment momentOf(const std::string& expected, long line, std::size_t column);

#endif
