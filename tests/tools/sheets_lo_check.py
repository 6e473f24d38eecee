#!/usr/bin/env python3
"""Round trip of a typed workbook: openpyxl writes it, LibreOffice prints it
to PDF, and the engine's copy as table (tab-separated) and CSV file must give
every row back with the values as the sheet shows them. Slow (LibreOffice):
run as its own test. Prints one line per failure; exit 1 when any."""
import atexit
import shutil
import csv
import io
import os
import subprocess
import sys
import tempfile

import openpyxl

probe = sys.argv[1]
rows_wanted = int(sys.argv[2]) if len(sys.argv) > 2 else 1850
work = tempfile.mkdtemp(prefix="sheets_lo_check.")
if not os.environ.get("TOVI_KEEP_TEMP"):
    # Each run writes tens of megabytes; set TOVI_KEEP_TEMP to look at them after a failure.
    atexit.register(shutil.rmtree, work, ignore_errors=True)
failures = []

# Each column: the value, its number format, and how the sheet shows it.
COLUMNS = [
    (lambda i: f"Item {i}", "General", lambda i: f"Item {i}"),
    (lambda i: "\u00e9 & < >", "@", lambda i: "\u00e9 & < >"),
    (lambda i: "007", "@", lambda i: "007"),
    (lambda i: 1234, "#,##0", lambda i: "1,234"),
    (lambda i: 1234.5678, "#,##0.0000", lambda i: "1,234.5678"),
    (lambda i: 0.5, "0.0", lambda i: "0.5"),
    (lambda i: 0.125, "0.0%", lambda i: "12.5%"),
    (lambda i: -45, "#,##0;(#,##0)", lambda i: "(45)"),
    (lambda i: 1234.5, '"$"#,##0.00', lambda i: "$1,234.50"),
    (lambda i: 100, '"\u20ac"#,##0', lambda i: "\u20ac100"),
]

wb = openpyxl.Workbook()
ws = wb.active
ws.page_setup.orientation = "landscape"
ws.sheet_properties.pageSetUpPr.fitToPage = True
ws.page_setup.fitToWidth = 1
ws.page_setup.fitToHeight = 0
for i in range(1, rows_wanted + 1):
    for c, (value, fmt, _) in enumerate(COLUMNS, start=1):
        cell = ws.cell(row=i, column=c, value=value(i))
        cell.number_format = fmt
for c in range(1, len(COLUMNS) + 1):
    ws.column_dimensions[openpyxl.utils.get_column_letter(c)].width = 14
xlsx = os.path.join(work, "book.xlsx")
wb.save(xlsx)

profile = "file://" + os.path.join(work, "profile")
r = subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to", "pdf",
                    "--outdir", work, xlsx], capture_output=True, timeout=600)
pdf = os.path.join(work, "book.pdf")
if r.returncode != 0 or not os.path.exists(pdf):
    print("LibreOffice did not print the workbook:", r.stderr.decode(errors="replace"))
    sys.exit(1)
info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
pages = int([l.split()[-1] for l in info.splitlines() if l.startswith("Pages:")][0])
print(f"workbook of {rows_wanted} rows printed on {pages} pages")
# The round trip is meant over a document of at least 40 pages.
if rows_wanted >= 1850 and pages < 40:
    failures.append(f"the workbook printed on {pages} pages, not 40 or more")

want = [[show(i) for _, _, show in COLUMNS] for i in range(1, rows_wanted + 1)]


def compare(case, rows, want_rows):
    rows = [row for row in rows if any(cell.strip() for cell in row)]
    if len(rows) != len(want_rows):
        failures.append(f"{case}: {len(rows)} rows, {len(want_rows)} wanted")
    bad = 0
    for k, (got, exp) in enumerate(zip(rows, want_rows)):
        if [c.strip() for c in got] != exp:
            bad += 1
            if bad <= 5:
                failures.append(f"{case}: row {k + 1}: {got} != {exp}")
    if bad > 5:
        failures.append(f"{case}: {bad} rows differ")


r = subprocess.run([probe, "convert", pdf, "--to", "table"], capture_output=True, timeout=600)
if r.returncode != 0:
    failures.append(f"table: exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    compare("table", list(csv.reader(io.StringIO(r.stdout.decode("utf-8")), delimiter="\t")), want)

out = os.path.join(work, "book.csv")
r = subprocess.run([probe, "convert", pdf, "--to", "dsv", out], capture_output=True, timeout=600)
if r.returncode != 0:
    failures.append(f"dsv: exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    data = open(out, "rb").read().decode("utf-8-sig")
    # The comma delimiter drops the grouping commas of numbers.
    want_csv = [[c.replace(",", "") if c[:1].isdigit() or c[:1] in "($" else c for c in row] for row in want]
    compare("dsv", list(csv.reader(io.StringIO(data))), want_csv)

# XLSX through openpyxl: each row's values with their types and formats (text
# cells carry no number format of their own).
TYPED = [(str, None), (str, "General"), (str, "General"), (int, "#,##0"), (float, "#,##0.0000"), (float, "0.0"),
         (float, "0.0%"), (int, "0"), (float, "[$$-809]#,##0.00"), (int, "\u20ac#,##0")]
VALUES = [lambda i: f"Item {i}", lambda i: "\u00e9 & < >", lambda i: "007", lambda i: 1234, lambda i: 1234.5678,
          lambda i: 0.5, lambda i: 0.125, lambda i: -45, lambda i: 1234.5, lambda i: 100]
xlsx_out = os.path.join(work, "out.xlsx")
r = subprocess.run([probe, "convert", pdf, "--to", "xlsx", xlsx_out], capture_output=True, timeout=600)
if r.returncode != 0:
    failures.append(f"xlsx: exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    sheet = openpyxl.load_workbook(xlsx_out)["Sheet1"]
    rows = [[c for c in row if c.value is not None] for row in sheet.iter_rows()]
    rows = [row for row in rows if row]
    if len(rows) != rows_wanted:
        failures.append(f"xlsx: {len(rows)} rows, {rows_wanted} wanted")
    bad = 0
    for i, row in enumerate(rows, start=1):
        got = [(c.value, c.number_format) for c in row]
        ok = len(row) == len(TYPED)
        for k, (cell, (kind, fmt)) in enumerate(zip(row, TYPED)):
            value = VALUES[k](i)
            if not isinstance(cell.value, (int, float) if kind is not str else str) or \
                    (kind is str and cell.value != value) or \
                    (kind is not str and abs(cell.value - value) > 1e-9) or (fmt and cell.number_format != fmt):
                ok = False
        if not ok:
            bad += 1
            if bad <= 3:
                failures.append(f"xlsx row {i}: {got}")
    if bad > 3:
        failures.append(f"xlsx: {bad} rows differ")

# XLS, XLSX, ODS and SpreadsheetML as LibreOffice calc reads them, back to CSV.
EXTENSIONS = {"xls": "xls", "xlsx": "xlsx", "ods": "ods", "xml-spreadsheet": "xml"}
for fmt in ("xls", "xlsx", "ods", "xml-spreadsheet"):
    book = os.path.join(work, f"calc.{EXTENSIONS[fmt]}")
    r = subprocess.run([probe, "convert", pdf, "--to", fmt, book], capture_output=True, timeout=600)
    if r.returncode != 0:
        failures.append(f"{fmt}: exit {r.returncode}: {r.stderr.decode(errors='replace')}")
        continue
    outdir = os.path.join(work, f"csv_{EXTENSIONS[fmt]}")
    subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
                    "--outdir", outdir, book], capture_output=True, timeout=600)
    path = os.path.join(outdir, f"calc.csv")
    if not os.path.exists(path):
        failures.append(f"{fmt}: LibreOffice did not read it")
        continue
    rows = [row for row in csv.reader(open(path, encoding="utf-8")) if any(row)]
    if len(rows) != rows_wanted:
        failures.append(f"{fmt} via calc: {len(rows)} rows")
    for i, row in enumerate(rows[:rows_wanted], start=1):
        if row[:3] != [f"Item {i}", "\u00e9 & < >", "007"] or row[3].replace(",", "") != "1234":
            failures.append(f"{fmt} via calc row {i}: {row}")
            break
        # ODS cells carry their number styles: calc shows them as the source did,
        # but for the euro amount, which ODS styles as a plain number.
        if fmt == "ods" and row != [f"Item {i}", "\u00e9 & < >", "007", "1,234", "1,234.5678", "0.5", "12.5%", "-45",
                                    "$1,234.50", "100"]:
            failures.append(f"ods via calc row {i}: {row}")
            break

# Simple RTF: the rows come back as one table that python3-docx reads from
# LibreOffice's DOCX of it.
rtf = os.path.join(work, "simple.rtf")
r = subprocess.run([probe, "convert", pdf, "--to", "rtf-simple", "--out", rtf], capture_output=True, timeout=600)
if r.returncode != 0:
    failures.append(f"rtf-simple: exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    outdir = os.path.join(work, "docx_rtf")
    subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to", "docx",
                    "--outdir", outdir, rtf], capture_output=True, timeout=600)
    try:
        import docx
        document = docx.Document(os.path.join(outdir, "simple.docx"))
        rows = [[c.text for c in row.cells] for table in document.tables for row in table.rows]
        compare("rtf-simple", rows, want)
    except Exception as e:  # noqa: BLE001 - any read failure is the finding
        failures.append(f"rtf-simple: python3-docx: {e}")

# Template mode: one range over the pages, its table's column lines computed
# from the first page (also after the table structure forecast rebuilt it) (a skipped margin each side, a line in every gap), the
# cells placed by them. The copy as table and the XLSX (read back by
# LibreOffice calc) give every row.
for flag in ("--template", "--template-forecast"):
    r = subprocess.run([probe, "convert", pdf, flag, "--to", "table"], capture_output=True, timeout=600)
    if r.returncode != 0:
        failures.append(f"{flag} table: exit {r.returncode}: {r.stderr.decode(errors='replace')}")
        continue
    import json
    columns = json.loads(r.stderr.decode().splitlines()[0])["columns"]
    if len(columns) != len(COLUMNS) + 2 or columns[0][1] != 2 or columns[-1][1] != 2 or \
            any(t != 0 for _, t in columns[1:-1]) or [x for x, _ in columns] != sorted(x for x, _ in columns):
        failures.append(f"{flag} columns: {columns}")
    compare(f"{flag} table", list(csv.reader(io.StringIO(r.stdout.decode("utf-8")), delimiter="\t")), want)
book = os.path.join(work, "template.xlsx")
r = subprocess.run([probe, "convert", pdf, "--template", "--to", "xlsx", book], capture_output=True, timeout=600)
if r.returncode != 0:
    failures.append(f"template xlsx: exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    outdir = os.path.join(work, "csv_template")
    subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", outdir, book], capture_output=True,
                   timeout=600)
    path = os.path.join(outdir, "template.csv")
    if not os.path.exists(path):
        failures.append("template xlsx: LibreOffice did not read it")
    else:
        rows = [row for row in csv.reader(open(path, encoding="utf-8")) if any(row)]
        if len(rows) != rows_wanted:
            failures.append(f"template xlsx via calc: {len(rows)} rows")
        for i, row in enumerate(rows[:rows_wanted], start=1):
            if row[:3] != [f"Item {i}", "\u00e9 & < >", "007"] or row[3].replace(",", "") != "1234" or \
                    len(row) != len(COLUMNS):
                failures.append(f"template xlsx via calc row {i}: {row}")
                break

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
