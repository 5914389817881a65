"""directed-cycles itself agrees on every session of the catalogue and on
generated ones; so does a correct program in Python, with any -j; and the
results come in catalogue order whatever the schedule."""
import os

from check_run import Failures, json_report, program, run

f = Failures()
checker_dir = os.path.dirname(os.path.abspath(__import__("check_run").checker()))
reference = os.path.join(checker_dir, "directed-cycles")

# A build under AddressSanitizer reserves terabytes of address space for
# its shadow memory: no address space limit will do for it.
unbounded = ["--memory=0"] if os.environ.get("CHECK_SANITIZED") else []

got, out, err = run(["--list"])
catalogue = [line.split("  ")[0] for line in out.decode().splitlines()]

status, report, err = json_report(unbounded + ["--generated=40", "--seed=3", "--", reference])
names = [s["name"] for s in report["sessions"]]
f.expect(status == 0, "directed-cycles: status %d, %s" % (status, report["summary"]))
f.expect(all(s["outcome"] == "agrees" for s in report["sessions"]),
         "directed-cycles: %r" % [(s["name"], s["outcome"]) for s in report["sessions"] if s["outcome"] != "agrees"])
f.expect(names == catalogue + ["generated-%d" % k for k in range(1, 41)], "the order of the sessions")

# A correct learner in Python, sleeping a little at random so that the
# sessions end out of order. The deepest path takes a program in Python
# seconds (more on a busy machine): one run of it is enough, where the
# sessions are most out of order.
everything = catalogue + ["generated-%d" % k for k in range(1, 11)]
for jobs, sessions in (("1", [name for name in everything if name != "deepest-path"]), ("7", everything)):
    status, report, err = json_report(["-j", jobs, "--timeout=300", "--generated=10", "--session=" + ",".join(sessions),
                                       "--", "/bin/sh", "-c",
                                       "sleep 0.0$(od -An -N1 -tu1 /dev/urandom | tr -d ' ' | cut -c1); exec %s exact"
                                       % program("altered.py")])
    f.expect(status == 0, "-j %s: status %d %s" % (jobs, status, report["summary"]))
    f.expect([s["name"] for s in report["sessions"]] == sessions, "-j %s: the order" % jobs)
f.finish()
