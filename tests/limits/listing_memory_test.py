#!/usr/bin/env python3
"""A graph whose lists fit in memory but whose listing, kept whole between
pairs, would not: 30 million vertices under a 1 GB address space. The
listing must still be printed, line by line, and the session must end
normally. Its 349 MB are read through a pipe and checked by their size,
their first lines and their last lines.

usage: listing_memory_test.py PROGRAM
"""
import resource
import subprocess
import sys

N = 30000000
LARGEST = b"%d" % (N - 1)
PROMPT = b"\nEnter 2 vertex IDs (an edge pair), each between 0 and " + LARGEST + b" (separated by a space, then return): "
HEAD = (b"Directed Graphs - Finding Directed Cycles (Solution) \n"
        b" How many nodes do you want in your graph(ex: 5)? "
        b"NOTE: All vertex IDs must be from zero to " + LARGEST + b" (inclusive)\n"
        b"Enter pairs of ids, or any negative pair of values when done entering pairs\n"
        b"You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n"
        + PROMPT +
        b"\nAdjacencies: All Vertices and their respective adj lists:\n"
        b"0-> 1, \n1-> \n2-> \n")
TAIL = (b"29999998-> \n29999999-> \n" + PROMPT +
        b"\nReady to perform cycle search?\n"
        b"This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n")


def listing_size():
    """Bytes of the listing's vertex lines: each id, "-> " and a line end,
    and "1, " in the line of vertex 0."""
    size, digits, first = 3, 1, 0
    while first < N:
        last = min(10 ** digits, N)
        size += (last - first) * (digits + 4)
        first, digits = last, digits + 1
    return size


def main():
    def limit_memory():
        resource.setrlimit(resource.RLIMIT_AS, (10 ** 9, 10 ** 9))

    proc = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, preexec_fn=limit_memory)
    proc.stdin.write(b"%d\n0 1\n-1 -1\n" % N)
    proc.stdin.close()
    head, tail, size = b"", b"", 0
    while True:
        chunk = proc.stdout.read(1 << 20)
        if not chunk:
            break
        if len(head) < len(HEAD):
            head += chunk[:len(HEAD) - len(head)]
        tail = (tail + chunk)[-len(TAIL):]
        size += len(chunk)
    status = proc.wait(timeout=60)
    err = proc.stderr.read()
    want_size = len(HEAD) - len(b"0-> 1, \n1-> \n2-> \n") + listing_size() + len(TAIL) - len(b"29999998-> \n29999999-> \n")
    if status != 0 or err:
        sys.exit("exit status %d, standard error %r" % (status, err))
    if head != HEAD:
        sys.exit("the output starts with:\n%s" % head.decode())
    if tail != TAIL:
        sys.exit("the output ends with:\n%s" % tail.decode())
    if size != want_size:
        sys.exit("%d bytes written, expected %d" % (size, want_size))


if __name__ == "__main__":
    main()
