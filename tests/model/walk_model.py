"""The walk of a whole session of directed-cycles, step by step, worked out
from the program's rules alone: entry as the dialogue reads the input
(formatted extraction, retries, refusals in addEdge's order), the recursive
dfs with its pushes onto cycleFound and its returns at dfs 5a once a cycle
is recorded, and the report popping copyStack value by value. Its input is
what was piped in, not the transcript, so it owes nothing to the companion's
reading of one. The one model of the walk that the tests of --steps and of
the page read back against. See walk() for what each step holds.

The steps, in order:
    entry:  countRead; per pass: pairAdded | pairOutOfBounds |
            pairSelfLoop | pairDuplicate, and the last pass entryEnded
    search: searchAnnounced; arraysCleared; per root: rootTaken |
            rootPassed; for a call: entered, per entry treeEdge (then the
            callee) | finishedEdge | cycleEdge then one cyclePush per value
            pushed; then left (6) or, once a cycle is recorded,
            returnedAtStop (5a) before an entry; and rootsDone after the
            last root
    report: copied; then notDagPrinted twice, popped per value, lineEnded;
            or dagPrinted
"""
ENTRY, SEARCH, REPORT = "entry", "search", "report"
READY = "Ready to perform cycle search?"
VERDICT = "This graph is not a DAG"
INTRO = "... because I found least one cycle: "
DAG_LINE = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)"


def entry_passes(data):
    """The vertex count and each pass of the entry loop for this input, as
    the dialogue reads it: (outcome, x, y, retries) with outcome added,
    outOfBounds, selfLoop, duplicate or ended; and the lists."""
    import dialogue_model
    s = dialogue_model.Stream(data)
    retries = [0]

    def retried():
        retries[0] += 1

    def get_integer_input():
        return s.get_integer_input(retried)

    n = s.extract_int(5)
    adj = [[] for _ in range(max(n, 0))]
    passes = []
    while True:
        retries[0] = 0
        x = get_integer_input()
        y = get_integer_input()
        if x < 0 or y < 0:
            passes.append(("ended", -1, -1, retries[0]))
            break
        if x >= n or y >= n:
            outcome = "outOfBounds"
        elif x == y:
            outcome = "selfLoop"
        elif y in adj[x]:
            outcome = "duplicate"
        else:
            outcome = "added"
            adj[x].append(y)
        passes.append((outcome, x, y, retries[0]))
    return n, passes, adj


def refusal(outcome, x, y, n):
    """The line addEdge or addAdj prints for a pair refused."""
    if outcome == "outOfBounds":
        return "AddEdge: edge %d, %dis out of bounds 0, %d. Abort." % (x, y, n - 1)
    if outcome == "selfLoop":
        return "AddEdge: edge %d, %dis a self-referencing loop. Abort." % (y, y)
    return "addAdj(): duplicate adjacency %d already exists for %d. Ignorning add for %d" % (y, x, y)


def walk(data):
    """Every step of the walk of a session typed as data (bytes), piped.

    Each step: chapter, label (the program's line, as --steps tags it),
    action, vertex, other, entry (of vertex's list, from 0, or None),
    changes (in the program's names, as --steps writes them), and the state
    it leaves: wasVisited, fromVertex, onStack (None before the arrays
    exist), frames [(vertex, entry reached or None)], cycleFound (bottom
    first), hasCycle, copyStack (bottom first), output (the lines of the
    search and report printed so far, the last perhaps in part), printed
    (whether this step printed), lists (the edges drawn so far), roles (the
    role of each list entry examined so far: (vertex, entry) to "tree",
    "back" or "examined"); and for a pass of entry, outcome (as
    entry_passes says it), message (the refusal's line, or "") and pair
    (x, y)."""
    import sys
    n, passes, adj = entry_passes(data)
    sys.setrecursionlimit(max(1000, 4 * n + 100))
    st = {"wasVisited": None, "fromVertex": None, "onStack": None, "frames": [], "cycleFound": [],
          "copyStack": [], "output": [], "lists": [[] for _ in range(n)], "roles": {}}
    steps = []
    # The lists as the last step saw them: they change only in entry, so
    # the steps of the search share one copy.
    seen = [None]

    def step(chapter, label, action, vertex=None, other=None, entry=None, changes=(), printed=False, **more):
        steps.append({
            "chapter": chapter, "label": label, "action": action, "vertex": vertex, "other": other,
            "entry": entry, "changes": list(changes), "printed": printed,
            "wasVisited": list(st["wasVisited"]) if st["wasVisited"] is not None else None,
            "fromVertex": list(st["fromVertex"]) if st["fromVertex"] is not None else None,
            "onStack": list(st["onStack"]) if st["onStack"] is not None else None,
            "frames": list(st["frames"]), "cycleFound": list(st["cycleFound"]),
            "hasCycle": bool(st["cycleFound"]), "copyStack": list(st["copyStack"]),
            "output": list(st["output"]), "lists": seen[0] or [list(l) for l in st["lists"]],
            "roles": dict(st["roles"]), **more})
        seen[0] = steps[-1]["lists"]

    # Entry: the count, then one step per pass.
    step(ENTRY, "main 1-7", "countRead", other=n)
    for outcome, x, y, _ in passes:
        if outcome == "ended":
            step(ENTRY, "main 8c", "entryEnded", outcome=outcome, message="")
        elif outcome == "added":
            st["lists"][x].append(y)
            seen[0] = None
            step(ENTRY, "main 8d", "pairAdded", x, y, len(st["lists"][x]) - 1,
                 ["%d appended to %d's list" % (y, x)], outcome=outcome, message="", pair=(x, y))
        else:
            step(ENTRY, "main 8d", "pair" + outcome[0].upper() + outcome[1:], x, y,
                 outcome=outcome, message=refusal(outcome, x, y, n), pair=(x, y))

    # The search, as the recursive dfs runs it.
    st["output"].append(READY)
    step(SEARCH, "report 1-2", "searchAnnounced", printed=True)
    st["wasVisited"], st["fromVertex"], st["onStack"] = [False] * n, [-1] * n, [False] * n
    step(SEARCH, "constructor", "arraysCleared")
    visited, from_vertex, on_stack, found = st["wasVisited"], st["fromVertex"], st["onStack"], st["cycleFound"]

    def dfs(vid, caller):
        visited[vid] = True
        on_stack[vid] = True
        st["frames"].append((vid, None))
        step(SEARCH, "dfs 1-4", "entered", vid, caller,
             changes=["wasVisited[%d] = true" % vid, "onStack[%d] = true" % vid])
        for k, w in enumerate(adj[vid]):
            if found:
                st["frames"].pop()
                step(SEARCH, "dfs 5a", "returnedAtStop", vid, entry=k)
                return
            st["frames"][-1] = (vid, k)
            if not visited[w]:
                from_vertex[w] = vid
                st["roles"][(vid, k)] = "tree"
                step(SEARCH, "dfs 5b", "treeEdge", vid, w, k, ["fromVertex[%d] = %d" % (w, vid)])
                dfs(w, vid)
            elif on_stack[w]:
                st["roles"][(vid, k)] = "back"
                st["output"].append("dfs(): vertex %d is a repeat - cycle found!" % w)
                step(SEARCH, "dfs 5c", "cycleEdge", vid, w, k, printed=True)
                pushes = [w]
                x = vid
                while x != w:
                    pushes.append(x)
                    x = from_vertex[x]
                pushes.append(w)
                for p in pushes:
                    found.append(p)
                    step(SEARCH, "dfs 5c", "cyclePush", vid, p, changes=["push %d onto cycleFound" % p])
            else:
                st["roles"][(vid, k)] = "examined"
                step(SEARCH, "dfs 5d", "finishedEdge", vid, w, k)
        on_stack[vid] = False
        st["frames"].pop()
        step(SEARCH, "dfs 6", "left", vid, changes=["onStack[%d] = false" % vid])

    for vid in range(n):
        if not visited[vid]:
            step(SEARCH, "root loop", "rootTaken", vid)
            dfs(vid, -1)
        else:
            step(SEARCH, "root loop", "rootPassed", vid)
    step(SEARCH, "root loop", "rootsDone", other=n)

    # The report: the copy popped value by value.
    st["copyStack"] = list(found)
    step(REPORT, "report 3-4", "copied")
    if not found:
        st["output"].append(DAG_LINE)
        step(REPORT, "report 5", "dagPrinted", printed=True)
        return steps
    for line in (VERDICT, INTRO):
        st["output"].append(line)
        step(REPORT, "report 4a-4b", "notDagPrinted", printed=True)
    st["output"].append("")
    while st["copyStack"]:
        top = st["copyStack"].pop()
        st["output"][-1] += "%d, " % top
        step(REPORT, "report 4c", "popped", other=top, changes=["pop %d from copyStack" % top], printed=True)
    step(REPORT, "report 4d", "lineEnded", printed=True)
    return steps


def cycle_of(steps):
    """The cycle as the report prints it, from the last step."""
    line = steps[-1]["output"][-1]
    return [int(t) for t in line.split(", ") if t.strip()] if line != DAG_LINE else []
