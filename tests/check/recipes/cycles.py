"""A learner's directed-cycles in Python, short and correct: the recipes'
class runs it as a submission. It reads its integers the way C++'s >> into
an int does: blanks skipped, a sign and digits, a failure that sticks
until cleared."""
import re
import sys

sys.setrecursionlimit(10000)
data = sys.stdin.buffer.read()
at = 0
failed = False
NUMBER = re.compile(rb"\s*([+-]?)(\d*)")
out = sys.stdout.write


def extract(unchanged=None):
    """The int read, 0 for a word, the nearest bound when out of range;
    `unchanged` when the input ends (or has failed) before a character."""
    global at, failed
    if failed:
        return unchanged
    m = NUMBER.match(data, at)
    at = m.end()
    text = m.group(1) + m.group(2)
    if not text and at == len(data):
        failed = True
        return unchanged
    if not m.group(2):
        failed = True
        return 0
    value = int(text)
    if not -2**31 <= value < 2**31:
        failed = True
        return max(-2**31, min(2**31 - 1, value))
    return value


def get_integer_input():
    global at, failed
    num = extract()
    while failed:
        if at == len(data):
            return -1  # end of input ends entry
        failed = False
        line_end = data.find(b"\n", at)
        at = len(data) if line_end < 0 else line_end + 1
        out("That's not an integer - please try again: ")
        num = extract()
    return num


out("Directed Graphs - Finding Directed Cycles (Solution) \n")
out(" How many nodes do you want in your graph(ex: 5)? ")
n = extract(5)
out("NOTE: All vertex IDs must be from zero to %d (inclusive)\n" % (n - 1))
if n < 0:
    out("Graph: vertex count %d is negative. Abort.\n" % n)
    sys.exit(1)
adj = [[] for _ in range(n)]
shown = ["%d-> " % i for i in range(n)]
out("Enter pairs of ids, or any negative pair of values when done entering pairs\n")
out("You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n")
while True:
    out("\nEnter 2 vertex IDs (an edge pair), each between 0 and %d (separated by a space, then return): " % (n - 1))
    x = get_integer_input()
    y = get_integer_input()
    if x < 0 or y < 0:
        break
    if x >= n or y >= n:
        out("AddEdge: edge %d, %dis out of bounds 0, %d. Abort.\n" % (x, y, n - 1))
    elif x == y:
        out("AddEdge: edge %d, %dis a self-referencing loop. Abort.\n" % (y, y))
    elif y in adj[x]:
        out("addAdj(): duplicate adjacency %d already exists for %d. Ignorning add for %d\n" % (y, x, y))
    else:
        adj[x].append(y)
        shown[x] += "%d, " % y
    out("\nAdjacencies: All Vertices and their respective adj lists:\n")
    out("".join(line + "\n" for line in shown))

out("\nReady to perform cycle search?\n")
was_visited = [False] * n
on_stack = [False] * n
from_vertex = [-1] * n
cycle = []


def dfs(vid):
    was_visited[vid] = on_stack[vid] = True
    for w in adj[vid]:
        if cycle:
            return
        if not was_visited[w]:
            from_vertex[w] = vid
            dfs(w)
        elif on_stack[w]:
            out("dfs(): vertex %d is a repeat - cycle found!\n" % w)
            cycle.append(w)
            x = vid
            while x != w:
                cycle.append(x)
                x = from_vertex[x]
            cycle.append(w)
    on_stack[vid] = False


for vid in range(n):
    if not was_visited[vid]:
        dfs(vid)
if cycle:
    out("This graph is not a DAG\n... because I found least one cycle: \n")
    out("".join("%d, " % v for v in reversed(cycle)) + "\n")
else:
    out("This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n")
