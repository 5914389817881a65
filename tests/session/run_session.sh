#!/usr/bin/env bash
# Runs the program on one session's input and compares its standard output
# byte for byte, and its exit status, with the hand-written expectations.
# usage: run_session.sh PROGRAM SESSION.in
set -u
program=$1
input=$2
base=${input%.in}
expected_status=0
[ -f "$base.status" ] && expected_status=$(cat "$base.status")

actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
timeout 120 "$program" < "$input" > "$actual"
status=$?

ok=1
if ! cmp -s "$base.out" "$actual"; then
    echo "standard output differs from $base.out:"
    diff -u "$base.out" "$actual" | head -40
    ok=0
fi
if [ "$status" != "$expected_status" ]; then
    echo "exit status $status, expected $expected_status"
    ok=0
fi
[ $ok = 1 ]
