#!/usr/bin/env bash
# directed-cycles-dot -o FILE over a FILE that is there: written into a new
# file beside it and renamed over it only once complete. A write cut short
# by a file-size limit ends with one line and status 1, and a signal ends
# the run; either way FILE is left exactly as it was and no new file stays
# behind. A complete run replaces FILE, keeping its mode, follows a
# symbolic link, and writes straight into what is no regular file. A file
# that cannot be written gets the line that says why.
# usage: run_dot_output.sh PROGRAM TRANSCRIPT CASE
set -u
program=$1
transcript=$2
case_name=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "$case_name: $*"; exit 1; }

kept='what was there before'
# FILE as it was before the run, and nothing else in the directory.
new_file() {
    mkdir -p "$dir/out"
    printf '%s\n' "$kept" > "$dir/out/$1"
}
# What the program wrote to standard error in "$dir/err", into
# "$dir/program_err": the lines of a coverage build's runtime (libgcov),
# which writes its counts at exit and names each file it cannot write or
# open, are not the program's.
program_err() {
    grep -v -e '^libgcov profiling error:' -e '^profiling:' "$dir/err" > "$dir/program_err"
}
expect_untouched() {
    [ "$(cat "$dir/out/$1")" = "$kept" ] || fail "$2: $1 changed"
    [ "$(ls -A "$dir/out")" = "$1" ] || fail "$2: files left beside $1: $(ls -A "$dir/out" | tr '\n' ' ')"
}

formats=(--dot --steps --svg --html)
if ! "$program" --svg "$transcript" > /dev/null 2>&1; then
    formats=(--dot --steps)  # a build without Graphviz
fi
# The drawing is chosen with no option at all.
option() { [ "$1" = --dot ] || printf '%s' "$1"; }

case $case_name in
cut)
    # A limit of 1 KiB, and every output larger: the write fails midway.
    for format in "${formats[@]}"; do
        size=$("$program" $(option "$format") "$transcript" | wc -c)
        [ "$size" -gt 1024 ] || fail "$format: only $size bytes, not cut by the limit"
        new_file drawing
        # A coverage build writes its counts at exit, under the same limit:
        # they go elsewhere (GCOV_PREFIX), lest the build's own be left cut
        # short, and the lines its runtime adds on failing are not the
        # program's.
        (trap '' XFSZ; ulimit -f 1; GCOV_PREFIX=$dir/counts timeout 60 "$program" $(option "$format") \
            -o "$dir/out/drawing" "$transcript" > "$dir/stdout" 2> "$dir/err")
        status=$?
        [ "$status" = 1 ] || fail "$format: exit status $status, expected 1"
        program_err
        printf 'directed-cycles-dot: %s: File too large\n' "$dir/out/drawing" | cmp -s - "$dir/program_err" ||
            fail "$format: standard error is: $(head -c 300 "$dir/err")"
        [ -s "$dir/stdout" ] && fail "$format: unexpected standard output"
        expect_untouched drawing "$format"
    done
    ;;
signal)
    # The same limit, SIGXFSZ left to end the program.
    for format in "${formats[@]}"; do
        new_file drawing
        (ulimit -f 1; exec timeout 60 "$program" $(option "$format") -o "$dir/out/drawing" "$transcript") \
            > "$dir/stdout" 2> /dev/null
        status=$?
        [ "$status" = $((128 + 25)) ] || fail "$format: exit status $status, expected SIGXFSZ's 153"
        expect_untouched drawing "$format"
    done
    ;;
missing-directory)
    timeout 60 "$program" -o "$dir/none/drawing" "$transcript" > "$dir/stdout" 2> "$dir/err"
    status=$?
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    printf 'directed-cycles-dot: %s: No such file or directory\n' "$dir/none/drawing" | cmp -s - "$dir/err" ||
        fail "standard error is: $(head -c 300 "$dir/err")"
    [ -s "$dir/stdout" ] && fail "unexpected standard output"
    [ -e "$dir/none" ] && fail "the directory was made"
    ;;
refused | no-descriptor)
    # The line names the file and the errno of what failed, and FILE is left
    # as it was: a file where a directory should be; no descriptor left for
    # the new file or a device (standard input closed, so that the loader
    # finds one free and the transcript then takes it). A coverage build's
    # runtime has no descriptor left either to open its counts with at exit:
    # those runs count nothing, and its lines saying so are set aside.
    if [ "$case_name" = refused ]; then
        cases=("$dir/out/drawing/new|Not a directory|")
    else
        # With 4, the new file is made, but standard output cannot be kept.
        cases=("$dir/out/drawing|Too many open files|3" "/dev/null|Too many open files|3"
               "$dir/out/drawing|Too many open files|4")
    fi
    new_file drawing
    for case in "${cases[@]}"; do
        IFS='|' read -r output why limit <<< "$case"
        if [ -n "$limit" ]; then
            # Only standard output and error open, whatever the test was given.
            (for fd in $(ls /proc/$BASHPID/fd); do [ "$fd" -le 2 ] || eval "exec $fd>&-"; done
             exec 0<&-; ulimit -n "$limit"; exec timeout 60 "$program" -o "$output" "$transcript") \
                > "$dir/stdout" 2> "$dir/err"
        else
            timeout 60 "$program" -o "$output" "$transcript" > "$dir/stdout" 2> "$dir/err"
        fi
        status=$?
        [ "$status" = 1 ] || fail "$output ($why): exit status $status, expected 1"
        program_err
        printf 'directed-cycles-dot: %s: %s\n' "$output" "$why" | cmp -s - "$dir/program_err" ||
            fail "$output ($why): standard error is: $(head -c 300 "$dir/err")"
        [ -s "$dir/stdout" ] && fail "$output ($why): unexpected standard output"
        expect_untouched drawing "$output ($why)"
    done
    ;;
replaced)
    for format in "${formats[@]}"; do
        "$program" $(option "$format") "$transcript" > "$dir/expected" || fail "$format: the run failed"
        # A file there keeps its mode; a new one gets 0666 less the umask.
        new_file drawing
        chmod 604 "$dir/out/drawing"
        (umask 077; timeout 60 "$program" $(option "$format") -o "$dir/out/drawing" "$transcript") ||
            fail "$format: exit status $?"
        cmp -s "$dir/expected" "$dir/out/drawing" || fail "$format: FILE is not the output"
        [ "$(stat -c %a "$dir/out/drawing")" = 604 ] || fail "$format: mode $(stat -c %a "$dir/out/drawing"), expected 604"
        (umask 027; timeout 60 "$program" $(option "$format") -o "$dir/out/new" "$transcript") ||
            fail "$format: exit status $?"
        [ "$(stat -c %a "$dir/out/new")" = 640 ] || fail "$format: a new file's mode $(stat -c %a "$dir/out/new"), expected 640"
        # A symbolic link stays one, and the file it points at is replaced.
        ln -s drawing "$dir/out/link"
        printf '%s\n' "$kept" > "$dir/out/drawing"
        timeout 60 "$program" $(option "$format") -o "$dir/out/link" "$transcript" || fail "$format: exit status $?"
        [ -L "$dir/out/link" ] || fail "$format: the link was replaced"
        cmp -s "$dir/expected" "$dir/out/drawing" || fail "$format: the file linked to is not the output"
        [ "$(ls -A "$dir/out" | tr '\n' ' ')" = "drawing link new " ] ||
            fail "$format: files left beside: $(ls -A "$dir/out" | tr '\n' ' ')"
        rm -r "$dir/out"
    done
    # What is no regular file is written into, never replaced.
    mkfifo "$dir/fifo"
    cat "$dir/fifo" > "$dir/from_fifo" &
    timeout 60 "$program" -o "$dir/fifo" "$transcript" || fail "into a FIFO: exit status $?"
    wait
    "$program" "$transcript" | cmp -s - "$dir/from_fifo" || fail "the FIFO did not carry the drawing"
    [ -p "$dir/fifo" ] || fail "the FIFO was replaced"
    timeout 60 "$program" -o /dev/null "$transcript" || fail "into /dev/null: exit status $?"
    [ -c /dev/null ] || fail "/dev/null is no longer a device"
    [ "$(ls -A /dev | grep -c '^\.directed-cycles-dot')" = 0 ] || fail "a new file was left in /dev"
    ;;
*)
    fail "unknown case"
    ;;
esac
exit 0
