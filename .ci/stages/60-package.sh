# The Debian package, built once by the suite's own package test
# (install.package, which no other stage runs): source and binary packages
# built by dpkg-buildpackage from a copy of the tree, in a scratch
# directory, at a fortify level given from outside, with the test suite run
# during the build; lintian on the .changes; the .deb unpacked and its
# programs run. Then here the .deb installed for real, the three programs
# and the autopkgtest run on a session, the manual page read, and the
# package removed, leaving none of its files.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
version=$(dpkg-parsechangelog -S Version)
cmake -S . -B build-package -DDIRECTED_CYCLES_PACKAGE_TEST=ON > /dev/null
DIRECTED_CYCLES_PACKAGE_WITH_TESTS=1 DIRECTED_CYCLES_PACKAGE_KEEP=$scratch \
    ctest --test-dir build-package -R '^install\.package$' --output-on-failure | tee build-package/package_test.log
grep -q 'install\.package .*Passed' build-package/package_test.log || { echo "install.package did not pass"; exit 1; }

# Another CI run on the machine may hold dpkg's lock for a while.
apt-get install -y -o DPkg::Lock::Timeout=600 "$(ls "$scratch"/directed-cycles_"${version}"_*.deb)"
sh debian/tests/session
/usr/bin/directed-cycles < tests/session/cases/hint_graph_on_one_line.in | /usr/bin/directed-cycles-dot | dot -Tsvg > /dev/null
/usr/bin/directed-cycles --help > "$scratch/help"
grep -qx 'Full documentation: man directed-cycles' "$scratch/help"
man directed-cycles > "$scratch/page"
grep -q 'directed-cycles --help' "$scratch/page"
man directed-cycles-dot > /dev/null
/usr/bin/directed-cycles-check -- /usr/bin/directed-cycles > /dev/null
/usr/bin/directed-cycles-check --help | grep -q '^Usage: directed-cycles-check '
man directed-cycles-check > "$scratch/check-page"
grep -q 'CONTAINMENT' "$scratch/check-page"
dpkg -r directed-cycles
left=$(dpkg -L directed-cycles 2> /dev/null || true)
[ -z "$left" ] || { echo "dpkg still knows of: $left"; exit 1; }
for f in /usr/bin/directed-cycles /usr/bin/directed-cycles-dot /usr/bin/directed-cycles-check \
         /usr/share/man/man1/directed-cycles.1.gz /usr/share/man/man1/directed-cycles-dot.1.gz \
         /usr/share/man/man1/directed-cycles-check.1.gz /usr/share/doc/directed-cycles; do
    [ ! -e "$f" ] || { echo "removing the package left $f"; exit 1; }
done
echo "package built with its tests, installed, ran and removed"
