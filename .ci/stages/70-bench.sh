# The benchmarks build (running them is for docs/performance.md, not CI).
set -euo pipefail
cmake -S . -B build-bench -DDIRECTED_CYCLES_BENCH=ON
cmake --build build-bench -j "$jobs"
