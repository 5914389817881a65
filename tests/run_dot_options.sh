#!/usr/bin/env bash
# The command line of directed-cycles-dot, as GNU programs have it: --help
# and --version on standard output with status 0, a bad option or operand
# one line on standard error with status 2.
# usage: run_dot_options.sh PROGRAM VERSION
set -u
program=$1
version=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

# run ARGS...: runs the program with no input; sets status, out, err.
run() {
    timeout 20 "$program" "$@" < /dev/null > "$dir/out" 2> "$dir/err"
    status=$?
    out=$(cat "$dir/out")
    err=$(cat "$dir/err")
}

run --help
[ "$status" = 0 ] || fail "--help: exit status $status"
[ -z "$err" ] || fail "--help wrote on standard error: $err"
[ "$(head -n 1 "$dir/out")" = "Usage: directed-cycles-dot [OPTION]" ] || fail "--help: no usage line: $out"
grep -q -- '--version' "$dir/out" || fail "--help does not name --version"

run --version
[ "$status" = 0 ] || fail "--version: exit status $status"
[ "$(head -n 1 "$dir/out")" = "directed-cycles-dot (directed-cycles) $version" ] || fail "--version: $out"
grep -q 'License MIT' "$dir/out" || fail "--version names no licence"

for args in "--frobnicate|unrecognized option '--frobnicate'" "-x|unrecognized option '-x'" \
            "transcript.txt|extra operand 'transcript.txt'"; do
    arg=${args%%|*}
    run "$arg"
    [ "$status" = 2 ] || fail "$arg: exit status $status, expected 2"
    [ -z "$out" ] || fail "$arg: unexpected standard output"
    [ "$err" = "directed-cycles-dot: ${args#*|}; try 'directed-cycles-dot --help'" ] || fail "$arg: standard error is: $err"
done

timeout 20 "$program" --help > /dev/full 2> "$dir/err"
status=$?
[ "$status" = 1 ] || fail "--help into a full disk: exit status $status, expected 1"
[ "$(cat "$dir/err")" = "directed-cycles-dot: write error: No space left on device" ] || fail "--help into a full disk: $(cat "$dir/err")"
exit 0
