# The whole suite under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, every report fatal.
set -euo pipefail
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
cmake -S . -B build-sanitize -DDIRECTED_CYCLES_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
