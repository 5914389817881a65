# The whole suite under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, every report fatal; but the page stepped
# through in a browser (walk.page.*), whose script is the same in every
# build and which the other stages step through: made by a sanitized
# companion, each page takes minutes to lay out under the slow unwinder
# that Graphviz's leaks need. The companion's --html is sanitized all the
# same, in the dot.* and limits.* tests.
set -euo pipefail
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
cmake -S . -B build-sanitize -DDIRECTED_CYCLES_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E '^walk\.page\.' ||
    bash .ci/rerun-failed.sh build-sanitize
