#!/usr/bin/env bash
# Formats the manual pages with groff (every warning on) or lints them with
# mandoc: neither may say a word. Each page must name the project's version.
# usage: run_man.sh groff|mandoc CHECKER VERSION PAGE...
set -u
how=$1
checker=$2
version=$3
shift 3
for page in "$@"; do
    if [ "$how" = groff ]; then
        out=$("$checker" -man -ww -z "$page" 2>&1)
    else
        out=$("$checker" -Tlint "$page" 2>&1)
    fi
    status=$?
    [ "$status" = 0 ] && [ -z "$out" ] || { echo "$out"; echo "$page: $how status $status"; exit 1; }
    head -n 1 "$page" | grep -qF "\"directed-cycles $version\"" || { echo "$page: no version $version in .TH"; exit 1; }
done
