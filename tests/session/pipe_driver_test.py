#!/usr/bin/env python3
"""Drives the program through pipes, as a script driving the dialogue would:
the vertex count and then each answer are sent only once the prompt they
answer has arrived, so a prompt left in an unflushed buffer stalls the
dialogue, and the test fails after a few seconds instead. Every answer line
makes the program print exactly one more prompt (a pair, the retry after a
bad token), so the driver knows how many prompts to wait for. The whole
output, the exit status and an empty standard error must be what the
dialogue model gives for everything that was sent.

Sessions are generated: valid, refused and repeated pairs, bad tokens, entry
ended by a negative pair or by the end of input, and a few graphs whose
listing alone is larger than a pipe holds.

usage: pipe_driver_test.py PROGRAM [COUNT] [SEED]
"""
import os
import random
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import dialogue_model  # noqa: E402

PROMPTS = (b" How many nodes do you want in your graph(ex: 5)? ",
           b" (separated by a space, then return): ",
           b"That's not an integer - please try again: ")
TIMEOUT = 10.0  # seconds for each prompt


def answers(rng, n):
    """The lines to send, each answered by one prompt; None for the end of input."""
    lines = [b"%d" % n]
    for _ in range(rng.randint(0, 12)):
        a, b = rng.randint(0, n), rng.randint(0, n)
        r = rng.random()
        if r < 0.1:
            lines += [b"%d x" % a, b"%d" % b]   # the second id refused, then given
        elif r < 0.2:
            lines += [b"x", b"%d %d" % (a, b)]  # the first id refused, then the pair
        else:
            lines.append(b"%d %d" % (a, b))
    lines.append(rng.choice([b"-1 -1", b"-1 4", b"2 -1", None]))
    return lines


class Driver:
    def __init__(self, program):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.out = bytearray()

    def read_some(self, deadline):
        """Reads what the program has written; False at its end."""
        left = deadline - time.monotonic()
        ready, _, _ = select.select([self.proc.stdout], [], [], max(left, 0))
        if not ready:
            raise TimeoutError
        chunk = os.read(self.proc.stdout.fileno(), 1 << 16)
        self.out.extend(chunk)
        return bool(chunk)

    def wait_for_prompt(self, count):
        """Waits until count prompts have come and the output ends with one."""
        deadline = time.monotonic() + TIMEOUT
        while not (sum(self.out.count(p) for p in PROMPTS) >= count and self.out.endswith(PROMPTS)):
            if not self.read_some(deadline):
                raise EOFError

    def read_to_end(self):
        deadline = time.monotonic() + TIMEOUT
        while self.read_some(deadline):
            pass


def drive(program, lines):
    """Returns (output, status, standard error), or fails the test."""
    d = Driver(program)
    sent = b""
    try:
        for k, line in enumerate(lines):
            d.wait_for_prompt(k + 1)
            if line is None:
                break
            d.proc.stdin.write(line + b"\n")
            d.proc.stdin.flush()
            sent += line + b"\n"
        d.proc.stdin.close()
        d.read_to_end()
    except TimeoutError:
        d.proc.kill()
        sys.exit("stalled: no prompt within %g s after sending %r; the program wrote:\n%s"
                 % (TIMEOUT, sent, d.out[-2000:].decode(errors="replace")))
    except EOFError:
        sys.exit("the program ended before its prompt; sent %r; it wrote:\n%s"
                 % (sent, d.out[-2000:].decode(errors="replace")))
    status = d.proc.wait(timeout=TIMEOUT)
    err = d.proc.stderr.read()
    d.proc.stderr.close()
    d.proc.stdout.close()
    return bytes(d.out), status, err, sent


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    # A few graphs whose every listing is larger than a pipe's 64 KiB.
    sizes = [rng.choice([0, 1, 2, 3, 5, 8, 20]) for _ in range(count)] + [9000, 12000]
    for i, n in enumerate(sizes):
        lines = answers(rng, n)
        out, status, err, sent = drive(program, lines)
        want_out, want_status = dialogue_model.run(sent)
        if out != want_out or status != want_status or err != b"":
            sys.exit("session %d differs: sent %r\nexpected status %d, got %d; standard error %r\n"
                     "expected:\n%s\ngot:\n%s" % (i, sent, want_status, status, err,
                                                  want_out[-3000:].decode(), out[-3000:].decode()))
    print("%d sessions driven prompt by prompt" % len(sizes))


if __name__ == "__main__":
    main()
