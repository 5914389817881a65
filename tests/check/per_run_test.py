"""Bounds on a learner's run as a whole, run by a checker that runs as root:
its memory and its processes by a cgroup of the run's own, which no other
run shares and the learner cannot leave; under --sandbox, what it writes
into /tmp, /dev/shm and its working folder. No cgroup is left behind after
a run or after SIGTERM. Where no cgroup can be made, the report says that
the per-run limits did not hold."""
import json
import os
import shutil
import signal
import subprocess
import sys
import time

from check_run import Failures, checker, own_inputs, program, sandbox_works

f = Failures()
hostile = program("hostile.py")
one = own_inputs("hint-graph.in")
two = own_inputs("hint-graph.in", "cross-edge.in")


def own_cgroups():
    """The folders of this process's own cgroups, in every hierarchy."""
    mounts = {}
    for line in open("/proc/self/mountinfo"):
        before, after = line.split(" - ")
        kind, options = after.split()[0], after.split()[2]
        for controller in ([""] if kind == "cgroup2" else options.split(",") if kind == "cgroup" else []):
            mounts.setdefault(controller, (before.split()[3], before.split()[4]))
    found = []
    for line in open("/proc/self/cgroup"):
        number, controllers, path = line.rstrip("\n").split(":", 2)
        for c in controllers.split(","):
            if c in mounts and path.startswith(mounts[c][0]):
                found.append(mounts[c][1] + path[len(mounts[c][0].rstrip("/")):])
                break
    return found


def left(pid):
    """The run cgroups of the checker pid under this process's own (the
    checker's are the same; other checks may run beside it)."""
    mine = "directed-cycles-check.%d." % pid
    return [os.path.join(c, n) for c in own_cgroups() if os.path.isdir(c)
            for n in os.listdir(c) if n.startswith(mine)]


def sessions(args):
    """The JSON report of a check with args, and that it left no cgroup."""
    check = subprocess.Popen([checker(), "--format=json"] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, err = check.communicate(timeout=600)
    f.expect(check.returncode in (0, 1), "%r: status %d, %r" % (args, check.returncode, err))
    f.expect(left(check.pid) == [], "%r: left %r" % (args, left(check.pid)))
    if check.returncode not in (0, 1):
        f.finish()
    return json.loads(out)


def counts(text, word):
    return [int(line.split()[-1]) for line in text.splitlines() if line.startswith(word)]


def as_nobody():
    """A report of a checker run as nobody, who can make no cgroup here."""
    work = os.path.abspath("check-per-run-%d" % os.getpid())
    os.makedirs(work)
    os.chmod(work, 0o1777)
    try:
        done = subprocess.run(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", checker(),
                               "--format=json"] + one + ["--", "/bin/cat"], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=dict(os.environ, TMPDIR=work), cwd=work, timeout=600)
        return done
    finally:
        shutil.rmtree(work)


def not_held(report, how):
    held = report["perRunLimits"]
    f.expect(held["cgroup"] is None and not held["memory"] and not held["processes"],
             "%s: the report says they held: %r" % (how, held))
    f.expect("did not hold for memory" in held["text"] and "processes" in held["text"],
             "%s: the report's text %r" % (how, held["text"]))


def can_make():
    """Whether this test can make a cgroup under one of its own."""
    for c in own_cgroups():
        trial = os.path.join(c, "check-per-run-%d" % os.getpid())
        try:
            os.mkdir(trial)
            os.rmdir(trial)
            return True
        except OSError:
            pass
    return False


probe = sessions(one + ["--", "/bin/cat"])
f.expect(probe["perRunLimits"]["cgroup"] is not None or not can_make(), "no cgroup made, where one can be")
if probe["perRunLimits"]["cgroup"] is None:
    not_held(probe, "here")
    f.finish()
    print("skipped: no cgroup can be made here (%s)" % ("not root" if os.geteuid() != 0 else
                                                         "no writable memory or pids hierarchy"))
    sys.exit(77)
f.expect(probe["perRunLimits"]["memory"] and probe["perRunLimits"]["processes"], "held: %r" % probe["perRunLimits"])

# Two children of 80 MiB each, alive at once: more than the run may have.
# The kernel can take seconds to kill in a cgroup on a busy machine: the
# run has time enough.
s = sessions(["--memory=128M", "--timeout=60"] + one + ["--", hostile, "children-memory"])["sessions"][0]
f.expect(counts(s["stderr"], "killed") >= [1] and s["memoryKilled"], "children-memory: %r" % s)

# A fork bomb stops at the run's own limit, which two runs at once do not
# share: each gets nearly all of it (Python itself is one of them).
for mode in [[]] + ([["--sandbox"]] if sandbox_works() else []):
    forked = [counts(s["stderr"], "forked")
              for s in sessions(mode + ["--processes=16", "-j2"] + two + ["--", hostile, "fork-bomb"])["sessions"]]
    f.expect(all(len(n) == 1 and 10 <= n[0] < 16 for n in forked), "fork bomb %r: forked %r" % (mode, forked))

    # It cannot put itself in the cgroup above its own: nobody's right.
    s = sessions(mode + one + ["--", hostile, "escape"])["sessions"][0]
    f.expect("leak:" not in s["stderr"], "escape %r: %r" % (mode, s["stderr"]))

    # 1 GiB into each of /tmp, /dev/shm and its folder: stopped at 64 MiB
    # (the tmpfs's size) or killed at the run's memory limit.
    if mode:
        s = sessions(mode + ["--memory=64M"] + one + ["--", hostile, "fill"])["sessions"][0]
        sizes, wrote = counts(s["stderr"], "size"), counts(s["stderr"], "wrote")
        f.expect(len(sizes) == 3 and all(n <= 64 for n in sizes), "fill: sizes %r" % sizes)
        f.expect(all(n <= 64 for n in wrote) and (len(wrote) == 3 or s["memoryKilled"]), "fill: %r" % s)

# SIGTERM to the checker while runs are in their cgroups: none is left.
check = subprocess.Popen([checker(), "--format=json", "--timeout=60", "-j3", "--generated=3", "--",
                          hostile, "linger", "-", "-"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
until = time.monotonic() + 60
while len(set(os.path.basename(c) for c in left(check.pid))) < 3 and time.monotonic() < until:
    time.sleep(0.05)
time.sleep(0.5)  # each run's program started in it
check.send_signal(signal.SIGTERM)
status = check.wait(timeout=60)
f.expect(status == -signal.SIGTERM, "SIGTERM: status %d" % status)
f.expect(left(check.pid) == [], "SIGTERM: left %r" % left(check.pid))

# Run as nobody, the checker can make no cgroup: the run goes on, and the
# report says the per-run limits did not hold.
if shutil.which("setpriv"):
    done = as_nobody()
    f.expect(done.returncode == 1, "as nobody: status %d, %r" % (done.returncode, done.stderr))
    if done.returncode == 1:
        not_held(json.loads(done.stdout), "as nobody")
f.finish()
