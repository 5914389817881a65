#!/usr/bin/env python3
"""Generates graphs, runs the search of directed-cycles on them through the
test program search_events, and checks every event it reports against the
recursive model of tests/model/search_model.py.

usage: compare_events.py SEARCH_EVENTS [COUNT] [SEED]
"""
import os
import random
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import parts  # noqa: E402
import search_model  # noqa: E402


def random_graph(rng):
    """Lists of a random graph: small and dense, sparse, acyclic (edges from
    a lower to a higher rank of a random order), or a long path, most
    often closed somewhere into a cycle."""
    kind = rng.choice(["dense", "sparse", "dag", "dag", "path"])
    if kind == "path":
        n = rng.randint(1, 1500)
        order = list(range(n))
        rng.shuffle(order)
        edges = list(zip(order, order[1:]))
        if n > 1 and rng.random() < 0.7:
            i = rng.randrange(1, n)
            edges.append((order[i], order[rng.randrange(i)]))
        rng.shuffle(edges)
    else:
        n = rng.choice([0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 20, 40])
        rank = list(range(n))
        rng.shuffle(rank)
        per_vertex = {"dense": 3.0, "sparse": 0.8, "dag": 1.6}[kind]
        edges = []
        for _ in range(int(per_vertex * n) + rng.randint(0, 2)):
            if n < 2:
                break
            a, b = rng.sample(range(n), 2)
            if kind == "dag" and rank[a] > rank[b]:
                a, b = b, a
            edges.append((a, b))
    adj = [[] for _ in range(n)]
    kept = []
    for a, b in edges:
        if b not in adj[a]:
            adj[a].append(b)
            kept.append((a, b))
    return adj, kept


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    # Each graph from a generator of its own, so that a part makes only its
    # own graphs.
    graphs = [random_graph(random.Random("%d %d" % (seed, i))) for i in range(count) if parts.mine(i)]
    count = len(graphs)
    text = "".join("%d %d\n%s\n" % (len(adj), len(kept), " ".join("%d %d" % e for e in kept))
                   for adj, kept in graphs)
    run = subprocess.run([program], input=text.encode(), capture_output=True, timeout=120)
    if run.returncode != 0 or run.stderr:
        sys.exit("search_events: status %d, %s" % (run.returncode, run.stderr.decode()))
    reported = run.stdout.decode().split("end\n")
    if len(reported) != count + 1 or reported[-1] != "":
        sys.exit("search_events reported %d searches for %d graphs" % (len(reported) - 1, count))
    kinds = {}
    for i, (adj, kept) in enumerate(graphs):
        got = reported[i].splitlines()
        want = search_model.events(adj)
        if got != want:
            k = next((k for k, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))
            sys.exit("graph %d (%d vertices, edges %s):\nevent %d is %r, the model says %r"
                     % (i, len(adj), kept[:40], k + 1, got[k] if k < len(got) else None,
                        want[k] if k < len(want) else None))
        for line in want:
            word = line.split()[0] + (" " + line.split()[-1] if line.startswith("edge") else "")
            kinds[word] = kinds.get(word, 0) + 1
    print("%d searches agree with the model, event by event%s: %s"
          % (count, parts.told(), ", ".join("%s %d" % k for k in sorted(kinds.items()))))


if __name__ == "__main__":
    main()
