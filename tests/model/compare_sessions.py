#!/usr/bin/env python3
"""Runs the program on generated sessions (valid and refused pairs, bad
tokens, huge numbers, several pairs on a line, end of input anywhere) and
compares its output and exit status byte for byte with the dialogue model.

usage: compare_sessions.py PROGRAM [COUNT] [SEED]
"""
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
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


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    for i in range(count):
        data = session(rng)
        want_out, want_status = dialogue_model.run(data)
        got = subprocess.run([program], input=data, capture_output=True, timeout=20)
        if got.stdout != want_out or got.returncode != want_status:
            sys.exit("session %d differs: input %r\nexpected status %d, got %d\nexpected:\n%s\ngot:\n%s"
                     % (i, data, want_status, got.returncode, want_out.decode(), got.stdout.decode()))
    print("%d sessions agree" % count)


if __name__ == "__main__":
    main()
