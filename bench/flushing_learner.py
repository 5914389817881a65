"""A learner's directed-cycles in Python, written plainly, as a student
writes it: lists of lists, a recursive depth-first search under a raised
recursion limit, and print(..., flush=True) for every line, since every
line end flushes standard output. Correct, and slow where a session prints
much: one write call a line. check_bench.py times it on the deepest session
to size that session's time limit; it is not a test's fixture."""

import sys


class Reader:
    """Standard input read as C++'s >> into an int reads it."""

    def __init__(self, data):
        self.data = data
        self.at = 0
        self.failed = False
        self.eof = False

    def extract(self):
        if self.failed or self.eof:
            self.failed = True
            return None
        data = self.data
        while self.at < len(data) and data[self.at] in " \t\n\v\f\r":
            self.at += 1
        if self.at == len(data):
            self.eof = self.failed = True
            return None
        start = self.at
        if data[self.at] in "+-":
            self.at += 1
        digits = self.at
        while self.at < len(data) and data[self.at] in "0123456789":
            self.at += 1
        if self.at == len(data):
            self.eof = True
        if self.at == digits:
            self.failed = True
            return 0
        value = int(data[start:self.at])
        if value > 2**31 - 1 or value < -(2**31):
            self.failed = True
            return 2**31 - 1 if value > 0 else -(2**31)
        return value

    def skip_line(self):
        end = self.data.find("\n", self.at)
        if end < 0:
            self.at = len(self.data)
            self.eof = True
        else:
            self.at = end + 1


def get_integer_input(reader):
    num = reader.extract()
    while reader.failed:
        if reader.eof:
            return -1
        reader.failed = reader.eof = False
        reader.skip_line()
        print("That's not an integer - please try again: ", end="", flush=True)
        num = reader.extract()
    return num


def print_adj(adj):
    print(flush=True)
    print("Adjacencies: All Vertices and their respective adj lists:", flush=True)
    for i in range(len(adj)):
        line = str(i) + "-> "
        for v in adj[i]:
            line += str(v) + ", "
        print(line, flush=True)


def add_edge(adj, x, y):
    n = len(adj)
    if x >= n or y >= n:
        print("AddEdge: edge %d, %dis out of bounds 0, %d. Abort." % (x, y, n - 1), flush=True)
    elif x == y:
        print("AddEdge: edge %d, %dis a self-referencing loop. Abort." % (x, y), flush=True)
    elif y in adj[x]:
        print("addAdj(): duplicate adjacency %d already exists for %d. Ignorning add for %d" % (y, x, y), flush=True)
    else:
        adj[x].append(y)


def main():
    reader = Reader(sys.stdin.read())
    print("Directed Graphs - Finding Directed Cycles (Solution) ", flush=True)
    print(" How many nodes do you want in your graph(ex: 5)? ", end="", flush=True)
    n = 5
    value = reader.extract()
    if value is not None:
        n = value
    print("NOTE: All vertex IDs must be from zero to %d (inclusive)" % (n - 1), flush=True)
    if n < 0:
        print("Graph: vertex count %d is negative. Abort." % n, flush=True)
        return 1
    adj = [[] for _ in range(n)]
    print("Enter pairs of ids, or any negative pair of values when done entering pairs", flush=True)
    print("You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1", flush=True)
    while True:
        print(flush=True)
        print("Enter 2 vertex IDs (an edge pair), each between 0 and %d (separated by a space, then return): "
              % (n - 1), end="", flush=True)
        x = get_integer_input(reader)
        y = get_integer_input(reader)
        if x < 0 or y < 0:
            break
        add_edge(adj, x, y)
        print_adj(adj)
    print(flush=True)
    print("Ready to perform cycle search?", flush=True)

    visited = [False] * n
    came_from = [-1] * n
    on_stack = [False] * n
    cycle = []

    def dfs(v):
        visited[v] = True
        on_stack[v] = True
        for w in adj[v]:
            if cycle:
                return
            if not visited[w]:
                came_from[w] = v
                dfs(w)
            elif on_stack[w]:
                print("dfs(): vertex %d is a repeat - cycle found!" % w, flush=True)
                cycle.append(w)
                x = v
                while x != w:
                    cycle.append(x)
                    x = came_from[x]
                cycle.append(w)
        on_stack[v] = False

    sys.setrecursionlimit(10000)
    for v in range(n):
        if not visited[v]:
            dfs(v)
    if cycle:
        print("This graph is not a DAG", flush=True)
        print("... because I found least one cycle: ", flush=True)
        line = ""
        for v in reversed(cycle):
            line += str(v) + ", "
        print(line, flush=True)
    else:
        print("This graph does not have any cycles... so it IS a DAG (directed acyclic graph)", flush=True)
    return 0


sys.exit(main())
