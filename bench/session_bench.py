#!/usr/bin/env python3
"""Times whole sessions of the program against the floor its output sets:
`cat` writing the same expected bytes, and line_writer writing them one
line per write call (what a program that flushes every line end costs).

Two sessions: a path of 2000 vertices closed into a cycle, all pairs on one
line; and 500 vertices with 5000 random pairs, one pair a line. Both are
timed with the output going to a file, and the first also into a pipe read
by `cat > /dev/null`, and with its input coming through a pipe from `cat`,
before whose every read the program flushes its output. The expected output
comes from the dialogue model in tests/model, and the program's output is
checked against it before anything is timed.

The runs of the program and of its references follow each other in a
random order, round after round; a ratio is the median of the rounds'
ratios, with the smallest and largest beside it, since the machine's speed
drifts far more between minutes than within one round. The program's peak
resident memory is taken in one more run, by GNU time (Debian: time), where
it is installed.

Given a second build of the program (OTHER, say the one before a change),
it runs in the same rounds, beside the first, and each row gives its time
and its ratio to cat as well, with its peak memory.

usage: session_bench.py PROGRAM LINE_WRITER [RUNS [OTHER]]   (9 rounds by default)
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


def into_file(command, stdin_path, out_path):
    """Seconds the command takes writing to a file."""
    with open(stdin_path, "rb") as stdin, open(out_path, "wb") as out:
        start = time.perf_counter()
        subprocess.run(command, stdin=stdin, stdout=out, check=True)
        return time.perf_counter() - start


def peak_memory(command, stdin_path, out_path):
    """The command's peak resident memory in MiB, as a string; "-" without
    GNU time. Taken by a small process of its own, since a child forked from
    this one would count this one's memory as its own."""
    gnu_time = "/usr/bin/time"
    if not os.access(gnu_time, os.X_OK):
        return "-"
    report = out_path + ".memory"
    with open(stdin_path, "rb") as stdin, open(out_path, "wb") as out:
        subprocess.run([gnu_time, "-f", "%M", "-o", report] + command, stdin=stdin, stdout=out, check=True)
    with open(report) as f:
        return "%.1f" % (int(f.read().split()[-1]) / 1024)


def from_pipe(command, stdin_path, out_path):
    """Seconds the command takes writing to a file, its input piped from cat."""
    with open(out_path, "wb") as out:
        start = time.perf_counter()
        feeder = subprocess.Popen(["cat", stdin_path], stdout=subprocess.PIPE)
        subprocess.run(command, stdin=feeder.stdout, stdout=out, check=True)
        feeder.stdout.close()
        if feeder.wait() != 0:
            sys.exit("cat failed feeding %s" % command[0])
        return time.perf_counter() - start


def into_pipe(command, stdin_path):
    """Seconds until the command and `cat > /dev/null` reading it have both ended."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as null:
        start = time.perf_counter()
        reader = subprocess.Popen(["cat"], stdin=subprocess.PIPE, stdout=null)
        writer = subprocess.Popen(command, stdin=stdin, stdout=reader.stdin)
        reader.stdin.close()
        if writer.wait() != 0 or reader.wait() != 0:
            sys.exit("%s: failed writing into a pipe" % command[0])
        return time.perf_counter() - start


def summary(ratios):
    return "%.2f (%.2f to %.2f)" % (statistics.median(ratios), min(ratios), max(ratios))


def main():
    program, writer = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    other = sys.argv[4] if len(sys.argv) > 4 else None
    began = time.perf_counter()
    rng = random.Random()
    work = tempfile.mkdtemp(prefix="session-bench-")
    input_path = os.path.join(work, "in")
    expected_path = os.path.join(work, "expected")
    out_path = os.path.join(work, "out")
    print("%d rounds\n" % runs)
    heading = "| session | MB | lines | into | program (s) | cat (s) | program / cat | program / line_writer | peak memory (MiB) |"
    if other:
        heading += " other (s) | other / cat | other's peak memory (MiB) |"
    print(heading)
    print("|---" * heading.count(" |") + "|")
    sessions = (("path of 2000, one line", path_session(), True),
                ("500 vertices, 5000 pairs", random_session(), False))
    for name, data, piped in sessions:
        expected, _ = dialogue_model.run(data)
        with open(input_path, "wb") as f:
            f.write(data)
        with open(expected_path, "wb") as f:
            f.write(expected)
        for checked in [program] + ([other] if other else []):
            into_file([checked], input_path, out_path)
            with open(out_path, "rb") as f:
                if f.read() != expected:
                    sys.exit("%s: %s's output differs from the model's" % (name, checked))

        sides = {
            "program": lambda: into_file([program], input_path, out_path),
            "cat": lambda: into_file(["cat", expected_path], os.devnull, out_path),
            "line_writer": lambda: into_file([writer, expected_path], os.devnull, out_path),
        }
        if other:
            sides["other"] = lambda: into_file([other], input_path, out_path)
        times = {side: [] for side in sides}
        for _ in range(runs):
            order = list(sides)
            rng.shuffle(order)
            for side in order:
                times[side].append(sides[side]())
        ours, cat, lines = times["program"], times["cat"], times["line_writer"]
        row = "| %s | %.1f | %d | file | %.3f | %.3f | %s | %s | %s |" % (
            name, len(expected) / 1e6, expected.count(b"\n"), statistics.median(ours),
            statistics.median(cat), summary([a / b for a, b in zip(ours, cat)]),
            summary([a / b for a, b in zip(ours, lines)]), peak_memory([program], input_path, out_path))
        if other:
            row += " %.3f | %s | %s |" % (statistics.median(times["other"]),
                                          summary([a / b for a, b in zip(times["other"], cat)]),
                                          peak_memory([other], input_path, out_path))
        print(row)

        if piped:
            def sided(timed_program, timed_cat, label, into):
                """Runs the programs and cat in a random order, round after round, and prints a row."""
                programs = [program] + ([other] if other else [])
                samples = {side: [] for side in programs + ["cat"]}
                for _ in range(runs):
                    order = programs + ["cat"]
                    rng.shuffle(order)
                    for side in order:
                        samples[side].append(timed_cat() if side == "cat" else timed_program(side))
                cat = samples["cat"]
                row = "| %s | %.1f | %d | %s | %.3f | %.3f | %s | | |" % (
                    label, len(expected) / 1e6, expected.count(b"\n"), into, statistics.median(samples[program]),
                    statistics.median(cat), summary([a / b for a, b in zip(samples[program], cat)]))
                if other:
                    row += " %.3f | %s | |" % (statistics.median(samples[other]),
                                               summary([a / b for a, b in zip(samples[other], cat)]))
                print(row)

            sided(lambda side: into_pipe([side], input_path), lambda: into_pipe(["cat", expected_path], os.devnull),
                  name, "pipe")
            sided(lambda side: from_pipe([side], input_path, out_path),
                  lambda: into_file(["cat", expected_path], os.devnull, out_path), name + ", input piped", "file")
    for f in os.listdir(work):
        os.remove(os.path.join(work, f))
    os.rmdir(work)
    print("\nThe benchmark took %.0f s." % (time.perf_counter() - began))


if __name__ == "__main__":
    main()
