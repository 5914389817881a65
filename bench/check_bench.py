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

With --learners, what a learner's program is given and what checking it
costs, each command timed whole, ROUNDS times (5 by default) in a random
order each round, the median with the smallest and largest beside it:

- the deepest session, -j 1, for two correct programs that flush at every
  line end, one write call a line: bench/flushing_learner.py (Python, print
  with flush=True) and CXX_LEARNER (bench/flushing_learner.cpp, std::endl);
  the learner's run as the JSON report times it, under a limit of 300 s
  (times the session's scale), so that the whole run is timed, beside
  the session's line of --list, which says its limit;
- for CXX_LEARNER with -j 8: --session=hint-graph against the whole
  catalogue;
- the diagnosis: tests/check/learners/learner.py correct and with the
  mistake lists-prepended, with -j 8, on the whole catalogue and with
  --session=hint-graph; the difference is what the diagnosis costs.

The commands are timed whole, so the figures hold whatever the checker
runs behind --session. The number of processors and of those this process
may run on are printed beside them: pin it with taskset.

usage: check_bench.py CHECKER PROGRAM [ROUNDS]
       check_bench.py --learners CHECKER CXX_LEARNER [ROUNDS]
"""
import json
import os
import random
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


HERE = os.path.dirname(os.path.abspath(__file__))
DEEPEST = "deepest-path"


def timed(command):
    """(wall seconds, exit status, standard output) of command."""
    start = time.monotonic()
    done = subprocess.run(command, stdout=subprocess.PIPE)
    return time.monotonic() - start, done.returncode, done.stdout


def spread(values):
    values = sorted(values)
    return "%.2f s (%.2f to %.2f)" % (statistics.median(values), values[0], values[-1])


def learners():
    checker, cxx = sys.argv[2:4]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    python = [sys.executable, os.path.join(HERE, "flushing_learner.py")]
    mistaken = [sys.executable, os.path.join(HERE, "..", "tests", "check", "learners", "learner.py")]
    listed = timed([checker, "--list"])[2].decode()
    limit = [line for line in listed.splitlines() if line.startswith(DEEPEST + " ")]
    commands = {
        "deepest, Python": [checker, "-j", "1", "--timeout=300", "--session=" + DEEPEST, "--format=json", "--",
                            *python],
        "deepest, C++": [checker, "-j", "1", "--timeout=300", "--session=" + DEEPEST, "--format=json", "--", cxx],
        "C++, --session=hint-graph": [checker, "-j", "8", "--session=hint-graph", "--format=json", "--", cxx],
        "C++, the catalogue": [checker, "-j", "8", "--format=json", "--", cxx],
        "learner.py, --session=hint-graph": [checker, "-j", "8", "--session=hint-graph", "--format=json", "--",
                                             *mistaken],
        "learner.py lists-prepended, --session=hint-graph": [checker, "-j", "8", "--session=hint-graph",
                                                             "--format=json", "--", *mistaken, "lists-prepended"],
        "learner.py, the catalogue": [checker, "-j", "8", "--format=json", "--", *mistaken],
        "learner.py lists-prepended, the catalogue": [checker, "-j", "8", "--format=json", "--", *mistaken,
                                                      "lists-prepended"],
    }
    walls = {name: [] for name in commands}
    runs = {name: [] for name in commands if name.startswith("deepest")}
    timeouts = {name: 0 for name in runs}
    for _ in range(rounds):
        order = list(commands)
        random.shuffle(order)
        for name in order:
            took, status, out = timed(commands[name])
            walls[name].append(took)
            if name in runs:
                session = [s for s in json.loads(out)["sessions"] if s["name"] == DEEPEST][0]
                runs[name].append(session["seconds"])
                timeouts[name] += session["outcome"] == "timed-out"
    print("processors: %d, this benchmark may run on %d; load average %.1f"
          % (os.cpu_count(), len(os.sched_getaffinity(0)), os.getloadavg()[0]))
    print("the deepest session: " + (limit[0] if limit else "not listed"))
    for name in runs:
        print("%s, the learner's run: %s%s" % (name, spread(runs[name]),
                                                ", %d timed out" % timeouts[name] if timeouts[name] else ""))
    for name in commands:
        print("%s, the whole check: %s" % (name, spread(walls[name])))
    for where in ("--session=hint-graph", "the catalogue"):
        print("the diagnosis, %s: %.2f s (the medians' difference)"
              % (where, statistics.median(walls["learner.py lists-prepended, " + where])
                 - statistics.median(walls["learner.py, " + where])))


if len(sys.argv) > 1 and sys.argv[1] == "--learners":
    learners()
else:
    main()
