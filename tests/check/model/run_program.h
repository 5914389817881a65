// Runs a trusted test program with an input on its standard input (from a
// temporary file) and collects its standard output and how it ended. For
// the tests' own programs only: no limit but one on output, past which the
// program is killed (a loop that prints for ever).
#ifndef DIRECTED_CYCLES_CHECK_TESTS_RUN_PROGRAM_H
#define DIRECTED_CYCLES_CHECK_TESTS_RUN_PROGRAM_H

#include <cstddef>
#include <string>
#include <vector>

#include "run_result.h"

RunResult runProgram(const std::vector<std::string>& command, const std::string& input,
                     std::size_t maxOutput = std::size_t{64} << 20);

#endif
