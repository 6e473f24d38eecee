#!/usr/bin/env python3
"""Compares `wrtprobe words` with pdftotext, file by file.

Order: the share of plain `pdftotext` words (or, with --layout, of
`pdftotext -layout` words) matched in order by our words (--document order
with --document).
Boxes (with --bbox): our words matched in order against the words of
`pdftotext -bbox-layout`; counts x extents within 0.1 pt and boxes
overlapping in y.

usage: words_check.py WRTPROBE FILE... [--document] [--layout] [--bbox]
"""
import difflib
import json
import re
import subprocess
import sys

DASHES = {0xAD: "-", 0x2010: "-", 0x2012: "-", 0x2013: "-", 0x2212: "-"}


def ours(probe, path, document):
    cmd = [probe, "words", path] + (["--document"] if document else [])
    out = subprocess.run(cmd, capture_output=True, text=True).stdout
    return [json.loads(l) for l in out.splitlines() if l.startswith("{") and '"text"' in l]


def peer_words(path, layout):
    cmd = ["pdftotext", "-cropbox", "-enc", "UTF-8"] + (["-layout"] if layout else []) + [path, "-"]
    return subprocess.run(cmd, capture_output=True).stdout.decode("utf-8", "replace").translate(DASHES).split()


def peer_boxes(path):
    out = subprocess.run(["pdftotext", "-cropbox", "-bbox-layout", path, "-"], capture_output=True,
                         text=True).stdout
    words = []
    page = 0
    for line in out.splitlines():
        if "<page " in line:
            page += 1
        m = re.search(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>', line)
        if m:
            text = m.group(5).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
            words.append((page, text.translate(DASHES), [float(m.group(i)) for i in range(1, 5)]))
    return words


def join_hyphens(words):
    """Plain pdftotext joins a word broken at a line end ("Maece-" "nas"):
    both sides are compared with such breaks joined."""
    out = []
    for w in words:
        if out and len(out[-1]) > 2 and out[-1][-1] == "-" and out[-1][-2].isalpha() and w[:1].islower():
            out[-1] = out[-1][:-1] + w
        else:
            out.append(w)
    return out


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    document, layout, bbox = "--document" in sys.argv, "--layout" in sys.argv, "--bbox" in sys.argv
    probe = args[0]
    for path in args[1:]:
        mine = ours(probe, path, document)
        a = [w["text"] for w in mine]
        b = peer_words(path, layout)
        if not layout:
            a, b = join_hyphens(a), join_hyphens(b)
        m = difflib.SequenceMatcher(None, a, b, autojunk=False)
        same = sum(x.size for x in m.get_matching_blocks())
        line = "%s order %.4f (%d/%d)" % (path.split("/")[-1], same / max(1, len(b)), len(a), len(b))
        if bbox:
            pb = peer_boxes(path)
            key_a = [(w["page"], w["text"]) for w in mine]
            key_b = [(p, t) for p, t, _ in pb]
            mb = difflib.SequenceMatcher(None, key_a, key_b, autojunk=False)
            n = x_ok = y_ok = 0
            for blk in mb.get_matching_blocks():
                for k in range(blk.size):
                    r = mine[blk.a + k]["box"]
                    q = pb[blk.b + k][2]
                    n += 1
                    x_ok += abs(r[0] - q[0]) <= 0.1 and abs(r[2] - q[2]) <= 0.1
                    y_ok += r[1] < q[3] and q[1] < r[3]
            line += " boxes %d x %.4f y %.4f" % (n, x_ok / max(1, n), y_ok / max(1, n))
        print(line)


if __name__ == "__main__":
    main()
