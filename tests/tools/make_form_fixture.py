#!/usr/bin/env python3
"""Writes two kinds of dense business pages straight as PDF, in Helvetica
(not embedded), on US Letter paper.

form: a two-page tax return. Under a title box, every page is full of rows
15 points high from 78 points below the top to 48 above the bottom: each row
is a box for the line number, one for its label, one for a short code and
one for the amount, set right-aligned 4 points from the box's right edge.
Every 11th row is a section heading across the whole width, shaded. The
first page rules its boxes with stroked rectangles (re S), the second with
thin filled rectangles (re f), as some form printers draw their hairlines.

statement: a two-page financial statement: a label column and, under the
headings "Note", "2026" and "2025", right-aligned amount columns, negatives
in parentheses, a rule over each sub-total and a double rule under each
section's total.

`boxes(kind)` gives, per page, the drawn boxes as (x0, top, x1, bottom) in
points from the page's top left, and `words(kind)` the words set in each
(page, box index, text), so a check reads its truth from where the file is
made.

usage: make_form_fixture.py form|statement OUT.pdf
"""
import sys

W, H = 612, 792
SIZE = 8

# Helvetica's advance widths (per 1000) of the characters the amounts use.
_WIDTHS = {c: 556 for c in "0123456789$"}
_WIDTHS.update({",": 278, ".": 278, "(": 333, ")": 333, " ": 278, "-": 333})

FORM_COLUMNS = [(36, 62), (62, 392), (392, 452), (452, 576)]
FORM_TOP, FORM_ROW, FORM_BOTTOM = 78, 15, H - 48
LABELS = ["Wages salaries and tips", "Tax exempt interest", "Qualified dividends", "Ordinary dividends",
          "Pensions and annuities", "Social security benefits", "Capital gain or loss", "Rental income",
          "Unemployment compensation", "Alimony received", "Business income", "Farm income",
          "Educator expenses", "Health savings deduction", "Moving expenses", "Student loan interest"]
SECTIONS = ["Income", "Adjustments", "Deductions", "Credits", "Payments", "Refund"]


def amount_width(text, size=SIZE):
    return sum(_WIDTHS.get(c, 556) for c in text) * size / 1000.0


def _amount(i):
    value = (i * 7919) % 987654 + i * 13
    return "{:,}.{:02d}".format(value, (i * 37) % 100)


def _form_page(page):
    """One form page: ([box], [(box index, x, baseline from top, text)])."""
    boxes, texts = [(36, 36, 576, 72)], [(0, 42, 52, "Form 1040-T Individual Income Tax Return 2026 page %d" % (page + 1)),
                                           (0, 42, 66, "Department of Revenue Filing Status Single OMB 1545-0074")]
    rows = (FORM_BOTTOM - FORM_TOP) // FORM_ROW
    for r in range(rows):
        top = FORM_TOP + r * FORM_ROW
        bottom = top + FORM_ROW
        base = bottom - 4.5
        n = page * rows + r
        if r % 11 == 0:
            boxes.append((36, top, 576, bottom))
            texts.append((len(boxes) - 1, 40, base, "Section %d %s" % (n // 11 + 1, SECTIONS[(n // 11) % len(SECTIONS)])))
            continue
        for c, (x0, x1) in enumerate(FORM_COLUMNS):
            boxes.append((x0, top, x1, bottom))
            index = len(boxes) - 1
            if c == 0:
                texts.append((index, x0 + 3, base, "%d%s" % (n + 1, "ab"[n % 2])))
            elif c == 1:
                texts.append((index, x0 + 3, base, "%s line %d" % (LABELS[n % len(LABELS)], n + 1)))
            elif c == 2:
                texts.append((index, x0 + 3, base, "C%02d" % (n % 97)))
            else:
                text = _amount(n)
                texts.append((index, x1 - 4 - amount_width(text), base, text))
    return boxes, texts


STATEMENT_ROWS = [
    ("head", "Consolidated statement of profit or loss"),
    ("cols",),
    ("sect", "Revenue"),
    ("line", "Sales of goods", "4", 1254300, 1187650),
    ("line", "Rendering of services", "4", 342100, 298700),
    ("line", "Rental income", "", 56200, 61900),
    ("sub", "Total revenue", "", 1652600, 1548250),
    ("sect", "Expenses"),
    ("line", "Cost of sales", "5", -812400, -774300),
    ("line", "Employee benefits", "6", -301250, -287600),
    ("line", "Depreciation and amortisation", "11", -64700, -59800),
    ("line", "Impairment of receivables", "", -3150, 1200),
    ("line", "Other operating expenses", "7", -98400, -101750),
    ("sub", "Total expenses", "", -1279900, -1222250),
    ("total", "Operating profit", "", 372700, 326000),
]


def statement_lines():
    """The statement's lines, long enough for two pages."""
    out = []
    for year in range(3):
        for row in STATEMENT_ROWS:
            if row[0] == "head":
                out.append(("head", "%s part %d" % (row[1], year + 1)))
            elif row[0] in ("line", "sub", "total"):
                shift = year * 1000 + 7
                out.append((row[0], row[1], row[2], row[3] + (shift if row[3] > 0 else -shift),
                            row[4] + (shift if row[4] > 0 else -shift)))
            else:
                out.append(row)
    return out


def _money(v):
    text = "{:,}".format(abs(v))
    return "(%s)" % text if v < 0 else text


STATEMENT_RIGHT = [(None, 380), ("2026", 480), ("2025", 570)]


def _statement_pages():
    pages, boxes, texts, rules = [], [(0, 0, 0, 0)], [], []
    y, pitch = 60, 15.5
    for line in statement_lines():
        if y > H - 60:
            pages.append((boxes, texts, rules))
            boxes, texts, rules, y = [(0, 0, 0, 0)], [], [], 60
        kind = line[0]
        if kind == "head":
            y += 8
            texts.append((0, 40, y, line[1], 11))
            y += pitch
            continue
        if kind == "cols":
            for (name, right), heading in zip(STATEMENT_RIGHT, ["Note", "2026", "2025"]):
                texts.append((0, right - amount_width(heading, 9) if name else 350, y, heading, 9))
            rules.append((340, y + 3, 570, 0.6))
            y += pitch
            continue
        if kind == "sect":
            texts.append((0, 40, y, line[1], 9))
            y += pitch
            continue
        label, note, a, b = line[1], line[2], line[3], line[4]
        if kind in ("sub", "total"):
            rules.append((400, y - 10, 570, 0.5))
        texts.append((0, 52 if kind == "line" else 40, y, label, 9))
        if note:
            texts.append((0, 350, y, note, 9))
        for value, right in ((a, 480), (b, 570)):
            text = _money(value)
            # Parentheses hang to the right of the figures' column.
            hang = amount_width(")", 9) if value < 0 else 0
            texts.append((0, right - amount_width(text, 9) + hang, y, text, 9))
        if kind == "total":
            rules.append((400, y + 3, 570, 0.5))
            rules.append((400, y + 5, 570, 0.5))
            y += 6
        y += pitch
    pages.append((boxes, texts, rules))
    return pages


def boxes(kind):
    if kind == "form":
        return [_form_page(p)[0] for p in range(2)]
    return [page[0] for page in _statement_pages()]


def words(kind):
    """(page, box index, word) in the order the pages set them."""
    out = []
    if kind == "form":
        pages = [_form_page(p)[1] for p in range(2)]
    else:
        pages = [[t[:4] for t in page[1]] for page in _statement_pages()]
    for p, texts in enumerate(pages):
        for box, _x, _y, text in texts:
            out += [(p, box, w) for w in text.split()]
    return out


def _pdf_string(s):
    return "(" + s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


def _content(kind, page):
    ops = []
    if kind == "form":
        boxes_, texts = _form_page(page)
        for i, (x0, top, x1, bottom) in enumerate(boxes_):
            if i > 0 and x1 - x0 > 500 and i < len(boxes_):
                ops.append("0.85 g %g %g %g %g re f 0 g" % (x0, H - bottom, x1 - x0, bottom - top))
        if page == 0:
            ops.append("0.5 w")
            for x0, top, x1, bottom in boxes_:
                ops.append("%g %g %g %g re S" % (x0, H - bottom, x1 - x0, bottom - top))
        else:
            for x0, top, x1, bottom in boxes_:
                ops.append("%g %g %g 0.5 re f" % (x0, H - top - 0.25, x1 - x0))
                ops.append("%g %g %g 0.5 re f" % (x0, H - bottom - 0.25, x1 - x0))
                ops.append("%g %g 0.5 %g re f" % (x0 - 0.25, H - bottom, bottom - top))
                ops.append("%g %g 0.5 %g re f" % (x1 - 0.25, H - bottom, bottom - top))
        for _box, x, y, text in texts:
            ops.append("BT /F1 %d Tf %g %g Td %s Tj ET" % (SIZE, x, H - y, _pdf_string(text)))
    else:
        _b, texts, rules = _statement_pages()[page]
        for x0, y, x1, width in rules:
            ops.append("%g %g %g %g re f" % (x0, H - y - width / 2, x1 - x0, width))
        for _box, x, y, text, size in texts:
            font = "/F2" if size == 11 else "/F1"
            ops.append("BT %s %d Tf %g %g Td %s Tj ET" % (font, size, x, H - y, _pdf_string(text)))
    return "\n".join(ops).encode("latin-1")


def write(kind, path):
    count = 2 if kind == "form" else len(_statement_pages())
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>"]
    kids = []
    for p in range(count):
        data = _content(kind, p)
        objects.append(b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream")
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R "
                       b"/Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> >>" % (W, H, len(objects)))
        kids.append(b"%d 0 R" % len(objects))
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), count)
    pdf, offsets = b"%PDF-1.7\n", []
    for i, body in enumerate(objects):
        offsets.append(len(pdf))
        pdf += b"%d 0 obj\n" % (i + 1) + body + b"\nendobj\n"
    xref = len(pdf)
    pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    pdf += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(pdf)


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("form", "statement"):
        sys.exit(__doc__)
    write(sys.argv[1], sys.argv[2])
