"""The programs of tests/check/written, written as learners of the exercise
would write it, checked end to end on the whole catalogue: a conforming
program (one that takes the choices the exercise leaves open its own way)
passes, with every session agreeing or open; a program with known mistakes
fails, and the diagnosis names exactly those mistakes, on the whole
catalogue and again when only one session it differs on is asked for.

usage: written_test.py CHECKER CXX PYTHON
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile

from check_run import Failures, json_report

HERE = os.path.dirname(os.path.abspath(__file__))
WRITTEN = os.path.join(HERE, "written")
sys.path.insert(0, os.path.join(HERE, "..", "model"))
import parts  # noqa: E402

# What is checked here is the verdict, not the time: a limit no run on a
# loaded machine comes near, so that a slow start is never a time-out.
LIMIT = ["--timeout=60"]

# Each program and the ids of the mistakes the checker should name; none
# for a conforming program.
PROGRAMS = [
    ("conforming_goes_on.cpp", []),
    ("conforming_explicit_stack.cpp", []),
    ("conforming.py", []),
    ("conforming_recursive.py", []),
    ("roots_from_zero.cpp", ["roots-only-from-zero"]),
    ("retry_drops_one_character.cpp", ["retry-drops-one-character"]),
    ("listing_last_separator_dropped.py", ["listing-last-separator-dropped"]),
    ("self_loop_before_bounds.cpp", ["self-loop-before-bounds"]),
    ("duplicate_ids_swapped.py", ["duplicate-ids-swapped"]),
    ("crash_on_no_vertices.py", ["crash-on-no-vertices"]),
    ("roots_from_highest.cpp", ["roots-from-highest"]),
    ("largest_id_shown_as_count.py", ["largest-id-shown-as-count"]),
    ("cycle_found_names_vid.py", ["cycle-found-names-vid"]),
    ("lists_prepended_cycle_reversed.cpp", ["lists-prepended", "cycle-reversed"]),
    ("prompts_printed_with_print.py", ["message-wording"]),
]
# What a session of a passing program may be: the same output, or one the
# exercise leaves open.
PASSING = {"agrees", "open"}


def passing(session):
    return session["outcome"] in PASSING or session["verdict"] in PASSING


def real_python(python):
    """The interpreter itself, not a launcher in front of it (pyenv's shim
    costs seconds a run)."""
    done = subprocess.run([python, "-c", "import sys; print(sys.executable)"], stdout=subprocess.PIPE, check=True)
    found = done.stdout.decode().strip()
    return found if found else python


def compile_all(cxx, folder, f):
    """{file: command} for every program, C++ built into folder."""
    commands = {}
    for index, (file, _) in enumerate(PROGRAMS):
        if not parts.mine(index):
            continue
        path = os.path.join(WRITTEN, file)
        if file.endswith(".cpp"):
            binary = os.path.join(folder, file[:-4])
            done = subprocess.run([cxx, "-std=c++17", "-O2", "-Wall", "-Wextra", "-o", binary, path],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            message = done.stdout.decode("utf-8", "replace")
            f.expect(done.returncode == 0, "%s: does not compile:\n%s" % (file, message))
            f.expect(done.returncode != 0 or not message.strip(), "%s: warnings:\n%s" % (file, message))
            if done.returncode == 0:
                commands[file] = [binary]
        else:
            commands[file] = [PYTHON, path]
    return commands


def check(file, mistakes, command):
    """The failed checks of one program, as a list of sentences."""
    f = []

    def expect(ok, what):
        if not ok:
            f.append("%s: %s" % (file, what))

    status, report, err = json_report(LIMIT + ["-j", "2", "--"] + command)
    named = sorted(m["id"] for m in report["diagnosis"]["mistakes"])
    sessions = report["sessions"]
    if not mistakes:
        expect(status == 0, "status %d, not 0 (%s)" % (status, err.strip()))
        for s in sessions:
            expect(passing(s), "session %s: %s (%s), not agrees or open" % (s["name"], s["outcome"], s["verdict"]))
        expect(named == [], "named %r" % named)
        return f
    expect(status == 1, "status %d, not 1 (%s)" % (status, err.strip()))
    expect(named == sorted(mistakes), "named %r, not %r" % (named, sorted(mistakes)))
    expect(report["diagnosis"]["explained"], "not explained")
    differing = [s["name"] for s in sessions if not passing(s)]
    expect(differing, "no session differs")
    # The diagnosis is the whole catalogue's, even for one session asked for.
    # Each such run checks the whole catalogue again, and CI runs this test
    # in several builds side by side: the first, middle and last differing
    # sessions are tried alone (a sanitized checker, many times slower, the
    # first only); every session alone was tried by hand.
    tried = differing[:1] if os.environ.get("CHECK_SANITIZED") else sorted(
        set([differing[0], differing[len(differing) // 2], differing[-1]]), key=differing.index)
    for name in tried:
        status, one, err = json_report(LIMIT + ["-j", "2", "--session=" + name, "--"] + command)
        named = sorted(m["id"] for m in one["diagnosis"]["mistakes"])
        expect(status == 1, "--session=%s: status %d, not 1 (%s)" % (name, status, err.strip()))
        expect(named == sorted(mistakes), "--session=%s: named %r, not %r" % (name, named, sorted(mistakes)))
        expect(one["diagnosis"]["explained"], "--session=%s: not explained" % name)
    return f


f = Failures()
cxx = sys.argv[2]
PYTHON = real_python(sys.argv[3])
with tempfile.TemporaryDirectory() as folder:
    # As root the checker runs the programs as nobody, who must reach them.
    os.chmod(folder, 0o755)
    commands = compile_all(cxx, folder, f)
    # Two programs at once: each checker run has its own two sessions at once.
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        runs = {file: pool.submit(check, file, mistakes, commands[file])
                for file, mistakes in PROGRAMS if file in commands}
        for file, _ in PROGRAMS:
            if file in runs:
                for failure in runs[file].result():
                    f.expect(False, failure)
f.finish()
