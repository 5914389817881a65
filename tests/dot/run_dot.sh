#!/usr/bin/env bash
# Runs directed-cycles-dot on one transcript, with the options given, and
# compares what it writes with the hand-written expectation: NAME.dot for a
# drawing or NAME.steps for a walkthrough with status 0, or NAME.err for a
# refusal with status 1. (run_graphviz.sh lays the drawings out.)
# usage: run_dot.sh PROGRAM TRANSCRIPT EXPECTED(.dot|.steps|.err) [OPTION...]
set -u
program=$1
transcript=$2
expected=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
timeout 20 "$program" "$@" < "$transcript" > "$dir/out" 2> "$dir/err"
status=$?
case $expected in
*.dot | *.steps)
    [ "$status" = 0 ] || { cat "$dir/err"; echo "exit status $status, expected 0"; exit 1; }
    cmp -s "$expected" "$dir/out" || { diff -u "$expected" "$dir/out"; exit 1; }
    [ -s "$dir/err" ] && { cat "$dir/err"; echo "unexpected standard error"; exit 1; }
    ;;
*.err)
    [ "$status" = 1 ] || { echo "exit status $status, expected 1"; exit 1; }
    cmp -s "$expected" "$dir/err" || { diff -u "$expected" "$dir/err"; exit 1; }
    [ -s "$dir/out" ] && { echo "unexpected standard output"; exit 1; }
    ;;
esac
exit 0
