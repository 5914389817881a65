"""What the tests of the --html page share: headless Chromium (Debian's,
through Selenium) with the network cut off, the page made from a
transcript, the page read as it stands, and the check that it fetched
nothing and kept its console clean."""
import atexit
import json
import os
import re
import shutil
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Failure(Exception):
    pass


def expect(what, got, want):
    if got != want:
        raise Failure("%s: %r, expected %r" % (what, got, want))


def work_folder():
    work = tempfile.mkdtemp(prefix="page_test.")
    atexit.register(shutil.rmtree, work, True)
    return work


def browser(window="1366,768", javascript=True):
    options = webdriver.ChromeOptions()
    for argument in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-quic", "--hide-scrollbars",
                     # No name resolves: nothing can be fetched but files.
                     "--host-resolver-rules=MAP * ~NOTFOUND", "--proxy-server=127.0.0.1:9",
                     "--user-data-dir=" + work_folder(), "--window-size=" + window):
        options.add_argument(argument)
    # Chromium's sandbox cannot start as root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    if not javascript:
        options.add_experimental_option("prefs", {"profile.managed_default_content_settings.javascript": 2})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    # Stepping through a large page takes long on a loaded machine (tests
    # run side by side).
    driver.set_script_timeout(300)
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                           {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    return driver


def make_page(companion, transcript, work, name):
    page = os.path.join(work, name + ".html")
    made = subprocess.run([companion, "--html", "-o", page], input=transcript, capture_output=True, timeout=120)
    if made.returncode != 0 or made.stderr:
        raise Failure("--html: status %d, %s" % (made.returncode, made.stderr.decode("utf-8", "replace")))
    return page


# The page as it stands.
READ = r"""
function texts(selector) {
  return Array.prototype.map.call(document.querySelectorAll(selector), function (e) { return e.textContent; });
}
function shown(id) {
  var e = document.getElementById(id);
  return !!e && !e.closest('[hidden]') && e.getClientRects().length > 0;
}
// The picture's vertices and edges, by name: found once a page (the page
// marks its groups, it does not make new ones), again if one has gone.
var groups = window.pageTestGroups;
if (!groups || groups.some(function (g) { return !g[0].isConnected; })) {
  groups = window.pageTestGroups = [];
  document.querySelectorAll('#picture g.node, #picture g.edge').forEach(function (g) {
    var t = g.querySelector('title');
    if (t) groups.push([g, t.textContent]);
  });
}
var legendMarks = Object.create(null);
document.querySelectorAll('#legend li[data-mark]').forEach(function (li) {
  legendMarks[li.getAttribute('data-mark')] = true;
});
// Each group's marks, as its class attribute holds them; and the marks of
// the legend that a group on screen wears.
var found = {vertices: {}, edges: {}}, marks = {};
groups.forEach(function (group) {
  var g = group[0], name = group[1], classes = g.getAttribute('class');
  if (/^\d+$/.test(name)) found.vertices[name] = classes;
  else if (/^\d+->\d+$/.test(name)) found.edges[name] = classes;
  if (g.classList.contains('absent')) return;
  g.classList.forEach(function (c) { if (legendMarks[c]) marks[c] = true; });
});
found.counter = document.getElementById('counter').textContent;
found.sentence = document.getElementById('sentence').textContent;
found.hash = location.hash;
var line = document.querySelector('#lines-list li[aria-current]');
found.line = line ? line.getAttribute('data-label') : null;
found.arrays = null;
if (shown('arrays-table')) {
  var table = document.getElementById('arrays-table'), arrays = {wasVisited: [], fromVertex: [], onStack: []};
  var heads = Array.prototype.map.call(table.querySelectorAll('thead th'), function (th) { return th.textContent; });
  table.querySelectorAll('tbody tr').forEach(function (row) {
    var name = row.querySelector('th').textContent;
    var cells = Array.prototype.map.call(row.querySelectorAll('td'), function (td) { return td.textContent; });
    if (arrays[name]) arrays[name] = cells;
    else cells.forEach(function (c, i) { arrays[heads[i + 1]].push(c); });
  });
  found.arrays = arrays;
}
found.frames = texts('#frames-list li').reverse();  // the top frame first
found.cycleFound = texts('#cycle-list li');
found.hasCycle = document.getElementById('has-cycle').textContent;
found.copyStack = shown('copy-panel') ? texts('#copy-list li') : null;
var out = document.querySelectorAll('#output-lines .out-line');
found.output = texts('#output-lines .out-line');
found.newest = Array.prototype.findIndex.call(out, function (e) { return e.classList.contains('newest'); });
found.lists = texts('#lists-lines .list-line');
found.pass = shown('pass-panel') ? {typed: document.getElementById('pass-typed').textContent,
  pair: document.getElementById('pass-pair').textContent,
  reply: document.getElementById('pass-reply').textContent} : null;
found.legend = Array.prototype.filter.call(document.querySelectorAll('#legend li[data-mark]'),
  function (li) { return !li.hidden; }).map(function (li) { return li.getAttribute('data-mark'); });
document.querySelectorAll('#state .changed, #state .current-entry').forEach(function (e) {
  if (e.closest('[hidden]') || !e.getClientRects().length) return;
  marks[e.classList.contains('changed') ? 'changed' : 'current-entry'] = true;
});
var finished = document.getElementById('picture').classList.contains('finished');
if (finished && document.querySelector('#picture g.cluster')) marks.scc = true;
found.marks = Object.keys(marks);
found.boxes = finished;
found.summary = shown('summary-panel');
return found;
"""

# The first and last step of each chapter, counted from 0.
CHAPTER_ENDS = """
var d = JSON.parse(document.getElementById('walk-data').textContent), c = d.chapters, at = [];
for (var i = 0; i < c.length; ++i) {
  var first = c[i].firstStep - 1, end = i + 1 < c.length ? c[i + 1].firstStep - 2 : d.steps.length - 1;
  if (first <= end) at.push(first, end);
}
return at;
"""

def axe_script(path):
    """axe-core's script, as npm installed it at path; None where it is not."""
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return f.read()


# axe-core's violations on the page loaded, a line each: the rule, its
# impact, its help and the first three elements it names.
AXE_VIOLATIONS = """
var done = arguments[arguments.length - 1];
axe.run(document, {resultTypes: ['violations']}).then(function (r) {
  done(r.violations.map(function (v) {
    return v.id + ' (' + v.impact + '): ' + v.help + ' at ' +
      v.nodes.slice(0, 3).map(function (n) { return n.target.join(' '); }).join(', ');
  }));
}, function (e) { done(['axe failed: ' + e]); });
"""

# The page at step N (counted from 1), the first argument: its counter and
# its address show N (the address follows on a timer of the page's own),
# and a frame has been drawn since (where the picture follows its box).
# It answers the counter and the address as they then stand, so that,
# where the page never gets there, the caller says where it is.
AT_STEP = """
var done = arguments[arguments.length - 1], n = arguments[0], until = Date.now() + 20000;
function there() {
  var counter = document.getElementById('counter');
  return location.hash === '#step=' + n && !!counter && counter.textContent.indexOf('Step ' + n + ' of ') === 0;
}
(function wait() {
  requestAnimationFrame(function () {
    if (there() || Date.now() > until) requestAnimationFrame(function () {
      setTimeout(function () {
        var counter = document.getElementById('counter');
        done({counter: counter ? counter.textContent : null, hash: location.hash});
      }, 0);
    });
    else wait();
  });
})();
"""


def load_at(driver, url, step):
    """Loads the page afresh at step (counted from 0), once it stands there.
    A query of its own for each load makes it a new document in one
    navigation, not a move within the page shown (as a new #step alone
    would be) nor a detour through another page."""
    load_at.loads += 1
    driver.get("%s?%d#step=%d" % (url, load_at.loads, step + 1))
    settle(driver, step)


load_at.loads = 0


def change_address(driver, step):
    """Sets the address to step (counted from 0) as a reader would, once
    the page's own address write is over (it follows 150 ms after a step
    and could undo a change made before it), and waits for the page."""
    driver.execute_async_script("var done = arguments[arguments.length - 1], n = arguments[0];"
                                " setTimeout(function () { location.hash = '#step=' + n; done(); }, 200);",
                                step + 1)
    return settle(driver, step)


def settle(driver, step):
    """Waits for the page to stand at step (counted from 0); its counter and
    address then."""
    return driver.execute_async_script(AT_STEP, step + 1)

# Every step from the first: the page read, then Next pressed.
READ_ALL = """
var read = new Function(arguments[0]), all = [];
document.getElementById('first').click();
for (var k = 0; k < arguments[1]; ++k) {
  all.push(read());
  document.getElementById('next').click();
}
all.push(read());
return all;
"""


def check_nothing_fetched(driver, url):
    """Nothing was fetched but the file itself, and nothing went wrong."""
    resources = driver.execute_script(
        "return performance.getEntriesByType('resource').map(function (e) { return e.name; });")
    expect("resources loaded by the page", resources, [])
    requests = 0
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        # Requests made for the page (not for the browser's own start page).
        if message["method"] == "Network.requestWillBeSent" and \
                re.split("[?#]", message["params"].get("documentURL", ""))[0] == url:
            request = message["params"]["request"]["url"]
            if re.split("[?#]", request)[0] != url:
                raise Failure("the page asked for %s" % request)
            requests += 1
    expect("the page's own file requested", requests > 0, True)
    errors = [e for e in driver.get_log("browser") if e["level"] in ("SEVERE", "WARNING")]
    expect("console errors and warnings", errors, [])
