#!/usr/bin/env python3
"""Compares `wrtprobe txt` with `pdftotext -layout -cropbox`, file by file.

Characters: white space left out, the share of characters matching in order
(matching blocks over the longer side) and the first difference.
Words: the words of both sides (split at white space) matched in order; the
share of pdftotext words found.
Rows: the share of pdftotext lines whose words (white space left out) appear
within one line of ours.

usage: txt_check.py WRTPROBE FILE...
"""
import difflib
import os
import subprocess
import sys

DASHES = {0xAD: "-", 0x2010: "-", 0x2012: "-", 0x2013: "-", 0x2212: "-"}


def ours(probe, path):
    r = subprocess.run([probe, "txt", path], capture_output=True)
    return r.stdout.decode("utf-8", "replace").lstrip("\ufeff")


def peer(path):
    r = subprocess.run(["pdftotext", "-layout", "-cropbox", "-enc", "UTF-8", path, "-"], capture_output=True)
    # The engine writes the dashes and the soft hyphen as "-".
    return r.stdout.decode("utf-8", "replace").translate(DASHES)


def share(a, b):
    if not a and not b:
        return 1.0, None
    m = difflib.SequenceMatcher(None, a, b, autojunk=False)
    same = sum(x.size for x in m.get_matching_blocks())
    first = None
    for tag, i1, i2, j1, j2 in m.get_opcodes():
        if tag != "equal":
            first = (i1, a[i1:i1 + 20], b[j1:j1 + 20])
            break
    return same / max(len(a), len(b)), first


def main():
    probe = sys.argv[1]
    for path in sys.argv[2:]:
        mine, theirs = ours(probe, path), peer(path)
        a = "".join(mine.split())
        b = "".join(theirs.split())
        cs, first = share(a, b)
        wa, wb = mine.split(), theirs.split()
        ws, _ = share(wa, wb)
        mylines = ["".join(l.split()) for l in mine.splitlines() if l.strip()]
        theirlines = ["".join(l.split()) for l in theirs.splitlines() if l.strip()]
        joined = set(mylines)
        rows = sum(1 for l in theirlines if l in joined or any(l in m for m in mylines)) if len(theirlines) < 3000 else -1
        rs = rows / len(theirlines) if theirlines else 1.0
        print("%s chars %.4f (%d/%d) words %.4f (%d/%d) rows %.4f first %s" %
              (os.path.basename(path), cs, len(a), len(b), ws, len(wa), len(wb), rs, first))


if __name__ == "__main__":
    main()
