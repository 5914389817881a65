"""The command line: GNU conventions, status 2 for a bad one or a command
that cannot be started, a report that cannot be written refused with one
line and status 3."""
import os
import tempfile

from check_run import Failures, own_inputs, program, run

f = Failures()
name = "directed-cycles-check"
# (arguments, status, a piece of standard error, written by hand)
cases = [
    (["--frobnicate", "--", "true"], 2, "directed-cycles-check: unrecognized option '--frobnicate'; try 'directed-cycles-check --help'"),
    ([], 2, "missing command to check"),
    (["--timeout=0", "--", "true"], 2, "invalid time limit '0'"),
    (["--timeout=soon", "--", "true"], 2, "invalid time limit 'soon'"),
    (["--max-output=12X", "--", "true"], 2, "invalid output limit '12X'"),
    (["--memory=-1", "--", "true"], 2, "invalid memory limit '-1'"),
    (["-j", "0", "--", "true"], 2, "invalid number of jobs '0'"),
    (["--format=yaml", "--", "true"], 2, "invalid format 'yaml'"),
    (["--html", "--", "true"], 2, "option '--html' needs '-o FILE'"),
    (["--scores=per-session", "--", "true"], 2, "option '--scores' needs '--format=gradescope'"),
    (["--format=gradescope", "--scores=/no/such/scores", "--", "true"], 2, "/no/such/scores: No such file or directory"),
    (["--session=no-such-session", "--", "true"], 2, "unknown session 'no-such-session'"),
    (["--input=/no/such/file", "--", "true"], 2, "/no/such/file: No such file or directory"),
    (["--", "/no/such/program"], 2, "cannot run '/no/such/program': No such file or directory"),
    (["--", "no-such-program-on-path"], 2, "cannot run 'no-such-program-on-path': No such file or directory"),
    (["--program=/no/such/directed-cycles", "--", "true"], 2, "cannot find directed-cycles to compare with"),
    (["--", os.path.join(os.path.dirname(program("hostile.py")), "..", "inputs", "hint-graph.in")], 2,
     "Permission denied"),
]
for args, status, message in cases:
    got, out, err = run(args)
    f.expect(got == status, "%r: status %d, not %d" % (args, got, status))
    f.expect(message in err and len(err.splitlines()) == 1, "%r: stderr %r" % (args, err))
    f.expect(out == b"", "%r: stdout %r" % (args, out[:200]))

# --help and --version, and the options after COMMAND left to it.
for args in (["--help"], ["--version"]):
    got, out, err = run(args)
    f.expect(got == 0 and out.startswith(b"Usage: " if args == ["--help"] else b"directed-cycles-check (directed-cycles) "),
             "%r: %d %r" % (args, got, out[:80]))
got, out, err = run(own_inputs("hint-graph.in") + ["--", "/bin/sh", "-c", "echo $1 >&2; cat > /dev/null", "sh", "--help"])
f.expect(got == 1 and "--help" in out.decode(), "COMMAND's own options: %d %r" % (got, out[-300:]))

# --list: a line a session; --session picks, in catalogue order.
got, out, err = run(["--list"])
listed = [line.split("  ")[0] for line in out.decode().splitlines()]
f.expect(got == 0 and len(listed) > 3 and all(listed), "--list: %r" % listed[:5])
f.expect(all(len(line.split("  ", 1)) == 2 for line in out.decode().splitlines()), "--list: a line without its text")
got, out, err = run(["--list", "--session=%s,%s" % (listed[2], listed[0])])
f.expect([line.split("  ")[0] for line in out.decode().splitlines()] == [listed[0], listed[2]], "--session order")
got, out, err = run(["--list", "--generated=3", "--seed=7"])
f.expect(out.decode().count("generated-") >= 3, "--generated: %r" % out[-300:])

# A report that cannot be written: one line, status 3, whatever it said.
for args in (["-o", "/dev/full"], ["--junit", "/no/such/folder/report.xml"]):
    got, out, err = run(args + own_inputs("hint-graph.in") + ["--", "true"])
    f.expect(got == 3 and len(err.splitlines()) == 1, "%r: %d %r" % (args, got, err))
got, out, err = run(["--list", "-o", "/dev/full"])
f.expect(got == 3 and "/dev/full: No space left on device" in err, "--list into /dev/full: %d %r" % (got, err))

# A report written into a file, standard output left empty.
folder = tempfile.mkdtemp()
report = os.path.join(folder, "report.txt")
got, out, err = run(["-o", report] + own_inputs("hint-graph.in") + ["--", "true"])
f.expect(got == 1 and out == b"" and "read nothing" in open(report).read(), "-o FILE: %d" % got)
f.finish()
