"""Programs that misbehave are each reported as what they are, within the
limits given, and the checker neither hangs nor dies with them."""
import os
import re
import time

from check_run import Failures, checker, json_report, own_inputs, program

f = Failures()
# Time enough for Python to start on a busy machine: only "sleep" runs out of it.
limits = ["--timeout=5", "--max-output=1M", "--memory=300M", "-j2"] + own_inputs("hint-graph.in")
hostile = program("hostile.py")

# (how it misbehaves, outcome, what else to check of the session's report)
cases = [
    ("sleep", "timed-out", lambda s: s["exitStatus"] is None),
    ("loop", "output-limit", lambda s: s["outputBytes"] == 1 << 20),
    ("segv", "crashed", lambda s: s["signal"] == "SIGSEGV" and s["firstDifference"]["actualIsPrefix"]
     and s["firstDifference"]["line"] == 2),
    ("exit3", "exit-status", lambda s: s["exitStatus"] == 3 and s["expectedExitStatus"] == 0),
    ("fork", "differs", lambda s: s["firstDifference"]["line"] == 2),
    ("close", "closed-output", lambda s: s["closedOutput"] and s["outputBytes"] == 0),
    ("read-nothing", "read-nothing", lambda s: s["inputRead"] == 0),
    ("hostile-bytes", "differs", lambda s: s["firstDifference"]["column"] == 27),
    ("memory", "exit-status", lambda s: "MemoryError" in s["stderr"]),
]
for how, outcome, more in cases:
    start = time.monotonic()
    status, report, err = json_report(limits + ["--", hostile, how])
    took = time.monotonic() - start
    f.expect(status == 1, "%s: status %d, stderr %r" % (how, status, err))
    s = report["sessions"][0]
    f.expect(s["outcome"] == outcome, "%s: outcome %s, not %s" % (how, s["outcome"], outcome))
    f.expect(more(s), "%s: its report %r" % (how, s))
    # Not a measure of speed: a guard that no run waited for its whole
    # sleep (1000 s) or for a child holding its pipes, with room for a
    # loaded machine.
    f.expect(took < 300, "%s: the check took %.1f s" % (how, took))

# The child left behind is killed with its group, not left running.
status, report, err = json_report(limits + ["--", "/bin/sh", "-c", "cat > /dev/null; sleep 1000 & echo $! >&2"])
child = int(report["sessions"][0]["stderr"].split()[0])
time.sleep(0.2)
f.expect(not os.path.exists("/proc/%d" % child) or
         open("/proc/%d/stat" % child).read().split(")")[1].split()[0] == "Z",
         "the child %d outlived the check" % child)

# Only 0, 1 and 2 are open; the working folder is a fresh one, gone after.
status, report, err = json_report(limits + ["--", hostile, "descriptors"])
lines = report["sessions"][0]["stderr"].splitlines()
# The last descriptor is the one that listing the folder opened.
f.expect(lines[0] == "0 1 2 3", "descriptors open: %r" % lines[0])
f.expect(re.match(r"/.*/directed-cycles-check\.\w{6}/work$", lines[1]) is not None, "working folder %r" % lines[1])
f.expect(not os.path.exists(lines[1]), "the working folder %s is left" % lines[1])

# A folder it makes, with a link out of it and a folder it locks, is
# removed without following the link.
outside = os.path.join(os.environ.get("TMPDIR", "/tmp"), "check-outside-%d" % os.getpid())
os.makedirs(outside, exist_ok=True)
with open(os.path.join(outside, "kept"), "w") as kept:
    kept.write("kept\n")
script = ("cat > /dev/null; pwd >&2; mkdir -p a/b; ln -s %s a/out; ln -s %s/kept a/b/kept; touch a/b/c; chmod 0 a/b a"
          % (outside, outside))
status, report, err = json_report(limits + ["--", "/bin/sh", "-c", script])
folder = report["sessions"][0]["stderr"].splitlines()[0]
f.expect(not os.path.exists(folder), "the working folder %s is left" % folder)
f.expect(os.path.exists(os.path.join(outside, "kept")), "a file outside the folder was removed")
os.remove(os.path.join(outside, "kept"))
os.rmdir(outside)

# The deepest path's time limit is 8 times --timeout's: a program 6 s
# late agrees there, and runs out of time on another session. (A
# sanitized build's directed-cycles needs no address space limit.)
reference = os.path.join(os.path.dirname(os.path.abspath(checker())), "directed-cycles")
status, report, err = json_report(["--timeout=5", "-j2", "--session=hint-graph,deepest-path"]
                                  + (["--memory=0"] if os.environ.get("CHECK_SANITIZED") else [])
                                  + ["--", "/bin/sh", "-c", "sleep 6; exec " + reference])
outcomes = [(s["name"], s["outcome"]) for s in report["sessions"]]
f.expect(outcomes == [("hint-graph", "timed-out"), ("deepest-path", "agrees")], "late: %r" % outcomes)
f.finish()
