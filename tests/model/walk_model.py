"""A step-by-step model of a whole session of directed-cycles, written from
the program's rules: entry (the vertex count, then one step per pass of
the entry loop), the search (the constructor, its root loop and every step
of dfs, the early returns at 5a after a cycle is recorded among them), and
the report (copyStack popped value by value). For each step it says the
chapter, the program's line (numbered as the program's steps are: "main 8d",
"dfs 5b", "report 4c"), and the state once the step has happened: the lists,
the three arrays of the search (None before the constructor), the dfs
frames (vertex, the entry of its list last reached or -1), cycleFound and
copyStack from the bottom, the lines the search and the report printed so
far, and for entry the pass's outcome and message.

The steps, in order:
    entry:  count; per pass: added | outOfBounds | selfLoop | duplicate,
            and the last pass ended
    search: announced; cleared; per root: rootTaken | rootPassed; for a
            call: entered, per entry tree (then the callee) | finished |
            cycle then one push per value pushed; then left (6) or, once
            a cycle is recorded, returnedAtStop (5a) before an entry; and
            rootsDone after the last root
    report: copied; then notDag twice, popped per value, lineEnded; or dag
"""
import sys

import dialogue_model

CYCLE_FOUND = "dfs(): vertex %d is a repeat - cycle found!"
NOT_DAG = "This graph is not a DAG"
BECAUSE = "... because I found least one cycle: "
DAG = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)"


class Walk:
    def __init__(self):
        self.steps = []
        self.lists = []
        self.arrays = None
        self.frames = []
        self.cycle_found = []
        self.copy_stack = []
        self.output = []
        self.roles = {}
        # The lists as the last step saw them: they change only in entry,
        # so the steps of the search share one copy.
        self.lists_seen = None

    def step(self, chapter, line, action, **more):
        if self.lists_seen is None:
            self.lists_seen = [list(l) for l in self.lists]
        a = self.arrays
        s = {"chapter": chapter, "line": line, "action": action,
             "lists": self.lists_seen,
             "arrays": None if a is None else {k: list(v) for k, v in a.items()},
             "frames": [tuple(f) for f in self.frames],
             "cycleFound": list(self.cycle_found), "copyStack": list(self.copy_stack),
             "output": list(self.output), "roles": dict(self.roles)}
        s.update(more)
        self.steps.append(s)


def walk(data):
    """The steps of a session whose standard input is data (bytes)."""
    w = Walk()
    s = dialogue_model.Stream(data)
    sys.setrecursionlimit(100000)

    get_integer_input = s.get_integer_input

    n = s.extract_int(5)
    w.lists = [[] for _ in range(max(n, 0))]
    w.step("entry", "main 1-7", "count")
    while True:
        x = get_integer_input()
        y = get_integer_input()
        if x < 0 or y < 0:
            w.step("entry", "main 8c", "ended", outcome="ended", message="")
            break
        if x >= n or y >= n:
            outcome, message = "outOfBounds", "AddEdge: edge %d, %dis out of bounds 0, %d. Abort." % (x, y, n - 1)
        elif x == y:
            outcome, message = "selfLoop", "AddEdge: edge %d, %dis a self-referencing loop. Abort." % (y, y)
        elif y in w.lists[x]:
            outcome, message = "duplicate", \
                "addAdj(): duplicate adjacency %d already exists for %d. Ignorning add for %d" % (y, x, y)
        else:
            outcome, message = "added", ""
            w.lists[x].append(y)
            w.lists_seen = None
        w.step("entry", "main 8d", outcome, outcome=outcome, message=message, pair=(x, y))

    adj = w.lists
    w.output.append("Ready to perform cycle search?")
    w.step("search", "report 1-2", "announced", printed=True)
    w.arrays = {"wasVisited": [False] * n, "fromVertex": [-1] * n, "onStack": [False] * n}
    w.step("search", "constructor", "cleared")
    a = w.arrays

    def dfs(v):
        a["wasVisited"][v] = True
        a["onStack"][v] = True
        w.frames.append([v, -1])
        w.step("search", "dfs 1-4", "entered", vertex=v)
        for e, t in enumerate(adj[v]):
            if w.cycle_found:
                w.frames.pop()
                w.step("search", "dfs 5a", "returnedAtStop", vertex=v)
                return
            w.frames[-1][1] = e
            if not a["wasVisited"][t]:
                a["fromVertex"][t] = v
                w.roles[(v, e)] = "tree"
                w.step("search", "dfs 5b", "tree", vertex=v, entry=e)
                dfs(t)
            elif a["onStack"][t]:
                w.roles[(v, e)] = "back"
                w.output.append(CYCLE_FOUND % t)
                w.step("search", "dfs 5c", "cycle", vertex=v, entry=e, printed=True)
                pushes = [t]
                x = v
                while x != t:
                    pushes.append(x)
                    x = a["fromVertex"][x]
                pushes.append(t)
                for p in pushes:
                    w.cycle_found.append(p)
                    w.step("search", "dfs 5c", "push", vertex=v)
            else:
                w.roles[(v, e)] = "examined"
                w.step("search", "dfs 5d", "finished", vertex=v, entry=e)
        a["onStack"][v] = False
        w.frames.pop()
        w.step("search", "dfs 6", "left", vertex=v)

    for v in range(n):
        if not a["wasVisited"][v]:
            w.step("search", "root loop", "rootTaken", vertex=v)
            dfs(v)
        else:
            w.step("search", "root loop", "rootPassed", vertex=v)
    w.step("search", "root loop", "rootsDone")

    w.copy_stack = list(w.cycle_found)
    w.step("report", "report 3-4", "copied")
    if w.cycle_found:
        for line in (NOT_DAG, BECAUSE):
            w.output.append(line)
            w.step("report", "report 4a-4b", "notDag", printed=True)
        w.output.append("")
        while w.copy_stack:
            v = w.copy_stack.pop()
            w.output[-1] += "%d, " % v
            w.step("report", "report 4c", "popped", vertex=v, printed=True)
        w.step("report", "report 4d", "lineEnded", printed=True)
    else:
        w.output.append(DAG)
        w.step("report", "report 5", "dag", printed=True)
    return w.steps


def cycle_of(steps):
    """The cycle as the report prints it, from the last step."""
    line = steps[-1]["output"][-1]
    return [int(t) for t in line.split(", ") if t.strip()] if line != DAG else []
