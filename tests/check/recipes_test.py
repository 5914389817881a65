"""The instructors' recipes of docs/recipes/, run as written on a class of
four: a correct learner in C++ and one in Python, one whose lists are
prepended at the head, and one that does not build. The loop and GNU
parallel print each one's real status and write the reports outside the
submissions; run_autograder writes a results.json for each; the GitLab
job's script prints the text report and keeps the JUnit XML. The fixed
paths point into this test's folder, under the build tree: /tmp is hidden
by the sandbox.
usage: recipes_test.py CHECKER DIRECTED_CYCLES CXX PYTHON SOURCE_DIR WORK_DIR"""
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from check_run import Failures

checker, reference, source, work = (os.path.abspath(p) for p in (sys.argv[1], sys.argv[2], sys.argv[5], sys.argv[6]))
cxx, python = sys.argv[3:5]
recipes = os.path.join(source, "docs", "recipes")
learners = os.path.join(source, "tests", "check", "recipes")
f = Failures()
skipped = []

shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
work = os.path.realpath(work)


def sandbox_works():
    try:
        subprocess.run(["bwrap", "--ro-bind", "/", "/", "--unshare-net", "--unshare-pid", "true"], check=True,
                       timeout=30, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return True
    except (OSError, subprocess.SubprocessError):
        return False


sandboxed = sandbox_works() and not (work + "/").startswith("/tmp/")
if not sandboxed:
    skipped.append("the recipes under --sandbox (needs bubblewrap, and a build tree outside /tmp)")

# The checker, as the recipes call it, with every call's words noted.
calls = os.path.join(work, "calls")
wrapper = os.path.join(work, "directed-cycles-check")
with open(wrapper, "w") as w:
    w.write('#!/bin/sh\necho "$*" >> "%s"\nexec "%s" --program="%s" "$@"\n' % (calls, checker, reference))
os.chmod(wrapper, 0o755)
env = dict(os.environ, CHECK=wrapper, DIRECTED_CYCLES_CHECK=wrapper, CXX=cxx, PYTHON=python, TIMEOUT="60",
           SANDBOX="yes" if sandboxed else "no", LC_ALL="C")
sessions = len(subprocess.run([checker, "--list"], stdout=subprocess.PIPE, check=True).stdout.splitlines())


def read(path):
    with open(path, "rb") as r:
        return r.read()


correct_cpp = read(os.path.join(learners, "cycles.cpp"))
append = b"adj[x].push_back(y);  // append"
f.expect(correct_cpp.count(append) == 1, "the C++ learner has one marked append")
prepended = correct_cpp.replace(append, b"adj[x].insert(adj[x].begin(), y);")
# Far more than 64 KiB of messages, an escape sequence echoed in each.
broken = b"int main() {\n" + b"".join(b"    undeclared_%d; // \x1b[31m\n" % i for i in range(400)) + b"}\n"
# name, file, text, the checker's exit status.
CLASS = [
    ("correct-cpp", "cycles.cpp", correct_cpp, 0),
    ("correct-py", "cycles.py", read(os.path.join(learners, "cycles.py")), 0),
    ("does-not-build", "cycles.cpp", broken, 2),
    ("lists prepended", "cycles.cpp", prepended, 1),
]


def place(folder, name, file, text):
    os.makedirs(os.path.join(folder, name))
    with open(os.path.join(folder, name, file), "wb") as w:
        w.write(text)


submissions = os.path.join(work, "submissions")
for name, file, text, _ in CLASS:
    place(submissions, name, file, text)


def tree(folder):
    return sorted((os.path.relpath(os.path.join(d, n), folder), read(os.path.join(d, n)))
                  for d, _, names in os.walk(folder) for n in names)


before = tree(submissions)


def run(args, cwd=None, **more):
    done = subprocess.run(args, cwd=cwd, env=dict(env, **more), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=900)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def folder_recipe(script):
    reports = os.path.join(work, script + "-reports")
    status, out, err = run([os.path.join(recipes, script), submissions, reports])
    expected = ["correct-cpp 0", "correct-py 0", "does-not-build 2 does not build: %s/does-not-build/build.log" % reports,
                "lists prepended 1"]
    f.expect(status == 0 and out.splitlines() == expected, "%s: status %d, printed %r (%s)" % (script, status, out, err))
    for name, _, _, code in CLASS:
        if code < 2:
            report = json.loads(read(os.path.join(reports, name, "report.json")))
            agree = report["summary"]["agree"]
            f.expect((agree == sessions) == (code == 0), "%s: %s agrees on %d sessions" % (script, name, agree))


def autograder(name, file, text, code):
    root = os.path.join(work, "gradescope", name)
    place(root, "submission", file, text)
    status, out, err = run([os.path.join(recipes, "gradescope", "run_autograder")], AUTOGRADER_ROOT=root)
    path = os.path.join(root, "results", "results.json")
    raw = read(path) if os.path.exists(path) else b"{}"
    results = json.loads(raw)
    what = "run_autograder: %s: status %d, %r (%s)" % (name, status, raw[:300], err)
    f.expect(status == 0 and not re.search(rb"[\x00-\x09\x0b-\x1f]", raw), what)
    tests = results.get("tests", [])
    passed = {t["name"] for t in tests if t["status"] == "passed"}
    if code < 2 and not sandboxed:
        f.expect(results.get("score") == 0 and "bubblewrap cannot make a sandbox" in results.get("output", ""), what)
    elif code == 0:
        # A test per behaviour, each of its points.
        full = sum(t["max_score"] for t in tests)
        f.expect(tests and results.get("score") == full and len(passed) == len(tests), what)
    elif code == 1:
        # Lists prepended cost the lists alone, and cross-edge counts against them.
        failed = [t for t in tests if t["status"] == "failed"]
        f.expect(len(failed) == 1 and failed[0]["name"].startswith("lists") and "cross-edge" in failed[0]["output"]
                 and results.get("score") == sum(t["max_score"] for t in tests) - failed[0]["max_score"], what)
    else:
        output = results.get("output", "")
        gxx = "'undeclared_0' was not declared" in output.replace("\u2018", "'").replace("\u2019", "'")
        # clang shows the escape byte as <U+001B> itself, and stops after 20 errors.
        clang = "undeclared identifier 'undeclared_0'" in output and "<U+001B>[31m" in output
        f.expect(results.get("score") == 0 and tests == [] and "does not build" in output
                 and len(output) < 64 * 1024 + 200
                 and ((gxx and "\\x1B[31m" in output and output.endswith("(cut at 64 KiB)")) or clang), what)


def gitlab_script():
    """The items of the job's script: list, as GitLab hands them to its shell."""
    lines = read(os.path.join(recipes, "gitlab-ci.yml")).decode().splitlines()
    start = lines.index("  script:") + 1
    items = []
    for line in lines[start:]:
        if not line.startswith("    - "):
            break
        item = line[6:]
        if item.startswith("'"):
            item = item[1:-1].replace("''", "'")
        items.append(item)
    try:
        import yaml
        job = yaml.safe_load("\n".join(lines))["check"]
        f.expect(job["script"] == items, "gitlab-ci.yml: its script read as %r" % items)
    except ImportError:
        pass
    return "\n".join(items) + "\n"


def gitlab(name, file, text, code):
    repository = os.path.join(work, "gitlab", name)
    place(os.path.join(work, "gitlab"), name, file, text)
    status, out, err = run(["bash", "-e", "-o", "pipefail", "-c", gitlab_script()], cwd=repository)
    what = "gitlab-ci.yml: %s: status %d, printed %r (%s)" % (name, status, out[-500:], err[-500:])
    f.expect(status == code, what)
    if code == 0:
        f.expect(("\n%d sessions: %d agree\n" % (sessions, sessions)) in out, what)
    else:
        f.expect(re.search(r"^session cross-edge \.+ differs\b", out, re.M) and "lists-prepended" in out, what)
    f.expect(("bubblewrap cannot make a sandbox here" in out) != sandboxed, what)
    junit = ET.parse(os.path.join(repository, "report.xml")).getroot()
    cases = junit.findall(".//testcase")
    failing = [c for c in cases if c.find("failure") is not None or c.find("error") is not None]
    f.expect(len(cases) == sessions and bool(failing) == (code == 1), "gitlab-ci.yml: %s: its JUnit XML" % name)
    f.expect(os.path.exists(os.path.join(repository, "report.html")), "gitlab-ci.yml: %s: no page" % name)


def check_one_refusals():
    """A submission under /tmp when sandboxed; reports inside the submissions."""
    script = os.path.join(recipes, "check-one.sh")
    status, out, _ = run([script, os.path.join(submissions, "correct-py"), os.path.join(submissions, "reports")])
    f.expect(status == 2 and out == "correct-py 2 reports inside the submissions' folder: keep them elsewhere\n",
             "check-one.sh: reports inside the submissions: %d %r" % (status, out))
    if sandboxed:
        with tempfile.TemporaryDirectory() as tmp:
            place(tmp, "in-tmp", "cycles.py", b"")
            status, out, _ = run([script, os.path.join(tmp, "in-tmp"), os.path.join(work, "tmp-reports")])
        f.expect(status == 2 and out == "in-tmp 2 under /tmp, which the sandbox hides: keep submissions elsewhere\n",
                 "check-one.sh: a submission under /tmp: %d %r" % (status, out))


parts = [lambda: folder_recipe("check-folder.sh"), check_one_refusals]
if shutil.which("parallel", path=env["PATH"]):
    parts.append(lambda: folder_recipe("check-parallel.sh"))
else:
    skipped.append("check-parallel.sh (needs parallel)")
parts += [lambda c=c: autograder(*c) for c in CLASS]
parts += [lambda c=c: gitlab(*c) for c in CLASS if c[3] < 2]
# The note for instructors shows these files whole, each line indented.
guide = read(os.path.join(source, "docs", "checking-submissions.md")).decode()
for shown in ["check-folder.sh", "check-parallel.sh", "gitlab-ci.yml", "gradescope/setup.sh"]:
    text = read(os.path.join(recipes, shown)).decode().rstrip("\n").split("\n")
    f.expect("\n".join("    " + l if l else "" for l in text) in guide, "checking-submissions.md: %s as it is" % shown)
status, _, err = run(["bash", "-n", os.path.join(recipes, "gradescope", "setup.sh")])
f.expect(status == 0, "setup.sh: %s" % err)
with concurrent.futures.ThreadPoolExecutor(4) as pool:
    for done in [pool.submit(part) for part in parts]:
        try:
            done.result()
        except Exception as e:  # a part that broke down fails, it never passes unseen
            f.expect(False, "%s: %r" % (type(e).__name__, e))
f.expect(tree(submissions) == before, "the recipes wrote into the submissions' folder")
if sandboxed:
    with open(calls) as c:
        words = c.read().splitlines()
    f.expect(words and all("--sandbox" in w.split() for w in words), "a run without --sandbox: %r" % words)
if f.failed:
    f.finish()
for part in skipped:
    print("skipped: %s" % part)
f.finish()
