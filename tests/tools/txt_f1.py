#!/usr/bin/env python3
"""Word F1 of `wrtprobe txt` against pdftotext for two builds, file by file.

The words of each side (split at white space, the direction marks that
pdftotext puts around runs left out, the engine's dashes written as "-")
are compared as multisets: F1 = 2 * common / (ours + peer). Each file is
read by both builds; the files whose text differs between them are listed
with F1 against `pdftotext` and `pdftotext -layout`, before and after, and
the run fails when one of them moved away from both.

usage: txt_f1.py BIN_BEFORE BIN_AFTER FILE...
"""
import collections
import os
import re
import subprocess
import sys

DASHES = {0xAD: "-", 0x2010: "-", 0x2012: "-", 0x2013: "-", 0x2212: "-"}
MARKS = re.compile("[\u200e\u200f\u202a-\u202e\ufeff]")


def words(text):
    return collections.Counter(MARKS.sub("", text).translate(DASHES).split())


def ours(bindir, path):
    r = subprocess.run([os.path.join(bindir, "wrtprobe"), "txt", path], capture_output=True)
    return r.stdout.decode("utf-8", "replace")


def peer(path, layout):
    args = ["pdftotext"] + (["-layout"] if layout else []) + ["-enc", "UTF-8", path, "-"]
    return subprocess.run(args, capture_output=True).stdout.decode("utf-8", "replace")


def f1(a, b):
    total = sum(a.values()) + sum(b.values())
    return 1.0 if total == 0 else 2.0 * sum((a & b).values()) / total


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    before_bin, after_bin, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    worse = 0
    for path in files:
        before, after = ours(before_bin, path), ours(after_bin, path)
        if before == after:
            continue
        scores = []
        for layout in (False, True):
            p = words(peer(path, layout))
            scores.append((f1(words(before), p), f1(words(after), p)))
        moved_away = all(b > a + 1e-9 for b, a in scores)
        worse += moved_away
        print("%s%s\n  pdftotext  F1 %.4f -> %.4f\n  -layout    F1 %.4f -> %.4f"
              % ("WORSE " if moved_away else "", path, scores[0][0], scores[0][1], scores[1][0], scores[1][1]))
    return 1 if worse else 0


if __name__ == "__main__":
    sys.exit(main())
