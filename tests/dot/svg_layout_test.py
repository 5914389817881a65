#!/usr/bin/env python3
"""directed-cycles-dot --svg on drawings too large for dot's layered
layout: laid out by sfdp, every vertex and edge of the drawing in the SVG
with its classes, and neither a box nor the legend; its components packed
as an array, in rows and columns; and a drawing too large for either
refused with one line, the output file left as it was.

usage: svg_layout_test.py DIRECTED_CYCLES DIRECTED_CYCLES_DOT
"""
import math
import os
import random
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import drawing_model  # noqa: E402
import parts  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
# Guards against a hang: a sanitized sfdp layout of 2000 vertices, beside
# other tests on a loaded machine, takes over a minute, and so does reading
# a transcript of 200 MB.
LAYOUT_TIMEOUT = 600


def session(program, n, pairs):
    text = "%d\n%s -1 -1\n" % (n, "  ".join("%d %d" % p for p in pairs))
    return subprocess.run([program], input=text.encode(), capture_output=True, timeout=60, check=True).stdout


def random_pairs(rng, n, m):
    """m distinct pairs that the program stores, so m edges."""
    pairs = set()
    while len(pairs) < m:
        a, b = rng.randrange(n), rng.randrange(n)
        if a != b:
            pairs.add((a, b))
    return sorted(pairs, key=lambda p: rng.random())


def check_sfdp(companion, transcript):
    """None, or what is wrong with the --svg of a drawing past dot's limits."""
    dot = subprocess.run([companion], input=transcript, capture_output=True, timeout=60, check=True).stdout.decode()
    svg = subprocess.run([companion, "--svg"], input=transcript, capture_output=True, timeout=LAYOUT_TIMEOUT)
    if svg.returncode != 0 or svg.stderr:
        return "status %d: %s" % (svg.returncode, svg.stderr.decode())
    _, nodes, edges, _ = drawing_model.parse_dot(dot)
    want = {v: set(a.get("class", "").split()) | {"node"} for v, a in nodes.items() if v.isdigit()}
    want.update({"%s->%s" % (t, h): set(a["class"].split()) | {"edge"} for t, h, a in edges if t.isdigit()})
    got = {}
    for g in ET.fromstring(svg.stdout).iter(SVG + "g"):
        classes = g.get("class", "").split()
        title = g.find(SVG + "title")
        if "cluster" in classes or "legend" in classes:
            return "a box or the legend is drawn: %s" % (title.text if title is not None else classes)
        if classes[:1] in (["node"], ["edge"]) and title.text[0].isdigit():
            got[title.text] = set(classes)
    return None if got == want else "SVG classes %s, expected %s" % (got, want)


def check_array_packing(companion, transcript, n):
    """None, or what is wrong with the packing of n vertices without edges:
    each its own component, packed as an array of ceil(sqrt(n)) columns, as
    many rows as they fill, not scattered as sfdp lays components apart."""
    svg = subprocess.run([companion, "--svg"], input=transcript, capture_output=True, timeout=LAYOUT_TIMEOUT,
                         check=True).stdout
    centres = set()
    for g in ET.fromstring(svg).iter(SVG + "g"):
        title = g.find(SVG + "title")
        if g.get("class", "").split()[:1] == ["node"] and title.text.isdigit():
            e = g.find(SVG + "ellipse")
            centres.add((round(float(e.get("cx")), 1), round(float(e.get("cy")), 1)))
    columns = math.ceil(math.sqrt(n))
    rows = math.ceil(n / columns)
    xs, ys = {x for x, _ in centres}, {y for _, y in centres}
    if len(centres) != n or len(xs) != columns or len(ys) != rows:
        return "%d vertices at %d places in %d columns and %d rows, expected %d columns and %d rows" % (
            n, len(centres), len(xs), len(ys), columns, rows)
    return None


def main():
    program, companion = sys.argv[1], sys.argv[2]
    rng = random.Random(7)
    # Past 150 edges or 200 vertices, up to 2000 and 10000: sfdp.
    for i, (n, m) in enumerate([(40, 151), (60, 300), (201, 0), (300, 900), (2000, 0)]):
        pairs = random_pairs(rng, n, m)
        problem = check_sfdp(companion, session(program, n, pairs)) if parts.mine(i) else None
        if problem:
            sys.exit("%d vertices, %d pairs: %s" % (n, m, problem))

    problem = check_array_packing(companion, session(program, 201, []), 201) if parts.mine(5) else None
    if problem:
        sys.exit("201 vertices without edges: %s" % problem)

    if not parts.mine(6):
        print("sfdp drawings carry their classes%s" % parts.told())
        return
    with tempfile.TemporaryDirectory() as work:
        every = [(a, b) for a in range(101) for b in range(101) if a != b]
        for n, pairs in [(2001, []), (101, every[:10001])]:
            edges = len(pairs)
            # The listings after each of 10001 pairs run to some 200 MB: the
            # transcript goes to a file, read by both runs side by side.
            given = os.path.join(work, "transcript")
            with open(given, "wb") as f:
                text = "%d\n%s -1 -1\n" % (n, "  ".join("%d %d" % p for p in pairs))
                subprocess.run([program], input=text.encode(), stdout=f, timeout=LAYOUT_TIMEOUT, check=True)
            runs = []
            for option in ("--svg", "--html"):
                kept = os.path.join(work, "kept" + option)
                with open(kept, "w") as f:
                    f.write("kept\n")
                with open(given, "rb") as stdin:
                    runs.append((option, kept, subprocess.Popen([companion, option, "-o", kept], stdin=stdin,
                                                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)))
            for option, kept, run in runs:
                out, err = run.communicate(timeout=LAYOUT_TIMEOUT)
                want = ("directed-cycles-dot: the drawing has %d vertices and %d edges, more than can be laid out "
                        "in a few seconds (2000 vertices and 10000 edges); write the DOT drawing and lay it out "
                        "with sfdp\n" % (n, edges))
                if run.returncode != 1 or err.decode() != want or out:
                    sys.exit("%s, %d vertices: status %d, %r" % (option, n, run.returncode, err.decode()))
                with open(kept) as f:
                    if f.read() != "kept\n":
                        sys.exit("%s, %d vertices: the output file was touched" % (option, n))
    print("sfdp drawings carry their classes; the largest are refused%s" % parts.told())


if __name__ == "__main__":
    main()
