"""The command line: GNU conventions, status 2 for a bad one, an input that
cannot be read or a command that cannot be started (whatever the exec, or
the sandbox, says), input sessions named uniquely, --program found on PATH,
and whatever cannot be written on standard output (the report, --list,
--help, --version), closed or full, refused with one line and status 3."""
import os
import resource
import shutil
import signal
import subprocess
import tempfile

from check_run import INPUTS, Failures, checker, own_inputs, program, run, sandbox_works

f = Failures()
name = "directed-cycles-check"
# (arguments, status, a piece of standard error, written by hand)
cases = [
    (["--frobnicate", "--", "true"], 2, "directed-cycles-check: unrecognized option '--frobnicate'; try 'directed-cycles-check --help'"),
    ([], 2, "missing command to check"),
    (["--timeout=0", "--", "true"], 2, "invalid time limit '0'"),
    (["--timeout=soon", "--", "true"], 2, "invalid time limit 'soon'"),
    (["--max-output=12X", "--", "true"], 2, "invalid output limit '12X'"),
    (["--memory=-1", "--", "true"], 2, "invalid memory limit '-1'"),
    (["--max-errors=1T", "--", "true"], 2, "invalid standard error limit '1T'"),
    (["--processes=many", "--", "true"], 2, "invalid process limit 'many'"),
    (["--pass-env=A=1", "--", "true"], 2, "invalid variable name 'A=1'"),
    (["-j", "0", "--", "true"], 2, "invalid number of jobs '0'"),
    (["--format=yaml", "--", "true"], 2, "invalid format 'yaml'"),
    (["--html", "--", "true"], 2, "option '--html' needs '-o FILE'"),
    (["--scores=per-session", "--", "true"], 2, "option '--scores' needs '--format=gradescope'"),
    (["--format=gradescope", "--scores=/no/such/scores", "--", "true"], 2, "/no/such/scores: No such file or directory"),
    (["--session=no-such-session", "--", "true"], 2, "unknown session 'no-such-session'"),
    (["--input=/no/such/file", "--", "true"], 2, "/no/such/file: No such file or directory"),
    (["--", "/no/such/program"], 2, "cannot run '/no/such/program': No such file or directory"),
    (["--", "no-such-program-on-path"], 2, "cannot run 'no-such-program-on-path': No such file or directory"),
    (["--program=/no/such/directed-cycles", "--", "true"], 2, "cannot find directed-cycles to compare with"),
    (["--print-input=no-such-session"], 2, "unknown session 'no-such-session'"),
    (["--save-inputs=/no/such/folder/inputs", "--", "true"], 3, "/no/such/folder/inputs: No such file or directory"),
    (["--", os.path.join(os.path.dirname(program("hostile.py")), "..", "inputs", "hint-graph.in")], 2,
     "Permission denied"),
]
for args, status, message in cases:
    got, out, err = run(args)
    f.expect(got == status, "%r: status %d, not %d" % (args, got, status))
    f.expect(message in err and len(err.splitlines()) == 1, "%r: stderr %r" % (args, err))
    f.expect(out == b"", "%r: stdout %r" % (args, out[:200]))

# --help and --version, and the options after COMMAND left to it.
for args in (["--help"], ["--version"]):
    got, out, err = run(args)
    f.expect(got == 0 and out.startswith(b"Usage: " if args == ["--help"] else b"directed-cycles-check (directed-cycles) "),
             "%r: %d %r" % (args, got, out[:80]))
got, out, err = run(own_inputs("hint-graph.in") + ["--", "/bin/sh", "-c", "echo $1 >&2; cat > /dev/null", "sh", "--help"])
f.expect(got == 1 and "--help" in out.decode(), "COMMAND's own options: %d %r" % (got, out[-300:]))

# --list: a line a session; --session picks, in catalogue order.
got, out, err = run(["--list"])
listed = [line.split("  ")[0] for line in out.decode().splitlines()]
f.expect(got == 0 and len(listed) > 3 and all(listed), "--list: %r" % listed[:5])
f.expect(all(len(line.split("  ", 1)) == 2 for line in out.decode().splitlines()), "--list: a line without its text")
got, out, err = run(["--list", "--session=%s,%s" % (listed[2], listed[0])])
f.expect([line.split("  ")[0] for line in out.decode().splitlines()] == [listed[0], listed[2]], "--session order")
got, out, err = run(["--list", "--generated=3", "--seed=7"])
f.expect(out.decode().count("generated-") >= 3, "--generated: %r" % out[-300:])

# A report that cannot be written: one line, status 3, whatever it said.
for args in (["-o", "/dev/full"], ["--junit", "/no/such/folder/report.xml"]):
    got, out, err = run(args + own_inputs("hint-graph.in") + ["--", "true"])
    f.expect(got == 3 and len(err.splitlines()) == 1, "%r: %d %r" % (args, got, err))
got, out, err = run(["--list", "-o", "/dev/full"])
f.expect(got == 3 and err == "directed-cycles-check: /dev/full: is a character device; a report goes only into a regular "
         "file or a new name\n", "--list into /dev/full: %d %r" % (got, err))
# A file that takes only so much: the write fails, the file is as it was.
limited = tempfile.mkdtemp()
kept = os.path.join(limited, "list")
with open(kept, "w") as old:
    old.write("as it was\n")
got, out, err = run(["--list", "-o", kept], preexec_fn=lambda: (signal.signal(signal.SIGXFSZ, signal.SIG_IGN),
                                                               resource.setrlimit(resource.RLIMIT_FSIZE, (64, 64))))
f.expect(got == 3 and err == "directed-cycles-check: %s: File too large\n" % kept, "--list into a full file: %d %r" % (got, err))
f.expect(open(kept).read() == "as it was\n" and os.listdir(limited) == ["list"],
         "--list into a full file: %r" % os.listdir(limited))
shutil.rmtree(limited)

# A report written into a file, standard output left empty.
folder = tempfile.mkdtemp()
report = os.path.join(folder, "report.txt")
got, out, err = run(["-o", report] + own_inputs("hint-graph.in") + ["--", "true"])
f.expect(got == 1 and out == b"" and "read nothing" in open(report).read(), "-o FILE: %d" % got)

# -o and --junit take only a regular file or a new name: what a learner
# may have left at the name instead is refused before any session runs,
# with one line and status 3, never opened (a FIFO would hang the check)
# nor written through; a file is replaced by a new one, nothing left beside.
files = tempfile.mkdtemp(dir=os.getcwd())
# As root the learner runs as nobody, who leaves its mark here.
os.chmod(files, 0o777)
secret = os.path.join(files, "secret")
with open(secret, "w") as kept:
    kept.write("kept\n")
mark = os.path.join(files, "ran")
marking = own_inputs("hint-graph.in") + ["--", "/bin/sh", "-c", "touch %s; cat" % mark]
at = os.path.join(files, "report")
# (what is at the name, what the line says it is, how it is made there)
planted = [
    ("a link to a file", "is a symbolic link", lambda: os.symlink(secret, at)),
    ("a link to nothing", "is a symbolic link", lambda: os.symlink(os.path.join(files, "missing"), at)),
    ("a FIFO", "is a FIFO", lambda: os.mkfifo(at)),
    ("a folder", "is a folder", lambda: os.mkdir(at)),
    ("/dev/null", "is a character device", None),
]
for option in ("-o", "--junit"):
    for what, why, make in planted:
        name = at if make else "/dev/null"
        if make:
            make()
        got, out, err = run([option, name] + marking)
        f.expect(got == 3 and out == b"" and err == "directed-cycles-check: %s: %s; a report goes only into a regular file or "
                 "a new name\n" % (name, why), "%s into %s: %d %r" % (option, what, got, err))
        f.expect(not os.path.exists(mark), "%s into %s: the learner ran" % (option, what))
        f.expect(open(secret).read() == "kept\n" and sorted(os.listdir(files)) == sorted(["secret"] + (["report"] if make else [])),
                 "%s into %s: %r" % (option, what, os.listdir(files)))
        if os.path.isdir(at) and not os.path.islink(at):
            os.rmdir(at)
        elif os.path.lexists(at):
            os.remove(at)
    for what in ("a new name", "a file"):
        got, out, err = run([option, at] + marking)
        report_text = open(at).read() if os.path.isfile(at) else ""
        # With --junit the text report is on standard output besides.
        f.expect(got == 1 and (out == b"") == (option == "-o") and err == "" and ("<testsuite" if option == "--junit" else "hint-graph") in report_text,
                 "%s into %s: %d %r %r" % (option, what, got, err, report_text[:200]))
        f.expect(sorted(os.listdir(files)) == ["ran", "report", "secret"], "%s into %s: %r" % (option, what, os.listdir(files)))
        os.remove(mark)
    os.remove(at)
shutil.rmtree(files)

# Files for the cases below, in a folder that the sandbox sees (not under
# /tmp), where the build folder is one.
here = tempfile.mkdtemp(dir=os.getcwd())
# As root the checker runs the programs made here as nobody, who must reach them.
os.chmod(here, 0o755)
seen_in_sandbox = not any(os.path.realpath(here).startswith(p) for p in ("/tmp/", "/dev/", "/proc/"))


def made(name, content, mode=0o755):
    path = os.path.join(here, name)
    with open(path, "wb") as out:
        out.write(content)
    os.chmod(path, mode)
    return path


hint = os.path.join(INPUTS, "hint-graph.in")
# An ELF header for another machine (AArch64, where this is x86-64, or
# RISC-V), a script without a "#!" line, one whose interpreter is missing.
foreign_machine = 0xF3 if os.uname().machine == "aarch64" else 0xB7
foreign = made("foreign", b"\x7fELF\x02\x01\x01" + bytes(9) + bytes([2, 0, foreign_machine, 0]) + bytes(200))
no_hash_bang = made("no-hash-bang", b"cat > /dev/null; echo hello\n")
lost_interpreter = made("lost-interpreter", b"#!/no/such/interpreter\ncat\n")
folder_on_path = os.path.join(here, "path")
os.makedirs(os.path.join(folder_on_path, "directed-cycles"))
os.makedirs(os.path.join(folder_on_path, "cat"))
made(os.path.join("path", "not-executable"), b"#!/bin/sh\n", 0o644)
beside = os.path.dirname(os.path.abspath(checker()))

# --input that cannot be read: refused before anything runs, one line and
# status 2, as cat(1) says it; each readable input a session named by its
# file, made unique.
for path, message in ((here, here + ": Is a directory"), ("/", "/: Is a directory"),
                      (here + "/", here + "/: Is a directory"),
                      ("/proc/self/mem", "/proc/self/mem: Input/output error")):
    got, out, err = run(["--no-catalogue", "--input=" + path, "--", "/no/such/program"])
    f.expect(got == 2 and err == "directed-cycles-check: %s\n" % message and out == b"",
             "--input=%s: %d %r" % (path, got, err))
    got, out, err = run(["--list", "--input=" + path])
    f.expect(got == 2 and out == b"", "--list --input=%s: %d %r" % (path, got, out[:100]))
os.makedirs(os.path.join(here, "a"))
os.makedirs(os.path.join(here, "b"))
for name in ("a/in.txt", "b/in.txt", "a/in.txt-2", "a/no-vertices", "b/generated-1"):
    shutil.copy(hint, os.path.join(here, name))
got, out, err = run(["--list", "--no-catalogue", "--generated=1"] +
                    ["--input=" + os.path.join(here, n) for n in ("a/in.txt", "b/in.txt", "a/in.txt-2", "a/no-vertices",
                                                                 "b/generated-1")])
names = [line.split("  ")[0] for line in out.decode().splitlines()]
f.expect(got == 0 and names == ["generated-1", "in.txt", "in.txt-2", "in.txt-2-2", "no-vertices-2", "generated-1-2"],
         "input session names: %d %r" % (got, names))
got, out, err = run(["--no-catalogue", "--input=" + os.path.join(here, "a/in.txt"), "--input=" + os.path.join(here, "b/in.txt"),
                     "--session=in.txt-2", "--format=json", "--", "true"])
f.expect(got == 1 and out.decode().count('"name": "in.txt-2"') == 1 and '"name": "in.txt"' not in out.decode(),
         "--session picks the second input: %d %r" % (got, out[:300]))

# --program=NAME is looked for on PATH as COMMAND is; a folder on PATH, or
# beside the checker, named like the program, is passed over.
path_env = dict(os.environ, PATH=folder_on_path + ":" + beside + ":" + os.environ.get("PATH", ""))
got, out, err = run(own_inputs("hint-graph.in") + ["--program=directed-cycles", "--", "cat"], env=path_env)
f.expect(got == 1 and "read nothing" not in out.decode() and err == "", "--program on PATH: %d %r" % (got, err))
got, out, err = run(own_inputs("hint-graph.in") + ["--program=not-executable", "--", "cat"], env=path_env)
f.expect(got == 2 and "('not-executable': No such file or directory)" in err, "--program not executable: %d %r" % (got, err))
for given in (here, folder_on_path + "/directed-cycles"):
    got, out, err = run(own_inputs("hint-graph.in") + ["--program=" + given, "--", "cat"])
    f.expect(got == 2 and err.startswith("directed-cycles-check: cannot find directed-cycles to compare with ('%s': Is a directory)"
                                         % given) and len(err.splitlines()) == 1, "--program=FOLDER: %d %r" % (got, err))
# A directed-cycles that cannot run a session gives nothing to compare
# with: status 2 and one line naming the session, no report.
crashing = made("crashing-directed-cycles", b"#!/bin/sh\ncat > /dev/null\nkill -SEGV $$\n")
got, out, err = run(own_inputs("hint-graph.in") + ["--program=" + crashing, "--", "cat"])
f.expect(got == 2 and err == "directed-cycles-check: %s did not finish session 'hint-graph.in' (crashed (SIGSEGV))\n"
         % crashing and out == b"", "--program that crashes: %d %r %r" % (got, err, out[:200]))
moved = os.path.join(here, "moved")
os.makedirs(os.path.join(moved, "directed-cycles"))
shutil.copy(checker(), moved)
got, done_out, err = (lambda d: (d.returncode, d.stdout, d.stderr.decode()))(subprocess.run(
    [os.path.join(moved, os.path.basename(checker()))] + own_inputs("hint-graph.in") + ["--", "cat"],
    stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=dict(path_env, PATH=beside + ":" + os.environ.get("PATH", "")),
    timeout=600))
f.expect(got == 1 and err == "", "a folder directed-cycles beside the checker: %d %r" % (got, err))

# COMMAND that cannot be started, for whatever reason the exec gives:
# status 2 and one line that says why, never a session that differs.
starts = [
    ([here], "cannot run '%s': Is a directory" % here),
    ([foreign], "cannot run '%s': Exec format error" % foreign),
    ([no_hash_bang], "cannot run '%s': Exec format error" % no_hash_bang),
    ([lost_interpreter], "cannot run '%s': its interpreter '/no/such/interpreter': No such file or directory" % lost_interpreter),
    (["not-executable"], "cannot run 'not-executable': No such file or directory"),
]
for command, message in starts:
    got, out, err = run(own_inputs("hint-graph.in") + ["--"] + command, env=path_env)
    f.expect(got == 2 and err == "directed-cycles-check: %s\n" % message and out == b"",
             "%r: %d %r %r" % (command, got, err, out[:200]))
got, out, err = run(own_inputs("hint-graph.in") + ["--", "cat"], env=path_env)
f.expect(got == 1 and err == "", "a folder named cat on PATH: %d %r" % (got, err))

# The same under --sandbox, where bubblewrap can make one; and a program
# that the sandbox cannot see (under its private /tmp) refused before it
# runs, with what to do.
sandbox = sandbox_works()
if not sandbox:
    print("sandbox cases skipped: bubblewrap cannot make a sandbox on this machine")
if sandbox:
    in_tmp = tempfile.mkdtemp(dir="/tmp")
    hidden = os.path.join(in_tmp, "cycles")
    shutil.copy("/bin/cat", hidden)
    hidden_interpreter = made("hidden-interpreter", ("#!%s\n" % hidden).encode())
    link = os.path.join(here, "link")
    os.symlink(hidden, link)
    advice = ", which the sandbox replaces by its own; put it elsewhere, or check without --sandbox"
    sandboxed = [
        ([hidden], "cannot run '%s' under --sandbox: it lies under /tmp" % hidden + advice),
        ([link], "cannot run '%s' under --sandbox: '%s' lies under /tmp" % (link, hidden) + advice),
        (["cycles"], "cannot run 'cycles' under --sandbox: '%s' lies under /tmp" % hidden + advice),
    ] + starts
    if seen_in_sandbox:
        sandboxed.append(([hidden_interpreter], "cannot run '%s' under --sandbox: its interpreter '%s' lies under /tmp"
                          % (hidden_interpreter, hidden) + advice))
    else:
        print("cases of a folder the sandbox sees skipped: %s is under /tmp" % here)
        sandboxed = sandboxed[:3]
    env = dict(path_env, PATH=in_tmp + ":" + path_env["PATH"])
    for command, message in sandboxed:
        got, out, err = run(["--sandbox"] + own_inputs("hint-graph.in") + ["--"] + command, env=env)
        f.expect(got == 2 and err == "directed-cycles-check: %s\n" % message and out == b"",
                 "--sandbox %r: %d %r %r" % (command, got, err, out[:200]))
    # bubblewrap that fails itself (here, told to bind what is not there),
    # the program never started: cannot start, not a session that differs.
    failing = os.path.join(here, "failing")
    os.makedirs(failing)
    with open(os.path.join(failing, "bwrap"), "w") as script:
        script.write("#!/bin/sh\nexec %s --ro-bind /no/such/source /mnt \"$@\"\n" % shutil.which("bwrap"))
    os.chmod(os.path.join(failing, "bwrap"), 0o755)
    got, out, err = run(["--sandbox"] + own_inputs("hint-graph.in") + ["--", "cat"],
                        env=dict(os.environ, PATH=failing + ":" + os.environ.get("PATH", "")))
    f.expect(got == 2 and err == "directed-cycles-check: cannot run 'cat' under --sandbox: bwrap: Can't find source path "
             "/no/such/source: No such file or directory\n" and out == b"", "bubblewrap failing: %d %r" % (got, err))
    # A bubblewrap that ends before the program runs, saying nothing or
    # more than bubblewrap would; the line names what it said last.
    real = shutil.which("bwrap")
    ending = [
        ("exit 1", "bubblewrap exited with status 1 before it ran the program"),
        ("echo one >&2; echo 'bwrap: two' >&2; echo >&2; exit 3", "bwrap: two"),
        ("kill -SEGV $$", "bubblewrap was killed by signal 11 before it ran the program"),
    ]
    for body, why in ending:
        with open(os.path.join(failing, "bwrap"), "w") as script:
            script.write("#!/bin/sh\ncase \"$1\" in --help) exec %s --help;; esac\n%s\n" % (real, body))
        got, out, err = run(["--sandbox"] + own_inputs("hint-graph.in") + ["--", "cat"],
                            env=dict(os.environ, PATH=failing + ":" + os.environ.get("PATH", "")))
        f.expect(got == 2 and err == "directed-cycles-check: cannot run 'cat' under --sandbox: %s\n" % why and out == b"",
                 "bubblewrap that does %r: %d %r" % (body, got, err))
    # A program that ends as bubblewrap does when it fails is a session
    # that differs: only bubblewrap can say it did not start it.
    got, out, err = run(["--sandbox", "--format=json"] + own_inputs("hint-graph.in") +
                        ["--", "/bin/sh", "-c", "echo 'bwrap: execvp cat: No such file or directory' >&2; exit 1"])
    f.expect(got == 1 and '"outcome": "exit-status"' in out.decode(), "a program that says it is bwrap: %d %r" % (got, err))
    shutil.rmtree(in_tmp)

# A standard output that cannot be written, closed or full: one line and
# status 3, whatever was to be written on it.
closed_or_full = [(">&-", "Bad file descriptor"), (">/dev/full", "No space left on device")]
for redirection, reason in closed_or_full:
    for args in (own_inputs("hint-graph.in") + ["--", "cat"], ["--list"], ["--help"], ["--version"],
                 own_inputs("hint-graph.in") + ["--format=json", "--", "true"]):
        done = subprocess.run(["/bin/sh", "-c", '"$0" "$@" ' + redirection, checker()] + args,
                              stderr=subprocess.PIPE, timeout=600)
        err = done.stderr.decode()
        f.expect(done.returncode == 3 and err == "directed-cycles-check: write error: %s\n" % reason,
                 "%r %s: %d %r" % (args, redirection, done.returncode, err))
# Standard output closed, the report into a file: no error.
done = subprocess.run(["/bin/sh", "-c", '"$0" "$@" >&-', checker(), "-o", report] + own_inputs("hint-graph.in") + ["--", "true"],
                      stderr=subprocess.PIPE, timeout=600)
f.expect(done.returncode == 1 and done.stderr == b"" and "read nothing" in open(report).read(),
         "-o FILE, standard output closed: %d %r" % (done.returncode, done.stderr))
shutil.rmtree(here)
shutil.rmtree(folder)
f.finish()
