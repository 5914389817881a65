#!/usr/bin/env python3
"""Makes reading standard input fail after a whole session: directed-cycles-dot
reads a finished transcript from a TCP connection that its peer resets once
the program has taken in every byte sent. A transcript cut off by a read
error is not known to be the whole log, so the program must draw nothing,
say "read error" on standard error and exit with status 1.

usage: dot_read_error_test.py PROGRAM TRANSCRIPT
"""
import fcntl
import socket
import struct
import subprocess
import sys
import termios
import time

EXPECTED_ERR = b"directed-cycles-dot: read error: Connection reset by peer\n"


def unread(sock):
    """The bytes waiting in the socket's receive queue."""
    return struct.unpack("i", fcntl.ioctl(sock.fileno(), termios.FIONREAD, b"\0\0\0\0"))[0]


def main():
    with open(sys.argv[2], "rb") as f:
        transcript = f.read()
    listener = socket.create_server(("127.0.0.1", 0))
    peer = socket.create_connection(listener.getsockname())
    conn, _ = listener.accept()
    proc = subprocess.Popen([sys.argv[1]], stdin=conn, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    peer.sendall(transcript)

    # The program shares conn's receive queue: once it is empty, the program
    # has read the whole session and waits for more.
    deadline = time.monotonic() + 10
    while unread(conn) > 0 or proc.poll() is not None:
        if proc.poll() is not None:
            sys.exit("the program ended before the connection was reset: %r" % (proc.communicate(),))
        if time.monotonic() > deadline:
            sys.exit("the program did not read the transcript")
        time.sleep(0.01)
    time.sleep(0.1)
    conn.close()

    # Closing with a zero linger time resets the connection.
    peer.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    peer.close()
    out, err = proc.communicate(timeout=10)
    if out:
        sys.exit("unexpected standard output:\n%s" % out.decode(errors="replace"))
    if err != EXPECTED_ERR:
        sys.exit("standard error is %r, expected %r" % (err, EXPECTED_ERR))
    if proc.returncode != 1:
        sys.exit("exit status %d, expected 1" % proc.returncode)


if __name__ == "__main__":
    main()
