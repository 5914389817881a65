#!/usr/bin/env python3
"""Makes reading standard input fail in the middle of a session: the program
reads from a TCP connection that its peer resets once the first pair has
been shown. The program must stop there, print no search and no verdict,
say "read error" on standard error and exit with status 1. Run twice: with
standard error apart, and with both streams into one pipe (2>&1), where the
error line must come after everything the program wrote before it.

usage: read_error_test.py PROGRAM
"""
import select
import socket
import struct
import subprocess
import sys
import time

START = (b"Directed Graphs - Finding Directed Cycles (Solution) \n"
         b" How many nodes do you want in your graph(ex: 5)? "
         b"NOTE: All vertex IDs must be from zero to 2 (inclusive)\n"
         b"Enter pairs of ids, or any negative pair of values when done entering pairs\n"
         b"You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n")
PROMPT = b"\nEnter 2 vertex IDs (an edge pair), each between 0 and 2 (separated by a space, then return): "
LISTING = (b"\nAdjacencies: All Vertices and their respective adj lists:\n"
           b"0-> 1, \n1-> \n2-> \n")
EXPECTED_OUT = START + PROMPT + LISTING + PROMPT
EXPECTED_ERR = b"directed-cycles: read error: Connection reset by peer\n"


def run(program, combined):
    listener = socket.create_server(("127.0.0.1", 0))
    peer = socket.create_connection(listener.getsockname())
    conn, _ = listener.accept()
    proc = subprocess.Popen([program], stdin=conn, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT if combined else subprocess.PIPE)
    conn.close()
    peer.sendall(b"3\n0 1\n")

    # Wait until the program asks for the second pair, so that it has read
    # all that was sent and waits for more.
    out = b""
    deadline = time.monotonic() + 10
    while not out.endswith(LISTING + PROMPT):
        ready, _, _ = select.select([proc.stdout], [], [], max(deadline - time.monotonic(), 0))
        if not ready:
            sys.exit("no second prompt; the program wrote:\n%s" % out.decode())
        chunk = proc.stdout.read1(4096)
        if not chunk:
            sys.exit("the program ended early; it wrote:\n%s" % out.decode())
        out += chunk

    # Closing with a zero linger time resets the connection.
    peer.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    peer.close()
    rest, err = proc.communicate(timeout=10)
    out += rest
    if combined:
        if out != EXPECTED_OUT + EXPECTED_ERR:
            sys.exit("with 2>&1 the output differs; expected:\n%s\ngot:\n%s"
                     % ((EXPECTED_OUT + EXPECTED_ERR).decode(), out.decode()))
    elif out != EXPECTED_OUT:
        sys.exit("standard output differs; expected:\n%s\ngot:\n%s" % (EXPECTED_OUT.decode(), out.decode()))
    elif err != EXPECTED_ERR:
        sys.exit("standard error is %r, expected %r" % (err, EXPECTED_ERR))
    if proc.returncode != 1:
        sys.exit("exit status %d, expected 1" % proc.returncode)
    listener.close()


def main():
    run(sys.argv[1], combined=False)
    run(sys.argv[1], combined=True)


if __name__ == "__main__":
    main()
