#!/usr/bin/env python3
"""Checks `wrtprobe forecast` against generated table fixtures and pdftotext.

forecast_check.py WRTPROBE FIXTURE_DIR [CORPUS.pdf ...]

For every table of amounts.pdf, report.pdf and balances.pdf (their .json files give the
header line, the body rows and the drawn columns), the forecast of the band
from the header to the last row must find one column per drawn column, in
order, and every body word that `pdftotext -bbox-layout` gives must lie
inside the forecast column of its drawn column. The structure written with
--save must load back through `wrtprobe record ts` with one line at 0 and one
in each gap, and `wrtprobe words --template` must give each body word the
column it was drawn in and no column to the words above the band. Corpus files: every page must give a result within the time
limit, columns ordered and apart. Prints one line per fault; silent when
everything holds.
"""
import json
import re
import subprocess
import sys

WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')
faults = []


def probe(*args, timeout=60):
    run = subprocess.run([PROBE, *args], capture_output=True, text=True, timeout=timeout)
    return run.returncode, run.stdout, run.stderr


def words(pdf, page):
    out = subprocess.run(["pdftotext", "-bbox-layout", "-f", str(page), "-l", str(page), pdf, "-"],
                         capture_output=True, text=True, check=True).stdout
    return [(float(a), float(b), float(c), float(d), t) for a, b, c, d, t in WORD.findall(out)]


def check_table(pdf, table, save=None):
    page = table["page"]
    top, bottom = int(table["heading_y"]) - 1, int(table["rows_y"][-1])
    args = [pdf, "--page", str(page), "--band", f"{top}-{bottom}"]
    if save:
        args += ["--save", save]
    rc, out, err = probe("forecast", *args)
    name = f"{pdf.split('/')[-1]} page {page}"
    if rc != 0:
        faults.append(f"{name}: exit {rc} {err.strip()}")
        return
    result = json.loads(out)
    columns = result["columns"]
    drawn = table["columns"]
    if not result["ok"] or len(columns) != len(drawn):
        faults.append(f"{name}: {len(columns)} columns for {len(drawn)} drawn: {columns}")
        return
    for a, b in zip(columns, columns[1:]):
        if not a[1] < b[0]:
            faults.append(f"{name}: columns overlap or out of order: {columns}")
    if len(result["header"]) != len(drawn):
        faults.append(f"{name}: header {result['header']}")
    # Body words: from the first row's top to the last row's baseline.
    for x1, y1, x2, y2, text in words(pdf, page):
        if not (table["rows_y"][0] - 12 <= y2 <= bottom + 1):
            continue
        centre = (x1 + x2) / 2
        k = next((i for i, (a, b) in enumerate(drawn) if a - 1 <= centre <= b + 1), None)
        if k is None:
            continue
        a, b = columns[k]
        if not (a - 0.5 <= x1 and x2 <= b + 0.5):
            faults.append(f"{name}: word {text!r} [{x1}, {x2}] outside column {k} {columns[k]}")


def check_saved(path, columns):
    rc, out, err = probe("record", "ts", path)
    if rc != 0:
        faults.append(f"saved structure does not load: {err.strip()}")
        return
    lines = [l[0] for l in json.loads(out)["lines"]]
    expected = [0] + [(a[1] + b[0]) / 2 for a, b in zip(columns, columns[1:])]
    if len(lines) != len(expected) or any(abs(x - y) > 1e-3 for x, y in zip(lines, expected)):
        faults.append(f"saved lines {lines}, expected {expected}")


def check_words(pdf, table, saved):
    """Words laid over the saved structure take the column they were drawn in."""
    top, bottom = int(table["heading_y"]) - 1, int(table["rows_y"][-1])
    rc, out, err = probe("words", pdf, "--page", str(table["page"]), "--template", saved, "--band", f"{top}-{bottom}")
    if rc != 0:
        faults.append(f"words --template: exit {rc} {err.strip()}")
        return
    seen = 0
    for line in out.splitlines():
        word = json.loads(line)
        x1, y1, x2, y2 = word["box"]
        centre = (x1 + x2) / 2
        k = next((i for i, (a, b) in enumerate(table["columns"]) if a - 1 <= centre <= b + 1), None)
        inside = table["rows_y"][0] - 12 <= y2 <= bottom + 1
        if inside and k is not None:
            seen += 1
            if word["tcol"] != k:
                faults.append(f"words --template: {word['text']!r} in column {word['tcol']}, drawn in {k}")
        elif y2 < top - 15 and word["tcol"] != -1:
            faults.append(f"words --template: {word['text']!r} above the band has column {word['tcol']}")
    if seen == 0:
        faults.append("words --template: no body word seen")


def check_corpus(pdf):
    try:
        rc, out, err = probe("forecast", pdf, timeout=60)
    except subprocess.TimeoutExpired:
        faults.append(f"{pdf}: no result within 60 s")
        return
    if rc != 0:
        # A file the engine refuses ends in its error, never a crash.
        if rc < 0 or not err.startswith("wrtprobe: "):
            faults.append(f"{pdf}: exit {rc} {err.strip()}")
        return
    for line in out.splitlines():
        result = json.loads(line)
        columns = result["columns"]
        for a, b in zip(columns, columns[1:]):
            if not (a[0] <= a[1] and a[1] < b[0]):
                faults.append(f"{pdf} page {result['page']}: columns {columns}")
                break


def main():
    global PROBE
    PROBE, folder, corpus = sys.argv[1], sys.argv[2], sys.argv[3:]
    first = True
    for name in ("amounts", "report", "balances"):
        with open(f"{folder}/{name}.json") as f:
            tables = json.load(f)
        for table in tables:
            save = f"{folder}/saved.xml" if first else None
            check_table(f"{folder}/{name}.pdf", table, save)
            if first:
                rc, out, _ = probe("forecast", f"{folder}/{name}.pdf", "--page", str(table["page"]), "--band",
                                   f"{int(table['heading_y']) - 1}-{int(table['rows_y'][-1])}")
                check_saved(save, json.loads(out)["columns"])
                check_words(f"{folder}/{name}.pdf", table, save)
                first = False
    for pdf in corpus:
        check_corpus(pdf)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
