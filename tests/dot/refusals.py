#!/usr/bin/env python3
"""The transcripts directed-cycles-dot must refuse, each made by a few edits to
one whole session (cases/three_vertex_cycle.transcript: 0 -> 1 -> 2 -> 0,
the search's cycle 0, 1, 2, 0), with the one line each must get. For every
option given (none, --steps, --svg, --html) the session itself is drawn,
and each damaged one is refused with status 1, its line on standard error
and nothing on standard output.

The session's lines, numbered as the refusals count them:
   1 title                      9 1-> 2,           14 dfs(): vertex 0 is a repeat...
   2 NOTE line (largest id 2)  10 2-> 0,           15 This graph is not a DAG
   3, 4 instructions           11 (empty)          16 ... because I found least one cycle:
   5 (empty)                   12 prompt           17 0, 1, 2, 0,
   6 prompt                    13 Ready to perform cycle search?
   7 Adjacencies: ...
   8 0-> 1,

usage: refusals.py DIRECTED_CYCLES_DOT BASE_TRANSCRIPT [OPTION...]
  an OPTION of "" stands for no option at all
"""
import os
import subprocess
import sys
import tempfile

NOTE = " How many nodes do you want in your graph(ex: 5)? NOTE: All vertex IDs must be from zero to %s (inclusive)"
DAG = "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)"
LISTING = ["", "Adjacencies: All Vertices and their respective adj lists:", "0-> 1, ", "1-> 2, ", "2-> 0, "]
ENDS = "the last session, from line 2, did not finish: "

# name, edits, the refusal. The edits map a line number to the text that
# replaces the line (bytes where they are not text), None to delete it;
# "after" is a list of lines to append, "cut" the last line kept.
CASES = [
    # The NOTE line, which starts the session.
    ("no_note_line", {2: " How many nodes do you want in your graph(ex: 5)? "},
     "no NOTE line: this is not what directed-cycles printed"),
    ("note_line_out_of_shape", {2: NOTE % "2x"},
     'line 2: NOTE line out of shape: " How many nodes do you want in your graph(ex: 5)? NOTE: All "'
     " and 46 bytes more"),
    ("too_many_vertices", {2: NOTE % "2147483645"},
     "line 2: the NOTE line announces 2147483646 vertices; a drawing holds at most 100000"),
    # The listing.
    ("listing_line_out_of_shape", {8: "0-> 1 "}, 'line 8: listing line out of shape: "0-> 1 "'),
    ("id_at_vertex_count_in_listing", {8: "0-> 3, "}, 'line 8: listing line out of shape: "0-> 3, "'),
    ("id_with_leading_zero_in_listing", {8: "0-> 01, "}, 'line 8: listing line out of shape: "0-> 01, "'),
    ("unit_separator_in_listing", {8: "0-> \x1f ~\x7f"},
     'line 8: listing line out of shape: "0-> \\x1f ~\\x7f"'),
    ("listing_line_with_control_bytes", {8: b"0-> 1,\r\x00\x01\x7f\xff" + b"7" * 200},
     'line 8: listing line out of shape: "0-> 1,\\x0d\\x00\\x01\\x7f\\xff' + "7" * 49 + '" and 151 bytes more'),
    ("vertex_lists_an_id_twice", {8: "0-> 1, 2, 1, "}, 'line 8: vertex 0 lists 1 twice: "0-> 1, 2, 1, "'),
    ("vertex_lists_itself", {9: "1-> 1, "}, 'line 9: vertex 1 lists itself: "1-> 1, "'),
    ("listing_shorter_than_note", {10: None},
     'line 10: the listing ends after 2 of the 3 vertices the NOTE line announces: ""'),
    # A session cut short.
    ("ends_inside_listing", {"cut": 9}, ENDS + "the transcript ends inside a listing"),
    ("no_report", {"cut": 10}, ENDS + "the transcript ends before its report"),
    ("ends_inside_report", {"cut": 16}, ENDS + "the transcript ends inside the report"),
    # The report.
    ("cycle_intro_missing", {16: None},
     'line 16: expected "... because I found least one cycle: ": "0, 1, 2, 0, "'),
    ("cycle_not_closed", {17: "0, 1, 2, "}, 'line 17: cycle line out of shape: "0, 1, 2, "'),
    ("id_at_vertex_count_in_cycle", {17: "0, 3, 0, "}, 'line 17: cycle line out of shape: "0, 3, 0, "'),
    ("id_with_leading_zero_in_cycle", {17: "0, 01, 2, 0, "},
     'line 17: cycle line out of shape: "0, 01, 2, 0, "'),
    ("cycle_edge_not_listed", {10: "2-> "},
     'line 17: the cycle\'s edge 2 -> 0 is not in the last listing: "0, 1, 2, 0, "'),
    ("cycle_passes_a_vertex_twice", {9: "1-> 2, 0, ", 10: "2-> 0, 1, ", 17: "0, 1, 2, 1, 0, "},
     'line 17: the cycle passes 1 twice: "0, 1, 2, 1, 0, "'),
    ("dag_report_of_a_cyclic_listing", {14: None, 15: None, 16: None, 17: DAG},
     "the report does not fit the last listing: its search finds the cycle 0, 1, 2, 0, where the report"
     " has no cycle"),
    ("second_report", {"after": [DAG]},
     'line 18: a second report: "This graph does not have any cycles... so it IS a DAG (direc"'
     " and 18 bytes more"),
    ("listing_after_report", {"after": LISTING},
     'line 19: a listing after the report: "Adjacencies: All Vertices and their respective adj lists:"'),
]


def edited(base, edits):
    lines = base.split(b"\n")[:-1]
    after = [line.encode() for line in edits.get("after", [])]
    kept = []
    for number, line in enumerate(lines, 1):
        if number in edits:
            line = edits[number]
            if line is None:
                continue
            line = line if isinstance(line, bytes) else line.encode("latin-1")
        kept.append(line)
        if number == edits.get("cut"):
            break
    return b"".join(line + b"\n" for line in kept + after)


def run(program, option, transcript, scratch):
    path = os.path.join(scratch, "transcript")
    with open(path, "wb") as out:
        out.write(transcript)
    with open(path, "rb") as given:
        return subprocess.run([program] + ([option] if option else []), stdin=given,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


def main():
    program, base_path = sys.argv[1], sys.argv[2]
    options = sys.argv[3:] or [""]
    with open(base_path, "rb") as given:
        base = given.read()
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        for option in options:
            shown = option or "no option"
            done = run(program, option, base, scratch)
            if done.returncode != 0 or done.stderr or not done.stdout:
                faults.append("%s: the session itself: status %d, %r" % (shown, done.returncode, done.stderr))
            for name, edits, refusal in CASES:
                done = run(program, option, edited(base, edits), scratch)
                want = b"directed-cycles-dot: " + refusal.encode() + b"\n"
                if done.returncode != 1 or done.stdout or done.stderr != want:
                    faults.append("%s, %s: status %d, %d bytes out, standard error %r where %r was due"
                                  % (shown, name, done.returncode, len(done.stdout), done.stderr, want))
    for fault in faults:
        print(fault)
    if not faults:
        print("%d refusals, each under %s" % (len(CASES), ", ".join(o or "no option" for o in options)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
