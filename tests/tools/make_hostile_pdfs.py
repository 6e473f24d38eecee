#!/usr/bin/env python3
"""Writes hostile PDF files for the document, image and web-page writers:

- nested.pdf: one page of 10,000 boxes, each inside the one before and each
  drawn in its own saved graphics state (10,000 states deep), with a line of
  text in the innermost box;
- cyclic-form.pdf: a page whose form XObject draws itself;
- cyclic-pages.pdf: a page tree whose node lists itself among its kids
  besides a page of text.

usage: make_hostile_pdfs.py OUTDIR
"""
import os
import sys


def write(path, objects, root=1):
    """objects: bodies of objects 1..n (bytes)."""
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for o in offsets:
        out += b"%010d 00000 n \n" % o
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, root, xref)
    with open(path, "wb") as f:
        f.write(out)


def stream(data, extra=b""):
    return b"<< /Length %d %s>>\nstream\n" % (len(data), extra) + data + b"\nendstream"


FONT = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    ops = [b"0.1 w"]
    for i in range(10000):
        d = i * 0.025
        ops.append(b"q %.3f %.3f %.3f %.3f re S" % (50 + d, 50 + d, 500 - 2 * d, 700 - 2 * d))
    ops.append(b"BT /F1 10 Tf 200 400 Td (innermost box) Tj ET")
    ops.extend([b"Q"] * 10000)
    content = b"\n".join(ops)
    write(os.path.join(out, "nested.pdf"), [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        stream(content),
        FONT,
    ])
    write(os.path.join(out, "cyclic-form.pdf"), [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        b"/Resources << /XObject << /X1 5 0 R >> /Font << /F1 6 0 R >> >> >>",
        stream(b"BT /F1 12 Tf 72 700 Td (a form that draws itself) Tj ET /X1 Do"),
        stream(b"0 0 m 100 100 l S /X1 Do",
               b"/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /XObject << /X1 5 0 R >> >> "),
        FONT,
    ])
    write(os.path.join(out, "cyclic-pages.pdf"), [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        stream(b"BT /F1 12 Tf 72 700 Td (a page tree that holds itself) Tj ET"),
        FONT,
    ])


if __name__ == "__main__":
    main()
