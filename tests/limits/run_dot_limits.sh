#!/usr/bin/env bash
# Runs directed-cycles-dot at the edges of its environment: a full or closed
# standard output, a standard input that cannot be read, a memory limit,
# lines far too long to quote, and the largest drawing. Each run but the
# largest drawing's must end with one line on standard error and status 1.
# usage: run_dot_limits.sh PROGRAM TRANSCRIPT CASE
set -u
program=$1
transcript=$2
case_name=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "$case_name: $*"; exit 1; }

# expect_refusal LINE: the last run wrote LINE on standard error, nothing
# on standard output, and exited with status 1.
expect_refusal() {
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    printf '%s\n' "$1" > "$dir/expected_err"
    cmp -s "$dir/expected_err" "$dir/err" || { head -c 500 "$dir/err"; fail "standard error differs"; }
    [ -s "$dir/out" ] && fail "unexpected standard output"
    return 0
}

: > "$dir/out"
case $case_name in
full)
    timeout 120 "$program" < "$transcript" > /dev/full 2> "$dir/err"
    status=$?
    expect_refusal 'directed-cycles-dot: write error: No space left on device'
    ;;
closed)
    timeout 120 "$program" < "$transcript" >&- 2> "$dir/err"
    status=$?
    expect_refusal 'directed-cycles-dot: write error: Bad file descriptor'
    ;;
input-directory)
    timeout 120 "$program" < / > "$dir/out" 2> "$dir/err"
    status=$?
    expect_refusal 'directed-cycles-dot: read error: Is a directory'
    ;;
input-closed)
    timeout 120 "$program" <&- > "$dir/out" 2> "$dir/err"
    status=$?
    expect_refusal 'directed-cycles-dot: read error: Bad file descriptor'
    ;;
memory)
    # The largest count the program can announce is refused at once, and a
    # line longer than the memory allowed ends the run cleanly.
    sed 's/from zero to [0-9]*/from zero to 2147483646/' "$transcript" > "$dir/huge_count"
    (ulimit -v 1000000; timeout 120 "$program" < "$dir/huge_count" > "$dir/out" 2> "$dir/err")
    status=$?
    expect_refusal 'directed-cycles-dot: line 2: the NOTE line announces 2147483647 vertices; a drawing holds at most 100000'
    # A line half as long again as the 100 MB of address space allowed,
    # which the program runs in with some 80 MB to spare.
    { cat "$transcript"; head -c 150000000 /dev/zero; } |
        (ulimit -v 100000; timeout 300 "$program" > "$dir/out" 2> "$dir/err")
    status=$?
    expect_refusal 'directed-cycles-dot: line 52: too long to hold in memory'
    ;;
long-line)
    # A 10 MB listing line of CRs and NULs is quoted by its first bytes only.
    {
        printf 'Directed Graphs - Finding Directed Cycles (Solution) \n'
        printf ' How many nodes do you want in your graph(ex: 5)? NOTE: All vertex IDs must be from zero to 0 (inclusive)\n'
        printf '\nAdjacencies: All Vertices and their respective adj lists:\n0-> '
        head -c 10000000 /dev/zero | tr '\0' '\r' | head -c 5000000
        head -c 5000000 /dev/zero
        printf '\n'
    } > "$dir/long"
    timeout 120 "$program" < "$dir/long" > "$dir/out" 2> "$dir/err"
    status=$?
    expect_refusal 'directed-cycles-dot: line 5: listing line out of shape: "0-> \x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d\x0d" and 9999944 bytes more'
    ;;
memory-lists)
    # Lines of 5 KB, each held easily, whose lists outgrow the memory
    # allowed long before the listing of 100000 vertices ends.
    awk 'BEGIN {
        for (i = 1000; i < 2000; i++) high = high i ", "
        for (i = 0; i < 1000; i++) low = low i ", "
        print "Directed Graphs - Finding Directed Cycles (Solution) "
        print " How many nodes do you want in your graph(ex: 5)? NOTE: All vertex IDs must be from zero to 99999 (inclusive)"
        print ""
        print "Adjacencies: All Vertices and their respective adj lists:"
        for (v = 0; v < 100000; v++) print v "-> " (v < 1000 ? high : low)
    }' | (ulimit -v 30000; timeout 60 "$program" > "$dir/out" 2> "$dir/err")
    status=$?
    expect_refusal 'directed-cycles-dot: out of memory'
    ;;
largest-drawing)
    # A session of exactly as many vertices as a drawing holds is drawn,
    # every vertex in it: ids 0 to 99999, each once.
    sed 's/from zero to [0-9]*/from zero to 99999/; s/between 0 and [0-9]*/between 0 and 99999/' \
        "$transcript" > "$dir/largest"
    timeout 60 "$program" < "$dir/largest" > "$dir/out" 2> "$dir/err"
    status=$?
    [ "$status" = 0 ] || { cat "$dir/err"; fail "exit status $status, expected 0"; }
    [ -s "$dir/err" ] && { cat "$dir/err"; fail "unexpected standard error"; }
    grep -E -o '^ *[0-9]+ \[' "$dir/out" | tr -dc '0-9\n' | sort -n | uniq > "$dir/ids"
    seq 0 99999 | cmp -s - "$dir/ids" || fail "the drawing does not hold the vertices 0 to 99999, each once"
    ;;
*)
    fail "unknown case"
    ;;
esac
exit 0
