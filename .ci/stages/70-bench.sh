# The benchmarks build (running them is for docs/performance.md, not CI);
# the tests, which the other stages build, are left out.
set -euo pipefail
cmake -S . -B build-bench -DDIRECTED_CYCLES_BENCH=ON -DBUILD_TESTING=OFF
cmake --build build-bench -j "$jobs"
