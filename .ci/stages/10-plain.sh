# The README's test command.
set -euo pipefail
export CMAKE_BUILD_PARALLEL_LEVEL="$(nproc)" && cmake -S . -B build && cmake --build build && ctest --test-dir build --output-on-failure -j "$(nproc)" ||
    bash .ci/rerun-failed.sh build
