#!/usr/bin/env bash
# Checks every submission of a folder, one after the other, each with all
# the processors for its sessions: SUBMISSIONS/NAME/ holds cycles.cpp (built
# with g++ -O2) or cycles.py (run with python3). Prints a line per
# submission, its name and the checker's real exit status; each report is
# REPORTS/NAME/report.json. Each submission runs under --sandbox
# (bubblewrap); where bubblewrap is missing it stops, unless SANDBOX=no
# says to run the submissions with your own rights.
# usage: check-folder.sh SUBMISSIONS REPORTS
set -u
here=$(dirname "$0")
[ $# = 2 ] || { echo "usage: check-folder.sh SUBMISSIONS REPORTS" >&2; exit 2; }
if [ "${SANDBOX:-yes}" != no ] && ! command -v bwrap > /dev/null; then
    echo "check-folder.sh: bwrap not found (apt-get install bubblewrap); SANDBOX=no runs the submissions unsandboxed" >&2
    exit 2
fi
for s in "$1"/*/; do
    "$here/check-one.sh" "$s" "$2"
done
exit 0
