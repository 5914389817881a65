# A minute of fuzzing the dialogue and the transcript reader, side by side.
set -euo pipefail
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DDIRECTED_CYCLES_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target dialogue_fuzzer transcript_fuzzer
bash fuzz/run.sh build-fuzz/fuzz/dialogue_fuzzer 60 &
dialogue=$!
bash fuzz/run.sh build-fuzz/fuzz/transcript_fuzzer 60 &
transcript=$!
wait "$dialogue"
wait "$transcript"
