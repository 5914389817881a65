# The build types and the project's options.

# Where no build type is asked for: optimized, with line tables alone for
# debug information (-g1: backtraces and the sanitizers' reports still name
# files and lines), far smaller than the whole of -g. Ask for
# RelWithDebInfo or Debug for the whole of it. Decided afresh at every
# configure and kept out of the cache, so that a build type asked for
# later gets its own flags alone. (The -g1 itself is a compile option of
# directed_cycles_warnings, cmake/Warnings.cmake.)
set(line_tables OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
  set(line_tables ON)
endif()

# Tools that read compile_commands.json (and tests/install/tree_test.py)
# see what the compiler saw.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

option(DIRECTED_CYCLES_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DIRECTED_CYCLES_BENCH "Build the benchmarks (Google Benchmark, Boost.Graph)" OFF)
option(DIRECTED_CYCLES_FUZZ "Build the libFuzzer targets (clang; implies the sanitizers)" OFF)
if(DIRECTED_CYCLES_FUZZ)
  set(DIRECTED_CYCLES_SANITIZE ON)
endif()
# --svg and --html lay the drawing out with Graphviz's own library; a build
# without it still has the rest, and says so when asked for those.
option(DIRECTED_CYCLES_GRAPHVIZ "Lay drawings out with libgvc, where pkg-config finds it" ON)
# CTest's switch: packagers and cross builds may leave the tests out.
option(BUILD_TESTING "Build the tests" ON)
