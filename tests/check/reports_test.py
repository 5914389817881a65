"""Every report format stays valid whatever the learner's program prints:
control bytes, escape sequences, </script>, ]]> and invalid UTF-8; and
each reports what the text report does."""
import html.parser
import json
import os
import tempfile
import xml.etree.ElementTree as ET

from check_run import Failures, own_inputs, program, run

f = Failures()
hostile = program("hostile.py")
altered = program("altered.py")
limits = ["--timeout=5", "-j2"] + own_inputs("hint-graph.in", "cross-edge.in")
folder = tempfile.mkdtemp()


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
f.expect(report["version"] == 1 and report["status"] == 1, "json: version or status %r" % report)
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
            if name in ("src", "href") and value and not value.startswith("#"):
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
f.finish()
