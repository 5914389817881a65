#!/usr/bin/python3
"""The page of directed-cycles-dot --html on a screen of 1366x768, in
headless Chromium: for graphs of up to 12 vertices of every shape (a path,
a ring, a star, a tree, a grid, a dense and a random one, and the session
of 6 vertices whose vertex the zoom buttons once covered) the picture, the
state and the sentence fit the window at every chapter's first and last
step (reached with Next, the last also loaded at its address), with no
scrolling of the page or of the picture; and at every step nothing of the
state hides: no vertex or arrowhead of the picture, no
entry of the arrays, no dfs call, entry of cycleFound or copyStack, list
line, output line, line of the pass or of the summary, no word of the
sentence, no item of the legend and not the program's current line lies
outside the window, behind a control or outside the box that scrolls or
clips it. The summary alone, at the last step, may scroll in its own box
where the columns above leave too little room, its first three lines in
view: a cyclic session's summary of a dozen vertices is longer than the
room a screen of 768 pixels leaves. For up to 30 vertices no vertex label is under 12 pixels high,
the picture scrolling instead.

usage: page_fit_test.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT
"""
import os
import random
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import page_browser  # noqa: E402
import random_graphs  # noqa: E402
from page_browser import Failure, expect  # noqa: E402


def ring(n):
    return [(i, (i + 1) % n) for i in range(n)]


def shuffled(n, count, seed):
    return n, random_graphs.distinct_pairs(random.Random(seed), n, count)


SMALL = {
    "path of 12": (12, [(i, i + 1) for i in range(11)]),
    "ring of 12": (12, ring(12)),
    "star of 12": (12, [(0, i) for i in range(1, 12)]),
    "tree of 12": (12, [((i - 1) // 2, i) for i in range(1, 12)]),
    "grid of 12": (12, [(r * 4 + c, r * 4 + c + 1) for r in range(3) for c in range(3)] +
                   [(r * 4 + c, r * 4 + c + 4) for r in range(2) for c in range(4)]),
    "dense 12": (12, [(i, j) for i in range(12) for j in range(i + 1, 12) if (7 * i + j) % 3 == 0]),
    "random 12": shuffled(12, 20, 1),
    "six, zoom over 4": (6, [(0, 1), (0, 2), (2, 1), (1, 3), (3, 4), (2, 5), (5, 4)]),
}
LARGER = {"ring of 30": (30, ring(30)), "random 30": shuffled(30, 90, 2)}

MEASURE = """
var labels = Array.prototype.map.call(document.querySelectorAll('#picture g.node text'), function (t) {
  return t.getBoundingClientRect().height; });
var picture = document.getElementById('picture'), page = document.documentElement;
var bottom = Math.max(document.getElementById('sentence').getBoundingClientRect().bottom,
                      document.getElementById('state').getBoundingClientRect().bottom);
return {label: Math.min.apply(null, labels),
        page: page.scrollHeight > window.innerHeight || page.scrollWidth > window.innerWidth,
        picture: picture.scrollWidth > picture.clientWidth + 1 || picture.scrollHeight > picture.clientHeight + 1,
        below: bottom > window.innerHeight};
"""


# MEASURE at each of the steps given (counted from 0, in order), reached
# from the first with Next, once the frame after the step is drawn.
MEASURE_AT = """
var done = arguments[arguments.length - 1], steps = arguments[0], measure = new Function(arguments[1]);
var seen = [], k = 0;
document.getElementById('first').click();
(function at(i) {
  if (i === steps.length) { done(seen); return; }
  for (; k < steps[i]; ++k) document.getElementById('next').click();
  requestAnimationFrame(function () { seen.push(measure()); at(i + 1); });
})(0);
"""


# Every step from the first, each measured once the frame after it is
# drawn (when the picture has followed its box): what of the state is
# hidden, and where.
HIDDEN = r"""
var done = arguments[arguments.length - 1], found = [], k = 0;
var STATE = ['#sentence', '#arrays-none', '#arrays-table th', '#arrays-table td', '#frames-none', '#frames-list li',
             '#has-cycle', '#cycle-empty', '#cycle-list li', '#copy-empty', '#copy-list li', '#pass-panel dt',
             '#pass-panel dd', '#lists-lines .list-line', '#output-none', '#output-lines .out-line',
             '#lines-list li[aria-current]', '#legend li', '#state h2', '#state h3',
             '#picture g.node ellipse', '#picture g.node text', '#picture g.edge polygon'];
function shown(e) { return !e.closest('[hidden]') && e.getClientRects().length > 0 &&
                           getComputedStyle(e).visibility !== 'hidden'; }
// Where an element's content lies: its box, and what overflows it.
function extent(e) {
  var r = e.getBoundingClientRect();
  if (e instanceof SVGElement || !e.clientWidth) return r;
  return {left: r.left, top: r.top, right: r.left + Math.max(r.width, e.scrollWidth),
          bottom: r.top + Math.max(r.height, e.scrollHeight)};
}
// The part of the window that the element's ancestors let be seen. What an
// element and its ancestors let its content show is kept for the step:
// the elements measured share most of their ancestors.
var clips = new Map();
function within(a) {
  if (!a || a === document.documentElement) {
    return {left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight};
  }
  if (clips.has(a)) return clips.get(a);
  var c = within(a.parentElement), style = getComputedStyle(a);
  if (style.overflowX !== 'visible' || style.overflowY !== 'visible' || /paint|content|strict/.test(style.contain)) {
    var b = a.getBoundingClientRect(), left = b.left + a.clientLeft, top = b.top + a.clientTop;
    c = {left: Math.max(c.left, left), top: Math.max(c.top, top),
         right: Math.min(c.right, left + a.clientWidth), bottom: Math.min(c.bottom, top + a.clientHeight)};
  }
  clips.set(a, c);
  return c;
}
function clip(e) { return within(e.parentElement); }
function meets(a, b) {
  return a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;
}
function name(e) {
  var g = e.closest('g');
  if (g && g.querySelector('title')) return (g.classList.contains('node') ? 'vertex ' : 'edge ') +
                                              g.querySelector('title').textContent;
  return (e.id ? '#' + e.id : e.tagName.toLowerCase() + (e.className ? '.' + e.className : '')) + ' "' +
         e.textContent.slice(0, 40) + '"';
}
// The summary, at the last step, may scroll in its own box where the
// columns above leave too little room, but shows its first sentences.
function summaryShown() {
  var box = document.getElementById('summary-box'), text = document.getElementById('summary-text');
  if (!shown(box)) return;
  var line = parseFloat(getComputedStyle(text).lineHeight), c = clip(text), r = text.getBoundingClientRect();
  if (text.scrollHeight > box.clientHeight + 1 ? box.clientHeight < 3 * line - 1 : r.bottom > c.bottom + 1) {
    found.push('step ' + (k + 1) + ': the summary shows ' + Math.round(box.clientHeight) + ' pixels of ' +
               text.scrollHeight);
  }
}
function measure() {
  clips = new Map();
  summaryShown();
  var controls = Array.prototype.filter.call(document.querySelectorAll('button, select, input'), shown)
    .map(function (c) { return [c, c.getBoundingClientRect()]; });
  STATE.forEach(function (selector) {
    Array.prototype.forEach.call(document.querySelectorAll(selector), function (e) {
      if (!shown(e)) return;
      var r = extent(e), c = clip(e), where = 'step ' + (k + 1) + ': ' + name(e);
      if (r.left < c.left - 1 || r.top < c.top - 1 || r.right > c.right + 1 || r.bottom > c.bottom + 1) {
        found.push(where + ' hidden: at ' + [r.left, r.top, r.right, r.bottom].map(Math.round) + ', seen ' +
                   [c.left, c.top, c.right, c.bottom].map(Math.round));
      }
      controls.forEach(function (control) {
        if (meets(r, control[1])) found.push(where + ' under the control ' + name(control[0]));
      });
    });
  });
}
var count = JSON.parse(document.getElementById('walk-data').textContent).steps.length;
document.getElementById('first').click();
(function next() {
  requestAnimationFrame(function () {
    measure();
    if (found.length > 5 || ++k === count) { done(found); return; }
    document.getElementById('next').click();
    next();
  });
})();
"""


def main():
    program, companion = sys.argv[1], sys.argv[2]
    work = page_browser.work_folder()
    driver = page_browser.browser()
    driver.set_script_timeout(120)
    try:
        for name, (n, pairs) in list(SMALL.items()) + list(LARGER.items()):
            typed = "%d\n%s-1 -1\n" % (n, "".join("%d %d\n" % p for p in pairs))
            transcript = subprocess.run([program], input=typed.encode(), capture_output=True, check=True).stdout
            url = "file://" + page_browser.make_page(companion, transcript, work, name.replace(" ", "_"))
            driver.get(url)
            if name in SMALL:
                hidden = driver.execute_async_script(HIDDEN)
                if hidden:
                    raise Failure("%s: %s" % (name, "; ".join(hidden)))
            # Each chapter's ends reached with Next, the last of them also
            # loaded afresh at its address.
            ends = sorted(set(driver.execute_script(page_browser.CHAPTER_ENDS)))
            measured = driver.execute_async_script(MEASURE_AT, ends, MEASURE)
            page_browser.load_at(driver, url, ends[-1])
            measured.append(driver.execute_script(MEASURE))
            for step, seen in zip(ends + ends[-1:], measured):
                where = "%s, step %d" % (name, step + 1)
                if seen["label"] < 12:
                    raise Failure("%s: a vertex label %.1f pixels high" % (where, seen["label"]))
                expect(where + ": the page scrolls", seen["page"], False)
                if name in SMALL:
                    expect(where + ": the picture scrolls", seen["picture"], False)
                    expect(where + ": the state or the sentence below the window", seen["below"], False)
    except Failure as e:
        sys.exit(str(e))
    finally:
        driver.quit()
    print("up to 12 vertices on one screen, nothing of the state hidden at any step, "
          "labels of 12 pixels and more up to 30")


if __name__ == "__main__":
    main()
