#!/usr/bin/python3
"""Rebuilds docs/walkthrough.png, the README's screenshot of the page that
directed-cycles-dot --html writes: the session docs/walkthrough.session
run, made into a page, opened from a file in headless Chromium (Debian's
chromium and chromium-driver, through python3-selenium) at the step where
the search examines the edge that closes the cycle.

usage: docs/walkthrough.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT
"""
import os
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

here = os.path.dirname(os.path.abspath(__file__))
program, companion = sys.argv[1], sys.argv[2]
with open(os.path.join(here, "walkthrough.session"), "rb") as f:
    transcript = subprocess.run([program], stdin=f, capture_output=True, check=True).stdout
steps = subprocess.run([companion, "--steps"], input=transcript, capture_output=True, check=True).stdout.decode()
step = next(int(line.split(".")[0]) for line in steps.split("\n") if "a back edge" in line)

with tempfile.TemporaryDirectory() as work:
    page = os.path.join(work, "walk.html")
    subprocess.run([companion, "--html", "-o", page], input=transcript, check=True)
    options = webdriver.ChromeOptions()
    for argument in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-quic", "--hide-scrollbars",
                     "--user-data-dir=" + os.path.join(work, "profile"), "--window-size=1200,760"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get("file://%s#step=%d" % (page, step))
        driver.execute_script("document.activeElement.blur();")
        driver.save_screenshot(os.path.join(here, "walkthrough.png"))
    finally:
        driver.quit()
print("docs/walkthrough.png: step %d" % step)
