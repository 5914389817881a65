#!/usr/bin/env python3
"""Prints what an SVG that Graphviz wrote shows, leaving out what depends on
Graphviz's version and on the fonts: every graph, cluster, node and edge
group with its class, its title, its texts and the look of its strokes and
fills, one line each and sorted, without coordinates, sizes, ids or
comments. Two layouts of one drawing print the same.

usage: svg_meaning.py FILE.svg
"""
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
SHAPES = ("ellipse", "polygon", "path", "polyline")


def number(value):
    """"2" and "2.0" alike."""
    try:
        return "%g" % float(value)
    except (TypeError, ValueError):
        return value


def meaning(root):
    lines = []
    for g in root.iter(SVG + "g"):
        kind = g.get("class")
        if kind is None:
            continue
        title = g.find(SVG + "title")
        texts = sorted("".join(t.itertext()) + " in " + t.get("fill", "black") for t in g.findall(SVG + "text"))
        looks = sorted({"%s fill %s stroke %s width %s%s" % (
            shape.tag[len(SVG):], shape.get("fill", "black"), shape.get("stroke", "none"),
            number(shape.get("stroke-width", "1")),
            " dashes " + shape.get("stroke-dasharray") if shape.get("stroke-dasharray") else "")
            for shape in g if shape.tag[len(SVG):] in SHAPES})
        lines.append("%s %r: %s; %s" % (kind, title.text if title is not None else None, texts, looks))
    return sorted(lines)


def main():
    for line in meaning(ET.parse(sys.argv[1]).getroot()):
        print(line)


if __name__ == "__main__":
    main()
