#!/usr/bin/env python3
"""Writes small PDFs whose text converters used to lose:

  scan.pdf        a scanned page: a grey picture over the whole page and the
                  recognised words drawn invisibly (rendering mode 3) on top
  scan-under.pdf  the same words drawn invisibly first, the picture after
  hidden.pdf      invisible words on a page without a picture (kept out of
                  conversions, as before)
  thai.pdf        Thai words whose vowel and tone marks are glyphs of their
                  own with no advance, drawn over their base letters
  symbol.pdf      a Symbol font whose codes map to private-use characters
                  (U+F02B, U+F03D) through its ToUnicode map
  fields.pdf      a form whose text and choice fields show their values in
                  looks of their own, beside a line of page text
  urdu.pdf        Urdu drawn right to left from a symbolic TrueType font
                  with no /Encoding whose ToUnicode map writes its one-byte
                  codes two bytes wide
  urdu-names.pdf  the same from a font whose /Differences give its glyphs
                  names of its own ("g12")
  veiled.pdf      a table's words under a black fill over the whole page at
                  40 % opacity (a web page's dialog dims what lies behind
                  it), the dialog's words drawn over it
  covered.pdf     the same words under the same fill made opaque

usage: make_lost_text_fixtures.py OUT_DIR
"""
import os
import sys
import zlib

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SCAN_WORDS = ["Invoice 2026 total 145.00", "Searchable scanned page"]
URDU_WORDS = ["\u06cc\u06c1 \u0627\u0631\u062f\u0648 \u06c1\u06d2", "\u067e\u0627\u06a9\u0633\u062a\u0627\u0646"]
THAI_WORDS = ["\u0e17\u0e35\u0e48\u0e21\u0e35", "\u0e01\u0e34\u0e19\u0e19\u0e49\u0e33"]


def is_mark(c):
    return 0x0E31 == ord(c) or 0x0E34 <= ord(c) <= 0x0E3A or 0x0E47 <= ord(c) <= 0x0E4E


def write_pdf(path, objects, streams):
    """objects: list of bytes (None for a stream); streams: {number: (dict extra, data)}."""
    data = b"%PDF-1.4\n"
    offsets = []
    for i, obj in enumerate(objects, 1):
        offsets.append(len(data))
        if i in streams:
            extra, raw = streams[i]
            raw = zlib.compress(raw)
            obj = b"<< /Length %d /Filter /FlateDecode%s >>\nstream\n" % (len(raw), extra) + raw + b"\nendstream"
        data += b"%d 0 obj\n" % i + obj + b"\nendobj\n"
    xref = len(data)
    data += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    data += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    data += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(data)


def scan(path, invisible_first, picture=True):
    text = "BT 3 Tr /F1 14 Tf\n"
    for k, line in enumerate(SCAN_WORDS):
        text += "1 0 0 1 72 %d Tm (%s) Tj\n" % (700 - 30 * k, line)
    text += "ET\n"
    image = "q 612 0 0 792 0 0 cm /Im1 Do Q\n" if picture else ""
    body = text + image if invisible_first else image + text
    pixels = bytes((200 + (x * 7 + y * 3) % 40) for y in range(64) for x in range(64))
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> "
        b"/XObject << /Im1 6 0 R >> >> /Contents 4 0 R >>",
        None,
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        None,
    ]
    streams = {4: (b"", body.encode()),
               6: (b" /Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceGray "
                   b"/BitsPerComponent 8", pixels)}
    write_pdf(path, objects, streams)


def simple_truetype(path, lines, width_of, base_font=b"DejaVuSans", unicode_of=None, font_file=FONT,
                    name_of=None, map_width=1, flags=32, visual=False):
    """One page; each line a list of glyphs (characters), drawn one Tj per
    line from a simple TrueType font embedded from font_file whose codes map
    through a ToUnicode map (unicode_of(c), default c itself).

    name_of(c) names each code's glyph in /Differences (default uniXXXX);
    name_of=False writes no /Encoding at all. map_width is the width of the
    map's codes in bytes (2 writes <0041> for code 41); visual draws a
    right-to-left line's glyphs from its left end, as the page shows them."""
    unicode_of = unicode_of or (lambda c: c)
    if name_of is None:
        name_of = lambda c: "space" if c == " " else "uni%04X" % ord(c)
    chars = sorted({c for line in lines for c in line})
    code = {c: 32 + i for i, c in enumerate(chars)}
    first, last = 32, 32 + len(chars) - 1
    widths = " ".join(str(width_of(c)) for c in chars)
    hexcode = "<%%0%dX>" % (2 * map_width)
    space = hexcode % 0 + " " + hexcode % (256 ** map_width - 1)
    # Codes mapped one by one, and the last two as a range.
    single, ranged = chars[:-2], chars[-2:]
    cmap = ("/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
            "/Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
            "1 begincodespacerange %s endcodespacerange\n%d beginbfchar\n" % (space, len(single)))
    cmap += "".join((hexcode + " <%s>\n") % (code[c], "".join("%04X" % ord(u) for u in unicode_of(c))) for c in single)
    cmap += "endbfchar\n%d beginbfrange\n" % len(ranged)
    cmap += "".join((hexcode + " " + hexcode + " <%s>\n") % (code[c], code[c], "".join("%04X" % ord(u) for u in unicode_of(c)))
                    for c in ranged)
    cmap += "endbfrange endcmap CMapName currentdict /CMap defineresource pop end end\n"
    body = "BT /F1 18 Tf\n"
    for k, line in enumerate(lines):
        drawn = line[::-1] if visual and any(0x0590 <= ord(c) <= 0x08FF for c in line) else line
        body += "1 0 0 1 72 %d Tm <%s> Tj\n" % (720 - 40 * k, "".join("%02X" % code[c] for c in drawn))
    body += "ET\n"
    encoding = b""
    if name_of:
        encoding = b"/Encoding << /Type /Encoding /Differences [32 %s] >> " % " ".join(
            "/" + name_of(c) for c in chars).encode()
    font = open(font_file, "rb").read()
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
        b"/Contents 4 0 R >>",
        None,
        b"<< /Type /Font /Subtype /TrueType /BaseFont /" + base_font + b" /FirstChar %d /LastChar %d /Widths [%s] "
        % (first, last, widths.encode()) + encoding + b"/FontDescriptor 6 0 R /ToUnicode 7 0 R >>",
        b"<< /Type /FontDescriptor /FontName /" + base_font + b" /Flags %d /FontBBox [-1021 -463 1793 1232] "
        b"/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 8 0 R >>" % flags,
        None,
        None,
    ]
    streams = {4: (b"", body.encode()), 7: (b"", cmap.encode()), 8: (b" /Length1 %d" % len(font), font)}
    write_pdf(path, objects, streams)


def fields(path):
    """A text field and a combo box, each with a stored look that shows its
    value in Helvetica."""
    def look(value):
        return ("/Tx BMC q BT /Helv 12 Tf 0 g 2 6 Td (%s) Tj ET Q EMC\n" % value).encode()
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R 7 0 R] /DR << /Font << /Helv 5 0 R >> >> "
        b"/DA (/Helv 12 Tf 0 g) >> >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
        b"/Contents 4 0 R /Annots [6 0 R 7 0 R] >>",
        None,
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Alice Example) /DA (/Helv 12 Tf 0 g) "
        b"/Rect [150 680 400 700] /F 4 /P 3 0 R /AP << /N 8 0 R >> >>",
        b"<< /Type /Annot /Subtype /Widget /FT /Ch /Ff 131072 /T (pick) /Opt [(Option One) (Option Two)] "
        b"/V (Option Two) /DA (/Helv 12 Tf 0 g) /Rect [150 640 400 660] /F 4 /P 3 0 R /AP << /N 9 0 R >> >>",
        None,
        None,
    ]
    form = b" /Type /XObject /Subtype /Form /BBox [0 0 250 20] /Resources << /Font << /Helv 5 0 R >> >>"
    streams = {4: (b"", b"BT /F1 12 Tf 72 686 Td (Name:) Tj 0 -40 Td (Choice:) Tj 0 -60 Td (Form page text) Tj ET\n"),
               8: (form, look("Alice Example")),
               9: (form, look("Option Two"))}
    write_pdf(path, objects, streams)


def readonly_body(path, with_look):
    """A page whose body is the value of one read-only, multi-line text field
    covering most of the page, its lines broken by carriage returns, shown by
    a look of the field's own or by none (a reader builds it); the page's own
    content holds only the footer."""
    body = ["Statement of account", "Opening balance 1,250.00", "Closing balance 980.40"]
    look = "/Tx BMC q BT /Helv 11 Tf 0 g 14 TL 4 620 Td\n"
    look += "".join("(%s) Tj T*\n" % line for line in body)
    look += "ET Q EMC\n"
    value = "\\r".join(body)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R] /DR << /Font << /Helv 5 0 R >> >> "
        b"/DA (/Helv 11 Tf 0 g) >> >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
        b"/Contents 4 0 R /Annots [6 0 R] >>",
        None,
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Type /Annot /Subtype /Widget /FT /Tx /Ff 4097 /T (body) /V (" + value.encode() + b") "
        b"/DA (/Helv 11 Tf 0 g) /Rect [50 80 562 740] /F 4 /P 3 0 R" + (b" /AP << /N 7 0 R >>" if with_look else b"") +
        b" >>",
        None,
    ]
    form = b" /Type /XObject /Subtype /Form /BBox [0 0 512 660] /Resources << /Font << /Helv 5 0 R >> >>"
    streams = {4: (b"", b"BT /F1 9 Tf 72 50 Td (Footer page one) Tj ET\n"),
               7: (form, look.encode())}
    write_pdf(path, objects, streams)


def statement(path):
    """A statement as office suites print it: a label column, a note column
    filled on some rows, and two year columns of amounts set flush right
    (negatives in parentheses hanging past the figures), under headings,
    with rules as thin filled rectangles."""
    widths = {",": 278, "(": 333, ")": 333, "-": 333}
    width = lambda s: sum(widths.get(c, 556) for c in s) * 10 / 1000
    rows = [("Revenue", "4", "1,204,330", "1,118,002"), ("Cost of sales", "5", "(804,112)", "(751,430)"),
            ("Gross profit", "", "400,218", "366,572"), ("Other income", "", "12,004", "-"),
            ("Income tax", "8", "(70,838)", "(64,623)"), ("Profit for the year", "", "212,513", "193,869")]
    text = ["BT /F1 10 Tf 1 0 0 1 72 740 Tm (Statement of profit or loss for 2024) Tj",
            "1 0 0 1 300 700 Tm (Note) Tj"]
    for head, right in (("2024", 430), ("2023", 520)):
        text.append("1 0 0 1 %.2f 700 Tm (%s) Tj" % (right - width(head), head))
    y = 680
    for label, note, *amounts in rows:
        text.append("1 0 0 1 72 %d Tm (%s) Tj" % (y, label))
        if note:
            text.append("1 0 0 1 306 %d Tm (%s) Tj" % (y, note))
        for value, right in zip(amounts, (430, 520)):
            hang = 0 if value.endswith(")") else 3.33
            text.append("1 0 0 1 %.2f %d Tm (%s) Tj" % (right - width(value) - hang, y,
                                                       value.replace("(", "\\(").replace(")", "\\)")))
        y -= 16
    text.append("ET")
    rules = "0 g 360 695 70 0.5 re f 450 695 70 0.5 re f 360 %d 70 0.5 re f 450 %d 70 0.5 re f" % (y + 28, y + 28)
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
               b"/Contents 4 0 R >>",
               None, b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
    write_pdf(path, objects, {4: (b"", ("\n".join(text) + "\n" + rules + "\n").encode())})


def figures(path):
    """Numbers and dates drawn in pieces: a code set by a TJ array with small
    offsets inside it, a date drawn glyph by glyph, a date drawn glyph by
    glyph from its end, and two right-aligned amounts of a narrow column,
    the second's first figure reaching into the first's last."""
    widths = {",": 278, "(": 333, ")": 333, "-": 333}
    text = ["BT /F1 10 Tf", "1 0 0 1 72 720 Tm (Kerned code) Tj",
            "1 0 0 1 200 720 Tm [(0)15(9)-20(-)10(1)-5(0)(-)20(1)-10(1)] TJ"]
    for y, label, value, backward in ((700, "Glyph date", "2024-09-11", False),
                                      (680, "Backward date", "31-12-2023", True)):
        text.append("1 0 0 1 72 %d Tm (%s) Tj" % (y, label))
        x, glyphs = 200.0, []
        for c in value:
            glyphs.append("1 0 0 1 %.2f %d Tm (%s) Tj" % (x, y, c))
            x += widths.get(c, 556) * 10 / 1000
        text += reversed(glyphs) if backward else glyphs
    text += ["1 0 0 1 72 660 Tm (Amounts) Tj", "1 0 0 1 150 660 Tm (1,234) Tj",
             "1 0 0 1 172 660 Tm (\\(5,678\\)) Tj", "ET"]
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
               b"/Contents 4 0 R >>",
               None, b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
    write_pdf(path, objects, {4: (b"", ("\n".join(text) + "\n").encode())})


def veiled(path, alpha):
    """Words, then a full-page black fill with the given opacity, then a
    dialog's words over it."""
    body = ("BT /F1 12 Tf 1 0 0 1 72 700 Tm (Hydrogen Helium Lithium) Tj ET\n"
            "q /G1 gs 0 0 0 rg 0 0 612 792 re f Q\n"
            "1 1 1 rg 150 380 312 60 re f\n"
            "0 0 0 rg BT /F1 12 Tf 1 0 0 1 170 405 Tm (Pick a colour) Tj ET\n")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> "
        b"/ExtGState << /G1 << /ca %s /CA %s >> >> >> /Contents 4 0 R >>" % (alpha, alpha),
        None,
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    ]
    write_pdf(path, objects, {4: (b"", body.encode())})


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    scan(os.path.join(out, "scan.pdf"), False)
    scan(os.path.join(out, "scan-under.pdf"), True)
    scan(os.path.join(out, "hidden.pdf"), False, picture=False)
    simple_truetype(os.path.join(out, "thai.pdf"), [list(" ".join(THAI_WORDS)), list("Thai ok")],
                    lambda c: 0 if is_mark(c) else (300 if c == " " else 600))
    symbols = {"+": "\uf02b", "=": "\uf03d"}
    simple_truetype(os.path.join(out, "symbol.pdf"), [list("a + b = c"), list("Symbols ok")],
                    lambda c: 300 if c == " " else 600, base_font=b"SymbolMT",
                    unicode_of=lambda c: symbols.get(c, c))
    fields(os.path.join(out, "fields.pdf"))
    readonly_body(os.path.join(out, "readonly-body.pdf"), True)
    readonly_body(os.path.join(out, "readonly-body-value.pdf"), False)
    statement(os.path.join(out, "statement.pdf"))
    figures(os.path.join(out, "figures.pdf"))
    veiled(os.path.join(out, "veiled.pdf"), b"0.4")
    veiled(os.path.join(out, "covered.pdf"), b"1")
    # Urdu from a subset TrueType font whose glyph names say nothing: only
    # its ToUnicode map, written with two-byte codes, gives the text.
    urdu = [list(line) for line in URDU_WORDS] + [list("Urdu ok")]
    width = lambda c: 300 if c == " " else 600
    simple_truetype(os.path.join(out, "urdu.pdf"), urdu, width, base_font=b"ABCDEF+NooriNastaleeq",
                    name_of=False, map_width=2, flags=4, visual=True)
    simple_truetype(os.path.join(out, "urdu-names.pdf"), urdu, width, base_font=b"ABCDEF+JameelNooriNastaleeq",
                    name_of=lambda c: "g%d" % (3 + ord(c) % 97), map_width=2, visual=True)


if __name__ == "__main__":
    main()
