#!/usr/bin/env bash
# The command line of directed-cycles: --help and --version on standard
# output with status 0; any other argument one line on standard error,
# nothing on standard output and status 2; none of them reading a byte of
# standard input. "--" alone is no argument: the dialogue runs as without.
# usage: run_arguments.sh PROGRAM VERSION SESSION.in
set -u
program=$1
version=$2
session=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

cat > "$dir/help" << 'EOF'
Usage: directed-cycles [< FILE]
  or:  directed-cycles OPTION
Ask for the number of vertices of a directed graph, then for its edges as
pairs of vertex ids, showing all adjacency lists after each pair, until a
pair with a negative id or the end of input; then search the graph, and
report that it is a DAG or list one directed cycle it has. Everything is
read from standard input: typed at the terminal, or from a file or a pipe.

      --help     display this help and exit
      --version  output version information and exit

Example: echo '3  0 1  1 2  2 0  -1 -1' | directed-cycles

Exit status: 0 after a normal run, 1 for a negative vertex count, memory
that cannot be had, or input or output that fails, 2 for any argument but
these options.

Full documentation: man directed-cycles
EOF
cat > "$dir/version" << EOF
directed-cycles $version
Copyright (C) 2026 the directed-cycles developers.
License MIT: <https://opensource.org/licenses/MIT>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
EOF
: > "$dir/nothing"
ending="; the graph is read from standard input: directed-cycles < FILE"

# WORDS (as the shell quotes them) | STATUS | STANDARD OUTPUT | STANDARD ERROR
cases=(
    "--help|0|help|"
    "--he|0|help|"
    "--version|0|version|"
    "--v|0|version|"
    "graph.txt --help|0|help|"
    "--version --help|0|version|"
    "--help --frobnicate|0|help|"
    "graph.txt|2|nothing|extra operand 'graph.txt'"
    "-|2|nothing|extra operand '-'"
    "''|2|nothing|extra operand ''"
    "a.txt b.txt|2|nothing|extra operand 'a.txt'"
    "-- --help|2|nothing|extra operand '--help'"
    "--frobnicate|2|nothing|unrecognized option '--frobnicate'"
    "--frob=1|2|nothing|unrecognized option '--frob=1'"
    "-x|2|nothing|invalid option -- 'x'"
    "-h|2|nothing|invalid option -- 'h'"
    "--help=me|2|nothing|option '--help' doesn't allow an argument"
    "--version=2|2|nothing|option '--version' doesn't allow an argument"
    "--frobnicate --help|2|nothing|unrecognized option '--frobnicate'"
    "graph.txt --frobnicate|2|nothing|unrecognized option '--frobnicate'"
)
for case in "${cases[@]}"; do
    IFS='|' read -r words status out err <<< "$case"
    eval "args=($words)"
    # What the program leaves of its input, cat reads after it.
    { timeout 120 "$program" "${args[@]}" > "$dir/out" 2> "$dir/err"; echo $? > "$dir/status"; cat > "$dir/left"; } < "$session"
    [ "$(cat "$dir/status")" = "$status" ] || fail "$words: exit status $(cat "$dir/status"), expected $status"
    cmp -s "$dir/$out" "$dir/out" || { fail "$words: standard output is not the $out expected:"; diff "$dir/$out" "$dir/out" | head -20; }
    if [ -z "$err" ]; then
        [ -s "$dir/err" ] && fail "$words: unexpected standard error: $(cat "$dir/err")"
    else
        [ "$(cat "$dir/err")" = "directed-cycles: $err$ending" ] || fail "$words: standard error is: $(cat "$dir/err")"
        [ "$(wc -l < "$dir/err")" = 1 ] || fail "$words: not one line on standard error"
    fi
    cmp -s "$session" "$dir/left" || fail "$words: standard input was read"
done

# "--" ends the options and leaves none: the session as without arguments.
timeout 120 "$program" -- < "$session" > "$dir/out" 2> "$dir/err"
status=$?
[ "$status" = 0 ] && [ ! -s "$dir/err" ] || fail "--: exit status $status, standard error '$(cat "$dir/err")'"
cmp -s "${session%.in}.out" "$dir/out" || fail "--: the session differs from ${session%.in}.out"

# The help is output too, and checked.
for option in --help --version; do
    timeout 120 "$program" "$option" > /dev/full 2> "$dir/err"
    status=$?
    [ "$status" = 1 ] || fail "$option into a full disk: exit status $status, expected 1"
    [ "$(cat "$dir/err")" = "directed-cycles: write error: No space left on device" ] ||
        fail "$option into a full disk: $(cat "$dir/err")"
done
exit $failed
