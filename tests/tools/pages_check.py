#!/usr/bin/env python3
"""Compares `cosprobe pages FILE` with pdfinfo -box and qpdf --json.

usage: pages_check.py COSPROBE FILE [PASSWORD]

qpdf gives the page dictionaries as stored: the boxes (inherited through
/Parent, the crop box falling back to the media box and the others to the
crop box), /Rotate, /UserUnit, the /Annots subtypes and the pages that links
lead to are compared with ours exactly. pdfinfo shows the boxes as poppler
uses them, each cut to the media box; ours are cut the same way before
comparing. Prints one line per
mismatch and exits 1 when there is any.
"""
import json
import re
import subprocess
import sys


def run(args):
    return subprocess.run(args, capture_output=True, text=True, errors="replace")


def normal(box):
    x1, y1, x2, y2 = box
    return [min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2)]


def cut(box, limit):
    r = [max(box[0], limit[0]), max(box[1], limit[1]), min(box[2], limit[2]), min(box[3], limit[3])]
    if r[0] >= r[2] or r[1] >= r[3]:
        return list(limit)
    return r


def close(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def main():
    probe, path = sys.argv[1], sys.argv[2]
    password = sys.argv[3] if len(sys.argv) > 3 else ""
    problems = []

    result = run([probe, "pages", path] + (["--password", password] if password else []))
    lines = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
    if not lines or lines[-1].get("ok") is not True:
        print("cosprobe failed:", result.stdout[-500:], result.stderr[-500:])
        return 1
    ours = lines[:-1]

    qpdf = run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf"]
               + (["--password=" + password] if password else []) + [path])
    data = json.loads(qpdf.stdout)
    objects = {}
    for key, value in data["qpdf"][1].items():
        if key.startswith("obj:"):
            objects[key[4:]] = value.get("value")
    page_refs = [page["object"] for page in data["pages"]]
    page_number = {ref: i + 1 for i, ref in enumerate(page_refs)}

    def resolve(value):
        seen = 0
        while isinstance(value, str) and value.endswith(" R") and seen < 10:
            value = objects.get(value)
            seen += 1
        return value

    def number(value):
        value = resolve(value)
        return float(value) if isinstance(value, (int, float)) else None

    def rect(value):
        value = resolve(value)
        if not isinstance(value, list) or len(value) != 4:
            return None
        numbers = [number(v) for v in value]
        return None if None in numbers else normal(numbers)

    def inherited(page, key):
        node, depth = page, 0
        while isinstance(node, dict) and depth < 64:
            if key in node:
                return node[key]
            node = resolve(node.get("/Parent"))
            depth += 1
        return None

    if not page_refs and ours:
        # No page tree: qpdf and poppler see no page, the document model lists
        # the page dictionaries it found in the file. Nothing to compare.
        print("pages %d, no page tree for the peers" % len(ours))
        return 0
    if len(ours) != len(page_refs):
        problems.append("page count %d, qpdf %d" % (len(ours), len(page_refs)))

    for mine, ref in zip(ours, page_refs):
        n = mine.get("page")
        if "error" in mine:
            problems.append("page %s: %s" % (n, mine["error"]))
            continue
        page = resolve(ref)
        media = rect(inherited(page, "/MediaBox")) or [0, 0, 612, 792]
        crop = rect(inherited(page, "/CropBox")) or media
        expected = {"media": media, "crop": crop}
        for key, name in (("bleed", "/BleedBox"), ("trim", "/TrimBox"), ("art", "/ArtBox")):
            expected[key] = rect(page.get(name)) or crop
        for key, box in expected.items():
            if not close(mine[key], box, 1e-4):
                problems.append("page %d %s %s, qpdf %s" % (n, key, mine[key], box))
        rotate = number(inherited(page, "/Rotate")) or 0
        rotate = int(rotate) % 360 if int(rotate) % 90 == 0 else 0
        if mine["rotation"] != rotate:
            problems.append("page %d rotation %s, qpdf %s" % (n, mine["rotation"], rotate))
        unit = number(page.get("/UserUnit"))
        if abs(mine["userunit"] - (unit if unit is not None else 1.0)) > 1e-6:
            problems.append("page %d userunit %s, qpdf %s" % (n, mine["userunit"], unit))
        subtypes, link_pages = [], []
        annots = resolve(page.get("/Annots"))
        for entry in annots if isinstance(annots, list) else []:
            annot = resolve(entry)
            if not isinstance(annot, dict):
                continue
            subtype = annot.get("/Subtype")
            subtypes.append("Widget" if subtype in (None, "/Widget") else subtype[1:])
            if subtype == "/Link":
                dest = resolve(annot.get("/Dest"))
                action = resolve(annot.get("/A"))
                if dest is None and isinstance(action, dict) and action.get("/S") == "/GoTo":
                    dest = resolve(action.get("/D"))
                if isinstance(dest, list) and dest and dest[0] in page_number:
                    link_pages.append("page:%d" % page_number[dest[0]])
                else:
                    link_pages.append(None)
        if mine["annots"] != subtypes:
            problems.append("page %d annots %s, qpdf %s" % (n, mine["annots"], subtypes))
        if len(mine["links"]) != len(link_pages):
            problems.append("page %d links %s, qpdf %s" % (n, mine["links"], link_pages))
        else:
            for got, want in zip(mine["links"], link_pages):
                if want is not None and got != want:
                    problems.append("page %d link %s, qpdf %s" % (n, got, want))

    info = run(["pdfinfo", "-box", "-f", "1", "-l", str(len(ours))]
               + (["-upw", password] if password else []) + [path]).stdout
    peer = {}
    for line in info.splitlines():
        m = re.match(r"Page\s+(\d+)\s+(MediaBox|CropBox|BleedBox|TrimBox|ArtBox):\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)", line)
        if m:
            peer.setdefault(int(m.group(1)), {})[m.group(2)] = [float(m.group(i)) for i in range(3, 7)]
        m = re.match(r"Page\s+(\d+)\s+rot:\s+(-?\d+)", line)
        if m:
            peer.setdefault(int(m.group(1)), {})["rot"] = int(m.group(2))
    for mine in ours:
        n = mine["page"]
        if n not in peer:
            problems.append("page %d: pdfinfo shows no boxes" % n)
            continue
        crop = cut(mine["crop"], mine["media"])
        media = mine["media"]
        shown = {"MediaBox": media, "CropBox": crop, "BleedBox": cut(mine["bleed"], media),
                 "TrimBox": cut(mine["trim"], media), "ArtBox": cut(mine["art"], media)}
        for key, box in shown.items():
            if key in peer[n] and not close(box, peer[n][key], 0.0051):
                problems.append("page %d %s %s, pdfinfo %s" % (n, key, box, peer[n][key]))
        rot = peer[n].get("rot", 0) % 360
        # A rotation that is no right angle: poppler shows it, the listing
        # takes it for 0 (the document model refuses it).
        if (rot if rot % 90 == 0 else 0) != mine["rotation"]:
            problems.append("page %d rotation %s, pdfinfo %s" % (n, mine["rotation"], peer[n].get("rot")))

    for problem in problems[:50]:
        print(problem)
    print("pages %d, problems %d" % (len(ours), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
