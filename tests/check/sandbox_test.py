"""--sandbox: the program runs under bubblewrap with no network, the
system read-only and a private /tmp; outside it, none of that holds."""
import os
import sys

from check_run import Failures, json_report, own_inputs, program, sandbox_works

if not sandbox_works():
    print("skipped: bubblewrap cannot make a sandbox on this machine")
    sys.exit(77)

f = Failures()
marker = "/tmp/check-sandbox-%d" % os.getpid()
seen = "/tmp/check-sandbox-seen-%d" % os.getpid()
open(seen, "w").close()
probe = ("cat > /dev/null; "
         "if touch /usr/check-sandbox-probe 2>/dev/null; then echo system-writable >&2; rm -f /usr/check-sandbox-probe; fi; "
         "if grep -qv 'lo:\\|Inter-\\| face' /proc/net/dev; then echo network >&2; fi; "
         "touch %s; if [ -e %s ]; then echo shared-tmp >&2; fi; "
         "pwd >&2; kill -SEGV $$" % (marker, seen))
status, report, err = json_report(["--sandbox", "--timeout=20"] + own_inputs("hint-graph.in") + ["--", "/bin/sh", "-c", probe])
s = report["sessions"][0]
lines = s["stderr"].splitlines()
f.expect(lines and lines[-1].startswith(os.environ.get("TMPDIR", "/tmp")), "sandbox: working folder %r" % lines)
for leak in ("system-writable", "network", "shared-tmp"):
    f.expect(leak not in lines, "sandbox: %s (%r)" % (leak, lines))
f.expect(not os.path.exists(marker), "sandbox: its /tmp is the machine's")
os.remove(seen)
f.expect(s["outcome"] == "crashed" and s["signal"] == "SIGSEGV", "sandbox: a crash reported as %r" % s["outcome"])

# Its standard output is its own: closed early, it is told so, as without
# the sandbox; written whole, it is not; and nothing of bubblewrap's is
# left open in it.
hostile = program("hostile.py")
# (how it runs, outcome, whether it closed its output)
ends = [([hostile, "close"], "closed-output", True), (["cat"], "differs", False)]
for command, outcome, closed in ends:
    status, report, err = json_report(["--sandbox", "--timeout=20"] + own_inputs("hint-graph.in") + ["--"] + command)
    s = report["sessions"][0]
    f.expect(status == 1 and s["outcome"] == outcome and s["closedOutput"] == closed,
             "sandbox: %r is %s, closed %r (%d %r)" % (command, s["outcome"], s["closedOutput"], status, err))
status, report, err = json_report(["--sandbox", "--timeout=20"] + own_inputs("hint-graph.in") +
                                  ["--", hostile, "descriptors"])
lines = report["sessions"][0]["stderr"].splitlines()
# The last descriptor is the one that listing the folder opened.
f.expect(lines and lines[0] == "0 1 2 3", "sandbox: descriptors open: %r" % lines[:1])
f.finish()
