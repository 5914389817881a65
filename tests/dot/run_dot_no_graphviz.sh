#!/usr/bin/env bash
# In a build without Graphviz's library, --svg and --html say so in one line
# on standard error, with status 1 and nothing on standard output, before
# reading anything; the DOT drawing is still written.
# usage: run_dot_no_graphviz.sh PROGRAM TRANSCRIPT
set -u
program=$1
transcript=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
want="directed-cycles-dot: this build has no Graphviz: --svg and --html need libgraphviz-dev to build"
for option in --svg --html; do
    timeout 20 "$program" "$option" < "$transcript" > "$dir/out" 2> "$dir/err"
    status=$?
    [ "$status" = 1 ] || { echo "$option: exit status $status, expected 1"; exit 1; }
    [ "$(cat "$dir/err")" = "$want" ] || { echo "$option: standard error is: $(cat "$dir/err")"; exit 1; }
    [ -s "$dir/out" ] && { echo "$option: unexpected standard output"; exit 1; }
done
timeout 20 "$program" < "$transcript" > "$dir/out" || { echo "no DOT drawing"; exit 1; }
grep -q '^digraph' "$dir/out" || { echo "no DOT drawing"; exit 1; }
echo "--svg and --html say this build has no Graphviz"
