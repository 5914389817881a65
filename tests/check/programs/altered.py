#!/usr/bin/python3
# A learner's program that writes what directed-cycles writes (from the
# model of the dialogue) with one change, named by its first argument, for
# the checker's tests of where a difference falls:
#   exact            no change: it agrees everywhere
#   reversed-lists   every adjacency list printed in reverse order
#   reversed-cycle   the cycle line's ids in reverse order
#   title-blank      the title without its trailing blank
#   crlf             every line end a carriage return and a line feed
#   no-last-end      the last line end left out
#   search-on        a second cycle-found line after the first
#   long-line-middle in the first of the longest lines, the id 30 written 03:
#                    a difference deep inside a long line
#   status-3         no change to the output, exit status 3
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "model"))
import dialogue_model  # noqa: E402

how = sys.argv[1]
out, status = dialogue_model.run(sys.stdin.buffer.read())
text = out.decode()
if how == "reversed-lists":
    def reverse(m):
        ids = m.group(2).split(", ")[:-1]
        return m.group(1) + "".join(i + ", " for i in reversed(ids)) + "\n"
    text = re.sub(r"(?m)^(\d+-> )((?:\d+, )*)\n", reverse, text)
elif how == "reversed-cycle":
    def reverse_cycle(m):
        ids = m.group(1).split(", ")[:-1]
        return "cycle: \n" + "".join(i + ", " for i in reversed(ids)) + "\n"
    text = re.sub(r"cycle: \n((?:\d+, )+)\n", reverse_cycle, text)
elif how == "title-blank":
    text = text.replace("(Solution) \n", "(Solution)\n", 1)
elif how == "crlf":
    text = text.replace("\n", "\r\n")
elif how == "no-last-end":
    text = text[:-1]
elif how == "search-on":
    text = re.sub(r"(dfs\(\): vertex \d+ is a repeat - cycle found!\n)", r"\1\1", text, count=1)
elif how == "long-line-middle":
    lines = text.split("\n")
    k = max(range(len(lines)), key=lambda i: len(lines[i]))
    lines[k] = lines[k].replace(", 30, ", ", 03, ", 1)
    text = "\n".join(lines)
elif how == "status-3":
    status = 3
elif how != "exact":
    sys.exit("altered.py: unknown change " + how)
sys.stdout.buffer.write(text.encode())
sys.exit(status)
