#!/usr/bin/env python3
"""Writes the text-drawing fixtures: one-page PDFs whose text real files draw
in the shapes readers have lost before: Type 3 glyphs of many kinds, fonts
whose cmaps, names or declared kinds disagree with their programs, fonts that
embed nothing, text through clips, groups, odd text states and graphics
states; and tiling patterns whose steps fall between pixels. Embedded programs come from synthetic_fonts (every glyph a bar code of
its number), so that a glyph drawn for another shows in a pixel comparison.

usage: make_text_draw_fixtures.py OUTDIR
"""
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synthetic_fonts as sf  # noqa: E402
from make_font_fixtures import descriptor, stream, write  # noqa: E402

W, H = 320, 100


def page(content, resources, extra, width=W, height=H):
    objects = {
        1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents 4 0 R /Resources %s >>"
           % (width, height, resources),
        4: stream(content),
    }
    objects.update(extra)
    return objects


def fonts(**refs):
    return b"<< /Font << " + b" ".join(b"/%s %d 0 R" % (k.encode(), v) for k, v in sorted(refs.items())) + b" >> >>"


def show(text, font=b"F1", size=40, x=10, y=30, before=b""):
    return b"BT %s /%s %d Tf %d %d Td %s Tj ET" % (before, font, size, x, y, text)


# ---------------------------------------------------------------- Type 3

def bar_proc(number, d1=True, scale=1.0):
    """A glyph procedure drawing bar code `number` in a 1000-unit glyph
    space (scaled by scale)."""
    s = lambda v: ("%g" % (v * scale)).encode()  # noqa: E731
    head = (b"%s 0 0 0 %s %s d1\n" % (s(600), s(600), s(700))) if d1 else (b"%s 0 d0\n" % s(600))
    body = b"".join(b"%s %s %s %s re\n" % (s(x0), s(y0), s(x1 - x0), s(y1 - y0))
                    for (x0, y0, x1, y1) in sf.bars(number))
    return head + body + b"f\n"


def type3(procs, matrix=b"[0.001 0 0 0.001 0 0]", resources=None, widths=None, first=65, bbox=b"[0 0 600 700]"):
    """A Type 3 font of procedure objects {code: object number} named gN."""
    codes = sorted(procs)
    last = codes[-1]
    diffs = b" ".join(b"%d /g%d" % (c, c) for c in codes)
    charprocs = b" ".join(b"/g%d %d 0 R" % (c, procs[c]) for c in codes)
    if widths is None:
        widths = b" ".join(b"600" if c in procs else b"0" for c in range(first, last + 1))
    res = b" /Resources %s" % resources if resources else b""
    return (b"<< /Type /Font /Subtype /Type3 /FontBBox %s /FontMatrix %s /FirstChar %d /LastChar %d /Widths [%s]"
            b" /Encoding << /Type /Encoding /Differences [%s] >> /CharProcs << %s >>%s >>"
            % (bbox, matrix, first, last, widths, diffs, charprocs, res))


MASK_8x8 = bytes([0x00, 0x7E, 0x42, 0x5A, 0x5A, 0x42, 0x7E, 0x00])


def type3_fixtures(out):
    # d0 and d1 glyphs, no resources anywhere.
    out["t3-d0-d1"] = page(show(b"(ABCD)"), fonts(F1=10), {
        10: type3({65: 11, 66: 12, 67: 13, 68: 14}),
        11: stream(bar_proc(3, d1=False)), 12: stream(bar_proc(5)),
        13: stream(b"0.8 0 0 rg\n" + bar_proc(6, d1=False)), 14: stream(bar_proc(9)),
    })
    # Glyph space ten units to the em, colour in the text state.
    out["t3-fontmatrix-tenth"] = page(show(b"(ABC)", before=b"0 0.4 0.8 rg"), fonts(F1=10), {
        10: type3({65: 11, 66: 12, 67: 13}, matrix=b"[0.1 0 0 0.1 0 0]", bbox=b"[0 0 6 7]",
                  widths=b"6 6 6"),
        11: stream(bar_proc(7, scale=0.01)), 12: stream(bar_proc(10, scale=0.01)),
        13: stream(bar_proc(12, scale=0.01)),
    })
    # A mirrored, sheared font matrix of another scale.
    out["t3-fontmatrix-mirrored"] = page(show(b"(ABC)", x=250), fonts(F1=10), {
        10: type3({65: 11, 66: 12, 67: 13}, matrix=b"[-0.01 0 0.003 0.01 0 0]", bbox=b"[0 0 60 70]",
                  widths=b"60 60 60"),
        11: stream(bar_proc(7, scale=0.1)), 12: stream(bar_proc(10, scale=0.1)),
        13: stream(bar_proc(12, scale=0.1)),
    })
    # Glyphs whose procedures draw image masks: an XObject from the font's
    # own resources and an inline image.
    mask = stream(MASK_8x8, b"/Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true /BitsPerComponent 1"
                  b" /Decode [1 0]")
    inline = (b"600 0 0 0 600 700 d1\nq 600 0 0 700 0 0 cm BI /IM true /W 8 /H 8 /BPC 1 ID\n" + MASK_8x8 +
              b"\nEI Q\n")
    xo = b"600 0 0 0 600 700 d1\nq 600 0 0 700 0 0 cm /M0 Do Q\n"
    out["t3-image-masks-own-resources"] = page(show(b"(ABAB)", before=b"0.1 0.5 0.1 rg"), fonts(F1=10), {
        10: type3({65: 11, 66: 12}, resources=b"<< /XObject << /M0 13 0 R >> >>"),
        11: stream(xo), 12: stream(inline), 13: mask,
    })
    # The same mask named in the page's resources only.
    out["t3-image-mask-page-resources"] = page(
        show(b"(ABAB)", before=b"0.1 0.5 0.1 rg"),
        b"<< /Font << /F1 10 0 R >> /XObject << /M0 13 0 R >> >>", {
            10: type3({65: 11, 66: 12}),
            11: stream(xo), 12: stream(inline), 13: mask,
        })
    # A d0 glyph drawing a coloured image of its own.
    rgb = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0])
    out["t3-d0-colour-image"] = page(show(b"(AAA)"), fonts(F1=10), {
        10: type3({65: 11}, resources=b"<< /XObject << /I0 12 0 R >> >>"),
        11: stream(b"600 0 d0\nq 500 0 0 600 50 50 cm /I0 Do Q\n"),
        12: stream(rgb, b"/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB"
                   b" /BitsPerComponent 8"),
    })
    # A d0 glyph that sets no colour fills with the text's pattern.
    out["t3-d0-pattern-colour"] = page(
        show(b"(ABAB)", before=b"/Pattern cs /P0 scn"),
        b"<< /Font << /F1 10 0 R >> /Pattern << /P0 15 0 R >> >>", {
            10: type3({65: 11, 66: 12}),
            11: stream(bar_proc(127, d1=False)), 12: stream(bar_proc(63, d1=False)),
            15: stream(b"0 0 1 rg 0 0 5 5 re f 1 0.6 0 rg 5 5 5 5 re f", b"/Type /Pattern /PatternType 1 /PaintType 1"
                       b" /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Resources << >>"),
        })
    # d1 glyphs filled with the text's pattern colour.
    tile = b"0 0 1 rg 0 0 5 5 re f 1 0.6 0 rg 5 5 5 5 re f"
    out["t3-pattern-colour"] = page(
        show(b"(ABCD)", before=b"/Pattern cs /P0 scn"),
        b"<< /Font << /F1 10 0 R >> /Pattern << /P0 15 0 R >> >>", {
            10: type3({65: 11, 66: 12, 67: 13, 68: 14}),
            11: stream(bar_proc(127)), 12: stream(bar_proc(63)), 13: stream(bar_proc(31)),
            14: stream(bar_proc(15)),
            15: stream(tile, b"/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10]"
                       b" /XStep 10 /YStep 10 /Resources << >>"),
        })
    # Four capitals filling the page: glyphs far larger than text sizes.
    out["t3-four-capitals-page"] = page(show(b"(ABCD)", size=130, x=5, y=8), fonts(F1=10), {
        10: type3({65: 11, 66: 12, 67: 13, 68: 14}, matrix=b"[0.001 0 0 0.001 0 0]"),
        11: stream(bar_proc(3)), 12: stream(bar_proc(5)), 13: stream(bar_proc(6)), 14: stream(bar_proc(9)),
    }, width=320, height=110)


# ---------------------------------------------------------------- simple fonts

def bar_names(n):
    return [".notdef"] + ["g%d" % i for i in range(1, n)]


def tt_font(base, descriptor_ref, flags, encoding=b"", first=32, last=126, subtype=b"TrueType"):
    widths = b" ".join(b"600" for _ in range(first, last + 1))
    return (b"<< /Type /Font /Subtype /%s /BaseFont /%s /FirstChar %d /LastChar %d /Widths [%s]%s"
            b" /FontDescriptor %d 0 R >>" % (subtype, base, first, last, widths, encoding, descriptor_ref))


def embedded(fixture_font, program, key=b"FontFile2", flags=4, extra=b"", base=b"TestBars"):
    """Objects 10 (font), 11 (descriptor), 12 (program)."""
    if key == b"FontFile2":
        extra += b" /Length1 %d" % len(program)
    return {10: fixture_font, 11: descriptor(base.decode(), key.decode(), 12, flags=flags),
            12: stream(program, extra, flate=True)}


def simple_fixtures(out):
    n = 100
    # Symbolic TrueType with a (3,0) cmap at 0xF020-0xF0FF only: codes
    # 0x20-0xFF shown.
    f030 = sf.truetype(n, [(3, 0, {0xF000 + 0x20 + i: 1 + i for i in range(n - 1)})], bar_names(n))
    out["tt-symbolic-30-f0xx"] = page(show(b"<2122234142>"), fonts(F1=10),
                                      embedded(tt_font(b"TestBars", 11, 4), f030))
    # The same cmap with codes 0x20-0xFF themselves.
    low = sf.truetype(n, [(3, 0, {0x20 + i: 1 + i for i in range(n - 1)})], bar_names(n))
    out["tt-symbolic-30-low"] = page(show(b"<2122234142>"), fonts(F1=10),
                                     embedded(tt_font(b"TestBars", 11, 4), low))
    # Flagged non-symbolic with WinAnsi, yet its only cmap is (3,0) at
    # 0xF020.
    out["tt-nonsymbolic-30-f0xx"] = page(show(b"(ABCab)"), fonts(F1=10),
                                         embedded(tt_font(b"TestBars", 11, 32, b" /Encoding /WinAnsiEncoding"), f030))
    # Non-symbolic with only a (1,0) cmap, WinAnsi names.
    mac = sf.truetype(n, [(1, 0, {0x20 + i: 1 + i for i in range(n - 1) if 0x20 + i < 256})], bar_names(n))
    out["tt-nonsymbolic-10"] = page(show(b"(ABCab)"), fonts(F1=10),
                                    embedded(tt_font(b"TestBars", 11, 32, b" /Encoding /WinAnsiEncoding"), mac))
    # Non-symbolic without any cmap: glyphs found by their post names.
    names = [".notdef", "A", "B", "C", "D", "a", "b", "c"] + ["x%d" % i for i in range(8, 20)]
    nocmap = sf._drop_table(sf.truetype(20, [(3, 1, {0x41: 9})], names), "cmap")
    out["tt-no-cmap-post-names"] = page(show(b"(ABCab)"), fonts(F1=10),
                                        embedded(tt_font(b"TestBars", 11, 32, b" /Encoding /WinAnsiEncoding"),
                                                 nocmap))
    # A descriptor that says symbolic over a font with a Latin (3,1) cmap.
    latin = sf.truetype(n, [(3, 1, {0x20 + i: 1 + i for i in range(n - 1) if 0x20 + i < 0x7F})], bar_names(n))
    out["tt-symbolic-flag-latin"] = page(show(b"(ABCab)"), fonts(F1=10), embedded(tt_font(b"TestBars", 11, 4), latin))
    # Differences naming glyphs the program does not have, in a Type 1 and
    # in a CFF program whose glyphs carry standard names.
    std = [".notdef", "A", "B", "C", "D", "E", "a", "b", "c"]
    enc = {65: "A", 66: "B", 67: "C", 68: "D", 69: "E", 97: "a", 98: "b", 99: "c"}
    diffs = b" /Encoding << /Type /Encoding /Differences [1 /uni0041 /g66 /a67 /cid00004 /uni0062 /A] >>"
    t1, l1, l2, l3 = sf.type1(std, enc)
    out["type1-differences-absent-names"] = page(show(b"<010203040506>"), fonts(F1=10), embedded(
        tt_font(b"TestBars", 11, 32, diffs, first=1, last=6, subtype=b"Type1"), t1, b"FontFile", 32,
        b" /Length1 %d /Length2 %d /Length3 %d" % (l1, l2, l3)))
    # A Type 1 program of standard names under a descriptor that says
    # symbolic, with no encoding and with WinAnsi.
    for name, encoding in (("type1-symbolic-flag-latin", b""),
                           ("type1-symbolic-flag-latin-winansi", b" /Encoding /WinAnsiEncoding")):
        out[name] = page(show(b"(ABCab)"), fonts(F1=10), embedded(
            tt_font(b"TestBars", 11, 4, encoding, subtype=b"Type1"), t1, b"FontFile", 4,
            b" /Length1 %d /Length2 %d /Length3 %d" % (l1, l2, l3)))
    cff = sf.cff(std)
    out["cff-differences-absent-names"] = page(show(b"<010203040506>"), fonts(F1=10), embedded(
        tt_font(b"TestBars", 11, 32, diffs, first=1, last=6, subtype=b"Type1"), cff, b"FontFile3", 32,
        b" /Subtype /Type1C"))
    # A simple Type 1 font whose program is an OpenType (CFF) file.
    otf = sf.opentype_cff(std, [(3, 1, {0x41: 1, 0x42: 2, 0x43: 3, 0x44: 4})])
    out["type1-fontfile3-opentype"] = page(show(b"(ABCDab)"), fonts(F1=10), embedded(
        tt_font(b"TestBars", 11, 32, first=32, last=126, subtype=b"Type1"), otf, b"FontFile3", 32,
        b" /Subtype /OpenType"))
    # Declared kinds the programs contradict.
    out["truetype-holding-type1c"] = page(show(b"(ABCab)"), fonts(F1=10), embedded(
        tt_font(b"TestBars", 11, 32), cff, b"FontFile3", 32, b" /Subtype /Type1C"))
    out["type1-holding-truetype"] = page(show(b"(ABCab)"), fonts(F1=10), embedded(
        tt_font(b"TestBars", 11, 32, subtype=b"Type1"), latin, b"FontFile2", 32))
    # Widths that stop before LastChar: the codes past them take the
    # descriptor's MissingWidth (here none, so 0) in both peers.
    short = (b"<< /Type /Font /Subtype /TrueType /BaseFont /TestBars /FirstChar 65 /LastChar 72"
             b" /Widths [600 900 600] /FontDescriptor 11 0 R >>")
    out["widths-shorter-than-range"] = page(show(b"(ABCDEFGH)", size=30), fonts(F1=10), embedded(short, latin,
                                                                                                 flags=32))
    # Fonts that embed nothing.
    for name, base in (("nonembedded-helvetica-bold", b"Helvetica-Bold"), ("nonembedded-arial-comma-bold",
                                                                           b"Arial,Bold"),
                       ("nonembedded-subset-prefix", b"ABCDEF+Arial-BoldMT")):
        out[name] = page(show(b"(Heading)", size=36), fonts(F1=10), {
            10: b"<< /Type /Font /Subtype /%s /BaseFont /%s /Encoding /WinAnsiEncoding >>"
                % (b"TrueType" if b"Arial" in base else b"Type1", base)})
    # The plain name the two above stand for: their control.
    out["nonembedded-arial-boldmt"] = page(show(b"(Heading)", size=36), fonts(F1=10), {
        10: b"<< /Type /Font /Subtype /TrueType /BaseFont /Arial-BoldMT /Encoding /WinAnsiEncoding >>"})
    out["nonembedded-no-basefont"] = page(show(b"(Heading)", size=36), fonts(F1=10), {
        10: b"<< /Type /Font /Subtype /Type1 /Encoding /WinAnsiEncoding >>"})


# ---------------------------------------------------------------- CID fonts

def cid_fixtures(out):
    n = 40
    font = sf.truetype(n, [(3, 1, {0x41 + i: 1 + i for i in range(n - 1)})], bar_names(n))
    gidmap = b"".join(bytes([0, (7 * cid) % n]) for cid in range(n))
    for name, extra, more in (("cid-cidtogidmap-identity", b" /CIDToGIDMap /Identity", {}),
                              ("cid-cidtogidmap-stream", b" /CIDToGIDMap 14 0 R", {14: stream(gidmap, flate=True)}),
                              ("cid-cidtogidmap-missing", b"", {})):
        objects = page(show(b"<0003000500090011>"), fonts(F1=10), {
            10: b"<< /Type /Font /Subtype /Type0 /BaseFont /TestBars /Encoding /Identity-H /DescendantFonts [11 0 R] >>",
            11: b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /TestBars /CIDSystemInfo << /Registry (Adobe)"
                b" /Ordering (Identity) /Supplement 0 >> /FontDescriptor 12 0 R /DW 600%s >>" % extra,
            12: descriptor("TestBars", "FontFile2", 13),
            13: stream(font, b"/Length1 %d" % len(font), flate=True),
        })
        objects.update(more)
        out[name] = objects
    # A CID-keyed font whose program is a bare CFF (FontFile3 /CIDFontType0C)
    # with glyph names, read through Identity-H.
    cff = sf.cff(bar_names(n))
    out["cid-cff-identity"] = page(show(b"<0003000500090011>"), fonts(F1=10), {
        10: b"<< /Type /Font /Subtype /Type0 /BaseFont /TestBars /Encoding /Identity-H /DescendantFonts [11 0 R] >>",
        11: b"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /TestBars /CIDSystemInfo << /Registry (Adobe)"
            b" /Ordering (Identity) /Supplement 0 >> /FontDescriptor 12 0 R /DW 600 >>",
        12: descriptor("TestBars", "FontFile3", 13),
        13: stream(cff, b"/Subtype /CIDFontType0C", flate=True),
    })


# ---------------------------------------------------------------- text state

HELV = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"


def helv_page(content, extra=None, resources=b"", width=W, height=H):
    objects = page(content, b"<< /Font << /F1 10 0 R >> %s >>" % resources, {10: HELV}, width, height)
    objects.update(extra or {})
    return objects


def state_fixtures(out):
    # Text as a clip (modes 4 to 7), with a stripe painted through it after ET.
    for mode in range(4, 8):
        out["render-mode-%d-clip" % mode] = helv_page(
            b"0.9 0.1 0.1 rg 0 0 1 RG q BT %d Tr /F1 48 Tf 10 30 Td (Clip) Tj ET\n"
            b"0 0.6 0 rg 0 40 320 20 re f Q\n0 0 0 rg 0 5 320 6 re f" % mode)
    # Invisible text, then a later BT with fill restored.
    out["render-mode-3-then-0"] = helv_page(b"BT 3 Tr /F1 30 Tf 10 60 Td (Hidden) Tj ET BT 0 Tr /F1 30 Tf"
                                            b" 10 20 Td (Shown) Tj ET")
    # Extreme horizontal scaling and spacing, zero and mirrored matrices.
    out["tz-huge-negative"] = helv_page(b"BT /F1 20 Tf 300 Tz 5 60 Td (Wide) Tj -100 Tz 300 0 Td (Back) Tj ET")
    out["tc-negative-huge"] = helv_page(b"BT /F1 20 Tf -8 Tc 10 60 Td (Squeezed text) Tj 30 Tc 0 -40 Td (Far) Tj ET")
    out["tm-zero-and-mirrored"] = helv_page(b"BT /F1 20 Tf 0 0 0 0 10 60 Tm (Zero) Tj -1 0 0 1 300 60 Tm (Mirror) Tj"
                                            b" 1 0 0 -1 10 40 Tm (Flipped) Tj 1 0 0 1 150 20 Tm (Plain) Tj ET")
    # A clip that is an empty path (W n with no subpath) before text.
    out["empty-path-clip"] = helv_page(b"q W n BT /F1 30 Tf 10 30 Td (Unclipped?) Tj ET Q")
    # Unknown operators in a compatibility section, then text.
    out["bx-ex-unknown-operators"] = helv_page(b"BX 1 2 foo /X bar (s) baz EX BT /F1 30 Tf 10 30 Td (After BX) Tj ET")
    # A heading under graphics states: stroke alpha 0 with fill alpha 1, and
    # a soft mask of /None.
    out["heading-gs-ca0"] = helv_page(
        b"0.1 0.3 0.7 rg 0 40 320 50 re f /G0 gs 1 g BT /F1 30 Tf 10 52 Td (Heading) Tj ET", {
            11: b"<< /Type /ExtGState /CA 0 /ca 1 >>"}, b"/ExtGState << /G0 11 0 R >>")
    out["heading-gs-smask-none"] = helv_page(
        b"0.7 0.2 0.1 rg 0 40 320 50 re f /G0 gs 1 g BT /F1 30 Tf 10 52 Td (Heading) Tj ET", {
            11: b"<< /Type /ExtGState /SMask /None /BM /Normal >>"}, b"/ExtGState << /G0 11 0 R >>")
    # A heading on a coloured band in a transparency-group form.
    form = b"0.2 0.5 0.3 rg 0 0 320 50 re f 1 1 1 rg BT /F1 30 Tf 10 12 Td (Heading) Tj ET"
    out["heading-band-transparency-form"] = helv_page(b"q 1 0 0 1 0 40 cm /X0 Do Q", {
        11: stream(form, b"/Type /XObject /Subtype /Form /BBox [0 0 320 50] /Resources << /Font << /F1 10 0 R >> >>"
                   b" /Group << /S /Transparency /CS /DeviceRGB >>")}, b"/XObject << /X0 11 0 R >>")
    # Text in isolated and knockout group forms whose boxes cut it.
    for name, group in (("text-isolated-group-bbox", b"/I true"), ("text-knockout-group-bbox", b"/K true"),
                        ("text-form-bbox-clips", None)):
        g = b" /Group << /S /Transparency %s >>" % group if group else b""
        content = b"0.5 0 0.5 rg BT /F1 40 Tf 0 0 Td (Clipped words) Tj ET 0 0 1 rg BT /F1 40 Tf 10 10 Td (Twice) Tj ET"
        out[name] = helv_page(b"q 1 0 0 1 10 30 cm /X0 Do Q", {
            11: stream(content, b"/Type /XObject /Subtype /Form /BBox [0 5 200 40] /Resources << /Font << /F1 10 0 R"
                       b" >> >>" + g)}, b"/XObject << /X0 11 0 R >>")


# ---------------------------------------------------------------- tiling steps

def tiling_page(bbox, xstep, ystep, cell, matrix=b"[1 0 0 1 0 0]", area=b"10 10 280 180"):
    """A page filled over `area` with a coloured tiling pattern."""
    pattern = stream(cell, b"/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox %s /XStep %s /YStep %s"
                     b" /Matrix %s /Resources << >>" % (bbox, xstep, ystep, matrix))
    return page(b"/Pattern cs /P0 scn %s re f" % area, b"<< /Pattern << /P0 10 0 R >> >>", {10: pattern},
                width=300, height=200)


def tiling_fixtures(out):
    full = b"0.2 0.4 0.8 rg 0 0 40 40 re f 0.9 0.5 0.1 rg 8 8 12 12 re f"
    # Steps equal to the box, the box filled edge to edge: no seam may show.
    out["tiling-step-equals-bbox"] = tiling_page(b"[0 0 40 40]", b"40", b"40", full)
    # Steps larger than the box: white gaps between the cells, no grey edge.
    out["tiling-step-larger-than-bbox"] = tiling_page(b"[0 0 40 40]", b"55", b"47", full)
    # Fractional steps equal to a fractional box.
    frac = b"0.1 0.6 0.3 rg 0 0 37.3 29.7 re f 1 1 0 rg 5 5 9 9 re f"
    out["tiling-step-fractional"] = tiling_page(b"[0 0 37.3 29.7]", b"37.3", b"29.7", frac)
    # A matrix whose scale and offset put every step edge between pixels.
    out["tiling-step-between-pixels"] = tiling_page(b"[0 0 40 40]", b"40", b"40", full,
                                                   matrix=b"[0.7317 0 0 0.7317 3.37 1.91]")
    # Cells of one colour at a scale and with steps between pixels: the
    # area must come out as one flat colour.
    flat = b"0.2 0.4 0.8 rg 0 0 37.3 29.7 re f"
    out["tiling-flat-cells-between-pixels"] = tiling_page(b"[0 0 37.3 29.7]", b"37.3", b"29.7", flat,
                                                         matrix=b"[1.0731 0 0 0.9317 3.37 1.91]")
    out["tiling-flat-large-cells"] = tiling_page(b"[0 0 120.6 90.3]", b"120.6", b"90.3",
                                                 b"0.2 0.4 0.8 rg 0 0 120.6 90.3 re f",
                                                 matrix=b"[1.0131 0 0 0.9871 0.37 0.61]")
    # Large cells: one step wider than the area drawn.
    big = b"0.3 0.3 0.7 rg 0 0 160 120 re f 0.8 0.1 0.1 rg 20 20 60 40 re f"
    out["tiling-large-steps"] = tiling_page(b"[0 0 160 120]", b"160", b"120", big,
                                            matrix=b"[1.013 0 0 1.013 0.4 0.6]")


def heading_fixtures(out):
    bold = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>"
    # A page of four capitals: a large size by Tf, by Tm, and a negative size.
    for name, text in (("capitals-large-tf", b"BT /F1 150 Tf 10 40 Td (ABCD) Tj ET"),
                       ("capitals-large-tm", b"BT /F1 1 Tf 150 0 0 150 10 40 Tm (ABCD) Tj ET"),
                       ("capitals-negative-size", b"BT /F1 -75 Tf 30 150 Td (ABCD) Tj ET")):
        out[name] = page(text, b"<< /Font << /F1 10 0 R >> >>", {10: bold}, width=420, height=200)
    # A heading as a clip with a gradient painted through it, and one drawn
    # filled and stroked in white on a band.
    out["heading-clip-shading"] = page(
        b"q BT 7 Tr /F1 40 Tf 10 30 Td (Heading) Tj ET /S0 sh Q",
        b"<< /Font << /F1 10 0 R >> /Shading << /S0 11 0 R >> >>", {
            10: bold,
            11: b"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 320 0] /Extend [true true]"
                b" /Function << /FunctionType 2 /Domain [0 1] /C0 [0.9 0.1 0.1] /C1 [0.1 0.1 0.9] /N 1 >> >>"})
    out["heading-fill-stroke-on-band"] = page(
        b"0.1 0.5 0.4 rg 0 20 320 60 re f BT 2 Tr 1 g 1 G 1.5 w /F1 40 Tf 10 35 Td (Heading) Tj ET",
        b"<< /Font << /F1 10 0 R >> >>", {10: bold})
    # White CMYK text under overprint (mode 1) on a CMYK band: drawn
    # white, as pdftoppm draws it (mutool simulates overprint and keeps the
    # band).
    out["heading-white-overprint-band"] = page(
        b"1 0 0.2 0.1 k 0 20 320 60 re f /G0 gs 0 0 0 0 k BT /F1 40 Tf 10 35 Td (Heading) Tj ET",
        b"<< /Font << /F1 10 0 R >> /ExtGState << /G0 11 0 R >> >>", {
            10: bold, 11: b"<< /Type /ExtGState /OP true /op true /OPM 1 >>"})
    # Two clipping shows in one BT ... ET make one clip (their union), then
    # painted.
    out["heading-clip-then-fill"] = page(
        b"q BT 7 Tr /F1 40 Tf 10 30 Td (Head) Tj 110 0 Td 0 Tr (-) Tj 7 Tr 10 0 Td (ing) Tj ET"
        b" 0.8 0.3 0 rg 0 0 320 100 re f Q",
        b"<< /Font << /F1 10 0 R >> >>", {10: bold})


def fixtures():
    out = {}
    tiling_fixtures(out)
    heading_fixtures(out)
    type3_fixtures(out)
    simple_fixtures(out)
    cid_fixtures(out)
    state_fixtures(out)
    return out


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for name, objects in fixtures().items():
        write(os.path.join(outdir, name + ".pdf"), objects)


if __name__ == "__main__":
    main()
