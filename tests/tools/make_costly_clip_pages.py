#!/usr/bin/env python3
"""Writes one-page PDF files whose cost is painting under clips, as maps,
plots and layouts carry them:

- clip-shapes.pdf: 12,000 small filled shapes (triangles and four-curve
  circles) in RGB colours under one clip, a 64-sided star of curved edges
  over the page, every tenth at fill alpha 0.6;
- clip-strokes.pdf: 4,000 stroked curves under a clip turned by 30 degrees
  with edges off the pixel grid;
- clip-cells.pdf: 2,400 cells of a grid, each drawn in its own saved state
  under a clip of its own (a rectangle, every third a circle) with five
  fills and a stroke that reach over the cell's edges;
- clip-text.pdf: 90 lines of small text under a clip of the whole page off
  the pixel grid (as office suites write one), then 90 more under a clip of
  a large circle: every glyph meets the clip.

The shapes come from a fixed pseudo-random sequence, so every run writes
the same bytes.

usage: make_costly_clip_pages.py OUTDIR
"""
import math
import os
import sys

from make_costly_colour_pages import stream, write
from make_costly_solid_pages import Sequence

WIDTH, HEIGHT = 595, 842


def circle(x, y, r):
    k = r * 0.5523
    return (b"%.2f %.2f m %.2f %.2f %.2f %.2f %.2f %.2f c %.2f %.2f %.2f %.2f %.2f %.2f c "
            b"%.2f %.2f %.2f %.2f %.2f %.2f c %.2f %.2f %.2f %.2f %.2f %.2f c h\n") % (
        x + r, y, x + r, y + k, x + k, y + r, x, y + r, x - k, y + r, x - r, y + k, x - r, y,
        x - r, y - k, x - k, y - r, x, y - r, x + k, y - r, x + r, y - k, x + r, y)


def star_clip():
    out = bytearray()
    cx, cy = WIDTH / 2, HEIGHT / 2
    points = 64
    for i in range(points * 2):
        a = math.pi * i / points
        r = 400 if i % 2 == 0 else 300
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            out += b"%.3f %.3f m\n" % (x, y)
        else:
            # A slight bow on every edge: the clip is curved, not a polygon
            # given as such.
            out += b"%.3f %.3f %.3f %.3f %.3f %.3f c\n" % (x - 3, y + 2, x + 2, y - 3, x, y)
    out += b"h W n\n"
    return bytes(out)


def shapes():
    rnd = Sequence(5)
    out = bytearray(star_clip())
    for i in range(12000):
        x, y = rnd.next() * WIDTH, rnd.next() * HEIGHT
        size = 2 + rnd.next() * 14
        alpha = i % 10 == 9
        out += b"q /Half gs " if alpha else b""
        out += b"%.3f %.3f %.3f rg\n" % (rnd.next(), rnd.next(), rnd.next())
        if i % 2 == 0:
            out += b"%.2f %.2f m %.2f %.2f l %.2f %.2f l f\n" % (
                x, y, x + size, y + rnd.next() * size, x + rnd.next() * size, y + size)
        else:
            out += circle(x, y, size / 2) + b"f\n"
        out += b"Q\n" if alpha else b""
    return bytes(out)


def strokes():
    rnd = Sequence(13)
    c, s = math.cos(math.pi / 6), math.sin(math.pi / 6)
    out = bytearray(b"q %.5f %.5f %.5f %.5f 150.37 -60.21 cm 0.13 0.29 420.4 640.6 re W n "
                    b"%.5f %.5f %.5f %.5f 0 0 cm\n" % (c, s, -s, c, c, -s, s, c))
    out += b"-150.37 60.21 cm 1 J 1 j\n"
    for i in range(4000):
        x, y = rnd.next() * WIDTH, rnd.next() * HEIGHT
        out += b"%.3f %.3f %.3f RG %.2f w\n" % (rnd.next(), rnd.next(), rnd.next(), 0.3 + rnd.next() * 2.7)
        out += b"%.2f %.2f m %.2f %.2f %.2f %.2f %.2f %.2f c S\n" % (
            x, y, x + rnd.next() * 80 - 40, y + rnd.next() * 80 - 40, x + rnd.next() * 80 - 40,
            y + rnd.next() * 80 - 40, x + rnd.next() * 80 - 40, y + rnd.next() * 80 - 40)
    out += b"Q\n"
    return bytes(out)


def cells():
    rnd = Sequence(17)
    out = bytearray()
    columns, rows = 40, 60
    w, h = WIDTH / columns, HEIGHT / rows
    for row in range(rows):
        for column in range(columns):
            x, y = column * w + 0.37, row * h + 0.21
            out += b"q "
            if (row * columns + column) % 3 == 2:
                out += circle(x + w / 2, y + h / 2, min(w, h) / 2) + b"W n\n"
            else:
                out += b"%.2f %.2f %.2f %.2f re W n\n" % (x, y, w - 0.5, h - 0.5)
            for _ in range(5):
                out += b"%.3f %.3f %.3f rg %.2f %.2f m %.2f %.2f l %.2f %.2f l f\n" % (
                    rnd.next(), rnd.next(), rnd.next(), x - 3 + rnd.next() * w, y - 3 + rnd.next() * h,
                    x + rnd.next() * (w + 6), y + rnd.next() * h, x + rnd.next() * w, y + rnd.next() * (h + 6))
            out += b"0 G 0.7 w %.2f %.2f m %.2f %.2f l S Q\n" % (x - 2, y - 2, x + w + 2, y + h + 2)
    return bytes(out)


def text():
    rnd = Sequence(23)
    words = [b"render", b"glyph", b"clip", b"page", b"scanline", b"image", b"the", b"of", b"a", b"stroke"]
    out = bytearray(b"q 0 0.028 595.275 841.861 re W n BT /F 7 Tf 8.4 TL 20 830 Td\n")
    for half in range(2):
        if half == 1:
            out += b"ET Q q " + circle(WIDTH / 2, 200, 290) + b"W n BT /F 7 Tf 8.4 TL 20 410 Td\n"
        for line in range(45):
            out += b"(" + b" ".join(words[int(rnd.next() * len(words))] for _ in range(16)) + b") '\n"
            out += b"(" + b" ".join(words[int(rnd.next() * len(words))] for _ in range(16)) + b") '\n"
    out += b"ET Q\n"
    return bytes(out)


def text_page(content):
    return [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents 4 0 R "
        b"/Resources << /Font << /F << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>" % (WIDTH, HEIGHT),
        stream(content),
    ]


def page(content):
    return [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents 4 0 R "
        b"/Resources << /ExtGState << /Half << /ca 0.6 /CA 0.5 >> >> >> >>" % (WIDTH, HEIGHT),
        stream(content),
    ]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "clip-shapes.pdf"), page(shapes()))
    write(os.path.join(out, "clip-strokes.pdf"), page(strokes()))
    write(os.path.join(out, "clip-cells.pdf"), page(cells()))
    write(os.path.join(out, "clip-text.pdf"), text_page(text()))


if __name__ == "__main__":
    main()
