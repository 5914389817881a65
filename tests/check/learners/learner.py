"""A learner's directed-cycles in Python: lists of lists, a recursive
depth-first search, and the dialogue, reading its integers the way C++'s
formatted extraction does. Correct unless the mistakes named on the
command line are put in: lists-prepended, search-not-stopped,
duplicate-accepted, roots-only-from-zero, wording, or shallow-recursion
(Python's own recursion limit, which a path of 1,100 vertices exceeds)."""

import sys

MISTAKES = set(sys.argv[1:])
INT_MAX = 2**31 - 1
INT_MIN = -(2**31)
out = sys.stdout.write


class Reader:
    """Standard input as C++'s >> into an int sees it."""

    def __init__(self, data):
        self.data = data
        self.at = 0
        self.failed = False
        self.eof = False

    def extract(self):
        """The value, None where nothing was stored; sets failed."""
        if self.failed or self.eof:
            self.failed = True
            return None
        data, n = self.data, len(self.data)
        while self.at < n and data[self.at] in b" \t\n\v\f\r":
            self.at += 1
        if self.at == n:
            self.eof = self.failed = True
            return None
        negative = False
        if data[self.at] in b"+-":
            negative = data[self.at] == ord("-")
            self.at += 1
        start = self.at
        while self.at < n and 48 <= data[self.at] <= 57:
            self.at += 1
        if self.at == n:
            self.eof = True
        if self.at == start:
            self.failed = True
            return 0
        value = int(data[start:self.at])
        value = -value if negative else value
        if value > INT_MAX or value < INT_MIN:
            self.failed = True
            return INT_MAX if value > 0 else INT_MIN
        return value

    def clear(self):
        self.failed = False
        self.eof = False

    def ignore_line(self):
        end = self.data.find(b"\n", self.at)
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
        reader.clear()
        reader.ignore_line()
        out("That's not an integer - please try again: ")
        num = reader.extract()
    return num


def main():
    reader = Reader(sys.stdin.buffer.read())
    out("Directed Graphs - Finding Directed Cycles (Solution) \n")
    out(" How many nodes do you want in your graph(ex: 5)? ")
    n = 5
    value = reader.extract()
    if value is not None:
        n = value
    out("NOTE: All vertex IDs must be from zero to %d (inclusive)\n" % (n - 1))
    if n < 0:
        out("Graph: vertex count %d is negative. Abort.\n" % n)
        return 1
    adj = [[] for _ in range(n)]
    # Each vertex's line of the listing, made again only when its list changes.
    lines = ["%d-> \n" % i for i in range(n)]
    out("Enter pairs of ids, or any negative pair of values when done entering pairs\n")
    out("You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n")
    while True:
        out("\nEnter 2 vertex IDs (an edge pair), each between 0 and %d (separated by a space, then return): "
            % (n - 1))
        x = get_integer_input(reader)
        y = get_integer_input(reader)
        if x < 0 or y < 0:
            break
        if x >= n or y >= n:
            if "wording" in MISTAKES:
                out("AddEdge: edge %d, %d is out of bounds 0, %d. Abort.\n" % (x, y, n - 1))
            else:
                out("AddEdge: edge %d, %dis out of bounds 0, %d. Abort.\n" % (x, y, n - 1))
        elif x == y:
            out("AddEdge: edge %d, %dis a self-referencing loop. Abort.\n" % (y, y))
        elif y in adj[x] and "duplicate-accepted" not in MISTAKES:
            out("addAdj(): duplicate adjacency %d already exists for %d. Ignorning add for %d\n" % (y, x, y))
        else:
            if "lists-prepended" in MISTAKES:
                adj[x].insert(0, y)
            else:
                adj[x].append(y)
            lines[x] = "%d-> %s\n" % (x, "".join("%d, " % v for v in adj[x]))
        out("\nAdjacencies: All Vertices and their respective adj lists:\n" + "".join(lines))
    out("\nReady to perform cycle search?\n")

    visited = [False] * n
    from_vertex = [-1] * n
    on_stack = [False] * n
    cycle = []

    def dfs(vid):
        visited[vid] = True
        on_stack[vid] = True
        for w in adj[vid]:
            if cycle and "search-not-stopped" not in MISTAKES:
                return
            if not visited[w]:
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

    if "shallow-recursion" not in MISTAKES:
        sys.setrecursionlimit(10000)
    if "roots-only-from-zero" in MISTAKES:
        # dfs(g, 0) alone, whose bounds test refuses it in a graph of 0
        # vertices.
        if n > 0:
            dfs(0)
        else:
            out("dfs(): vertex 0 is out of bounds 0, " + str(n - 1) + ". Abort.\n")
    else:
        for vid in range(n):
            if not visited[vid]:
                dfs(vid)
    if cycle:
        out("This graph is not a DAG\n")
        out("... because I found least one cycle: \n")
        out("".join("%d, " % v for v in reversed(cycle)) + "\n")
    else:
        out("This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
