#!/usr/bin/env python3
"""The program where memory runs out: it says which allocation it could not
make, with status 1, and is never killed for want of memory.

huge-count: the count 99999999999 (read as 2147483647) with no limit set. A
machine that cannot back the head array and the search's arrays of that
many vertices must be told so, with the documented line; the program is
watched and stopped long before it could fill the machine (init alone
would write 16 GiB), so that a regression fails here instead of being
killed by the kernel. A 64-bit machine that could back them all skips the
case.

allocation-lines: under an address-space limit (RLIMIT_AS, as ulimit -v
sets it) the session 200000, 0 1, -1 -1 stops at the graph or at the first
list node, depending on the limit, each with its own line. The smallest
limit at which the graph can be had leaves not a byte for the node. The
search's arrays are set aside from the start, so wherever the listing is
shown the session runs to its verdict: nothing made before the search
took their room.

huge-counts: 100,000,000 and 300,000,000 vertices with one pair, which a
32-bit build's address space may or may not hold: each ends with the
verdict or with a cannot-allocate line, status 0 or 1, never in an abort.

usage: memory_test.py PROGRAM huge-count|allocation-lines|huge-counts POINTER_BYTES
"""
import os
import resource
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import parts  # noqa: E402

START = (b"Directed Graphs - Finding Directed Cycles (Solution) \n"
         b" How many nodes do you want in your graph(ex: 5)? ")


def note(n):
    return b"NOTE: All vertex IDs must be from zero to %d (inclusive)\n" % (n - 1)


def instructions():
    return (b"Enter pairs of ids, or any negative pair of values when done entering pairs\n"
            b"You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n")


def prompt(n):
    return (b"\nEnter 2 vertex IDs (an edge pair), each between 0 and %d "
            b"(separated by a space, then return): " % (n - 1))


def listing(n):
    lines = [b"\nAdjacencies: All Vertices and their respective adj lists:\n", b"0-> 1, \n"]
    lines += [b"%d-> \n" % i for i in range(1, n)]
    return b"".join(lines)


def run(program, data, limit_bytes=None, timeout=60):
    def limit():
        if limit_bytes is not None:
            resource.setrlimit(resource.RLIMIT_AS, (limit_bytes, limit_bytes))
    proc = subprocess.run([program], input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          preexec_fn=limit, timeout=timeout)
    return proc.returncode, proc.stdout, proc.stderr


def expect(what, got, status, out):
    if got[0] != status or got[1] != out or got[2] != b"":
        sys.exit("%s: status %d, expected %d; standard output ends %r, expected %r; standard error %r"
                 % (what, got[0], status, got[1][-300:], out[-300:], got[2]))


def available_bytes():
    fields = {}
    with open("/proc/meminfo") as meminfo:
        for line in meminfo:
            key, value = line.split(":", 1)
            fields[key] = int(value.split()[0]) * 1024
    return fields.get("MemAvailable", 0) + fields.get("SwapFree", 0)


def resident_bytes(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return 0


def huge_count(program, pointer_bytes):
    n = 2147483647
    needed = n * (pointer_bytes + 6)
    if pointer_bytes == 8 and available_bytes() >= needed:
        print("skipped: this machine could back %d bytes" % needed)
        return 77
    # Watched, so that a program that does grow is stopped long before the
    # machine runs short.
    proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    proc.stdin.write(b"99999999999\n")
    proc.stdin.close()
    deadline = time.monotonic() + 20
    while proc.poll() is None:
        resident = resident_bytes(proc.pid)
        if resident >= 1 << 30 or time.monotonic() > deadline:
            proc.kill()
            proc.wait()
            sys.exit("still running after %.1f s with %d bytes resident: stopped"
                     % (20 - deadline + time.monotonic(), resident))
        time.sleep(0.005)
    got = (proc.returncode, proc.stdout.read(), proc.stderr.read())
    expect("99999999999", got, 1,
           START + note(n) + b"Graph: cannot allocate the adjacency lists for %d vertices. Abort.\n" % n)
    return 0


def allocation_lines(program):
    n = 200000
    session = b"%d\n0 1\n-1 -1\n" % n
    graph_line = START + note(n) + b"Graph: cannot allocate the adjacency lists for %d vertices. Abort.\n" % n
    node_line = (START + note(n) + instructions() + prompt(n)
                 + b"addAdj: cannot allocate a list node for %d vertices. Abort.\n" % n)
    whole = (START + note(n) + instructions() + prompt(n) + listing(n) + prompt(n)
             + b"\nReady to perform cycle search?\n"
             + b"This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n")

    def smallest_limit_past(mark, low, high):
        """The smallest limit, in KiB, under which the run gets as far as mark."""
        while high - low > 1:
            middle = (low + high) // 2
            if mark in run(program, session, middle * 1024)[1]:
                high = middle
            else:
                low = middle
        return high

    # Under 1 MiB the program cannot even start; under 1 GiB every one of
    # its arrays fits.
    graph = smallest_limit_past(instructions(), 1024, 1 << 20)
    expect("limit %d KiB" % (graph - 1), run(program, session, (graph - 1) * 1024), 1, graph_line)
    expect("limit %d KiB" % graph, run(program, session, graph * 1024), 1, node_line)
    shown = smallest_limit_past(b"Adjacencies", graph, 1 << 20)
    expect("limit %d KiB" % shown, run(program, session, shown * 1024), 0, whole)
    return 0


def huge_counts(program):
    for i, n in enumerate((100000000, 300000000)):
        if not parts.mine(i):
            continue
        proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        proc.stdin.write(b"%d\n0 1\n-1 -1\n" % n)
        proc.stdin.close()
        tail = b""
        while True:
            chunk = proc.stdout.read(1 << 20)
            if not chunk:
                break
            tail = (tail + chunk)[-500:]
        status = proc.wait()
        err = proc.stderr.read()
        verdict = (prompt(n) + b"\nReady to perform cycle search?\n"
                   b"This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n")
        lines = [b"%s for %d vertices. Abort.\n" % (line, n) for line in (
            b"Graph: cannot allocate the adjacency lists", b"addAdj: cannot allocate a list node",
            b"DirectedCycle: cannot allocate the search arrays")]
        ended = (status == 0 and tail.endswith(verdict)) or (status == 1 and any(tail.endswith(l) for l in lines))
        if not ended or err:
            sys.exit("%d vertices: status %d, standard error %r, output ends %r" % (n, status, err, tail[-200:]))
        print("%d vertices: status %d, output ends %r" % (n, status, tail[-90:]))
    return 0


def main():
    program, case, pointer_bytes = sys.argv[1], sys.argv[2], int(sys.argv[3])
    if case == "huge-count":
        return huge_count(program, pointer_bytes)
    if case == "huge-counts":
        return huge_counts(program)
    return allocation_lines(program)


if __name__ == "__main__":
    sys.exit(main())
