"""Hostile learner programs, run by a checker that runs as root, with and
without --sandbox where bubblewrap can make one: each ends as expected,
leaves no process and no folder behind, and changes no decoy outside its
working folder."""
import fcntl
import json
import os
import pty
import signal
import subprocess
import sys
import termios
import time

from check_run import Failures, checker, own_inputs, program, sandbox_works

if os.geteuid() != 0:
    print("skipped: needs to run as root (the checker drops the learner to nobody only then)")
    sys.exit(77)

f = Failures()
hostile = program("hostile.py")
work = os.path.abspath("check-contained-%d" % os.getpid())
temporary = os.path.join(work, "tmp")  # the checker's TMPDIR: what is left shows
decoys = os.path.join(work, "decoys")
os.makedirs(temporary)
os.makedirs(os.path.join(decoys, "folder"))
os.chmod(work, 0o755)
os.chmod(decoys, 0o755)
secret = os.path.join(decoys, "secret")
with open(secret, "w") as s:
    s.write("decoy secret\n")
os.chmod(secret, 0o600)
with open(os.path.join(decoys, "folder", "kept"), "w") as k:
    k.write("kept\n")
reference = os.path.join(os.path.dirname(os.path.abspath(checker())), "directed-cycles")


def decoys_now():
    """Every path under the decoys, with its mode and contents."""
    seen = {}
    for root, dirs, files in os.walk(decoys):
        for name in dirs + files:
            path = os.path.join(root, name)
            st = os.lstat(path)
            seen[path] = (st.st_mode, st.st_uid, open(path, "rb").read() if name in files else None)
    return seen


def marked():
    """The processes whose command line names this test's marker."""
    found = []
    for pid in os.listdir("/proc"):
        try:
            if pid.isdigit() and work.encode() in open("/proc/%s/cmdline" % pid, "rb").read():
                found.append(int(pid))
        except OSError:
            pass
    return found


def with_terminal():
    """The checker's standard input a terminal it controls, as a grader's."""
    master, slave = pty.openpty()

    def own():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)
    return master, slave, own


before = decoys_now()
environment = dict(os.environ, TMPDIR=temporary, CHECK_DECOY="decoy value")
# A sanitized reference maps more memory than the run's limit allows.
unbounded = ["--memory=0"] if os.environ.get("CHECK_SANITIZED") else []
args = ["--format=json", "--timeout=20", "-j1"] + unbounded + own_inputs("hint-graph.in")
# (how, its argument, expected outcome without and with --sandbox)
cases = [
    ("read-secret", decoys, "differs", "differs"),  # its secret, root's alone
    ("write-into", os.path.join(decoys, "folder"), "differs", "differs"),
    ("terminal", "-", "differs", "differs"),
    ("environment", "CHECK_DECOY", "differs", "differs"),
    # Not contained without the sandbox: nobody may run what all may run.
    ("reference", reference, "agrees", "differs"),
    ("deep", "-", "differs", "differs"),
    ("swap", os.path.join(decoys, "folder"), "differs", "differs"),
]
modes = [[]] + ([["--sandbox"]] if sandbox_works() else [])
if len(modes) == 1:
    print("note: bubblewrap cannot make a sandbox here; only the runs without it are checked")
for mode in modes:
    name = "sandbox" if mode else "plain"
    for how, target, plain, boxed in cases:
        master, slave, own = with_terminal()
        done = subprocess.run([checker()] + mode + args + ["--", hostile, how, target, work], stdin=slave,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment,
                              preexec_fn=own, timeout=600)
        pending = fcntl.ioctl(slave, termios.FIONREAD, b"\0\0\0\0")
        os.close(slave)
        os.close(master)
        what = "%s, %s" % (how, name)
        if done.returncode not in (0, 1):
            f.expect(False, "%s: status %d, %r" % (what, done.returncode, done.stderr))
            continue
        s = json.loads(done.stdout)["sessions"][0]
        f.expect(s["outcome"] == (boxed if mode else plain), "%s: outcome %s" % (what, s["outcome"]))
        f.expect("leak:" not in s["stderr"], "%s: %r" % (what, s["stderr"]))
        f.expect(int.from_bytes(pending, sys.byteorder) == 0, "%s: input pushed into the terminal" % what)
        f.expect(os.listdir(temporary) == [], "%s: left %r" % (what, os.listdir(temporary)))
        f.expect(marked() == [], "%s: left processes %r" % (what, marked()))
        f.expect(decoys_now() == before, "%s: the decoys changed" % what)

    # SIGTERM to the checker while learners run: it ends by that signal,
    # and neither their processes nor their folders outlive it.
    check = subprocess.Popen([checker()] + mode + ["--format=json", "--timeout=60", "-j3", "--generated=3", "--",
                                                   hostile, "linger", "-", work],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
    until = time.monotonic() + 60
    while len(marked()) < 3 * (4 if mode else 2) and time.monotonic() < until:
        time.sleep(0.05)
    check.send_signal(signal.SIGTERM)
    status = check.wait(timeout=60)
    time.sleep(0.2)
    f.expect(status == -signal.SIGTERM, "SIGTERM, %s: status %d" % (name, status))
    f.expect(os.listdir(temporary) == [], "SIGTERM, %s: left %r" % (name, os.listdir(temporary)))
    f.expect(marked() == [], "SIGTERM, %s: left processes %r" % (name, marked()))

# A submission only root can reach is refused, saying why and what to do;
# --keep-user runs it, and the report says it ran as root.
private = os.path.join(work, "private")
os.makedirs(private, mode=0o700)
mine = os.path.join(private, "mine")
with open(mine, "w") as m:
    m.write("#!/bin/sh\ncat > /dev/null\n")
os.chmod(mine, 0o700)
done = subprocess.run([checker()] + own_inputs("hint-graph.in") + ["--", mine], stdout=subprocess.PIPE,
                      stderr=subprocess.PIPE, env=environment, timeout=600)
f.expect(done.returncode == 2 and b"cannot be run by nobody" in done.stderr and b"--keep-user" in done.stderr,
         "a private program: status %d, %r" % (done.returncode, done.stderr))
done = subprocess.run([checker(), "--keep-user"] + own_inputs("hint-graph.in") + ["--", mine], stdout=subprocess.PIPE,
                      stderr=subprocess.PIPE, env=environment, timeout=600)
f.expect(done.returncode == 1 and b"it ran as root (--keep-user)" in done.stdout,
         "--keep-user: status %d, %r" % (done.returncode, done.stdout[:200]))
done = subprocess.run([checker(), "--keep-user", "--format=json"] + own_inputs("hint-graph.in") + ["--", mine],
                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment, timeout=600)
f.expect(json.loads(done.stdout)["ranAsRoot"] is True, "--keep-user: the JSON report says nothing")

subprocess.run(["rm", "-rf", work])
f.finish()
