#!/usr/bin/env python3
"""Writes a one-page PDF whose page content holds one line of body text and
whose annotations show text of their own through their appearance streams:
a free-text annotation, a stamp and a signature field's widget (with the
form that lists it). Each appearance draws its words in Helvetica over a
filled box, so a picture of it is not blank.

usage: make_annots_fixture.py OUT.pdf
The words drawn: the page "Body of the page", the free text "Reviewer note
here", the stamp "APPROVED", the signature "Signed by Dana Levi".
"""
import sys

BODY = "Body of the page"
FREE_TEXT = "Reviewer note here"
STAMP = "APPROVED"
SIGNATURE = "Signed by Dana Levi"


def look(width, height, words, fill):
    """An appearance: a filled box with the words on it."""
    return ("%s rg 0 0 %d %d re f 0 g BT /Helv 12 Tf 6 %d Td (%s) Tj ET\n"
            % (fill, width, height, height // 2 - 4, words)).encode()


def main():
    out = sys.argv[1]
    helv = b"<< /Font << /Helv 5 0 R >> >>"
    content = ("BT /Helv 14 Tf 72 720 Td (%s) Tj ET\n" % BODY).encode()
    objects = {
        1: b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R] /SigFlags 3 /DR " + helv + b" >> >>",
        2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + helv +
           b" /Contents 4 0 R /Annots [6 0 R 8 0 R 10 0 R] >>",
        4: content,
        5: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        6: ("<< /Type /Annot /Subtype /FreeText /Rect [72 600 272 630] /F 4 /Contents (%s) "
            "/DA (0 g /Helv 12 Tf) /AP << /N 7 0 R >> >>" % FREE_TEXT).encode(),
        7: look(200, 30, FREE_TEXT, "1 1 0.8"),
        8: ("<< /Type /Annot /Subtype /Stamp /Rect [72 500 222 540] /F 4 /Name /Approved /Contents (%s) "
            "/AP << /N 9 0 R >> >>" % STAMP).encode(),
        9: look(150, 40, STAMP, "0.8 1 0.8"),
        10: b"<< /Type /Annot /Subtype /Widget /FT /Sig /T (Signature1) /Rect [72 380 292 420] /F 4 /P 3 0 R "
            b"/AP << /N 11 0 R >> >>",
        11: look(220, 40, SIGNATURE, "0.85 0.9 1"),
    }
    streams = {
        4: b"",
        7: b" /Type /XObject /Subtype /Form /BBox [0 0 200 30] /Resources " + helv,
        9: b" /Type /XObject /Subtype /Form /BBox [0 0 150 40] /Resources " + helv,
        11: b" /Type /XObject /Subtype /Form /BBox [0 0 220 40] /Resources " + helv,
    }
    data = b"%PDF-1.7\n"
    offsets = []
    for i in range(1, len(objects) + 1):
        offsets.append(len(data))
        body = objects[i]
        if i in streams:
            body = b"<< /Length %d%s >>\nstream\n" % (len(body), streams[i]) + body + b"\nendstream"
        data += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(data)
    data += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    data += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    data += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
