#!/usr/bin/env python3
"""Prints what directed-cycles-check says of each held-out program (see
README.md beside this script): its exit status, the sessions that do not
agree, and the mistakes it names. Run by hand; nothing is asserted.

usage: run.py CHECKER [CXX [PYTHON]]
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    checker = sys.argv[1]
    cxx = sys.argv[2] if len(sys.argv) > 2 else "c++"
    python = sys.argv[3] if len(sys.argv) > 3 else sys.executable
    files = sorted(f for f in os.listdir(HERE) if f.endswith(".cpp") or (f.endswith(".py") and f != "run.py"))
    with tempfile.TemporaryDirectory() as temp:
        # As root the checker runs the programs as nobody, who must reach them.
        os.chmod(temp, 0o755)
        for file in files:
            path = os.path.join(HERE, file)
            if file.endswith(".cpp"):
                command = [os.path.join(temp, file[:-4])]
                subprocess.run([cxx, "-std=c++17", "-O2", "-Wall", "-Wextra", "-o", command[0], path], check=True)
            else:
                command = [python, path]
            done = subprocess.run([checker, "--format=json", "-j", "4", "--"] + command, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
            print("%s: status %d" % (file, done.returncode))
            try:
                report = json.loads(done.stdout.decode("utf-8"))
            except ValueError:
                print("  no JSON report:", done.stderr.decode("utf-8", "replace").strip())
                continue
            for s in report["sessions"]:
                if s["outcome"] != "agrees":
                    print("  %-22s %s" % (s["name"], s["verdict"]))
            diagnosis = report["diagnosis"]
            named = [m["id"] for m in diagnosis["mistakes"]]
            print("  %s; explained: %s; named: %s" % (report["summary"]["text"], str(diagnosis["explained"]).lower(),
                                                      ", ".join(named) if named else "nothing"))
            for w in diagnosis.get("wording", []):
                print("  wording of %s: %r, not %r" % (w["message"], w["actual"], w["expected"]))


if __name__ == "__main__":
    main()
