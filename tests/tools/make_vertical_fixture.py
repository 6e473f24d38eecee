#!/usr/bin/env python3
"""Writes a one-page PDF of Japanese text set vertically: a Type 0 font over
the Identity-V CMap, its CIDFontType2 program a small subset of the installed
Droid Sans Fallback (fonts-droid-fallback), a ToUnicode CMap, and columns read
top-down, the first column rightmost, as Japanese is written.

usage: make_vertical_fixture.py OUT.pdf [--rows N] [COLUMN ...]
(default columns: 日本語 and あいうえお). --rows N adds, under the columns, N
rows of horizontal text in the same font (over Identity-H), so that most of
the page is written across.
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synthetic_fonts as sf  # noqa: E402
from make_font_fixtures import stream, tounicode, write  # noqa: E402

FONT = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"


def tables_of(data):
    count = struct.unpack(">H", data[4:6])[0]
    out = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        out[tag.decode("latin-1")] = data[offset:offset + length]
    return out


def cmap_lookup(cmap, chars):
    """Glyph numbers of the characters by the font's Unicode cmap (format 4 or 12)."""
    count = struct.unpack(">H", cmap[2:4])[0]
    found = {}
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if platform not in (0, 3):
            continue
        fmt = struct.unpack(">H", cmap[offset:offset + 2])[0]
        if fmt == 12:
            groups = struct.unpack(">I", cmap[offset + 12:offset + 16])[0]
            for g in range(groups):
                start, end, gid = struct.unpack(">III", cmap[offset + 16 + 12 * g:offset + 28 + 12 * g])
                for ch in chars:
                    if start <= ord(ch) <= end:
                        found.setdefault(ch, gid + ord(ch) - start)
        elif fmt == 4:
            segs = struct.unpack(">H", cmap[offset + 6:offset + 8])[0] // 2
            base = offset + 14
            ends = struct.unpack(">%dH" % segs, cmap[base:base + 2 * segs])
            starts = struct.unpack(">%dH" % segs, cmap[base + 2 * segs + 2:base + 4 * segs + 2])
            deltas = struct.unpack(">%dh" % segs, cmap[base + 4 * segs + 2:base + 6 * segs + 2])
            ranges_at = base + 6 * segs + 2
            ranges = struct.unpack(">%dH" % segs, cmap[ranges_at:ranges_at + 2 * segs])
            for ch in chars:
                c = ord(ch)
                for s in range(segs):
                    if starts[s] <= c <= ends[s]:
                        if ranges[s] == 0:
                            gid = (c + deltas[s]) & 0xFFFF
                        else:
                            at = ranges_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                            gid = struct.unpack(">H", cmap[at:at + 2])[0]
                            gid = (gid + deltas[s]) & 0xFFFF if gid else 0
                        if gid:
                            found.setdefault(ch, gid)
                        break
    return found


def subset(chars):
    """A TrueType program whose glyph 1 + i draws chars[i] (glyph 0 empty)."""
    with open(FONT, "rb") as f:
        t = tables_of(f.read())
    gids = cmap_lookup(t["cmap"], chars)
    missing = [c for c in chars if c not in gids]
    if missing:
        raise SystemExit("no glyph for %r in %s" % (missing, FONT))
    long_loca = struct.unpack(">h", t["head"][50:52])[0] == 1
    glyph_count = struct.unpack(">H", t["maxp"][4:6])[0]
    if long_loca:
        loca = struct.unpack(">%dI" % (glyph_count + 1), t["loca"][:4 * (glyph_count + 1)])
    else:
        loca = [2 * v for v in struct.unpack(">%dH" % (glyph_count + 1), t["loca"][:2 * (glyph_count + 1)])]
    metrics = struct.unpack(">H", t["hhea"][34:36])[0]

    def advance(gid):
        i = min(gid, metrics - 1)
        return struct.unpack(">Hh", t["hmtx"][4 * i:4 * i + 4])

    def raw(gid):
        return t["glyf"][loca[gid]:loca[gid + 1]]

    def components(data):
        """(offset of the glyph number, glyph number) of each part of a composite glyph."""
        parts, at = [], 10
        while True:
            flags, part = struct.unpack(">HH", data[at:at + 4])
            parts.append((at + 2, part))
            at += 4 + (4 if flags & 0x0001 else 2)
            at += 2 if flags & 0x0008 else 4 if flags & 0x0040 else 8 if flags & 0x0080 else 0
            if not flags & 0x0020:
                return parts

    # The characters' glyphs first (glyph 1 + i for chars[i]), then the parts
    # their composite glyphs are made of.
    order = [0] + [gids[c] for c in chars]
    i = 0
    while i < len(order):
        data = raw(order[i])
        if data and struct.unpack(">h", data[:2])[0] < 0:
            for _, part in components(data):
                if part not in order:
                    order.append(part)
        i += 1
    number = {gid: n for n, gid in enumerate(order)}
    glyphs = []
    for gid in order:
        data = bytearray(raw(gid))
        if data and struct.unpack(">h", data[:2])[0] < 0:
            for at, part in components(data):
                data[at:at + 2] = struct.pack(">H", number[part])
        glyphs.append(bytes(data))
    glyf, offsets = b"", []
    for data in glyphs:
        offsets.append(len(glyf))
        glyf += data + b"\0" * (-len(data) % 4)
    offsets.append(len(glyf))
    head = bytearray(t["head"])
    head[8:12] = b"\0\0\0\0"
    head[50:52] = struct.pack(">h", 1)
    hhea = bytearray(t["hhea"])
    hhea[34:36] = struct.pack(">H", len(order))
    maxp = bytearray(t["maxp"])
    maxp[4:6] = struct.pack(">H", len(order))
    tables = {
        "head": bytes(head),
        "hhea": bytes(hhea),
        "maxp": bytes(maxp),
        "loca": struct.pack(">%dI" % len(offsets), *offsets),
        "glyf": glyf,
        "hmtx": b"".join(struct.pack(">Hh", *advance(g)) for g in order),
        "cmap": sf.cmap([(3, 1, {ord(c): 1 + i for i, c in enumerate(chars) if ord(c) < 0x10000})]),
    }
    return sf.sfnt(tables)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    args = sys.argv[2:]
    rows = 0
    if args[:1] == ["--rows"]:
        rows = int(args[1])
        args = args[2:]
    columns = args or ["日本語", "あいうえお"]
    across = ["あいうえお日本語" for _ in range(rows)]
    chars = []
    for column in columns + across:
        for ch in column:
            if ch not in chars:
                chars.append(ch)
    cid = {ch: 1 + i for i, ch in enumerate(chars)}
    program = subset(chars)
    size, pitch = 20, 30
    width = max(40 + pitch * len(columns), 40 + size * max([len(r) for r in across] + [0]))
    band = pitch * rows
    height = 40 + size * max(len(c) for c in columns) + band
    content = b"BT /F2 %d Tf\n" % size
    for i, row in enumerate(across):
        codes = b"".join(struct.pack(">H", cid[ch]) for ch in row)
        content += b"1 0 0 1 20 %d Tm <%s> Tj\n" % (band - pitch * i, codes.hex().upper().encode())
    content += b"/F1 %d Tf\n" % size
    for i, column in enumerate(columns):
        # The first column stands rightmost; each starts at the top margin.
        x = width - 20 - size // 2 - pitch * i
        codes = b"".join(struct.pack(">H", cid[ch]) for ch in column)
        content += b"1 0 0 1 %d %d Tm <%s> Tj\n" % (x, height - 20, codes.hex().upper().encode())
    content += b"ET"
    objects = {
        1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents 4 0 R /Resources << /Font << /F1 5 0 R /F2 10 0 R >> >> >>"
           % (width, height),
        4: stream(content),
        5: b"<< /Type /Font /Subtype /Type0 /BaseFont /AAAAAA+DroidSansFallback /Encoding /Identity-V"
           b" /DescendantFonts [6 0 R] /ToUnicode 8 0 R >>",
        6: b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /AAAAAA+DroidSansFallback"
           b" /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
           b" /FontDescriptor 7 0 R /DW 1000 /DW2 [880 -1000] /CIDToGIDMap /Identity >>",
        7: b"<< /Type /FontDescriptor /FontName /AAAAAA+DroidSansFallback /Flags 4 /FontBBox [-100 -250 1100 950]"
           b" /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 700 /StemV 80 /FontFile2 9 0 R >>",
        8: stream(tounicode({cid[ch]: ch for ch in chars}), flate=True),
        9: stream(program, b"/Length1 %d" % len(program), flate=True),
        10: b"<< /Type /Font /Subtype /Type0 /BaseFont /AAAAAA+DroidSansFallback /Encoding /Identity-H"
            b" /DescendantFonts [6 0 R] /ToUnicode 8 0 R >>",
    }
    write(sys.argv[1], objects)


if __name__ == "__main__":
    main()
