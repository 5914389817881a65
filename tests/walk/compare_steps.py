#!/usr/bin/env python3
"""Runs generated sessions through directed-cycles and directed-cycles-dot
--steps, and reads the whole walkthrough back against the model of entry
and of the search run step by step (walk_model.walk, worked out from the
input, the model the page's test reads back against too): every
numbered line must be the model's step, in its order, at the model's line
of the program, with a sentence of its action naming its vertices, the
model's changes in the program's names and, where the calls changed, the
model's stack of dfs calls; the lists before the search, the arrays at its
end and the summary must be the model's too.

usage: compare_steps.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT [COUNT] [SEED]
"""
import functools
import os
import random
import re
import sys

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "model"))
sys.path.insert(0, here)
import parts  # noqa: E402
import random_graphs  # noqa: E402
import walk_model  # noqa: E402

RETRY = "\"That's not an integer - please try again: \" printed"


def ids(values):
    return ", ".join(map(str, values)) if values else "none"


# In a rule: other words may come between, the sentence ends.
ANY, END = [object()], [object()]
NUMBERED = re.compile(r"\d+\. ")
STEP_LINE = re.compile(r"(\d+)\. \[([^]]+)\] (.*?)(?: Changes: (.*?)\.)?(?: Calls: (.*)\.)?$")
LABEL = re.compile(r"\[([^]]+)\]")


@functools.lru_cache(maxsize=None)
def pattern(text):
    """A compiled pattern, kept: there are only a few of each kind."""
    return re.compile(text)


def tells(rule, sentence):
    """Whether the sentence says what the rule does: a compiled pattern, or
    a list of texts, each to be found after the one before, ANY where other
    words may come between and END where the sentence must end. (The
    sentences are worked out from the values of each step: as patterns
    each would be compiled anew.)"""
    if isinstance(rule, re.Pattern):
        return rule.search(sentence) is not None
    chunks, at = [""], 0
    for piece in rule:
        if piece is ANY[0]:
            chunks.append("")
        elif piece is not END[0]:
            chunks[-1] += piece
    for chunk in chunks[:-1]:
        found = sentence.find(chunk, at)
        if found < 0:
            return False
        at = found + len(chunk)
    if rule[-1:] == END:
        return sentence.endswith(chunks[-1]) and len(sentence) - len(chunks[-1]) >= at
    return sentence.find(chunks[-1], at) >= 0


def shown(rule):
    """The rule as a pattern, for a message."""
    return rule.pattern if isinstance(rule, re.Pattern) else "".join(
        ".*" if p is ANY[0] else "$" if p is END[0] else re.escape(p) for p in rule)


def sentence_rule(step, n, lists):
    """What the sentence of this step must say: its action, in the
    program's terms, with its vertices; as for tells()."""
    v, o, k = step["vertex"], step["other"], step["entry"]
    a = step["action"]
    e = lambda text: [text]  # noqa: E731
    if a == "countRead":
        return e("main reads N = %d" % n) + ANY + e("builds g = Graph(%d, true)" % n)
    if a == "pairAdded":
        return e("x = %d, y = %d: addEdge appends %d to %d's list" % (v, o, o, v))
    if a == "pairOutOfBounds":
        bounds = "an id is not from 0 to %d" % (n - 1) if n > 0 else "g has no vertex"
        return e("x = %d, y = %d: addEdge refuses it, %s: \"AddEdge: edge %d, %dis out of bounds 0, %d. Abort.\"" % (
            v, o, bounds, v, o, n - 1))
    if a == "pairSelfLoop":
        return e("x = %d, y = %d: addEdge refuses it as a self loop: \"AddEdge: edge %d, %dis a self-referencing "
                 "loop. Abort.\"" % (v, o, o, o))
    if a == "pairDuplicate":
        return e("x = %d, y = %d: addAdj refuses it, %d is already in %d's list: \"addAdj(): duplicate adjacency %d "
                 "already exists for %d. Ignorning add for %d\"" % (v, o, o, v, o, v, o))
    if a == "entryEnded":
        return e("a negative id (or the end of input) leaves the entry loop.")
    if a == "searchAnnounced":
        return e('main prints "Ready to perform cycle search?"')
    if a == "arraysCleared":
        return e("DirectedCycle(&g): cycleFound empty")
    if a == "rootTaken":
        return e("Root loop, vid = %d: wasVisited[%d] is false, so dfs(g, %d) is called" % (v, v, v)) + (
            e(", though hasCycle() is already true.") if step["hasCycle"] else ["."]) + END
    if a == "rootPassed":
        return e("Root loop, vid = %d: wasVisited[%d] is true, so dfs is not called." % (v, v))
    if a == "rootsDone":
        return e("Root loop, vid = %d: not below g->vertexCount()" % n)
    if a == "entered":
        by = "as a root" if o < 0 else "by dfs(g, %d)" % o
        after = []
        if step["hasCycle"]:
            after = e(" Its list is empty, so the loop of dfs 5 does not run." if not lists[v] else
                      " hasCycle() is true, so it will return at dfs 5a before its first entry.")
        return e("dfs(g, %d) called %s, dfs 1-4:" % (v, by)) + ANY + e("vList = %d's list: %s." % (
            v, ", ".join(map(str, lists[v])) or "empty")) + after + END
    if a in ("treeEdge", "finishedEdge", "cycleEdge"):
        edge = e("dfs(g, %d), dfs 5, entry %d of %d (w = %d): 5a. hasCycle() is false; " % (
            v, k + 1, len(lists[v]), o))
    if a == "treeEdge":
        return edge + e("5b. wasVisited[%d] is false, so fromVertex[%d] = %d" % (o, o, v))
    if a == "finishedEdge":
        return edge + e("5d. wasVisited[%d] is true and onStack[%d] is false" % (o, o))
    if a == "cycleEdge":
        return edge + e("5c. wasVisited[%d] and onStack[%d] are true: the edge %d to %d closes a cycle, and dfs "
                        "prints \"dfs(): vertex %d is a repeat - cycle found!\"." % (o, o, v, o, o))
    if a == "cyclePush":
        return pattern(r"(push w = %d onto cycleFound|x = .* = %d, not w = \d+: push %d\.|x = .* = %d = w: the loop "
                       r"ends; push w = %d again)" % (o, o, o, o, o))
    if a == "returnedAtStop":
        return e("dfs(g, %d), dfs 5a before entry %d of %d: hasCycle() is true, so it returns at once; onStack[%d] "
                 "stays true" % (v, k + 1, len(lists[v]), v))
    if a == "left":
        return e("dfs(g, %d): " % v) + ANY + e("so dfs 6: onStack[%d] = false, and it returns." % v)
    if a == "copied":
        return e("main: copyStack = dc.getCycle(), a copy of cycleFound")
    if a == "notDagPrinted":
        return e('main prints "%s".' % step["output"][-1])
    if a == "popped":
        return e("copyStack is not empty: main prints its top, %d, and \", \", then pops it" % o)
    if a == "lineEnded":
        return e('copyStack is empty: the loop ends and main ends the line "%s"' % step["output"][-1])
    if a == "dagPrinted":
        return e('dc.hasCycle() is false, so main prints "%s".' % walk_model.DAG_LINE)
    return ["no such action " + a]


def calls_text(frames):
    if not frames:
        return "none"

    def frame(f):
        return "dfs(g, %d)" % f[0] + ("" if f[1] is None else " at entry %d" % (f[1] + 1))
    if len(frames) > 12:
        return frame(frames[0]) + ", ... %d more, " % (len(frames) - 11) + ", ".join(map(frame, frames[-10:]))
    return ", ".join(map(frame, frames))


def arrays_text(step):
    n = len(step["wasVisited"])
    if n == 0:
        return "wasVisited, fromVertex and onStack: no entry."
    b = lambda x: "true" if x else "false"  # noqa: E731
    return "wasVisited: %s. fromVertex: %s. onStack: %s." % (
        ", ".join("%d %s" % (v, b(step["wasVisited"][v])) for v in range(n)),
        ", ".join("%d %d" % (v, step["fromVertex"][v]) for v in range(n)),
        ", ".join("%d %s" % (v, b(step["onStack"][v])) for v in range(n)))


def summary(steps, lists):
    """The summary's lines as the model's steps give them."""
    actions = [s["action"] for s in steps]
    stop = actions.index("cycleEdge") if "cycleEdge" in actions else len(steps)
    entered = [s["vertex"] for s in steps if s["action"] == "entered"]
    finished = [s["vertex"] for s in steps if s["action"] == "left"]
    end = [s for s in steps if s["chapter"] == walk_model.SEARCH][-1]
    if stop == len(steps):
        verdict = "Verdict: a DAG, printed at step %d." % len(steps)
    else:
        cycle = end["cycleFound"][::-1]
        verdict = "Verdict: not a DAG; the report prints the cycle %s at steps %d to %d." % (
            ids(cycle), len(steps) - len(cycle), len(steps))
    lines = ["Summary", verdict, "Discovery order (dfs entered them): %s." % ids(entered),
             "Finishing order (dfs 6 reached): %s." % ids(finished)]
    if stop == len(steps):
        lines.append("Topological order, the finishing order reversed: %s." % ids(finished[::-1]))
    else:
        closing = steps[stop]
        lines += ["The cycle: %s, closed at step %d by the edge %d to %d, which printed the cycle-found line; the "
                  "calls then: %s; the path of the search then: %s." % (
                      ids(cycle), stop + 1, closing["vertex"], closing["other"], calls_text(closing["frames"]),
                      ids([f[0] for f in closing["frames"]])),
                  "Entered as roots after the stop: %s." % ids(
                      [s["vertex"] for s in steps[stop:] if s["action"] == "entered"]),
                  "onStack left true at the end: %s." % ids([v for v, on in enumerate(end["onStack"]) if on]),
                  "Only one cycle is reported: once cycleFound is not empty, no edge is examined after the one "
                  "that closed it. After the stop, a dfs with entries of its list left returns at dfs 5a before "
                  "the next (here: %s); one whose list has run out reaches dfs 6 and finishes (here: %s)." % (
                      ids([s["vertex"] for s in steps[stop:] if s["action"] == "returnedAtStop"]),
                      ids([s["vertex"] for s in steps[stop:] if s["action"] == "left"]))]
    examined = {(s["vertex"], s["entry"]) for s in steps
                if s["action"] in ("treeEdge", "finishedEdge", "cycleEdge")}
    never = ["%d to %d" % (v, w) for v in range(len(lists)) for k, w in enumerate(lists[v]) if (v, k) not in examined]
    lines.append("Entries never examined: %s." % ", ".join(never) if never else
                 "Every entry of every list was examined." if any(lists) else
                 "No list has an entry: no edge to examine.")
    return lines


def check(text, data):
    """Returns what differs from the model, or None."""
    n, passes, lists = walk_model.entry_passes(data)
    steps = walk_model.walk(data)
    lines = text.split("\n")
    if lines[-1] != "":
        return "no line end at the end"
    lines.pop()
    edges = sum(map(len, lists))
    cycle = steps[-1]["cycleFound"][::-1]
    head = "The session of directed-cycles step by step: %d %s and %d %s; the search %s." % (
        n, "vertex" if n == 1 else "vertices", edges, "edge" if edges == 1 else "edges",
        "finds the cycle " + ids(cycle) if cycle else "finds no cycle")
    if lines[0] != head:
        return "first line %r, expected %r" % (lines[0], head)
    numbered = [(i, line) for i, line in enumerate(lines) if NUMBERED.match(line)]
    if len(numbered) != len(steps):
        return "%d numbered lines, the model has %d steps" % (len(numbered), len(steps))
    previous = None
    for k, ((i, line), step) in enumerate(zip(numbered, steps)):
        m = STEP_LINE.match(line)
        if not m or int(m[1]) != k + 1:
            return "line %r is not step %d" % (line, k + 1)
        if m[2] != step["label"]:
            return "step %d at [%s], the model at [%s]: %r" % (k + 1, m[2], step["label"], line)
        rule = sentence_rule(step, n, lists)
        if not tells(rule, m[3]):
            return "step %d: %r does not tell %s (%s)" % (k + 1, line, step["action"], shown(rule))
        if (m[4] or "") != ", ".join(step["changes"]):
            return "step %d changes %r, the model %r" % (k + 1, m[4], step["changes"])
        calls = calls_text(step["frames"]) if previous is not None and step["frames"] != previous else None
        if m[5] != calls:
            return "step %d calls %r, the model %r" % (k + 1, m[5], calls)
        previous = step["frames"]
        if step["action"].startswith("pair") or step["action"] == "entryEnded":
            outcome, _, _, retries = passes[k - 1]
            times = "once" if retries == 1 else "%d times" % retries
            if (RETRY in m[3]) != (retries > 0) or (retries and RETRY + " " + times not in m[3]):
                return "step %d: %r, retries %d" % (k + 1, line, retries)
            said = "listing" if outcome == "added" else "message"
            if outcome != "ended" and "input piped, so the pair is known from the %s" % said not in m[3]:
                return "step %d: %r does not say the pair is known from the %s" % (k + 1, line, said)
    # The chapters, the lists before the search, the arrays at its end.
    search_start = next(k for k, s in enumerate(steps) if s["chapter"] == walk_model.SEARCH)
    report_start = next(k for k, s in enumerate(steps) if s["chapter"] == walk_model.REPORT)
    at = numbered[search_start][0]
    want = ["The lists at the end of entry, in their order, as the search reads them:"] + [
        "%d-> %s" % (v, "".join("%d, " % w for w in lists[v])) for v in range(n)] + ["", "The search"]
    if n == 0:
        want = ["The lists at the end of entry: none, g has no vertex.", "", "The search"]
    if lines[at - len(want):at] != want:
        return "before the search %r, expected %r" % (lines[at - len(want):at], want)
    at = numbered[report_start][0]
    want = ["At the end of the search: " + arrays_text(steps[report_start - 1]), "", "The report"]
    if lines[at - 3:at] != want:
        return "before the report %r, expected %r" % (lines[at - 3:at], want)
    if lines[numbered[0][0] - 2:numbered[0][0]] != ["", "Entry"]:
        return "no Entry heading"
    program = lines[4:numbered[0][0] - 2]
    if program[:2] != ["", "The lines of the program, as the steps name them:"] or len(program) != 20 or not {
            s["label"] for s in steps} <= {LABEL.match(line)[1] for line in program[2:]}:
        return "the program's lines %r" % program
    rest = lines[numbered[-1][0] + 1:]
    want = [""] + summary(steps, lists)
    if rest != want:
        return "ends with %r, expected %r" % (rest, want)
    return None


def long_path_input(rng):
    """A path of 13 to 40 vertices in a random order, sometimes closed."""
    n = rng.randint(13, 40)
    order = list(range(n))
    rng.shuffle(order)
    pairs = list(zip(order, order[1:]))
    if rng.random() < 0.5:
        pairs.append((order[-1], order[rng.randrange(n - 1)]))
    return "%d\n" % n + "".join("%d %d\n" % p for p in pairs) + "-1 -1\n"


def with_bad_tokens(rng, text):
    """Now and then a word where a number should be, or one too large."""
    lines = text.split("\n")
    for _ in range(rng.randint(1, 3)):
        at = rng.randrange(1, max(2, len(lines) - 2))
        lines.insert(at, rng.choice(["x", "12abc 3", "99999999999 1", "- 4"]))
    return "\n".join(lines)


def main():
    program, companion = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    cases = []
    for i in range(count):
        if rng.random() < 0.1:
            text = long_path_input(rng)
        else:
            text = random_graphs.graph_input(rng)[0]
            if rng.random() < 0.2:
                text = with_bad_tokens(rng, text)
        if parts.mine(i):
            cases.append((i, text))
    lines = 0
    # The programs walk through the next session while this one is checked.
    started = [random_graphs.Pipeline(program, [companion, "--steps"], text.encode()) for i, text in cases[:1]]
    for k, (i, text) in enumerate(cases):
        if k + 1 < len(cases):
            started.append(random_graphs.Pipeline(program, [companion, "--steps"], cases[k + 1][1].encode()))
        told = started.pop(0).result()
        if told.returncode != 0 or told.stderr:
            sys.exit("session %d: status %d, %s\ninput:\n%s" % (i, told.returncode, told.stderr.decode(), text))
        steps = told.stdout.decode()
        problem = check(steps, text.encode())
        if problem:
            sys.exit("session %d: %s\ninput:\n%s\nwalkthrough:\n%s" % (i, problem, text, steps))
        lines += steps.count("\n")
    checked = len(cases)
    print("%d walkthroughs, %d lines, agree with the model%s" % (checked, lines, parts.told()))


if __name__ == "__main__":
    main()
