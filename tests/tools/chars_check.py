#!/usr/bin/env python3
"""Compares `wrtprobe chars` with the peers, page by page, over PDF files.

Text: the characters drawn (white space left out) against `pdftotext -raw
-cropbox` in order; prints per file the share of characters that match in
order (matching blocks of the two sequences over the longer one).
Geometry (with --geometry): characters matched by text in order against
`mutool draw -F stext` characters of the same page; counts x extents within
0.1 pt and baselines within 0.5 pt (mutool's character origins are the
baseline starts; pages with a rotation are skipped, mutool turns them).

usage: chars_check.py WRTPROBE FILE... [--geometry] [--password P]
"""
import difflib
import json
import subprocess
import sys
import xml.etree.ElementTree as ET

BLANKS = set(" \t\r\n\f\v\u00a0\u2028\u2029")


def probe_chars(probe, path, password, page=None):
    cmd = [probe, "chars", path]
    if page:
        cmd += ["--page", str(page)]
    if password is not None:
        cmd += ["--password", password]
    out = subprocess.run(cmd, capture_output=True, text=True).stdout
    pages = {}
    for line in out.splitlines():
        rec = json.loads(line)
        if "text" in rec:
            pages.setdefault(rec["page"], []).append(rec)
    return pages


def page_count(path, password):
    cmd = ["pdfinfo", path] + (["-upw", password] if password is not None else [])
    out = subprocess.run(cmd, capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    return 0


def peer_text(path, password, page):
    cmd = ["pdftotext", "-raw", "-cropbox", "-f", str(page), "-l", str(page)]
    if password is not None:
        cmd += ["-upw", password]
    out = subprocess.run(cmd + [path, "-"], capture_output=True).stdout.decode("utf-8", "replace")
    return "".join(c for c in out if c not in BLANKS and c != "\x0c")


def join_units(units):
    """The probe writes UTF-16 units one by one: pairs become one character."""
    return "".join(units).encode("utf-16-le", "surrogatepass").decode("utf-16-le", "replace")


def ratio(a, b):
    if not a and not b:
        return 1.0, 0, 0
    m = difflib.SequenceMatcher(None, a, b, autojunk=False)
    same = sum(block.size for block in m.get_matching_blocks())
    return same / max(len(a), len(b)), same, max(len(a), len(b))


def mutool_chars(path, password, page):
    cmd = ["mutool", "draw", "-F", "stext", "-o", "-"]
    if password is not None:
        cmd += ["-p", password]
    out = subprocess.run(cmd + [path, str(page)], capture_output=True).stdout
    chars = []
    try:
        root = ET.fromstring(out)
    except ET.ParseError:
        return chars
    for ch in root.iter("char"):
        quad = [float(v) for v in ch.get("quad").split()]
        xs = quad[0::2]
        chars.append((ch.get("c"), min(xs), max(xs), float(ch.get("y"))))
    return chars


def main():
    args = sys.argv[1:]
    geometry = "--geometry" in args
    password = None
    if "--password" in args:
        i = args.index("--password")
        password = args[i + 1]
        del args[i:i + 2]
    args = [a for a in args if a != "--geometry"]
    probe, files = args[0], args[1:]
    total_same = total_len = 0
    for path in files:
        n = page_count(path, password)
        drawn = probe_chars(probe, path, password)
        same = length = 0
        gx = gy = gn = 0
        for p in range(1, n + 1):
            mine = join_units(r["text"] for r in drawn.get(p, []) if r["text"] not in BLANKS)
            _, s, l = ratio(mine, peer_text(path, password, p))
            same += s
            length += l
            if geometry:
                recs = [r for r in drawn.get(p, []) if r["text"] not in BLANKS and r["rotation"] == 0]
                theirs = [c for c in mutool_chars(path, password, p) if c[0] not in BLANKS]
                m = difflib.SequenceMatcher(None, [r["text"] for r in recs], [c[0] for c in theirs], autojunk=False)
                for block in m.get_matching_blocks():
                    for k in range(block.size):
                        r, c = recs[block.a + k], theirs[block.b + k]
                        gn += 1
                        gx += abs(r["box"][0] - c[1]) <= 0.1 and abs(r["box"][2] - c[2]) <= 0.1
                        gy += abs(r["y"] - c[3]) <= 0.5
        share = same / length if length else 1.0
        total_same += same
        total_len += length
        line = "%s: %.4f (%d of %d)" % (path, share, same, length)
        if geometry:
            line += " x %d/%d baseline %d/%d" % (gx, gn, gy, gn)
        print(line, flush=True)
    print("all: %.4f (%d of %d)" % (total_same / total_len if total_len else 1.0, total_same, total_len))


if __name__ == "__main__":
    main()
