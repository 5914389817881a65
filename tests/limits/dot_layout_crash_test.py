#!/usr/bin/env python3
"""Ends the child process that lays a drawing out by a signal, as a crash
inside Graphviz would end it: directed-cycles-dot --svg -o FILE must still
end with its one line naming the signal and status 1, nothing on standard
output, and FILE exactly as it was.

usage: dot_layout_crash_test.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

KEPT = b"what was there before\n"

# Signals no sanitizer catches, each as strsignal names it.
CASES = [
    (signal.SIGABRT, "Aborted"),
    (signal.SIGKILL, "Killed"),
    (signal.SIGTERM, "Terminated"),
]


def children(pid):
    """The processes whose parent is pid."""
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            return [int(child) for child in f.read().split()]
    except FileNotFoundError:
        pass  # a kernel without CONFIG_PROC_CHILDREN
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid:
                found.append(int(entry))
    return found


def main():
    program, companion = sys.argv[1], sys.argv[2]
    # 300 vertices and 900 edges, laid out by sfdp in a few tenths of a
    # second: long enough to be caught at it.
    rng = random.Random(3)
    pairs = set()
    while len(pairs) < 900:
        a, b = rng.randrange(300), rng.randrange(300)
        if a != b:
            pairs.add((a, b))
    session = "300\n%s -1 -1\n" % "  ".join("%d %d" % p for p in sorted(pairs))
    transcript = subprocess.run([program], input=session.encode(), capture_output=True, timeout=120,
                                check=True).stdout
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "session.log")
        with open(source, "wb") as f:
            f.write(transcript)
        target = os.path.join(work, "drawing.svg")
        for number, name in CASES:
            with open(target, "wb") as f:
                f.write(KEPT)
            proc = subprocess.Popen([companion, "--svg", "-o", target, source],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            deadline = time.monotonic() + 60
            layout = []
            while not layout and proc.poll() is None and time.monotonic() < deadline:
                layout = children(proc.pid)
                time.sleep(0.002)
            if not layout:
                proc.kill()
                sys.exit("%s: no layout process seen (status %r)" % (name, proc.poll()))
            os.kill(layout[0], number)
            out, err = proc.communicate(timeout=60)
            want = "directed-cycles-dot: Graphviz crashed laying the drawing out: %s\n" % name
            if proc.returncode != 1 or err.decode() != want or out:
                sys.exit("%s: status %d, standard error %r, expected %r" % (name, proc.returncode, err, want))
            with open(target, "rb") as f:
                if f.read() != KEPT:
                    sys.exit("%s: the output file was touched" % name)
            if sorted(os.listdir(work)) != ["drawing.svg", "session.log"]:
                sys.exit("%s: files left: %s" % (name, sorted(os.listdir(work))))
    print("a layout ended by %s: one line each" % ", ".join(name for _, name in CASES))


if __name__ == "__main__":
    main()
