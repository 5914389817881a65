#!/usr/bin/env bash
# Installs the build into a temporary prefix, or unpacks the Debian package
# that CPack makes of it, and runs the installed program on one session.
# usage: run_install.sh prefix|deb BUILD_DIR SESSION.in
set -u
how=$1
build=$2
input=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$how: $*"; exit 1; }

if [ "$how" = prefix ]; then
    cmake --install "$build" --prefix "$dir/root" > "$dir/log" 2>&1 || { cat "$dir/log"; fail "install failed"; }
    root=$dir/root
else
    command -v dpkg-deb > /dev/null || { echo "dpkg-deb not found: skipped"; exit 77; }
    (cd "$build" && cpack -G DEB -B "$dir/package" > "$dir/log" 2>&1) || { cat "$dir/log"; fail "cpack failed"; }
    deb=$(ls "$dir"/package/*.deb 2> /dev/null | head -n 1)
    [ -n "$deb" ] || fail "cpack made no .deb"
    dpkg-deb -f "$deb" Package | grep -qx directed-cycles || fail "the package is not named directed-cycles"
    dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "the package names no dependencies"
    dpkg-deb -x "$deb" "$dir/root" || fail "the package does not unpack"
    root=$dir/root/usr
fi
for f in bin/directed-cycles bin/directed-cycles-dot; do
    [ -x "$root/$f" ] || fail "$f is not installed"
done
[ -f "$root/share/man/man1/directed-cycles.1" ] || fail "the manual page is not installed"
"$root/bin/directed-cycles" < "$input" > "$dir/out"
cmp -s "${input%.in}.out" "$dir/out" || fail "the installed program's output differs"
"$root/bin/directed-cycles-dot" < "$dir/out" > /dev/null || fail "the installed directed-cycles-dot refused the session"
exit 0
