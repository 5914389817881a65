#!/usr/bin/env python3
"""Directed Graphs - Finding Directed Cycles.

Reads a vertex count and then pairs of vertex ids, keeps an adjacency list
per vertex, and searches the graph depth first for a directed cycle.
Integers are read as whitespace-separated words."""

import sys


def say(text):
    """Writes text; every line end is flushed."""
    sys.stdout.write(text)
    sys.stdout.flush()


def read_tokens():
    """The whitespace-separated words of standard input, one by one."""
    for line in sys.stdin:
        for token in line.split():
            yield token


def get_integer_input(tokens):
    """The next integer typed; -1 at the end of input, which ends entry."""
    while True:
        token = next(tokens, None)
        if token is None:
            return -1
        try:
            return int(token)
        except ValueError:
            say("That's not an integer - please try again: ")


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
    tokens = read_tokens()
    say("Directed Graphs - Finding Directed Cycles (Solution) \n")
    n = 5
    say(" How many nodes do you want in your graph(ex: 5)? ")
    token = next(tokens, None)
    if token is not None:
        try:
            n = int(token)
        except ValueError:
            n = 0
    say("NOTE: All vertex IDs must be from zero to %d (inclusive)\n" % (n - 1))
    if n < 0:
        say("Graph: vertex count %d is negative. Abort.\n" % n)
        return 1
    is_directed = True
    g = Graph(n, is_directed)
    say("Enter pairs of ids, or any negative pair of values when done entering pairs\n")
    say("You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n")
    while True:
        say("\nEnter 2 vertex IDs (an edge pair), each between 0 and %d (separated by a space, then return): "
            % (n - 1))
        x = get_integer_input(tokens)
        y = get_integer_input(tokens)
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
