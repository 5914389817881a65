"""The learner programs of tests/check/learners, each with known mistakes,
checked end to end: the mistakes named, and the first difference with its
moment, as written here by hand from the dialogue.

usage: learners_test.py CHECKER LEARNER PYTHON LEARNER_SCRIPT
"""
import sys

from check_run import Failures, json_report, own_inputs

f = Failures()
learner, python, script = sys.argv[2:5]
inputs = own_inputs("hint-graph.in", "cross-edge.in", "many-back-edges.in")
# The hint graph (5 vertices, 8 lines a pair): its cycle line is line 51.
# The cross edge (3 vertices): pair 2 is 0 2, its listing's line of 0 is 14.
# Many back edges (4 vertices, 7 lines a pair): the search's first
# cycle-found line is line 43, the verdict line 44.
# Its pair 4 is 2 3, whose listing's line of 2 is line 31; its cycle
# 0, 1, 2, 0 is line 46.
lists = (14, 5, "entry, pair 2 (0 2): the listing after it, the line of vertex 0")
cycle = (51, 4, "the report: popping copyStack (3)")
lists4 = (31, 5, "entry, pair 4 (2 3): the listing after it, the line of vertex 2")
cycle4 = (46, 4, "the report: popping copyStack (1)")
cases = [
    # (learner, mistakes put in and named, {session: first difference})
    ("correct", [], {}),
    ("prepended", ["lists-prepended"], {"cross-edge.in": lists, "many-back-edges.in": lists4}),
    ("reversed", ["cycle-reversed"], {"hint-graph.in": cycle, "many-back-edges.in": cycle4}),
    ("not_stopped", ["search-not-stopped"],
     {"many-back-edges.in": (44, 1, "the report: the verdict, not a DAG")}),
    ("prepended_reversed", ["lists-prepended", "cycle-reversed"],
     {"hint-graph.in": cycle, "cross-edge.in": lists, "many-back-edges.in": lists4}),
]
# The same mistakes in Python, where the learner script has them.
in_python = {"correct", "prepended", "not_stopped"}
for name, mistakes, differences in cases:
    runs = [("C++", [learner] + mistakes)]
    if name in in_python:
        runs.append(("Python", [python, script] + mistakes))
    for language, command in runs:
        status, report, err = json_report(inputs + ["--"] + command)
        what = "%s (%s)" % (name, language)
        named = [m["id"] for m in report["diagnosis"]["mistakes"]]
        f.expect(named == mistakes, "%s: named %r, not %r" % (what, named, mistakes))
        f.expect(report["diagnosis"]["explained"], "%s: not explained" % what)
        f.expect(status == (1 if differences else 0), "%s: status %d" % (what, status))
        for s in report["sessions"]:
            d = s["firstDifference"]
            got = (d["line"], d["column"], d["moment"]) if d else None
            f.expect(got == differences.get(s["name"]), "%s, %s: %r, not %r" % (what, s["name"], got,
                                                                                differences.get(s["name"])))
f.finish()
