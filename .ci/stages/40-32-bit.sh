# A 32-bit build (i386), as Debian's i386, armhf and armel take it: pointers
# of 4 bytes, other node sizes, other runs, and sizes that overflow sooner.
# GoogleTest is built from its sources with -m32, the installed one being
# 64-bit. The pages stepped through in a browser are left to the plain
# stage, as in the libc++ stage.
set -euo pipefail
cmake -S . -B build-32 "-DCMAKE_C_FLAGS=-m32" "-DCMAKE_CXX_FLAGS=-m32" -DCMAKE_EXE_LINKER_FLAGS=-m32 \
    -DDIRECTED_CYCLES_GTEST_SOURCE=/usr/src/googletest
cmake --build build-32 -j "$jobs"
# Some kernels run no 32-bit program (built without IA32 emulation): the
# build is still made, and the run is said to be skipped.
if ! build-32/directed-cycles --version > /dev/null 2>&1; then
    echo "skipped: the 32-bit tests, since this machine's kernel runs no 32-bit program:"
    build-32/directed-cycles --version 2>&1 | head -1 || true
    exit 0
fi
ctest --test-dir build-32 --output-on-failure -j "$jobs" -E '^walk\.page\.|^check\.page_browser$' ||
    bash .ci/rerun-failed.sh build-32
