#!/usr/bin/env python3
"""Writes the font fixtures: one-page PDFs, each showing a line of text in a
font that real files write in an unusual or damaged way, with font programs
made from scratch (synthetic_fonts: every glyph a bar code of its number) or
a font the reader substitutes.

usage: make_font_fixtures.py OUTDIR
"""
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synthetic_fonts as sf  # noqa: E402


def stream(data, extra=b"", flate=False):
    if flate:
        data = zlib.compress(data, 9)
        extra += b" /Filter /FlateDecode"
    return b"<< /Length %d %s >>\nstream\n" % (len(data), extra) + data + b"\nendstream"


def write(path, objects):
    """objects: {number: body}; 1 is the catalog."""
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    size = max(objects) + 1
    for number in sorted(objects):
        offsets[number] = len(out)
        out += b"%d 0 obj\n" % number + objects[number] + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % size
    for number in range(1, size):
        if number in offsets:
            out += b"%010d 00000 n \n" % offsets[number]
        else:
            out += b"0000000000 65535 f \n"
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (size, xref)
    with open(path, "wb") as f:
        f.write(out)


def page(content, fonts, extra, width=300, height=60):
    """A one-page document: fonts {resource name: object number}."""
    names = b" ".join(b"/%s %d 0 R" % (n.encode(), o) for n, o in sorted(fonts.items()))
    objects = {
        1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents 4 0 R /Resources << /Font << %s >> >> >>"
           % (width, height, names),
        4: stream(content),
    }
    objects.update(extra)
    return objects


def line(font, text, size=24, x=10, y=20):
    return b"BT /%s %d Tf %d %d Td %s Tj ET" % (font.encode(), size, x, y, text)


def descriptor(name, file_key=None, file_ref=None, flags=4):
    entry = b" /%s %d 0 R" % (file_key.encode(), file_ref) if file_key else b""
    return (b"<< /Type /FontDescriptor /FontName /%s /Flags %d /FontBBox [0 0 600 700] /ItalicAngle 0 /Ascent 700"
            b" /Descent -200 /CapHeight 700 /StemV 80%s >>" % (name.encode(), flags, entry))


def bars_truetype(glyphs=80, subtables=None, post=True):
    if subtables is None:
        subtables = [(3, 1, {0x20 + i: i for i in range(1, glyphs) if 0x20 + i < 0x7F})]
    names = [".notdef"] + ["g%d" % i for i in range(1, glyphs)] if post else None
    return sf.truetype(glyphs, subtables, names) if post else sf.truetype_without_post(glyphs, subtables)


def tounicode(pairs, two_bytes=True):
    """A ToUnicode CMap of {code: text}."""
    width = 4 if two_bytes else 2
    body = "".join("<%0*X> <%s>\n" % (width, c, t.encode("utf-16-be").hex().upper()) for c, t in sorted(pairs.items()))
    return ("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<%s> <%s>\nendcodespacerange\n"
            "%d beginbfchar\n%sendbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n"
            % ("0" * width, "F" * width, len(pairs), body)).encode()


def type0(encoding, descendant_ref, tounicode_ref=None):
    extra = b" /ToUnicode %d 0 R" % tounicode_ref if tounicode_ref else b""
    return b"<< /Type /Font /Subtype /Type0 /BaseFont /TestBars /Encoding %s /DescendantFonts [%d 0 R]%s >>" % (
        encoding, descendant_ref, extra)


def cid_truetype(descriptor_ref, extra=b""):
    return (b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /TestBars /CIDSystemInfo << /Registry (Adobe)"
            b" /Ordering (Identity) /Supplement 0 >> /FontDescriptor %d 0 R /DW 600 /CIDToGIDMap /Identity%s >>"
            % (descriptor_ref, extra))


# --------------------------------------------------------------- fixtures

def encoding_cmap(system_info, mappings, name="TestBars-Enc"):
    return ("%%!PS-Adobe-3.0 Resource-CMap\n/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "%s\n/CMapName /%s def\n/CMapType 1 def\n/WMode 0 def\n"
            "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n%s\n"
            "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n" % (system_info, name, mappings)).encode()


def embedded_cmap_fixture(cmap_bytes, text=b"<414243>", extra_objects=None):
    font = bars_truetype()
    objects = page(line("F1", text), {"F1": 10}, {
        10: type0(b"12 0 R", 11),
        11: cid_truetype(13),
        12: stream(cmap_bytes, b"/Type /CMap /CMapName /TestBars-Enc /CIDSystemInfo << /Registry (Adobe)"
                   b" /Ordering (Identity) /Supplement 0 >>"),
        13: descriptor("TestBars", "FontFile2", 14),
        14: stream(font, b"/Length1 %d" % len(font), flate=True),
    })
    objects.update(extra_objects or {})
    return objects


def fixtures():
    out = {}
    # A system-info dictionary written with dup begin ... def and no end def.
    out["cmap-cidsysteminfo-unclosed"] = embedded_cmap_fixture(encoding_cmap(
        "/CIDSystemInfo 3 dict dup begin\n/Registry (Adobe) def\n/Ordering (Identity) def\n/Supplement 0 def",
        "1 begincidrange\n<41> <43> 3\nendcidrange"))
    # The system info as a reference to an object of the file, and the
    # mappings written as bfchar, which in an encoding CMap map no code.
    out["cmap-cidsysteminfo-indirect-bfchar"] = embedded_cmap_fixture(encoding_cmap(
        "/CIDSystemInfo 15 0 R def",
        "3 beginbfchar\n<41> <0005>\n<42> <0006>\n<43> <0009>\nendbfchar"),
        extra_objects={15: b"<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"})
    # One CMap stream both the encoding and the ToUnicode map.
    shared = ("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
              "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
              "/CMapName /TestBars-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
              "3 beginbfchar\n<0001> <0041>\n<0002> <0042>\n<0003> <0043>\nendbfchar\n"
              "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n").encode()
    font = bars_truetype()
    out["cmap-encoding-and-tounicode"] = page(line("F1", b"<000100020003>"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /Type0 /BaseFont /TestBars /Encoding 12 0 R /ToUnicode 12 0 R"
            b" /DescendantFonts [11 0 R] >>",
        11: cid_truetype(13),
        12: stream(shared, b"/Type /CMap /CMapName /TestBars-UCS /CIDSystemInfo << /Registry (Adobe) /Ordering (UCS)"
                   b" /Supplement 0 >>"),
        13: descriptor("TestBars", "FontFile2", 14),
        14: stream(font, b"/Length1 %d" % len(font), flate=True),
    })
    # A simple TrueType font naming a CMap as its encoding.
    out["truetype-identity-h"] = page(line("F1", b"(ABC)"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /TrueType /BaseFont /TestBars /Encoding /Identity-H /FirstChar 65"
            b" /LastChar 67 /Widths [600 600 600] /FontDescriptor 11 0 R >>",
        11: descriptor("TestBars", "FontFile2", 12, flags=4),
        12: stream(font, b"/Length1 %d" % len(font), flate=True),
    })
    # A standard font whose descriptor holds nothing but its type.
    out["standard14-bare-descriptor"] = page(line("F1", b"(Hello)"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FontDescriptor 11 0 R >>",
        11: b"<< /Type /FontDescriptor >>",
    })
    # A font file whose deflated data is whole but whose Adler-32 is wrong.
    packed = bytearray(zlib.compress(font, 9))
    packed[-1] ^= 0x5A
    out["fontfile2-bad-adler"] = page(line("F1", b"(ABC)"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /TrueType /BaseFont /TestBars /FirstChar 65 /LastChar 67"
            b" /Widths [600 600 600] /FontDescriptor 11 0 R >>",
        11: descriptor("TestBars", "FontFile2", 12, flags=4),
        12: b"<< /Length %d /Length1 %d /Filter /FlateDecode >>\nstream\n" % (len(packed), len(font)) + bytes(packed)
            + b"\nendstream",
    })
    # Differences of uniXXXX names over cmaps (0,3), (1,0), (3,1), each
    # mapping the letters to other glyphs: only (3,1) is the one to use.
    letters = "ABC"
    cmaps = [(0, 3, {ord(c): 20 + i for i, c in enumerate(letters)}),
             (1, 0, {ord(c): 10 + i for i, c in enumerate(letters)}),
             (3, 1, {ord(c): 3 + 2 * i for i, c in enumerate(letters)})]
    ordered = bars_truetype(subtables=cmaps)
    out["truetype-uni-differences-cmap-order"] = page(line("F1", b"<010203>"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /TrueType /BaseFont /TestBars /FirstChar 1 /LastChar 3 /Widths [600 600 600]"
            b" /Encoding << /Type /Encoding /Differences [1 /uni0041 /uni0042 /uni0043] >> /FontDescriptor 11 0 R >>",
        11: descriptor("TestBars", "FontFile2", 12, flags=32),
        12: stream(ordered, b"/Length1 %d" % len(ordered), flate=True),
    })
    names = [".notdef", "A", "B", "C", "a.sc", "b.sc", "c.sc"]
    otf = sf.opentype_cff(names, [(3, 1, {0x41: 1, 0x42: 2, 0x43: 3})])
    # Names only an OpenType-CFF program under /TrueType knows, in a
    # symbolic font.
    out["truetype-opentype-cff-names-symbolic"] = page(line("F1", b"(abc)"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /TrueType /BaseFont /TestBars /FirstChar 97 /LastChar 99 /Widths [600 600 600]"
            b" /Encoding << /Differences [97 /a.sc /b.sc /c.sc] >> /FontDescriptor 11 0 R >>",
        11: descriptor("TestBars", "FontFile3", 12, flags=4),
        12: stream(otf, b"/Subtype /OpenType", flate=True),
    })
    # The same in a non-symbolic font.
    out["truetype-opentype-cff-names"] = page(line("F1", b"(abc)"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /TrueType /BaseFont /TestBars /FirstChar 97 /LastChar 99 /Widths [600 600 600]"
            b" /Encoding << /Differences [97 /a.sc /b.sc /c.sc] >> /FontDescriptor 11 0 R >>",
        11: descriptor("TestBars", "FontFile3", 12, flags=32),
        12: stream(otf, b"/Subtype /OpenType", flate=True),
    })
    # A WinAnsi TrueType font whose (3,1) subtable lacks B, a glyph its post
    # table names "B".
    named = sf.truetype(3, [(3, 1, {0x41: 1})], [".notdef", "A", "B"])
    out["truetype-named-glyph-outside-cmap"] = page(line("F1", b"(AB)"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /TrueType /BaseFont /TestBars /FirstChar 65 /LastChar 66 /Widths [600 600]"
            b" /Encoding /WinAnsiEncoding /FontDescriptor 11 0 R >>",
        11: descriptor("TestBars", "FontFile2", 12, flags=32),
        12: stream(named, b"/Length1 %d" % len(named), flate=True),
    })
    # A non-embedded, non-symbolic TrueType font without an encoding: the
    # standard encoding, where 0xE1 is AE and 0xAE fi (MacRoman would give
    # middle dot and AE).
    out["truetype-nonembedded-standard-encoding"] = page(line("F1", b"<41E1AE42>"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FirstChar 65 /LastChar 225 /FontDescriptor 11 0 R >>",
        11: descriptor("Arial", flags=32),
    })
    # The same through an explicit /StandardEncoding: the control of the
    # substitute's own drawing.
    out["truetype-nonembedded-standard-encoding-control"] = page(line("F1", b"<41E1AE42>"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /StandardEncoding /FirstChar 65"
            b" /LastChar 225 /FontDescriptor 11 0 R >>",
        11: descriptor("Arial", flags=32),
    })
    # Non-embedded Identity CIDFont with a ToUnicode map: the substitute's
    # glyphs of the ToUnicode characters.
    out["cid-identity-nonembedded-tounicode"] = page(line("F1", b"<000300040005>"), {"F1": 10}, {
        10: type0(b"/Identity-H", 11, 13),
        11: b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Arial /CIDSystemInfo << /Registry (Adobe)"
            b" /Ordering (Identity) /Supplement 0 >> /FontDescriptor 12 0 R /DW 600 >>",
        12: descriptor("Arial", flags=32),
        13: stream(tounicode({3: "A", 4: "B", 5: "C"})),
    })
    # Chinese and Japanese text in fonts that embed nothing: the shipped CJK
    # face, through each collection's CID to Unicode map.
    for name, base, ordering, encoding, text in (
            ("cjk-nonembedded-gb1", b"SimSun", b"GB1", b"UniGB-UCS2-H", "\u4e2d\u6587\u5b57"),
            ("cjk-nonembedded-japan1", b"MS-Mincho", b"Japan1", b"UniJIS-UCS2-H", "\u65e5\u672c\u8a9e")):
        out[name] = page(line("F1", b"<%s>" % text.encode("utf-16-be").hex().encode(), size=30), {"F1": 10}, {
            10: b"<< /Type /Font /Subtype /Type0 /BaseFont /%s /Encoding /%s /DescendantFonts [11 0 R] >>"
                % (base, encoding),
            11: b"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /%s /CIDSystemInfo << /Registry (Adobe)"
                b" /Ordering (%s) /Supplement 2 >> /FontDescriptor 12 0 R /DW 1000 >>" % (base, ordering),
            12: descriptor(base.decode(), flags=4),
        })
    # The same as a CIDFontType0.
    out["cid0-identity-nonembedded-tounicode"] = page(line("F1", b"<000300040005>"), {"F1": 10}, {
        10: type0(b"/Identity-H", 11, 13),
        11: b"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Helvetica /CIDSystemInfo << /Registry (Adobe)"
            b" /Ordering (Identity) /Supplement 0 >> /FontDescriptor 12 0 R /DW 600 >>",
        12: descriptor("Helvetica", flags=32),
        13: stream(tounicode({3: "A", 4: "B", 5: "C"})),
    })
    # CFF simple font: 67 is not in the built-in encoding, though glyph 67
    # exists; it must draw nothing and still advance.
    glyph_names = [".notdef"] + ["G%d" % i for i in range(1, 80)]
    bare = sf.cff(glyph_names, {65: 5, 66: 6, 68: 9})
    out["cff-builtin-undefined-code"] = page(line("F1", b"(ABCD)"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /Type1 /BaseFont /TestBars /FirstChar 65 /LastChar 68"
            b" /Widths [600 600 600 600] /FontDescriptor 11 0 R >>",
        11: descriptor("TestBars", "FontFile3", 12, flags=4),
        12: stream(bare, b"/Subtype /Type1C", flate=True),
    })
    # A uniXXXX name in Differences over a Type 1 program that names its
    # glyphs by the standard names (here a space glyph with ink).
    t1, l1, l2, l3 = sf.type1([".notdef", "space", "A", "B", "C"], {32: "space", 65: "A", 66: "B", 67: "C"})
    out["type1-uni-names"] = page(line("F1", b"<01020304>"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /Type1 /BaseFont /TestBars /FirstChar 1 /LastChar 4"
            b" /Widths [600 600 600 600] /Encoding << /Differences [1 /A /uni0020 /B /C] >> /FontDescriptor 11 0 R >>",
        11: descriptor("TestBars", "FontFile", 12, flags=32),
        12: stream(t1, b"/Length1 %d /Length2 %d /Length3 %d" % (l1, l2, l3), flate=True),
    })
    # A CIDFontType0 whose program is a Type 1 font under /FontFile: CIDs
    # are glyph numbers.
    t1b, l1, l2, l3 = sf.type1([".notdef"] + ["G%d" % i for i in range(1, 12)], {1: "G3", 2: "G7", 3: "G11"})
    out["cidtype0-type1-program"] = page(line("F1", b"<000100020003>"), {"F1": 10}, {
        10: type0(b"/Identity-H", 11),
        11: b"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /TestBars /CIDSystemInfo << /Registry (Adobe)"
            b" /Ordering (Identity) /Supplement 0 >> /FontDescriptor 12 0 R /DW 600 >>",
        12: descriptor("TestBars", "FontFile", 13),
        13: stream(t1b, b"/Length1 %d /Length2 %d /Length3 %d" % (l1, l2, l3), flate=True),
    })
    # Bare CFF bytes under /FontFile of a Type 1 font.
    bare2 = sf.cff(glyph_names[:12], {65: 3, 66: 7, 67: 11})
    out["type1-bare-cff-fontfile"] = page(line("F1", b"(ABC)"), {"F1": 10}, {
        10: b"<< /Type /Font /Subtype /Type1 /BaseFont /TestBars /FirstChar 65 /LastChar 67 /Widths [600 600 600]"
            b" /FontDescriptor 11 0 R >>",
        11: descriptor("TestBars", "FontFile", 12),
        12: stream(bare2, b"/Length1 %d /Length2 0 /Length3 0" % len(bare2), flate=True),
    })
    # A CIDFontType0 whose OpenType program has a name-keyed CFF, with a
    # CIDToGIDMap stream sending CIDs 1-3 to glyphs 9, 2 and 13.
    otf2 = sf.opentype_cff([".notdef"] + ["G%d" % i for i in range(1, 16)], [(3, 1, {0x41: 1})])
    gidmap = b"\0\0" + bytes([0, 9, 0, 2, 0, 13])
    out["cidtype0-opentype-cidtogidmap"] = page(line("F1", b"<000100020003>"), {"F1": 10}, {
        10: type0(b"/Identity-H", 11),
        11: b"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /TestBars /CIDSystemInfo << /Registry (Adobe)"
            b" /Ordering (Identity) /Supplement 0 >> /FontDescriptor 12 0 R /DW 600 /CIDToGIDMap 14 0 R >>",
        12: descriptor("TestBars", "FontFile3", 13),
        13: stream(otf2, b"/Subtype /OpenType", flate=True),
        14: stream(gidmap),
    })
    # A composite font whose descendant has no /CIDSystemInfo (pdftoppm
    # refuses the font, mutool assumes Adobe-Identity); and one of a collection
    # nobody ships over an embedded encoding CMap whose program declares no
    # system info (both draw it from the program).
    out["cid-without-cidsysteminfo"] = page(line("F1", b"<000100020003>"), {"F1": 10}, {
        10: type0(b"/Identity-H", 11, 14),
        11: b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /TestBars /FontDescriptor 12 0 R /DW 600"
            b" /CIDToGIDMap /Identity >>",
        12: descriptor("TestBars", "FontFile2", 13),
        13: stream(font, b"/Length1 %d" % len(font), flate=True),
        14: stream(tounicode({1: "A", 2: "B", 3: "C"})),
    })
    out["cmap-undeclared-unknown-collection"] = page(line("F1", b"<414243>"), {"F1": 10}, {
        10: type0(b"12 0 R", 11),
        11: b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /TestBars /CIDSystemInfo << /Registry (Tovi)"
            b" /Ordering (Nothing) /Supplement 0 >> /FontDescriptor 13 0 R /DW 600 /CIDToGIDMap /Identity >>",
        12: stream(encoding_cmap("", "3 begincidchar\n<41> 1\n<42> 2\n<43> 3\nendcidchar"),
                   b"/Type /CMap /CMapName /TestBars-Enc /CIDSystemInfo << /Registry (Tovi) /Ordering (Nothing)"
                   b" /Supplement 0 >>"),
        13: descriptor("TestBars", "FontFile2", 14),
        14: stream(font, b"/Length1 %d" % len(font), flate=True),
    })
    return out


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for name, objects in fixtures().items():
        write(os.path.join(outdir, name + ".pdf"), objects)


if __name__ == "__main__":
    main()
