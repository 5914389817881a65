# The Debian package, checked by lintian, installed for real, run and removed.
set -euo pipefail
(cd build && cpack -G DEB -B package)
deb=$(ls build/package/directed-cycles_*.deb)
lintian --fail-on error,warning --display-info "$deb" | tee build/lintian.log
if grep -E '^[EWI]: ' build/lintian.log; then
    echo "lintian tags left neither mended nor overridden"
    exit 1
fi
dpkg -i "$deb"
/usr/bin/directed-cycles < tests/session/cases/hint_graph_on_one_line.in | cmp - tests/session/cases/hint_graph_on_one_line.out
/usr/bin/directed-cycles < tests/session/cases/hint_graph_on_one_line.in | /usr/bin/directed-cycles-dot | dot -Tsvg > /dev/null
if command -v man > /dev/null; then man -w directed-cycles directed-cycles-dot > /dev/null; fi
[ -f /usr/share/doc/directed-cycles/copyright ]
dpkg -r directed-cycles
echo "package installed, ran and removed"
