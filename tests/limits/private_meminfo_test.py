#!/usr/bin/env python3
"""The memory check end to end: the program runs in a mount namespace of its
own (unshare -m) where /proc/meminfo, /proc/self/cgroup and /sys/fs/cgroup
are fixture files bind-mounted over the machine's, so that it sees a machine
of 64 MiB, or a cgroup that leaves 64 MiB. A count whose list heads and
search arrays do not fit ends at once with the cannot-allocate line; one
whose kept listing would not fit beside them writes its listing line by
line and runs to its verdict; one that fits runs as ever. In every run that
ends normally the program's peak resident memory stays within the 64 MiB
it was told of: it foresaw all it allocated.

Needs root (CI runs as root) and a kernel that allows mount namespaces;
skipped, with status 77, where either is missing.

usage: private_meminfo_test.py PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import parts  # noqa: E402

MiB = 1 << 20
START = (b"Directed Graphs - Finding Directed Cycles (Solution) \n"
         b" How many nodes do you want in your graph(ex: 5)? ")
INSTRUCTIONS = (b"Enter pairs of ids, or any negative pair of values when done entering pairs\n"
                b"You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n")
HEADING = b"\nAdjacencies: All Vertices and their respective adj lists:\n"

# Binds the fixtures over the machine's files, then becomes the program, so
# that /proc/self is the program's own.
WRAPPER = r'''
mount --bind "$1/meminfo" /proc/meminfo &&
mount --bind "$1/cgroup" /proc/$$/cgroup &&
mount --bind "$1/sys-fs-cgroup" /sys/fs/cgroup &&
exec "$2"
'''


def note(n):
    return b"NOTE: All vertex IDs must be from zero to %d (inclusive)\n" % (n - 1)


def prompt(n):
    return (b"\nEnter 2 vertex IDs (an edge pair), each between 0 and %d "
            b"(separated by a space, then return): " % (n - 1))


def unlisted_offset(v):
    """Where vertex v's line starts in a listing of empty lists: each line
    is "V-> " and a newline."""
    offset, low, digits = 4 * v, 0, 1
    while low < v:
        high = min(v, 10 ** digits)
        offset += (high - low) * digits
        low, digits = high, digits + 1
    return offset


def listing(n, lists, unlisted):
    """The listing of n vertices, made from that of n empty lists
    (unlisted) with the lines of the few vertices that have a list: a
    listing of millions of lines made line by line takes seconds."""
    pieces = [HEADING]
    at = 0
    for v in sorted(lists):
        pieces += [unlisted[unlisted_offset(at):unlisted_offset(v)],
                   b"%d-> %s\n" % (v, b"".join(b"%d, " % w for w in lists[v]))]
        at = v + 1
    pieces.append(unlisted[unlisted_offset(at):])
    return b"".join(pieces)


def session_input(n, pairs):
    return b"%d\n" % n + b"".join(b"%d %d\n" % p for p in pairs) + b"-1 -1\n"


def session_output(n, pairs):
    """The output expected of a session that runs to its verdict."""
    out = [START, note(n), INSTRUCTIONS]
    unlisted = b"".join(b"%d-> \n" % v for v in range(n))
    lists = {}
    for a, b in pairs:
        lists.setdefault(a, []).append(b)
        out += [prompt(n), listing(n, lists, unlisted)]
    out += [prompt(n), b"\nReady to perform cycle search?\n"]
    if (1, 0) in pairs:
        out.append(b"dfs(): vertex 0 is a repeat - cycle found!\n"
                   b"This graph is not a DAG\n... because I found least one cycle: \n0, 1, 0, \n")
    else:
        out.append(b"This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n")
    return b"".join(out)


def fixtures(root, available_kib, cgroup_limit):
    os.makedirs(os.path.join(root, "sys-fs-cgroup", "box"))
    with open(os.path.join(root, "meminfo"), "w") as f:
        f.write("MemTotal:       %d kB\nMemFree:        %d kB\nMemAvailable:   %d kB\n"
                "SwapTotal:      0 kB\nSwapFree:       0 kB\n" % (2 * available_kib, available_kib, available_kib))
    with open(os.path.join(root, "cgroup"), "w") as f:
        f.write("0::/box\n")
    box = os.path.join(root, "sys-fs-cgroup", "box")
    for name, text in (("memory.max", cgroup_limit), ("memory.current", "0"), ("memory.stat", "inactive_file 0")):
        with open(os.path.join(box, name), "w") as f:
            f.write(text + "\n")


# Runs the wrapper and writes its status and peak resident memory (KiB) into
# a file: started afresh, so that the program is not forked from this
# process, whose pages a forked child would count as its own.
MEASURE = r'''
import os, subprocess, sys
proc = subprocess.Popen(sys.argv[2:])
_, status, usage = os.wait4(proc.pid, 0)
with open(sys.argv[1], "w") as f:
    f.write("%d %d" % (os.waitstatus_to_exitcode(status), usage.ru_maxrss))
'''


def run(program, root, data):
    """(status, standard output, standard error, peak resident bytes)."""
    with tempfile.TemporaryFile() as stdin, tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        stdin.write(data)
        stdin.seek(0)
        measured = os.path.join(root, "measured")
        subprocess.run([sys.executable, "-c", MEASURE, measured,
                        "unshare", "-m", "sh", "-c", WRAPPER, "sh", root, program],
                       stdin=stdin, stdout=out, stderr=err, check=True)
        with open(measured) as f:
            code, peak = (int(field) for field in f.read().split())
        out.seek(0)
        err.seek(0)
        return code, out.read(), err.read(), peak * 1024


def can_mount():
    """Whether the fixtures can be bind-mounted here (a container may forbid it)."""
    root = tempfile.mkdtemp(prefix="private-meminfo-")
    try:
        fixtures(root, 65536, "max")
        return subprocess.run(["unshare", "-m", "sh", "-c", WRAPPER, "sh", root, shutil.which("true") or "/bin/true"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    finally:
        shutil.rmtree(root)


def main():
    program = os.path.abspath(sys.argv[1])
    if os.geteuid() != 0 or shutil.which("unshare") is None or not os.path.isdir("/sys/fs/cgroup") or \
            not os.path.exists("/proc/self/cgroup") or \
            not can_mount():
        print("skipped: needs root, /proc, /sys/fs/cgroup and unshare -m (util-linux) to mount a private "
              "/proc/meminfo")
        return 77
    failures = []
    cases = [
        # (what, available KiB, cgroup limit, count, pairs, ends)
        ("heads and search arrays past 64 MiB", 65536, "max", 8000000, [(0, 1)], "graph"),
        ("the same, 64 MiB left by the cgroup", 3 * 1024 * 1024, str(64 * MiB), 8000000, [(0, 1)], "graph"),
        ("a listing that cannot be kept", 65536, "max", 3000000, [(0, 1)], "verdict"),
        ("the same, five pairs", 65536, "max", 3000000, [(0, 1), (1, 2), (2, 3), (3, 4), (4, 5)], "verdict"),
        ("the same, 64 MiB left by the cgroup", 3 * 1024 * 1024, str(64 * MiB), 3000000, [(0, 1)], "verdict"),
        ("a listing kept and grown", 65536, "max", 1000000, [(0, 1), (1, 0)], "verdict"),
    ]
    for what, available_kib, cgroup_limit, n, pairs, ends in [c for i, c in enumerate(cases) if parts.mine(i)]:
        root = tempfile.mkdtemp(prefix="private-meminfo-")
        try:
            fixtures(root, available_kib, cgroup_limit)
            # Run before the expected output is made: a child forked from
            # a large process would count its pages as its own.
            code, out, err, peak = run(program, root, session_input(n, pairs))
        finally:
            shutil.rmtree(root)
        name = "%s (%d vertices, %d pairs)" % (what, n, len(pairs))
        if ends == "graph":
            want = (1, START + note(n) + b"Graph: cannot allocate the adjacency lists for %d vertices. Abort.\n" % n)
        else:
            want = (0, session_output(n, pairs))
        if (code, out, err) != want + (b"",):
            failures.append("%s: status %d, expected %d; standard error %r; %d bytes out, %d expected%s"
                            % (name, code, want[0], err[-300:], len(out), len(want[1]),
                               "" if out == want[1] else ", not the expected ones"))
        elif ends == "verdict" and peak > 64 * MiB:
            failures.append("%s: peak resident memory %.1f MiB, past the 64 MiB the program was told of"
                            % (name, peak / MiB))
        print("%s: status %d, peak resident memory %.1f MiB" % (name, code, peak / MiB))
        del out, want
    if failures:
        sys.exit("\n".join(failures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
