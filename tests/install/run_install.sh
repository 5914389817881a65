#!/usr/bin/env bash
# Installs the build into a temporary prefix and removes it again, or
# unpacks the Debian package that CPack makes of it, and runs the installed
# programs on one session; or runs lintian on that package. No run touches
# BUILD_DIR/install_manifest.txt, which belongs to whoever installs by hand.
# usage: run_install.sh prefix|prefix-in-use|deb|lintian BUILD_DIR SESSION.in [LINTIAN [UNFORTIFIED_TAG]]
set -u
how=$1
build=$2
input=$3
lintian=${4:-lintian}
unfortified=${5:-}  # lintian's tag for a build that is not fortified, to be let pass
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$how: $*"; exit 1; }

manifest=$build/install_manifest.txt
manifest_before=$(cat "$manifest" 2> /dev/null || echo none)

# Makes the package in $dir/package and sets deb to its path. Without
# dpkg-shlibdeps (gone since the build was configured) it could name no
# dependencies: skipped.
make_package() {
    command -v dpkg-shlibdeps > /dev/null || { echo "dpkg-shlibdeps not found (Debian: dpkg-dev): skipped"; exit 77; }
    (cd "$build" && cpack -G DEB -B "$dir/package" > "$dir/log" 2>&1) || { cat "$dir/log"; fail "cpack failed"; }
    deb=$(ls "$dir"/package/*.deb 2> /dev/null | head -n 1)
    [ -n "$deb" ] || fail "cpack made no .deb"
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
deb)
    make_package
    dpkg-deb -f "$deb" Package | grep -qx directed-cycles || fail "the package is not named directed-cycles"
    dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "the package names no dependencies"
    dpkg-deb -x "$deb" "$dir/root" || fail "the package does not unpack"
    [ -f "$dir/root/usr/share/lintian/overrides/directed-cycles" ] || fail "the lintian overrides are not packaged"
    root=$dir/root/usr
    ;;
lintian)
    make_package
    "$lintian" --fail-on error,warning --display-info ${unfortified:+--suppress-tags "$unfortified"} "$deb" > "$dir/lintian" 2>&1 ||
        { cat "$dir/lintian"; fail "lintian found faults"; }
    grep -E '^[EWIP]: ' "$dir/lintian" && fail "lintian tags left neither mended nor overridden"
    [ "$(cat "$manifest" 2> /dev/null || echo none)" = "$manifest_before" ] || fail "install_manifest.txt changed"
    exit 0
    ;;
esac

for f in bin/directed-cycles bin/directed-cycles-dot; do
    [ -x "$root/$f" ] || fail "$f is not installed"
done
for f in share/man/man1/directed-cycles.1.gz share/man/man1/directed-cycles-dot.1.gz share/doc/directed-cycles/changelog.gz; do
    gzip -t "$root/$f" 2> /dev/null || fail "$f is not installed, or not gzipped"
done
grep -q 'Permission is hereby granted' "$root/share/doc/directed-cycles/copyright" || fail "the licence is not installed"
"$root/bin/directed-cycles" < "$input" > "$dir/out"
cmp -s "${input%.in}.out" "$dir/out" || fail "the installed program's output differs"
"$root/bin/directed-cycles-dot" < "$dir/out" > /dev/null || fail "the installed directed-cycles-dot refused the session"

if [ "$how" != deb ]; then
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
