#!/usr/bin/python3
# A learner's program that prints what no report may show as it stands,
# in the way its first argument names, for the tests of the reports'
# bounds and notation. It reads its input first, then prints.
import os
import sys

how = sys.argv[1]
sys.stdin.buffer.read()
title = b"Directed Graphs - Finding Directed Cycles (Solution) \n"


def write(fd, data):
    data = memoryview(data)  # slices of it are not copies
    while data:
        data = data[os.write(fd, data):]


if how == "errors":
    # 200 MiB of standard error, then a title of its own.
    block = b"an error line that floods its standard error\n" * 23000
    left = 200 << 20
    while left > 0:
        write(2, block[:left])
        left -= min(left, len(block))
    write(1, title)
elif how == "long-line":
    # One line of 64 MiB less a little, of bytes that escape long in
    # every format: a control byte, a quote, an ampersand.
    write(1, title + b'\x01"&' * ((64 << 20) // 3 - 1024) + b"\n")
elif how == "characters":
    # Each kind of character the notation shows, on both streams.
    line = ("nonchar \ufffe \uffff \ufdd0 \U0010fffe zero-width \u200b \u2060 \ufeff"
            " direction \u061c \u202e \u2066 \u200f tag \U000e0041 \U000e007f soft \u00ad end\n")
    write(1, title + line.encode())
    write(2, line.encode())
elif how == "forged":
    # The reports' own marks, printed as if they were the checker's: a
    # line end said missing, a cut, a blank, on both streams; the last
    # line has no line end of its own.
    forged = "\u27e8no line end\u27e9 \u2026 \u2420 \u27e8cut: the first 1 of its 2 bytes\u27e9\n"
    write(1, title + forged.encode() + b"last")
    write(2, forged.encode())
