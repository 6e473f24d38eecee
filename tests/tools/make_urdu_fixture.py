#!/usr/bin/env python3
"""Writes a one-page PDF of Urdu lines set as an office or Urdu page-layout
program sets them: the letters shaped into their joined forms (DejaVu Sans's
presentation-form glyphs, lam and alef as one ligature glyph), each line one
string in the order the glyphs stand on the page (left to right), right
aligned, in a simple (not CID) TrueType subset whose codes run from 1 (or
--first) in the order the glyphs first appear. Only the ToUnicode map tells
the text: each code maps to the letter its glyph shows (the ligature to
both letters).

usage: make_urdu_fixture.py OUT.pdf [--cmap symbol|mac|codes] [--encoding none|differences|names|winansi]
                            [--tounicode chars|ranges[-wide|-widecodes|-widespace|-nospace]] [--first CODE]
                            LINE...
--cmap picks the subset's one charmap: symbol is a (3,0) table from U+F000
plus the first code on, mac a (1,0) table of the codes, codes a (3,1)
table that maps the code values themselves. --encoding none leaves
/Encoding out (the font is flagged symbolic), differences names the codes
/g1, /g2 ... (names no list knows), names gives them the subset's own glyph
names, winansi names WinAnsiEncoding (whose names are Latin letters).
--tounicode chars writes one bfchar entry a code, ranges runs of codes as
bfrange entries; a suffix -wide writes the codes two bytes wide in a <0000>
<FFFF> codespace, -widecodes the codes alone, -widespace the codespace
alone, -nospace leaves the codespace out.
"""
import io
import sys

from fontTools import subset
from make_rtl_fixture import write_objects
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import cmap_format_0, cmap_format_4

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# The first presentation form of each letter and how it joins: "D" on both
# sides (isolated, final, initial, medial forms in a row), "R" to the right
# only (isolated and final).
FORMS = {
    "\u0627": (0xFE8D, "R"), "\u0628": (0xFE8F, "D"), "\u067E": (0xFB56, "D"), "\u062A": (0xFE95, "D"),
    "\u0679": (0xFB66, "D"), "\u062B": (0xFE99, "D"), "\u062C": (0xFE9D, "D"), "\u0686": (0xFB7A, "D"),
    "\u062F": (0xFEA9, "R"), "\u0688": (0xFB88, "R"), "\u0631": (0xFEAD, "R"), "\u0691": (0xFB8C, "R"),
    "\u0698": (0xFB8A, "R"), "\u0632": (0xFEAF, "R"), "\u0633": (0xFEB1, "D"), "\u06A9": (0xFB8E, "D"),
    "\u06AF": (0xFB92, "D"), "\u0644": (0xFEDD, "D"), "\u0645": (0xFEE1, "D"), "\u0646": (0xFEE5, "D"),
    "\u06BA": (0xFB9E, "R"), "\u0648": (0xFEED, "R"), "\u06CC": (0xFBFC, "D"),
}
LAM_ALEF = (0xFEFB, "\u0644\u0627")


def shaped(word):
    """The glyphs of a word in reading order: (presentation form, text)."""
    out, i = [], 0
    joins = lambda c: c in FORMS and FORMS[c][1] == "D"
    while i < len(word):
        c = word[i]
        before = i > 0 and joins(word[i - 1])
        if word[i:i + 2] == "\u0644\u0627":
            out.append((LAM_ALEF[0] + (1 if before else 0), LAM_ALEF[1]))
            i += 2
            continue
        if c not in FORMS:
            raise SystemExit("no forms for U+%04X" % ord(c))
        first, kind = FORMS[c]
        after = kind == "D" and i + 1 < len(word) and word[i + 1] in FORMS
        if kind == "R" or not after:
            form = first + (1 if before else 0)
        else:
            form = first + (3 if before else 2)
        out.append((form, c))
        i += 1
    return out


def glyph_line(line):
    """A line's glyphs as they stand on the page, left to right."""
    glyphs = []
    for k, word in enumerate(line.split(" ")):
        if k:
            glyphs.append((0x20, " "))
        glyphs.extend(shaped(word))
    return glyphs[::-1]


def parse(args):
    opts = {"cmap": "symbol", "encoding": "none", "tounicode": "chars", "first": "1"}
    lines, i = [], 0
    while i < len(args):
        key = args[i]
        if key.startswith("--"):
            if i + 1 >= len(args) or key[2:] not in opts:
                raise SystemExit(__doc__)
            opts[key[2:]] = args[i + 1]
            i += 2
        else:
            lines.append(key)
            i += 1
    if not lines:
        raise SystemExit(__doc__)
    return opts, lines


def subset_font(forms, kind, first):
    """The subset of the presentation forms (in code order) and its widths in
    thousandths of an em, with only the charmap asked for."""
    font = TTFont(FONT)
    best = font.getBestCmap()
    names = [best[f] for f in forms]
    # The layout tables are not needed, and the subsetter leaves FontForge's
    # own table out with a warning.
    for tag in ("GSUB", "GPOS", "GDEF", "MATH", "kern", "FFTM"):
        if tag in font:
            del font[tag]
    options = subset.Options()
    options.glyph_names = True
    options.notdef_outline = True
    options.layout_features = []
    sub = subset.Subsetter(options)
    sub.populate(glyphs=names)
    sub.subset(font)
    upm = font["head"].unitsPerEm
    widths = [round(font["hmtx"][n][0] * 1000 / upm) for n in names]
    codes = {first + k: n for k, n in enumerate(names)}
    if kind == "mac":
        table = cmap_format_0(0)
        table.platformID, table.platEncID, table.language = 1, 0, 0
        table.cmap = {c: codes.get(c, ".notdef") for c in range(256)}
    else:
        table = cmap_format_4(4)
        table.platformID, table.platEncID, table.language = 3, 0 if kind == "symbol" else 1, 0
        table.cmap = {(0xF000 if kind == "symbol" else 0) + c: n for c, n in codes.items()}
    font["cmap"].tables = [table]
    data = io.BytesIO()
    font.save(data)
    return data.getvalue(), widths, names


def tounicode(texts, kind):
    """The ToUnicode map of codes 1 on to their texts: kind is the way the
    entries are written (chars or ranges), then how wide its codes and its
    codespace are ("", "-wide" both two bytes, "-widecodes" the codes only,
    "-widespace" the codespace only, "-nospace" no codespace)."""
    form, _, width = kind.partition("-")
    if form not in ("chars", "ranges") or width not in ("", "wide", "widecodes", "widespace", "nospace"):
        raise SystemExit("unknown --tounicode " + kind)
    key = "<%04X>" if width in ("wide", "widecodes") else "<%02X>"
    space = "<0000> <FFFF>" if width in ("wide", "widespace") else "<00> <FF>"
    hexes = {c: "".join("%04X" % ord(u) for u in t) for c, t in texts.items()}
    body = "" if width == "nospace" else "1 begincodespacerange %s endcodespacerange\n" % space
    chars = sorted(hexes)
    if form == "ranges":
        # Runs of codes whose single characters follow one another, each as
        # one range; the rest (the ligature among them) one by one.
        runs = []
        for c in sorted(hexes):
            t = texts[c]
            if len(t) == 1 and runs and runs[-1][1] == c - 1 and ord(texts[runs[-1][1]]) == ord(t) - 1:
                runs[-1][1] = c
            elif len(t) == 1:
                runs.append([c, c])
        ranges = [r for r in runs if r[1] > r[0]]
        inside = {c for a, b in ranges for c in range(a, b + 1)}
        chars = [c for c in chars if c not in inside]
        if ranges:
            body += "%d beginbfrange\n" % len(ranges)
            body += "".join((key + " " + key + " <%s>\n") % (a, b, hexes[a]) for a, b in ranges)
            body += "endbfrange\n"
    if chars:
        body += "%d beginbfchar\n" % len(chars)
        body += "".join((key + " <%s>\n") % (c, hexes[c]) for c in chars)
        body += "endbfchar\n"
    return ("/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
            "/Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
            "%sendcmap CMapName currentdict /CMap defineresource pop end end\n" % body)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    out = sys.argv[1]
    opts, lines = parse(sys.argv[2:])
    first = int(opts["first"])
    drawn = [glyph_line(line) for line in lines]
    # Codes from the first on in the order the glyphs first appear, line by line.
    code, texts = {}, {}
    for glyphs in drawn:
        for form, text in glyphs:
            if form not in code:
                code[form] = first + len(code)
                texts[code[form]] = text
    if first + len(code) > 256:
        raise SystemExit("too many glyphs")
    forms = sorted(code, key=code.get)
    program, widths, names = subset_font(forms, opts["cmap"], first)
    size = 20
    body = "BT /F1 %d Tf\n" % size
    for k, glyphs in enumerate(drawn):
        width = sum(widths[code[f] - first] for f, _ in glyphs) * size / 1000.0
        shown = "".join("%02X" % code[f] for f, _ in glyphs)
        body += "1 0 0 1 %.3f %d Tm <%s> Tj\n" % (540 - width, 720 - 40 * k, shown)
    body += "ET\n"
    n = len(forms)
    if opts["encoding"] == "none":
        encoding, flags = "", 4
    elif opts["encoding"] == "differences":
        encoding, flags = "/Encoding << /Type /Encoding /Differences [%d %s] >> " % (first, " ".join(
            "/g%d" % c for c in range(1, n + 1))), 32
    elif opts["encoding"] == "winansi":
        encoding, flags = "/Encoding /WinAnsiEncoding ", 32
    else:
        encoding, flags = "/Encoding << /Type /Encoding /Differences [%d %s] >> " % (first, " ".join(
            "/" + name for name in names)), 32
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
        b"/Contents 4 0 R >>",
        None,
        ("<< /Type /Font /Subtype /TrueType /BaseFont /AAAAAB+UrduNaskh /FirstChar %d /LastChar %d /Widths [%s] "
         "%s/FontDescriptor 6 0 R /ToUnicode 7 0 R >>"
         % (first, first + n - 1, " ".join(map(str, widths)), encoding)).encode(),
        ("<< /Type /FontDescriptor /FontName /AAAAAB+UrduNaskh /Flags %d /FontBBox [-1021 -463 1793 1232] "
         "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 8 0 R >>" % flags).encode(),
        None,
        None,
    ]
    write_objects(out, objects, {4: body.encode(), 7: tounicode(texts, opts["tounicode"]).encode(), 8: program})


if __name__ == "__main__":
    main()
