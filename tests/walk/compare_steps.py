#!/usr/bin/env python3
"""Runs generated sessions through directed-cycles and directed-cycles-dot
--steps, and reads every line of the walkthrough back against the recursive
model of the search (tests/model/search_model.py): each numbered line must
name the model's event, its vertex and edge, the discovery number and the
path at that moment; then the verdict, and for a DAG the finishing order
and its reverse, which must be a topological order.

usage: compare_steps.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT [COUNT] [SEED]
"""
import os
import random
import re
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import drawing_model  # noqa: E402
import random_graphs  # noqa: E402
import search_model  # noqa: E402

DAG = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)"
N = r"(\d+)"
CYCLE = r"(\d+(?:, \d+)*)"
# Each line's wording, and the model's event it stands for.
LINES = [
    (re.compile(r"Root %s: not reached yet, so a search starts from it(, though the cycle is found)?\.$" % N),
     lambda m: "root " + m[1]),
    (re.compile(r"Root %s: already reached, passed over\.$" % N), lambda m: "pass " + m[1]),
    (re.compile(r"Vertex %s discovered as a root, #%s\.$" % (N, N)), lambda m: "discover %s from -1" % m[1]),
    (re.compile(r"Vertex %s discovered through the edge %s to %s, #%s\.$" % (N, N, N, N)),
     lambda m: "discover %s from %s" % (m[1], m[2]) if m[1] == m[3] else "bad edge"),
    (re.compile(r"Vertex %s entered as a root after the stop, without a number: it examines no edge\.$" % N),
     lambda m: "discover %s from -1" % m[1]),
    (re.compile(r"Edge %s to %s examined: %s not reached yet, a tree edge\.$" % (N, N, N)),
     lambda m: "edge %s %s new" % (m[1], m[2]) if m[2] == m[3] else "bad edge"),
    (re.compile(r"Edge %s to %s examined: %s already finished, nothing to do\.$" % (N, N, N)),
     lambda m: "edge %s %s finished" % (m[1], m[2]) if m[2] == m[3] else "bad edge"),
    (re.compile(r"Edge %s to %s examined: %s is on the path, a back edge that closes the cycle %s\.$"
                % (N, N, N, CYCLE)),
     lambda m: "edge %s %s path" % (m[1], m[2]) if m[2] == m[3] else "bad edge"),
    (re.compile(r'Search stopped at the cycle %s \("dfs\(\): vertex %s is a repeat - cycle found!"\): '
                r"no more edges are examined\.$" % (CYCLE, N)),
     lambda m: "stop " + m[2]),
    (re.compile(r"Vertex %s finished: no edge of its list is left\.$" % N), lambda m: "finish " + m[1]),
]


def path_text(path):
    if not path:
        return "Path: empty."
    if len(path) <= 12:
        return "Path: %s." % ", ".join(map(str, path))
    return "Path of %d vertices: %d, ..., %s." % (len(path), path[0], ", ".join(map(str, path[-10:])))


def long_path_input(rng):
    """A path of 13 to 40 vertices in a random order, sometimes closed."""
    n = rng.randint(13, 40)
    order = list(range(n))
    rng.shuffle(order)
    pairs = list(zip(order, order[1:]))
    if rng.random() < 0.5:
        pairs.append((order[-1], order[rng.randrange(n - 1)]))
    adj = [[] for _ in range(n)]
    for a, b in pairs:
        adj[a].append(b)
    return "%d\n" % n + "".join("%d %d\n" % p for p in pairs) + "-1 -1\n", adj


def check(text, adj):
    """Returns what differs from the model, or None."""
    lines = text.split("\n")
    if lines[-1] != "":
        return "no line end at the end"
    lines.pop()
    edges = sum(len(a) for a in adj)
    head = "Depth-first search of %d %s and %d %s, roots in increasing order, each list in its order:" % (
        len(adj), "vertex" if len(adj) == 1 else "vertices", edges, "edge" if edges == 1 else "edges")
    if lines[0] != head:
        return "first line %r" % lines[0]
    want = search_model.events_and_paths(adj)
    _, _, cycle = drawing_model.replay(adj)
    cycle_text = ", ".join(map(str, cycle))
    body = lines[1:1 + len(want)] if adj else lines[1:2]
    if not adj and body != ["There is no vertex to search."]:
        return "no vertex, yet %r" % body
    stopped, reached = False, 0
    for k, (line, (event, path)) in enumerate(zip(body, want) if adj else []):
        prefix = "%d. " % (k + 1)
        if not line.startswith(prefix):
            return "line %r is not numbered %d" % (line, k + 1)
        sentence, _, path_part = line[len(prefix):].partition(" Path")
        got = next((say(m) for rule, say in LINES for m in [rule.match(sentence)] if m), None)
        if got != event:
            return "step %d says %r: %s, where the model has %s" % (k + 1, line, got, event)
        if "Path" + path_part != path_text(path):
            return "step %d: %r, where the path is %s" % (k + 1, line, path)
        if event.startswith("discover") and not stopped:
            reached += 1
            if not sentence.endswith("#%d." % reached):
                return "step %d: %r, expected #%d" % (k + 1, line, reached)
        after = stopped and (event.startswith("root") or event.startswith("discover"))
        if after != (", though the cycle is found" in sentence or "after the stop" in sentence):
            return "step %d: %r, after the stop: %s" % (k + 1, line, stopped)
        named = re.search(r"(?:closes|stopped at) the cycle %s" % CYCLE, sentence)
        if named and named[1] != cycle_text:
            return "step %d: %r names another cycle than %s" % (k + 1, line, cycle_text)
        stopped = stopped or event.startswith("stop")
    rest = lines[1 + len(want):] if adj else lines[2:]
    if cycle:
        expected = ['Verdict: "This graph is not a DAG", with the cycle %s.' % cycle_text]
    else:
        finished = [int(e.split()[1]) for e, _ in want if e.startswith("finish")]
        topological = finished[::-1]
        position = {v: i for i, v in enumerate(topological)}
        if any(position[a] > position[b] for a in range(len(adj)) for b in adj[a]):
            return "the model's order is not topological"
        expected = ['Verdict: "%s".' % DAG,
                    "Finishing order: %s." % (", ".join(map(str, finished)) or "none"),
                    "Topological order, the finishing order reversed: %s." % (
                        ", ".join(map(str, topological)) or "none")]
    if rest != expected:
        return "ends with %r, expected %r" % (rest, expected)
    return None


def main():
    program, companion = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    lines = 0
    for i in range(count):
        text, adj = long_path_input(rng) if rng.random() < 0.1 else random_graphs.graph_input(rng)
        transcript = subprocess.run([program], input=text.encode(), capture_output=True, timeout=20, check=True).stdout
        told = subprocess.run([companion, "--steps"], input=transcript, capture_output=True, timeout=20)
        if told.returncode != 0 or told.stderr:
            sys.exit("session %d: status %d, %s\ninput:\n%s" % (i, told.returncode, told.stderr.decode(), text))
        steps = told.stdout.decode()
        problem = check(steps, adj)
        if problem:
            sys.exit("session %d: %s\ninput:\n%s\nwalkthrough:\n%s" % (i, problem, text, steps))
        lines += steps.count("\n")
    print("%d walkthroughs, %d lines, agree with the model" % (count, lines))


if __name__ == "__main__":
    main()
