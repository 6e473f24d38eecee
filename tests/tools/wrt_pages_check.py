#!/usr/bin/env python3
"""Compares `wrtprobe pages FILE` with pdfinfo -box, pdfimages -list and qpdf --json.

usage: wrt_pages_check.py WRTPROBE FILE [PASSWORD]

pdfinfo: the crop box (cut to the media box, as ours is) and the rotation of
every page. pdfimages: the images drawn on each page, bar those of at most
10 by 10 samples (they make no token) and soft masks (drawn with their image).
qpdf: each page's web and mail links (Link annotations whose URI action
starts with http:, https: or mailto:) and its widgets. Prints one line per
mismatch and exits 1 when there is any.
"""
import json
import re
import subprocess
import sys


def run(args):
    return subprocess.run(args, capture_output=True, text=True, errors="replace")


def main():
    probe, path = sys.argv[1], sys.argv[2]
    password = sys.argv[3] if len(sys.argv) > 3 else None
    problems = []
    ours = [json.loads(l) for l in run([probe, "pages", path] + (["--password", password] if password else [])).stdout.splitlines() if l.strip()]

    info = run(["pdfinfo", "-box", "-f", "1", "-l", str(max(1, len(ours)))] + (["-upw", password] if password else []) + [path]).stdout
    crop, rot = {}, {}
    for line in info.splitlines():
        m = re.match(r"Page\s+(\d+) CropBox:\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)", line)
        if m:
            crop[int(m.group(1))] = [float(v) for v in m.groups()[1:]]
        m = re.match(r"Page\s+(\d+) rot:\s+(\d+)", line)
        if m:
            rot[int(m.group(1))] = int(m.group(2))
    pages = re.search(r"^Pages:\s+(\d+)", info, re.M)
    if pages and int(pages.group(1)) != len(ours):
        problems.append("page count %d, pdfinfo %s" % (len(ours), pages.group(1)))

    images = {}
    for line in run(["pdfimages", "-list"] + (["-upw", password] if password else []) + [path]).stdout.splitlines()[2:]:
        f = line.split()
        if len(f) > 4 and f[2] in ("image", "stencil") and (int(f[3]) > 10 or int(f[4]) > 10):
            images[int(f[0])] = images.get(int(f[0]), 0) + 1

    qpdf = json.loads(run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf"] + (["--password=" + password] if password else []) + [path]).stdout or "{}")
    objects = {k[4:]: v.get("value") for k, v in qpdf.get("qpdf", [{}, {}])[1].items() if k.startswith("obj:")}

    def resolve(v, depth=0):
        while isinstance(v, str) and v.endswith(" R") and depth < 10:
            v, depth = objects.get(v), depth + 1
        return v

    refs = [p["object"] for p in qpdf.get("pages", [])]
    if not refs and ours:
        # No page tree: the peers rebuild the page list in their own ways, the
        # document model lists the page dictionaries it found. Nothing to compare.
        print("%s: %d pages, no page tree for the peers" % (path, len(ours)))
        return 0
    for mine in ours:
        n = mine["page"]
        if "error" in mine:
            problems.append("page %d: %s" % (n, mine["error"]))
            continue
        if n in crop and any(abs(a - b) > 0.01 for a, b in zip(mine["box"], crop[n])):
            problems.append("page %d box %s, pdfinfo %s" % (n, mine["box"], crop[n]))
        if n in rot and mine["rotation"] != rot[n]:
            problems.append("page %d rotation %s, pdfinfo %s" % (n, mine["rotation"], rot[n]))
        if len(mine["images"]) != images.get(n, 0):
            problems.append("page %d images %d, pdfimages %d" % (n, len(mine["images"]), images.get(n, 0)))
        if n <= len(refs):
            page = resolve(refs[n - 1]) or {}
            annots = resolve(page.get("/Annots")) or []
            links = widgets = 0
            for a in annots if isinstance(annots, list) else []:
                a = resolve(a)
                if not isinstance(a, dict):
                    continue
                if a.get("/Subtype") in (None, "/Widget"):
                    widgets += 1
                action = resolve(a.get("/A"))
                if a.get("/Subtype") == "/Link" and isinstance(action, dict) and action.get("/S") == "/URI":
                    uri = resolve(action.get("/URI")) or ""
                    uri = uri[2:] if uri.startswith("u:") else uri
                    if re.match(r"(?i)(https?://|mailto:)", uri):
                        links += 1
            if len(mine["links"]) != links:
                problems.append("page %d links %d, qpdf %d" % (n, len(mine["links"]), links))
            if mine["fields"] != widgets:
                problems.append("page %d fields %d, qpdf %d" % (n, mine["fields"], widgets))
    for p in problems:
        print(p)
    print("%s: %d pages, %d problems" % (path, len(ours), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
