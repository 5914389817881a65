#!/usr/bin/env bash
# Checks one submission, a folder holding cycles.cpp or cycles.py, and
# prints one line: its name, the checker's exit status (0 every session
# agrees, 1 one does not, 2 not checked, 3 no report written), and for a
# submission not checked, why. Its build and its report go into
# REPORTS/NAME/, which must lie outside the submissions' folder: a
# submission's code never writes, or finds, its own grade there.
# usage: check-one.sh SUBMISSION REPORTS
set -u
CHECK=${CHECK:-directed-cycles-check}
CXX=${CXX:-g++}
PYTHON=${PYTHON:-python3}
TIMEOUT=${TIMEOUT:-5}
SANDBOX=${SANDBOX:-yes}
[ $# = 2 ] || { echo "usage: check-one.sh SUBMISSION REPORTS" >&2; exit 2; }
sub=$(cd "$1" && pwd -P) || exit 2
name=$(basename "$sub")
out=$(realpath -m -- "$2/$name")
case $out/ in "$(dirname "$sub")"/*)
    echo "$name 2 reports inside the submissions' folder: keep them elsewhere"; exit 2;;
esac
sandbox=
if [ "$SANDBOX" != no ]; then
    sandbox=--sandbox
    # The sandbox has a private, empty /tmp: a program there is not seen.
    case $sub/ in /tmp/*)
        echo "$name 2 under /tmp, which the sandbox hides: keep submissions elsewhere"; exit 2;;
    esac
    case $out/ in /tmp/*)
        echo "$name 2 reports under /tmp, which the sandbox hides: keep them elsewhere"; exit 2;;
    esac
fi
mkdir -p "$out" || exit 2
rm -f "$out/cycles" "$out/report.json"
if [ -f "$sub/cycles.cpp" ]; then
    # The same flags for everyone; a build is bounded in time, not contained.
    if ! timeout 120 "$CXX" -O2 -std=c++17 -fdiagnostics-color=never -o "$out/cycles" "$sub/cycles.cpp" \
        > "$out/build.log" 2>&1; then
        echo "$name 2 does not build: $out/build.log"; exit 2
    fi
    cmd=("$out/cycles")
elif [ -f "$sub/cycles.py" ]; then
    cmd=("$PYTHON" "$sub/cycles.py")
else
    echo "$name 2 holds no cycles.cpp or cycles.py"; exit 2
fi
"$CHECK" $sandbox ${JOBS:+--jobs="$JOBS"} --timeout="$TIMEOUT" --format=json -o "$out/report.json" \
    -- "${cmd[@]}" 2> "$out/check.log"
status=$?
if [ "$status" -ge 2 ]; then
    echo "$name $status not checked: $out/check.log"
else
    echo "$name $status"
fi
exit "$status"
