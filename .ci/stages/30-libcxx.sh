# The whole suite built with clang and its own standard library, libc++
# (LLVM's, another implementation of the streams the dialogue depends on).
# GoogleTest is built from Debian's sources with the same library;
# valgrind 3.19 reads no DWARF 5, clang 14's default. The pages stepped
# through in a browser are left to the plain stage: their script is the same
# in every build, and the data they show is checked here by the unit tests
# of the walk and its JSON.
set -euo pipefail
cmake -S . -B build-libcxx -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    "-DCMAKE_CXX_FLAGS=-stdlib=libc++ -gdwarf-4" -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ \
    -DDIRECTED_CYCLES_GTEST_SOURCE=/usr/src/googletest
cmake --build build-libcxx -j "$jobs"
ctest --test-dir build-libcxx --output-on-failure -j "$jobs" -E '^walk\.page\.|^check\.page_browser$' ||
    bash .ci/rerun-failed.sh build-libcxx
