#!/usr/bin/env bash
# Fuzzes a target for a bounded time, seeded from the tests' own inputs:
# session inputs for the dialogue, transcripts for the companion. Crash,
# leak, timeout and out-of-memory reproducers are written to a directory of
# their own under $TMPDIR (or /tmp), which is kept, and named on the last
# line, when the fuzzer fails; the corpus is thrown away.
# usage: fuzz/run.sh FUZZER [SECONDS]   (60 seconds by default)
# A fuzzer that was not built (transcript_fuzzer needs libcgraph) is skipped.
set -euo pipefail
if [ ! -x "$1" ]; then
    echo "$(basename "$1"): skipped, not built (transcript_fuzzer needs libgraphviz-dev)"
    exit 0
fi
fuzzer=$(realpath "$1")
seconds=${2:-60}
name=$(basename "$fuzzer")
here=$(cd "$(dirname "$0")" && pwd)
tests=$here/../tests
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
reproducers=$(mktemp -d "${TMPDIR:-/tmp}/$name-reproducers.XXXXXX")
mkdir "$work/corpus" "$work/seeds"
case $name in
transcript_fuzzer) cp "$tests"/dot/cases/*.transcript "$tests"/dot/cases/logs/*.transcript "$tests"/session/cases/*.out "$work/seeds/" ;;
*) cp "$tests"/session/cases/*.in "$work/seeds/" ;;
esac
# Graphviz's own leaks, in the layouts the transcript fuzzer makes.
export LSAN_OPTIONS="fast_unwind_on_malloc=0:suppressions=$tests/dot/graphviz_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# A unit is a hang past 60 s: CI fuzzes beside its other stages, and on a
# busy machine one layout of a small graph has taken more than 10 s.
"$fuzzer" -max_total_time="$seconds" -timeout=60 -report_slow_units=60 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$reproducers/" "$work/corpus" "$work/seeds" 2> "$work/log" || {
    tail -n 60 "$work/log"
    for f in "$reproducers"/*; do
        [ -e "$f" ] && { echo "== $f:"; od -c "$f" | head -20; }
    done
    echo "$name failed; reproducers kept in $reproducers"
    exit 1
}
# A slow unit is told, not a failure.
rm -f "$reproducers"/slow-unit-*
rmdir "$reproducers"
echo "$name: $(grep -E '^Done [0-9]+ runs' "$work/log")"
