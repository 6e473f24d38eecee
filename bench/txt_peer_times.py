#!/usr/bin/env python3
"""Whole-process times of the text export beside pdftotext -layout.

Every sample-corpus file (or the files given) is converted by each build's
`wrtprobe txt` and by `pdftotext -layout`, one after the other on one core,
for a number of rounds; the order of the programs turns round every other
round, so neither always runs first. Per file the median of its rounds is
kept; printed are the per-file medians in milliseconds, each build over the
peer, and per build the sum of the medians, its ratio to the peer's sum, and
the median and largest per-file ratio. Files that any program fails on (the
password file) are left out.

    bench/txt_peer_times.py --wrtprobe build/bin/wrtprobe [--wrtprobe OLD/bin/wrtprobe] \\
        [--rounds 5] [--core 13] [--files PDF-or-folder...] [--json out.json]

Builds compared side by side should each run from a copy of their own bin and
res folders (a build reads its data through ../res beside its bin).
"""
import argparse
import glob
import json
import os
import statistics
import subprocess
import sys
import time


def pdf_files(paths):
    files = []
    for path in paths:
        if os.path.isdir(path):
            files.extend(glob.glob(os.path.join(path, "**", "*.pdf"), recursive=True))
        else:
            files.append(path)
    return sorted(files)


def timed(core, command):
    start = time.perf_counter()
    done = subprocess.run(["taskset", "-c", core] + command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start, done.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--wrtprobe", action="append", required=True, help="a build's wrtprobe (repeatable)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--core", default="13", help="the one core every process runs on")
    parser.add_argument("--files", nargs="*", default=["/work/shared/corpus"])
    parser.add_argument("--json", help="write every per-file median here")
    args = parser.parse_args()

    programs = [[w, "txt"] for w in args.wrtprobe] + [["pdftotext", "-layout"]]
    medians = {}
    for path in pdf_files(args.files):
        times = [[] for _ in programs]
        failed = False
        for round_ in range(args.rounds):
            order = list(range(len(programs)))
            if round_ % 2:
                order.reverse()
            for i in order:
                tail = [path] if i < len(args.wrtprobe) else [path, "-"]
                seconds, code = timed(args.core, programs[i] + tail)
                failed = failed or code != 0
                times[i].append(seconds)
        if not failed:
            medians[path] = [statistics.median(t) for t in times]

    names = sorted(medians)
    for name in names:
        row = medians[name]
        print("%-44s %s  %s" % (os.path.basename(name)[:44], " ".join("%7.1f" % (t * 1000) for t in row),
                                " ".join("%5.2f" % (t / row[-1]) for t in row[:-1])))
    peer = sum(medians[n][-1] for n in names)
    for i, build in enumerate(args.wrtprobe):
        ours = sum(medians[n][i] for n in names)
        ratios = [medians[n][i] / medians[n][-1] for n in names]
        print("%s: %d files, sum %.3f s, pdftotext -layout %.3f s, %.2f in all; median file %.2f, largest %.2f" %
              (build, len(names), ours, peer, ours / peer if peer else 0, statistics.median(ratios) if ratios else 0,
               max(ratios) if ratios else 0))
    if args.json:
        with open(args.json, "w") as out:
            json.dump({"programs": [" ".join(p) for p in programs], "medians": medians}, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
