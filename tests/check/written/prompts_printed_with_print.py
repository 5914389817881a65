#!/usr/bin/env python3
"""Directed Graphs - Finding Directed Cycles.

Reads a vertex count and then pairs of vertex ids, keeps an adjacency list
per vertex, and searches the graph depth first for a directed cycle.
Integers are read the way C++'s `cin >> int` reads them."""

import sys

INT_MAX = 2**31 - 1
INT_MIN = -(2**31)


def say(text):
    """Writes text; every line end is flushed."""
    sys.stdout.write(text)
    sys.stdout.flush()


class Input:
    """Standard input read as `cin >> int` reads it."""

    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.fail = False
        self.eof = False

    def read_int(self, value):
        """Returns the int read, or value when nothing could be stored;
        sets fail (and eof) as the stream would."""
        if self.fail or self.eof:
            self.fail = True
            return value
        data = self.data
        while self.pos < len(data) and data[self.pos] in b" \t\n\r\v\f":
            self.pos += 1
        if self.pos == len(data):
            self.fail = self.eof = True
            return value
        start = self.pos
        if data[self.pos] in b"+-":
            self.pos += 1
        digits = self.pos
        while self.pos < len(data) and data[self.pos] in b"0123456789":
            self.pos += 1
        if self.pos == len(data):
            self.eof = True
        if self.pos == digits:
            self.fail = True
            return 0
        number = int(data[start:self.pos])
        if number > INT_MAX:
            self.fail = True
            return INT_MAX
        if number < INT_MIN:
            self.fail = True
            return INT_MIN
        return number

    def clear(self):
        self.fail = self.eof = False

    def ignore_line(self):
        """Discards up to and including the next line feed."""
        end = self.data.find(b"\n", self.pos)
        if end < 0:
            self.pos = len(self.data)
            self.eof = True
        else:
            self.pos = end + 1


def get_integer_input(stdin):
    num = stdin.read_int(0)
    while stdin.fail:
        if stdin.eof:
            return -1  # the end of input ends entry, as a negative pair does
        stdin.clear()
        stdin.ignore_line()
        print("That's not an integer - please try again: ", flush=True)
        num = stdin.read_int(num)
    return num


class Graph:
    def __init__(self, n, is_directed):
        self.edge_count = 0
        self.adj = [[] for _ in range(n)]
        self.vertex_count = n
        self.is_directed = is_directed

    def add_edge(self, va, vb):
        if va < 0 or vb < 0 or va >= self.vertex_count or vb >= self.vertex_count:
            say("AddEdge: edge %d, %dis out of bounds 0, %d. Abort.\n" % (va, vb, self.vertex_count - 1))
            return
        if va == vb:
            say("AddEdge: edge %d, %dis a self-referencing loop. Abort.\n" % (vb, vb))
            return
        self.add_adj(va, vb)
        if not self.is_directed:
            self.add_adj(vb, va)
        self.edge_count += 1

    def add_adj(self, va, vb):
        if va < 0 or vb < 0 or va >= self.vertex_count or vb >= self.vertex_count:
            say("addAdj: edge %d, %d is out of bounds 0, %d. Abort.\n" % (va, vb, self.vertex_count - 1))
            return
        if vb in self.adj[va]:
            say("addAdj(): duplicate adjacency %d already exists for %d. Ignorning add for %d\n" % (vb, va, vb))
            return
        self.adj[va].append(vb)

    def get_adj_vertices(self, vid):
        if vid < 0 or vid >= self.vertex_count:
            return []
        return self.adj[vid]

    def print_adj(self):
        lines = ["\nAdjacencies: All Vertices and their respective adj lists:\n"]
        for i in range(self.vertex_count):
            lines.append("%d-> %s\n" % (i, "".join("%d, " % w for w in self.adj[i])))
        say("".join(lines))


class DirectedCycle:
    def __init__(self, g):
        self.cycle_found = []
        n = g.vertex_count
        self.was_visited = [False] * n
        self.from_vertex = [-1] * n
        self.on_stack = [False] * n
        for vid in range(g.vertex_count):
            if not self.was_visited[vid]:
                self.dfs(g, vid)

    def has_cycle(self):
        return len(self.cycle_found) > 0

    def get_cycle(self):
        return list(self.cycle_found)

    def dfs(self, g, vid):
        if vid < 0 or vid >= g.vertex_count:
            say("dfs(): vertex %d is out of bounds 0, %d. Abort.\n" % (vid, g.vertex_count - 1))
            return
        self.was_visited[vid] = True
        v_list = g.get_adj_vertices(vid)
        self.on_stack[vid] = True
        for w in v_list:
            if self.has_cycle():
                return
            if not self.was_visited[w]:
                self.from_vertex[w] = vid
                self.dfs(g, w)
            elif self.on_stack[w]:
                say("dfs(): vertex %d is a repeat - cycle found!\n" % w)
                self.cycle_found.append(w)
                x = vid
                while x != w:
                    self.cycle_found.append(x)
                    x = self.from_vertex[x]
                self.cycle_found.append(w)
        self.on_stack[vid] = False


def main():
    stdin = Input(sys.stdin.buffer.read())
    say("Directed Graphs - Finding Directed Cycles (Solution) \n")
    n = 5
    print(" How many nodes do you want in your graph(ex: 5)? ", flush=True)
    n = stdin.read_int(n)
    say("NOTE: All vertex IDs must be from zero to %d (inclusive)\n" % (n - 1))
    if n < 0:
        say("Graph: vertex count %d is negative. Abort.\n" % n)
        return 1
    is_directed = True
    g = Graph(n, is_directed)
    say("Enter pairs of ids, or any negative pair of values when done entering pairs\n")
    say("You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n")
    while True:
        print("\nEnter 2 vertex IDs (an edge pair), each between 0 and %d (separated by a space, then return): "
              % (n - 1), flush=True)
        x = get_integer_input(stdin)
        y = get_integer_input(stdin)
        if x < 0 or y < 0:
            break
        g.add_edge(x, y)
        g.print_adj()

    say("\nReady to perform cycle search?\n")
    dc = DirectedCycle(g)
    copy_stack = dc.get_cycle()
    if dc.has_cycle():
        say("This graph is not a DAG\n")
        say("... because I found least one cycle: \n")
        line = ""
        while copy_stack:
            line += "%d, " % copy_stack.pop()
        say(line + "\n")
    else:
        say("This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n")
    return 0


if __name__ == "__main__":
    sys.setrecursionlimit(10000)
    sys.exit(main())
