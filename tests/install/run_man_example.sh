#!/usr/bin/env bash
# The example of directed-cycles(1), formatted by groff, is the end of the
# session it describes, line for line. A formatted page drops a blank at
# the end of a line, so the page must say which lines end in one; those are
# compared without it.
# usage: run_man_example.sh GROFF PAGE
set -u
groff=$1
page=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$page: $*"; exit 1; }

# The end of the session for 3, then 0 1  1 2  2 0 -1 -1, trailing blanks
# shown as they are printed.
cat > "$dir/expected" <<'END'
Enter 2 vertex IDs (an edge pair), each between 0 and 2 (separated by a space, then return): 
Adjacencies: All Vertices and their respective adj lists:
0-> 1, 
1-> 2, 
2-> 0, 

Enter 2 vertex IDs (an edge pair), each between 0 and 2 (separated by a space, then return): 
Ready to perform cycle search?
dfs(): vertex 0 is a repeat - cycle found!
This graph is not a DAG
... because I found least one cycle: 
0, 1, 2, 0, 
END
"$groff" -man -Tascii -P-cbou "$page" > "$dir/formatted" 2> "$dir/err" || { cat "$dir/err"; fail "groff failed"; }
sed -n '/^EXAMPLES/,$p' "$dir/formatted" | sed -n '/Enter 2 vertex IDs/,$p' | head -n 12 |
    sed -e 's/^ *//' > "$dir/example"
sed -e 's/ $//' "$dir/expected" > "$dir/expected_formatted"
cmp -s "$dir/expected_formatted" "$dir/example" || { diff -u "$dir/expected_formatted" "$dir/example"; fail "the example is not the session"; }
tr -s ' \n' '  ' < "$dir/formatted" | grep -q 'cannot show a blank at the end of a line' ||
    fail "the page does not say which lines of the example end in a blank"
