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
    time.sleep(0.3)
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
