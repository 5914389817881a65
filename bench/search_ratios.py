#!/usr/bin/env python3
"""Runs search_bench side by side for both graphs and prints, for every size
and insertion order, the medians and the ratio ours / Boost.

usage: search_ratios.py SEARCH_BENCH [REPETITIONS]
"""
import json
import re
import subprocess
import sys


def main():
    bench = sys.argv[1]
    reps = sys.argv[2] if len(sys.argv) > 2 else "7"
    # Repetitions of all benchmarks interleaved at random, so that the
    # machine's drift in speed falls on both sides alike.
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_repetitions=" + reps,
                          "--benchmark_enable_random_interleaving=true",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        m = re.match(r"BM_(Search|Build)(Ours|Boost)/(\d+)/(\d)", b["name"])
        kind, side, v, order = m.groups()
        medians[(kind, side, int(v), "grouped" if order == "0" else "random")] = b["real_time"]
    print("| what | V | order | ours (ms) | Boost (ms) | ours / Boost |")
    print("|---|---|---|---|---|---|")
    for kind in ("Search", "Build"):
        for v in sorted({k[2] for k in medians}):
            for order in ("grouped", "random"):
                ours = medians[(kind, "Ours", v, order)]
                boost = medians[(kind, "Boost", v, order)]
                print("| %s | %d | %s | %.2f | %.2f | %.2f |" % (kind.lower(), v, order, ours, boost, ours / boost))


if __name__ == "__main__":
    main()
