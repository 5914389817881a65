#!/usr/bin/env python3
"""Runs the program on generated sessions (valid and refused pairs, bad
tokens, huge numbers, several pairs on a line, end of input anywhere) and
compares its output and exit status byte for byte with the dialogue model.
The output goes through a pipe, or with --into-file into a file; the input
comes from a file and from a pipe in turn (the program flushes before every
read from a pipe, never before one from a file). --large
makes sessions of 30 to 200 vertices and hundreds of pairs, whose output
runs to many blocks of the program's output buffer.

usage: compare_sessions.py PROGRAM [COUNT] [SEED] [--into-file] [--large]
"""
import os
import random
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import dialogue_model  # noqa: E402


def token(rng, n):
    r = rng.random()
    if r < 0.70:
        return str(rng.randint(0, max(n, 1)))
    if r < 0.75:
        return str(rng.randint(n, n + 3))
    return rng.choice(["x", "12abc", "-", "+3", "-0", "99999999999", "-99999999999",
                       "2147483647", "-2147483648", "0x1", "3.5", "+", "--1", "007"])


def session(rng):
    n = rng.choice([0, 1, 2, 3, 4, 5, 6, 8])
    parts = [rng.choice([str(n), str(n), str(n), "abc", "-2", " %d" % n])]
    for _ in range(rng.randint(0, 25)):
        parts.append(token(rng, n))
    if rng.random() < 0.7:
        parts += ["-1", str(rng.choice([-1, 0, 3]))]
        parts += [token(rng, n) for _ in range(rng.randint(0, 3))]
    text = ""
    for p in parts:
        text += p + rng.choice([" ", " ", "  ", "\n", "\r\n", "\t"])
    data = text.encode()
    if rng.random() < 0.3:
        data = data[:rng.randint(0, len(data))]
    return data


def large_session(rng):
    n = rng.randint(30, 200)
    parts = [str(n)]
    for _ in range(rng.randint(100, 600)):
        # Mostly edges that are stored; now and then a refusal or a bad token.
        parts.append(str(rng.randrange(n)) if rng.random() < 0.97 else token(rng, n))
    if rng.random() < 0.8:
        parts += ["-1", "-1"]
    text = ""
    for p in parts:
        text += p + rng.choice([" ", " ", "\n"])
    return text.encode()


def given(data, piped, stdin):
    """The arguments that give the program data as its input."""
    if piped:
        return {"stdin": subprocess.PIPE}
    stdin.write(data)
    stdin.seek(0)
    return {"stdin": stdin}


def hung(signum, frame):
    raise TimeoutError("the program took over 20 s")


def finished(proc, data, piped):
    """Output (where piped) and exit status of the program once it ends.
    Waiting with a timeout polls with growing sleeps, a few milliseconds
    late on sessions this short: an alarm guards the wait instead."""
    signal.signal(signal.SIGALRM, hung)
    signal.alarm(20)
    try:
        out, _ = proc.communicate(data if piped else None)
    finally:
        signal.alarm(0)
    return out, proc.returncode


def run_into_file(program, data, piped):
    """Standard output and exit status of the program writing into a file."""
    with tempfile.TemporaryFile() as stdin, tempfile.TemporaryFile() as out:
        with subprocess.Popen([program], stdout=out, **given(data, piped, stdin)) as proc:
            _, status = finished(proc, data, piped)
        out.seek(0)
        return out.read(), status


def run_into_pipe(program, data, piped):
    with tempfile.TemporaryFile() as stdin:
        with subprocess.Popen([program], stdout=subprocess.PIPE, **given(data, piped, stdin)) as proc:
            return finished(proc, data, piped)


def main():
    flags = [a for a in sys.argv[1:] if a.startswith("--")]
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    program = args[0]
    count = int(args[1]) if len(args) > 1 else 500
    rng = random.Random(int(args[2]) if len(args) > 2 else 1)
    make = large_session if "--large" in flags else session
    run = run_into_file if "--into-file" in flags else run_into_pipe
    for i in range(count):
        data = make(rng)
        want_out, want_status = dialogue_model.run(data)
        got_out, got_status = run(program, data, piped=i % 2 == 0)
        if got_out != want_out or got_status != want_status:
            at = next((k for k in range(min(len(got_out), len(want_out))) if got_out[k] != want_out[k]),
                      min(len(got_out), len(want_out)))
            sys.exit("session %d differs from byte %d on: input %r\nexpected status %d, got %d\n"
                     "expected:\n%s\ngot:\n%s"
                     % (i, at, data, want_status, got_status, want_out[at:at + 2000].decode(),
                        got_out[at:at + 2000].decode()))
    print("%d sessions agree (%s)" % (count, ", ".join(flags) or "through a pipe"))


if __name__ == "__main__":
    main()
