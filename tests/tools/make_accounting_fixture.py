#!/usr/bin/env python3
"""An accounting ledger made as a workbook with openpyxl and printed to PDF by
LibreOffice: a left-aligned account code, a description, right-aligned
amounts in accounting format (negatives in parentheses, a space kept for
the closing parenthesis of positives), a left-aligned reference code set
straight after the amounts, a percent column and a currency column, with
thousands separators, 300 rows over several pages.

`rows()` gives the sheet as LibreOffice displays it (one list of cell texts
per row, the heading first); the check of the conversions reads its truth
from there, so the committed PDF and the truth come from one place.

usage: make_accounting_fixture.py OUT.pdf [OUT.xlsx]
Needs python3-openpyxl and LibreOffice Calc (soffice); each run uses a
LibreOffice profile of its own, so that runs side by side do not meet.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HEADING = ["Account", "Description", "Amount", "Ref", "Change", "Balance"]
COUNT = 300
WORDS = ["Freight", "Rent", "Wages", "Interest", "Fees", "Repairs", "Travel", "Stock", "Licences", "Power"]

AMOUNT_FORMAT = "#,##0_);(#,##0)"
PERCENT_FORMAT = "0.0%_);(0.0%)"
BALANCE_FORMAT = "$#,##0.00_);($#,##0.00)"


def _values(i):
    """Row i's raw values: code, description, amount, reference, change, balance."""
    code = "%04d" % (1000 + (i * 37) % 9000)
    desc = "%s %d" % (WORDS[i % len(WORDS)], i + 1)
    # Small and large amounts, a third of them negative, some below ten.
    magnitude = [85, 3, 1234, 56789, 7, 420, 1000000, 12, 9050, 318][i % 10] + i
    if i % 10 in (1, 4, 7):
        magnitude = 1 + i % 9
    amount = -magnitude if i % 3 == 1 else magnitude
    ref = "%02d" % (1 + (i * 7) % 60)
    change = ((i * 53) % 400 - 150) / 1000.0  # -15.0% .. 24.9%
    balance = ((i * 7919) % 2000003 - 600000) / 100.0
    return code, desc, amount, ref, change, balance


def _grouped(n, decimals):
    return "{:,.{d}f}".format(n, d=decimals)


def displayed(i):
    """Row i as the formats display it."""
    code, desc, amount, ref, change, balance = _values(i)
    a = _grouped(abs(amount), 0)
    p = "%.1f%%" % round(abs(change) * 100, 1)
    b = "$" + _grouped(abs(balance), 2)
    return [code, desc, "(%s)" % a if amount < 0 else a, ref,
            "(%s)" % p if change < 0 else p, "(%s)" % b if balance < 0 else b]


def rows():
    return [HEADING] + [displayed(i) for i in range(COUNT)]


def make_workbook(path):
    import openpyxl
    from openpyxl.styles import Alignment, Font

    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Ledger"
    sheet.append(HEADING)
    for cell in sheet[1]:
        cell.font = Font(bold=True)
    for i in range(COUNT):
        code, desc, amount, ref, change, balance = _values(i)
        sheet.append([code, desc, amount, ref, change, balance])
        r = sheet.max_row
        sheet.cell(r, 1).number_format = "@"
        sheet.cell(r, 4).number_format = "@"
        sheet.cell(r, 1).alignment = Alignment(horizontal="left")
        sheet.cell(r, 4).alignment = Alignment(horizontal="left")
        sheet.cell(r, 3).number_format = AMOUNT_FORMAT
        sheet.cell(r, 5).number_format = PERCENT_FORMAT
        sheet.cell(r, 6).number_format = BALANCE_FORMAT
    for col, width in zip("ABCDEF", (10, 18, 13, 6, 10, 16)):
        sheet.column_dimensions[col].width = width
    # All six columns on each page, as many pages down as the rows need.
    sheet.sheet_properties.pageSetUpPr.fitToPage = True
    sheet.page_setup.fitToWidth = 1
    sheet.page_setup.fitToHeight = 0
    # No page heading or footing of the office suite's own: only the table.
    sheet.oddHeader.center.text = ""
    sheet.oddFooter.center.text = ""
    book.save(path)


def print_pdf(xlsx, pdf):
    """LibreOffice prints the workbook; a profile of its own per run."""
    work = tempfile.mkdtemp(prefix="accounting_lo_")
    try:
        env = dict(os.environ, HOME=work)
        subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
                        "--convert-to", "pdf", "--outdir", work, xlsx],
                       check=True, env=env, capture_output=True, timeout=300)
        made = os.path.join(work, os.path.splitext(os.path.basename(xlsx))[0] + ".pdf")
        shutil.move(made, pdf)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    pdf = sys.argv[1]
    work = tempfile.mkdtemp(prefix="accounting_")
    try:
        xlsx = sys.argv[2] if len(sys.argv) == 3 else os.path.join(work, "accounting-ledger.xlsx")
        make_workbook(xlsx)
        print_pdf(xlsx, pdf)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
