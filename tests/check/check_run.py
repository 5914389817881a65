"""Runs directed-cycles-check for the tests, and reads its reports."""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = os.path.join(HERE, "programs")
INPUTS = os.path.join(HERE, "inputs")
# A hang of the checker fails the test here rather than stalling ctest.
GUARD = 600


def checker():
    return sys.argv[1]


def program(name):
    return os.path.join(PROGRAMS, name)


def run(args, **kwargs):
    """(exit status, stdout bytes, stderr text) of the checker with args."""
    done = subprocess.run([checker()] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=GUARD, **kwargs)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def own_inputs(*names):
    """The arguments that check only the hand-written inputs named."""
    args = ["--no-catalogue"]
    for name in names:
        args += ["--input", os.path.join(INPUTS, name)]
    return args


def json_report(args):
    status, out, err = run(["--format=json"] + args)
    try:
        return status, json.loads(out.decode("utf-8")), err
    except ValueError:
        # The checker's own words say why it wrote no report.
        sys.exit("no JSON report from %r: status %d, standard error %r" % (args, status, err[-2000:]))


class Failures:
    """Collects failed checks, so that a table of cases reports them all."""

    def __init__(self):
        self.failed = []

    def expect(self, ok, what):
        if not ok:
            self.failed.append(what)
            print("FAIL:", what)

    def finish(self):
        if self.failed:
            print("%d checks failed" % len(self.failed))
            sys.exit(1)
        print("all passed")


def sandbox_works():
    """Whether bubblewrap can make a sandbox on this machine."""
    try:
        subprocess.run(["bwrap", "--ro-bind", "/", "/", "--unshare-net", "true"], check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return True
    except (OSError, subprocess.CalledProcessError):
        return False
