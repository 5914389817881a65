// What getopt_long refused, worded as the GNU tools word it, for a program
// that keeps getopt_long quiet (opterr = 0) so as to say it on one line of
// its own. Linear in the number of long options.
#ifndef DIRECTED_CYCLES_REFUSED_OPTION_H
#define DIRECTED_CYCLES_REFUSED_OPTION_H

#include <getopt.h>

#include <string>

// The line, without the program's name, for what getopt_long just
// returned: '?', or ':' for a missing argument where the short options
// start with ':' (after any '-' or '+'). argv and longOptions are what it
// was given; each long option must have a value of its own above any
// character, so that it is told apart from the short options.
// "unrecognized option '--frobnicate'", "invalid option -- 'x'",
// "option requires an argument -- 'o'"
std::string refusedOption(int result, const char* const* argv, const option* longOptions);

#endif
