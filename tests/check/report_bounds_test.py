"""Whatever a learner's program prints, every report parses, stays within
its bound, shows what cannot be seen in the visible notation, and keeps
the learner from writing the checker's own marks: a table of hostile
outputs, each run through every format."""
import json
import os
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ET

from check_run import Failures, own_inputs, program, run

f = Failures()
flooding = program("flooding.py")
folder = tempfile.mkdtemp()
# One session: what a report may hold of it is the bound (the manual
# page's REPORT SIZES): 1.5 MiB a session, and the report's own frame.
session_bound = 3 << 19
frame = 64 << 10
# A flood on a busy machine is slow: the limit only guards against a hang.
limits = ["--timeout=120", "--memory=0", "-j1"] + own_inputs("hint-graph.in")


def reports(how):
    """Each format's report of the program run as how: {format: bytes}."""
    files = {name: os.path.join(folder, "%s.%s" % (how, name)) for name in ("junit", "page")}
    command = ["--", flooding, how]
    made = {}
    status, made["text"], err = run(limits + command)
    f.expect(status == 1, "%s, text: status %d, %s" % (how, status, err))
    status, made["json"], err = run(limits + ["--format=json", "--junit", files["junit"]] + command)
    f.expect(status == 1, "%s, json: status %d, %s" % (how, status, err))
    status, made["gradescope"], err = run(limits + ["--format=gradescope"] + command)
    f.expect(status == 1, "%s, gradescope: status %d, %s" % (how, status, err))
    status, _, err = run(limits + ["--html", "-o", files["page"]] + command)
    f.expect(status == 1, "%s, page: status %d, %s" % (how, status, err))
    for name, path in files.items():
        with open(path, "rb") as made_file:
            made[name] = made_file.read()
    return made


def parses(how, made):
    """Each report is read by a reader of its language."""
    for name in ("json", "gradescope"):
        try:
            json.loads(made[name].decode("utf-8"))
        except ValueError as e:
            f.expect(False, "%s, %s: not JSON: %s" % (how, name, e))
    try:
        ET.fromstring(made["junit"])
    except ET.ParseError as e:
        f.expect(False, "%s, junit: not XML: %s" % (how, e))
    if shutil.which("xmllint"):
        lint = subprocess.run(["xmllint", "--noout", "-"], input=made["junit"], capture_output=True)
        f.expect(lint.returncode == 0, "%s, junit: xmllint: %s" % (how, lint.stderr[:300]))
    for name in ("text", "page", "junit"):
        made[name].decode("utf-8")  # fails the test where it is not UTF-8


def within_bound(how, made):
    for name, data in made.items():
        f.expect(len(data) <= session_bound + frame, "%s, %s: %d bytes" % (how, name, len(data)))


# Characters the reports must show in the notation, never raw: the text
# each stands for and what stands for it.
shown = ["\ufffe", "\uffff", "\ufdd0", "\U0010fffe", "\u200b", "\u2060", "\ufeff", "\u061c", "\u202e", "\u2066",
         "\u200f", "\U000e0041", "\U000e007f", "\u00ad"]


def notation(c):
    return "\\u{%04X}" % ord(c)


def shows_notation(how, made):
    for name, data in made.items():
        text = data.decode("utf-8")
        if name == "gradescope":
            # The strings as Gradescope shows them; JSON's are escaped in
            # the file and the learner's own once read.
            text = json.dumps(json.loads(text), ensure_ascii=False)
        raw = [c for c in shown if c in text]
        f.expect(not raw, "%s, %s: raw %r" % (how, name, raw))
        # JSON holds the learner's own text; the rest shows the notation.
        if name != "json":
            missing = [c for c in shown if notation(c) not in text]
            f.expect(not missing, "%s, %s: not shown as \\u{...}: %r" % (how, name, missing))
    strings = json.loads(made["json"])["sessions"][0]
    f.expect("\u202e" in strings["firstDifference"]["actual"] and "\ufffe" in strings["stderr"],
             "%s, json: the learner's own text is not kept" % how)


real_end = "\u27e8no line end\u27e9"
forged_end = notation("\u27e8") + "no line end\u27e9"


def forged_reads_otherwise(how, made):
    """The last line has no line end: the real mark follows it, and the
    learner's own copy of the mark reads otherwise, in every report that
    marks a line end; its copies of a cut and a blank too."""
    for name in ("text", "page", "junit", "gradescope"):
        text = made[name].decode("utf-8")
        if name == "gradescope":
            text = "\n".join(t["output"] for t in json.loads(text)["tests"])
        if name != "junit":
            f.expect("last" + real_end in text, "%s, %s: no real mark after the last line" % (how, name))
        f.expect(forged_end in text, "%s, %s: the forged mark is not shown as forged" % (how, name))
        # Every real mark is the one after "last": none stands for the forged.
        f.expect(text.count(real_end) == text.count("last" + real_end),
                 "%s, %s: a forged mark reads as a real one" % (how, name))
        for mark in ("\u2026 \u2420", "\u27e8cut:"):
            f.expect(mark not in text, "%s, %s: the learner's %r stands raw" % (how, name, mark))


def errors_cut(how, made):
    """200 MiB of standard error: kept to 1 MiB, shown to 64 KiB, the cut
    said outside the learner's text, and the run not ended for it."""
    s = json.loads(made["json"])["sessions"][0]
    f.expect(s["stderrBytes"] == 200 << 20, "%s: stderrBytes %r" % (how, s["stderrBytes"]))
    f.expect(len(s["stderr"].encode()) <= 64 << 10, "%s: %d bytes of stderr in the JSON" % (how, len(s["stderr"])))
    f.expect(s["outcome"] == "differs" and s["firstDifference"]["line"] == 2,
             "%s: the run after its flood %r" % (how, s["outcome"]))
    cut = "cut at 1 MiB; %s bytes more" % format((200 << 20) - (1 << 20), ",")
    f.expect(("  its standard error (the first lines; %s):" % cut) in made["text"].decode(),
             "%s, text: the cut is not said" % how)
    f.expect(b"is cut there: the first" in made["page"], "%s, page: the cut is not said" % how)


def long_line_cut(how, made):
    """One line of 64 MiB: a window of it in each report, and the JSON
    says which part and how long the whole is."""
    d = json.loads(made["json"])["sessions"][0]["firstDifference"]
    f.expect(d["line"] == 2 and d["shownFrom"] == 1 and len(d["actual"].encode()) <= 64 << 10 and
             d["actualBytes"] == 3 * ((64 << 20) // 3 - 1024), "%s, json: the line %r" % (how, {
                 k: v for k, v in d.items() if k not in ("expected", "actual")}))
    junit = made["junit"].decode()
    f.expect("\u27e8cut: the first " in junit, "%s, junit: the output's cut is not marked" % how)


cases = [
    ("errors", [errors_cut]),
    ("long-line", [long_line_cut]),
    ("characters", [shows_notation]),
    ("forged", [forged_reads_otherwise]),
]
for how, checks in cases:
    made = reports(how)
    parses(how, made)
    within_bound(how, made)
    for check in checks:
        check(how, made)
shutil.rmtree(folder)
f.finish()
