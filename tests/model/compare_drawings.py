#!/usr/bin/env python3
"""Runs generated sessions through directed-cycles and directed-cycles-dot and
checks each drawing against the drawing model: every vertex's discovery
number and classes, every edge's classes, the boxed groups against the
strongly connected components, and the label. Where Graphviz's dot is
given, every drawing is also laid out as SVG, which must carry the same
classes.

usage: compare_drawings.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT [COUNT] [SEED] [DOT]
"""
import os
import random
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drawing_model  # noqa: E402


def graph_input(rng):
    """Pairs for a random graph: a DAG-like one or a tangled one, with some
    pairs the program refuses (out of range, self loops, repeats)."""
    n = rng.choice([0, 1, 2, 3, 4, 5, 6, 8, 10, 12])
    pairs = []
    forward_only = rng.random() < 0.4
    for _ in range(rng.randint(0, 3 * n + 2)):
        a, b = rng.randint(0, max(n - 1, 0)), rng.randint(0, max(n - 1, 0))
        if forward_only and a > b:
            a, b = b, a
        if rng.random() < 0.05:
            b = n + rng.randint(0, 2)
        pairs.append((a, b))
    text = "%d\n" % n + "".join("%d %d\n" % p for p in pairs) + "-1 -1\n"
    adj = [[] for _ in range(n)]
    for a, b in pairs:
        if a < n and b < n and a != b and b not in adj[a]:
            adj[a].append(b)
    return text, adj


def expected(adj):
    discovery, roles, cycle = drawing_model.replay(adj)
    cycle_edges = set(zip(cycle, cycle[1:]))
    groups = [g for g in drawing_model.components(adj) if len(g) > 1]
    in_group = set().union(*groups) if groups else set()
    vertices = {}
    for v in range(len(adj)):
        classes = {"cycle", "scc"} if v in cycle else {"scc"} if v in in_group else set()
        vertices[str(v)] = (discovery[v], classes)
    edges = []
    for v in range(len(adj)):
        for k, w in enumerate(adj[v]):
            classes = {roles[(v, k)]} | ({"cycle"} if (v, w) in cycle_edges else set())
            edges.append((str(v), str(w), classes))
    label = ("not a DAG: " + " \u2192 ".join(map(str, cycle))) if cycle else drawing_model.DAG
    return vertices, edges, sorted(sorted(map(str, g)) for g in groups), label


def check(dot_text, adj):
    """Returns what differs from the model, or None."""
    graph, nodes, edges, clusters = drawing_model.parse_dot(dot_text)
    want_vertices, want_edges, want_groups, want_label = expected(adj)
    if graph.get("label", "").replace("\\n", " ") != want_label:
        return "label %r, expected %r" % (graph.get("label"), want_label)
    if set(nodes) != set(want_vertices):
        return "vertices %s, expected %s" % (sorted(nodes), sorted(want_vertices))
    for v, (discovery, classes) in want_vertices.items():
        a = nodes[v]
        if set(a.get("class", "").split()) != classes:
            return "vertex %s has classes %r, expected %s" % (v, a.get("class"), sorted(classes))
        want_label = "%s #%d" % (v, discovery) if discovery else v
        if a.get("discovery") != (str(discovery) if discovery else None) or a.get("label") != want_label:
            return "vertex %s: discovery %r, label %r; expected %d" % (v, a.get("discovery"), a.get("label"), discovery)
    got_edges = [(t, h, set(a.get("class", "").split())) for t, h, a in edges]
    if got_edges != want_edges:
        return "edges %s, expected %s" % (got_edges, want_edges)
    got_groups = sorted(sorted(members) for name, members in clusters if name.startswith("cluster"))
    if got_groups != want_groups:
        return "groups %s, expected %s" % (got_groups, want_groups)
    return None


def check_svg(svg, dot_text):
    """The SVG carries each vertex's and edge's classes, after Graphviz's own."""
    _, nodes, edges, _ = drawing_model.parse_dot(dot_text)
    want = {v: set(a.get("class", "").split()) | {"node"} for v, a in nodes.items()}
    want.update({"%s->%s" % (t, h): set(a["class"].split()) | {"edge"} for t, h, a in edges})
    got = {}
    for g in ET.fromstring(svg).iter("{http://www.w3.org/2000/svg}g"):
        title = g.find("{http://www.w3.org/2000/svg}title")
        if title is not None and g.get("class", "").split()[:1] in (["node"], ["edge"]):
            got[title.text] = set(g.get("class").split())
    return None if got == want else "SVG classes %s, expected %s" % (got, want)


def main():
    program, companion = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    dot = sys.argv[5] if len(sys.argv) > 5 else None
    laid_out = 0
    for i in range(count):
        text, adj = graph_input(rng)
        transcript = subprocess.run([program], input=text.encode(), capture_output=True, timeout=20, check=True).stdout
        drawn = subprocess.run([companion], input=transcript, capture_output=True, timeout=20)
        if drawn.returncode != 0 or drawn.stderr:
            sys.exit("session %d: status %d, %s\ninput:\n%s" % (i, drawn.returncode, drawn.stderr.decode(), text))
        dot_text = drawn.stdout.decode()
        problem = check(dot_text, adj)
        if problem is None and dot:
            svg = subprocess.run([dot, "-Tsvg"], input=drawn.stdout, capture_output=True, timeout=60)
            problem = svg.stderr.decode() or check_svg(svg.stdout, dot_text)
            laid_out += 1
        if problem:
            sys.exit("session %d: %s\ninput:\n%s\ndrawing:\n%s" % (i, problem, text, dot_text))
    print("%d drawings agree with the model; %d laid out by Graphviz" % (count, laid_out))


if __name__ == "__main__":
    main()
