#!/usr/bin/python3
"""The page of directed-cycles-dot --html as text typed at a terminal
reaches it, on paper, and without JavaScript, in headless Chromium.

A session is typed through a pseudo-terminal, each line once its prompt is
on the screen, so that the transcript holds the echo of what was typed:
lines with a backslash, quotes, </script>, <, >, & and control bytes.
- Typed text: at each pass of the entry chapter the page shows the line
  typed exactly as typed, the page's data parses, and the page's text for
  readers without JavaScript holds it escaped (&lt; &gt; &amp;).
- Print: under print media no button, field or slider is shown, the page
  shows the finished session (its last step) and the step-by-step text;
  Chromium renders it to PDF (DevTools Page.printToPDF) and the PDF's text
  (pdftotext, where poppler-utils is there) has the session's verdict and
  none of the buttons' words.
- Without JavaScript: the step-by-step text is shown, with every refusal
  and the verdict, and the controls are not.
Nothing but the page's own file may be requested, and the console stays
clean.

usage: page_views_test.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT
"""
import base64
import os
import pty
import select
import shutil
import subprocess
import sys
import termios
import time

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "model"))
sys.path.insert(0, here)
import page_browser  # noqa: E402
import walk_model  # noqa: E402
from page_browser import Failure, expect  # noqa: E402

from selenium.common.exceptions import WebDriverException  # noqa: E402

PROMPT = b"(separated by a space, then return): "
RETRY = b"That's not an integer - please try again: "

# What is typed, line by line, after the vertex count. The first line's
# pair is read, and the rest of it makes the next pass retry.
NASTY = '0 1 \\ \\n " \' </script> <b>x</b> a > b & c &amp; \x01\x07\x1b end'
TYPED = [NASTY, "1 2", "2 0", "-1 -1"]


def typed_session(program):
    """The transcript of a session typed at a terminal, with its echo."""
    master, slave = pty.openpty()
    attributes = termios.tcgetattr(slave)
    # Control bytes echoed as they are, not as ^A.
    attributes[3] &= ~termios.ECHOCTL
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    proc = subprocess.Popen([program], stdin=slave, stdout=slave, stderr=slave, close_fds=True)
    os.close(slave)
    screen = bytearray()

    def wait_for(texts):
        start = len(screen)
        deadline = time.monotonic() + 20
        while not any(t in screen[start:] for t in texts):
            ready, _, _ = select.select([master], [], [], max(deadline - time.monotonic(), 0))
            if not ready:
                raise Failure("the terminal shows no prompt: %r" % bytes(screen[-200:]))
            try:
                chunk = os.read(master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                raise Failure("the program ended early: %r" % bytes(screen[-200:]))
            screen.extend(chunk)

    wait_for([b"graph(ex: 5)? "])
    os.write(master, b"3\n")
    # The rest of the first line makes the next pass retry: its line is
    # typed after the retry's message, as a person would.
    for line, prompt in zip(TYPED, [PROMPT, RETRY, PROMPT, PROMPT]):
        wait_for([prompt])
        os.write(master, line.encode("latin-1") + b"\n")
    proc.wait(timeout=20)
    while True:
        ready, _, _ = select.select([master], [], [], 0.5)
        if not ready:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        screen.extend(chunk)
    os.close(master)
    return bytes(screen), ("3\n" + "\n".join(TYPED) + "\n").encode("latin-1")


def visible_text(driver):
    return driver.execute_script("return document.body.innerText;")


def check_typed(driver, url, page_file, data):
    steps = walk_model.walk(data)
    driver.get(url)
    typed = driver.execute_script("""
      var all = [], n = JSON.parse(document.getElementById('walk-data').textContent).steps.length;
      document.getElementById('first').click();
      for (var k = 0; k < n; ++k) {
        var panel = document.getElementById('pass-panel');
        if (!panel.hidden) all.push(document.getElementById('pass-typed').textContent);
        document.getElementById('next').click();
      }
      return all;""")
    expect("passes shown", len(typed), len([s for s in steps if s["chapter"] == "entry"]) - 1)
    expect("the first pass: the line as typed", typed[0], NASTY)
    expect("the lines typed, one pass each", [t for t in typed if t in TYPED], TYPED)
    with open(page_file, "rb") as f:
        source = f.read().decode("utf-8")
    # The text for readers without JavaScript has the typed line escaped.
    escaped = NASTY.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    expect("the typed line escaped in the page's text", escaped in source, True)
    expect("one element of data, one of script", (source.count("<script"), source.count("</script")), (2, 2))
    page_browser.check_nothing_fetched(driver, url)


def check_print(driver, url, work, data):
    steps = walk_model.walk(data)
    verdict = steps[-1]["output"][2] if len(steps[-1]["output"]) > 2 else steps[-1]["output"][-1]
    driver.get(url + "#step=3")
    page_browser.settle(driver, 2)
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    shown = driver.execute_script("""
      return Array.prototype.filter.call(document.querySelectorAll('button, select, input'), function (e) {
        return e.getClientRects().length > 0; }).map(function (e) { return e.outerHTML.slice(0, 60); });""")
    expect("controls shown in print", shown, [])
    text = visible_text(driver)
    expect("the step-by-step text in print", "The session step by step" in text, True)
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    pdf = base64.b64decode(driver.execute_cdp_cmd("Page.printToPDF", {"printBackground": True})["data"])
    expect("a PDF", pdf[:5], b"%PDF-")
    # Printing shows the finished session, then the step shown before.
    expect("back at the step after printing", driver.execute_script("return location.hash"), "#step=3")
    if shutil.which("pdftotext"):
        name = os.path.join(work, "handout.pdf")
        with open(name, "wb") as f:
            f.write(pdf)
        words = subprocess.run(["pdftotext", "-layout", name, "-"], capture_output=True, check=True).stdout.decode()
        for word in ("Next", "Play", "First", "Speed", "Zoom", "Fit"):
            expect("%r in the PDF" % word, word in words.split(), False)
        expect("the verdict in the PDF", verdict in words, True)
        # The summary stands at the last step alone.
        expect("the last step in the PDF", "The whole search, in short" in words, True)
    page_browser.check_nothing_fetched(driver, url)


def check_without_script(page_file, data):
    steps = walk_model.walk(data)
    driver = page_browser.browser(javascript=False)
    try:
        url = "file://" + page_file
        driver.get(url)
        text = driver.find_element("tag name", "body").text
        expect("the step-by-step text shown", "The session step by step" in text, True)
        for step in steps:
            if step.get("message"):
                expect("the refusal %r shown" % step["message"], step["message"] in text, True)
        expect("the verdict shown", steps[-1]["output"][2 if len(steps[-1]["output"]) > 2 else -1] in text, True)
        controls = [e for e in driver.find_elements("css selector", "button, select, input") if e.is_displayed()]
        expect("controls shown without JavaScript", len(controls), 0)
        page_browser.check_nothing_fetched(driver, url)
    finally:
        driver.quit()


def main():
    program, companion = sys.argv[1:3]
    work = page_browser.work_folder()
    transcript, data = typed_session(program)
    page_file = page_browser.make_page(companion, transcript, work, "typed")
    refusals = os.path.join(here, "cases", "every_refusal.in")
    with open(refusals, "rb") as f:
        refused = f.read()
    refused_page = page_browser.make_page(
        companion, subprocess.run([program], input=refused, capture_output=True, check=True).stdout, work, "refused")
    driver = page_browser.browser()
    try:
        try:
            check_typed(driver, "file://" + page_file, page_file, data)
        except WebDriverException as e:
            raise Failure("the page with the typed lines fails: %s" % e.msg)
        check_print(driver, "file://" + refused_page, work, refused)
    except Failure as e:
        sys.exit(str(e))
    finally:
        driver.quit()
    try:
        check_without_script(refused_page, refused)
    except Failure as e:
        sys.exit("without JavaScript: %s" % e)
    print("typed text, print and the page without JavaScript as they should be")


if __name__ == "__main__":
    main()
