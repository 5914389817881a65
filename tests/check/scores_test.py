"""Gradescope's results.json scored by behaviour: the learner whose addAdj
puts each entry at the head of its list loses the lists alone, whatever
the number of sessions that show it; a --scores file sets the points and
visibility, or a test per session; a bad file is refused."""
import json
import os
import sys
import tempfile

from check_run import HERE, Failures, own_inputs, run

f = Failures()
python = "/usr/bin/python3" if os.access("/usr/bin/python3", os.X_OK) else sys.executable
# The system's Python: as root the checker runs the learner as nobody, who
# may not reach a Python of root's own.
learner = ["--", python, os.path.join(HERE, "learners", "learner.py"), "lists-prepended"]
# Room for a busy machine: a run past the limit would cost the limits.
bounds = ["--format=gradescope", "-j4", "--timeout=60"]
folder = tempfile.mkdtemp()


def results(args):
    status, out, err = run(bounds + args)
    f.expect(status == 1, "status %d, %s" % (status, err))
    return json.loads(out.decode("utf-8"))


def by_behaviour(report):
    return {t["name"].split(":")[0]: t for t in report["tests"]}


def scores_file(text):
    path = os.path.join(folder, "scores.txt")
    with open(path, "w") as file:
        file.write(text)
    return path


# The whole catalogue: only the lists lose their points.
report = results(learner)
tests = by_behaviour(report)
f.expect(list(tests) == ["reading", "entry", "lists", "search", "report", "limits"], "behaviours %r" % list(tests))
for name, t in tests.items():
    want = (0, "failed") if name == "lists" else (10, "passed")
    f.expect((t["score"], t["status"]) == want and t["max_score"] == 10 and t["visibility"] == "visible",
             "default, %s: %r" % (name, {k: t[k] for k in ("score", "max_score", "status", "visibility")}))
f.expect(report["score"] == 50, "default: score %r" % report["score"])
f.expect("lists-prepended: addAdj appends at the tail" in tests["lists"]["output"] and
         "cross-edge (differs): explained by lists-prepended" in tests["lists"]["output"],
         "default: the lists' output %r" % tests["lists"]["output"][:300])

# Points and visibility from a file; what it leaves out keeps 10, visible.
path = scores_file("# our course\nlists 30 hidden\nlimits 5 after_due_date  # the deep path\n")
tests = by_behaviour(results(["--scores", path] + own_inputs("cross-edge.in") + learner))
got = {name: (t["score"], t["max_score"], t["visibility"]) for name, t in tests.items()}
f.expect(got == {"reading": (10, 10, "visible"), "entry": (10, 10, "visible"), "lists": (0, 30, "hidden"),
                 "search": (10, 10, "visible"), "report": (10, 10, "visible"),
                 "limits": (5, 5, "after_due_date")}, "file: %r" % got)

# A test per session.
path = scores_file("session 2 hidden\n")
report = results(["--scores", path] + own_inputs("hint-graph.in", "cross-edge.in") + learner)
got = [(t["name"].split(":")[0], t["score"], t["max_score"], t["visibility"]) for t in report["tests"]]
f.expect(got == [("hint-graph.in", 2, 2, "hidden"), ("cross-edge.in", 0, 2, "hidden")], "per session: %r" % got)
f.expect(report["score"] == 2, "per session: score %r" % report["score"])

# A bad file: one line naming it and its line, status 2, nothing run.
path = scores_file("lists 5\nsearch ten\n")
status, out, err = run(bounds + ["--scores", path] + learner)
f.expect(status == 2 and out == b"" and err == "directed-cycles-check: %s:2: invalid points 'ten'\n" % path,
         "bad file: status %d, %r" % (status, err))
f.finish()
