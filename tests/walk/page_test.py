#!/usr/bin/python3
"""The web page of directed-cycles-dot --html in a real browser: headless
Chromium through Selenium, the page opened from a file.

For each session, the page is stepped through from the first step to the
last with its Next button, and at every step the classes of each vertex and
edge of its SVG, each vertex's label, the path, the edge of the step and the
vertices discovered must be what the model of the search says
(tests/walk/walk_model.py), and the sentence the line of --steps; the last
step must be the finished picture, every class as the DOT drawing has it.
Then the keys (Right, Space, Left, Home, End), the buttons, #step=N on
loading and a change of the address must each lead to the step they name.
No request may leave the page but for the file itself, and the console
must show no error. A screenshot of each session is kept in SCREENSHOTS.

usage: page_test.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT SCREENSHOTS NAME
                    (TRANSCRIPT | random COUNT SEED [VERTICES EDGES])
"""
import json
import os
import random
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import random_graphs  # noqa: E402
import drawing_model  # noqa: E402
import walk_model  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

ARROW = " \u2192 "

# The page as it stands: every vertex's and edge's classes and label, and
# the texts beside the picture.
READ = """
var found = {vertices: {}, edges: {}};
document.querySelectorAll('#picture g.node, #picture g.edge').forEach(function (g) {
  var t = g.querySelector('title');
  if (!t) return;
  var name = t.textContent, text = g.querySelector('text');
  var entry = [g.getAttribute('class').split(/\\s+/).filter(Boolean), text ? text.textContent : ''];
  if (/^\\d+$/.test(name)) found.vertices[name] = entry;
  else if (/^\\d+->\\d+$/.test(name)) found.edges[name] = entry;
});
['sentence', 'path', 'edge', 'discovered', 'counter'].forEach(function (id) {
  found[id] = document.getElementById(id).textContent;
});
found.hash = location.hash;
found.walking = document.getElementById('picture').classList.contains('walking');
return found;
"""

# Every step from the first: the page read, then Next pressed.
# The page read once the address has followed the step.
SETTLED = "return new Promise(function (done) { setTimeout(done, 200); });"

READ_ALL = """
var read = new Function(arguments[0]), all = [];
for (var k = 0; k < arguments[1]; ++k) {
  all.push(read());
  document.getElementById('next').click();
}
all.push(read());
return all;
"""


def browser():
    options = webdriver.ChromeOptions()
    for argument in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-quic",
                     "--user-data-dir=" + tempfile.mkdtemp(prefix="page_test_profile."), "--window-size=1280,900"):
        options.add_argument(argument)
    # Chromium's sandbox cannot start as root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Failure(Exception):
    pass


def expect(what, got, want):
    if got != want:
        raise Failure("%s: %r, expected %r" % (what, got, want))


def steps_text(companion, transcript):
    """The texts of the steps from --steps: before the first event, one per
    event, and the verdict's lines."""
    lines = subprocess.run([companion, "--steps"], input=transcript, capture_output=True, timeout=60,
                           check=True).stdout.decode().split("\n")[:-1]
    numbered = [i for i, line in enumerate(lines) if line.split(". ")[0].isdigit()]
    if not numbered:
        return ["\n".join(lines[:1]), "\n".join(lines[1:])]
    first, last = numbered[0], numbered[-1]
    return ["\n".join(lines[:first])] + lines[first:last + 1] + ["\n".join(lines[last + 1:])]


def check_step(k, page, want, text, address=True):
    """Compares the page at step k with the model's step (want), or, where
    want is None, with the finished drawing's classes (text is the sentence);
    and the address with the step, unless address is False."""
    expect("step %d: sentence" % k, page["sentence"], text)
    if address:
        expect("step %d: address" % k, page["hash"], "#step=%d" % k)
    if want is None:
        return
    expect("step %d: drawing while stepping" % k, page["walking"], True)
    for v, (classes, label) in want["vertices"].items():
        got = page["vertices"].get(v)
        expect("step %d: vertex %s" % (k, v), (set(got[0]), got[1]) if got else None, (classes, label))
    for e, classes in want["edges"].items():
        got = page["edges"].get(e)
        expect("step %d: edge %s" % (k, e), set(got[0]) if got else None, classes)
    expect("step %d: path" % k, page["path"], ARROW.join(map(str, want["path"])) if want["path"] else "empty")
    expect("step %d: edge of the step" % k, page["edge"], want["edge"].replace("->", ARROW) if want["edge"] else
           "none at this step")
    discovered = ", ".join("%d #%d" % (v, n) if n else "%d (after the stop, no number)" % v
                           for v, n in want["discovered"])
    expect("step %d: discovered" % k, page["discovered"], discovered or "none yet")


def check_finished(page, dot_text, last):
    expect("last step: drawing while stepping", page["walking"], False)
    _, nodes, edges, _ = drawing_model.parse_dot(dot_text)
    for v, a in nodes.items():
        if v.isdigit():
            got = page["vertices"].get(v)
            expect("last step: vertex %s" % v, (set(got[0]), got[1]) if got else None,
                   (set(a.get("class", "").split()) | {"node"}, a["label"]))
    for t, h, a in edges:
        if t.isdigit():
            got = page["edges"].get("%s->%s" % (t, h))
            expect("last step: edge %s->%s" % (t, h), set(got[0]) if got else None, set(a["class"].split()) | {"edge"})
    expect("last step: counter", page["counter"], "Step %d of %d: the verdict" % (last, last))


def check_session(driver, companion, transcript, adj, work, screenshot, controls):
    page_file = os.path.join(work, os.path.basename(screenshot)[:-len(".png")] + ".html")
    made = subprocess.run([companion, "--html", "-o", page_file], input=transcript, capture_output=True, timeout=60)
    if made.returncode != 0 or made.stderr:
        raise Failure("--html: status %d, %s" % (made.returncode, made.stderr.decode()))
    dot_text = subprocess.run([companion], input=transcript, capture_output=True, timeout=60,
                              check=True).stdout.decode()
    texts = steps_text(companion, transcript)
    model = walk_model.steps(adj)
    last = len(model)
    expect("steps of the page", len(texts), last + 1)
    url = "file://" + page_file

    driver.get(url)
    pages = driver.execute_script(READ_ALL, READ, last)
    # The address follows the steps once they pause.
    for k in range(last):
        check_step(k, pages[k], model[k], texts[k], False)
    check_step(last, pages[last], None, texts[last], False)
    check_finished(pages[last], dot_text, last)
    # The middle of the search, for the picture kept.
    middle = last // 2

    if controls:
        check_controls(driver, url, model, texts, last, middle)
    else:
        driver.execute_script("location.hash = '#step=%d'" % middle)
        driver.execute_script(SETTLED)
    driver.save_screenshot(screenshot)
    check_nothing_fetched(driver, url)


def check_controls(driver, url, model, texts, last, middle):
    """Keys, buttons, and the address leading to the steps they name."""
    # Keys, from the first step.
    # To whatever has the focus, as a user's key goes.
    driver.execute_script("document.activeElement.blur();")
    moves = {Keys.HOME: lambda k: 0, Keys.END: lambda k: last, Keys.ARROW_RIGHT: lambda k: min(k + 1, last),
             Keys.SPACE: lambda k: min(k + 1, last), Keys.ARROW_LEFT: lambda k: max(k - 1, 0)}
    step = last
    for key in (Keys.HOME, Keys.ARROW_RIGHT, Keys.SPACE, Keys.ARROW_LEFT, Keys.END, Keys.ARROW_RIGHT, Keys.HOME,
                Keys.ARROW_LEFT, Keys.SPACE):
        step = moves[key](step)
        ActionChains(driver).send_keys(key).perform()
        driver.execute_script(SETTLED)
        page = driver.execute_script(READ)
        check_step(step, page, model[step] if step < last else None, texts[step])
    # Buttons.
    for button, step in [("end", last), ("back", last - 1), ("first", 0), ("next", 1)]:
        if driver.find_element(By.ID, button).is_enabled():
            driver.find_element(By.ID, button).click()
            driver.execute_script(SETTLED)
            page = driver.execute_script(READ)
            check_step(step, page, model[step] if step < last else None, texts[step])
    # The address: on loading, and changed.
    for step in sorted({0, middle, last}):
        driver.get("about:blank")
        driver.get(url + "#step=%d" % step)
        driver.execute_script(SETTLED)
        page = driver.execute_script(READ)
        check_step(step, page, model[step] if step < last else None, texts[step])
    driver.execute_script("location.hash = '#step=%d'" % middle)
    driver.execute_script(SETTLED)
    page = driver.execute_script(READ)
    check_step(middle, page, model[middle] if middle < last else None, texts[middle])


def check_nothing_fetched(driver, url):
    """Nothing was fetched but the file itself, and nothing went wrong."""
    resources = driver.execute_script("return performance.getEntriesByType('resource').map(function (e) { return e.name; });")
    expect("resources loaded by the page", resources, [])
    requests = 0
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        # Requests made for the page (not for the browser's own start page).
        if message["method"] == "Network.requestWillBeSent" and \
                message["params"].get("documentURL", "").split("#")[0] == url:
            request = message["params"]["request"]["url"]
            if request.split("#")[0] != url:
                raise Failure("the page asked for %s" % request)
            requests += 1
    expect("the page's own file requested", requests > 0, True)
    errors = [e for e in driver.get_log("browser") if e["level"] in ("SEVERE", "WARNING")]
    expect("console errors and warnings", errors, [])


def random_session(rng, size):
    """A small random session, as the drawings' tests make them, or, where
    size is given, one of size[0] vertices and size[1] distinct edges."""
    if not size:
        return random_graphs.graph_input(rng)
    n, m = size
    pairs = []
    while len(pairs) < m:
        pair = (rng.randrange(n), rng.randrange(n))
        if pair[0] != pair[1] and pair not in pairs:
            pairs.append(pair)
    adj = [[] for _ in range(n)]
    for a, b in pairs:
        adj[a].append(b)
    return "%d\n%s -1 -1\n" % (n, "  ".join("%d %d" % p for p in pairs)), adj


def main():
    program, companion, screenshots, name = sys.argv[1:5]
    os.makedirs(screenshots, exist_ok=True)
    cases = []
    if sys.argv[5] == "random":
        rng = random.Random(int(sys.argv[7]))
        for i in range(int(sys.argv[6])):
            text, adj = random_session(rng, [int(a) for a in sys.argv[8:10]])
            transcript = subprocess.run([program], input=text.encode(), capture_output=True, timeout=60,
                                        check=True).stdout
            cases.append(("%s_%d" % (name, i), transcript, adj, text))
    else:
        with open(sys.argv[5], "rb") as f:
            transcript = f.read()
        cases.append((name, transcript, walk_model.last_listing(transcript.decode("utf-8", "replace")), None))
    driver = browser()
    try:
        with tempfile.TemporaryDirectory() as work:
            for case, transcript, adj, text in cases:
                try:
                    # The controls on the first page of a batch.
                    check_session(driver, companion, transcript, adj, work, os.path.join(screenshots, case + ".png"),
                                  case == cases[0][0])
                except Failure as e:
                    sys.exit("%s: %s%s" % (case, e, "\ninput:\n" + text if text else ""))
    finally:
        driver.quit()
    print("%d pages stepped through in Chromium agree with the model; screenshots in %s" % (len(cases), screenshots))


if __name__ == "__main__":
    main()
