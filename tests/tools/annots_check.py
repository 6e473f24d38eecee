#!/usr/bin/env python3
"""Compares `cosprobe annots FILE` with qpdf --json and pdfinfo -url.

usage: annots_check.py COSPROBE FILE [PASSWORD]

qpdf gives each page's /Annots as stored: every entry that is an annotation
dictionary other than a widget must appear in our lines, in order, with its
object number (null for a direct dictionary), subtype, rectangle, flags,
/IRT, /Popup, /CA, /QuadPoints and /AS. pdfinfo -url lists the URI links of
each page: ours must name the same URIs on the same pages. Prints one line
per mismatch and exits 1 when there is any.
"""
import json
import subprocess
import sys


def run(args):
    return subprocess.run(args, capture_output=True, text=True, errors="replace")


def main():
    probe, path = sys.argv[1], sys.argv[2]
    password = sys.argv[3] if len(sys.argv) > 3 else ""
    problems = []
    result = run([probe, "annots", path] + (["--password", password] if password else []))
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

    def resolve(value):
        seen = 0
        while isinstance(value, str) and value.endswith(" R") and seen < 10:
            value = objects.get(value)
            seen += 1
        return value

    def num(value):
        value = resolve(value)
        return float(value) if isinstance(value, (int, float)) else None

    def ref_number(value):
        if isinstance(value, str) and value.endswith(" R"):
            return int(value.split()[0])
        return None

    expected = []
    for n, page in enumerate(data["pages"], 1):
        annots = resolve(resolve(page["object"]).get("/Annots"))
        for entry in annots if isinstance(annots, list) else []:
            annot = resolve(entry)
            if not isinstance(annot, dict) or annot.get("/Subtype") in (None, "/Widget"):
                continue
            if not isinstance(annot.get("/Subtype"), str) or "/Rect" not in annot:
                continue
            expected.append((n, ref_number(entry), annot))

    if len(ours) != len(expected):
        problems.append("annotations %d, qpdf %d" % (len(ours), len(expected)))
    for mine, (n, obj, annot) in zip(ours, expected):
        where = "page %d object %s" % (n, obj)
        if "error" in mine:
            problems.append("%s: %s" % (where, mine["error"]))
            continue
        if mine["page"] != n or mine["object"] != obj:
            problems.append("%s: ours page %s object %s" % (where, mine["page"], mine["object"]))
        if mine["subtype"] != annot["/Subtype"][1:]:
            problems.append("%s subtype %s, qpdf %s" % (where, mine["subtype"], annot["/Subtype"]))
        rect = [num(v) for v in resolve(annot["/Rect"])] if isinstance(resolve(annot["/Rect"]), list) else []
        if len(rect) == 4 and None not in rect:
            rect = [min(rect[0], rect[2]), min(rect[1], rect[3]), max(rect[0], rect[2]), max(rect[1], rect[3])]
            if any(abs(a - b) > 1e-4 for a, b in zip(mine["rect"], rect)):
                problems.append("%s rect %s, qpdf %s" % (where, mine["rect"], rect))
        flags = int(num(annot.get("/F")) or 0)
        if mine["subtype"] == "Text":
            flags |= 24
        if mine["flags"] != flags & 0xFFFFFFFF:
            problems.append("%s flags %s, qpdf %s" % (where, mine["flags"], flags))
        markup = mine["subtype"] not in ("Link", "Popup", "Movie", "Screen", "PrinterMark", "TrapNet",
                                         "Watermark", "3D", "Widget") and annot["/Subtype"][1:] in (
            "Text", "FreeText", "Line", "Square", "Circle", "Polygon", "PolyLine", "Highlight", "Underline",
            "Squiggly", "StrikeOut", "Stamp", "Caret", "Ink", "FileAttachment", "Sound")
        if markup:
            for key, name in (("irt", "/IRT"), ("popup", "/Popup")):
                if mine[key] != ref_number(annot.get(name)):
                    problems.append("%s %s %s, qpdf %s" % (where, key, mine[key], annot.get(name)))
            ca = num(annot.get("/CA"))
            if ca is not None and abs(mine["opacity"] - ca) > 1e-6:
                problems.append("%s opacity %s, qpdf %s" % (where, mine["opacity"], ca))
        quads = resolve(annot.get("/QuadPoints"))
        if isinstance(quads, list) and mine["quads"] and \
                any(abs(a - (num(b) or 0)) > 1e-4 for a, b in zip(mine["quads"], quads)):
            problems.append("%s quads %s, qpdf %s" % (where, mine["quads"], quads))
        state = annot.get("/AS")
        if isinstance(state, str) and mine["as"] != state[1:]:
            problems.append("%s AS %s, qpdf %s" % (where, mine["as"], state))

    # URI links as poppler reads them.
    info = run(["pdfinfo", "-url"] + (["-upw", password] if password else []) + [path])
    theirs = []
    for line in info.stdout.splitlines()[1:]:
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[1] == "Annotation":
            theirs.append((int(parts[0]), parts[2].strip()))
    mine_uris = [(m["page"], m["link"][4:]) for m in ours if m.get("link", "").startswith("uri:")]
    if sorted(mine_uris) != sorted(theirs):
        problems.append("URI links %s, pdfinfo %s" % (mine_uris, theirs))

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
