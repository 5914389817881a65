#!/usr/bin/env python3
"""Times whole sessions of the program against the floor that its output
sets: line_writer writes the same expected output one line per write call,
as a program that flushes every line end must. Both write to a file.

Two sessions: a path of 2000 vertices closed into a cycle, all pairs on one
line; and 500 vertices with 5000 random pairs, one pair a line. The expected
output comes from the dialogue model in tests/model, and the program's
output is checked against it before anything is timed.

usage: session_bench.py PROGRAM LINE_WRITER [RUNS]   (9 runs by default)
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "model"))
import dialogue_model  # noqa: E402


def path_session():
    pairs = " ".join("%d %d" % (v, v + 1) for v in range(1999))
    return ("2000\n%s 1999 0 -1 -1\n" % pairs).encode()


def random_session():
    rng = random.Random(5)
    lines = ["500"] + ["%d %d" % (rng.randrange(500), rng.randrange(500)) for _ in range(5000)]
    return ("\n".join(lines) + "\n-1 -1\n").encode()


def timed(command, stdin_path, out_path):
    with open(stdin_path, "rb") as stdin, open(out_path, "wb") as out:
        start = time.perf_counter()
        subprocess.run(command, stdin=stdin, stdout=out, check=True)
        return time.perf_counter() - start


def main():
    program, writer = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    work = tempfile.mkdtemp(prefix="session-bench-")
    print("| session | lines | program (s) | writer (s) | program / writer |")
    print("|---|---|---|---|---|")
    for name, data in (("path of 2000, one line", path_session()), ("500 vertices, 5000 pairs", random_session())):
        expected, _ = dialogue_model.run(data)
        input_path = os.path.join(work, "in")
        expected_path = os.path.join(work, "expected")
        out_path = os.path.join(work, "out")
        with open(input_path, "wb") as f:
            f.write(data)
        with open(expected_path, "wb") as f:
            f.write(expected)
        timed([program], input_path, out_path)
        with open(out_path, "rb") as f:
            if f.read() != expected:
                sys.exit("%s: the program's output differs from the model's" % name)
        # Each run of the program is paired with a run of the writer just
        # after it, and the ratio is the median of the pairs' ratios: the
        # machine's speed drifts far more between minutes than within one.
        ours, floor = [], []
        for _ in range(runs):
            ours.append(timed([program], input_path, out_path))
            floor.append(timed([writer, expected_path], "/dev/null", out_path))
        p, w = statistics.median(ours), statistics.median(floor)
        ratio = statistics.median(a / b for a, b in zip(ours, floor))
        print("| %s | %d | %.3f | %.3f | %.2f |" % (name, expected.count(b"\n"), p, w, ratio))
    for f in os.listdir(work):
        os.remove(os.path.join(work, f))
    os.rmdir(work)


if __name__ == "__main__":
    main()
