#!/usr/bin/env bash
# Runs sessions under valgrind's memcheck: no invalid access, no uninitialised
# read and every heap block freed, on top of the usual output and status.
# usage: run_valgrind.sh VALGRIND PROGRAM SESSION.in...
set -u
valgrind=$1
program=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for input in "$@"; do
    base=${input%.in}
    expected_status=0
    [ -f "$base.status" ] && expected_status=$(cat "$base.status")
    "$valgrind" --error-exitcode=1 --leak-check=full --log-file="$dir/log" \
        "$program" < "$input" > "$dir/out"
    status=$?
    if ! grep -q 'ERROR SUMMARY: 0 errors' "$dir/log" || ! grep -q 'All heap blocks were freed' "$dir/log"; then
        cat "$dir/log"
        echo "$input: memcheck found faults"
        exit 1
    fi
    [ "$status" = "$expected_status" ] || { echo "$input: exit status $status, expected $expected_status"; exit 1; }
    cmp -s "$base.out" "$dir/out" || { echo "$input: standard output differs from $base.out"; exit 1; }
    echo "$input: clean"
done
