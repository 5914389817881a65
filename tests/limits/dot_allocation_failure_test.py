#!/usr/bin/env python3
"""Makes each allocation of directed-cycles-dot fail in turn, one a run, in a
build whose operator new fails its Nth call on request
(failing_allocation.cpp), over a few transcripts in each format, always
with -o FILE over a FILE that is there. Every run must end in one of two
ways:

- status 0, FILE holding exactly what a run with no failure writes, and
  nothing on standard error, where the program can do without the
  allocation;
- status 1, nothing on standard output, one line on standard error,
  "directed-cycles-dot: out of memory" (or, where the line being read could
  not be held, "line N: too long to hold in memory"), and FILE exactly as
  it was, with nothing left beside it.

Never a signal or another status, and no leak under the sanitizers (it
would be a second line). Graphviz allocates with malloc, which is not
failed here; the layout's child process counts on from the allocation its
parent made last, so its own are among those failed.

Under the sanitizers a run that lays a drawing out takes a second or more
(LeakSanitizer's slow unwinder, which Graphviz's leaks need, in both
processes): there --svg and --html fail every STRIDE-th allocation, from
the first, and the last.

Each run that lays a drawing out would spend most of its time in the child
loading Graphviz's text plugin (pango, cairo, fontconfig's configuration),
which allocates with malloc only: the runs are given Graphviz's layout and
SVG plugins alone (GVBINDIR, from PLUGINS, Graphviz's plugin folder), which
measure text by their own tables. The companion's own allocations, and the
path through them, are the same.

usage: dot_allocation_failure_test.py PROGRAM DOT_CASES [STRIDE [PLUGINS]]
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import parts  # noqa: E402

KEPT = b"what was there before\n"
OUT_OF_MEMORY = b"directed-cycles-dot: out of memory\n"
LINE_TOO_LONG = re.compile(rb"directed-cycles-dot: line \d+: too long to hold in memory\n\Z")
NO_GRAPHVIZ = b"directed-cycles-dot: this build has no Graphviz"


def layout_plugins(plugins, work):
    """A plugin folder of Graphviz's layout and SVG plugins, without those
    that measure text or render pictures; None where PLUGINS has no
    configuration to take them from."""
    configs = sorted(name for name in os.listdir(plugins) if name.startswith("config")) \
        if os.path.isdir(plugins) else []
    if not configs:
        return None
    kept = re.compile(r"^(libgvplugin_(?:core|dot_layout|neato_layout)\.so[.\d]*) ")
    folder = os.path.join(work, "plugins")
    os.mkdir(folder)
    # Each configuration there, of whichever version Graphviz reads.
    for name in configs:
        with open(os.path.join(plugins, name)) as f:
            config = f.read()
        lines = []
        taking = False
        for line in config.splitlines(keepends=True):
            if line.startswith("libgvplugin_"):
                library = kept.match(line)
                taking = library is not None
                link = os.path.join(folder, library.group(1)) if taking else None
                if taking and not os.path.lexists(link):
                    os.symlink(os.path.join(plugins, library.group(1)), link)
            if taking:
                lines.append(line)
        with open(os.path.join(folder, name), "w") as f:
            f.write("".join(lines))
    return folder


def run(program, options, transcript, work, failing, count_path=None):
    """status, standard output, standard error, FILE's bytes, and the names
    in FILE's directory, of one run with allocation failing failing."""
    directory = os.path.join(work, "out-%d" % failing)
    os.mkdir(directory)
    target = os.path.join(directory, "drawing")
    with open(target, "wb") as f:
        f.write(KEPT)
    environment = dict(os.environ, DIRECTED_CYCLES_FAIL_ALLOCATION=str(failing))
    if count_path:
        environment["DIRECTED_CYCLES_ALLOCATIONS_FILE"] = count_path
    got = subprocess.run([program, *options, "-o", target, transcript], stdin=subprocess.DEVNULL,
                         capture_output=True, env=environment, timeout=60)
    with open(target, "rb") as f:
        written = f.read()
    names = sorted(os.listdir(directory))
    for name in names:
        os.remove(os.path.join(directory, name))
    os.rmdir(directory)
    return got.returncode, got.stdout, got.stderr, written, names


def main():
    program, dot_cases = sys.argv[1:3]
    stride = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    plugins = sys.argv[4] if len(sys.argv) > 4 else ""
    transcripts = [
        ("a cycle in a later root", "cycle_in_a_later_root.transcript"),
        ("a DAG", "dag_with_its_orders.transcript"),
        ("a log of several sessions", os.path.join("logs", "cut_in_listing_first.transcript")),
        ("a refused transcript", "cycle_not_closed.transcript"),
    ]
    formats = [("DOT", []), ("--steps", ["--steps"]), ("--svg", ["--svg"]), ("--html", ["--html"])]
    failures = []
    skipped = []
    with tempfile.TemporaryDirectory() as work:
        folder = layout_plugins(plugins, work) if plugins else None
        if folder:
            os.environ["GVBINDIR"] = folder
        count_path = os.path.join(work, "count")
        # Format by format, so that each of eight parts holds one transcript
        # in two formats: the --html runs, the longest, fall in four parts.
        cases = [(name, file, format_name, options) for format_name, options in formats for name, file in transcripts]
        for name, file, format_name, options in [c for i, c in enumerate(cases) if parts.mine(i)]:
            transcript = os.path.join(dot_cases, file)
            what = "%s, %s" % (name, format_name)
            status, out, err, written, names = run(program, options, transcript, work, 0, count_path)
            if err.startswith(NO_GRAPHVIZ):
                skipped.append(format_name)
                continue
            refused = file == "cycle_not_closed.transcript"
            if (status, out, names) != (1 if refused else 0, b"", ["drawing"]) or (err == b"") == refused:
                sys.exit("%s: the run with no allocation failing: status %d, %r" % (what, status, err))
            if refused and written != KEPT:
                sys.exit("%s: the refusal touched FILE" % what)
            with open(count_path) as f:
                calls = int(f.read())
            endings = set()
            failed = range(1, calls + 1)
            if options in (["--svg"], ["--html"]) and stride > 1:
                failed = sorted(set(range(1, calls + 1, stride)) | {calls})
            with concurrent.futures.ThreadPoolExecutor(4) as pool:
                runs = list(pool.map(lambda n: run(program, options, transcript, work, n), failed))
            for failing, got in zip(failed, runs):
                if got == (status, out, err, written, names):
                    endings.add("as without a failure")
                elif (got[0] == 1 and not got[1] and (got[2] == OUT_OF_MEMORY or LINE_TOO_LONG.match(got[2]))
                      and got[3] == KEPT and got[4] == ["drawing"]):
                    endings.add(got[2].decode().split(": ", 1)[1].strip())
                else:
                    failures.append("%s, allocation %d of %d failing: status %d, standard error %r, "
                                    "FILE %s, beside it %s" % (what, failing, calls, got[0], got[2][-300:],
                                                               "kept" if got[3] == KEPT else "changed",
                                                               got[4]))
            print("%s: %d allocations, %s failing in turn: %s" % (
                what, calls, "each" if len(failed) == calls else "%d of them" % len(failed), "; ".join(sorted(endings))))
    if skipped:
        print("not laid out, built without Graphviz: %s" % ", ".join(sorted(set(skipped))))
    if failures:
        sys.exit("\n".join(failures[:20]))


if __name__ == "__main__":
    main()
