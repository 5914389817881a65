"""--sandbox: the program runs under bubblewrap with no network, the
system read-only and a private /tmp; outside it, none of that holds."""
import os
import subprocess
import sys

from check_run import Failures, json_report, own_inputs

try:
    subprocess.run(["bwrap", "--ro-bind", "/", "/", "--unshare-net", "true"], check=True, timeout=30,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
except (OSError, subprocess.CalledProcessError):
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
f.finish()
