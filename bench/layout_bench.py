#!/usr/bin/env python3
"""Times directed-cycles-dot in every format (DOT, --steps, --svg, --html)
on generated sessions of up to 200 vertices and 1000 edges, the worst
cases for a layout among them: one long cycle with chords (one strongly
connected box), many small strongly connected components, dense random
graphs, a DAG; and the largest drawings each engine takes: dot's
(200 vertices, 150 edges) and sfdp's (2000 vertices, 10000 edges). The goal:
every session of up to 200 vertices and 1000 edges laid out and written in
at most 5 s. Each run reads the transcript from a file and writes into a
file; the figure is the slowest of REPEATS runs, in seconds.

usage: layout_bench.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT [REPEATS]
"""
import os
import random
import subprocess
import sys
import tempfile
import time

FORMATS = [("DOT", []), ("--steps", ["--steps"]), ("--svg", ["--svg"]), ("--html", ["--html"])]


def distinct(rng, n, m, pick):
    """m distinct pairs, no loops, drawn by pick(rng, n) in the order drawn."""
    pairs, seen = [], set()
    while len(pairs) < m:
        a, b = pick(rng, n)
        if a != b and (a, b) not in seen:
            seen.add((a, b))
            pairs.append((a, b))
    return pairs


def cycle_with_chords(rng, n, m, length=None):
    """A cycle through the first length vertices (all of them by default),
    then random chords up to m edges."""
    length = length or n
    ring = [(i, (i + 1) % length) for i in range(length)]
    seen = set(ring)
    chords = [p for p in random_pairs(rng, n, m) if p not in seen]
    return ring + chords[:m - length]


def components(rng, n, m, size=8):
    """Rings of size vertices, and edges forward between them."""
    pairs = [(s + i, s + (i + 1) % min(size, n - s)) for s in range(0, n, size) for i in range(min(size, n - s))]
    pairs = [p for p in pairs if p[0] != p[1]]
    seen = set(pairs)

    def forward(r, k):
        a, b = sorted((r.randrange(k), r.randrange(k)))
        return (a, b) if a // size != b // size else (b, a)
    return pairs + [p for p in distinct(rng, n, m, forward) if p not in seen][:m - len(pairs)]


def random_pairs(rng, n, m):
    return distinct(rng, n, m, lambda r, k: (r.randrange(k), r.randrange(k)))


def dag(rng, n, m):
    return distinct(rng, n, m, lambda r, k: tuple(sorted((r.randrange(k), r.randrange(k)))))


CASES = [
    ("one cycle of 200 with 800 chords", 200, 1000, cycle_with_chords),
    ("25 rings of 8, 800 edges between", 200, 1000, components),
    ("148 vertices in rings of 4", 148, 600, lambda r, n, m: components(r, n, m, 4)),
    ("random, 200 vertices, 1000 edges", 200, 1000, random_pairs),
    ("random, 50 vertices, 1000 edges", 50, 1000, random_pairs),
    ("DAG, 200 vertices, 1000 edges", 200, 1000, dag),
    ("dot's largest: random, 60 and 150", 60, 150, random_pairs),
    ("dot's largest: one cycle of 150", 200, 150, lambda r, n, m: cycle_with_chords(r, n, m, 150)),
    ("sfdp's largest: random, 2000 and 10000", 2000, 10000, random_pairs),
    ("sfdp's largest: one cycle of 2000", 2000, 2000, cycle_with_chords),
]


def main():
    program, companion = sys.argv[1], sys.argv[2]
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    rng = random.Random(1)
    print("%-40s %8s %8s %8s %8s" % ("session (slowest of %d, s)" % repeats, "DOT", "--steps", "--svg", "--html"))
    worst = 0.0
    with tempfile.TemporaryDirectory() as work:
        transcript, out = os.path.join(work, "session.log"), os.path.join(work, "out")
        for name, n, m, make in CASES:
            pairs = make(rng, n, m)
            text = "%d\n%s -1 -1\n" % (n, "  ".join("%d %d" % p for p in pairs))
            with open(transcript, "wb") as f:
                f.write(subprocess.run([program], input=text.encode(), capture_output=True, check=True).stdout)
            figures = []
            for _, options in FORMATS:
                slowest = 0.0
                for _ in range(repeats):
                    start = time.perf_counter()
                    subprocess.run([companion] + options + ["-o", out, transcript], check=True)
                    slowest = max(slowest, time.perf_counter() - start)
                figures.append(slowest)
            if n <= 200 and m <= 1000:
                worst = max(worst, max(figures))
            print("%-40s %8.2f %8.2f %8.2f %8.2f" % ((name,) + tuple(figures)))
    print("slowest run of a session of up to 200 vertices and 1000 edges: %.2f s (goal: 5 s)" % worst)


if __name__ == "__main__":
    main()
