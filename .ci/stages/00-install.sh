# Installs whatever of the packages below a fresh Debian machine lacks.
set -euo pipefail
packages=(g++ g++-multilib cmake libgtest-dev python3 valgrind groff-base graphviz libgraphviz-dev
          chromium chromium-driver python3-selenium pkg-config fonts-liberation2 dpkg-dev lintian mandoc
          libbenchmark-dev libboost-graph-dev clang libc++-dev libc++abi-dev strace util-linux
          eslint node-v8-compile-cache python3-tinycss2 poppler-utils ninja-build gcovr bubblewrap parallel)
missing=()
need_all() {  # need_all PACKAGE...: notes each PACKAGE dpkg does not have
    for package in "$@"; do
        dpkg -s "$package" > /dev/null 2>&1 || missing+=("$package")
    done
}
install_missing() {
    if [ ${#missing[@]} -gt 0 ]; then
        echo "installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        [ -n "${updated:-}" ] || apt-get update
        updated=1
        apt-get install -y "${missing[@]}"
        missing=()
    fi
}
need_all "${packages[@]}"
# The package stage: dpkg-buildpackage's debhelper, and man to read the pages.
need_all debhelper man-db
install_missing
# The fuzzers and LeakSanitizer under clang need the runtime of the clang
# installed, whatever its version.
clang_major=$(clang -dumpversion | cut -d. -f1)
need_all "libclang-rt-$clang_major-dev"
install_missing
# The page's accessibility test takes axe-core from npm, at the version
# pinned in tests/walk/package-lock.json.
if command -v npm > /dev/null; then
    (cd tests/walk && npm ci --no-audit --no-fund)
fi
