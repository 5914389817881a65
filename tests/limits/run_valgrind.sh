#!/usr/bin/env bash
# Runs sessions under valgrind's memcheck: no invalid access, no uninitialised
# read and every heap block freed, on top of the usual output and status.
# Each run spends most of its second in valgrind's own start, which no
# session shares with another: the sessions run side by side.
# usage: run_valgrind.sh VALGRIND PROGRAM SESSION.in...
set -u
valgrind=$1
program=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# check INPUT N: one session under memcheck, its files numbered N.
check() {
    local input=$1 n=$2
    local base=${input%.in}
    local expected_status=0
    [ -f "$base.status" ] && expected_status=$(cat "$base.status")
    "$valgrind" --error-exitcode=1 --leak-check=full --log-file="$dir/log$n" \
        "$program" < "$input" > "$dir/out$n"
    local status=$?
    if ! grep -q 'ERROR SUMMARY: 0 errors' "$dir/log$n" || ! grep -q 'All heap blocks were freed' "$dir/log$n"; then
        cat "$dir/log$n"
        echo "$input: memcheck found faults"
        return 1
    fi
    [ "$status" = "$expected_status" ] || { echo "$input: exit status $status, expected $expected_status"; return 1; }
    cmp -s "$base.out" "$dir/out$n" || { echo "$input: standard output differs from $base.out"; return 1; }
    echo "$input: clean"
}

n=0
pids=()
for input in "$@"; do
    n=$((n + 1))
    check "$input" $n > "$dir/report$n" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed=1
    cat "$dir/report$((i + 1))"
done
exit $failed
