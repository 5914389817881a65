#!/usr/bin/python3
"""Rebuilds the README's screenshots of the page that directed-cycles-dot
--html writes: the session docs/walkthrough.session run, made into a page,
opened from a file in headless Chromium (Debian's chromium and
chromium-driver, through python3-selenium) in a window of 1366x768:
docs/walkthrough.png at the step that prints the cycle-found line, and
docs/walkthrough-entry.png at the pass of entry that adds the pair 3 1.

usage: docs/walkthrough.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT
"""
import json
import os
import re
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

here = os.path.dirname(os.path.abspath(__file__))
program, companion = sys.argv[1], sys.argv[2]
with open(os.path.join(here, "walkthrough.session"), "rb") as f:
    transcript = subprocess.run([program], stdin=f, capture_output=True, check=True).stdout

with tempfile.TemporaryDirectory() as work:
    page = os.path.join(work, "walk.html")
    subprocess.run([companion, "--html", "-o", page], input=transcript, check=True)
    with open(page, encoding="utf-8") as f:
        data = json.loads(re.search(r'id="walk-data">(.*?)</script>', f.read(), re.S).group(1))
    steps = data["steps"]
    cycle = data["summary"]["cycleStep"] - 1
    entry = next(k for k, s in enumerate(steps) if s.get("pass", {}).get("pair") == "x = 3, y = 1")
    options = webdriver.ChromeOptions()
    for argument in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-quic", "--hide-scrollbars",
                     "--user-data-dir=" + os.path.join(work, "profile"), "--window-size=1366,768"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        for step, name in ((cycle, "walkthrough.png"), (entry, "walkthrough-entry.png")):
            driver.get("about:blank")
            driver.get("file://%s#step=%d" % (page, step + 1))
            driver.execute_script("document.activeElement.blur();")
            driver.execute_script("return new Promise(function (done) { setTimeout(done, 300); });")
            driver.save_screenshot(os.path.join(here, name))
            print("docs/%s: step %d" % (name, step + 1))
    finally:
        driver.quit()
