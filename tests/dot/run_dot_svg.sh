#!/usr/bin/env bash
# directed-cycles-dot --svg and --html against the hand-written drawings and
# refusals of tests/dot/cases: each transcript refused is refused by both with the
# same line and status; each drawing, written with --svg, is the drawing
# laid out by Graphviz's dot command, byte for byte.
# usage: run_dot_svg.sh PROGRAM DOT TESTS_DOT_DIR SESSIONS_DIR
set -u
program=$1
dot=$2
cases=$3
sessions=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

transcript_of() {  # the transcript of an expectation: its own, or a session's output
    local name
    name=$(basename "${1%.*}")
    if [ -f "$cases/$name.transcript" ]; then echo "$cases/$name.transcript"; else echo "$sessions/$name.out"; fi
}

checked=0
for expected in "$cases"/*.err; do
    transcript=$(transcript_of "$expected")
    for option in --svg --html; do
        timeout 20 "$program" "$option" < "$transcript" > "$dir/out" 2> "$dir/err"
        status=$?
        [ "$status" = 1 ] || fail "$option $(basename "$transcript"): exit status $status, expected 1"
        cmp -s "$expected" "$dir/err" || fail "$option $(basename "$transcript"): $(diff "$expected" "$dir/err")"
        [ -s "$dir/out" ] && fail "$option $(basename "$transcript"): unexpected standard output"
        checked=$((checked + 1))
    done
done
for expected in "$cases"/*.dot; do
    transcript=$(transcript_of "$expected")
    timeout 20 "$program" --svg < "$transcript" > "$dir/out" 2> "$dir/err"
    status=$?
    [ "$status" = 0 ] || fail "--svg $(basename "$transcript"): exit status $status: $(cat "$dir/err")"
    [ -s "$dir/err" ] && fail "--svg $(basename "$transcript"): unexpected standard error: $(cat "$dir/err")"
    "$dot" -Tsvg "$expected" > "$dir/want"
    cmp -s "$dir/want" "$dir/out" || fail "--svg $(basename "$transcript") is not $(basename "$expected") laid out by dot"
    checked=$((checked + 1))
done
[ "$failed" = 0 ] && echo "$checked runs as expected"
exit "$failed"
