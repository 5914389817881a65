#!/usr/bin/env python3
"""Types generated sessions into directed-cycles through a pseudo-terminal,
one line at a time once the program waits for it (after a prompt or a
retry), and walks the screen through directed-cycles-dot --steps: each pass
of entry must tell the lines typed in it, in order, the count its typed
text, and the search and the report must read as they do for the same
input piped.

usage: typed_steps.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT [COUNT] [SEED]
"""
import os
import pty
import random
import re
import select
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import random_graphs  # noqa: E402

WAITING = (b"(separated by a space, then return): ", b"That's not an integer - please try again: ")
COUNT_PROMPT = b" How many nodes do you want in your graph(ex: 5)? "


def typed_session(program, lines):
    """The screen of a session typed line by line, and per pass of entry
    the lines typed in it."""
    master, slave = pty.openpty()
    proc = subprocess.Popen([program], stdin=slave, stdout=slave, stderr=slave, close_fds=True)
    os.close(slave)
    screen = bytearray()

    def read_until(ends, after=0, timeout=10.0):
        """Reads until the screen, past its first after bytes, ends with one
        of ends; False where the program ended first."""
        deadline = time.monotonic() + timeout
        while not (len(screen) > after and any(screen.endswith(e) for e in ends)):
            ready, _, _ = select.select([master], [], [], max(deadline - time.monotonic(), 0))
            if not ready:
                sys.exit("the screen waits for nothing known:\n%s" % screen.decode(errors="replace"))
            try:
                chunk = os.read(master, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                return False
            screen.extend(chunk)
        return True

    def sleeping():
        """Whether the program sleeps: with nothing left to read on the
        screen, it can only be waiting for input."""
        with open("/proc/%d/stat" % proc.pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "S"

    def read_until_waiting(ends, after):
        """As read_until, and then until the program waits for input: a
        prompt on the screen is not enough, since after it the program may
        still read what was typed before without waiting."""
        while read_until(ends, after):
            while True:
                # Asleep first, then nothing more to read: what it wrote
                # before it fell asleep would be there to read.
                waiting = sleeping()
                if select.select([master], [], [], 0)[0]:
                    break
                if waiting:
                    return True
                time.sleep(0.001)
            after = len(screen)
        return False

    passes = []
    read_until([COUNT_PROMPT])
    # Each line is typed once the echo of the one before and a new prompt
    # after it are on the screen: the program waits for it then.
    typed_to = len(screen) + len(lines[0]) + 2
    os.write(master, lines[0].encode() + b"\n")
    for line in lines[1:]:
        if not read_until_waiting(WAITING, typed_to):
            break
        typed_to = len(screen) + len(line) + 2
        # The pass under way is that of the last prompt on the screen; a
        # pass whose pair was read from what was typed before has none.
        prompts = screen.count(WAITING[0])
        while len(passes) < prompts:
            passes.append([])
        passes[-1].append(line)
        os.write(master, line.encode() + b"\n")
    read_until([b", \r\n", b"(directed acyclic graph)\r\n"])
    proc.wait(timeout=10)
    os.close(master)
    return bytes(screen).replace(b"\r\n", b"\n"), passes


def session_lines(rng):
    """A session of one pair a line, now and then a bad token on a line of
    its own where a pair is due."""
    text = random_graphs.graph_input(rng)[0]
    lines = text.strip("\n").split("\n")
    for _ in range(rng.randint(0, 3)):
        lines.insert(rng.randrange(1, len(lines)), rng.choice(["x", "12abc 3", "99999999999 1", "- 4"]))
    return lines


def main():
    program, companion = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    for i in range(count):
        lines = session_lines(rng)
        screen, passes = typed_session(program, lines)
        typed = subprocess.run([companion, "--steps"], input=screen, capture_output=True, timeout=20)
        piped_out = subprocess.run([program], input=("\n".join(lines) + "\n").encode(), capture_output=True,
                                   timeout=20).stdout
        piped = subprocess.run([companion, "--steps"], input=piped_out, capture_output=True, timeout=20)
        where = "session %d, typed:\n%s\nscreen:\n%s" % (i, "\n".join(lines), screen.decode(errors="replace"))
        if typed.returncode != 0 or piped.returncode != 0:
            sys.exit("%s\nstatus %d and %d: %s" % (where, typed.returncode, piped.returncode, typed.stderr.decode()))
        text = typed.stdout.decode()
        if '(typed "%s")' % lines[0] not in text:
            sys.exit("%s\nthe count is not told as typed:\n%s" % (where, text))
        told = re.findall(r"^\d+\. \[main 8[cd]\] Pair (\d+): (.*)$", text, re.M)
        if len(told) < len(passes):
            sys.exit("%s\n%d passes told, %d typed in" % (where, len(told), len(passes)))
        passes += [[]] * (len(told) - len(passes))
        for (number, sentence), want in zip(told, passes):
            said = 'typed ' + ', then '.join('"%s"' % w for w in want) + '; ' if want else \
                "nothing typed after this prompt, so read from what was typed before; "
            if not sentence.startswith(said):
                sys.exit("%s\npass %s: %r, expected it to start %r" % (where, number, sentence, said))
        after = text[text.index("\nThe search\n"):]
        if after != piped.stdout.decode()[piped.stdout.decode().index("\nThe search\n"):]:
            sys.exit("%s\nthe search reads otherwise than piped:\n%s" % (where, text))
    print("%d typed sessions walked through as typed" % count)


if __name__ == "__main__":
    main()
