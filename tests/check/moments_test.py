"""The first difference of each kind of change: its line, column and the
moment of the session it falls in, written by hand from the dialogue."""
from check_run import Failures, json_report, own_inputs, program

f = Failures()
altered = program("altered.py")
# The hint graph: 5, then 0 1  1 2  2 3  3 4  4 2 -1 -1. The cross edge:
# 3, then 0 1 0 2 2 1 -1 -1, a DAG.
cases = [
    # (change, session, line, column, moment)
    ("reversed-lists", "cross-edge.in", 14, 5, "entry, pair 2 (0 2): the listing after it, the line of vertex 0"),
    ("reversed-cycle", "hint-graph.in", 51, 4, "the report: popping copyStack (3)"),
    ("title-blank", "hint-graph.in", 1, 53, "the start: the title"),
    ("crlf", "cross-edge.in", 1, 54, "the start: the title"),
    ("no-last-end", "hint-graph.in", 51, 13, "the report: the line end after the cycle"),
    ("no-last-end", "cross-edge.in", 26, 79, "the report: the verdict, a DAG"),
    ("search-on", "hint-graph.in", 49, 1, "the report: the verdict, not a DAG"),
]
for change, session, line, column, moment in cases:
    status, report, err = json_report(own_inputs(session) + ["--", altered, change])
    s = report["sessions"][0]
    d = s["firstDifference"]
    f.expect(s["outcome"] == "differs", "%s on %s: %s" % (change, session, s["outcome"]))
    got = (d["line"], d["column"], d["moment"]) if d else None
    f.expect(got == (line, column, moment), "%s on %s: %r, not %r" % (change, session, got, (line, column, moment)))

# The cycle-found line, at the step of dfs that printed it.
status, report, err = json_report(own_inputs("hint-graph.in") + ["--", "/bin/sh", "-c",
                                  "%s exact | sed 's/vertex 2 is a repeat/vertex 2 is repeated/'" % altered])
d = report["sessions"][0]["firstDifference"]
f.expect((d["line"], d["moment"]) == (48, "the search: dfs(g, 4) at entry 1 of its list, 4 \u2192 2, the cycle-found line (dfs 5c)"),
         "the cycle-found line: %r" % d)
f.expect("4" in d["step"] and "2" in d["step"], "the step's sentence %r" % d["step"])

# A refusal, on the prompt's line.
status, report, err = json_report(own_inputs("refusals.in") + ["--", "/bin/sh", "-c",
                                  "%s exact | sed 's/self-referencing/self referencing/'" % altered])
d = report["sessions"][0]["firstDifference"]
f.expect((d["line"], d["moment"]) == (12, "entry, pair 2 (1 1): the reply on the prompt's line"), "a refusal: %r" % d)
f.finish()
