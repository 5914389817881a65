#!/usr/bin/env bash
# fuzz/run.sh with a stand-in for a libFuzzer target: a fuzzer that fails
# must leave its reproducer where run.sh says, and one that passes must
# leave nothing behind.
# usage: run_fuzz_script.sh RUN_SH
set -u
run_sh=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

# The stand-in writes its reproducer as libFuzzer does: at -artifact_prefix,
# or in the working directory without one. It fails when $dir/crash exists.
cat > "$dir/transcript_fuzzer" <<STANDIN
#!/usr/bin/env bash
prefix=
for arg; do case \$arg in -artifact_prefix=*) prefix=\${arg#-artifact_prefix=} ;; esac; done
if [ -e "$dir/crash" ]; then
    printf 'the bytes that crash' > "\${prefix}crash-0123abcd"
    echo "==1== ERROR: libFuzzer: deadly signal" >&2
    exit 1
fi
echo "Done 42 runs in 1 second(s)" >&2
STANDIN
chmod +x "$dir/transcript_fuzzer"
mkdir "$dir/tmp"

TMPDIR=$dir/tmp bash "$run_sh" "$dir/transcript_fuzzer" 1 > "$dir/out" 2>&1
status=$?
[ "$status" = 0 ] || { cat "$dir/out"; fail "a passing fuzzer: exit status $status"; }
[ "$(cat "$dir/out")" = "transcript_fuzzer: Done 42 runs in 1 second(s)" ] || fail "a passing fuzzer: $(cat "$dir/out")"
[ -z "$(ls -A "$dir/tmp")" ] || fail "a passing fuzzer left $(ls -A "$dir/tmp")"

touch "$dir/crash"
TMPDIR=$dir/tmp bash "$run_sh" "$dir/transcript_fuzzer" 1 > "$dir/out" 2>&1
status=$?
[ "$status" = 1 ] || { cat "$dir/out"; fail "a failing fuzzer: exit status $status, expected 1"; }
last=$(tail -n 1 "$dir/out")
kept=${last#transcript_fuzzer failed; reproducers kept in }
[ "$kept" != "$last" ] || { cat "$dir/out"; fail "a failing fuzzer names no directory"; }
[ "$(cat "$kept/crash-0123abcd" 2>/dev/null)" = "the bytes that crash" ] ||
    { cat "$dir/out"; ls -lR "$dir/tmp"; fail "no reproducer in $kept"; }
grep -q '^== .*crash-0123abcd:$' "$dir/out" || fail "the reproducer is not shown"
exit 0
