#!/usr/bin/env bash
# Lays out every expected drawing with Graphviz: dot must accept each
# without a word on standard error and write an SVG of it.
# usage: run_graphviz.sh DOT DIR
set -u
dot=$1
dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
for drawing in "$dir"/*.dot; do
    timeout 60 "$dot" -Tsvg "$drawing" > "$work/svg" 2> "$work/err" || { cat "$work/err"; echo "$drawing: dot failed"; exit 1; }
    [ -s "$work/err" ] && { cat "$work/err"; echo "$drawing: dot complained"; exit 1; }
    grep -q '<svg' "$work/svg" || { echo "$drawing: dot wrote no SVG"; exit 1; }
    count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "no drawings in $dir"; exit 1; }
echo "$count drawings laid out"
