#!/usr/bin/env python3
"""A price list made as a workbook with openpyxl and printed to PDF by
LibreOffice: Item, Count, Amount, Share, Price, Change, Code, Euro in 10-point
Arial, Change in accounting format (negatives as "(3)", positives padded where
the closing parenthesis would stand) and Code a text with a leading zero
("02", "010") set flush left straight after it. A positive Change and the Code
beside it meet over a gap that a word's blank would span.

`rows()` gives the sheet as LibreOffice displays it (the heading first), so
the committed PDF and the truth the test reads come from one place.

usage: make_change_codes_fixture.py OUT.pdf [OUT.xlsx] [COUNT]
Needs python3-openpyxl and LibreOffice Calc (soffice); each run uses a
LibreOffice profile of its own.
"""
import os
import random
import shutil
import sys
import tempfile

from make_accounting_fixture import print_pdf  # LibreOffice prints the workbook

HEADING = ["Item", "Count", "Amount", "Share", "Price", "Change", "Code", "Euro"]
COUNT = 16
CHANGE_FORMAT = '_(* #,##0_);_(* (#,##0);_(* "-"_);_(@_)'


def _values(count):
    rnd = random.Random(11)
    for i in range(1, count + 1):
        change = rnd.randint(-40, 40)
        n = rnd.randint(1, 20)
        code = "%03d" % n if n >= 10 else "%0*d" % (rnd.choice([2, 3]), n)
        yield ["Item %d" % i, rnd.randint(1, 999), round(rnd.uniform(10, 99999), 2), rnd.randint(0, 1000) / 1000.0,
               round(rnd.uniform(1, 500), 2), change, code, round(rnd.uniform(1, 9999), 2)]


def displayed(v):
    item, count, amount, share, price, change, code, euro = v
    c = "-" if change == 0 else "(%d)" % -change if change < 0 else "%d" % change
    return [item, "%d" % count, "{:,.2f}".format(amount), "%.1f%%" % (share * 100), "%.2f" % price, c, code,
            "{:,.2f} \u20ac".format(euro)]


def rows(count=COUNT):
    return [HEADING] + [displayed(v) for v in _values(count)]


def make_workbook(path, count=COUNT):
    import openpyxl
    from openpyxl.styles import Font

    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(HEADING)
    for v in _values(count):
        sheet.append(v)
    font = Font(name="Arial", size=10)
    for row in sheet.iter_rows(min_row=1):
        for cell in row:
            cell.font = font
    for row in sheet.iter_rows(min_row=2):
        row[1].number_format = "0"
        row[2].number_format = "#,##0.00"
        row[3].number_format = "0.0%"
        row[4].number_format = "0.00"
        row[5].number_format = CHANGE_FORMAT
        row[6].number_format = "@"
        row[6].data_type = "s"
        row[7].number_format = '#,##0.00 [$\u20ac-407]'
    sheet.column_dimensions["H"].width = 14
    sheet.page_setup.orientation = "landscape"
    sheet.oddHeader.center.text = ""
    sheet.oddFooter.center.text = ""
    book.save(path)


def main():
    if len(sys.argv) not in (2, 3, 4):
        print(__doc__)
        return 2
    pdf = sys.argv[1]
    count = int(sys.argv[3]) if len(sys.argv) == 4 else COUNT
    work = tempfile.mkdtemp(prefix="change_codes_")
    try:
        xlsx = sys.argv[2] if len(sys.argv) >= 3 and sys.argv[2] else os.path.join(work, "change-codes.xlsx")
        make_workbook(xlsx, count)
        print_pdf(xlsx, pdf)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
