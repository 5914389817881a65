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
