#!/usr/bin/env python3
"""Checks of the build and of the source tree rather than of the programs.

names BUILD_DIR: every test ctest lists has a name short enough for ctest's
  line of it to fit an 80-column terminal. In a run of up to 999 tests that
  line is "NNN/NNN Test #NNN: " (19 columns), the name, " ...", and
  "   Passed    0.01 sec" (21 columns), so a name takes at most 36. (A
  test this build cannot run has the package it needs added to its name;
  that part is not counted; nor is the group's "units." before a
  GoogleTest case's own SUITE.CASE, which GoogleTest itself prints.)
bytecode BUILD_DIR: every test that runs Python runs it with -B, so that
  ctest leaves no __pycache__ beside the tests' modules.
switches SOURCE_DIR: configured with -DBUILD_TESTING=OFF the project has no
  tests and builds none; configured with the tests, building them runs no
  test binary (GoogleTest's tests are listed when ctest runs).
ninja SOURCE_DIR NINJA: the project configures with Ninja too (which refuses a
  graph with a cycle, as a target and a file of one name make) and, without
  the tests, Ninja sees every step of the build; the files the install
  gzips are made for real, the programs' compiles only planned (ninja -n).
build_types SOURCE_DIR CXX: the compile flags follow the build type asked
  for at each configure: none asked, optimized with line tables alone (-g1);
  RelWithDebInfo asked for later in the same build directory, -g without
  -g1; Debug, -g unoptimized.
without_tools SOURCE_DIR CXX GENERATOR MAKE: configured where none of the optional
  tools can be found (Python, GoogleTest, pkg-config and Graphviz, Chromium,
  bubblewrap and every program outside the build's own), the project still
  configures, and lists each test it cannot run as a skip.
values SOURCE_DIR LARGEST_DRAWING VERSION: what is written in two places
  says the same in both: the largest drawing in the README and in CMake,
  the version in debian/changelog and in CMake, and the licence in
  debian/copyright and in LICENSE.

usage: tree_test.py names|bytecode BUILD_DIR
       tree_test.py switches SOURCE_DIR
       tree_test.py ninja SOURCE_DIR NINJA
       tree_test.py build_types SOURCE_DIR CXX
       tree_test.py without_tools SOURCE_DIR CXX GENERATOR MAKE
       tree_test.py values SOURCE_DIR LARGEST_DRAWING VERSION
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

WIDEST_NAME = 80 - 19 - len(" ...") - 21


def listed_tests(build):
    # ctest lists the unit tests by running their binaries, which other tests
    # of the same run may be using: a failed listing is tried again.
    for attempt in range(3):
        shown = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            if shown.returncode == 0:
                return json.loads(shown.stdout)["tests"]
        except ValueError:
            pass
        time.sleep(1)
    sys.exit("ctest could not list the tests (status %d):\n%s%s"
             % (shown.returncode, shown.stdout.decode(errors="replace")[-2000:],
                shown.stderr.decode(errors="replace")[-2000:]))


def names(build):
    wide = []
    for test in listed_tests(build):
        name = test["name"]
        # A test this build cannot run carries the package that would run it
        # in its name, as "NAME (needs PACKAGE)": NAME itself must fit.
        if any(word.startswith("skipped: ") for word in test.get("command", [])):
            name = name.rsplit(" (", 1)[0]
        if any(word.startswith("--gtest_filter=") for word in test.get("command", [])):
            name = name.split(".", 1)[1]
        if len(name) > WIDEST_NAME:
            wide.append(name)
    for name in wide:
        print("%d columns, %d at most: %s" % (len(name), WIDEST_NAME, name))
    return 1 if wide else 0


def bytecode(build):
    faults = 0
    for test in listed_tests(build):
        command = test.get("command", [])
        if command and os.path.basename(command[0]).startswith("python") and "-B" not in command[1:2]:
            print("runs Python without -B: %s" % test["name"])
            faults += 1
    return 1 if faults else 0


def configure(source, build, *options, generator="Unix Makefiles", env=None):
    done = subprocess.run(["cmake", "-S", source, "-B", build, "-G", generator] + list(options),
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    if done.returncode != 0:
        sys.exit("cmake %s failed:\n%s" % (" ".join(options), done.stdout.decode()))


def switches(source):
    with tempfile.TemporaryDirectory() as scratch:
        without = os.path.join(scratch, "without")
        configure(source, without, "-DBUILD_TESTING=OFF")
        listed = subprocess.run(["ctest", "--test-dir", without, "-N"], stdout=subprocess.PIPE).stdout
        if b"Total Tests: 0" not in listed:
            sys.exit("with BUILD_TESTING=OFF, ctest lists:\n%s" % listed.decode())
        if os.path.exists(os.path.join(without, "tests")):
            sys.exit("with BUILD_TESTING=OFF, the tests are still built")

        configured = os.path.join(scratch, "with")
        configure(source, configured)
        rules = []
        for top, _, files in os.walk(os.path.join(configured, "tests")):
            rules += [os.path.join(top, f) for f in files if f == "build.make"]
        if not rules:
            sys.exit("the tests' build rules are missing")
        for path in rules:
            with open(path, errors="replace") as rule:
                if "GoogleTestAddTests" in rule.read():
                    sys.exit("building runs a test binary to list its tests: %s" % path)
    return 0


def ninja(source, program):
    with tempfile.TemporaryDirectory() as scratch:
        configure(source, scratch, "-DBUILD_TESTING=OFF", "-DCMAKE_MAKE_PROGRAM=" + program, generator="Ninja")
        for targets in (["-n"], ["gzipped_changelog", "manual_pages"]):
            done = subprocess.run([program, "-C", scratch] + targets, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if done.returncode != 0:
                sys.exit("ninja %s failed:\n%s" % (" ".join(targets), done.stdout.decode(errors="replace")[-3000:]))
        for made in ("packaging/changelog.gz", "man/directed-cycles.1.gz", "man/directed-cycles-dot.1.gz"):
            if not os.path.isfile(os.path.join(scratch, made)):
                sys.exit("ninja made no %s" % made)
    return 0


def compile_flags(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    main = [c["command"].split() for c in commands if c["file"].endswith("src/main.cpp")]
    if not main:
        sys.exit("compile_commands.json has no compile of src/main.cpp")
    return main[0]


def build_types(source, compiler):
    # (what is asked for, flags the compile must have, flags it must not)
    steps = [
        ([], ["-O2", "-g1"], []),
        (["-DCMAKE_BUILD_TYPE=RelWithDebInfo"], ["-O2", "-g"], ["-g1"]),
        ([], ["-O2", "-g"], ["-g1"]),  # the type asked for stays
        (["-DCMAKE_BUILD_TYPE=Debug"], ["-g"], ["-g1", "-O2"]),
    ]
    # Flags from outside (a package build's) would stand in every compile.
    own = {k: v for k, v in os.environ.items() if k not in ("CXXFLAGS", "CPPFLAGS", "CFLAGS", "LDFLAGS")}
    with tempfile.TemporaryDirectory() as scratch:
        for asked, present, absent in steps:
            configure(source, scratch, "-DBUILD_TESTING=OFF", "-DCMAKE_CXX_COMPILER=" + compiler, *asked, env=own)
            flags = compile_flags(scratch)
            wrong = [f for f in present if f not in flags] + [f for f in absent if f in flags]
            if wrong:
                sys.exit("asked for %s: %s wrong in %s" % (asked or "nothing", wrong, " ".join(flags)))
    return 0


def without_tools(source, compiler, generator, make):
    with tempfile.TemporaryDirectory() as scratch:
        # The one program the build itself needs, alone where programs are looked for.
        tools = os.path.join(scratch, "tools")
        os.mkdir(tools)
        gzip = subprocess.run(["sh", "-c", "command -v gzip"], stdout=subprocess.PIPE).stdout.decode().strip()
        os.symlink(gzip, os.path.join(tools, "gzip"))
        hidden = set(os.environ.get("PATH", "").split(os.pathsep)) | {"/usr/bin", "/bin", "/usr/local/bin",
                                                                         "/usr/sbin", "/sbin"}
        build = os.path.join(scratch, "build")
        configure(source, build, "-DCMAKE_CXX_COMPILER=" + compiler, "-DCMAKE_MAKE_PROGRAM=" + make,
                  "-DCMAKE_IGNORE_PATH=" + ";".join(sorted(p for p in hidden if p)),
                  "-DCMAKE_PROGRAM_PATH=" + tools, "-DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON",
                  "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON",
                  generator=generator)
        listed = subprocess.run(["ctest", "--test-dir", build, "-N"], stdout=subprocess.PIPE).stdout.decode()
        for needs in ("needs python3", "needs libgtest-dev", "needs graphviz", "needs bubblewrap"):
            if needs not in listed:
                sys.exit("without the tools, no test is listed as skipped for \"%s\":\n%s" % (needs, listed))
    return 0


def read(source, name):
    with open(os.path.join(source, name)) as f:
        return f.read()


def values(source, largest, version):
    faults = []
    drawing = re.findall(r"announces more than (\d+)\s+vertices", read(source, "README.md"))
    if drawing != [largest]:
        faults.append("README gives the largest drawing as %s, CMake as %s" % (drawing, largest))
    latest = re.match(r"directed-cycles \(([^)]+)\)", read(source, "debian/changelog"))
    if latest is None or latest.group(1) != version:
        faults.append("debian/changelog's latest version is not CMake's %s" % version)
    # A licence in a copyright file: each line indented, an empty one a dot.
    licence = read(source, "LICENSE")
    terms = licence[licence.index("Permission is hereby granted"):].strip()
    indented = "\n".join(" " + (line or ".") for line in terms.split("\n"))
    if not read(source, "debian/copyright").endswith("License: Expat\n" + indented + "\n"):
        faults.append("debian/copyright does not end with the terms of LICENSE")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


def main():
    case = sys.argv[1]
    if case == "names":
        return names(sys.argv[2])
    if case == "bytecode":
        return bytecode(sys.argv[2])
    if case == "switches":
        return switches(sys.argv[2])
    if case == "ninja":
        return ninja(sys.argv[2], sys.argv[3])
    if case == "build_types":
        return build_types(sys.argv[2], sys.argv[3])
    if case == "without_tools":
        return without_tools(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5])
    return values(sys.argv[2], sys.argv[3], sys.argv[4])


if __name__ == "__main__":
    sys.exit(main())
