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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import drawing_model  # noqa: E402
import parts  # noqa: E402
from random_graphs import Pipeline, graph_input  # noqa: E402


ARROW = "\u2192"
TITLE_WIDTH, NOTE_WIDTH = 32, 50
CYCLE_COLOUR = "#b00000"
FINISHED = "The search finished the vertices in this order:"
REVERSED = "Reversed, that is a topological order: each edge leads from a vertex to one after it:"


def fill(words, width):
    """The words in lines of at most width characters, each line as full as
    it can be."""
    lines = []
    for word in words:
        if lines and len(lines[-1]) + 1 + len(word) <= width:
            lines[-1] += " " + word
        else:
            lines.append(word)
    return lines


def id_list(ids):
    return fill(["%d," % v for v in ids[:-1]] + ["%d" % v for v in ids[-1:]], NOTE_WIDTH)


def grey(colour):
    """The grey level, 0 black to 1 white, of a colour #rrggbb, grayNN or black."""
    if colour in (None, "black"):
        return 0.0
    if colour.startswith("gray"):
        return int(colour[4:]) / 100
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return 0.299 * r + 0.587 * g + 0.114 * b


def well_wrapped(lines, width):
    """None where the lines are the words filled greedily into at most width
    characters (an arrow one character, never the last word of a line)."""
    size = [len(line.replace(ARROW, "-")) for line in lines]
    for k, line in enumerate(lines):
        if size[k] > width:
            return "line %r is longer than %d" % (line, width)
        if line.endswith(ARROW):
            return "line %r ends in an arrow" % line
        if k + 1 < len(lines):
            first = lines[k + 1].split(" ")[0]
            if first == ARROW:
                first = " ".join(lines[k + 1].split(" ")[:2])
            if size[k] + 1 + len(first.replace(ARROW, "-")) <= width:
                return "%r would fit on the line %r" % (first, line)
    return None


def expected(adj):
    found = drawing_model.search(adj)
    discovery, roles, cycle = found["discovery"], found["roles"], found["cycle"]
    cycle_edges = set(zip(cycle, cycle[1:]))
    groups = [g for g in drawing_model.components(adj) if len(g) > 1]
    in_group = set().union(*groups) if groups else set()
    roots = set(found["roots"])
    vertices = {}
    for v in range(len(adj)):
        classes = {"cycle", "scc"} if v in cycle else {"scc"} if v in in_group else set()
        classes |= {"root"} if v in roots else {"unreached"} if not discovery[v] else set()
        vertices[str(v)] = (discovery[v], classes)
    # The search's order; only an edge forward in it, between two vertices
    # reached or two not reached, ranks its head below its tail, and a
    # vertex not reached but boxed with one reached ranks nothing.
    reached = sum(1 for d in discovery if d)
    position = {}
    for v in range(len(adj)):
        position[v] = discovery[v] or reached + 1 + sum(1 for u in range(v) if not discovery[u])
    loose = set()
    for g in groups:
        if any(discovery[v] for v in g):
            loose |= {v for v in g if not discovery[v]}
    edges = []
    for v in range(len(adj)):
        for k, w in enumerate(adj[v]):
            classes = {roles[(v, k)]} | ({"cycle"} if (v, w) in cycle_edges else set())
            ranks = (position[w] > position[v] and bool(discovery[w]) == bool(discovery[v])
                     and v not in loose and w not in loose)
            edges.append((str(v), str(w), classes, ranks))
    label = ("not a DAG: " + " \u2192 ".join(map(str, cycle))) if cycle else drawing_model.DAG
    # The legend explains what the picture holds, and only that.
    rows = set()
    if adj:
        rows |= {"number", "root"}
    if any(not d for d in discovery):
        rows.add("unreached")
    rows |= {r for r in roles.values() if r in ("tree", "examined", "unexamined")}
    if cycle:
        rows |= {"cycle", "back"}
    if groups:
        rows.add("scc")
    orders = None
    if adj and not cycle:
        finished = found["finished"]
        orders = (fill(FINISHED.split(), NOTE_WIDTH) + id_list(finished) + fill(REVERSED.split(), NOTE_WIDTH)
                  + id_list(finished[::-1]))
    return vertices, edges, sorted(sorted(map(str, g)) for g in groups), label, rows, orders


def check(dot_text, adj):
    """Returns what differs from the model, or None."""
    graph, nodes, edges, clusters = drawing_model.parse_dot(dot_text)
    want_vertices, want_edges, want_groups, want_label, want_rows, want_orders = expected(adj)
    title = graph.get("label", "").split("\\n")
    if " ".join(title) != want_label:
        return "label %r, expected %r" % (graph.get("label"), want_label)
    problem = well_wrapped(title, TITLE_WIDTH)
    if problem:
        return "title: " + problem
    vertices = {v: a for v, a in nodes.items() if v.isdigit()}
    others = set(nodes) - set(vertices)
    if set(vertices) != set(want_vertices):
        return "vertices %s, expected %s" % (sorted(vertices), sorted(want_vertices))
    # Circles of one size, that of the longest label (or of the legend's "v #n").
    longest = max([4] + [len(a.get("label", "")) for a in vertices.values()])
    width = "%.2f" % (max(75, 14 * longest) / 100)
    node = graph.get("node", {})
    if (node.get("shape"), node.get("fixedsize"), node.get("width")) != ("circle", "true", width):
        return "node defaults %r, expected circles of fixed width %s" % (node, width)
    for v, (discovery, classes) in want_vertices.items():
        a = vertices[v]
        if set(a.get("class", "").split()) != classes:
            return "vertex %s has classes %r, expected %s" % (v, a.get("class"), sorted(classes))
        want_label = "%s #%d" % (v, discovery) if discovery else v
        if a.get("discovery") != (str(discovery) if discovery else None) or a.get("label") != want_label:
            return "vertex %s: discovery %r, label %r; expected %d" % (v, a.get("discovery"), a.get("label"), discovery)
        if (a.get("fillcolor") == "gray90") != ("root" in classes):
            return "vertex %s: fill %r, root %s" % (v, a.get("fillcolor"), "root" in classes)
        if "unreached" in classes and a.get("fontcolor") != "gray50":
            return "vertex %s is not reached but not grey" % v
        if ("cycle" in classes) != (a.get("color") == CYCLE_COLOUR):
            return "vertex %s: colour %r" % (v, a.get("color"))
    graph_edges = [(t, h, a) for t, h, a in edges if t.isdigit()]
    got_edges = [(t, h, set(a.get("class", "").split()), a.get("constraint") != "false") for t, h, a in graph_edges]
    if got_edges != want_edges:
        return "edges %s, expected %s" % (got_edges, want_edges)
    # In grey the cycle is the strongest mark: as dark as any, and heavier.
    cycle_looks = [a for t, h, a in graph_edges if "cycle" in a["class"].split()]
    other_looks = [a for t, h, a in graph_edges if "cycle" not in a["class"].split()]
    for a in cycle_looks:
        heaviest = max([1.0] + [float(b.get("penwidth", 1)) for b in other_looks])
        if float(a.get("penwidth", 1)) <= heaviest or grey(a.get("color")) > 0.25:
            return "a cycle edge %r is not the strongest mark" % a
    got_groups = sorted(sorted(members) for name, members in clusters
                        if name.startswith("cluster_scc"))
    if got_groups != want_groups:
        return "groups %s, expected %s" % (got_groups, want_groups)
    # Everything else belongs to the legend, or is the orders.
    rows = {v[len("legend_"):-len("_text")] for v in others if v.startswith("legend_") and v.endswith("_text")}
    rows |= {"scc"} if "legend_scc" in others else set()
    if rows != want_rows:
        return "legend rows %s, expected %s" % (sorted(rows), sorted(want_rows))
    if any(not (v.startswith("legend_") or v == "order") for v in others):
        return "nodes %s are neither vertices nor the legend's" % sorted(others)
    # Each sample is drawn as the picture draws what it explains.
    looks = {"tree": lambda c: c == {"tree"}, "cycle": lambda c: c == {"tree", "cycle"},
             "back": lambda c: "back" in c, "examined": lambda c: "examined" in c,
             "unexamined": lambda c: "unexamined" in c}
    drawn = {(t, h): a for t, h, a in edges}
    for key, fits in looks.items():
        sample = drawn.get(("legend_" + key, "legend_%s_head" % key))
        if key not in rows:
            continue
        if sample is None:
            return "the legend's %s row has no sample edge" % key
        for t, h, a in graph_edges:
            if fits(set(a["class"].split())):
                want = {k: v for k, v in a.items() if k not in ("class", "label", "fontcolor", "constraint")}
                got = {k: v for k, v in sample.items() if k != "minlen"}
                if got != want:
                    return "the legend draws %s as %r, the picture as %r" % (key, got, want)
                break
    for key, wanted in (("number", {}), ("root", {"style": "filled", "fillcolor": "gray90"}),
                        ("unreached", {"color": "gray50", "fontcolor": "gray50"})):
        if key in rows:
            a = nodes["legend_" + key]
            got = {k: v for k, v in a.items() if k not in ("label", "shape", "fixedsize", "width")}
            if (a.get("shape"), a.get("fixedsize"), a.get("width"), got) != ("circle", "true", width, wanted):
                return "the legend's %s sample is %r" % (key, a)
    if "unreached" in want_rows:
        unreached = [v for v, (discovery, _) in want_vertices.items() if not discovery]
        text = nodes["legend_unreached_text"].get("label", "").replace("\\l", " ")
        # main's loop calls dfs on every vertex still not visited, so each
        # one not numbered was entered as a root after the stop.
        names = ", ".join(unreached)
        late = (" %s was still entered as a root, " if len(unreached) == 1 else " %s were still entered as roots, ") % names
        if late not in text or "never came to" in text:
            return "the legend names the vertices not numbered as %r, expected %s" % (text, unreached)
    for v in others - {"order"}:
        text = nodes[v].get("label", "")
        if v.endswith("_text") or v == "legend_scc":
            problem = well_wrapped(text.split("\\l")[:-1], NOTE_WIDTH)
            if problem:
                return "%s: %s" % (v, problem)
    if want_orders is None:
        return "orders %r in a drawing with a cycle" % nodes["order"] if "order" in nodes else None
    if "order" not in nodes:
        return "no orders in the drawing of a DAG"
    lines = nodes["order"].get("label", "").split("\\l")
    if lines[-1] != "" or lines[:-1] != want_orders:
        return "orders %r, expected %r" % (nodes["order"].get("label"), want_orders)
    # The reverse of the finishing order is a topological order.
    topological = [int(w) for w in " ".join(want_orders).split(": ")[-1].split(", ")]
    rank = {v: i for i, v in enumerate(topological)}
    if sorted(topological) != list(range(len(adj))) or any(rank[v] > rank[w] for v in range(len(adj)) for w in adj[v]):
        return "the orders %r are not a topological order" % want_orders
    return None


SVG = "{http://www.w3.org/2000/svg}"


def check_svg(svg, dot_text):
    """The SVG carries each vertex's and edge's classes, after Graphviz's
    own, and the legend's and the orders' classes; its circles are of one
    size, and no vertex is drawn above the first root."""
    _, nodes, edges, _ = drawing_model.parse_dot(dot_text)
    want = {v: set(a.get("class", "").split()) | {"node"} for v, a in nodes.items() if v.isdigit()}
    want.update({"%s->%s" % (t, h): set(a["class"].split()) | {"edge"} for t, h, a in edges if t.isdigit()})
    got, radii, tops = {}, set(), {}
    for g in ET.fromstring(svg).iter(SVG + "g"):
        title = g.find(SVG + "title")
        kind = g.get("class", "").split()[:1]
        if title is None or kind not in (["node"], ["edge"]):
            continue
        if not title.text[0].isdigit():
            if set(g.get("class").split()[1:]) not in ({"legend"}, {"order"}):
                return "SVG %s has classes %r" % (title.text, g.get("class"))
            continue
        got[title.text] = set(g.get("class").split())
        ellipses = g.findall(SVG + "ellipse")
        if ellipses:
            radii.add(max(float(e.get("rx")) for e in ellipses))
            tops[title.text] = float(ellipses[0].get("cy"))
    if got != want:
        return "SVG classes %s, expected %s" % (got, want)
    if len(radii) > 1:
        return "circles of sizes %s" % sorted(radii)
    if tops and min(tops.values()) < tops["0"] - 0.5:
        return "the first root is at y %s, below the top %s" % (tops["0"], min(tops.values()))
    return None


def main():
    program, companion = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    dot = sys.argv[5] if len(sys.argv) > 5 else None
    cases = []
    for i in range(count):
        text, adj = graph_input(rng)
        if parts.mine(i):
            cases.append((i, text, adj))
    laid_out = 0
    # The programs draw the next session while this one is checked.
    started = [Pipeline(program, [companion], text.encode()) for i, text, adj in cases[:1]]
    for k, (i, text, adj) in enumerate(cases):
        if k + 1 < len(cases):
            started.append(Pipeline(program, [companion], cases[k + 1][1].encode()))
        drawn = started.pop(0).result()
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
    checked = len(cases)
    print("%d drawings agree with the model; %d laid out by Graphviz%s" % (checked, laid_out, parts.told()))


if __name__ == "__main__":
    main()
