"""What the web page of directed-cycles-dot --html must show at each step,
worked out from the recursive model of the search (search_model.py), event
by event: for step k, the state once the model's events 1 to k have
happened; step 0 is before the search.

A vertex is on-path (on the path of the search), finished (its list
examined to the end and left), reached (discovered but neither: a root
entered after the stop, left behind), or new; the vertex of the step is
also current. An edge is unexamined, tree (its head was new), examined (its
head already finished) or back (its head on the path); the edge of the step
is also current. A label is "v #n" for the n-th vertex discovered before the
stop, else "v".
"""
import re

import search_model

ROLE = {"new": "tree", "finished": "examined", "path": "back"}


def last_listing(transcript):
    """The adjacency lists of a transcript's last listing, read the simple
    way: after the last listing header, the lines "v-> a, b, "."""
    text = transcript.replace("\r", "")
    header = text.rfind("Adjacencies: All Vertices and their respective adj lists:")
    note = re.findall(r"NOTE: All vertex IDs must be from zero to (-?\d+)", text)
    n = int(note[-1]) + 1 if note else 0
    adj = [[] for _ in range(max(n, 0))]
    if header < 0:
        return adj
    for line in text[header:].split("\n")[1:]:
        m = re.match(r"^(\d+)-> ?((?:\d+, ?)*)\s*$", line)
        if not m:
            break
        adj[int(m[1])] = [int(w) for w in re.findall(r"\d+", m[2])]
    return adj


def steps(adj):
    """One dict per step, 0 to the number of events: vertices (id -> (set of
    classes, label)), edges ("a->b" -> set of classes), path (list), edge
    (the step's "a->b" or None), discovered (list of (vertex, number), 0 for
    no number)."""
    said = search_model.events_and_paths(adj)
    state = {"number": {}, "finished": set(), "role": {}, "order": []}
    stopped = [False]
    found = [blank(adj)]
    previous = None
    for event, path in said:
        words = event.split()
        kind = words[0]
        vertex, edge = int(words[1]), None
        if kind == "discover":
            parent = int(words[3])
            number = 0 if stopped[0] else len([d for d in state["number"].values() if d]) + 1
            state["number"][vertex] = number
            state["order"].append(vertex)
            if parent >= 0:
                edge = "%d->%d" % (parent, vertex)
        elif kind == "finish":
            state["finished"].add(vertex)
        elif kind == "edge":
            edge = "%s->%s" % (words[1], words[2])
            state["role"][edge] = ROLE[words[3]]
        elif kind == "stop":
            stopped[0] = True
            edge = previous
        found.append(snapshot(adj, state, path, vertex, edge))
        previous = edge
    return found


def blank(adj):
    return snapshot(adj, {"number": {}, "finished": set(), "role": {}, "order": []}, [], -1, None)


def snapshot(adj, state, path, current, edge):
    vertices = {}
    for v in range(len(adj)):
        if v in path:
            classes = {"on-path"}
        elif v in state["finished"]:
            classes = {"finished"}
        elif v in state["number"]:
            classes = {"reached"}
        else:
            classes = {"new"}
        if v == current:
            classes.add("current")
        number = state["number"].get(v, 0)
        vertices[str(v)] = (classes | {"node"}, "%d #%d" % (v, number) if number else str(v))
    edges = {}
    for v in range(len(adj)):
        for w in adj[v]:
            name = "%d->%d" % (v, w)
            edges[name] = {"edge", state["role"].get(name, "unexamined")} | ({"current"} if name == edge else set())
    discovered = [(v, state["number"][v]) for v in state["order"]]
    return {"vertices": vertices, "edges": edges, "path": list(path), "edge": edge, "discovered": discovered}


# The walk of a whole session, step by step, worked out from the program's
# rules: its input is what was typed (piped), not the transcript. One dict
# per step, in the order the walkthrough numbers them (see walk()).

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

    def get_integer_input():
        num = s.extract_int(0)
        while s.fail:
            if s.eof:
                return -1
            s.clear()
            s.ignore_line()
            retries[0] += 1
            num = s.extract_int(num)
        return num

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


def walk(data):
    """Every step of the walk of a session typed as data (bytes), piped.

    Each step: chapter, label (the program's line, as --steps tags it),
    action, vertex, other, entry (of vertex's list, from 0, or None),
    changes (in the program's names, as --steps writes them), and the state
    it leaves: wasVisited, fromVertex, onStack (None before the arrays
    exist), frames [(vertex, entry reached or None)], cycleFound (bottom
    first), hasCycle, copyStack (bottom first), output (the lines of the
    search and report printed so far, the last perhaps in part), printed
    (whether this step printed), lists (the edges drawn so far)."""
    import sys
    n, passes, adj = entry_passes(data)
    sys.setrecursionlimit(max(1000, 4 * n + 100))
    st = {"wasVisited": None, "fromVertex": None, "onStack": None, "frames": [], "cycleFound": [],
          "copyStack": [], "output": [], "lists": [[] for _ in range(n)]}
    steps = []

    def step(chapter, label, action, vertex=None, other=None, entry=None, changes=(), printed=False):
        steps.append({
            "chapter": chapter, "label": label, "action": action, "vertex": vertex, "other": other,
            "entry": entry, "changes": list(changes), "printed": printed,
            "wasVisited": list(st["wasVisited"]) if st["wasVisited"] is not None else None,
            "fromVertex": list(st["fromVertex"]) if st["fromVertex"] is not None else None,
            "onStack": list(st["onStack"]) if st["onStack"] is not None else None,
            "frames": list(st["frames"]), "cycleFound": list(st["cycleFound"]),
            "hasCycle": bool(st["cycleFound"]), "copyStack": list(st["copyStack"]),
            "output": list(st["output"]), "lists": [list(l) for l in st["lists"]]})

    # Entry: the count, then one step per pass.
    step(ENTRY, "main 1-7", "countRead", other=n)
    for outcome, x, y, _ in passes:
        if outcome == "ended":
            step(ENTRY, "8c", "entryEnded")
        elif outcome == "added":
            st["lists"][x].append(y)
            step(ENTRY, "8d", "pairAdded", x, y, len(st["lists"][x]) - 1,
                 ["%d appended to %d's list" % (y, x)])
        else:
            step(ENTRY, "8d", "pair" + outcome[0].upper() + outcome[1:], x, y)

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
        step(SEARCH, "1-4", "entered", vid, caller,
             changes=["wasVisited[%d] = true" % vid, "onStack[%d] = true" % vid])
        for k, w in enumerate(adj[vid]):
            if found:
                st["frames"].pop()
                step(SEARCH, "5a", "returnedAtStop", vid, entry=k)
                return
            st["frames"][-1] = (vid, k)
            if not visited[w]:
                from_vertex[w] = vid
                step(SEARCH, "5b", "treeEdge", vid, w, k, ["fromVertex[%d] = %d" % (w, vid)])
                dfs(w, vid)
            elif on_stack[w]:
                st["output"].append("dfs(): vertex %d is a repeat - cycle found!" % w)
                step(SEARCH, "5c", "cycleEdge", vid, w, k, printed=True)
                pushes = [w]
                x = vid
                while x != w:
                    pushes.append(x)
                    x = from_vertex[x]
                pushes.append(w)
                for p in pushes:
                    found.append(p)
                    step(SEARCH, "5c", "cyclePush", vid, p, changes=["push %d onto cycleFound" % p])
            else:
                step(SEARCH, "5d", "finishedEdge", vid, w, k)
        on_stack[vid] = False
        st["frames"].pop()
        step(SEARCH, "6", "left", vid, changes=["onStack[%d] = false" % vid])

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
