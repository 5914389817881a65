#!/usr/bin/env python3
"""Makes writing standard output fail at chosen byte offsets: the program
writes into a file under a file-size limit, with SIGXFSZ ignored, so the
write that crosses the limit stores what fits and the next one fails with
"File too large". Wherever that happens (the first line, the middle of a
listing, the very last line of the report), the program must exit with
status 1 and write exactly one "write error" line on standard error, and
the file must hold the expected output up to the limit. With a limit of
exactly the output's size, nothing fails and the run is a normal one.

Two sessions: a hand-written one (tests/session/cases), cut at every offset; and
a 300-vertex path closed into a cycle, whose output runs to many blocks of
the program's buffer, cut at chosen offsets. Its expected output comes from
the dialogue model. Input comes from a file, which the program reads
without flushing first, or from a pipe, before whose every read it
flushes: every other offset of the first session, and each offset of the
second both ways.

usage: write_error_test.py PROGRAM SESSION.in
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import dialogue_model  # noqa: E402
import parts  # noqa: E402

ERROR = b"directed-cycles: write error: File too large\n"


def run_with_limit(program, data, limit, piped, work):
    """(file contents, exit status, standard error) of a run whose output
    file may not grow beyond limit bytes."""
    stdin, out = work
    stdin.seek(0)
    out.seek(0)
    out.truncate()
    with tempfile.TemporaryDirectory() as counts:
        # A coverage build writes its counts at exit, under the same limit:
        # they go elsewhere (GCOV_PREFIX), lest the build's own be left
        # cut short, and the lines its runtime adds on failing are not the
        # program's.
        environment = dict(os.environ, GCOV_PREFIX=counts)
        # The limit is set here around the start alone, and the child takes
        # it over, SIGXFSZ ignored: a function run in the child before exec
        # would make each start a slow fork.
        soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, hard))
        try:
            proc = subprocess.Popen([program], stdin=subprocess.PIPE if piped else stdin, stdout=out,
                                    stderr=subprocess.PIPE, env=environment, restore_signals=False)
        finally:
            resource.setrlimit(resource.RLIMIT_FSIZE, (soft, hard))
        _, stderr = proc.communicate(data if piped else None, timeout=20)
    out.seek(0)
    err = b"".join(line for line in stderr.splitlines(keepends=True)
                   if not line.startswith(b"libgcov profiling error:"))
    return out.read(), proc.returncode, err


def check(program, name, data, expected, limit, piped, work):
    name += ", input from a pipe" if piped else ", input from a file"
    written, status, err = run_with_limit(program, data, limit, piped, work)
    if limit >= len(expected):
        want = (expected, 0, b"")
    else:
        want = (expected[:limit], 1, ERROR)
    if (written, status, err) != want:
        sys.exit("%s, output limited to %d of its %d bytes: status %d (expected %d), standard error %r "
                 "(expected %r), %d bytes written%s"
                 % (name, limit, len(expected), status, want[1], err, want[2], len(written),
                    "" if written == want[0] else ", not the expected ones"))


def main():
    program, session = sys.argv[1], sys.argv[2]
    with open(session, "rb") as f:
        data = f.read()
    with open(os.path.splitext(session)[0] + ".out", "rb") as f:
        expected = f.read()
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    with tempfile.TemporaryFile() as stdin, tempfile.TemporaryFile() as out:
        stdin.write(data)
        for limit in range(len(expected) + 2):
            if parts.mine(limit):
                check(program, os.path.basename(session), data, expected, limit, limit % 2 == 1, (stdin, out))
        run_path(program, out)
    print("the write error is reported wherever the output is cut%s" % parts.told())


def run_path(program, out):
    """A path closed into a cycle, whose output runs to many blocks of the
    program's buffer, cut at chosen offsets."""
    n = 300
    path = ("%d\n" % n + " ".join("%d %d" % (v, v + 1) for v in range(n - 1)) + " %d 0 -1 -1\n" % (n - 1)).encode()
    expected, _ = dialogue_model.run(path)
    last_line = expected.rindex(b"\n", 0, len(expected) - 1) + 1
    middle_listing = expected.index(b"Adjacencies", len(expected) // 2) + 1000
    with tempfile.TemporaryFile() as stdin:
        stdin.write(path)
        for i, limit in enumerate((0, 1, 30, 1 << 16, (1 << 16) + 1, middle_listing, 5 * (1 << 16) + 7,
                                   last_line - 1, last_line, last_line + 5, len(expected) - 1, len(expected))):
            if parts.mine(i):
                for piped in (False, True):
                    check(program, "a path of %d" % n, path, expected, limit, piped, (stdin, out))


if __name__ == "__main__":
    main()
