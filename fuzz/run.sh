#!/usr/bin/env bash
# Fuzzes a target for a bounded time, seeded from the tests' own inputs:
# session inputs for the dialogue, transcripts for the companion.
# usage: fuzz/run.sh FUZZER [SECONDS]   (60 seconds by default)
set -euo pipefail
fuzzer=$(realpath "$1")
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
tests=$here/../tests
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/seeds"
case $(basename "$fuzzer") in
transcript_fuzzer) cp "$tests"/dot/*.transcript "$tests"/sessions/*.out "$work/seeds/" ;;
*) cp "$tests"/sessions/*.in "$work/seeds/" ;;
esac
cd "$work"  # crash, leak and timeout reproducers land here and are printed below
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    "$work/corpus" "$work/seeds" 2> "$work/log" || {
    tail -n 60 "$work/log"
    for f in crash-* leak-* timeout-* oom-*; do
        [ -e "$f" ] && { echo "== $f:"; od -c "$f" | head -20; }
    done
    exit 1
}
echo "$(basename "$fuzzer"): $(grep -E '^Done [0-9]+ runs' "$work/log")"
