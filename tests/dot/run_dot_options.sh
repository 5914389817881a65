#!/usr/bin/env bash
# The command line of directed-cycles-dot, as GNU programs have it: --help
# and --version on standard output with status 0; a FILE operand or standard
# input, -o FILE or standard output; a file that cannot be opened one line
# and status 1; a bad option or operand one line on standard error with
# status 2.
# usage: run_dot_options.sh PROGRAM VERSION TRANSCRIPT DRAWING
# (DRAWING is the hand-written drawing of TRANSCRIPT)
set -u
program=$1
version=$2
transcript=$3
drawing=$4
dir=$(mktemp -d)
trap 'chmod -R u+rwx "$dir"; rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

# run ARGS...: runs the program with no input; sets status, out, err.
run() {
    (cd "$dir" && timeout 120 "$program" "$@" < /dev/null > "$dir/out" 2> "$dir/err")
    status=$?
    out=$(cat "$dir/out")
    err=$(cat "$dir/err")
}

run --help
[ "$status" = 0 ] || fail "--help: exit status $status"
[ -z "$err" ] || fail "--help wrote on standard error: $err"
[ "$(head -n 1 "$dir/out")" = "Usage: directed-cycles-dot [OPTION]... [FILE]" ] || fail "--help: no usage line: $out"
for option in --version --output --steps; do
    grep -q -- "$option" "$dir/out" || fail "--help does not name $option"
done

run --version
[ "$status" = 0 ] || fail "--version: exit status $status"
[ "$(head -n 1 "$dir/out")" = "directed-cycles-dot (directed-cycles) $version" ] || fail "--version: $out"
grep -q 'License MIT' "$dir/out" || fail "--version names no licence"

try="; try 'directed-cycles-dot --help'"
for args in "--frobnicate|unrecognized option '--frobnicate'" "-x|invalid option -- 'x'" \
            "a.log b.log|extra operand 'b.log'" "-o|option requires an argument -- 'o'" \
            "--output|option '--output' requires an argument" \
            "--help=x|option '--help' doesn't allow an argument"; do
    # shellcheck disable=SC2086  # the words of the case, split
    run ${args%%|*}
    [ "$status" = 2 ] || fail "${args%%|*}: exit status $status, expected 2"
    [ -z "$out" ] || fail "${args%%|*}: unexpected standard output"
    [ "$err" = "directed-cycles-dot: ${args#*|}$try" ] || fail "${args%%|*}: standard error is: $err"
done

# The same drawing from a file, from standard input, into a file.
cp "$transcript" "$dir/session log"
for args in "session log" "-" "--" "-- session log"; do
    case $args in
    "session log") run "session log" ;;
    "-- session log") run -- "session log" ;;
    *) (cd "$dir" && timeout 120 "$program" $args < "$transcript" > "$dir/out" 2> "$dir/err"); status=$? ;;
    esac
    [ "$status" = 0 ] || fail "$args: exit status $status: $(cat "$dir/err")"
    cmp -s "$drawing" "$dir/out" || fail "$args: the drawing differs"
done
for args in "-o|drawn.dot" "-odrawn.dot|" "--output=drawn.dot|" "--output|drawn.dot" "--outp|drawn.dot"; do
    rm -f "$dir/drawn.dot"
    if [ -n "${args#*|}" ]; then run "${args%%|*}" "${args#*|}" "session log"; else run "${args%%|*}" "session log"; fi
    [ "$status" = 0 ] && [ -z "$out" ] && [ -z "$err" ] || fail "$args: status $status, output '$out', error '$err'"
    cmp -s "$drawing" "$dir/drawn.dot" || fail "$args: the drawing in the file differs"
done
run -o - "session log"
[ "$status" = 0 ] || fail "-o -: exit status $status"
cmp -s "$drawing" "$dir/out" || fail "-o -: the drawing is not on standard output"

# The walkthrough goes where the drawing would.
(cd "$dir" && timeout 120 "$program" --steps < "$transcript" > "$dir/steps" 2> "$dir/err")
run "session log" --steps -o steps.txt
[ "$status" = 0 ] && [ -z "$out" ] && [ -s "$dir/steps" ] || fail "--steps -o: status $status, output '$out'"
cmp -s "$dir/steps" "$dir/steps.txt" || fail "--steps -o: the file differs from standard output"

# A refused transcript leaves the output file as it was.
printf 'earlier\n' > "$dir/drawn.dot"
printf 'not a session\n' > "$dir/bad"
run -o drawn.dot bad
[ "$status" = 1 ] || fail "refused into a file: exit status $status"
[ "$(cat "$dir/drawn.dot")" = earlier ] || fail "a refused transcript changed the output file"

# Files that cannot be opened, read or written: one line naming the file.
mkdir "$dir/locked" && chmod 0 "$dir/locked"
reading_locked="locked/x: Permission denied"
[ "$(id -u)" = 0 ] && reading_locked="locked/x: No such file or directory"
for args in "missing.log|missing.log: No such file or directory" ".|.: Is a directory" \
            "locked/x|$reading_locked" "-o locked/x/d.dot -|locked/x/d.dot: Permission denied" \
            "-o nodir/d.dot -|nodir/d.dot: No such file or directory" \
            "-o /dev/full -|/dev/full: No space left on device"; do
    [ "$(id -u)" = 0 ] && [ "${args%%|*}" = "-o locked/x/d.dot -" ] && continue
    # shellcheck disable=SC2086
    (cd "$dir" && timeout 120 "$program" ${args%%|*} < "$transcript" > "$dir/out" 2> "$dir/err")
    status=$?
    [ "$status" = 1 ] || fail "${args%%|*}: exit status $status, expected 1"
    [ "$(cat "$dir/err")" = "directed-cycles-dot: ${args#*|}" ] || fail "${args%%|*}: standard error is: $(cat "$dir/err")"
    [ -s "$dir/out" ] && fail "${args%%|*}: unexpected standard output"
done

timeout 120 "$program" --help > /dev/full 2> "$dir/err"
status=$?
[ "$status" = 1 ] || fail "--help into a full disk: exit status $status, expected 1"
[ "$(cat "$dir/err")" = "directed-cycles-dot: write error: No space left on device" ] || fail "--help into a full disk: $(cat "$dir/err")"
exit 0
