#!/usr/bin/env python3
"""Template mode end to end: a three-page ledger, each page under a title of
its own with its heading line printed again, converted to XLSX through the
template's column lines (computed, and rebuilt by the table forecast), read
back with openpyxl. Every truth row comes back in order, one cell per truth
column, with its number values; each page's heading stands right above its
first row and its title above that, in the first column.

usage: template_xlsx_check.py WRTPROBE
Prints one line per failure; exit status 1 when any.
"""
import json
import os
import subprocess
import sys
import tempfile

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))


def value_of(text):
    """The number a truth cell reads as in a sheet: "1,007.01", "(1.01)",
    "1.1%" and "$ 1"; other text stays text."""
    t = text.strip()
    negative = t.startswith("(") and t.endswith(")")
    t = t.strip("()").replace(",", "").replace("$", "").strip()
    percent = t.endswith("%")
    t = t.rstrip("%")
    try:
        v = float(t)
    except ValueError:
        return text
    v = -v if negative else v
    return v / 100 if percent else v


def same(cell, want):
    if isinstance(want, float):
        return isinstance(cell, (int, float)) and not isinstance(cell, bool) and abs(cell - want) < 1e-9
    return cell == want


def main():
    probe = sys.argv[1]
    failures = []
    work = tempfile.mkdtemp(prefix="template_xlsx_")
    subprocess.run([sys.executable,
                    os.path.join(HERE, "make_table_fixtures.py"), work], check=True)
    pdf = os.path.join(work, "headed.pdf")
    with open(os.path.join(work, "headed.json")) as f:
        tables = json.load(f)
    titles = ["Northern branch accounts", "Harbour office", "Central stores and yards"]
    for flag in ("--template", "--template-forecast"):
        book = os.path.join(work, "headed%s.xlsx" % flag)
        r = subprocess.run([probe, "convert", pdf, flag, "--to", "xlsx", book], capture_output=True, timeout=600)
        if r.returncode != 0:
            failures.append("%s: exit %d: %s" % (flag, r.returncode, r.stderr.decode(errors="replace")))
            continue
        sheet = openpyxl.load_workbook(book).worksheets[0]
        rows = [[c.value for c in row] for row in sheet.iter_rows()]
        width = len(tables[0]["heads"])
        if sheet.max_column != width:
            failures.append("%s: %d columns, not %d" % (flag, sheet.max_column, width))
        at = 0
        for table, title in zip(tables, titles):
            # The page's title, then its heading, then its rows.
            while at < len(rows) and rows[at][0] != title:
                at += 1
            if at + 1 >= len(rows):
                failures.append("%s: no title %r" % (flag, title))
                break
            if any(v is not None for v in rows[at][1:]):
                failures.append("%s: title row %r" % (flag, rows[at]))
            if rows[at + 1][:width] != table["heads"]:
                failures.append("%s: heading under %r: %r" % (flag, title, rows[at + 1]))
            at += 2
            for want in table["rows"]:
                got = rows[at][:width] if at < len(rows) else []
                if len(got) != width or not all(same(g, value_of(w)) for g, w in zip(got, want)):
                    failures.append("%s: row %d: %r, want %r" % (flag, at + 1, got, want))
                    break
                at += 1
        rest = [r for r in rows[at:] if any(v is not None for v in r)]
        if rest:
            failures.append("%s: rows after the last table: %r" % (flag, rest[:3]))
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
