#!/usr/bin/env python3
"""Writes a recurring report as PDF through ghostscript (ps2pdf): every page a
title, a preamble of varying length, a ruled ledger table (a header, a
varying number of rows, a Total row) and a note. Beside it REPORT.json holds
per page the column lines and the rows' cell texts (none on a page without
the ledger).

--layout tight: another report of the same kind, with its own row pitch,
fonts, preamble and row counts and a single note line.
--no-table N,...: those pages hold the title, the preamble, a line saying
that nothing was booked and the page number, but no ledger.

usage: make_report_fixture.py OUT.pdf [PAGES] [--layout tight] [--no-table N,...]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_table_fixtures import H, Page, write_pdf  # noqa: E402

ITEMS = ["Paper", "Toner", "Desk lamps", "Chairs", "Cables", "Monitors", "Coffee", "Postage", "Cleaning", "Repairs",
         "Licences", "Training"]
REGIONS = ["North", "South", "East", "West", "Central"]
PREAMBLE = ("This ledger lists the purchases booked by the branch during the period named above. Amounts are in "
            "dollars and include the taxes that apply. Questions go to the branch office.").split()
HEADS = ["Item", "Region", "Units", "Price", "Amount"]
# Item and Region start at their x; Units, Price and Amount end at theirs.
LEFTS = {0: 72, 1: 210}
RIGHTS = {2: 340, 3: 420, 4: 520}
LINES = [0, 200, 280, 360, 440]


def line(page, x1, y1, x2, y2):
    page.ops.append("0.6 setlinewidth %g %g moveto %g %g lineto stroke" % (x1, H - y1, x2, H - y2))


def frame(page, x1, y1, x2, y2):
    """The table's frame as one closed path."""
    page.ops.append("0.6 setlinewidth %g %g moveto %g %g lineto %g %g lineto %g %g lineto closepath stroke" %
                    (x1, H - y1, x2, H - y1, x2, H - y2, x1, H - y2))


def cell(page, col, y, text):
    if not text:
        return
    if col in LEFTS:
        page.text(LEFTS[col], y, text)
    else:
        page.right(RIGHTS[col], y, text)


# The second layout: (title size, body size, preamble pitch, lines(n), gap above the header, header size, row
# pitch, rows(n), notes).
LAYOUTS = {
    "ledger": (14, 10, 13, lambda n: 1 + (n * 7) % 6, 34, 9, 14, lambda n: 3 + (n * 5) % 9,
               [(10, "Amounts are in dollars."), (20, "Checked by the branch office.")]),
    "tight": (12, 9, 11, lambda n: 2 + (n * 3) % 5, 28, 8, 11, lambda n: 2 + (n * 4) % 11,
              [(12, "Signed for the branch.")]),
}


def page_top(n, title, body, pitch, lines, step, words):
    """The title and preamble every report page opens with; gives the page and the y below the preamble."""
    page = Page()
    page.setfont("Times-Bold", title)
    page.text(72, 60, "Branch Ledger, period %d" % n)
    page.setfont("Times-Roman", body)
    y = 90
    for i in range(lines):
        page.text(72, y, " ".join(PREAMBLE[(i * step) % len(PREAMBLE):][:words]))
        y += pitch
    return page, y


def empty_page(n, count, layout):
    """Title, preamble and page number as on the ledger pages, nothing booked."""
    title, body, pitch, lines, gap = LAYOUTS[layout][:5]
    page, y = page_top(n, title, body, pitch, lines(n), 5, 10)
    page.setfont("Helvetica-Bold", 10)
    page.text(72, y + gap - 16, "No purchases were booked in the period.")
    page.setfont("Courier", 8)
    page.text(72, y + gap + 60, "Page %d of %d" % (n, count))
    return page, {"page": n, "lines": LINES, "rows": []}


def report_page(n, count, layout="ledger"):
    if layout != "ledger":
        return tight_page(n, count, layout)
    page, y = page_top(n, 14, 10, 13, 1 + (n * 7) % 6, 5, 10)
    hy = y + 34
    page.setfont("Helvetica-Bold", 10)
    page.text(72, hy - 16, "Purchases booked in the period")
    page.setfont("Helvetica-Bold", 9)
    for c, h in enumerate(HEADS):
        cell(page, c, hy, h)
    rows = []
    units_total = 0
    amount_total = 0
    for r in range(3 + (n * 5) % 9):
        units = 1 + (n * 13 + r * 7) % 40
        price = 2 + ((n * 31 + r * 17) % 300) / 4
        amount = units * price
        units_total += units
        amount_total += amount
        rows.append([ITEMS[(n + r) % len(ITEMS)], REGIONS[(n * 3 + r) % len(REGIONS)], str(units), "%.2f" % price,
                     "%.2f" % amount])
    rows.append(["Total", "", str(units_total), "", "%.2f" % amount_total])
    page.setfont("Helvetica", 9)
    y = hy + 16
    for row in rows:
        if row[0] == "Total":
            page.setfont("Helvetica-Bold", 9)
        for c, text in enumerate(row):
            cell(page, c, y, text)
        last = y
        y += 14
    top, bottom = hy - 11, last + 4
    frame(page, 66, top, 530, bottom)
    line(page, 66, hy + 4, 530, hy + 4)
    page.setfont("Courier", 8)
    page.text(72, bottom + 10, "Amounts are in dollars.")
    page.text(72, bottom + 20, "Checked by the branch office.")
    page.text(72, bottom + 40, "Page %d of %d" % (n, count))
    return page, {"page": n, "lines": LINES, "rows": [HEADS] + rows}


def tight_page(n, count, layout):
    title, body, pitch, lines, gap, head, step, rows_of, notes = LAYOUTS[layout]
    page, y = page_top(n, title, body, pitch, lines(n), 3, 11)
    hy = y + gap
    page.setfont("Helvetica-Bold", 10)
    page.text(72, hy - 15, "Purchases booked in the period")
    page.setfont("Helvetica-Bold", head)
    for c, h in enumerate(HEADS):
        cell(page, c, hy, h)
    rows = []
    units_total = 0
    amount_total = 0
    for r in range(rows_of(n)):
        units = 2 + (n * 11 + r * 5) % 30
        price = 3 + ((n * 23 + r * 13) % 200) / 4
        units_total += units
        amount_total += units * price
        rows.append([ITEMS[(n * 2 + r) % len(ITEMS)], REGIONS[(n + r) % len(REGIONS)], str(units), "%.2f" % price,
                     "%.2f" % (units * price)])
    rows.append(["Total", "", str(units_total), "", "%.2f" % amount_total])
    y = hy + step + 2
    for row in rows:
        page.setfont("Helvetica-Bold" if row[0] == "Total" else "Helvetica", head)
        for c, text in enumerate(row):
            cell(page, c, y, text)
        last = y
        y += step
    top, bottom = hy - 10, last + 3
    frame(page, 66, top, 530, bottom)
    line(page, 66, hy + 3, 530, hy + 3)
    page.setfont("Courier", 8)
    for dy, text in notes:
        page.text(72, bottom + dy, text)
    page.text(72, bottom + 34, "Page %d of %d" % (n, count))
    return page, {"page": n, "lines": LINES, "rows": [HEADS] + rows}


def main():
    args = sys.argv[1:]
    layout, blank = "ledger", set()
    if "--layout" in args:
        at = args.index("--layout")
        layout = args[at + 1]
        del args[at:at + 2]
    if "--no-table" in args:
        at = args.index("--no-table")
        blank = {int(x) for x in args[at + 1].split(",")}
        del args[at:at + 2]
    out = args[0]
    count = int(args[1]) if len(args) > 1 else 24
    pages, truth = [], []
    for n in range(1, count + 1):
        p, t = empty_page(n, count, layout) if n in blank else report_page(n, count, layout)
        pages.append(p)
        truth.append(t)
    write_pdf(out, pages)
    with open(out[:-4] + ".json", "w") as f:
        json.dump(truth, f)


if __name__ == "__main__":
    main()
