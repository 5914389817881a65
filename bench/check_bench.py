#!/usr/bin/env python3
"""What directed-cycles-check costs beyond the runs of the programs it
checks: directed-cycles checked against itself, on the whole catalogue and
1,000 generated sessions, one session at a time (-j 1).

Each session runs the program twice, once as the learner's program and once
for the expected output, on the same input. The checker's JSON report gives
the wall time of each run (its start, the feeding and reading, its end, and
for the learner's the making and removal of its working folder), so the cost
beyond the runs is the check's whole wall time less the sum of those, per
session: the comparison, the moments, the diagnosis, the reports, the start
of the checker itself, and the time between runs.

On a loaded machine the wall times drift by more than the cost sought, so
the checker's own processor time is taken too: its user and system time,
all its threads, without its children's, read from /proc while it stands
as a zombie, before it is reaped. That is all the work the checker does for
a session, the starting and watching of its runs included.

The check is run ROUNDS times (5 by default); the figures are the median
round's, with the smallest and largest beside them. A last round with the
default -j gives the wall time when the sessions run side by side.

usage: check_bench.py CHECKER PROGRAM [ROUNDS]
"""
import json
import os
import statistics
import subprocess
import sys
import time


def check(checker, program, jobs):
    """(wall seconds, the learner runs' seconds, sessions, the checker's own
    processor seconds)."""
    start = time.monotonic()
    process = subprocess.Popen([checker, *(["-j", str(jobs)] if jobs else []), "--generated=1000", "--seed=1",
                                "--format=json", "--", program], stdout=subprocess.PIPE)
    out = process.stdout.read()
    os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOWAIT)
    took = time.monotonic() - start
    with open("/proc/%d/stat" % process.pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    own = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    process.wait()
    report = json.loads(out)
    if process.returncode != 0:
        sys.exit("the program does not agree with itself: " + report["summary"]["text"])
    runs = sum(s["seconds"] + s["expectedSeconds"] for s in report["sessions"])
    return took, runs, len(report["sessions"]), own


def main():
    checker, program = sys.argv[1:3]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    beyond = []
    for _ in range(rounds):
        took, runs, sessions, own = check(checker, program, 1)
        beyond.append(((took - runs) / sessions * 1000, took, runs, own / sessions * 1000))
    beyond.sort()
    median = beyond[len(beyond) // 2]
    cpu = sorted(b[3] for b in beyond)
    print("sessions: %d (the catalogue and 1,000 generated)" % sessions)
    print("-j 1: whole check %.2f s, the runs (learner's and expected) %.2f s"
          % (median[1], median[2]))
    print("beyond the runs: %.3f ms a session (smallest %.3f, largest %.3f, %d rounds)"
          % (median[0], beyond[0][0], beyond[-1][0], rounds))
    print("the checker's own processor time: %.3f ms a session (smallest %.3f, largest %.3f)"
          % (statistics.median(cpu), cpu[0], cpu[-1]))
    walls = [check(checker, program, 0)[0] for _ in range(3)]
    print("default -j: whole check %.2f s (median of 3)" % statistics.median(walls))


main()
