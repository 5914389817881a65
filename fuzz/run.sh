#!/usr/bin/env bash
# Fuzzes the dialogue for a bounded time, seeded from the session inputs.
# usage: fuzz/run.sh FUZZER [SECONDS]   (60 seconds by default)
set -euo pipefail
fuzzer=$(realpath "$1")
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/seeds"
cp "$here"/../tests/sessions/*.in "$work/seeds/"
cd "$work"  # crash, leak and timeout reproducers land here and are printed below
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    "$work/corpus" "$work/seeds" 2> "$work/log" || {
    tail -n 60 "$work/log"
    for f in crash-* leak-* timeout-* oom-*; do
        [ -e "$f" ] && { echo "== $f:"; od -c "$f" | head -20; }
    done
    exit 1
}
grep -E '^Done [0-9]+ runs' "$work/log"
