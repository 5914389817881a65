#!/usr/bin/python3
"""Times a step of the page that directed-cycles-dot --html writes, in
headless Chromium (Debian's, through python3-selenium): from the key that
asks for the next (or the step before) to the frame that shows it painted,
measured in the page as the time from the key's event to a message posted
from the next animation frame's callback, so after style, layout and paint.

Sessions: a path of 2000 vertices (the deepest dfs, 2000 frames), a ring
of 2000 vertices with 8000 random chords (the largest the page lays out),
and the seven-vertex hint graph. For each, STEPS steps forward from
several places of the walk (its start, its middle, near its end), then as
many back; the figures are the median, the 90th percentile and the worst,
in milliseconds, and the time to load the page.

usage: page_step_bench.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT [STEPS]
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "walk"))
import page_browser  # noqa: E402

STEP = """
var key = arguments[0], done = arguments[arguments.length - 1];
var channel = new MessageChannel(), start = performance.now();
channel.port1.onmessage = function () { done(performance.now() - start); };
document.dispatchEvent(new KeyboardEvent('keydown', {key: key, bubbles: true}));
requestAnimationFrame(function () { channel.port2.postMessage(0); });
"""


def sessions():
    rng = random.Random(7)
    path = "2000\n" + "  ".join("%d %d" % (i, i + 1) for i in range(1999)) + " -1 -1\n"
    ring = [(i, (i + 1) % 2000) for i in range(2000)]
    seen = set(ring)
    while len(ring) < 10000:
        pair = (rng.randrange(2000), rng.randrange(2000))
        if pair[0] != pair[1] and pair not in seen:
            seen.add(pair)
            ring.append(pair)
    chords = "2000\n" + "  ".join("%d %d" % p for p in ring) + " -1 -1\n"
    hint = "5\n0 1  1 2  2 3  3 4  4 2 -1 -1\n"
    return [("path of 2000", path), ("ring of 2000, 10000 edges", chords), ("hint graph, 5", hint)]


def main():
    program, companion = sys.argv[1:3]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    work = tempfile.mkdtemp(prefix="page_step_bench.")
    driver = page_browser.browser()
    driver.set_script_timeout(120)
    print("%-28s %7s %9s %7s %7s %7s %7s" % ("session", "steps", "load (s)", "median", "p90", "worst", "(ms)"))
    try:
        for name, text in sessions():
            transcript = subprocess.run([program], input=text.encode(), capture_output=True, check=True).stdout
            page = page_browser.make_page(companion, transcript, work, "bench")
            begun = time.monotonic()
            driver.get("file://" + page)
            last = driver.execute_script(
                "return JSON.parse(document.getElementById('walk-data').textContent).steps.length - 1;")
            loaded = time.monotonic() - begun
            times = []
            for start in (0, last // 2, max(0, last - count - 1)):
                driver.execute_script("location.hash = '#step=%d'" % (start + 1))
                driver.execute_script(page_browser.SETTLED)
                for key in ["ArrowRight"] * count + ["ArrowLeft"] * count:
                    times.append(driver.execute_async_script(STEP, key))
            times.sort()
            print("%-28s %7d %9.2f %7.1f %7.1f %7.1f" % (name, last + 1, loaded, statistics.median(times),
                                                         times[int(0.9 * len(times))], times[-1]))
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
