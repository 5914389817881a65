"""Every report format stays valid whatever the learner's program prints:
control bytes, escape sequences, </script>, ]]> and invalid UTF-8; and
each reports what the text report does."""
import html.parser
import json
import os
import tempfile
import xml.etree.ElementTree as ET

from check_run import Failures, json_report, own_inputs, program, run

f = Failures()
hostile = program("hostile.py")
altered = program("altered.py")
limits = ["--timeout=5", "-j2"] + own_inputs("hint-graph.in", "cross-edge.in")
folder = tempfile.mkdtemp()
# The system's Python where there is one: as root, the checker runs the
# learner as nobody, who may not reach a Python of root's own.
python = "/usr/bin/python3" if os.access("/usr/bin/python3", os.X_OK) else "python3"


def command(how):
    return ["--", hostile, how] if how in ("hostile-bytes", "segv", "sleep") else ["--", altered, how]


# Nothing the program printed reaches the terminal raw: no escape, no
# control byte but the line feed, valid UTF-8.
for how in ("hostile-bytes", "reversed-lists", "exact"):
    status, out, err = run(limits + command(how))
    f.expect(status == (0 if how == "exact" else 1), "text, %s: status %d" % (how, status))
    text = out.decode("utf-8")  # fails the test where it is not UTF-8
    bad = [c for c in text if (ord(c) < 32 and c != "\n") or 0x7F <= ord(c) <= 0x9F]
    f.expect(not bad, "text, %s: raw control characters %r" % (how, bad[:5]))
    if how == "hostile-bytes":
        f.expect("\\x1B[31mCycles" in text and "\\xFF\\xFE\\xC3(" in text and "\\t\\r</script>" in text,
                 "text: the bytes are not shown in the notation")

# JSON: parsed by Python; its schema's keys and types.
status, out, err = run(["--format=json"] + limits + command("hostile-bytes"))
report = json.loads(out.decode("utf-8"))
f.expect(report["version"] == 2 and report["status"] == 1, "json: version or status %r" % report)
f.expect([s["name"] for s in report["sessions"]] == ["hint-graph.in", "cross-edge.in"], "json: session order")
for s in report["sessions"]:
    for key, kind in (("name", str), ("about", str), ("outcome", str), ("verdict", str), ("inputBytes", int),
                      ("inputRead", int), ("closedOutput", bool), ("outputBytes", int), ("stderr", str)):
        f.expect(isinstance(s.get(key), kind), "json: %s of %r" % (key, s))
    d = s["firstDifference"]
    f.expect(d is not None and d["line"] == 1 and d["column"] == 27, "json: first difference %r" % d)
    f.expect("\ufffd" in d["actual"] and "</script>" in d["actual"], "json: the actual line %r" % d["actual"])
f.expect(isinstance(report["diagnosis"]["mistakes"], list) and isinstance(report["diagnosis"]["explained"], bool),
         "json: diagnosis %r" % report["diagnosis"])
f.expect("</script" not in out.decode(), "json: a raw </script")

# JUnit XML, checked against the elements and attributes of the common
# JUnit schema (testsuites > testsuite > testcase > failure | error,
# system-out, system-err).
junit = os.path.join(folder, "report.xml")
for how in ("hostile-bytes", "segv", "exact"):
    status, out, err = run(["--junit", junit] + limits + command(how))
    root = ET.parse(junit).getroot()
    f.expect(root.tag == "testsuites", "junit, %s: root %s" % (how, root.tag))
    suites = list(root)
    f.expect(len(suites) == 1 and suites[0].tag == "testsuite", "junit: one testsuite")
    suite = suites[0]
    for attribute in ("name", "tests", "failures", "errors", "time"):
        f.expect(attribute in suite.attrib, "junit: testsuite without %s" % attribute)
    cases = [c for c in suite if c.tag == "testcase"]
    f.expect(int(suite.get("tests")) == len(cases) == 2, "junit, %s: tests %s" % (how, suite.get("tests")))
    failures = errors = 0
    for case in cases:
        f.expect(set(case.attrib) >= {"name", "classname", "time"}, "junit: testcase %r" % case.attrib)
        float(case.get("time"))
        for child in case:
            f.expect(child.tag in ("failure", "error", "system-out", "system-err", "skipped"),
                     "junit: element %s in a testcase" % child.tag)
            if child.tag in ("failure", "error"):
                f.expect("message" in child.attrib and "type" in child.attrib, "junit: %s without message" % child.tag)
        failures += len(case.findall("failure"))
        errors += len(case.findall("error"))
    f.expect(failures == int(suite.get("failures")) and errors == int(suite.get("errors")),
             "junit, %s: the counts" % how)
    expected = {"hostile-bytes": (2, 0), "segv": (0, 2), "exact": (0, 0)}[how]
    f.expect((failures, errors) == expected, "junit, %s: failures and errors %r" % (how, (failures, errors)))

# Gradescope's results.json.
status, out, err = run(["--format=gradescope"] + limits + ["--", altered, "reversed-lists"])
results = json.loads(out.decode("utf-8"))
f.expect(isinstance(results["score"], (int, float)) and isinstance(results["tests"], list), "gradescope: %r" % results)
# A test per behaviour; the reversed lists cost the lists alone.
statuses = [(t["name"].split(":")[0], t["status"]) for t in results["tests"]]
f.expect(statuses == [("reading", "passed"), ("entry", "passed"), ("lists", "failed"), ("search", "passed"),
                      ("report", "passed"), ("limits", "passed")], "gradescope: statuses %r" % statuses)
for t in results["tests"]:
    f.expect(set(t) >= {"name", "status", "output", "score", "max_score", "visibility"}, "gradescope: test %r" % t)
f.expect(results["score"] == 50, "gradescope: score %r" % results["score"])


# The page: parsed; no script, nothing fetched, the program's text
# escaped, the first difference marked.
class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags = []
        self.fetches = []
        self.text = []

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        for name, value in attrs:
            # A download of data the page holds fetches nothing.
            if name in ("src", "href") and value and not value.startswith(("#", "data:")):
                self.fetches.append(value)

    def handle_data(self, data):
        self.text.append(data)


page_file = os.path.join(folder, "report.html")
for how in ("hostile-bytes", "reversed-lists"):
    status, out, err = run(["--html", "-o", page_file] + limits + command(how))
    f.expect(status == 1 and out == b"", "html, %s: status %d, stdout %r" % (how, status, out[:100]))
    with open(page_file, "rb") as page_bytes:
        raw = page_bytes.read().decode("utf-8")
    page = Page()
    page.feed(raw)
    page.close()
    f.expect("script" not in page.tags and not page.fetches, "html: a script or a fetch %r" % page.fetches)
    f.expect('class="first"' in raw, "html: no first difference marked")
    f.expect("\x1b" not in raw and "</script>" not in raw and "]]>" not in raw, "html: raw text of the program")
    text = "".join(page.text)
    if how == "hostile-bytes":
        f.expect("</script>]]>" in text, "html: the program's text not shown escaped")
    else:
        f.expect("the listing after it, the line of vertex 0" in text, "html: the moment is missing")


# Every format read back, every fact checked against the JSON report of the
# same run: verdicts, first differences, statuses, inputs, the diagnosis,
# the causes and the times. Each run is made once per format.
import base64
import re

learner = os.path.join(os.path.dirname(os.path.abspath(__file__)), "learners", "learner.py")
inputs_folder = os.path.join(folder, "inputs")
cases_folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "session", "cases")
hint_in, hint_out = (os.path.join(cases_folder, "hint_graph_on_one_line." + end) for end in ("in", "out"))
# directed-cycles' listing after pair 60 of long-listing.in (0 1 ... 0 60 on
# 61 vertices): 4 lines of the start, then 64 lines a pair (the empty line,
# the prompt, the heading and 61 vertices), so vertex 0's line is
# 4 + 64 * 59 + 4 = 3,784; "30" in it stands after "0-> " (4), nine ids of
# one digit (27) and twenty of two (80): column 112.
long_line = (3784, 112)
agrees = ("agrees", None, 0)
runs = [
    # (name, checker arguments, {session: (outcome, first difference, exit status)},
    #  the causes: groups of sessions)
    ("status", own_inputs("cross-edge.in", "hint-graph.in") + ["--", altered, "status-3"],
     {"cross-edge.in": ("exit-status", None, 3), "hint-graph.in": ("exit-status", None, 3)},
     [["cross-edge.in", "hint-graph.in"]]),
    ("long line", own_inputs("long-listing.in", "cross-edge.in") + ["--", altered, "long-line-middle"],
     {"long-listing.in": ("differs", long_line, 0), "cross-edge.in": agrees}, [["long-listing.in"]]),
    ("grouped", ["--session=hint-graph,cross-edge,list-order,many-back-edges", "--save-inputs=" + inputs_folder,
                 "--", python, learner, "lists-prepended"],
     {"hint-graph": agrees, "cross-edge": ("differs", (14, 5), 0), "list-order": ("differs", (16, 5), 0),
      "many-back-edges": ("differs", (37, 5), 0)},
     [["cross-edge", "list-order", "many-back-edges"]]),
    ("two causes", ["--session=cross-edge,id-beyond-count,list-order", "--", python, learner, "lists-prepended",
                    "wording"],
     {"cross-edge": ("differs", (14, 5), 0), "list-order": ("differs", (16, 5), 0),
      "id-beyond-count": ("differs", "any", 0)},
     [["cross-edge", "list-order"], ["id-beyond-count"]]),
    # The last line end left out: the last line (hint-graph.in's cycle,
    # "2, 3, 4, 2, ", line 51) differs only in its end.
    ("no line end", own_inputs("hint-graph.in") + ["--", altered, "no-last-end"],
     {"hint-graph.in": ("differs", (51, 13), 0)}, [["hint-graph.in"]]),
    # Lists printed in reverse but searched in order: lists-prepended gives
    # cross-edge.in, a DAG, but not many-back-edges.in, whose search takes
    # the lists in order (its first cycle-found line, line 43, names 1).
    ("near miss", own_inputs("hint-graph.in", "cross-edge.in", "many-back-edges.in") + ["--", altered, "reversed-lists"],
     {"hint-graph.in": agrees, "cross-edge.in": ("differs", (14, 5), 0), "many-back-edges.in": ("differs", (31, 5), 0)},
     [["cross-edge.in", "many-back-edges.in"]]),
    # Standard error of more lines than a report shows, and of fewer.
    ("long stderr", ["--no-catalogue", "--input=" + hint_in, "--", "sh", "-c", "cat %s; seq 1 12 >&2; exit 3" % hint_out],
     {"hint_graph_on_one_line.in": ("exit-status", None, 3)}, [["hint_graph_on_one_line.in"]]),
    ("short stderr", ["--no-catalogue", "--input=" + hint_in, "--", "sh", "-c", "cat %s; seq 1 3 >&2; exit 3" % hint_out],
     {"hint_graph_on_one_line.in": ("exit-status", None, 3)}, [["hint_graph_on_one_line.in"]]),
    # Slept for more than half its limit: the time warned of.
    ("slow", ["--no-catalogue", "--input=" + hint_in, "--timeout=3", "--", "sh", "-c", "sleep 1.7; cat " + hint_out],
     {"hint_graph_on_one_line.in": agrees}, []),
]

# The ends of the first differing lines: (expected's ended, actual's ended).
line_ends = {
    ("long line", "long-listing.in"): (True, True),
    ("grouped", "cross-edge"): (True, True),
    ("no line end", "hint-graph.in"): (True, False),
}
# The diagnosis of a run: the mistakes named, whether they explain it all,
# the wording learned (message, expected, actual), the near misses
# {id: (explains, leaves)} and where the first unexplained difference is.
diagnoses = {
    "grouped": (["lists-prepended"], True, [], {}, None),
    "two causes": (["lists-prepended", "message-wording"], True,
                   [("the bounds message of addEdge, after the second id", "is out of bounds 0, ", " is out of bounds 0, ")],
                   {}, None),
    "no line end": ([], False, [], {}, ("hint-graph.in", 51, 13)),
    "near miss": ([], False, [], {"lists-prepended": (["cross-edge.in"], ["many-back-edges.in"])},
                  ("many-back-edges.in", 43, 15)),
    "slow": ([], True, [], {}, None),
}
# A standard error a report shows whole.
error_lines = 10


def grouped(n):
    return "{:,}".format(n)


def time_facts(what, text, seconds, limit):
    """The time shown against its limit, warned of above half of it;
    seconds: the time of the same run, or None where none is known."""
    times = re.findall(r"(?:time: |took |agrees, |^)([0-9.]+) s of (?:its )?([0-9.]+) s", text)
    f.expect(len(times) == 1 and float(times[0][1]) == limit, "%s: the time %r of %r" % (what, times, limit))
    if times:
        shown = float(times[0][0])
        if seconds is not None:
            f.expect(abs(shown - seconds) <= 0.005 + 0.05 * seconds, "%s: %r s shown, %r taken" % (what, shown, seconds))
        slow = "a slower machine may time it out" in text
        f.expect(slow == (shown > limit / 2) or abs(shown - limit / 2) < 0.1, "%s: the time's warning" % what)


def diagnosis_facts(what, text, report):
    """What every format's diagnosis must say, as the JSON report has it."""
    dg = report["diagnosis"]
    if report["status"] == 0:
        f.expect("diagnosis:" not in text and "no known mistake" not in text, "%s: a diagnosis where all agree" % what)
        return
    for m in dg["mistakes"]:
        f.expect("%s: %s" % (m["id"], m["sentence"]) in text, "%s: mistake %s not named" % (what, m["id"]))
    unexplained = not dg["mistakes"] or not dg["explained"]
    f.expect(("no known mistake explains the whole difference" in text) == unexplained, "%s: diagnosis" % what)
    wordings = re.findall(r'(?m)^\s*(.+): "(.*)" written "(.*)"$', text)
    f.expect([w[0] for w in wordings] == [w["message"] for w in dg["wording"]], "%s: wording %r" % (what, wordings))
    misses = re.findall(r"(\S+) would explain (\d+) of the (\d+) differing sessions", text)
    f.expect(misses == [(m["id"], str(len(m["explains"])), str(len(m["explains"]) + len(m["leaves"])))
                        for m in dg["nearMisses"]], "%s: near misses %r" % (what, misses))
    u = dg["unexplained"]
    told = re.findall(r"the first difference nothing explains: session (\S+), line ([0-9,]*[0-9]), column ([0-9,]*[0-9])", text)
    f.expect(told == ([(u["session"], grouped(u["line"]), grouped(u["column"]))] if u else []),
             "%s: the first unexplained difference %r" % (what, told))


def stderr_facts(what, text, s):
    """Standard error shown: its first lines, marked as such where cut."""
    lines = s["stderr"].splitlines()
    if not lines:
        f.expect("its standard error" not in text, "%s: a standard error where there is none" % what)
        return
    cut = len(lines) > error_lines
    shown = "  its standard error%s:\n" % (" (the first lines)" if cut else "") + "".join(
        "    %s\n" % line for line in lines[:error_lines])
    f.expect(shown in text, "%s: its standard error not shown as %r" % (what, shown))
    if cut:
        f.expect(shown + "    " + lines[error_lines] not in text, "%s: its standard error not cut" % what)


def line_end_facts(what, text, d):
    """The first differing lines shown with their ends as the JSON has them."""
    for mark, has, ended in (("-", "expected", "expectedLineEnd"), ("+", "actual", "actualLineEnd")):
        if d[has] is None:
            continue
        shown = re.search(r"(?m)^    %s +%d \| (.*)$" % (re.escape(mark), d["line"]), text)
        f.expect(shown is not None and shown.group(1).endswith("\u27e8no line end\u27e9") != d[ended],
                 "%s: the %s line's end %r" % (what, has, shown and shown.group(1)[-40:]))


def session_facts(what, text, s, report, seconds=None):
    """What a session's own text (the text report's, JUnit's, Gradescope's)
    must say of a session that does not agree."""
    f.expect(("%s: %s" % (s["name"], s["verdict"])) in text, "%s: no verdict line" % what)
    d = s["firstDifference"]
    if d is not None:
        where = "line %s, column %s" % (grouped(d["line"]), grouped(d["column"]))
        f.expect(where in text, "%s: no %s" % (what, where))
    status = "exit status %s, where directed-cycles exits with %s" % (s["exitStatus"], s["expectedExitStatus"])
    f.expect((status in text) == (s["exitStatus"] != s["expectedExitStatus"]), "%s: the statuses" % what)
    time_facts(what, text, seconds, report["timeLimit"])
    diagnosis_facts(what, text, report)
    stderr_facts(what, text, s)
    if d is not None:
        line_end_facts(what, text, d)


def read_input(name, args):
    """The session's input, as --print-input writes it."""
    status, out, err = run(["--print-input=" + name] + args[:args.index("--")])
    f.expect(status == 0, "--print-input=%s: status %d" % (name, status))
    return out


for name, args, expected, causes in runs:
    status, report, err = json_report(args)
    sessions = {s["name"]: s for s in report["sessions"]}
    got = {n: (s["outcome"], (s["firstDifference"]["line"], s["firstDifference"]["column"])
               if s["firstDifference"] else None, s["exitStatus"]) for n, s in sessions.items()}
    for n, e in expected.items():
        if e[1] == "any":
            got[n] = (got[n][0], "any", got[n][2])
    f.expect(got == expected, "%s: json %r, not %r" % (name, got, expected))
    f.expect(status == report["status"] == (0 if all(e[0] == "agrees" for e in expected.values()) else 1),
             "%s: status %d" % (name, status))
    # The causes: the sessions that do not agree, grouped by their cause.
    by_cause = {}
    for s in report["sessions"]:
        if s["outcome"] != "agrees":
            by_cause.setdefault(s["cause"], []).append(s["name"])
    f.expect(sorted(by_cause.values()) == sorted(causes), "%s: causes %r" % (name, by_cause))
    for (of, n), ends in line_ends.items():
        d = sessions[n]["firstDifference"] if of == name else None
        if d:
            f.expect((d["expectedLineEnd"], d["actualLineEnd"]) == ends, "%s, %s: json line ends %r" % (name, n, d))
    if name in diagnoses:
        dg = report["diagnosis"]
        mistakes, explained, wording, misses, unexplained = diagnoses[name]
        u = dg["unexplained"]
        f.expect([m["id"] for m in dg["mistakes"]] == mistakes and dg["explained"] == explained,
                 "%s: json diagnosis %r" % (name, dg))
        f.expect([(w["message"], w["expected"], w["actual"]) for w in dg["wording"]] == wording,
                 "%s: json wording %r" % (name, dg["wording"]))
        f.expect({m["id"]: (m["explains"], m["leaves"]) for m in dg["nearMisses"]} == misses,
                 "%s: json near misses %r" % (name, dg["nearMisses"]))
        f.expect((u["session"], u["line"], u["column"]) == unexplained if u else unexplained is None,
                 "%s: json unexplained %r" % (name, u))
    # The input of each session that does not agree: whole, and the one
    # --print-input writes.
    for s in report["sessions"]:
        if s["outcome"] != "agrees":
            whole = read_input(s["name"], args)
            f.expect(s["input"].encode() == whole and not s["inputCut"], "%s, %s: json input" % (name, s["name"]))
        else:
            f.expect("input" not in s, "%s, %s: an input for a session that agrees" % (name, s["name"]))

    # The text report, as written into a pipe: 100 columns.
    status, out, err = run(args)
    text = out.decode()
    lines = text.splitlines()
    f.expect(all(len(line) <= 100 for line in lines if " | " in line), "%s: text lines beyond 100 columns" % name)
    f.expect(lines[1] == report["summary"]["text"], "%s: text summary %r" % (name, lines[1]))
    diagnosis_facts("%s: text" % name, re.split(r"(?m)^cause 1 of ", text)[0], report)
    listed = {}
    for line in lines[lines.index("every session:") + 1:]:
        m = re.match(r"session (\S+) \.+ (.*), ([0-9.]+) s of ([0-9.]+) s", line)
        listed[m.group(1)] = m.group(2)
    f.expect(listed == {n: s["verdict"] for n, s in sessions.items()}, "%s: text verdicts %r" % (name, listed))
    blocks = re.split(r"(?m)^cause \d+ of \d+: ", text.split("\nevery session:")[0])
    f.expect(len(blocks) - 1 == len(causes), "%s: text causes %d" % (name, len(blocks) - 1))
    for k, block in enumerate(blocks[1:]):
        first = re.search(r"(?m)^(\S+): ", block.split("\n", 2)[2]).group(1)
        also = re.findall(r"(?m)^  also: (\S+) \(same cause\)", block)
        group = [first] + also
        f.expect(group in causes, "%s: text cause %d groups %r" % (name, k + 1, group))
        f.expect(block.startswith(sessions[first]["cause"] + " ("), "%s: cause %r" % (name, block[:60]))
        session_facts("%s: text, %s" % (name, first), block.split("\n  also: ")[0], sessions[first], report)
        hint = re.search(r"(?m)^  (its input|rerun it): (.*)$", block)
        if "--save-inputs=" + inputs_folder in args:
            f.expect(hint.group(2).endswith(" < %s/%s.in" % (inputs_folder, first)), "%s: rerun %r" % (name, hint.group(0)))
            with open(os.path.join(inputs_folder, first + ".in"), "rb") as saved:
                f.expect(saved.read() == sessions[first]["input"].encode(), "%s: saved input" % name)
        else:
            words = hint.group(2).split(" ")
            f.expect(words[0] == "directed-cycles-check" and words[-2:] == [">", first + ".in"],
                     "%s: text input hint %r" % (name, hint.group(0)))
            status, printed, err = run(words[1:-2])
            f.expect(printed == sessions[first]["input"].encode(), "%s: the hint's command prints another input" % name)
        for other in also:
            d = sessions[other]["firstDifference"]
            if d:
                f.expect("also: %s (same cause), line %s, column %s" % (other, grouped(d["line"]), grouped(d["column"]))
                         in block, "%s: text, also %s" % (name, other))
    f.expect(text.index("diagnosis:") < text.index("every session:") if status else True, "%s: order" % name)
    if name == "long line":
        # Cut to its window: the two lines differ where the caret stands.
        minus = next(line for line in lines if line.startswith("    -  3784 | "))
        plus = next(line for line in lines if line.startswith("    +  3784 | "))
        caret = next(line for line in lines if line.rstrip().endswith("^ column 112"))
        at = caret.index("^")
        f.expect(minus[at] == "3" and plus[at] == "0" and minus[6:at] == plus[6:at], "long line: caret at %d" % at)
        f.expect(minus[14] == "\u2026" and minus.endswith("\u2026"), "long line: not cut on both sides %r" % minus)

    # JUnit and Gradescope tell each session in the text report's words;
    # JUnit's run is also a JSON report's, so that the times are the same.
    status, same_run, err = json_report(["--junit", junit] + args)
    same = {s["name"]: s for s in same_run["sessions"]}
    cases = {c.get("name"): c for c in ET.parse(junit).getroot().iter("testcase")}
    # A test a session, as a course that scores by session asks.
    status, out, err = run(["--format=gradescope", "--scores=per-session"] + args)
    results = json.loads(out.decode())
    tests = {t["name"].split(": ")[0]: t for t in results["tests"]}
    for n, s in sessions.items():
        case, test = cases[n], tests[n]
        if s["outcome"] == "agrees":
            f.expect(case.find("system-out").text.startswith("agrees, ") and test["status"] == "passed"
                     and test["output"].startswith("agrees, "), "%s, %s: junit or gradescope agrees" % (name, n))
            time_facts("%s: junit, %s" % (name, n), case.find("system-out").text, same[n]["seconds"],
                       report["timeLimit"])
            time_facts("%s: gradescope, %s" % (name, n), test["output"], None, report["timeLimit"])
            continue
        body = (case.find("failure") if case.find("failure") is not None else case.find("error"))
        f.expect(body.get("type") == s["outcome"], "%s, %s: junit type %s" % (name, n, body.get("type")))
        d = s["firstDifference"]
        f.expect(body.get("message") == s["verdict"] + (" at line %d: %s" % (d["line"], d["moment"]) if d else ""),
                 "%s, %s: junit message %r" % (name, n, body.get("message")))
        f.expect(test["status"] == "failed", "%s, %s: gradescope status" % (name, n))
        for what, told, seconds in (("junit", body.text, same[n]["seconds"]), ("gradescope", test["output"], None)):
            session_facts("%s: %s, %s" % (name, what, n), told, s, report, seconds)
            f.expect(told.endswith(" < %s.in\n%s" % (n, s["input"])), "%s: %s, %s: no input" % (name, what, n))
        if name == "long line":
            f.expect(all(len(line) <= 160 + 14 for line in body.text.splitlines() if " | " in line),
                     "long line: junit lines not cut")
    f.expect(results["score"] == report["summary"]["agree"], "%s: gradescope score" % name)
    f.expect(all(t["score"] == (t["max_score"] if t["status"] == "passed" else 0) for t in results["tests"]),
             "%s: gradescope test scores %r" % (name, [(t["status"], t["score"]) for t in results["tests"]]))
    diagnosis_facts("%s: gradescope" % name, results["output"], report)
    properties = [p.get("value") for p in ET.parse(junit).getroot().iter("property") if p.get("name") == "diagnosis"]
    f.expect(properties == ([m["id"] for m in report["diagnosis"]["mistakes"]] if report["status"] else []),
             "%s: junit diagnosis %r" % (name, properties))
    f.expect(results["output"].startswith(report["summary"]["text"] + "\n"), "%s: gradescope summary" % name)
    for m in report["diagnosis"]["mistakes"]:
        f.expect(m["sentence"] in results["output"], "%s: gradescope diagnosis" % name)

    # The page: the summary and diagnosis before the table, the table's
    # verdicts, each difference's column marked, each input to download.
    status, out, err = run(["--html", "-o", page_file] + args)
    with open(page_file, encoding="utf-8") as page_text:
        raw = page_text.read()
    page = Page()
    page.feed(raw)
    shown = "".join(page.text)
    f.expect(report["summary"]["text"] in shown[:shown.index("Sessions")], "%s: page summary not first" % name)
    if report["diagnosis"]["mistakes"]:
        f.expect(raw.index("Diagnosis") < raw.index('class="verdicts"'), "%s: page diagnosis after the table" % name)
    # The diagnosis's paragraphs and items a line each, the blank drawn
    # by the style sheet read as the sign the text report writes.
    section = re.search(r'(?s)<section class="diagnosis">(.*?)</section>', raw)
    told = "" if section is None else html.unescape(re.sub(r"<[^>]*>", "", re.sub(
        r"</(?:p|li)>", "\n", section.group(1).replace('<span class="blank" title="a blank"> </span>', "\u2420"))))
    f.expect((section is not None) == (report["status"] != 0), "%s: page diagnosis section" % name)
    diagnosis_facts("%s: page" % name, told, report)
    rows = re.findall(r"<tr><td>(?:<a [^>]*>)?([^<]*)(?:</a>)?</td><td class=\"\w+\">([^<]*)</td><td[^>]*>([^<]*)</td>", raw)
    f.expect({r[0]: r[1] for r in rows} == {n: s["verdict"] for n, s in sessions.items()}, "%s: page rows" % name)
    for r in rows:
        time_facts("%s: page, %s" % (name, r[0]), r[2], None, report["timeLimit"])
    links = dict(re.findall(r'<a download="([^"]+)" href="data:application/octet-stream;base64,([^"]*)"', raw))
    differing = [s for s in report["sessions"] if s["outcome"] != "agrees"]
    for s in differing:
        f.expect(base64.b64decode(links.get(s["name"] + ".in", "")) == s["input"].encode(),
                 "%s, %s: page download" % (name, s["name"]))
        d = s["firstDifference"]
        if d:
            f.expect("First difference: line %s, column %s" % (grouped(d["line"]), grouped(d["column"])) in shown,
                     "%s, %s: page first difference" % (name, s["name"]))
    marks = re.findall(r'<mark class="at">([^<]*)</mark>', raw)
    # A side is marked where its line has a character at the column, or
    # the sign of a missing line end there.
    f.expect(len(marks) == sum(1 for s in differing if s["firstDifference"] for line, ended in
                               ((s["firstDifference"]["expected"], s["firstDifference"]["expectedLineEnd"]),
                                (s["firstDifference"]["actual"], s["firstDifference"]["actualLineEnd"]))
                               if line is not None and len(line) + (0 if ended else 1) >= s["firstDifference"]["column"]),
             "%s: page marks %r" % (name, marks))
    if name == "long line":
        f.expect(marks == ["3", "0"], "long line: page marks %r" % marks)
    if name == "no line end":
        f.expect(marks == ["\u27e8"], "no line end: page marks %r" % marks)
    f.expect("\u2420" not in shown, "%s: the blank sign as a glyph in the page" % name)

# An input of one's own larger than a report holds: cut in each, with the
# command that prints the whole of it.
big = os.path.join(folder, "big.in")
with open(big, "w") as big_file:
    big_file.write("5\n0 1\n" + " " * 100000 + "\n-1 -1\n")
big_args = ["--no-catalogue", "--input=" + big, "--", "sh", "-c", "cat > /dev/null"]
whole = "directed-cycles-check --no-catalogue --input=%s --print-input=big.in" % big
status, report, err = json_report(["--junit", junit] + big_args)
s = report["sessions"][0]
f.expect(s["inputCut"] and len(s["input"]) < 64 * 1024 + 300 and s["input"].startswith("5\n0 1\n")
         and s["input"].endswith("; the whole: %s]\n" % whole), "big input: json %r" % s["input"][-200:])
status, out, err = run(["--format=gradescope", "--scores=per-session"] + big_args)
told = {"junit": ET.parse(junit).getroot().find(".//failure").text,
        "gradescope": json.loads(out.decode())["tests"][0]["output"]}
status, out, err = run(["--html", "-o", page_file] + big_args)
with open(page_file, encoding="utf-8") as page_text:
    told["page"] = page_text.read()
for what, text in told.items():
    f.expect(whole in text and len(text) < 80 * 1024, "big input: %s, %d bytes" % (what, len(text)))
f.expect("download=" not in told["page"], "big input: a download of a cut input")
f.finish()
