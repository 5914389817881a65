#!/usr/bin/env python3
"""Drives the program through a pseudo-terminal, the way a person types: each
answer is typed only once its prompt is on the screen, so a prompt left in an
unflushed buffer makes this test time out.

usage: terminal_test.py PROGRAM
"""
import os
import pty
import select
import subprocess
import sys
import time

COUNT_PROMPT = b" How many nodes do you want in your graph(ex: 5)? "
PAIR_PROMPT = b"each between 0 and 2 (separated by a space, then return): "
RETRY = b"That's not an integer - please try again: "


def main():
    master, slave = pty.openpty()
    proc = subprocess.Popen([sys.argv[1]], stdin=slave, stdout=slave, stderr=slave, close_fds=True)
    os.close(slave)
    screen = bytearray()

    def wait_for(text, timeout=10.0):
        """Reads the screen until text appears after what was already seen."""
        start = len(screen)
        deadline = time.monotonic() + timeout
        while text not in screen[start:]:
            left = deadline - time.monotonic()
            ready, _, _ = select.select([master], [], [], max(left, 0))
            if not ready:
                sys.exit("no %r on the screen; it shows:\n%s" % (text, screen.decode(errors="replace")))
            try:
                chunk = os.read(master, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                sys.exit("the program ended before %r; the screen shows:\n%s" % (text, screen.decode(errors="replace")))
            screen.extend(chunk)

    def answer(prompt, typed):
        wait_for(prompt)
        os.write(master, typed)

    answer(COUNT_PROMPT, b"3\n")
    answer(PAIR_PROMPT, b"0 1\n")
    answer(PAIR_PROMPT, b"1 x\n")
    answer(RETRY, b"2\n")
    answer(PAIR_PROMPT, b"2 0\n")
    answer(PAIR_PROMPT, b"-1 -1\n")
    wait_for(b"0, 1, 2, 0, ")
    status = proc.wait(timeout=10)
    if status != 0:
        sys.exit("exit status %d" % status)
    text = screen.decode().replace("\r\n", "\n")
    for line in ["dfs(): vertex 0 is a repeat - cycle found!\n", "This graph is not a DAG\n",
                 "... because I found least one cycle: \n"]:
        if line not in text:
            sys.exit("missing line %r" % line)


if __name__ == "__main__":
    main()
