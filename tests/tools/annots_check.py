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


ENDINGS = ("Square", "Circle", "Diamond", "OpenArrow", "ClosedArrow", "None", "Butt", "ROpenArrow",
           "RClosedArrow", "Slash")


def check_kind(where, kind, annot, resolve, num):
    """The kind keys of one annotation against qpdf's dictionary."""
    problems = []

    def numbers(key):
        value = resolve(annot.get(key))
        if not isinstance(value, list):
            return None
        values = [num(v) for v in value]
        return None if None in values else values

    def same(a, b):
        return a is not None and b is not None and len(a) == len(b) and all(abs(x - y) < 1e-4 for x, y in zip(a, b))

    subtype = annot["/Subtype"][1:]
    for key, name in (("ic", "/IC"), ("vertices", "/Vertices"), ("cl", "/CL"), ("l", "/L")):
        theirs = numbers(name)
        if key == "ic" and subtype not in ("Square", "Circle", "Line", "Polygon", "PolyLine"):
            continue
        if key == "vertices" and subtype not in ("Polygon", "PolyLine"):
            continue
        if key == "cl" and subtype != "FreeText":
            continue
        if key == "l" and subtype != "Line":
            continue
        if theirs and len(theirs) in ((1, 3, 4) if key == "ic" else range(1000000)) and \
                not same(kind.get(key), theirs):
            problems.append("%s %s %s, qpdf %s" % (where, key, kind.get(key), theirs))
    le = resolve(annot.get("/LE"))
    if subtype in ("Line", "Polygon", "PolyLine") and isinstance(le, list) and len(le) == 2 and \
            all(isinstance(e, str) and e[1:] in ENDINGS for e in le):
        if kind.get("le") != [e[1:] for e in le]:
            problems.append("%s LE %s, qpdf %s" % (where, kind.get("le"), le))
    be = resolve(annot.get("/BE"))
    if subtype in ("Square", "Circle", "Polygon", "PolyLine", "FreeText") and isinstance(be, dict):
        intensity = num(be.get("/I"))
        if intensity is not None and 0 <= intensity <= 2 and \
                (kind.get("be") is None or abs(kind["be"][1] - intensity) > 1e-4):
            problems.append("%s BE %s, qpdf %s" % (where, kind.get("be"), be))
        if be.get("/S") in ("/C", "/S") and kind.get("be") and kind["be"][0] != (1 if be["/S"] == "/C" else 0):
            problems.append("%s BE style %s, qpdf %s" % (where, kind.get("be"), be))
    rd = numbers("/RD")
    if subtype in ("Square", "Circle", "FreeText") and rd and len(rd) == 4 and min(rd) >= 0 and \
            not same(kind.get("rd"), rd):
        problems.append("%s RD %s, qpdf %s" % (where, kind.get("rd"), rd))
    if subtype in ("Text", "Sound"):
        name = annot.get("/Name")
        if isinstance(name, str) and name.startswith("/") and kind.get("icon") != name[1:]:
            problems.append("%s icon %s, qpdf %s" % (where, kind.get("icon"), name))
    if subtype in ("Text", "Popup"):
        opened = resolve(annot.get("/Open"))
        if isinstance(opened, bool) and kind.get("open") != opened:
            problems.append("%s open %s, qpdf %s" % (where, kind.get("open"), opened))
    if subtype == "Popup":
        parent = annot.get("/Parent")
        if isinstance(parent, str) and parent.endswith(" R") and kind.get("parent") != int(parent.split()[0]):
            problems.append("%s parent %s, qpdf %s" % (where, kind.get("parent"), parent))
    if subtype == "FreeText":
        q = num(annot.get("/Q"))
        if q in (0, 1, 2) and kind.get("q") != q:
            problems.append("%s Q %s, qpdf %s" % (where, kind.get("q"), q))
    if subtype == "Line":
        for i, key in enumerate(("/LL", "/LLE", "/LLO")):
            theirs = num(annot.get(key))
            if theirs is not None and theirs >= (0 if i else -1e308) and \
                    (kind.get("leader") is None or kind["leader"][i] is None or abs(kind["leader"][i] - theirs) > 1e-4):
                problems.append("%s %s %s, qpdf %s" % (where, key, kind.get("leader"), theirs))
    if subtype == "Sound" and "sound" in kind:
        stream = resolve(annot.get("/Sound"))
        sdict = stream.get("stream", {}).get("dict", {}) if isinstance(stream, dict) else {}
        for key, name in (("r", "/R"), ("c", "/C"), ("b", "/B")):
            theirs = num(sdict.get(name))
            if theirs is not None and (kind["sound"][key] is None or abs(kind["sound"][key] - theirs) > 1e-4):
                problems.append("%s sound %s %s, qpdf %s" % (where, key, kind["sound"][key], theirs))
        encodings = {"/Raw": 0, "/Signed": 1, "/muLaw": 2, "/ALaw": 3}
        if sdict.get("/E") in encodings and kind["sound"]["e"] != encodings[sdict["/E"]]:
            problems.append("%s sound E %s, qpdf %s" % (where, kind["sound"]["e"], sdict.get("/E")))
        length = num(sdict.get("/Length"))
        if "/Filter" not in sdict and length is not None and kind["sound"]["length"] != length:
            problems.append("%s sound length %s, qpdf %s" % (where, kind["sound"]["length"], length))
    return problems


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
        problems.extend(check_kind(where, mine.get("kind", {}), annot, resolve, num))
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
