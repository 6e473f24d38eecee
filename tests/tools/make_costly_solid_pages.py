#!/usr/bin/env python3
"""Writes one-page PDF files whose cost is the painting of solid colours, as
maps, charts and technical drawings carry them:

- solid-shapes.pdf: 12,000 small filled shapes (triangles, quadrilaterals
  and four-curve circles) in many RGB colours over an A4 page, every tenth
  at fill alpha 0.6, each with anti-aliased edges;
- solid-strokes.pdf: 4,000 stroked curves of widths 0.3 to 3 points in RGB
  colours, every fifth at stroke alpha 0.5;
- solid-cmyk.pdf: the shapes of solid-shapes.pdf in CMYK colours.

The shapes come from a fixed pseudo-random sequence, so every run writes
the same bytes.

usage: make_costly_solid_pages.py OUTDIR
"""
import os
import sys

from make_costly_colour_pages import stream, write

WIDTH, HEIGHT = 595, 842


class Sequence:
    """A linear congruential sequence: the same numbers on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648.0


def colour(rnd, cmyk):
    if cmyk:
        return b"%.3f %.3f %.3f %.3f k" % (rnd.next(), rnd.next(), rnd.next(), rnd.next() * 0.5)
    return b"%.3f %.3f %.3f rg" % (rnd.next(), rnd.next(), rnd.next())


def shapes(cmyk):
    rnd = Sequence(7)
    out = bytearray()
    for i in range(12000):
        x, y = rnd.next() * WIDTH, rnd.next() * HEIGHT
        size = 2 + rnd.next() * 14
        alpha = i % 10 == 9
        out += b"q /Half gs " if alpha else b""
        out += colour(rnd, cmyk) + b"\n"
        kind = i % 3
        if kind == 0:
            out += b"%.2f %.2f m %.2f %.2f l %.2f %.2f l f\n" % (
                x, y, x + size, y + rnd.next() * size, x + rnd.next() * size, y + size)
        elif kind == 1:
            out += b"%.2f %.2f m %.2f %.2f l %.2f %.2f l %.2f %.2f l f\n" % (
                x, y, x + size, y + 0.3 * size, x + 0.8 * size, y + size, x - 0.2 * size, y + 0.7 * size)
        else:
            r, k = size / 2, size / 2 * 0.5523
            out += (b"%.2f %.2f m %.2f %.2f %.2f %.2f %.2f %.2f c %.2f %.2f %.2f %.2f %.2f %.2f c "
                    b"%.2f %.2f %.2f %.2f %.2f %.2f c %.2f %.2f %.2f %.2f %.2f %.2f c f\n") % (
                x + r, y, x + r, y + k, x + k, y + r, x, y + r, x - k, y + r, x - r, y + k, x - r, y,
                x - r, y - k, x - k, y - r, x, y - r, x + k, y - r, x + r, y - k, x + r, y)
        out += b"Q\n" if alpha else b""
    return bytes(out)


def strokes():
    rnd = Sequence(11)
    out = bytearray(b"1 J 1 j\n")
    for i in range(4000):
        x, y = rnd.next() * WIDTH, rnd.next() * HEIGHT
        alpha = i % 5 == 4
        out += b"q /Half gs " if alpha else b"q "
        out += b"%.3f %.3f %.3f RG %.2f w\n" % (rnd.next(), rnd.next(), rnd.next(), 0.3 + rnd.next() * 2.7)
        out += b"%.2f %.2f m %.2f %.2f %.2f %.2f %.2f %.2f c S Q\n" % (
            x, y, x + rnd.next() * 80 - 40, y + rnd.next() * 80 - 40, x + rnd.next() * 80 - 40,
            y + rnd.next() * 80 - 40, x + rnd.next() * 80 - 40, y + rnd.next() * 80 - 40)
    return bytes(out)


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
    write(os.path.join(out, "solid-shapes.pdf"), page(shapes(False)))
    write(os.path.join(out, "solid-strokes.pdf"), page(strokes()))
    write(os.path.join(out, "solid-cmyk.pdf"), page(shapes(True)))


if __name__ == "__main__":
    main()
