"""A second, independent account of what directed-cycles-dot must draw for a
session: a recursive depth-first search in the program's order that notes,
as it goes, when it reaches each vertex and what it does with each edge;
Kosaraju's strongly connected components; and a reader of the DOT that the
companion writes.
"""
import re
import sys

DAG = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)"


def replay(adj):
    """Returns (discovery, edge roles, cycle as listed) of the program's search.

    discovery[v] is 0 for a vertex reached only after the cycle was found;
    roles[(v, k)] is one of tree, back, examined, unexamined for entry k of
    v's list."""
    found = search(adj)
    return found["discovery"], found["roles"], found["cycle"]


def search(adj):
    """The program's search, as a dict: discovery, roles and cycle as replay
    gives them; roots, the vertices it started from before it stopped, in
    order; finished, the vertices whose lists it examined to the end before
    it stopped, in the order it finished them."""
    sys.setrecursionlimit(10000)
    n = len(adj)
    visited = [False] * n
    on_path = [False] * n
    parent = [-1] * n
    discovery = [0] * n
    roles = {(v, k): "unexamined" for v in range(n) for k in range(len(adj[v]))}
    state = {"reached": 0, "cycle": []}
    roots, finished = [], []

    def dfs(v):
        visited[v] = True
        if not state["cycle"]:
            state["reached"] += 1
            discovery[v] = state["reached"]
            if parent[v] < 0:
                roots.append(v)
        on_path[v] = True
        for k, w in enumerate(adj[v]):
            if state["cycle"]:
                return
            if not visited[w]:
                roles[(v, k)] = "tree"
                parent[w] = v
                dfs(w)
            elif on_path[w]:
                roles[(v, k)] = "back"
                stack = [w]
                x = v
                while x != w:
                    stack.append(x)
                    x = parent[x]
                stack.append(w)
                state["cycle"] = list(reversed(stack))
            else:
                roles[(v, k)] = "examined"
        if state["cycle"]:
            return
        on_path[v] = False
        finished.append(v)

    for v in range(n):
        if not visited[v]:
            dfs(v)
    return {"discovery": discovery, "roles": roles, "cycle": state["cycle"], "roots": roots, "finished": finished}


def components(adj):
    """Kosaraju: the strongly connected components, as sets of vertices."""
    n = len(adj)
    order, seen = [], [False] * n
    for root in range(n):
        if seen[root]:
            continue
        seen[root] = True
        stack = [(root, iter(adj[root]))]
        while stack:
            v, it = stack[-1]
            w = next(it, None)
            if w is None:
                stack.pop()
                order.append(v)
            elif not seen[w]:
                seen[w] = True
                stack.append((w, iter(adj[w])))
    reverse = [[] for _ in range(n)]
    for v in range(n):
        for w in adj[v]:
            reverse[w].append(v)
    found, assigned = [], [False] * n
    for root in reversed(order):
        if assigned[root]:
            continue
        group, todo = set(), [root]
        assigned[root] = True
        while todo:
            v = todo.pop()
            group.add(v)
            for w in reverse[v]:
                if not assigned[w]:
                    assigned[w] = True
                    todo.append(w)
        found.append(group)
    return found


TOKEN = re.compile(r'\s*(?:(->)|([{}\[\];,=])|"((?:[^"\\]|\\.)*)"|([A-Za-z_0-9.\-\x80-\uffff]+))', re.S)


def parse_dot(text):
    """Reads a DOT digraph: returns (graph attributes, nodes, edges, clusters).

    graph: the graph's attributes, and under "node" the node defaults set at
    its top level; nodes: id -> attributes, merged where a node is named
    again; edges: list of (tail, head, attributes) in order; clusters: list
    of (name, set of node ids declared inside), subgraphs that are not
    clusters among them."""
    # Each token must start where the one before ended: a match further on
    # means something between them is not DOT.
    tokens, pos = [], 0
    for m in TOKEN.finditer(text):
        if m.start() != pos:
            break
        pos = m.end()
        punctuation, quoted, word = m.group(1) or m.group(2), m.group(3), m.group(4)
        if punctuation:
            tokens.append(("p", punctuation))
        elif quoted is not None:
            tokens.append(("id", quoted.replace('\\"', '"').replace("\\\\", "\\")))
        else:
            tokens.append(("id", word))
    if text[pos:].strip() != "":
        raise ValueError("bad DOT at %r" % text[pos:pos + 40])
    graph, nodes, edges, clusters = {}, {}, [], []
    i = 0

    def expect(kind, value=None):
        nonlocal i
        tok = tokens[i]
        if tok[0] != kind or (value is not None and tok[1] != value):
            raise ValueError("expected %s %s, got %r" % (kind, value, tok))
        i += 1
        return tok[1]

    def attrs():
        nonlocal i
        found = {}
        while i < len(tokens) and tokens[i] == ("p", "["):
            i += 1
            while tokens[i] != ("p", "]"):
                key = expect("id")
                expect("p", "=")
                found[key] = expect("id")
                if tokens[i] in (("p", ","), ("p", ";")):
                    i += 1
            i += 1
        return found

    def body(cluster):
        nonlocal i
        expect("p", "{")
        while tokens[i] != ("p", "}"):
            if tokens[i] == ("id", "subgraph"):
                i += 1
                name = expect("id")
                members = set()
                clusters.append((name, members))
                body(members)
            elif tokens[i] in (("id", "node"), ("id", "edge"), ("id", "graph")):
                kind = tokens[i][1]
                i += 1
                defaults = attrs()
                if cluster is None and kind == "node":
                    graph["node"] = defaults
            else:
                first = expect("id")
                if tokens[i] == ("p", "="):
                    i += 1
                    value = expect("id")
                    if cluster is None:
                        graph[first] = value
                elif tokens[i] == ("p", "->"):
                    i += 1
                    second = expect("id")
                    edges.append((first, second, attrs()))
                else:
                    nodes.setdefault(first, {}).update(attrs())
                    if cluster is not None:
                        cluster.add(first)
            if tokens[i] == ("p", ";"):
                i += 1
        i += 1

    expect("id", "digraph")
    if tokens[i][0] == "id":
        i += 1
    body(None)
    return graph, nodes, edges, clusters
