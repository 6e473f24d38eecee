#!/usr/bin/env python3
"""Writes one-page PDF files of two slow classes seen on real pages:

- tiling-patterns.pdf: 63 coloured tiling patterns of large cells (hatching,
  dots and a gradient of bars), each filling 24 small shapes over the page,
  so that every pattern is laid many times at one placement;
- text-blocks-N.pdf (N = 4000, 8000, 16000, 32000): N text objects
  "BT /F1 10 Tf x y Td (...) Tj ET" in a grid, no other text state set, so
  that reading a piece's text state goes back to the page's start when it
  is read by walking back.

usage: make_costly_pattern_text_pages.py OUTDIR [N ...]
"""
import os
import sys
import zlib


def write(path, objects):
    """objects: bodies of objects 1..n (bytes); 1 is the catalogue."""
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for o in offsets:
        out += b"%010d 00000 n \n" % o
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def stream(data, extra=b""):
    data = zlib.compress(data, 6)
    return b"<< /Length %d /Filter /FlateDecode %s >>\nstream\n" % (len(data), extra) + data + b"\nendstream"


def page(content, resources, more):
    return [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources " + resources + b" >>",
        stream(content),
    ] + more


def pattern_cell(i):
    """The content of pattern i's 180 x 180 cell."""
    r, g, b = ((i * 37) % 100) / 100.0, ((i * 61) % 100) / 100.0, ((i * 17) % 100) / 100.0
    ops = [b"%.2f %.2f %.2f rg %.2f %.2f %.2f RG" % (r, g, b, 1 - r, 1 - g, 1 - b)]
    kind = i % 3
    if kind == 0:  # hatching
        ops.append(b"1.5 w")
        for k in range(0, 360, 12):
            ops.append(b"%d 0 m %d 180 l S" % (k - 180, k))
    elif kind == 1:  # dots
        for y in range(10, 180, 20):
            for x in range(10, 180, 20):
                ops.append(b"%d %d 6 6 re f" % (x - 3, y - 3))
    else:  # bars in steps of colour
        for k in range(18):
            ops.append(b"%.3f %.3f %.3f rg %d 0 10 180 re f" % (k / 18.0, g, 1 - k / 18.0, k * 10))
    return b"\n".join(ops) + b"\n"


def tiling_patterns(out):
    count = 63
    content = bytearray()
    for i in range(count):
        for k in range(24):
            x = 10 + ((i * 24 + k) * 41) % 560
            y = 10 + ((i * 24 + k) * 67) % 800
            content += b"/Pattern cs /P%d scn %d %d 22 18 re f\n" % (i, x, y)
    first = 5
    names = b" ".join(b"/P%d %d 0 R" % (i, first + i) for i in range(count))
    resources = b"<< /Pattern << " + names + b" >> >>"
    patterns = [
        stream(pattern_cell(i), b"/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 180 180] "
               b"/XStep 180 /YStep 180 /Matrix [1 0 0 1 %d %d] /Resources << >>" % (i * 3, i * 5))
        for i in range(count)
    ]
    write(os.path.join(out, "tiling-patterns.pdf"), page(bytes(content), resources, patterns))


def text_blocks(out, n):
    content = bytearray()
    columns = 40
    rows = (n + columns - 1) // columns
    step = 800.0 / rows
    for i in range(n):
        x = 10 + (i % columns) * 14.5
        y = 832 - (i // columns) * step
        content += b"BT /F1 10 Tf %.2f %.3f Td (w%d) Tj ET\n" % (x, y, i % 100)
    resources = b"<< /Font << /F1 5 0 R >> >>"
    font = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    write(os.path.join(out, "text-blocks-%d.pdf" % n), page(bytes(content), resources, [font]))


def main():
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    tiling_patterns(out)
    for n in [int(a) for a in sys.argv[2:]] or [4000, 8000, 16000, 32000]:
        text_blocks(out, n)
    return 0


if __name__ == "__main__":
    sys.exit(main())
