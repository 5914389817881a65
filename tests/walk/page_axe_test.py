#!/usr/bin/python3
"""The accessibility of the page of directed-cycles-dot --html, checked by
axe-core (from npm, pinned in package.json beside this file, installed by
`npm ci` there) in headless Chromium: at the first and the last step of
each chapter (reached with Next from the page as loaded), for a few
sessions, axe must find no violation of any rule.

usage: page_axe_test.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT AXE_MIN_JS INPUT...
"""
import os
import subprocess
import sys

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
import page_browser  # noqa: E402
from page_browser import Failure  # noqa: E402

# The page moved to a step (counted from 0) from the first with Next.
GO_TO = """
document.getElementById('first').click();
for (var k = 0; k < arguments[0]; ++k) document.getElementById('next').click();
"""


def main():
    program, companion, axe_path = sys.argv[1:4]
    axe = page_browser.axe_script(axe_path)
    if axe is None:
        print("skipped: needs axe-core from npm (npm ci in tests/walk)")
        return
    work = page_browser.work_folder()
    driver = page_browser.browser()
    driver.set_script_timeout(60)
    found = []
    checked = 0
    try:
        for input_file in sys.argv[4:]:
            name = os.path.basename(input_file).rsplit(".", 1)[0]
            with open(input_file, "rb") as f:
                transcript = subprocess.run([program], stdin=f, capture_output=True, timeout=60).stdout
            page = page_browser.make_page(companion, transcript, work, name)
            driver.get("file://" + page)
            steps = sorted(set(driver.execute_script(page_browser.CHAPTER_ENDS)))
            # Each chapter's ends reached with Next from the page as loaded.
            driver.execute_script(axe)
            for step in steps:
                driver.execute_script(GO_TO, step)
                if page_browser.settle(driver, step)["hash"] != "#step=%d" % (step + 1):
                    raise Failure("%s: Next did not lead to step %d" % (name, step + 1))
                for violation in driver.execute_async_script(page_browser.AXE_VIOLATIONS):
                    found.append("%s, step %d: %s" % (name, step, violation))
                checked += 1
    except Failure as e:
        sys.exit(str(e))
    finally:
        driver.quit()
    if found:
        sys.exit("\n".join(found))
    print("axe-core finds no violation at %d steps, each chapter's first and last" % checked)


if __name__ == "__main__":
    main()
