"""The text report, the checker's default, tells a run stopped at its time
limit, one stopped at the output limit and one that closed its standard
output, each by its verdict and the sentence that explains it."""
from check_run import Failures, own_inputs, program, run

f = Failures()
hostile = program("hostile.py")
session = "hint-graph.in"

# (how it misbehaves, its limits, the verdict, the sentence under it). Only
# "sleep" is to run out of time: the others get a limit no loaded machine
# reaches before they misbehave.
cases = [
    ("sleep", ["--timeout=3"], "timed out",
     "  it was still running after its time limit (3 s), and was killed with its process group"),
    ("loop", ["--timeout=120", "--max-output=1M"], "output limit",
     "  it wrote more than the output limit (1 MiB), and was killed with its process group"),
    ("close", ["--timeout=120"], "closed its output early",
     "  it closed its standard output before it ended"),
]
for how, limits, verdict, sentence in cases:
    status, out, err = run(limits + ["--memory=300M"] + own_inputs(session) + ["--", hostile, how])
    f.expect(status == 1, "%s: status %d, stderr %r" % (how, status, err))
    lines = out.decode("utf-8", "replace").split("\n")
    heading = session + ": " + verdict
    if heading not in lines:
        f.expect(False, "%s: no line %r in the report:\n%s" % (how, heading, "\n".join(lines)))
        continue
    # The session's name and verdict, the line of what it is, then why.
    at = lines.index(heading)
    f.expect(lines[at + 2:at + 3] == [sentence],
             "%s: under %r, %r; expected %r" % (how, heading, lines[at + 1:at + 3], sentence))
f.finish()
