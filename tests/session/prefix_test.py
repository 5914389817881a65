#!/usr/bin/env python3
"""Cuts each given session's input at every byte and runs the program on each
prefix: every run must end by itself with status 0 and with the report's
verdict as its last line.

usage: prefix_test.py PROGRAM SESSION.in...
"""
import re
import subprocess
import sys

DAG = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)"
BECAUSE = "... because I found least one cycle: "


def verdict_problem(out):
    lines = out.split("\n")
    if lines[-1] != "" or len(lines) < 3:
        return "the output does not end with a line end"
    last, before = lines[-2], lines[-3]
    if last == DAG:
        return None
    if before == BECAUSE and re.fullmatch(r"(\d+, )+", last):
        return None
    return "the last line is %r" % last


def main():
    program = sys.argv[1]
    runs = 0
    for path in sys.argv[2:]:
        data = open(path, "rb").read()
        for cut in range(len(data) + 1):
            prefix = data[:cut]
            try:
                got = subprocess.run([program], input=prefix, capture_output=True, timeout=10)
            except subprocess.TimeoutExpired:
                sys.exit("%s cut at byte %d: no end within 10 s" % (path, cut))
            problem = None if got.returncode == 0 else "exit status %d" % got.returncode
            problem = problem or verdict_problem(got.stdout.decode())
            if problem:
                sys.exit("%s cut at byte %d (%r): %s" % (path, cut, prefix, problem))
            runs += 1
    print("%d prefixes end with a verdict" % runs)


if __name__ == "__main__":
    main()
