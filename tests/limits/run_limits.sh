#!/usr/bin/env bash
# Runs the program at the edges of its environment: a memory limit, a full
# or closed standard output, a standard input that cannot be read, and a
# small call stack.
# usage: run_limits.sh PROGRAM CASE
set -u
program=$1
case_name=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "$case_name: $*"; exit 1; }

start='Directed Graphs - Finding Directed Cycles (Solution) 
 How many nodes do you want in your graph(ex: 5)? '

# expect_run STATUS EXPECTED_STDOUT_FILE EXPECTED_STDERR_FILE: compares the last run.
expect_run() {
    [ "$status" = "$1" ] || fail "exit status $status, expected $1"
    cmp -s "$2" "$dir/out" || { diff -u "$2" "$dir/out" | head -20; fail "standard output differs"; }
    cmp -s "$3" "$dir/err" || { diff -u "$3" "$dir/err" | head -20; fail "standard error differs"; }
}

case $case_name in
memory)
    # Counts whose head array cannot be had under a 1 GB address space.
    : > "$dir/no_err"
    for n in 500000000 2147483647; do
        printf '%s%s\n%s\n' "$start" "NOTE: All vertex IDs must be from zero to $((n - 1)) (inclusive)" \
            "Graph: cannot allocate the adjacency lists for $n vertices. Abort." > "$dir/expected"
        (ulimit -v 1000000; echo "$n 0 1 -1 -1" | timeout 120 "$program" > "$dir/out" 2> "$dir/err")
        status=$?
        expect_run 1 "$dir/expected" "$dir/no_err"
    done
    ;;
full|closed)
    printf '3\n0 1\n1 0\n-1 -1\n' > "$dir/in"
    if [ "$case_name" = full ]; then
        message='No space left on device'
        timeout 120 "$program" < "$dir/in" > /dev/full 2> "$dir/err"
    else
        message='Bad file descriptor'
        timeout 120 "$program" < "$dir/in" >&- 2> "$dir/err"
    fi
    status=$?
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    printf 'directed-cycles: write error: %s\n' "$message" > "$dir/expected_err"
    cmp -s "$dir/expected_err" "$dir/err" || { cat "$dir/err"; fail "standard error differs"; }
    ;;
full-large-count)
    # A count large enough that the program asks the system how much memory
    # it has (opening files that may not exist) after the first write has
    # failed: the reason given must still be the write's. From a pipe the
    # first flush comes before the count is read; from a file, mid-listing.
    printf 'directed-cycles: write error: No space left on device\n' > "$dir/expected_err"
    printf '10000000\n0 1\n-1 -1\n' > "$dir/in"
    for from in pipe file; do
        if [ $from = pipe ]; then
            cat "$dir/in" | timeout 300 "$program" > /dev/full 2> "$dir/err"
        else
            timeout 300 "$program" < "$dir/in" > /dev/full 2> "$dir/err"
        fi
        status=$?
        [ "$status" = 1 ] || fail "input from a $from: exit status $status, expected 1"
        cmp -s "$dir/expected_err" "$dir/err" || { cat "$dir/err"; fail "input from a $from: standard error differs"; }
    done
    ;;
input-directory|input-closed)
    # The read of the vertex count fails: nothing more is printed.
    printf '%s' "$start" > "$dir/expected"
    if [ "$case_name" = input-directory ]; then
        printf 'directed-cycles: read error: Is a directory\n' > "$dir/expected_err"
        timeout 120 "$program" < / > "$dir/out" 2> "$dir/err"
    else
        printf 'directed-cycles: read error: Bad file descriptor\n' > "$dir/expected_err"
        timeout 120 "$program" <&- > "$dir/out" 2> "$dir/err"
    fi
    status=$?
    expect_run 1 "$dir/expected" "$dir/expected_err"
    ;;
small-stack)
    # A 2000-vertex path closed into a cycle, searched under a 32 KiB stack.
    {
        echo 2000
        for ((i = 0; i < 1999; i++)); do printf '%d %d ' $i $((i + 1)); done
        echo '1999 0 -1 -1'
    } > "$dir/in"
    {
        printf '\nEnter 2 vertex IDs (an edge pair), each between 0 and 1999 (separated by a space, then return): \n'
        printf 'Ready to perform cycle search?\n'
        printf 'dfs(): vertex 0 is a repeat - cycle found!\n'
        printf 'This graph is not a DAG\n'
        printf '... because I found least one cycle: \n'
        for ((i = 0; i < 2000; i++)); do printf '%d, ' $i; done
        printf '0, \n'
    } > "$dir/expected_tail"
    # With an empty environment: the caller's (a package build's flags and
    # all) is copied onto the same 32 KiB, beside the kernel's random gap
    # of up to 8 KiB, and once failed the test here and there.
    (ulimit -s 32; env -i timeout 60 "$program" < "$dir/in" > "$dir/full_out" 2> "$dir/err")
    status=$?
    tail -n 7 "$dir/full_out" > "$dir/out"
    : > "$dir/no_err"
    expect_run 0 "$dir/expected_tail" "$dir/no_err"
    ;;
*)
    fail "unknown case"
    ;;
esac
