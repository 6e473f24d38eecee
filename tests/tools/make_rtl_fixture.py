#!/usr/bin/env python3
"""Writes a one-page PDF whose Hebrew and Arabic lines are drawn glyph by
glyph from left to right (the order they stand on the page, no replacement
text), in DejaVu Sans embedded as a simple TrueType font whose codes map to
their characters through a ToUnicode map; lam and alef are drawn as one
glyph (a ligature) that maps to both letters.

usage: make_rtl_fixture.py OUT.pdf LINE...
Each LINE is given in reading order; the fixture draws it as a
left-to-right display shows it (right-to-left runs reversed, runs of Latin
letters and digits kept, brackets facing the way they are drawn).
"""
import sys
import zlib

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
MIRROR = {"(": ")", ")": "(", "[": "]", "]": "[", "<": ">", ">": "<"}


def rtl(g):
    return any(0x0591 <= ord(c) <= 0x06FF for c in g)


def strong_ltr(g):
    return len(g) == 1 and (g.isdigit() or (g.isalpha() and not rtl(g)))


def glyphs(line):
    """The line's glyphs in reading order: lam and alef make one (a
    ligature standing for both letters), every other character its own."""
    out, i = [], 0
    while i < len(line):
        if line[i:i + 2] == "\u0644\u0627":
            out.append(line[i:i + 2])
            i += 2
        else:
            out.append(line[i])
            i += 1
    return out


def visual(line):
    """Display order (a list of glyphs) of a line read right to left as a
    whole."""
    line = glyphs(line)
    pieces, i = [], 0
    while i < len(line):
        if strong_ltr(line[i]):
            last = i
            k = i + 1
            while k < len(line) and not rtl(line[k]):
                if strong_ltr(line[k]):
                    last = k
                k += 1
            pieces.append(line[i:last + 1])
            i = last + 1
        else:
            pieces.append([MIRROR.get(line[i], line[i])])
            i += 1
    if not any(rtl(g) for g in line):
        return line
    return [g for piece in reversed(pieces) for g in piece]


def write_page(out, body, cmap, first, last, widths, diffs):
    """One Letter page drawn by body with the DejaVu Sans subset as /F1 (simple
    TrueType, codes from 32 through Differences, text through cmap)."""
    font = open(FONT, "rb").read()
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
        b"/Contents 4 0 R >>",
        None,
        ("<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FirstChar %d /LastChar %d /Widths [%s] "
         "/Encoding << /Type /Encoding /Differences [32 %s] >> /FontDescriptor 6 0 R /ToUnicode 7 0 R >>"
         % (first, last, widths, diffs)).encode(),
        b"<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] "
        b"/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 8 0 R >>",
        None,
        None,
    ]
    write_objects(out, objects, {4: body.encode(), 7: cmap.encode(), 8: font})


def write_objects(out, objects, streams):
    """The file of objects (1-based, None where streams holds the object's
    data, Flate-compressed; object 8 is the font program, with its /Length1)."""
    data = b"%PDF-1.4\n"
    offsets = []
    for i, obj in enumerate(objects, 1):
        offsets.append(len(data))
        if i in streams:
            raw = zlib.compress(streams[i])
            extra = b" /Length1 %d" % len(streams[i]) if i == 8 else b""
            obj = b"<< /Length %d /Filter /FlateDecode%s >>\nstream\n" % (len(raw), extra) + raw + b"\nendstream"
        data += b"%d 0 obj\n" % i + obj + b"\nendobj\n"
    xref = len(data)
    data += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    data += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    data += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    open(out, "wb").write(data)


def main():
    out, lines = sys.argv[1], sys.argv[2:]
    drawn = [visual(line) for line in lines]
    chars = sorted({c for line in drawn for c in line})
    if len(chars) > 200:
        raise SystemExit("too many characters")
    code = {c: 32 + i for i, c in enumerate(chars)}
    first, last = 32, 32 + len(chars) - 1
    diffs = " ".join("/space" if c == " " else "/uni" + "".join("%04X" % ord(u) for u in c) for c in chars)
    widths = " ".join("300" if c == " " else "600" for c in chars)
    cmap = ("/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
            "/Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
            "1 begincodespacerange <00> <FF> endcodespacerange\n%d beginbfchar\n" % len(chars))
    cmap += "".join("<%02X> <%s>\n" % (code[c], "".join("%04X" % ord(u) for u in c)) for c in chars)
    cmap += "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end\n"
    body = "BT /F1 18 Tf\n"
    for k, line in enumerate(drawn):
        hexes = "".join("%02X" % code[c] for c in line)
        body += "1 0 0 1 72 %d Tm <%s> Tj\n" % (720 - 40 * k, hexes)
    body += "ET\n"
    write_page(out, body, cmap, first, last, widths, diffs)


if __name__ == "__main__":
    main()
