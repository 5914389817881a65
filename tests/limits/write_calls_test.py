#!/usr/bin/env python3
"""Counts the program's write and read calls with strace: how output reaches
its file or terminal is behaviour, not only speed.

- Into a file, a long session (a path of 2000 vertices closed into a
  cycle, 40 MB of output) takes about one write a 64 KiB buffer: no more
  than its size in buffers, and a few more, where a write a line would
  take four million.
- On a terminal, whatever the program has written reaches the terminal
  before it reads again: at each read of standard input, the bytes written
  so far are the expected output up to the prompt that read answers, the
  listing of the pair before included. The input is typed ahead, all of it
  at once; a terminal hands it out a line a read.

Skipped, with status 77, where strace (Debian: strace) is missing or may
not trace.

usage: write_calls_test.py PROGRAM
"""
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import termios

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import dialogue_model  # noqa: E402

CALL = re.compile(rb"^(read|write)\((\d+),.*\)\s+=\s+(-?\d+)")
# Where the program waits for input: after the count's prompt, a pair's
# prompt, or the retry message.
WAITS = re.compile(rb"graph\(ex: 5\)\? |then return\): |please try again: ")


def calls(log_path):
    """The program's reads of descriptor 0 and writes to 1, in order, with
    their byte counts."""
    found = []
    with open(log_path, "rb") as log:
        for line in log:
            m = CALL.match(line)
            if m and (m.group(1), m.group(2)) in ((b"read", b"0"), (b"write", b"1")):
                found.append((m.group(1).decode(), int(m.group(3))))
    return found


# LeakSanitizer cannot run under a tracer; the other tests look for leaks.
TRACED_ENVIRONMENT = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")


def traced(program, log_path, **streams):
    return subprocess.run(["strace", "-qq", "-s", "0", "-e", "trace=read,write", "-o", log_path, program],
                          timeout=120, env=TRACED_ENVIRONMENT, **streams)


def into_file(program, work):
    pairs = " ".join("%d %d" % (v, v + 1) for v in range(1999))
    data = ("2000\n%s 1999 0 -1 -1\n" % pairs).encode()
    expected, _ = dialogue_model.run(data)
    input_path, out_path, log_path = (os.path.join(work, name) for name in ("in", "out", "log"))
    with open(input_path, "wb") as f:
        f.write(data)
    with open(input_path, "rb") as stdin, open(out_path, "wb") as out:
        traced(program, log_path, stdin=stdin, stdout=out, check=True)
    with open(out_path, "rb") as f:
        if f.read() != expected:
            return "into a file: the output is not the model's"
    writes = [n for call, n in calls(log_path) if call == "write"]
    most = len(expected) // (1 << 16) + 8
    print("into a file: %d bytes in %d write calls (at most %d allowed; %d lines)"
          % (len(expected), len(writes), most, expected.count(b"\n")))
    if sum(writes) != len(expected) or len(writes) > most:
        return "into a file: %d write calls of %d bytes in all, for %d bytes (at most %d calls)" % (
            len(writes), sum(writes), len(expected), most)
    return None


def on_terminal(program, work):
    lines = [b"4\n", b"0 1\n", b"x\n", b"1 2\n", b"2 0\n", b"2 0\n", b"9 9\n", b"3 0\n", b"-1 -1\n"]
    data = b"".join(lines)
    expected, _ = dialogue_model.run(data)
    log_path = os.path.join(work, "terminal-log")
    master, slave = pty.openpty()
    # No echo, so that the screen holds the program's bytes alone.
    attributes = termios.tcgetattr(slave)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    os.write(master, data)
    proc = subprocess.Popen(["strace", "-qq", "-s", "0", "-e", "trace=read,write", "-o", log_path, program],
                            stdin=slave, stdout=slave, stderr=slave, close_fds=True, env=TRACED_ENVIRONMENT)
    os.close(slave)
    screen = bytearray()
    while True:
        try:
            chunk = os.read(master, 1 << 16)
        except OSError:
            break
        if not chunk:
            break
        screen += chunk
    proc.wait(timeout=60)
    os.close(master)
    screen = bytes(screen).replace(b"\r\n", b"\n")
    if screen != expected:
        return "on a terminal: the screen is not the model's output:\n%r" % screen[-400:]
    waits = [m.end() for m in WAITS.finditer(expected)]
    written = 0
    reads = []
    for call, n in calls(log_path):
        if call == "write":
            written += n
        elif n > 0:
            reads.append(written)
    print("on a terminal: %d reads, the output written before each: %s" % (len(reads), reads))
    if reads != waits:
        return "on a terminal: the reads found %s bytes written, expected %s" % (reads, waits)
    return None


def main():
    program = os.path.abspath(sys.argv[1])
    if shutil.which("strace") is None or subprocess.run(["strace", "-qq", "-o", os.devnull, "true"]).returncode != 0:
        print("skipped: needs strace (Debian: strace), allowed to trace")
        return 77
    with tempfile.TemporaryDirectory() as work:
        failures = [f for f in (into_file(program, work), on_terminal(program, work)) if f]
    if failures:
        sys.exit("\n".join(failures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
