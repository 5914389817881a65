#!/usr/bin/env bash
# Rebuilds each picture the README shows, docs/NAME.svg, from its session
# input docs/NAME.in: the session run, drawn, and laid out by Graphviz.
# With --check, compares instead and fails where a picture is out of date.
# usage: docs/rebuild.sh [--check] DIRECTED_CYCLES DIRECTED_CYCLES_DOT [DOT]
set -euo pipefail
check=0
if [ "${1:-}" = --check ]; then
    check=1
    shift
fi
program=$1
companion=$2
dot=${3:-dot}
here=$(cd "$(dirname "$0")" && pwd)
# Graphviz measures text in the font fontconfig gives for Times: another
# font gives other coordinates.
font=$(fc-match -f '%{family}' Times 2> /dev/null || true)
if [ "$check" = 1 ] && [[ $font != *"Liberation Serif"* ]]; then
    echo "the pictures are laid out in Liberation Serif, not ${font:-no font} (Debian: fonts-liberation2): skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stale=0
for input in "$here"/*.in; do
    picture=${input%.in}.svg
    "$program" < "$input" | "$companion" | "$dot" -Tsvg > "$work/svg"
    if [ "$check" = 1 ]; then
        cmp -s "$work/svg" "$picture" || { echo "$picture is out of date (docs/rebuild.sh rebuilds it)"; stale=1; }
    else
        cp "$work/svg" "$picture"
    fi
done
exit "$stale"
