# The README's test command.
set -euo pipefail
cmake -S . -B build && cmake --build build && ctest --test-dir build --output-on-failure -j "$(nproc)"
