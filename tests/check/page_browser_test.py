#!/usr/bin/python3
"""The page of --html in headless Chromium, the network cut off: it opens
from disk, fetches nothing, logs no console error, shows the learner's
hostile text as text (no element or script of its own), and axe-core
finds no accessibility violation.

usage: page_browser_test.py CHECKER AXE_MIN_JS
"""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "walk"))
import page_browser  # noqa: E402
from page_browser import Failure  # noqa: E402


def main():
    checker, axe_path = sys.argv[1:3]
    axe = page_browser.axe_script(axe_path)
    if axe is None:
        print("skipped: needs axe-core from npm (npm ci in tests/walk)")
        return
    work = page_browser.work_folder()
    inputs = ["--no-catalogue"] + ["--input=" + os.path.join(here, "inputs", name)
                                   for name in ("hint-graph.in", "cross-edge.in", "refusals.in")]
    programs = {"hostile": [os.path.join(here, "programs", "hostile.py"), "hostile-bytes"],
                "lists": [os.path.join(here, "programs", "altered.py"), "reversed-lists"]}
    driver = page_browser.browser()
    driver.set_script_timeout(60)
    found = []
    try:
        for name, command in programs.items():
            page = os.path.join(work, name + ".html")
            made = subprocess.run([checker, "--html", "-o", page] + inputs + ["--"] + command,
                                  capture_output=True, timeout=120)
            if made.returncode != 1 or made.stderr:
                raise Failure("%s: status %d, %r" % (name, made.returncode, made.stderr))
            url = "file://" + page
            driver.get(url)
            page_browser.check_nothing_fetched(driver, url)
            scripts = driver.execute_script("return document.scripts.length;")
            page_browser.expect(name + ": scripts in the page", scripts, 0)
            marked = driver.execute_script("return document.querySelectorAll('tr.first').length;")
            # Only the cross edge's lists have two entries to reverse.
            page_browser.expect(name + ": rows marked as the first difference", marked, 3 if name == "hostile" else 1)
            if name == "hostile":
                text = driver.execute_script("return document.body.textContent;")
                page_browser.expect("the hostile text shown as text", "</script>]]>" in text, True)
            driver.execute_script(axe)
            for violation in driver.execute_async_script(page_browser.AXE_VIOLATIONS):
                found.append("%s: %s" % (name, violation))
    except Failure as e:
        sys.exit(str(e))
    finally:
        driver.quit()
    if found:
        sys.exit("axe found:\n" + "\n".join(found))
    print("the pages open offline, clean, and axe finds nothing")


main()
