#!/usr/bin/env python3
"""Writes a one-page PDF whose lines are drawn one glyph at a time, each
glyph in a text object of its own, in reading order: a right-to-left line
from its right end leftwards, a left-to-right line from its left end (or,
asked so, one word at a time, each word's glyphs in one string). The
glyphs are DejaVu Sans embedded as a simple TrueType font whose codes map
to their characters through a ToUnicode map, all 600 units wide but the
combining marks (Thai vowels and tones, Hebrew points), which have no
advance and are drawn where the pen stands after their letter; a blank
is a gap of 600 units and is not drawn unless asked.

usage: make_glyph_run_fixture.py OUT.pdf [--size PT] [--overlap PT] [--drawn-blanks]
                                 [--whole-blanks] [--whole-words] [--bold PT] [--again PT]
                                 (--rtl TEXT | --ltr TEXT)...
--overlap moves each glyph of the lines after it onto the one before by
that many points (a negative value leaves a gap); --whole-blanks keeps
the blanks of the lines after it their whole advance, so that only the
letters of a word overlap (as joined letters do); --drawn-blanks draws
the blanks of the lines after it as glyphs; --bold draws each glyph (or
word) of the lines after it a second time that many points to the right, as
a heavier stroke is made, and --again (anywhere) the whole page once more
that many points to the right; --whole-words draws the words
of the lines after it each as one string from its left end, with the
glyph positions of the line. Lines stand 40 points apart
from the top; right-to-left lines end at x 540, the others start at 72.
"""
import sys
import unicodedata

from make_rtl_fixture import write_page

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def advance(c):
    """A glyph's advance in text space units."""
    return 0.0 if unicodedata.category(c) == "Mn" else 0.6


def parse(args):
    lines, size, overlap, drawn, words, blanks, bold = [], 18.0, 0.0, False, False, False, 0.0
    i = 0
    while i < len(args):
        key = args[i]
        if key in ("--drawn-blanks", "--whole-words", "--whole-blanks"):
            drawn = drawn or key == "--drawn-blanks"
            words = words or key == "--whole-words"
            blanks = blanks or key == "--whole-blanks"
            i += 1
            continue
        if i + 1 >= len(args):
            raise SystemExit("missing value after " + key)
        value = args[i + 1]
        if key == "--size":
            size = float(value)
        elif key == "--overlap":
            overlap = float(value)
        elif key == "--bold":
            bold = float(value)
        elif key in ("--rtl", "--ltr"):
            lines.append({"text": value, "rtl": key == "--rtl", "size": size, "overlap": overlap, "drawn": drawn,
                          "words": words, "blanks": blanks, "bold": bold})
        else:
            raise SystemExit("unknown option " + key)
        i += 2
    if not lines:
        raise SystemExit(__doc__)
    return lines


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    args, again = sys.argv[2:], 0.0
    if "--again" in args:
        at = args.index("--again")
        if at + 1 >= len(args):
            raise SystemExit("missing value after --again")
        again = float(args[at + 1])
        args = args[:at] + args[at + 2:]
    out, lines = sys.argv[1], parse(args)
    chars = sorted({c for line in lines for c in line["text"]})
    if len(chars) > 200:
        raise SystemExit("too many characters")
    code = {c: 32 + i for i, c in enumerate(chars)}
    first, last = 32, 32 + len(chars) - 1
    diffs = " ".join("/space" if c == " " else "/uni%04X" % ord(c) for c in chars)
    widths = " ".join("%d" % (advance(c) * 1000) for c in chars)
    cmap = ("/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
            "/Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
            "1 begincodespacerange <00> <FF> endcodespacerange\n%d beginbfchar\n" % len(chars))
    cmap += "".join("<%02X> <%04X>\n" % (code[c], ord(c)) for c in chars)
    cmap += "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end\n"
    body = ""
    for k, line in enumerate(lines):
        y = 720 - 40 * k
        # Each glyph's left end: the pen moves by the glyph's advance less
        # the overlap (marks leave it where it stands).
        at, pen, right = [], 0.0, 0.0
        for c in line["text"]:
            moved = advance(c) and not (line["blanks"] and c == " ")
            step = advance(c) * line["size"] - (line["overlap"] if moved else 0)
            # A mark's origin is its letter's right end, in either direction.
            if not step:
                at.append(right)
            elif line["rtl"]:
                at.append(540 - pen - step)
            else:
                at.append(72 + pen)
            right = at[-1] + step if step else right
            pen += step
        if line["words"]:
            # A word's string runs from its leftmost glyph; the overlap is
            # the string's kerning between glyphs.
            kern = 1000.0 * line["overlap"] / line["size"]
            start = 0
            for word in line["text"].split(" "):
                ends = [start, start + len(word) - 1]
                left = min(at[k] for k in ends) if word else 0
                glyphs = word[::-1] if line["rtl"] else word
                if word:
                    shown = " ".join("<%02X> %g" % (code[c], kern) for c in glyphs)
                    for dx in ([0, line["bold"]] if line["bold"] else [0]):
                        body += "BT /F1 %g Tf 1 0 0 1 %.3f %d Tm [%s] TJ ET\n" % (line["size"], left + dx, y, shown)
                start += len(word) + 1
            continue
        for i, c in enumerate(line["text"]):
            if c != " " or line["drawn"]:
                for dx in ([0, line["bold"]] if line["bold"] else [0]):
                    body += "BT /F1 %g Tf 1 0 0 1 %.3f %d Tm <%02X> Tj ET\n" % (line["size"], at[i] + dx, y, code[c])
    if again:
        body += "q 1 0 0 1 %g 0 cm\n%sQ\n" % (again, body)
    write_page(out, body, cmap, first, last, widths, diffs)


if __name__ == "__main__":
    main()
