# rerun-failed.sh BUILD [CTEST OPTION...]: after a ctest run in BUILD that
# failed, its failed tests once more, two at a time, each with its output.
# Six stages share the machine, and a test that timed a busy moment passes
# alone; one that fails again fails the stage. Either way the tests that
# failed are named, so that a flaky one is seen and mended.
set -euo pipefail
build=$1
shift
failed=$build/Testing/Temporary/LastTestsFailed.log
if [ ! -s "$failed" ]; then
    echo "== no failed test to run again: the run failed before its tests"
    exit 1
fi
names=$(cut -d: -f2 "$failed" | tr '\n' ' ')
echo "== failed once, run again: $names"
ctest --test-dir "$build" --rerun-failed --output-on-failure -j 2 "$@"
echo "== flaky, passed when run again: $names"
