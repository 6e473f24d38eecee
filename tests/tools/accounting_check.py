#!/usr/bin/env python3
"""The accounting ledger (make_accounting_fixture.py, printed by LibreOffice
and kept as tests/engine/files/accounting-ledger.pdf) converted back through
the spreadsheet roads, read back, and its rows measured against the
workbook's displayed values.

A row is exact when it comes back as one row with the workbook's cells in
the workbook's columns, nothing before them and nothing but empty cells
after. In the text roads (copy as table, CSV) a cell is exact when its text
is the displayed text. In the sheets (XLSX, ODS) a text cell must hold the
displayed text and a number cell the displayed value: "(85)" is -85,
"12.5%" is 0.125, "($1,234.50)" is -1234.5; a text with a leading zero
("01") must stay text. The comma-separated file writes numbers without
their grouping commas ("1234" for "1,234").

With --fixture the truth comes from another fixture maker's rows(COUNT)
(make_change_codes_fixture.py: --fixture change_codes); with --compact a row
is exact when its non-empty cells are the workbook's cells in order, wherever
empty columns fall between them. The engine writes an amount's trailing
currency sign in front of it ("8,549.75 \u20ac" as "\u20ac8,549.75"); a text
cell in that form matches too.

usage: accounting_check.py WRTPROBE PDF [--fixture NAME] [--count N] [--compact] FORMAT...
       (FORMAT: table, dsv, xlsx, ods)
Prints one JSON line per format, {"format":F,"rows":N,"exact":K,"wrong":[..]}
(the first few rows that were not found, as the truth has them); exit
status 1 when a conversion failed.
"""
import csv
import io
import json
import os
import shutil
import subprocess
import importlib
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

CURRENCIES = "$\u00a3\u00a5\u20ac"


def value_of(text):
    """The number a displayed text stands for, or None for other text."""
    t = text.strip()
    if len(t) > 1 and t[0] == "0" and t[1].isdigit():
        return None
    negative = t.startswith("(") and t.endswith(")")
    t = t[1:-1] if negative else t
    for c in CURRENCIES:
        t = t.replace(c, "")
    t = t.replace(",", "").strip()
    percent = t.endswith("%")
    t = t[:-1] if percent else t
    try:
        v = float(t)
    except ValueError:
        return None
    v = -v if negative else v
    return v / 100 if percent else v


def sign_in_front(text):
    """'8,549.75 \u20ac' as the engine writes it: '\u20ac8,549.75'."""
    if len(text) > 2 and text[-1] in CURRENCIES and text[-2] == " " and value_of(text) is not None:
        return text[-1] + text[:-2]
    return text


def text_cell_matches(got, want):
    return got == want or got == sign_in_front(want)


def csv_cell_matches(got, want):
    """The comma-separated file drops a number's grouping commas ("1,234"
    is written 1234, "($6,000.00)" ($6000.00)); other text stands as shown."""
    if value_of(want) is not None:
        want = want.replace(",", "")
    return got == want or got == sign_in_front(want)


def sheet_cell_matches(got, want):
    if isinstance(got, bool):
        return False
    if isinstance(got, (int, float)):
        v = value_of(want)
        return v is not None and abs(got - v) <= 1e-9 * max(1.0, abs(v))
    return got == want or got == sign_in_front(want)


def trimmed(row):
    row = list(row)
    while row and (row[-1] is None or row[-1] == ""):
        row.pop()
    return row


def count_exact(got_rows, truth, matches, compact=False):
    """Each truth row is looked for among the rows given; each given row is used once."""
    rows = [r for r in (trimmed(r) for r in got_rows) if r]
    if compact:
        rows = [[c for c in r if c is not None and c != ""] for r in rows]
    used = [False] * len(rows)
    exact, wrong = 0, []
    for want in truth:
        for i, row in enumerate(rows):
            if not used[i] and len(row) == len(want) and all(matches(g, w) for g, w in zip(row, want)):
                used[i] = True
                exact += 1
                break
        else:
            wrong.append(want)
    return exact, wrong


def read_delimited(path, delimiter):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return list(csv.reader(f, delimiter=delimiter))


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    rows = []
    for sheet in book.worksheets:
        rows += [[c.value for c in row] for row in sheet.iter_rows()]
    return rows


def read_ods(path):
    from odf.opendocument import load
    from odf.namespaces import OFFICENS, TABLENS
    from odf.table import Table, TableCell, TableRow
    from odf import teletype

    doc = load(path)
    rows = []
    for table in doc.getElementsByType(Table):
        for row in table.getElementsByType(TableRow):
            repeat_rows = int(row.attributes.get((TABLENS, "number-rows-repeated"), "1"))
            cells = []
            for cell in row.childNodes:
                if getattr(cell, "qname", (None, None))[1] not in ("table-cell", "covered-table-cell"):
                    continue
                repeat = int(cell.attributes.get((TABLENS, "number-columns-repeated"), "1"))
                kind = cell.attributes.get((OFFICENS, "value-type"))
                if kind in ("float", "percentage", "currency"):
                    value = float(cell.attributes.get((OFFICENS, "value")))
                elif kind:
                    value = teletype.extractText(cell)
                else:
                    value = None
                cells += [value] * min(repeat, 64)
            rows += [cells] * (min(repeat_rows, 64) if any(c not in (None, "") for c in cells) else 1)
    return rows


def convert(probe, pdf, fmt, work):
    out = os.path.join(work, "ledger." + {"table": "txt", "dsv": "csv"}.get(fmt, fmt))
    r = subprocess.run([probe, "convert", pdf, "--to", fmt, out], capture_output=True, timeout=600)
    if r.returncode != 0:
        raise RuntimeError("exit %d: %s" % (r.returncode, r.stderr.decode(errors="replace")))
    if fmt == "table":
        return read_delimited(out, "\t"), text_cell_matches
    if fmt == "dsv":
        return read_delimited(out, ","), csv_cell_matches
    if fmt == "xlsx":
        return read_xlsx(out), sheet_cell_matches
    return read_ods(out), sheet_cell_matches


def main():
    args = sys.argv[1:]
    fixture, count, compact = "accounting", None, False
    while len(args) > 2 and args[2].startswith("--"):
        if args[2] == "--compact":
            compact = True
            del args[2]
        elif args[2] in ("--fixture", "--count") and len(args) > 3:
            if args[2] == "--fixture":
                fixture = args[3]
            else:
                count = int(args[3])
            del args[2:4]
        else:
            break
    if len(args) < 3:
        print(__doc__)
        return 2
    probe, pdf = args[0], args[1]
    maker = importlib.import_module("make_%s_fixture" % fixture)
    truth = maker.rows() if count is None else maker.rows(count)
    status = 0
    work = tempfile.mkdtemp(prefix="accounting_check_")
    try:
        for fmt in args[2:]:
            try:
                rows, matches = convert(probe, pdf, fmt, work)
            except Exception as e:  # a failed conversion or an unreadable file
                print(json.dumps({"format": fmt, "error": str(e)}))
                status = 1
                continue
            exact, wrong = count_exact(rows, truth, matches, compact)
            print(json.dumps({"format": fmt, "rows": len(truth), "exact": exact, "wrong": wrong[:5]}))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
