"""A second, independent rendering of the program's dialogue, used to check the
program on generated sessions. It follows the program's rules in the plainest
form: formatted int extraction as the C++ streams do it, a recursive
depth-first search, and the exact message texts.
"""

INT_MIN, INT_MAX = -2**31, 2**31 - 1
WHITESPACE = b" \t\n\v\f\r"


class Stream:
    """Formatted int extraction over bytes, with the fail and eof flags."""

    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.fail = False
        self.eof = False

    def peek(self):
        if self.pos < len(self.data):
            return self.data[self.pos]
        self.eof = True
        return None

    def extract_int(self, current):
        """Returns the value stored: unchanged when nothing could be read."""
        if self.fail or self.eof:
            self.fail = True
            return current
        while self.peek() is not None and self.peek() in WHITESPACE:
            self.pos += 1
        if self.peek() is None:
            self.fail = True
            return current
        sign = 1
        if self.peek() in b"+-":
            sign = -1 if self.peek() == ord("-") else 1
            self.pos += 1
        digits = b""
        while self.peek() is not None and chr(self.peek()).isdigit():
            digits += bytes([self.peek()])
            self.pos += 1
        if not digits:
            self.fail = True
            return 0
        value = sign * int(digits)
        if value > INT_MAX:
            self.fail = True
            return INT_MAX
        if value < INT_MIN:
            self.fail = True
            return INT_MIN
        return value

    def clear(self):
        self.fail = False
        self.eof = False

    def ignore_line(self):
        while True:
            c = self.peek()
            if c is None:
                return
            self.pos += 1
            if c == ord("\n"):
                return

    def get_integer_input(self, on_retry=lambda: None):
        """getIntegerInput: an int, or -1 at the end of input; a token that
        is not an int is dropped with the rest of its line, and on_retry is
        called, as the retry message is printed."""
        num = self.extract_int(0)
        while self.fail:
            if self.eof:
                return -1
            self.clear()
            self.ignore_line()
            on_retry()
            num = self.extract_int(num)
        return num


def run(data):
    """Returns (standard output, exit status) of a session with this input."""
    out = []
    w = out.append
    s = Stream(data)

    def get_integer_input():
        return s.get_integer_input(lambda: w("That's not an integer - please try again: "))

    w("Directed Graphs - Finding Directed Cycles (Solution) \n")
    w(" How many nodes do you want in your graph(ex: 5)? ")
    n = s.extract_int(5)
    w("NOTE: All vertex IDs must be from zero to %d (inclusive)\n" % (n - 1))
    if n < 0:
        w("Graph: vertex count %d is negative. Abort.\n" % n)
        return "".join(out).encode(), 1
    adj = [[] for _ in range(n)]
    # Each vertex's listing line, made again only when its list grows: a
    # listing a pair, line by line, takes seconds for a few thousand.
    lines = ["%d-> \n" % i for i in range(n)]
    w("Enter pairs of ids, or any negative pair of values when done entering pairs\n")
    w("You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n")
    while True:
        w("\nEnter 2 vertex IDs (an edge pair), each between 0 and %d (separated by a space, then return): " % (n - 1))
        x = get_integer_input()
        y = get_integer_input()
        if x < 0 or y < 0:
            break
        if x >= n or y >= n:
            w("AddEdge: edge %d, %dis out of bounds 0, %d. Abort.\n" % (x, y, n - 1))
        elif x == y:
            w("AddEdge: edge %d, %dis a self-referencing loop. Abort.\n" % (y, y))
        elif y in adj[x]:
            w("addAdj(): duplicate adjacency %d already exists for %d. Ignorning add for %d\n" % (y, x, y))
        else:
            adj[x].append(y)
            lines[x] = "%d-> %s\n" % (x, "".join("%d, " % v for v in adj[x]))
        w("\nAdjacencies: All Vertices and their respective adj lists:\n")
        w("".join(lines))

    w("\nReady to perform cycle search?\n")
    cycle = find_cycle(adj, w)
    if cycle:
        w("This graph is not a DAG\n")
        w("... because I found least one cycle: \n")
        w("".join("%d, " % v for v in cycle) + "\n")
    else:
        w("This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n")
    return "".join(out).encode(), 0


def find_cycle(adj, w):
    """The first cycle met by a recursive depth-first search, as popped."""
    import sys
    sys.setrecursionlimit(10000)
    n = len(adj)
    visited = [False] * n
    parent = [-1] * n
    on_path = [False] * n
    stack = []

    def dfs(v):
        visited[v] = True
        on_path[v] = True
        for u in adj[v]:
            if stack:
                return
            if not visited[u]:
                parent[u] = v
                dfs(u)
            elif on_path[u]:
                w("dfs(): vertex %d is a repeat - cycle found!\n" % u)
                stack.append(u)
                x = v
                while x != u:
                    stack.append(x)
                    x = parent[x]
                stack.append(u)
        on_path[v] = False

    for v in range(n):
        if not visited[v]:
            dfs(v)
    return list(reversed(stack))
