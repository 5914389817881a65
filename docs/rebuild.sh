#!/usr/bin/env bash
# Rebuilds each picture the README shows from its session input docs/NAME.in:
# the session run and drawn, docs/NAME.dot, and laid out by Graphviz,
# docs/NAME.svg.
# With --check, compares instead, and fails where a picture is out of date:
# NAME.dot must be what the programs write now, byte for byte; and where
# Graphviz's dot is given, NAME.svg must show what a layout of that
# drawing shows now (docs/svg_meaning.py: the same groups, classes, texts and
# strokes; coordinates, sizes, ids and comments aside, so that neither
# Graphviz's version nor the fonts matter).
# usage: docs/rebuild.sh [--check] DIRECTED_CYCLES DIRECTED_CYCLES_DOT [DOT]
set -euo pipefail
check=0
if [ "${1:-}" = --check ]; then
    check=1
    shift
fi
program=$1
companion=$2
dot=${3:-}
if [ "$check" = 0 ]; then
    dot=${dot:-dot}
    # The committed pictures are laid out in the font fontconfig gives for
    # Times on Debian; another font moves the text, not the meaning.
    font=$(fc-match -f '%{family}' Times 2> /dev/null || true)
    [[ $font == *"Liberation Serif"* ]] ||
        echo "note: laying out in ${font:-no font}, not Liberation Serif (Debian: fonts-liberation2)"
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stale=0
for input in "$here"/*.in; do
    name=${input%.in}
    "$program" < "$input" | "$companion" > "$work/dot"
    if [ "$check" = 0 ]; then
        cp "$work/dot" "$name.dot"
        "$dot" -Tsvg "$name.dot" > "$name.svg"
        continue
    fi
    cmp -s "$work/dot" "$name.dot" 2> /dev/null ||
        { echo "$name.dot is out of date (docs/rebuild.sh rebuilds it)"; stale=1; }
    if [ -n "$dot" ]; then
        "$dot" -Tsvg "$work/dot" > "$work/svg"
        python3 "$here/svg_meaning.py" "$work/svg" > "$work/now"
        python3 "$here/svg_meaning.py" "$name.svg" > "$work/committed"
        diff "$work/committed" "$work/now" > "$work/diff" ||
            { cat "$work/diff"; echo "$name.svg does not show $name.dot (docs/rebuild.sh rebuilds it)"; stale=1; }
    fi
done
exit "$stale"
