#!/usr/bin/env python3
"""Writes one-page PDF files of pages of boxes filled with tiling patterns,
the shapes of forms and tables whose cells are hatched or dotted:

- boxes-coloured.pdf: 720 small boxes, each filled with one coloured
  hatching pattern of a small step;
- boxes-uncoloured.pdf: 720 small boxes filled with one uncoloured dot
  pattern, in colours that change from box to box;
- boxes-forms.pdf: 720 small boxes, each drawn by its own placement of a
  form XObject that fills it with a pattern (the pattern then lies in the
  form's space, which moves with each placement);
- boxes-scaled.pdf: 720 boxes under a scaled CTM, the pattern under a
  scaled matrix with a tiny step;
- tiny-step.pdf: a pattern of a 1.5 x 1.5 step filling most of the page;
- boxes-text-image.pdf: 360 boxes of a pattern whose cell holds text and a
  small image, beside 360 of a pattern whose cell reaches past its step;
- large-cell-forms.pdf, large-cell-patterns.pdf, large-cell-colours.pdf:
  720 small boxes filled with hatching of a 600-point step (233 strokes),
  each box by its own placement of a form XObject, by its own pattern, or
  by one uncoloured pattern in colours that change from box to box, so that
  no two boxes show the cell at the same placement and colour.

usage: make_costly_tiling_boxes.py OUTDIR
"""
import os
import sys

from make_costly_pattern_text_pages import page, stream, write


def grid(columns=24, rows=30):
    """The boxes of a table: x, y, w, h of each cell, row by row."""
    for r in range(rows):
        for c in range(columns):
            yield 20 + c * 23.5, 30 + r * 26.5, 20, 22


HATCH = b"0.2 0.3 0.8 RG 0.6 w 0 0 m 6 6 l S -3 3 m 3 9 l S 3 -3 m 9 3 l S\n"
DOTS = b"1 1 1.6 1.6 re f\n"


def tiling(content, paint=1, step=6, matrix=b"1 0 0 1 0 0", bbox=None, resources=b"<< >>"):
    bbox = bbox or b"0 0 %g %g" % (step, step)
    return stream(content, b"/Type /Pattern /PatternType 1 /PaintType %d /TilingType 1 /BBox [%s] "
                  b"/XStep %g /YStep %g /Matrix [%s] /Resources %s" % (paint, bbox, step, step, matrix, resources))


def boxes_coloured(out):
    content = bytearray(b"0 0 0 RG 0.5 w\n")
    for x, y, w, h in grid():
        content += b"/Pattern cs /P0 scn %.2f %.2f %g %g re f %.2f %.2f %g %g re S\n" % (x, y, w, h, x, y, w, h)
    write(os.path.join(out, "boxes-coloured.pdf"),
          page(bytes(content), b"<< /Pattern << /P0 5 0 R >> >>", [tiling(HATCH)]))


def boxes_uncoloured(out):
    content = bytearray()
    for k, (x, y, w, h) in enumerate(grid()):
        r, g, b = (k * 37 % 100) / 100.0, (k * 61 % 100) / 100.0, (k * 17 % 100) / 100.0
        content += b"/CS0 cs %.2f %.2f %.2f /P0 scn %.2f %.2f %g %g re f\n" % (r, g, b, x, y, w, h)
    resources = b"<< /Pattern << /P0 5 0 R >> /ColorSpace << /CS0 [/Pattern /DeviceRGB] >> >>"
    write(os.path.join(out, "boxes-uncoloured.pdf"), page(bytes(content), resources, [tiling(DOTS, paint=2, step=4)]))


def boxes_forms(out):
    content = bytearray()
    for x, y, w, h in grid():
        content += b"q 1 0 0 1 %.2f %.2f cm /X0 Do Q\n" % (x, y)
    form = stream(b"/Pattern cs /P0 scn 0 0 20 22 re f 0 0 0 RG 0 0 20 22 re S\n",
                  b"/Type /XObject /Subtype /Form /BBox [0 0 20 22] /Resources << /Pattern << /P0 6 0 R >> >>")
    write(os.path.join(out, "boxes-forms.pdf"),
          page(bytes(content), b"<< /XObject << /X0 5 0 R >> >>", [form, tiling(HATCH)]))


def boxes_scaled(out):
    content = bytearray(b"0.5 0 0 0.5 0 0 cm\n")
    for x, y, w, h in grid():
        content += b"/Pattern cs /P0 scn %.2f %.2f %g %g re f\n" % (2 * x, 2 * y, 2 * w, 2 * h)
    write(os.path.join(out, "boxes-scaled.pdf"),
          page(bytes(content), b"<< /Pattern << /P0 5 0 R >> >>",
               [tiling(HATCH, matrix=b"0.25 0 0 0.25 3 5")]))


def tiny_step(out):
    content = b"/Pattern cs /P0 scn 30 30 535 782 re f\n"
    cell = b"0 0.5 0 rg 0 0 0.8 0.8 re f\n"
    write(os.path.join(out, "tiny-step.pdf"),
          page(content, b"<< /Pattern << /P0 5 0 R >> >>", [tiling(cell, step=1.5)]))


def boxes_text_image(out):
    content = bytearray()
    for k, (x, y, w, h) in enumerate(grid()):
        content += b"/Pattern cs /P%d scn %.2f %.2f %g %g re f\n" % (k % 2, x, y, w, h)
    text_cell = b"BT /F1 5 Tf 0.7 0 0 rg 0.5 1 Td (ab) Tj ET q 4 0 0 4 6 6 cm /Im0 Do Q\n"
    wide_cell = b"0 0.4 0.4 rg 2 2 m 14 8 l 2 14 l f\n"
    samples = bytes(v for i in range(16) for v in ((i * 40) % 256, (i * 90) % 256, 128))
    image = stream(samples, b"/Type /XObject /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 "
                   b"/ColorSpace /DeviceRGB")
    font = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    patterns = [
        tiling(text_cell, step=10, resources=b"<< /Font << /F1 7 0 R >> /XObject << /Im0 8 0 R >> >>"),
        tiling(wide_cell, step=8, bbox=b"0 0 16 16"),
        font,
        image,
    ]
    write(os.path.join(out, "boxes-text-image.pdf"),
          page(bytes(content), b"<< /Pattern << /P0 5 0 R /P1 6 0 R >> >>", patterns))


LARGE_HATCH = b"0.6 w\n" + b"".join(b"%d 0 m %d 800 l S\n" % (k - 800, k) for k in range(0, 1400, 6))


def large_cells(out):
    boxes = list(grid())
    content = bytearray()
    for x, y, w, h in boxes:
        content += b"q 1 0 0 1 %.2f %.2f cm /X0 Do Q\n" % (x, y)
    form = stream(b"/Pattern cs /P0 scn 0 0 20 22 re f\n",
                  b"/Type /XObject /Subtype /Form /BBox [0 0 20 22] /Resources << /Pattern << /P0 6 0 R >> >>")
    write(os.path.join(out, "large-cell-forms.pdf"),
          page(bytes(content), b"<< /XObject << /X0 5 0 R >> >>",
               [form, tiling(b"0.2 0.3 0.8 RG " + LARGE_HATCH, step=600)]))
    content = bytearray()
    for k, (x, y, w, h) in enumerate(boxes):
        content += b"/Pattern cs /P%d scn %.2f %.2f %g %g re f\n" % (k, x, y, w, h)
    names = b" ".join(b"/P%d %d 0 R" % (k, 5 + k) for k in range(len(boxes)))
    write(os.path.join(out, "large-cell-patterns.pdf"),
          page(bytes(content), b"<< /Pattern << " + names + b" >> >>",
               [tiling(b"0.2 0.3 0.8 RG " + LARGE_HATCH, step=600) for _ in boxes]))
    content = bytearray()
    for k, (x, y, w, h) in enumerate(boxes):
        r, g, b = (k * 37 % 100) / 100.0, (k * 61 % 100) / 100.0, (k * 17 % 100) / 100.0
        content += b"/CS0 cs %.2f %.2f %.2f /P0 scn %.2f %.2f %g %g re f\n" % (r, g, b, x, y, w, h)
    resources = b"<< /Pattern << /P0 5 0 R >> /ColorSpace << /CS0 [/Pattern /DeviceRGB] >> >>"
    write(os.path.join(out, "large-cell-colours.pdf"),
          page(bytes(content), resources, [tiling(LARGE_HATCH, paint=2, step=600)]))


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    boxes_coloured(out)
    boxes_uncoloured(out)
    boxes_forms(out)
    boxes_scaled(out)
    tiny_step(out)
    boxes_text_image(out)
    large_cells(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
