#!/usr/bin/env python3
"""Writes pages that fill an A4 sheet to its bottom as PDF through
ghostscript (ps2pdf), for the document writers' page counts.

The default is a two-page timetable: on each page a heading "Line 7
timetable, page N" in 12-point Helvetica-Bold at the top (baseline 40 points
from the top) and 62 rows 12.2 points apart of a stop name and 13 departure
times ("HH:MM") in 8-point Helvetica, from x 42 (names) and 156 (times, 31
points apart); the last row's baseline lies 802 points from the top. With
--ruled every row and column is ruled (0.5 points), a grid of 62 rows of 14
cells. With --foot the file is one page instead: a paragraph of prose at the
top and a note of three lines in 7.5-point Helvetica (baselines 807, 816 and
825) below the half-inch bottom margin, as a form's fine print is. With
--wide the timetable has 14 departure columns and starts at x 14 (names)
and 128 (times), wider than the text area between half-inch margins.

usage: make_timetable_fixture.py OUT.pdf [--ruled | --foot] [--wide]
"""
import os
import subprocess
import sys

W, H = 595, 842
STOPS = ["Central Station", "Market Square", "Old Bridge", "Harbour Gate", "Museum", "University", "Park Lane",
         "Hospital", "North Road", "Mill Street", "Church Hill", "Riverside", "Airport Road", "Stadium", "Elm Grove"]


def ps_string(s):
    return "(" + s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


def timetable(ruled, number, rows=62, pitch=12.2, top=40, x0=42, name_width=114, column=31, columns=13):
    ops = ["/Helvetica-Bold findfont 12 scalefont setfont",
           "30 %g moveto %s show" % (H - top, ps_string("Line 7 timetable, page %d" % number)),
           "/Helvetica findfont 8 scalefont setfont"]
    first = top + 18
    for r in range(rows):
        base = first + r * pitch
        name = STOPS[(r + number * 3) % len(STOPS)]
        if r >= len(STOPS):
            name += " %d" % (r // len(STOPS) + 1)
        ops.append("%g %g moveto %s show" % (x0, H - base, ps_string(name)))
        for c in range(columns):
            minutes = 5 * 60 + r * 2 + c * 20 + number * 300
            ops.append("%g %g moveto %s show" % (x0 + name_width + c * column, H - base,
                                                 ps_string("%02d:%02d" % ((minutes // 60) % 24, minutes % 60))))
    if ruled:
        ops.append("0.5 setlinewidth")
        left, right = x0 - 2, x0 + name_width - 4 + columns * column
        upper, lower = first - pitch + 3, first + (rows - 1) * pitch + 3
        for r in range(rows + 1):
            y = H - (upper + r * pitch)
            ops.append("%g %g moveto %g %g lineto stroke" % (left, y, right, y))
        for x in [left] + [x0 + name_width - 4 + c * column for c in range(columns + 1)]:
            ops.append("%g %g moveto %g %g lineto stroke" % (x, H - upper, x, H - lower))
    return ops


def foot():
    ops = ["/Times-Roman findfont 11 scalefont setfont"]
    prose = ["The undersigned confirms that the statements made in this form are true and complete,",
             "and that any change will be reported within thirty days of its taking effect."]
    for i, line in enumerate(prose):
        ops.append("72 %g moveto %s show" % (H - 80 - i * 14, ps_string(line)))
    ops.append("/Helvetica findfont 7.5 scalefont setfont")
    for i, line in enumerate(["Signed: 2007-12-04T12:34:56", "Fingerprint: asdfSa2123", "Name: Foo Bar"]):
        ops.append("235 %g moveto %s show" % (H - 807 - i * 9, ps_string(line)))
    return ops


def main():
    out = sys.argv[1]
    flags = sys.argv[2:]
    if "--foot" in flags:
        pages = [foot()]
    else:
        wide = {"x0": 14, "columns": 14} if "--wide" in flags else {}
        pages = [timetable("--ruled" in flags, n, **wide) for n in (1, 2)]
    ps = ["%!PS-Adobe-3.0", "<< /PageSize [%d %d] >> setpagedevice" % (W, H)]
    for p in pages:
        ps += p + ["showpage"]
    ps_path = out[:-4] + ".ps"
    with open(ps_path, "w") as f:
        f.write("\n".join(ps) + "\n")
    subprocess.run(["ps2pdf", "-dAutoRotatePages=/None", ps_path, out], check=True)
    os.remove(ps_path)


if __name__ == "__main__":
    main()
