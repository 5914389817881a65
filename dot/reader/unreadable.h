// Thrown where a transcript cannot be drawn: why holds the one line that
// directed-cycles-dot writes on standard error.
#ifndef DIRECTED_CYCLES_DOT_UNREADABLE_H
#define DIRECTED_CYCLES_DOT_UNREADABLE_H

#include <string>

struct Unreadable {
    std::string why;
};

#endif
