#!/usr/bin/env python3
"""Writes a one-page PDF of 12-point Helvetica lines whose letters are drawn
one by one out of their reading order, each standing where the text puts it
(as some generators emit tightly kerned text):
  y 700: "00-01-02-03", the letters drawn in a shuffled order, each 0.3
         points closer to the one before than the font's width;
  y 680: the same, its hyphens drawn first;
  y 660: "Order of the words", each word's letters drawn last to first,
         the words a blank apart;
  y 640: "2024-05-17 and 1-2-3", drawn right to left.
Usage: make_kerned_fixture.py OUT.pdf"""
import random
import sys

WIDTHS = {"0": 556, "1": 556, "2": 556, "3": 556, "4": 556, "5": 556, "7": 556, "-": 333, " ": 278, "O": 778,
          "r": 333, "d": 556, "e": 556, "o": 556, "f": 278, "t": 278, "h": 556, "w": 722, "s": 500, "a": 556,
          "n": 556}


def glyphs(text, x, tight=0.0):
    out = []
    for ch in text:
        if ch != " ":
            out.append((x, ch))
        x += WIDTHS[ch] * 12 / 1000 - tight
    return out


def main():
    random.seed(7)
    lines = []
    g = glyphs("00-01-02-03", 72, 0.3)
    random.shuffle(g)
    lines.append((700, g))
    g = glyphs("00-01-02-03", 72, 0.3)
    lines.append((680, [q for q in g if q[1] == "-"] + [q for q in g if q[1] != "-"]))
    g, x = [], 72.0
    for word in "Order of the words".split():
        g += list(reversed(glyphs(word, x)))
        x += sum(WIDTHS[c] * 12 / 1000 for c in word + " ")
    lines.append((660, g))
    lines.append((640, list(reversed(glyphs("2024-05-17 and 1-2-3", 72)))))
    content = ""
    for y, gs in lines:
        for x, ch in gs:
            content += "BT /F1 12 Tf 1 0 0 1 %.3f %d Tm (%s) Tj ET\n" % (x, y, ch)
    objs = ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
            "/Contents 4 0 R >>",
            "<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    out, offsets = "%PDF-1.4\n", []
    for i, o in enumerate(objs):
        offsets.append(len(out))
        out += "%d 0 obj\n%s\nendobj\n" % (i + 1, o)
    xref = len(out)
    out += "xref\n0 %d\n0000000000 65535 f \n" % (len(objs) + 1)
    out += "".join("%010d 00000 n \n" % o for o in offsets)
    out += "trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objs) + 1, xref)
    with open(sys.argv[1], "w") as f:
        f.write(out)


if __name__ == "__main__":
    main()
