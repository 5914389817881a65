#!/usr/bin/env bash
# check-folder.sh with GNU parallel (package parallel): AT_ONCE submissions
# at a time (default 4), each with its share of the processors for its
# sessions, C++ and Python alike. The lines come in the submissions' order.
# usage: check-parallel.sh SUBMISSIONS REPORTS
set -u
here=$(cd "$(dirname "$0")" && pwd -P)
[ $# = 2 ] || { echo "usage: check-parallel.sh SUBMISSIONS REPORTS" >&2; exit 2; }
if [ "${SANDBOX:-yes}" != no ] && ! command -v bwrap > /dev/null; then
    echo "check-parallel.sh: bwrap not found (apt-get install bubblewrap); SANDBOX=no runs the submissions unsandboxed" >&2
    exit 2
fi
AT_ONCE=${AT_ONCE:-4}
export JOBS=${JOBS:-$(( ($(nproc) + AT_ONCE - 1) / AT_ONCE ))}
# -q: each word is passed as it is, a name with blanks included; -k: in order.
printf '%s\0' "$1"/*/ | parallel --will-cite -0 -k -j "$AT_ONCE" -q "$here/check-one.sh" {} "$2"
exit 0
