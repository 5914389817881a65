#!/usr/bin/env python3
"""A check by hand of the written programs, run by hand (not by ctest).

For every catalogue session, what the dialogue does is written down here by
hand, event by event, from the program's rules: which pair is accepted or refused with
which message, where a retry message comes, which vertex the search names
and which cycle it lists. The texts are the program's own. For
each mistaken program, the sessions its mistake changes are written down
again the way that mistake plays out. This script then checks that

  - the hand-written transcripts of a correct program are what
    directed-cycles writes (so the sessions below are the catalogue's);
  - each program writes its hand-written transcript, with its exit status,
    on every session where its mistake shows;
  - each program differs from directed-cycles on exactly the sessions
    where its hand-written transcript does: a mistaken program where its
    mistake shows, a conforming one where it takes an open choice
    (written down by hand too) differently.

usage: hand_check.py DIRECTED_CYCLES [CXX [PYTHON]]
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# The program's texts.
TITLE = "Directed Graphs - Finding Directed Cycles (Solution) \n"
COUNT_PROMPT = " How many nodes do you want in your graph(ex: 5)? "
INSTRUCTIONS = ("Enter pairs of ids, or any negative pair of values when done entering pairs\n"
                "You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n")
RETRY = "That's not an integer - please try again: "
SEARCH = "\nReady to perform cycle search?\n"
DAG = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n"
HEADING = "\nAdjacencies: All Vertices and their respective adj lists:\n"


def note(largest):
    return "NOTE: All vertex IDs must be from zero to %d (inclusive)\n" % largest


def prompt(largest):
    return ("\nEnter 2 vertex IDs (an edge pair), each between 0 and %d (separated by a space, then return): "
            % largest)


def out_of_bounds(va, vb, largest):
    return "AddEdge: edge %d, %dis out of bounds 0, %d. Abort.\n" % (va, vb, largest)


def self_loop(v):
    return "AddEdge: edge %d, %dis a self-referencing loop. Abort.\n" % (v, v)


def duplicate(first, second, third):
    return "addAdj(): duplicate adjacency %d already exists for %d. Ignorning add for %d\n" % (first, second,
                                                                                               third)


def found(v):
    return "dfs(): vertex %d is a repeat - cycle found!\n" % v


def cycle(ids):
    return ("This graph is not a DAG\n... because I found least one cycle: \n" + "".join("%d, " % i for i in ids)
            + "\n")


class Way:
    """How a program writes what the events say: the flags of the
    mistakes that change only the wording of a line."""

    def __init__(self, largest_as_count=False, separator_dropped=False, duplicate_swapped=False,
                 found_names_vid=False, prepended=False):
        self.largest_as_count = largest_as_count
        self.separator_dropped = separator_dropped
        self.duplicate_swapped = duplicate_swapped
        self.found_names_vid = found_names_vid
        self.prepended = prepended


def render(events, way):
    """The transcript of the events (a list of tuples), written way's way.
    The lists are kept only to be printed: which pair is accepted is the
    event's, written by hand."""
    text = []
    n = None
    lists = []

    def largest():
        return n if way.largest_as_count else n - 1

    def listing():
        text.append(HEADING)
        for i, ids in enumerate(lists):
            if way.separator_dropped:
                text.append("%d-> %s\n" % (i, ", ".join(str(v) for v in ids)))
            else:
                text.append("%d-> %s\n" % (i, "".join("%d, " % v for v in ids)))

    for event in events:
        kind, args = event[0], event[1:]
        if kind == "start":  # the title, the count read, the NOTE line
            n = args[0]
            lists = [[] for _ in range(max(n, 0))]
            text.append(TITLE + COUNT_PROMPT + note(largest()))
        elif kind == "instructions":
            text.append(INSTRUCTIONS)
        elif kind == "prompt":
            text.append(prompt(largest()))
        elif kind == "retry":
            text.append(RETRY)
        elif kind == "accept":
            va, vb = args
            if way.prepended:
                lists[va].insert(0, vb)
            else:
                lists[va].append(vb)
            listing()
        elif kind == "bounds":
            text.append(out_of_bounds(args[0], args[1], largest()))
            listing()
        elif kind == "loop":
            text.append(self_loop(args[0]))
            listing()
        elif kind == "duplicate":  # va, vb
            va, vb = args
            text.append(duplicate(va, vb, vb) if way.duplicate_swapped else duplicate(vb, va, vb))
            listing()
        elif kind == "search":
            text.append(SEARCH)
        elif kind == "found":  # w, vid
            w, vid = args
            text.append(found(vid if way.found_names_vid else w))
        elif kind == "cycle":
            text.append(cycle(args[0]))
        elif kind == "dag":
            text.append(DAG)
        elif kind == "text":
            text.append(args[0])
        else:
            raise ValueError(kind)
    return "".join(text)


def entry(n, *passes):
    """start, instructions, then a prompt before each pass of entry (each
    pass a list of events) and one more for the pass that ends entry."""
    events = [("start", n), ("instructions",)]
    for one in passes:
        events.append(("prompt",))
        events += one
    events.append(("prompt",))
    return events


def accept(va, vb):
    return [("accept", va, vb)]


def chain(count, closed):
    pairs = [accept(i, i + 1) for i in range(count - 1)]
    if closed:
        pairs.append(accept(count - 1, 0))
    return pairs


def path_input(count, closed):
    text = "%d\n" % count + "".join("%d %d\n" % (i, i + 1) for i in range(count - 1))
    if closed:
        text += "%d 0\n" % (count - 1)
    return text + "-1 -1\n"


SEARCH_DAG = [("search",), ("dag",)]


def search_cycle(w, vid, ids):
    return [("search",), ("found", w, vid), ("cycle", ids)]


# Each catalogue session: its input, and the events of a correct program
# that ends entry at the end of input, as directed-cycles does.
SESSIONS = {
    "no-vertices": ("0\n0 0\n1 2\n-1 -1\n",
                    entry(0, [("bounds", 0, 0)], [("bounds", 1, 2)]) + SEARCH_DAG),
    "one-vertex": ("1\n0 0\n0 1\n-1 -1\n",
                   entry(1, [("loop", 0)], [("bounds", 0, 1)]) + SEARCH_DAG),
    "negative-count": ("-3\n0 1\n-1 -1\n",
                       [("start", -3), ("text", "Graph: vertex count -3 is negative. Abort.\n")]),
    "non-integer-count": ("five\n0 1\n-1 -1\n",
                          entry(0, [("retry",), ("bounds", 0, 1)]) + SEARCH_DAG),
    "hint-graph": ("5\n0 1  1 2  2 3  3 4  4 2 -1 -1\n",
                   entry(5, accept(0, 1), accept(1, 2), accept(2, 3), accept(3, 4), accept(4, 2))
                   + search_cycle(2, 4, [2, 3, 4, 2])),
    "id-equal-to-count": ("5\n0 1\n0 5\n5 1\n1 2\n-1 -1\n",
                          entry(5, accept(0, 1), [("bounds", 0, 5)], [("bounds", 5, 1)], accept(1, 2))
                          + SEARCH_DAG),
    "id-beyond-count": ("5\n0 1\n7 7\n3 9\n1 2\n-1 -1\n",
                        entry(5, accept(0, 1), [("bounds", 7, 7)], [("bounds", 3, 9)], accept(1, 2)) + SEARCH_DAG),
    "largest-id": ("5\n0 4\n4 3\n3 0\n-1 -1\n",
                   entry(5, accept(0, 4), accept(4, 3), accept(3, 0)) + search_cycle(0, 3, [0, 4, 3, 0])),
    "self-loop": ("5\n0 1\n3 3\n1 2\n-1 -1\n",
                  entry(5, accept(0, 1), [("loop", 3)], accept(1, 2)) + SEARCH_DAG),
    "duplicate": ("5\n0 1\n1 2\n0 1\n2 0\n-1 -1\n",
                  entry(5, accept(0, 1), accept(1, 2), [("duplicate", 0, 1)], accept(2, 0))
                  + search_cycle(0, 2, [0, 1, 2, 0])),
    "negative-first-id": ("5\n0 1\n1 0\n-1 7\n2 3\n-1 -1\n",
                          entry(5, accept(0, 1), accept(1, 0)) + search_cycle(0, 1, [0, 1, 0])),
    "negative-second-id": ("5\n0 1\n3 -1\n1 0\n-1 -1\n", entry(5, accept(0, 1)) + SEARCH_DAG),
    "non-integer-in-pair": ("4\n0 1\n1 x\n2\n2 0\n-1 -1\n",
                            entry(4, accept(0, 1), [("retry",)] + accept(1, 2), accept(2, 0))
                            + search_cycle(0, 2, [0, 1, 2, 0])),
    "digits-then-letters": ("4\n0 1\n1 2abc 3 0\n2 0\n-1 -1\n",
                            entry(4, accept(0, 1), accept(1, 2), [("retry",)] + accept(2, 0))
                            + search_cycle(0, 2, [0, 1, 2, 0])),
    "empty-input": ("", entry(5) + SEARCH_DAG),
    "end-after-count": ("5\n", entry(5) + SEARCH_DAG),
    "end-in-pair": ("5\n0 1\n1 2\n2", entry(5, accept(0, 1), accept(1, 2)) + SEARCH_DAG),
    "pairs-one-per-line": ("4\n0 1\n1 2\n2 3\n3 1\n-1 -1\n",
                           entry(4, accept(0, 1), accept(1, 2), accept(2, 3), accept(3, 1))
                           + search_cycle(1, 3, [1, 2, 3, 1])),
    "pairs-on-one-line": ("6\n0 1  1 2  2 0  3 4  4 5  5 3  0 3 -1 -1\n",
                          entry(6, accept(0, 1), accept(1, 2), accept(2, 0), accept(3, 4), accept(4, 5),
                                accept(5, 3), accept(0, 3)) + search_cycle(0, 2, [0, 1, 2, 0])),
    "two-disjoint-cycles": ("4\n0 1\n1 0\n2 3\n3 2\n-1 -1\n",
                            entry(4, accept(0, 1), accept(1, 0), accept(2, 3), accept(3, 2))
                            + search_cycle(0, 1, [0, 1, 0])),
    "cross-edge": ("3\n0 1\n0 2\n2 1\n-1 -1\n", entry(3, accept(0, 1), accept(0, 2), accept(2, 1)) + SEARCH_DAG),
    "later-root": ("5\n0 1\n2 3\n3 4\n4 2\n-1 -1\n",
                   entry(5, accept(0, 1), accept(2, 3), accept(3, 4), accept(4, 2)) + search_cycle(2, 4, [2, 3, 4, 2])),
    "list-order": ("5\n0 3\n0 1\n0 2\n1 4\n2 0\n3 4\n-1 -1\n",
                   entry(5, accept(0, 3), accept(0, 1), accept(0, 2), accept(1, 4), accept(2, 0), accept(3, 4))
                   + search_cycle(0, 2, [0, 2, 0])),
    "many-back-edges": ("6\n0 1\n1 2\n2 0\n2 3\n3 1\n3 4\n4 5\n5 3\n-1 -1\n",
                        entry(6, accept(0, 1), accept(1, 2), accept(2, 0), accept(2, 3), accept(3, 1), accept(3, 4),
                              accept(4, 5), accept(5, 3)) + search_cycle(0, 2, [0, 1, 2, 0])),
    "long-chain": (path_input(300, False), entry(300, *chain(300, False)) + SEARCH_DAG),
    "deepest-path": (path_input(2000, True),
                     entry(2000, *chain(2000, True)) + search_cycle(0, 1999, list(range(2000)) + [0])),
}


def replace_search(name, events):
    """The session's events up to its search, then the events given."""
    base = SESSIONS[name][1]
    return base[:base.index(("search",))] + events


def upto_prompt(name, count):
    """The session's events up to and including its count-th prompt."""
    base = SESSIONS[name][1]
    cut = [k for k, e in enumerate(base) if e == ("prompt",)][count - 1]
    return base[:cut + 1]


EOF_AT_ONCE = {  # the end of input stops the program at once
    "empty-input": (upto_prompt("empty-input", 1), 0),
    "end-after-count": (upto_prompt("end-after-count", 1), 0),
    "end-in-pair": (upto_prompt("end-in-pair", 3), 0),
}
END_LINE = [("text", "end of input\n")]
GOES_ON_NEGATIVE = ([("start", -3), ("instructions",), ("prompt",), ("bounds", 0, 1), ("prompt",)] + SEARCH_DAG, 0)

# Each program: its file, how it writes, and {session: (events, status)}
# for the sessions where it does not write what directed-cycles writes.
PROGRAMS = [
    ("conforming_goes_on.cpp", Way(), dict(EOF_AT_ONCE, **{"negative-count": GOES_ON_NEGATIVE})),
    ("conforming_explicit_stack.cpp", Way(), {
        "empty-input": ([("text", TITLE + COUNT_PROMPT + "end of input\n")], 0),
        "end-after-count": (upto_prompt("end-after-count", 1) + END_LINE, 0),
        "end-in-pair": (upto_prompt("end-in-pair", 3) + END_LINE, 0),
        "negative-count": ([("start", -3), ("text", "A graph cannot have -3 vertices.\n")], 1),
    }),
    ("conforming.py", Way(), {"negative-count": ([("start", -3)], 1)}),
    ("conforming_recursive.py", Way(), {
        "empty-input": ([("text", TITLE + COUNT_PROMPT)], 0),
        "end-after-count": EOF_AT_ONCE["end-after-count"],
        "end-in-pair": EOF_AT_ONCE["end-in-pair"],
        "negative-count": GOES_ON_NEGATIVE,
    }),
    ("roots_from_zero.cpp", Way(), {
        "no-vertices": (replace_search("no-vertices", [("search",), (
            "text", "dfs(): vertex 0 is out of bounds 0, -1. Abort.\n"), ("dag",)]), 0),
        "non-integer-count": (replace_search("non-integer-count", [("search",), (
            "text", "dfs(): vertex 0 is out of bounds 0, -1. Abort.\n"), ("dag",)]), 0),
        "later-root": (replace_search("later-root", SEARCH_DAG), 0),
    }),
    ("retry_drops_one_character.cpp", Way(), {
        # five: f, i, v and e are dropped one by one, each with a retry.
        "non-integer-count": (entry(0, [("retry",)] * 4 + [("bounds", 0, 1)]) + SEARCH_DAG, 0),
        # abc: a, b and c dropped one by one; the pair read is 3 0, and the
        # line after it is a pair of its own.
        "digits-then-letters": (entry(4, accept(0, 1), accept(1, 2), [("retry",)] * 3 + accept(3, 0), accept(2, 0))
                                + search_cycle(0, 2, [0, 1, 2, 0]), 0),
    }),
    ("self_loop_before_bounds.cpp", Way(), {
        "no-vertices": (entry(0, [("loop", 0)], [("bounds", 1, 2)]) + SEARCH_DAG, 0),
        "id-beyond-count": (entry(5, accept(0, 1), [("loop", 7)], [("bounds", 3, 9)], accept(1, 2)) + SEARCH_DAG, 0),
    }),
    ("roots_from_highest.cpp", Way(), {
        "hint-graph": (replace_search("hint-graph", search_cycle(4, 3, [4, 2, 3, 4])), 0),
        "largest-id": (replace_search("largest-id", search_cycle(4, 0, [4, 3, 0, 4])), 0),
        "duplicate": (replace_search("duplicate", search_cycle(2, 1, [2, 0, 1, 2])), 0),
        "negative-first-id": (replace_search("negative-first-id", search_cycle(1, 0, [1, 0, 1])), 0),
        "non-integer-in-pair": (replace_search("non-integer-in-pair", search_cycle(2, 1, [2, 0, 1, 2])), 0),
        "digits-then-letters": (replace_search("digits-then-letters", search_cycle(2, 1, [2, 0, 1, 2])), 0),
        "pairs-one-per-line": (replace_search("pairs-one-per-line", search_cycle(3, 2, [3, 1, 2, 3])), 0),
        "pairs-on-one-line": (replace_search("pairs-on-one-line", search_cycle(5, 4, [5, 3, 4, 5])), 0),
        "two-disjoint-cycles": (replace_search("two-disjoint-cycles", search_cycle(3, 2, [3, 2, 3])), 0),
        "later-root": (replace_search("later-root", search_cycle(4, 3, [4, 2, 3, 4])), 0),
        "list-order": (replace_search("list-order", search_cycle(2, 0, [2, 0, 2])), 0),
        "many-back-edges": (replace_search("many-back-edges", search_cycle(1, 0, [1, 2, 0, 1])), 0),
        "deepest-path": (replace_search("deepest-path", search_cycle(1999, 1998, [1999] + list(range(1999))
                                                                     + [1999])), 0),
    }),
    ("lists_prepended_cycle_reversed.cpp", Way(prepended=True), {
        # every cycle printed from the bottom of its stack; the search
        # follows the lists in their reversed order
        "hint-graph": (replace_search("hint-graph", search_cycle(2, 4, [2, 4, 3, 2])), 0),
        "largest-id": (replace_search("largest-id", search_cycle(0, 3, [0, 3, 4, 0])), 0),
        "duplicate": (replace_search("duplicate", search_cycle(0, 2, [0, 2, 1, 0])), 0),
        "non-integer-in-pair": (replace_search("non-integer-in-pair", search_cycle(0, 2, [0, 2, 1, 0])), 0),
        "digits-then-letters": (replace_search("digits-then-letters", search_cycle(0, 2, [0, 2, 1, 0])), 0),
        "pairs-one-per-line": (replace_search("pairs-one-per-line", search_cycle(1, 3, [1, 3, 2, 1])), 0),
        "pairs-on-one-line": (replace_search("pairs-on-one-line", search_cycle(3, 5, [3, 5, 4, 3])), 0),
        "cross-edge": (SESSIONS["cross-edge"][1], 0),  # 0's list reads 2, 1
        "later-root": (replace_search("later-root", search_cycle(2, 4, [2, 4, 3, 2])), 0),
        "list-order": (SESSIONS["list-order"][1], 0),  # 0's list reads 2, 1, 3; the cycle is 0, 2, 0 still
        "many-back-edges": (replace_search("many-back-edges", search_cycle(3, 5, [3, 5, 4, 3])), 0),
        "deepest-path": (replace_search("deepest-path", search_cycle(0, 1999, [0] + list(range(1999, 0, -1))
                                                                     + [0])), 0),
    }),
    ("listing_last_separator_dropped.py", Way(separator_dropped=True), "every session with a non-empty list"),
    ("duplicate_ids_swapped.py", Way(duplicate_swapped=True), {"duplicate": (SESSIONS["duplicate"][1], 0)}),
    ("crash_on_no_vertices.py", Way(), {
        "no-vertices": ([("start", 0)], 1),
        "non-integer-count": ([("start", 0)], 1),
    }),
    ("largest_id_shown_as_count.py", Way(largest_as_count=True), "every session"),
    ("cycle_found_names_vid.py", Way(found_names_vid=True), "every session with a cycle"),
]


def main():
    reference = sys.argv[1]
    cxx = sys.argv[2] if len(sys.argv) > 2 else "c++"
    python = sys.argv[3] if len(sys.argv) > 3 else sys.executable
    failures = []
    with tempfile.TemporaryDirectory() as temp:
        # The hand-written events of a correct program against directed-cycles.
        reference_out = {}
        for name, (data, events) in SESSIONS.items():
            done = subprocess.run([reference], input=data.encode(), capture_output=True)
            reference_out[name] = (done.stdout.decode(), done.returncode)
            want = (render(events, Way()), 1 if name == "negative-count" else 0)
            if reference_out[name] != want:
                failures.append("directed-cycles, %s: not as written by hand" % name)
        for file, way, changed in PROGRAMS:
            path = os.path.join(HERE, file)
            if file.endswith(".cpp"):
                binary = os.path.join(temp, file[:-4])
                subprocess.run([cxx, "-std=c++17", "-O2", "-Wall", "-Wextra", "-Werror", "-o", binary, path],
                               check=True)
                command = [binary]
            else:
                command = [python, path]
            differ = []
            predicted = []
            for name, (data, events) in SESSIONS.items():
                done = subprocess.run(command, input=data.encode(), capture_output=True, timeout=60)
                got = (done.stdout.decode(), done.returncode)
                if isinstance(changed, dict):
                    want_events, status = changed.get(name, (events, reference_out[name][1]))
                else:
                    want_events, status = events, reference_out[name][1]
                want = (render(want_events, way), status)
                if want != reference_out[name]:
                    predicted.append(name)
                if got != want:
                    failures.append("%s, %s: not as written by hand" % (file, name))
                if got != reference_out[name]:
                    differ.append(name)
            if differ != predicted:
                failures.append("%s: differs from directed-cycles on %s, not %s" % (file, differ, predicted))
            print("%-36s differs on %2d sessions: %s" % (file, len(differ), " ".join(sorted(differ))))
    for failure in failures:
        print("FAIL:", failure)
    print("all as written by hand" if not failures else "%d checks failed" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
