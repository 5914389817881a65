#!/usr/bin/python3
"""The web page of directed-cycles-dot --html in a real browser: headless
Chromium through Selenium, the page opened from a file, the network cut
off.

For each session (its input run through directed-cycles, the transcript
made into a page), the page is stepped through from the first step to the
last with its Next button, and at every step what it shows is compared with
the step-by-step model of the session (tests/model/walk_model.py): the
chapter, the arrays, the dfs calls, cycleFound and hasCycle(), copyStack,
the program's line highlighted, the output so far with its newest line,
the lists, the pass of entry and its reply, each vertex's mark against the
arrays and each edge's against the lists and the roles found, the legend
against the marks on screen, and nothing of the ending (the cycle, the
boxes, the summary) before the report. Then, on the first session given,
the keys, the buttons, the chapters, the slider, play and pause, and
#step=N each lead where they say (the page's own code whatever the
session: the tests between them try it on a small session, one of
refusals, a random one and one of 500 steps). Every page must request
nothing but its own file and leave the console clean. A screenshot of the
first session is kept in SCREENSHOTS. The cases given share one browser.

usage: page_test.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT SCREENSHOTS CASE...
  where a CASE is NAME|INPUT or NAME|random|COUNT|SEED[|VERTICES|EDGES]
"""
import os
import random
import subprocess
import sys

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "model"))
sys.path.insert(0, here)
import page_browser  # noqa: E402
import random_graphs  # noqa: E402
import walk_model  # noqa: E402
from page_browser import Failure, expect  # noqa: E402

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

ARROW = " \u2192 "
CHAPTER_WORDS = {"entry": "entry", "search": "the search", "report": "the report"}
PLAYED = 40
RETRY = "That's not an integer - please try again: "


def frame_text(frame, lists):
    v, e = frame
    if e is None:
        return "dfs(g, %d): no entry of its list reached yet" % v
    return "dfs(g, %d): at entry %d of its list, %d%s%d" % (v, e + 1, v, ARROW, lists[v][e])


def vertex_mark(step, v):
    if step["wasVisited"] is None:
        return "plain"
    if not step["wasVisited"][v]:
        return "unvisited"
    return "on-stack" if step["onStack"][v] else "off-stack"


def current_edge(step, final):
    """The edge of the step, as "x->y", or None."""
    if step["action"] in ("treeEdge", "finishedEdge", "cycleEdge"):
        v, e = step["vertex"], step["entry"]
        return "%d->%d" % (v, final[v][e])
    if step["action"] == "pairAdded":
        return "%d->%d" % step["pair"]
    return None


def check_step(k, page, step, steps, final, cycle):
    """Compares the page at step k with the model's step."""
    last = len(steps) - 1
    where = "step %d (%s)" % (k, step["action"])
    expect(where + ": counter", page["counter"],
           "Step %d of %d, %s" % (k + 1, last + 1, CHAPTER_WORDS[step["chapter"]]))
    expect(where + ": line", page["line"], step["label"])
    # The arrays, as the program holds them.
    if step["wasVisited"] is None:
        expect(where + ": arrays shown", page["arrays"], None)
    else:
        want = {"wasVisited": ["true" if b else "false" for b in step["wasVisited"]],
                "fromVertex": [str(v) for v in step["fromVertex"]],
                "onStack": ["true" if b else "false" for b in step["onStack"]]}
        expect(where + ": arrays", page["arrays"], want)
    if step["chapter"] == "search":
        expect(where + ": dfs calls", page["frames"], [frame_text(f, final) for f in step["frames"]])
    if step["wasVisited"] is not None:
        expect(where + ": cycleFound", page["cycleFound"], [str(v) for v in step["cycleFound"]])
        expect(where + ": hasCycle()", page["hasCycle"], "true" if step["cycleFound"] else "false")
    if step["chapter"] == "report":
        expect(where + ": copyStack", page["copyStack"], [str(v) for v in step["copyStack"]])
    else:
        expect(where + ": copyStack shown", page["copyStack"], None)
    expect(where + ": output", page["output"], step["output"])
    expect(where + ": newest output line", page["newest"],
           len(step["output"]) - 1 if step.get("printed") else -1)
    expect(where + ": lists", page["lists"],
           ["%d->%s" % (v, "".join("%d, " % w for w in ws)) for v, ws in enumerate(step["lists"])])
    if step["chapter"] == "entry" and k > 0:
        expect(where + ": pass shown", page["pass"] is not None, True)
        reply = page["pass"]["reply"]
        if step["message"]:
            expect(where + ": the reply holds the message", step["message"] in reply.split("\n"), True)
        if step["outcome"] != "ended":
            expect(where + ": pair read", page["pass"]["pair"], "x = %d, y = %d" % step["pair"])
    # The picture says what the arrays and the lists say.
    for v in range(len(final)):
        marks = set(page["vertices"][str(v)].split()) - {"node"}
        state = marks & {"plain", "unvisited", "on-stack", "off-stack"}
        expect(where + ": mark of vertex %d" % v, state, {vertex_mark(step, v)})
        on_cycle = step["chapter"] == "report" and v in cycle
        expect(where + ": vertex %d on the cycle" % v, "on-cycle" in marks, on_cycle)
    edge_now = current_edge(step, final)
    cycle_edges = {"%d->%d" % (a, b) for a, b in zip(cycle, cycle[1:])}
    for x, ws in enumerate(final):
        for e, y in enumerate(ws):
            name = "%d->%d" % (x, y)
            marks = set(page["edges"][name].split()) - {"edge"}
            if e >= len(step["lists"][x]):
                want = "absent"
            else:
                want = step["roles"].get((x, e), "unexamined")
            expect(where + ": mark of edge %s" % name, marks & {"absent", "unexamined", "tree", "examined", "back"},
                   {want})
            expect(where + ": edge %s of the step" % name, "current-edge" in marks, name == edge_now)
            expect(where + ": edge %s on the cycle" % name, "on-cycle" in marks,
                   step["chapter"] == "report" and name in cycle_edges)
    # One legend, of what is on screen now.
    expect(where + ": legend", sorted(page["legend"]), sorted(page["marks"]))
    expect(where + ": boxes of the finished picture", page["boxes"], step["chapter"] == "report")
    expect(where + ": summary", page["summary"], k == last)


def check_session(driver, companion, transcript, steps, work, screenshot, controls):
    name = os.path.basename(screenshot)[:-len(".png")]
    page_file = page_browser.make_page(companion, transcript, work, name)
    url = "file://" + page_file
    final = steps[-1]["lists"]
    cycle = walk_model.cycle_of(steps)
    driver.get(url)
    pages = driver.execute_script(page_browser.READ_ALL, page_browser.READ, len(steps) - 1)
    expect("steps of the page", len(pages), len(steps))
    for k, step in enumerate(steps):
        check_step(k, pages[k], step, steps, final, cycle)
    if cycle:
        # The summary names the step as the counter numbers it.
        printed = next(k for k, s in enumerate(steps) if s["action"] == "cycleEdge")
        summary = driver.execute_script("return document.getElementById('summary-text').textContent")
        v, e = steps[printed]["vertex"], steps[printed]["entry"]
        expect("the summary's step and edge that closed the cycle",
               "closed at step %d by the edge %d to %d, which printed the cycle-found line" % (
                   printed + 1, v, final[v][e]) in summary, True)
        expect("the summary's steps of the cycle's line",
               "the report prints the cycle %s at steps %d to %d." % (
                   ", ".join(map(str, cycle)), len(steps) - len(cycle), len(steps)) in summary, True)
    if controls:
        check_controls(driver, url, steps)
        # A screenshot of the first session, loaded at its middle step.
        page_browser.load_at(driver, url, len(steps) // 2)
        driver.save_screenshot(screenshot)
    page_browser.check_nothing_fetched(driver, url)


def at(driver, k, steps, what):
    """The page is at step k."""
    page = page_browser.settle(driver, k)
    last = len(steps) - 1
    expect(what + ": counter", page["counter"],
           "Step %d of %d, %s" % (k + 1, last + 1, CHAPTER_WORDS[steps[k]["chapter"]]))
    expect(what + ": address", page["hash"], "#step=%d" % (k + 1))


def check_controls(driver, url, steps):
    """Keys, buttons, chapters, the slider, play and pause, the address."""
    last = len(steps) - 1
    driver.execute_script("document.activeElement.blur();")
    moves = {Keys.HOME: lambda k: 0, Keys.END: lambda k: last, Keys.ARROW_RIGHT: lambda k: min(k + 1, last),
             Keys.SPACE: lambda k: min(k + 1, last), Keys.ARROW_LEFT: lambda k: max(k - 1, 0)}
    step = last
    for key in (Keys.HOME, Keys.ARROW_RIGHT, Keys.SPACE, Keys.ARROW_LEFT, Keys.END, Keys.ARROW_RIGHT, Keys.HOME,
                Keys.ARROW_LEFT, Keys.SPACE):
        step = moves[key](step)
        ActionChains(driver).send_keys(key).perform()
        at(driver, step, steps, "key %r" % key)
    for button, step in [("end", last), ("back", last - 1), ("first", 0), ("next", 1)]:
        driver.find_element(By.ID, button).click()
        at(driver, step, steps, "button %s" % button)
    firsts = {}
    for k, s in enumerate(steps):
        firsts.setdefault(s["chapter"], k)
    for i, chapter in enumerate(("entry", "search", "report")):
        driver.find_elements(By.CSS_SELECTOR, "#chapters button")[i].click()
        at(driver, firsts[chapter], steps, "chapter %s" % chapter)
        current = driver.execute_script("return document.querySelector('#chapters button[aria-current]').textContent")
        expect("chapter %s: the button marked" % chapter, current.split()[-1].lower(), chapter)
    # The slider, moved by its keys as a user would.
    slider = driver.find_element(By.ID, "slider")
    driver.find_element(By.ID, "first").click()
    slider.send_keys(Keys.ARROW_RIGHT)
    slider.send_keys(Keys.ARROW_RIGHT)
    at(driver, 2, steps, "slider")
    slider.send_keys(Keys.END)
    at(driver, last, steps, "slider to its end")
    # Play at the fastest speed to the end; pause. A long session plays its
    # last PLAYED steps alone: Next has shown every step already, and each
    # played step costs the speed's delay.
    start = max(0, last - PLAYED)
    page_browser.change_address(driver, start)
    at(driver, start, steps, "before playing")
    speed = "var s = document.getElementById('speed'); s.value = '%s'; s.dispatchEvent(new Event('change'));"
    driver.execute_script(speed % "0.5")
    driver.find_element(By.ID, "play").click()
    expect("playing", driver.find_element(By.ID, "play").get_attribute("aria-pressed"), "true")
    driver.execute_script(speed % "100")
    driver.execute_async_script("var done = arguments[arguments.length - 1], t = setInterval(function () {"
                          " if (document.getElementById('next').disabled) { clearInterval(t); done(); } }, 20);")
    expect("played to the end, then stopped", driver.find_element(By.ID, "play").get_attribute("aria-pressed"),
           "false")
    at(driver, last, steps, "played")
    driver.find_element(By.ID, "first").click()
    driver.find_element(By.ID, "play").click()
    ActionChains(driver).send_keys("p").perform()
    expect("paused by its key", driver.find_element(By.ID, "play").get_attribute("aria-pressed"), "false")
    # The address: on loading, and changed.
    middle = last // 2
    for step in sorted({0, middle, last}):
        page_browser.load_at(driver, url, step)
        at(driver, step, steps, "loaded at #step=%d" % (step + 1))
    page_browser.change_address(driver, middle)
    at(driver, middle, steps, "address changed")


def random_session(rng, size):
    """A small random session, or, where size is given, one of size[0]
    vertices and size[1] distinct edges."""
    if not size:
        return random_graphs.graph_input(rng)[0]
    n, m = size
    pairs = random_graphs.distinct_pairs(rng, n, m)
    return "%d\n%s -1 -1\n" % (n, "  ".join("%d %d" % p for p in pairs))


def main():
    program, companion, screenshots = sys.argv[1:4]
    os.makedirs(screenshots, exist_ok=True)
    cases = []
    for given in sys.argv[4:]:
        name, *source = given.split("|")
        if source[0] == "random":
            rng = random.Random(int(source[2]))
            for i in range(int(source[1])):
                cases.append(("%s_%d" % (name, i), random_session(rng, [int(a) for a in source[3:5]]).encode(),
                              not cases))
        else:
            with open(source[0], "rb") as f:
                cases.append((name, f.read(), not cases))
    driver = page_browser.browser()
    try:
        work = page_browser.work_folder()
        for case, data, controls in cases:
            transcript = subprocess.run([program], input=data, capture_output=True, timeout=60).stdout
            steps = walk_model.walk(data)
            try:
                check_session(driver, companion, transcript, steps, work, os.path.join(screenshots, case + ".png"),
                              controls)
            except Failure as e:
                sys.exit("%s: %s\ninput:\n%s" % (case, e, data.decode("utf-8", "replace")))
    finally:
        driver.quit()
    print("%d pages stepped through in Chromium agree with the model; screenshots in %s" % (len(cases), screenshots))


if __name__ == "__main__":
    main()
