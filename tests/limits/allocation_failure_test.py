#!/usr/bin/env python3
"""Makes each allocation of a session fail in turn, one a run, in a build of
the program whose operator new fails its Nth call on request
(failing_allocation.cpp). Every run must end in one of two ways:

- status 0 and exactly the bytes of a normal run, where the program can do
  without the allocation (the kept listing, which it then writes line by
  line);
- status 1, the bytes of a normal run up to the failure, then the one line
  that names what was being allocated: the graph's lists right after the
  NOTE line, a list node right after a pair's prompt (or its retry
  message), the search's arrays (its path and its cycle) right after the
  search is announced or the cycle found.

Never a signal, another status or a byte on standard error (a leak, under
the sanitizers, is reported there). The expected output comes from the
dialogue model; the count of allocations from the run itself.

Under the sanitizers, where each of the large count's runs allocates and
checks megabytes, a session of more than 1000 allocations fails every
STRIDE-th of them, from the first, and the last.

usage: allocation_failure_test.py PROGRAM [STRIDE]
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import dialogue_model  # noqa: E402
import parts  # noqa: E402

SESSIONS = [
    ("a cycle", b"5\n0 1  1 2  2 3  3 4  4 2 -1 -1\n"),
    ("a DAG", b"6\n0 1\n0 2\n2 1\n1 3\n3 4\n4 5\n2 5\n-1 -1\n"),
    ("refusals", b"3\n0 0\n0 7\n0 1\n0 1\n1 2\n2 0\n-1 -1\n"),
    ("a bad token", b"3\n0 x\n1\n12abc 2 0\n2\n0 99999999999 1\n1\n1 2\n-1 -1\n"),
    # Lists of more than one run, and a listing that must grow.
    ("a long list", b"40\n" + b"".join(b"0 %d\n" % v for v in range(1, 40)) + b"39 0\n-1 -1\n"),
    # Heads and a listing of more than a MiB: the memory check reads the
    # system's files, allocating as it goes. Heads take 8 bytes a vertex:
    # 140000 and 200000 make the same allocations, each ending the same
    # way when it fails, and a run costs in proportion to its listings.
    ("a large count", b"140000\n0 1\n1 0\n-1 -1\n"),
]

PROMPT_END = b" (separated by a space, then return): "
SEARCH = b"\nReady to perform cycle search?\n"
RETRY = b"That's not an integer - please try again: "


def run(program, data, failing, count_path=None):
    environment = dict(os.environ, DIRECTED_CYCLES_FAIL_ALLOCATION=str(failing))
    if count_path:
        environment["DIRECTED_CYCLES_ALLOCATIONS_FILE"] = count_path
    got = subprocess.run([program], input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         env=environment, timeout=60)
    return got.returncode, got.stdout, got.stderr


def expected_line(normal, out, n):
    """What a run that failed may print: the normal bytes up to a point
    and the line naming the allocation that fits that point; None where no
    line fits."""
    for line, after in ((b"Graph: cannot allocate the adjacency lists", rb"\(inclusive\)\n"),
                        (b"addAdj: cannot allocate a list node", re.escape(PROMPT_END) + b"|" + re.escape(RETRY)),
                        (b"DirectedCycle: cannot allocate the search arrays",
                         re.escape(SEARCH) + rb"|dfs\(\): vertex \d+ is a repeat - cycle found!\n")):
        line += b" for %d vertices. Abort.\n" % n
        cut = len(out) - len(line)
        if (cut >= 0 and out[cut:] == line and normal.startswith(out[:cut])
                and re.search(b"(" + after + b")$", out[:cut])):
            return line
    return None


def main():
    program = sys.argv[1]
    stride = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    failures = []
    with tempfile.TemporaryDirectory() as work:
        count_path = os.path.join(work, "count")
        for name, data in [s for i, s in enumerate(SESSIONS) if parts.mine(i)]:
            normal, status = dialogue_model.run(data)
            n = int(re.match(rb"\s*(\d+)", data).group(1))
            got = run(program, data, 0, count_path)
            if got != (status, normal, b""):
                sys.exit("%s: the run with no allocation failing is not the model's: status %d, "
                         "standard error %r" % (name, got[0], got[2]))
            with open(count_path) as f:
                calls = int(f.read())
            lines = set()
            failed = range(1, calls + 1)
            if calls > 1000 and stride > 1:
                failed = sorted(set(range(1, calls + 1, stride)) | {calls})
            # Four runs at a time: a session of many allocations takes many runs.
            with concurrent.futures.ThreadPoolExecutor(4) as pool:
                runs = list(pool.map(lambda failing: run(program, data, failing), failed))
            for failing, (code, out, err) in zip(failed, runs):
                if code == 0 and out == normal and not err:
                    lines.add("none")
                    continue
                line = expected_line(normal, out, n) if code == 1 and not err else None
                if line is None:
                    failures.append("%s, allocation %d of %d failing: status %d, standard error %r, "
                                    "output ends %r" % (name, failing, calls, code, err[-300:], out[-200:]))
                else:
                    lines.add(line.split(b":")[0].decode())
            print("%s: %d allocations, %s failing in turn: %s" % (
                name, calls, "each" if len(failed) == calls else "%d of them" % len(failed), ", ".join(sorted(lines))))
    if failures:
        sys.exit("\n".join(failures[:20]))


if __name__ == "__main__":
    main()
