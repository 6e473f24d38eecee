#!/usr/bin/env python3
"""Writes table fixtures as PostScript, turns them into PDF with ghostscript
(ps2pdf), and writes beside each PDF its truth: NAME.csv (the table cells,
one row a line) and NAME.json (per table its page, the x extent of each
column in points and the y of each data row, y downward from the page top).

usage: make_table_fixtures.py OUTDIR
"""
import csv
import json
import os
import subprocess
import sys

W, H = 612, 792
# Helvetica widths of the characters used, per 1000 units (AFM).
HELV = {c: 556 for c in "0123456789$"}
HELV.update({",": 278, ".": 278, "(": 333, ")": 333, "%": 889, "-": 333, " ": 278})


def ps_string(s):
    return "(" + s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


class Page:
    def __init__(self):
        self.ops = []
        self.font = None

    def setfont(self, name, size):
        self.ops.append("/%s findfont %g scalefont setfont" % (name, size))

    def text(self, x, y, s):
        """Left edge x, baseline y (downward from the top)."""
        self.ops.append("%g %g moveto %s show" % (x, H - y, ps_string(s)))

    def right(self, xr, y, s):
        self.ops.append("%s dup stringwidth pop %g exch sub %g moveto show" % (ps_string(s), xr, H - y))

    def justified(self, x, y, width, words):
        """Words spread over the width (the gaps stretched)."""
        arr = " ".join(ps_string(w) for w in words)
        self.ops.append(
            "/ws [%s] def /tw 0 ws {stringwidth pop add} forall def /gap %g tw sub %d div def %g %g moveto "
            "ws {show gap 0 rmoveto} forall" % (arr, width, max(1, len(words) - 1), x, H - y))


def write_pdf(path, pages, zoom=1):
    """zoom: the paper and everything on it drawn that many times as large."""
    ps = ["%!PS-Adobe-3.0", "<< /PageSize [%d %d] >> setpagedevice" % (W * zoom, H * zoom)]
    for p in pages:
        if zoom != 1:
            ps += ["gsave %g %g scale" % (zoom, zoom)] + p.ops + ["grestore showpage"]
        else:
            ps += p.ops + ["showpage"]
    ps_path = path[:-4] + ".ps"
    with open(ps_path, "w") as f:
        f.write("\n".join(ps) + "\n")
    subprocess.run(["ps2pdf", "-dAutoRotatePages=/None", ps_path, path], check=True)
    os.remove(ps_path)


def amount_table(page, top, shift=0.0, rows=None):
    """A heading, a paragraph, a five-column table of text and right-aligned
    amounts with a Total row, then notes. Returns the truth record."""
    page.setfont("Times-Bold", 16)
    page.text(72 + shift, top, "Quarterly Statement of Accounts")
    page.setfont("Times-Roman", 10)
    page.text(72 + shift, top + 20, "The figures below are unaudited and shown in thousands of dollars.")
    # Columns: item (left), then four amount columns right-aligned at xr.
    heads = ["Item", "Amount", "Change", "Share", "Fee"]
    lefts = [72, 230, 310, 390, 460]
    rights_ = [200, 290, 370, 440, 520]
    page.setfont("Helvetica-Bold", 9)
    hy = top + 50
    page.text(lefts[0] + shift, hy, heads[0])
    for h, xr in zip(heads[1:], rights_[1:]):
        page.right(xr + shift, hy, h)
    rows = rows or [
        ["Office supplies", "1,234.56", "(3.75)", "12.5%", "$ -"],
        ["Travel", "987.00", "4.10", "8.0%", "$ 12"],
        ["Rent", "12,000.00", "(0.50)", "61.2%", "$ -"],
        ["Software", "2,450.75", "11.25", "18.3%", "$ 40"],
    ]
    rows = rows + [["Total", "16,672.31", "11.10", "100.0%", "$ 52"]]
    page.setfont("Helvetica", 9)
    ys = []
    y = hy + 16
    for r in rows:
        if r[0] == "Total":
            page.setfont("Helvetica-Bold", 9)
        page.text(lefts[0] + shift, y, r[0])
        for cell, xr in zip(r[1:], rights_[1:]):
            page.right(xr + shift, y, cell)
        ys.append(y)
        y += 14
    page.setfont("Courier", 8)
    page.text(72 + shift, y + 14, "Note 1: amounts in parentheses are decreases.")
    page.text(72 + shift, y + 26, "Note 2: a dash stands for no fee.")
    cols = []
    for i in range(5):
        if i == 0:
            width = max(len(r[0]) for r in rows + [heads]) * 5.6
            cols.append([lefts[0] + shift, lefts[0] + shift + width])
        else:
            cols.append([lefts[i] + shift, rights_[i] + shift])
    return {"columns": cols, "heading_y": hy, "rows_y": ys, "rows": rows, "heads": heads}


def ledger_table(page, first):
    """A heading line and 40 rows: an item, then four right-aligned amount
    columns. Returns the truth record."""
    heads = ["Item", "Amount", "Change", "Share", "Fee"]
    rights_ = [None, 290, 370, 440, 520]
    page.setfont("Helvetica-Bold", 9)
    page.text(72, 80, heads[0])
    for h, xr in zip(heads[1:], rights_[1:]):
        page.right(xr, 80, h)
    page.setfont("Helvetica", 9)
    rows, ys = [], []
    for i in range(first, first + 40):
        y = 96 + 14 * (i - first)
        r = ["Entry %d" % i, "%d,%03d.%02d" % (i, 7 * i % 1000, i % 100), "(%d.%02d)" % (i % 9, i % 100),
             "%d.%d%%" % (i % 50, i % 10), "$ %d" % (i % 70)]
        page.text(72, y, r[0])
        for cell, xr in zip(r[1:], rights_[1:]):
            page.right(xr, y, cell)
        rows.append(r)
        ys.append(y)
    # Amount columns: from the widest cell's left (5 pt a glyph at 9 pt
    # Helvetica, generously) to the right edge.
    cols = [[72, 120]] + [[xr - 50, xr] for xr in rights_[1:]]
    return {"columns": cols, "heading_y": 80, "rows_y": ys, "rows": rows, "heads": heads}


def roster_table(page, first):
    """A heading line and 40 rows of six left-aligned columns (codes, names,
    towns, counts, rates, sums)."""
    heads = ["Code", "Name", "Town", "Hours", "Rate", "Due"]
    lefts = [60, 110, 260, 380, 450, 540]
    names = ["Ann Lee", "Bo Chan", "Cy Dunn", "Di Fox", "Ed Gray", "Flo Hart"]
    towns = ["Leeds", "York", "Hull", "Bath", "Ely", "Wells"]
    page.setfont("Helvetica-Bold", 9)
    for h, x in zip(heads, lefts):
        page.text(x, 80, h)
    page.setfont("Helvetica", 9)
    rows, ys = [], []
    for i in range(first, first + 40):
        y = 96 + 14 * (i - first)
        r = ["C%03d" % i, names[i % 6], towns[(i * 5) % 6], "%d" % (i % 40 + 1), "%d.50" % (i % 9 + 10), "%d" % (i * 3)]
        for cell, x in zip(r, lefts):
            page.text(x, y, cell)
        rows.append(r)
        ys.append(y)
    cols = [[x, x + 45] for x in lefts]
    return {"columns": cols, "heading_y": 80, "rows_y": ys, "rows": rows, "heads": heads}


PROSE = ("It is a truth universally acknowledged that a single document in possession of a good table must be in want "
         "of a reader who can find its columns without being told where they are, and however little known the "
         "feelings or views of such a reader may be on first entering a page, this truth is so well fixed in the "
         "minds of the surrounding writers that the page is considered the rightful property of one or other of "
         "their converters.").split()


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    truth = {}
    # One page, one table.
    p = Page()
    t = amount_table(p, 80)
    t["page"] = 1
    write_pdf(os.path.join(out, "amounts.pdf"), [p])
    truth["amounts"] = [t]
    # Justified prose: no table.
    p = Page()
    p.setfont("Times-Roman", 11)
    y = 100
    for i in range(0, len(PROSE), 11):
        p.justified(72, y, 468, PROSE[i:i + 11])
        y += 14
    write_pdf(os.path.join(out, "prose.pdf"), [p])
    truth["prose"] = []
    # Label lists and street addresses.
    p = Page()
    p.setfont("Helvetica", 10)
    labels = [("Name:", "Jane Smith"), ("Phone:", "555 0100"), ("Account:", "0042-17"), ("Branch:", "North")]
    y = 100
    for a, b in labels:
        p.text(72, y, a)
        p.text(150, y, b)
        y += 14
    y += 20
    for line in ["123 Main ST", "45 Elm Ave", "7 Harbour Plaza", "1600 Lake Blvd"]:
        p.text(72, y, line)
        y += 14
    write_pdf(os.path.join(out, "labels.pdf"), [p])
    truth["labels"] = []
    # Three pages: running head, "Page N of 3", repeated heading; even pages
    # 4 pt further right.
    pages = []
    tables = []
    for n in (1, 2, 3):
        p = Page()
        shift = 4.0 if n % 2 == 0 else 0.0
        p.setfont("Times-Italic", 9)
        p.text(72 + shift, 40, "Acme Holdings - Annual Report 2024")
        t = amount_table(p, 90, shift, [["Line %d.%d" % (n, i), "%d,%03d.%02d" % (n, 100 * i, i), "(%d.%02d)" % (i, n),
                                         "%d.%d%%" % (i * 3, n), "$ -"] for i in range(1, 9)])
        t["page"] = n
        tables.append(t)
        p.setfont("Times-Roman", 9)
        p.text(280 + shift, 760, "Page %d of 3" % n)
        pages.append(p)
    write_pdf(os.path.join(out, "report.pdf"), pages)
    truth["report"] = tables
    # One heading over two columns of right-aligned amounts: the forecast
    # must split what the heading joins.
    p = Page()
    p.setfont("Helvetica-Bold", 9)
    p.text(72, 100, "Item")
    p.text(250, 100, "Balances at year end")
    p.setfont("Helvetica", 9)
    rows, ys = [], []
    for i in range(8):
        y = 116 + 14 * i
        r = ["Account %d" % (i + 1), "%d,%03d.%02d" % (i + 1, 123 * i % 1000, 7 * i % 100),
             "%d,%03d.%02d" % (i + 3, 457 * i % 1000, 11 * i % 100)]
        p.text(72, y, r[0])
        p.right(300, y, r[1])
        p.right(370, y, r[2])
        rows.append(r)
        ys.append(y)
    write_pdf(os.path.join(out, "balances.pdf"), [p])
    truth["balances"] = [{"columns": [[72, 115], [250, 300], [310, 370]], "heading_y": 100, "rows_y": ys,
                          "rows": rows, "heads": ["Item", "Balances at year end", ""], "page": 1}]
    # Four pages without head or foot: a five-column ledger of amounts that
    # runs on over pages 1 and 2, then a six-column roster of left-aligned
    # text and numbers over pages 3 and 4.
    pages, tables = [], []
    for n in (1, 2, 3, 4):
        p = Page()
        first = 1 + 40 * ((n - 1) % 2)
        tables.append(ledger_table(p, first) if n <= 2 else roster_table(p, first))
        tables[-1]["page"] = n
        tables[-1]["kind"] = "ledger" if n <= 2 else "roster"
        pages.append(p)
    write_pdf(os.path.join(out, "ledger.pdf"), pages)
    truth["ledger"] = tables
    # Three pages of one ledger, each under a title of its own: the heading
    # line is printed again on every page.
    pages, tables = [], []
    for n, title in enumerate(("Northern branch accounts", "Harbour office", "Central stores and yards"), 1):
        p = Page()
        p.setfont("Helvetica-Bold", 12)
        p.text(72, 50, title)
        tables.append(ledger_table(p, 1 + 40 * (n - 1)))
        tables[-1]["page"] = n
        tables[-1]["kind"] = "ledger"
        pages.append(p)
    write_pdf(os.path.join(out, "headed.pdf"), pages)
    truth["headed"] = tables
    # A right-aligned count column set one blank (2 pt) before a
    # left-aligned code column, beside a text and an amount column: four
    # columns, the count and the code apart.
    p = Page()
    p.setfont("Helvetica-Bold", 9)
    p.text(72, 84, "Item")
    p.right(200, 84, "Count")
    p.text(202, 84, "Code")
    p.right(320, 84, "Amount")
    p.setfont("Helvetica", 9)
    codes = ["alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa", "lambda", "mu"]
    rows, ys = [], []
    for i, code in enumerate(codes):
        y = 100 + 12 * i
        r = ["Row %d" % (i + 1), "(%d)" % (i + 1) if i % 3 == 0 else str(7 * i + 3), code + " code",
             "%d.%02d" % (i * 13, i * 7 % 100)]
        p.text(72, y, r[0])
        p.right(200, y, r[1])
        p.text(202, y, r[2])
        p.right(320, y, r[3])
        rows.append(r)
        ys.append(y)
    write_pdf(os.path.join(out, "opposite.pdf"), [p])
    truth["opposite"] = [{"columns": [[72, 100], [176, 200], [202, 262], [290, 320]], "heading_y": 84,
                          "rows_y": ys, "rows": rows, "heads": ["Item", "Count", "Code", "Amount"], "page": 1}]
    for name, ts in truth.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(ts, f)
        with open(os.path.join(out, name + ".csv"), "w", newline="") as f:
            w = csv.writer(f)
            for t in ts:
                w.writerow(t["heads"])
                for r in t["rows"]:
                    w.writerow(r)


if __name__ == "__main__":
    main()
