"""A recursive model of the depth-first search of directed-cycles, written
from the algorithm: roots by increasing id, each list in insertion order,
and a search that stops examining edges once an edge to a vertex on the
current path has closed a cycle. It says what happens, event by event, in
the words of tests/event_log.h:

    root V | pass V | discover V from F | edge F T new|finished|path |
    finish V | stop V
"""
import sys


def events(adj):
    """The events of the search of the graph given by its lists, in order."""
    sys.setrecursionlimit(max(1000, 4 * len(adj) + 100))
    n = len(adj)
    visited = [False] * n
    on_path = [False] * n
    said = []
    found = [False]

    def dfs(v, parent):
        visited[v] = True
        on_path[v] = True
        said.append("discover %d from %d" % (v, parent))
        for w in adj[v]:
            if found[0]:
                return
            if not visited[w]:
                said.append("edge %d %d new" % (v, w))
                dfs(w, v)
            elif on_path[w]:
                said.append("edge %d %d path" % (v, w))
                found[0] = True
                said.append("stop %d" % w)
            else:
                said.append("edge %d %d finished" % (v, w))
        on_path[v] = False
        said.append("finish %d" % v)

    for v in range(n):
        if visited[v]:
            said.append("pass %d" % v)
        else:
            said.append("root %d" % v)
            dfs(v, -1)
    return said
