#!/usr/bin/env python3
"""Writes one-page PDF files of pages whose cost is axial and radial shading:

- shading-full-page.pdf: an axial shading across the whole page under a
  turned axis, and a radial one of two circles apart over it, both
  extended, painted by sh under a clip of the page;
- shading-pattern-boxes.pdf: 720 small boxes each filled with one of two
  shading patterns (one axial, one radial), so the same two shadings are
  painted many times;
- shading-many.pdf: 720 small boxes each painted by sh with a shading of
  its own (sampled functions in DeviceCMYK and stitched ones in DeviceRGB);
- shading-patch-mesh.pdf: a Coons patch mesh over the page, 12 x 12
  patches with corners of unrelated colours, so that each patch is split
  down to small pieces;
- shading-triangle-mesh.pdf: a lattice of 60 x 60 vertices over the page
  (7,000 Gouraud triangles).

usage: make_costly_shading_pages.py OUTDIR
"""
import os
import random
import struct
import sys

from make_costly_pattern_text_pages import page, write
from make_costly_tiling_boxes import grid

EXPONENTIAL = b"<< /FunctionType 2 /Domain [0 1] /C0 [%s] /C1 [%s] /N %g >>"


def full_page(out):
    content = b"0 0 595 842 re W n /S0 sh /S1 sh\n"
    axial = (b"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [40 60 520 790] /Extend [true true] /Function " +
             EXPONENTIAL % (b"0.9 0.1 0.2", b"0.1 0.3 0.9", 1.4) + b" >>")
    radial = (b"<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [150 300 20 420 560 180] /Extend [false true] "
              b"/Function " + EXPONENTIAL % (b"1 1 0", b"0 0.6 0.3", 1) + b" >>")
    write(os.path.join(out, "shading-full-page.pdf"),
          page(content, b"<< /Shading << /S0 5 0 R /S1 6 0 R >> >>", [axial, radial]))


def pattern_boxes(out):
    content = bytearray()
    for k, (x, y, w, h) in enumerate(grid()):
        content += b"/Pattern cs /P%d scn %.2f %.2f %g %g re f\n" % (k % 2, x, y, w, h)
    axial = (b"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 595 842] /Extend [true true] /Function " +
             EXPONENTIAL % (b"0 0.5 1", b"1 0.5 0", 1) + b" >>")
    radial = (b"<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [300 400 0 300 400 500] /Extend [true true] "
              b"/Function " + EXPONENTIAL % (b"1 0 0", b"0 0 1", 2) + b" >>")
    more = [b"<< /Type /Pattern /PatternType 2 /Shading 7 0 R >>",
            b"<< /Type /Pattern /PatternType 2 /Shading 8 0 R >>", axial, radial]
    write(os.path.join(out, "shading-pattern-boxes.pdf"),
          page(bytes(content), b"<< /Pattern << /P0 5 0 R /P1 6 0 R >> >>", more))


def many(out):
    content, names, shadings, functions = bytearray(), bytearray(), [], []
    boxes = list(grid())
    for k, (x, y, w, h) in enumerate(boxes):
        content += b"q %.2f %.2f %g %g re W n /S%d sh Q\n" % (x, y, w, h, k)
        names += b"/S%d %d 0 R " % (k, 5 + k)
        c = (k % 23) / 22.0
        if k % 2 == 0:
            # A sampled function of three samples, object 5 + len(boxes) + k.
            samples = bytes([int(255 * c), 0, 40, 0, 128, 128, 0, 20, 0, 255, int(255 * (1 - c)), 0])
            shadings.append(b"<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [%.2f %.2f %.2f %.2f] "
                            b"/Extend [true true] /Function %d 0 R >>" % (x, y, x + w, y + h, 5 + len(boxes) + k))
            functions.append(b"<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Size [3] "
                             b"/BitsPerSample 8 /Length 12 >>\nstream\n" + samples + b"\nendstream")
        else:
            stitched = (b"<< /FunctionType 3 /Domain [0 1] /Functions [" +
                        EXPONENTIAL % (b"%.3f 0 1" % c, b"1 1 0", 1) + b" " +
                        EXPONENTIAL % (b"1 1 0", b"0 %.3f 0.5" % c, 1) + b"] /Bounds [0.4] /Encode [0 1 0 1] >>")
            shadings.append(b"<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [%.2f %.2f 1 %.2f %.2f 14] "
                            b"/Extend [true false] /Function " % (x + 6, y + 8, x + 10, y + 11) + stitched + b" >>")
            functions.append(b"null")
    write(os.path.join(out, "shading-many.pdf"), page(bytes(content), b"<< /Shading << " + bytes(names) + b">> >>",
                                                      shadings + functions))


def mesh_stream(entries, data):
    return b"<< " + entries + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def patch_mesh(out):
    rnd = random.Random(7)
    data = bytearray()
    n = 12
    side = 60000 // n
    for gy in range(n):
        for gx in range(n):
            x0, y0 = gx * side, gy * side
            ring = [(0, 0), (0, 1), (0, 2), (0, 3), (1, 3), (2, 3), (3, 3), (3, 2), (3, 1), (3, 0), (2, 0), (1, 0)]
            data.append(0)
            for (i, j) in ring:
                x = min(65535, max(0, x0 + i * side // 3 + rnd.randint(-300, 300)))
                y = min(65535, max(0, y0 + j * side // 3 + rnd.randint(-300, 300)))
                data += struct.pack(">HH", x, y)
            for _ in range(4):
                data += bytes(rnd.randint(0, 255) for _ in range(3))
    entries = (b"/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 /BitsPerFlag 8 "
               b"/Decode [0 595 0 842 0 1 0 1 0 1]")
    write(os.path.join(out, "shading-patch-mesh.pdf"),
          page(b"/S0 sh\n", b"<< /Shading << /S0 5 0 R >> >>", [mesh_stream(entries, bytes(data))]))


def triangle_mesh(out):
    data = bytearray()
    n = 60
    for row in range(n):
        for col in range(n):
            x = col * 65535 // (n - 1)
            y = row * 65535 // (n - 1)
            data += struct.pack(">HH", x, y)
            data += bytes([(col * 37) % 256, (row * 53) % 256, ((row + col) * 19) % 256])
    entries = (b"/ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 "
               b"/VerticesPerRow %d /Decode [0 595 0 842 0 1 0 1 0 1]" % n)
    write(os.path.join(out, "shading-triangle-mesh.pdf"),
          page(b"/S0 sh\n", b"<< /Shading << /S0 5 0 R >> >>", [mesh_stream(entries, bytes(data))]))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    full_page(sys.argv[1])
    pattern_boxes(sys.argv[1])
    many(sys.argv[1])
    patch_mesh(sys.argv[1])
    triangle_mesh(sys.argv[1])


if __name__ == "__main__":
    main()
