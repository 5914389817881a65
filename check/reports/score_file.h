// The points of a check's tests as a course sets them: a small text file
// of one line per behaviour, "BEHAVIOUR POINTS [VISIBILITY]", or one line
// "session POINTS [VISIBILITY]" for a test per session; "#" starts a
// comment. A behaviour the file leaves out keeps its 10 points, visible.
// Linear in the length of the file.
#ifndef DIRECTED_CYCLES_CHECK_SCORE_FILE_H
#define DIRECTED_CYCLES_CHECK_SCORE_FILE_H

#include <istream>
#include <string>

#include "scoring.h"

// Thrown for a file that cannot be read or followed; what holds the one
// line to write, "scores.txt:3: unknown behaviour 'lsits'", without the
// program's name.
struct BadScores {
    std::string what;
};

// The rules of the file read from in, named file in what is thrown.
ScoreRules readScores(std::istream& in, const std::string& file);
// The rules that the option's word names: "per-session", or a file read
// as above.
ScoreRules loadScores(const std::string& word);

#endif
