#!/usr/bin/env python3
"""Writes a PDF of pages whose graphics have no object form in a word
processor, and one whose graphics have, for the document writers' page
pictures (points from the bottom left, as PDF has them):

Page 1 ("shaded"): the title "Shaded report" in 18-point Helvetica at
(72,740); an axial shading from red to blue clipped to (100,500)-(500,650)
with the line "Words over the gradient stay text" in 12-point Helvetica at
(120,570) over it; a grey filled box (100,200)-(300,350) and over it a 2 by 2
picture (red, green, blue, white) with a soft mask of half opacity over
(150,250)-(250,300).

Page 2 ("plain"): the title "Plain page" at (72,740); an opaque green
filled box (100,300)-(400,500) and over it an opaque 16 by 16 picture of
quadrants (red, green, blue, white) over (150,350)-(350,450); a black rule of 2 points from
(72,200) to (540,200).

With --table the file is one page of a ruled table instead: 3 rows of 3
cells between x 72, 222, 372, 522 and y 700, 670, 640, 610, ruled in blue
lines of 1 point, its top row filled light grey (0.8) under the rules; the
cells hold "Head N" in the top row and "rRcC" below (rows and columns from
1).

With --grouped the file is one page: a title "Grouped boxes" at (72,740),
a green box (100,500)-(200,600), the 16 by 16 picture over
(150,400)-(300,550) and a second green box (250,350)-(350,450) over the
picture's lower right corner: the boxes are alike, but the picture lies
between them.

usage: make_background_fixture.py OUT.pdf [--table | --grouped]"""
import sys


def stream(body, extra=""):
    data = body if isinstance(body, bytes) else body.encode("latin-1")
    return ("<< /Length %d %s >>\nstream\n" % (len(data), extra)).encode("latin-1") + data + b"\nendstream"


RGB = bytes([255, 0, 0, 0, 160, 0, 0, 0, 255, 255, 255, 255])


def quadrants():
    """16 by 16 samples (a smaller picture counts as a tiny one): red, green
    above, blue, white below."""
    quads = bytearray()
    for y in range(16):
        for x in range(16):
            k = 3 * ((y // 8) * 2 + x // 8)
            quads += RGB[k:k + 3]
    return stream(bytes(quads), "/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceRGB "
                                "/BitsPerComponent 8")


def table_objects():
    xs, ys = [72, 222, 372, 522], [700, 670, 640, 610]
    body = "0.8 g 72 670 450 30 re f\n0 0 1 RG 1 w\n"
    for x in xs:
        body += "%d %d m %d %d l S\n" % (x, ys[0], x, ys[-1])
    for y in ys:
        body += "%d %d m %d %d l S\n" % (xs[0], y, xs[-1], y)
    body += "0 g\n"
    for r in range(3):
        for c in range(3):
            text = "Head %d" % (c + 1) if r == 0 else "r%dc%d" % (r + 1, c + 1)
            body += "BT /F1 11 Tf %d %d Td (%s) Tj ET\n" % (xs[c] + 6, ys[r + 1] + 10, text)
    return {
        1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
           b"/Resources << /Font << /F1 5 0 R >> >> >>",
        4: stream(body),
        5: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    }


def write(out, objects):
    data = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for n in sorted(objects):
        offsets[n] = len(data)
        data += b"%d 0 obj\n" % n + objects[n] + b"\nendobj\n"
    xref = len(data)
    count = max(objects) + 1
    data += b"xref\n0 %d\n0000000000 65535 f \n" % count
    for n in range(1, count):
        data += b"%010d 00000 n \n" % offsets[n]
    data += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (count, xref)
    with open(out, "wb") as f:
        f.write(bytes(data))


def one_page(content, extra_objects=None, extra_resources=b""):
    """One page of Helvetica text and the content given, with objects from 6 on."""
    objects = {
        1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
           b"/Resources << /Font << /F1 5 0 R >>" + extra_resources + b" >> >>",
        4: stream(content),
        5: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    }
    objects.update(extra_objects or {})
    return objects


def main():
    out = sys.argv[1]
    if "--table" in sys.argv[2:]:
        write(out, table_objects())
        return
    if "--stacked" in sys.argv[2:]:
        # Drawn bottom up: a grey box, a red box over its upper part reaching
        # above it, then a blue rule at the top of the page.
        write(out, one_page("BT /F1 18 Tf 72 740 Td (Stacked boxes) Tj ET\n0.5 g 100 300 300 200 re f\n"
                            "1 0 0 rg 150 400 100 150 re f\n0 0 1 RG 4 w 72 700 m 540 700 l S\n"))
        return
    if "--grouped" in sys.argv[2:]:
        write(out, one_page("BT /F1 18 Tf 72 740 Td (Grouped boxes) Tj ET\n0 0.6 0 rg 100 500 100 100 re f\n"
                            "q 150 0 0 150 150 400 cm /Im2 Do Q\n0 0.6 0 rg 250 350 100 100 re f\n",
                            {6: quadrants()}, b" /XObject << /Im2 6 0 R >>"))
        return
    objects = {}
    objects[1] = b"<< /Type /Catalog /Pages 2 0 R >>"
    objects[2] = b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>"
    font = "/Font << /F1 5 0 R >>"
    objects[5] = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    rgb = RGB
    objects[6] = stream(rgb, "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB "
                             "/BitsPerComponent 8 /SMask 7 0 R")
    objects[7] = stream(bytes([128, 128, 128, 128]), "/Type /XObject /Subtype /Image /Width 2 /Height 2 "
                                                      "/ColorSpace /DeviceGray /BitsPerComponent 8")
    objects[8] = quadrants()
    objects[9] = (b"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [100 0 500 0] /Extend [true true] "
                  b"/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>")
    shaded = ("BT /F1 18 Tf 72 740 Td (Shaded report) Tj ET\n"
              "q 100 500 400 150 re W n /Sh1 sh Q\n"
              "BT /F1 12 Tf 120 570 Td (Words over the gradient stay text) Tj ET\n"
              "0.5 g 100 200 200 150 re f\n"
              "q 100 0 0 50 150 250 cm /Im1 Do Q\n")
    plain = ("BT /F1 18 Tf 72 740 Td (Plain page) Tj ET\n"
             "0 0.6 0 rg 100 300 300 200 re f\n"
             "q 200 0 0 100 150 350 cm /Im2 Do Q\n"
             "0 G 2 w 72 200 m 540 200 l S\n")
    objects[10] = stream(shaded)
    objects[11] = stream(plain)
    objects[3] = ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 10 0 R /Resources << %s "
                  "/XObject << /Im1 6 0 R >> /Shading << /Sh1 9 0 R >> >> >>" % font).encode("latin-1")
    objects[4] = ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 11 0 R /Resources << %s "
                  "/XObject << /Im2 8 0 R >> >> >>" % font).encode("latin-1")
    write(out, objects)


if __name__ == "__main__":
    main()
