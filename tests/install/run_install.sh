#!/usr/bin/env bash
# Installs the build into a temporary prefix and removes it again, or builds
# the Debian source and binary packages from a scratch copy of the source
# tree (without their tests, unless asked) with dpkg-buildpackage, checks them with
# lintian and unpacks the binary one; then runs the installed programs on
# one session. No run touches BUILD_DIR/install_manifest.txt, which belongs
# to whoever installs by hand, nor writes anything beside the source tree.
# usage: run_install.sh prefix|prefix-in-use BUILD_DIR SESSION.in
#        run_install.sh package BUILD_DIR SESSION.in SOURCE_DIR VERSION
set -u
how=$1
build=$2
input=$3
source=${4:-}
version=${5:-}
# Beside the build, not under /tmp: the package's own test suite runs
# the checker's sandbox, whose /tmp is a private one that hides the tree.
dir=$(mktemp -d -p "$PWD")
trap 'rm -rf "$dir"' EXIT
# Readable by all: as root, the checker runs the program it checks (the
# installed directed-cycles, here) as nobody.
chmod 0755 "$dir"
fail() { echo "$how: $*"; exit 1; }

manifest=$build/install_manifest.txt
manifest_before=$(cat "$manifest" 2> /dev/null || echo none)

# Copies the source tree into $dir/directed-cycles-VERSION, where
# dpkg-buildpackage writes its outputs beside it, in $dir: what git tracks
# or would track, as it stands, or, out of git, all but the build directory.
copy_source() {
    copy=$dir/directed-cycles-$version
    mkdir "$copy"
    if git -C "$source" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
        (cd "$source" && git ls-files -z --cached --others --exclude-standard |
            tar --null -T - --ignore-failed-read -cf -) | tar -C "$copy" -xf -
    else
        tar -C "$source" --exclude="./$(realpath --relative-to="$source" "$build")" -cf - . | tar -C "$copy" -xf -
    fi || fail "the source tree could not be copied"
}

# The prefix cases: into a prefix (and its parent) that do not exist yet, or
# into one that holds, as a fresh /usr/local does, empty bin/ and share/man/
# and a link man -> share/man, which must all be left as they were.
case $how in
prefix|prefix-in-use)
    if [ "$how" = prefix-in-use ]; then
        mkdir -p "$dir/parent/root/bin" "$dir/parent/root/share/man"
        ln -s share/man "$dir/parent/root/man"
    fi
    (cd "$dir/parent/root" 2> /dev/null && find . | LC_ALL=C sort) > "$dir/before"
    # A component install writes install_manifest_directed-cycles.txt.
    cmake --install "$build" --component directed-cycles --prefix "$dir/parent/root" > "$dir/log" 2>&1 ||
        { cat "$dir/log"; fail "install failed"; }
    root=$dir/parent/root
    ;;
package)
    copy_source
    # Without its tests; with them (their suite run by the package's build)
    # where DIRECTED_CYCLES_PACKAGE_WITH_TESTS is set, as CI's package stage
    # sets it, which then takes the packages from DIRECTED_CYCLES_PACKAGE_KEEP.
    if [ -n "${DIRECTED_CYCLES_PACKAGE_WITH_TESTS:-}" ]; then
        options="parallel=$(nproc)" profile=
    else
        options="nocheck parallel=3" profile=-Pnocheck
    fi
    # Build dependencies missing here would fail the build: skipped.
    (cd "$copy" && dpkg-checkbuilddeps $profile) > "$dir/log" 2>&1 || { cat "$dir/log"; echo "skipped"; exit 77; }
    # Fortified at a level of the distribution's choosing, other than the
    # one the build takes by itself.
    (cd "$copy" && DEB_BUILD_OPTIONS="$options" DEB_CPPFLAGS_SET="-Wdate-time -D_FORTIFY_SOURCE=3" \
        dpkg-buildpackage -us -uc $profile) > "$dir/log" 2>&1 ||
        { tail -n 40 "$dir/log"; fail "dpkg-buildpackage failed"; }
    changes=$dir/directed-cycles_${version}_$(dpkg --print-architecture).changes
    deb=$(ls "$dir"/directed-cycles_"${version}"_*.deb 2> /dev/null | head -n 1)
    for f in "$changes" "$dir/directed-cycles_$version.dsc" "$dir/directed-cycles_$version.tar.xz" "$deb"; do
        [ -f "$f" ] || fail "dpkg-buildpackage made no ${f#"$dir"/}"
    done
    # Each compile command of the programs defines _FORTIFY_SOURCE once, as
    # given (the tests' cases compile unoptimized and unfortified).
    compiles=$(grep -E '^/usr/bin/c\+\+ .* -c ' "$dir/log" | grep -v -F -- " -c $copy/tests/")
    [ -n "$compiles" ] || fail "the build log shows no compile command"
    unfortified=$(echo "$compiles" | grep -v -- ' -D_FORTIFY_SOURCE=3 ')
    [ -z "$unfortified" ] || { echo "$unfortified" | head -n 2; fail "a compile command lacks the level given"; }
    twice=$(echo "$compiles" | grep -E -- '_FORTIFY_SOURCE.*_FORTIFY_SOURCE')
    [ -z "$twice" ] || { echo "$twice" | head -n 2; fail "a compile command sets _FORTIFY_SOURCE twice"; }
    lintian --fail-on error,warning --display-info "$changes" > "$dir/lintian" 2>&1 ||
        { cat "$dir/lintian"; fail "lintian found faults"; }
    grep -E '^[EWIP]: ' "$dir/lintian" && fail "lintian tags left neither mended nor overridden"
    [ "$(dpkg-deb -f "$deb" Package)" = directed-cycles ] || fail "the package is not named directed-cycles"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
    dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "the package names no dependencies"
    dpkg-deb -x "$deb" "$dir/root" || fail "the package does not unpack"
    [ -f "$dir/root/usr/share/lintian/overrides/directed-cycles" ] || fail "the lintian overrides are not packaged"
    if [ -n "${DIRECTED_CYCLES_PACKAGE_WITH_TESTS:-}" ]; then
        grep -q '^100% tests passed' "$dir/log" || fail "the package's build ran no tests, or not all passed"
    fi
    if [ -n "${DIRECTED_CYCLES_PACKAGE_KEEP:-}" ]; then
        cp "$dir"/directed-cycles_* "$DIRECTED_CYCLES_PACKAGE_KEEP"/ || fail "the packages could not be kept"
    fi
    root=$dir/root/usr
    ;;
esac

for f in bin/directed-cycles bin/directed-cycles-dot bin/directed-cycles-check; do
    [ -x "$root/$f" ] || fail "$f is not installed"
done
for f in share/man/man1/directed-cycles.1.gz share/man/man1/directed-cycles-dot.1.gz share/man/man1/directed-cycles-check.1.gz \
         share/doc/directed-cycles/changelog.gz; do
    gzip -t "$root/$f" 2> /dev/null || fail "$f is not installed, or not gzipped"
done
grep -q 'Permission is hereby granted' "$root/share/doc/directed-cycles/copyright" || fail "the licence is not installed"
"$root/bin/directed-cycles" < "$input" > "$dir/out"
cmp -s "${input%.in}.out" "$dir/out" || fail "the installed program's output differs"
"$root/bin/directed-cycles-dot" < "$dir/out" > /dev/null || fail "the installed directed-cycles-dot refused the session"
# The installed checker finds the directed-cycles installed beside it (no
# address space limit: a build under AddressSanitizer needs terabytes of it).
"$root/bin/directed-cycles-check" -j 2 --memory=0 -- "$root/bin/directed-cycles" > "$dir/check" ||
    fail "the installed directed-cycles-check does not agree with its directed-cycles: $(tail -n 3 "$dir/check")"

if [ "$how" != package ]; then
    own=$dir/install_manifest_own.txt
    cp "$build/install_manifest_directed-cycles.txt" "$own"
    cp "$build/install_directories_directed-cycles.txt" "$dir/install_directories_own.txt" ||
        fail "the install recorded no directories"
    grep -v "^$root/" "$own" && fail "the install's manifest lists files outside its prefix"
    [ "$(grep -c . "$own")" -ge 6 ] || fail "the install's manifest lists too little"
    cmake -DMANIFEST="$own" -P "$(dirname "$0")/../../packaging/uninstall.cmake" > "$dir/log" 2>&1 ||
        { cat "$dir/log"; fail "uninstall failed"; }
    if [ "$how" = prefix ]; then
        [ ! -e "$dir/parent" ] || fail "uninstall left $(find "$dir/parent")"
    else
        (cd "$root" && find . | LC_ALL=C sort) > "$dir/after"
        cmp -s "$dir/before" "$dir/after" || { diff "$dir/before" "$dir/after"; fail "uninstall did not leave the prefix as it was"; }
        [ "$(readlink "$root/man")" = share/man ] || fail "the link man -> share/man is gone or changed"
    fi
fi
[ "$(cat "$manifest" 2> /dev/null || echo none)" = "$manifest_before" ] || fail "install_manifest.txt changed"
exit 0
