"""A recursive model of the depth-first search of directed-cycles, written
from the algorithm: roots by increasing id, each list in insertion order,
and a search that stops examining edges once an edge to a vertex on the
current path has closed a cycle. It says what happens, event by event, in
the words of tests/event_log.h:

    root V | pass V | discover V from F | edge F T new|finished|path |
    finish V | stop F T
"""
import sys


def events(adj):
    """The events of the search of the graph given by its lists, in order."""
    return search(adj, False)


def events_and_paths(adj):
    """Each event of the search with the path of the search (the vertices
    of the recursion, from the root down) once the event has happened."""
    return search(adj, True)


def search(adj, with_paths):
    """The events, each with its path where with_paths: a copy of the path
    at every event would make the search quadratic on a long path."""
    sys.setrecursionlimit(max(1000, 4 * len(adj) + 100))
    n = len(adj)
    visited = [False] * n
    on_path = [False] * n
    said = []
    path = []
    found = [False]

    def say(event):
        said.append((event, list(path)) if with_paths else event)

    def dfs(v, parent):
        visited[v] = True
        on_path[v] = True
        path.append(v)
        say("discover %d from %d" % (v, parent))
        for w in adj[v]:
            if found[0]:
                path.pop()
                return
            if not visited[w]:
                say("edge %d %d new" % (v, w))
                dfs(w, v)
            elif on_path[w]:
                say("edge %d %d path" % (v, w))
                found[0] = True
                say("stop %d %d" % (v, w))
            else:
                say("edge %d %d finished" % (v, w))
        on_path[v] = False
        path.pop()
        say("finish %d" % v)

    for v in range(n):
        if visited[v]:
            say("pass %d" % v)
        else:
            say("root %d" % v)
            dfs(v, -1)
    return said
