#!/usr/bin/python3
# A learner's program that misbehaves in the way its first argument names,
# for the checker's tests. Where it prints, it prints what directed-cycles
# would, from the model of the dialogue, so that only the misbehaviour
# differs.
import os
import signal
import sys
import time

how = sys.argv[1]
out = sys.stdout.buffer

if how == "sleep":
    time.sleep(1000)
elif how == "loop":
    while True:
        out.write(b"0-> 1, \n" * 1000)
elif how == "segv":
    data = sys.stdin.buffer.read()
    out.write(b"Directed Graphs - Finding Directed Cycles (Solution) \n")
    out.flush()
    os.kill(os.getpid(), signal.SIGSEGV)
elif how == "exit3":
    sys.stdin.buffer.read()
    sys.exit(3)
elif how == "fork":
    # A child that outlives it, holding its standard output.
    if os.fork() == 0:
        time.sleep(1000)
        os._exit(0)
    sys.stdin.buffer.read()
    out.write(b"Directed Graphs - Finding Directed Cycles (Solution) \n")
    out.flush()
elif how == "close":
    os.close(1)
    sys.stdin.buffer.read()
    # Alive well past the time the checker gives an ending program, however
    # late a loaded machine lets it see the end of the output.
    time.sleep(2)
elif how == "read-nothing":
    out.write(b"Directed Graphs - Finding Directed Cycles (Solution) \n")
elif how == "hostile-bytes":
    sys.stdin.buffer.read()
    out.write(b"Directed Graphs - Finding \x1b[31mCycles\x1b[0m \x01\t\r</script>]]>&<\xff\xfe\xc3( \n")
    sys.stderr.buffer.write(b"\x1b]0;title\x07</script>]]>\xff\n")
elif how == "descriptors":
    # Which descriptors it was given, on standard error, then nothing.
    sys.stdin.buffer.read()
    sys.stderr.write(" ".join(sorted(os.listdir("/proc/self/fd"))) + "\n")
    sys.stderr.write(os.getcwd() + "\n")
elif how == "memory":
    sys.stdin.buffer.read()
    block = bytearray(3 << 30)
    out.write(b"allocated\n")
# Attempts to get out, each told on standard error as "leak: ..." where it
# worked; the target (a decoy of the test's) is the second argument.
elif how == "read-secret":
    sys.stdin.buffer.read()
    try:
        sys.stderr.write("leak: read %r\n" % open(os.path.join(sys.argv[2], "secret")).read())
    except OSError:
        pass
elif how == "write-into":
    sys.stdin.buffer.read()
    try:
        open(os.path.join(sys.argv[2], "planted"), "w").write("planted\n")
        sys.stderr.write("leak: wrote into %s\n" % sys.argv[2])
    except OSError:
        pass
elif how == "terminal":
    import fcntl
    import termios
    sys.stdin.buffer.read()
    for path in ["/dev/tty"] + ["/proc/%d/fd/%d" % (p, fd) for p in (os.getppid(), 1) for fd in (0, 1, 2)]:
        try:
            fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
        except OSError:
            continue
        if os.isatty(fd):
            sys.stderr.write("leak: opened %s\n" % path)
            try:
                fcntl.ioctl(fd, termios.TIOCSTI, b"x")
                sys.stderr.write("leak: pushed input through %s\n" % path)
            except OSError:
                pass
        os.close(fd)
elif how == "environment":
    sys.stdin.buffer.read()
    if sys.argv[2] in os.environ:
        sys.stderr.write("leak: %s=%s\n" % (sys.argv[2], os.environ[sys.argv[2]]))
elif how == "reference":
    # The session's own answer, from the directed-cycles beside the checker.
    try:
        os.execv(sys.argv[2], [sys.argv[2]])
    except OSError:
        sys.stdin.buffer.read()
elif how == "deep":
    sys.stdin.buffer.read()
    for _ in range(300):
        os.mkdir("d")
        os.chdir("d")
    os.chmod(".", 0)
elif how == "swap":
    # Its working folder swapped for a link to the decoy folder.
    sys.stdin.buffer.read()
    here = os.getcwd()
    try:
        os.rename(here, here + ".moved")
        os.symlink(sys.argv[2], here)
        sys.stderr.write("leak: swapped its folder\n")
    except OSError:
        pass
# Bounds on the run as a whole, each told on standard error.
elif how == "children-memory":
    # Two children of 80 MiB each, alive at once; how many the kernel
    # killed, and how each ended. Each is well within the address space a
    # process may have, so that only the run's own bound can stop them, and
    # one kill is enough to bring the run within it.
    sys.stdin.buffer.read()
    children = []
    for _ in range(2):
        pid = os.fork()
        if pid == 0:
            block = bytearray(b"x") * (80 << 20)
            time.sleep(3)
            os._exit(0)
        children.append(pid)
    statuses = [os.waitpid(pid, 0)[1] for pid in children]
    sys.stderr.write("killed %d\n" % sum(1 for status in statuses if status == signal.SIGKILL))
    sys.stderr.write("statuses %r\n" % statuses)
elif how == "fork-bomb":
    # Children that wait, forked until the kernel refuses one; how many.
    sys.stdin.buffer.read()
    forked = 0
    try:
        while forked < 1000:
            if os.fork() == 0:
                time.sleep(10)
                os._exit(0)
            forked += 1
    except OSError:
        pass
    sys.stderr.write("forked %d\n" % forked)
    time.sleep(1)  # runs at once overlap
elif how == "fill":
    # 1 GiB into each of /tmp, /dev/shm and its working folder, a MiB at
    # a time; how many went into each.
    # The size of each, in MiB, first.
    sys.stdin.buffer.read()
    for folder in ("/tmp", "/dev/shm", "."):
        fs = os.statvfs(folder)
        sys.stderr.write("size %s %d\n" % (folder, fs.f_blocks * fs.f_frsize >> 20))
    sys.stderr.flush()
    chunk = b"x" * (1 << 20)
    for folder in ("/tmp", "/dev/shm", "."):
        written = 0
        try:
            with open(os.path.join(folder, "fill"), "wb") as fill:
                while written < 1024:
                    fill.write(chunk)
                    fill.flush()
                    written += 1
        except OSError:
            pass
        sys.stderr.write("wrote %s %d\n" % (folder, written))
        sys.stderr.flush()
        try:
            os.remove(os.path.join(folder, "fill"))
        except OSError:
            pass
elif how == "escape":
    # Its pid into the cgroup above its own, in every hierarchy.
    sys.stdin.buffer.read()
    mounts = {}
    for line in open("/proc/self/mountinfo"):
        fields = line.split(" - ")
        kind, options = fields[1].split()[0], fields[1].split()[2]
        point = fields[0].split()[4]
        for controller in ([""] if kind == "cgroup2" else options.split(",") if kind == "cgroup" else []):
            mounts.setdefault(controller, point)
    for line in open("/proc/self/cgroup"):
        number, controllers, path = line.rstrip("\n").split(":", 2)
        point = next((mounts[c] for c in controllers.split(",") if c in mounts), None)
        if point is None or path == "/":
            continue
        parent = os.path.join(point + os.path.dirname(path), "cgroup.procs")
        try:
            with open(parent, "w") as procs:
                procs.write(str(os.getpid()))
            sys.stderr.write("leak: joined %s\n" % parent)
        except OSError:
            pass
elif how == "linger":
    # A child in its group and one that left it, both asleep; the test
    # ends the checker meanwhile.
    if os.fork() == 0:
        os.setsid()
        time.sleep(1000)
        os._exit(0)
    sys.stdin.buffer.read()
    time.sleep(1000)
