#!/usr/bin/python3
"""The page of directed-cycles-dot --html on a screen of 1366x768, in
headless Chromium: for graphs of up to 12 vertices of every shape (a path,
a ring, a star, a tree, a grid, a dense and a random one) the picture, the
state and the sentence fit the window at every chapter's first and last
step, with no scrolling of the page or of the picture; for up to 30
vertices no vertex label is under 12 pixels high, the picture scrolling
instead.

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


def main():
    program, companion = sys.argv[1], sys.argv[2]
    work = page_browser.work_folder()
    driver = page_browser.browser()
    try:
        for name, (n, pairs) in list(SMALL.items()) + list(LARGER.items()):
            typed = "%d\n%s-1 -1\n" % (n, "".join("%d %d\n" % p for p in pairs))
            transcript = subprocess.run([program], input=typed.encode(), capture_output=True, check=True).stdout
            url = "file://" + page_browser.make_page(companion, transcript, work, name.replace(" ", "_"))
            driver.get(url)
            for step in sorted(set(driver.execute_script(page_browser.CHAPTER_ENDS))):
                driver.get("about:blank")
                driver.get("%s#step=%d" % (url, step + 1))
                driver.execute_script(page_browser.SETTLED)
                seen = driver.execute_script(MEASURE)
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
    print("up to 12 vertices on one screen, labels of 12 pixels and more up to 30")


if __name__ == "__main__":
    main()
