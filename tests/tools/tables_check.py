#!/usr/bin/env python3
"""Checks `wrtprobe tables` against pdftotext and the fixtures' truth.

words: every letter of each page's tokens as the table preparation leaves
  them is among the tokens the table passes leave; every row structure's
  columns stand in order (each left of its right, apart from the next).
forecast: `--forecast single` gives one range per page, `--forecast
  similar` one range over pages 1-3 (with --whole-range one per page: the
  report's tables end on their pages), each page with its properties and at
  least one section on page 1; in both modes, tops raised or not, the
  section of a truth table's data lines holds neither the page's running
  head nor its foot line.
structures (with --structures and truth files NAME.json beside the PDFs,
  in either truth form: the table fixtures' or the report's):
  every data line of a truth table in one row structure of the truth's
  column count, cut into the truth's cells; the data words of each truth
  column (by their middle) in one structure column, different truth
  columns in different ones; the heading line in the table's structure,
  each heading in its column's structure column; no line outside the
  table (title, caption, note, running head or foot) in the table's
  structure; a page without a truth table without a row structure of
  more than one column.

peer: every letter of `pdftotext -bbox` words of each page is among the
  tokens after the passes (for the generated fixtures).

runs (with --runs and truth files whose tables name their kind): in the
  sequential `--forecast similar`, a page whose table is of another kind
  than the page before it starts a new range, a page whose table goes on
  on the next page (same kind) shares its range with it, and each range
  starts at a page; with --whole-range the pages of one kind (one table going on over
  them) make exactly one range.

totals (with --totals and truth files): a truth table's Total row is among
  the page's totals lines (`--totals`), its top just below the row above.

repeated (with --repeated and truth files of one table per page): the
  whole-range forecast keeps the heading printed on every page as one band
  group, a band per page at the heading's baseline, whose column set has a
  column inside each truth column.

known (with --known LIST): the faults the list names (one a line, files
  by their names) are known and not yet mended: they do not fail, but
  each of them that no longer occurs does (the list must shrink with the
  mend).

usage: tables_check.py WRTPROBE [--words FILE...] [--peer FILE...] [--forecast FILE] [--structures FILE...]
                       [--totals FILE...] [--runs FILE...] [--repeated FILE...] [--known LIST]
Prints one line per failure; exit status 1 when any failed.
"""
import collections
import json
import os
import re
import subprocess
import sys

DASHES = {0xAD: "-", 0x2010: "-", 0x2012: "-", 0x2013: "-", 0x2212: "-", 0xA0: " "}


def run(probe, args):
    p = subprocess.run([probe, "tables"] + args, capture_output=True, text=True, timeout=300)
    if p.returncode != 0:
        raise RuntimeError("wrtprobe tables %s: status %d %s" % (" ".join(args), p.returncode, p.stderr.strip()))
    return [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")]


def peer_words(path):
    out = subprocess.run(["pdftotext", "-cropbox", "-bbox", path, "-"], capture_output=True, text=True).stdout
    words = collections.defaultdict(list)
    page = 0
    for line in out.splitlines():
        if "<page " in line:
            page += 1
        m = re.search(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>', line)
        if m:
            text = m.group(5).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"').replace("&apos;", "'")
            words[page].append((text.translate(DASHES), [float(m.group(i)) for i in range(1, 5)]))
    return words


def letters(s):
    return "".join(c for c in s.translate(DASHES) if not c.isspace())


def check_column_order(path, records, failures):
    for r in records:
        for s in r.get("structures", []):
            cols = s["columns"]
            bad = [c for c in cols if not c[0] < c[1]] + [b for a, b in zip(cols, cols[1:]) if not a[1] < b[0]]
            if bad:
                failures.append("%s p.%d: structure %s..%s has columns out of order: %s" % (path, r["page"], s["top"], s["bottom"], bad[:3]))


def check_words(probe, path, failures):
    records = run(probe, [path, "--tokens"])
    check_column_order(path, records, failures)
    tokens = [r for r in records if "text" in r]
    ours = collections.defaultdict(str)
    for t in tokens:
        ours[t["page"]] += letters(t["text"])
    before = collections.defaultdict(str)
    for t in run(probe, [path, "--tokens", "--no-passes"]):
        if "text" in t:
            before[t["page"]] += letters(t["text"])
    for page, words in before.items():
        have = collections.Counter(ours[page])
        need = collections.Counter(words)
        missing = need - have
        if missing:
            failures.append("%s p.%d: letters lost by the table passes: %s" % (path, page, "".join(sorted(missing.elements()))[:80]))


def check_peer(probe, path, failures):
    ours = collections.defaultdict(str)
    for t in run(probe, [path, "--tokens"]):
        if "text" in t:
            ours[t["page"]] += letters(t["text"])
    for page, words in peer_words(path).items():
        missing = collections.Counter(letters("".join(w for w, _ in words))) - collections.Counter(ours[page])
        if missing:
            failures.append("%s p.%d: pdftotext letters missing: %s" % (path, page, "".join(sorted(missing.elements()))[:80]))


def check_forecast(probe, path, failures):
    single = run(probe, [path, "--forecast", "single"])
    for r in single:
        if r["range"] != [r["page"], r["page"]]:
            failures.append("%s single: page %d range %s" % (path, r["page"], r["range"]))
        if "EvenPagesShift" not in r["props"]:
            failures.append("%s single: page %d without properties" % (path, r["page"]))
    if not single or not single[0]["sections"]:
        failures.append("%s single: page 1 without a section" % path)
    similar = run(probe, [path, "--forecast", "similar"])
    for r in similar:
        if r["range"] != [1, 3]:
            failures.append("%s similar: page %d range %s" % (path, r["page"], r["range"]))
    # Whole-range chunks are written in runs of pages whose tables go on
    # over the page break; the report's tables each end on their page.
    for r in run(probe, [path, "--forecast", "similar", "--whole-range"]):
        if r["range"] != [r["page"], r["page"]]:
            failures.append("%s similar --whole-range: page %d range %s" % (path, r["page"], r["range"]))
    check_bands(path, similar_sequential=run(probe, [path, "--forecast", "similar"]), failures=failures)
    # Sequential and whole-range, with tops raised or not: the running head
    # and foot stand outside the table's section.
    for extra in ([], ["--raise-tops"], ["--whole-range"], ["--whole-range", "--raise-tops"]):
        check_head_foot(path, " ".join(["similar"] + extra), run(probe, [path, "--forecast", "similar"] + extra),
                        failures)
    # A search over page 1's first section keeps one range per page.
    searched = run(probe, [path, "--forecast", "single", "--search", "1:0"])
    if len(searched) != len(single):
        failures.append("%s search: %d pages, %d before" % (path, len(searched), len(single)))


def check_bands(path, similar_sequential, failures):
    """The sequential forecast of the report: its even pages set 4 points
    further right give the range's shift."""
    for r in similar_sequential:
        if r["props"].get("EvenPagesShift") != 4:
            failures.append("%s similar: page %d shift %s" % (path, r["page"], r["props"].get("EvenPagesShift")))


def check_head_foot(path, label, records, failures):
    """The section of the table's data lines holds neither the running head
    nor the foot line of the page (the page's first and last pdftotext
    words)."""
    truth_path = path[:-4] + ".json"
    if not os.path.exists(truth_path):
        return
    with open(truth_path) as f:
        truth = json.load(f)
    words = peer_words(path)
    for r in records:
        page_words = words.get(r["page"], [])
        if not page_words:
            continue
        head = (page_words[0][1][1] + page_words[0][1][3]) / 2
        foot = (page_words[-1][1][1] + page_words[-1][1][3]) / 2
        for t in truth:
            if t["page"] != r["page"]:
                continue
            holding = [s["rect"] for s in r["sections"]
                       if all(s["rect"][0] < y <= s["rect"][1] + 2 for y in t["rows_y"])]
            if not holding:
                failures.append("%s %s: page %d data lines in no one section" % (path, label, r["page"]))
            for y1, y2 in holding:
                if y1 < head <= y2 or y1 < foot <= y2:
                    failures.append("%s %s: page %d head or foot inside the table section %s" %
                                    (path, label, r["page"], [y1, y2]))


def truth_tables(path):
    """The truth tables of a fixture, each with its page, column extents,
    heading line (y and texts, None when it has none), data lines (y and
    cells); None without a truth file. Reads both truth forms: the table
    fixtures' (columns, heading_y, heads, rows_y, rows) and the report's,
    whose rows begin with the heading and whose columns are given by their
    left lines only (then the rows are found by their words in pdftotext's
    lines)."""
    truth_path = path[:-4] + ".json"
    if not os.path.exists(truth_path):
        return None
    with open(truth_path) as f:
        truth = json.load(f)
    lines = None
    tables = []
    for t in truth:
        columns = t.get("columns")
        if columns is None:
            xs = t["lines"]
            columns = [[a, b] for a, b in zip(xs, xs[1:] + [10000])]
        rows = t["rows"]
        rows_y = t.get("rows_y")
        heading_y, heads = t.get("heading_y"), t.get("heads")
        if rows_y is None:
            if lines is None:
                lines = peer_lines(path)
            ys = [find_line(lines.get(t["page"], []), r) for r in rows]
            if heads is None and rows:
                heads, heading_y, rows, ys = rows[0], ys[0], rows[1:], ys[1:]
            rows_y = ys
        elif len(rows) == len(rows_y) + 1:
            rows = rows[1:]
        tables.append({"page": t["page"], "columns": columns, "heading_y": heading_y, "heads": heads,
                       "rows_y": rows_y, "rows": rows})
    return tables


def peer_lines(path):
    """pdftotext's words per page grouped into lines: (baseline y, words)."""
    lines = collections.defaultdict(list)
    for page, words in peer_words(path).items():
        for text, (x1, y1, x2, y2) in sorted(words, key=lambda w: (w[1][1], w[1][0])):
            if lines[page] and abs(lines[page][-1][2] - y1) < 2:
                lines[page][-1][1].append(text)
            else:
                lines[page].append([y2, [text], y1])
    return lines


def find_line(lines, row):
    """The y of the first line whose words are the row's cells (None if none)."""
    want = letters("".join(row))
    for y, words, _ in lines:
        if letters("".join(words)) == want:
            # pdftotext's word bottoms hold the descent; the baseline is about a fifth higher.
            return y - 0.2 * (y - _)
    return None


def on_line(box, y):
    """A token on the line of baseline y (its middle just above it)."""
    return y - 10 <= (box[1] + box[3]) / 2 <= y + 1


def column_of(columns, box):
    mid = (box[0] + box[2]) / 2
    return next((ci for ci, (c1, c2) in enumerate(columns) if c1 - 1 <= mid <= c2 + 1), None)


def cells_of(tokens):
    """The texts of a line's tokens grouped by the structure column that holds them, left to right."""
    cells = []
    for r in sorted(tokens, key=lambda r: r["box"][0]):
        key = (r["structure"], r["col"])
        if cells and cells[-1][0] == key:
            cells[-1][1] += r["text"]
        else:
            cells.append([key, r["text"]])
    return [letters(c) for _, c in cells]


def check_structures(probe, path, failures):
    """Each truth table: every data line in one row structure of the truth's
    column count, its cells as the truth has them, the data words of each
    truth column in one structure column and different truth columns in
    different ones; the heading line in the same structure, each heading
    in the structure column of its truth column; and no line outside the
    table (titles, captions, notes, running heads and feet) in the table's
    structure."""
    truth = truth_tables(path)
    if truth is None:
        return
    out = run(probe, [path, "--tokens"])
    structures = {r["page"]: r["structures"] for r in out if "structures" in r}
    # A page without a truth table has no table: no row structure of more than one column.
    tabled = {t["page"] for t in truth}
    for page, rows in sorted(structures.items()):
        if page not in tabled:
            for s in rows:
                if len(s["columns"]) > 1:
                    failures.append("%s p.%d: no table in the truth, a row structure of %d columns at %s..%s" %
                                    (path, page, len(s["columns"]), s["top"], s["bottom"]))
    tokens = collections.defaultdict(list)
    for r in out:
        if "text" in r:
            tokens[r["page"]].append(r)
    for t in truth:
        page, cols = t["page"], t["columns"]
        where = "%s p.%d" % (path, page)
        if None in t["rows_y"] or (t["heads"] is not None and t["heading_y"] is None):
            failures.append("%s: truth rows not found on the page" % where)
            continue
        rows = structures.get(page, [])
        owners = set()
        for y in t["rows_y"]:
            # The truth y is the exact baseline, a structure bound a whole point:
            # the same 2 points of play at both ends, so that a line at the bound
            # between two structures is held by the upper one only.
            holding = [i for i, s in enumerate(rows) if s["top"] + 2 < y <= s["bottom"] + 2]
            if len(holding) != 1 or len(rows[holding[0]]["columns"]) != len(cols):
                failures.append("%s: data line at y %g not in one row of %d columns" % (where, y, len(cols)))
            owners.update(holding)
        # The cells of each data line, as the truth has them.
        for y, row in zip(t["rows_y"], t["rows"]):
            got = cells_of([r for r in tokens[page] if on_line(r["box"], y)])
            want = [letters(c) for c in row if letters(c)]
            if got != want:
                failures.append("%s: data line at y %g cut into %s, the truth %s" % (where, y, got, want))
        # The data words of each truth column in one structure column, the
        # truth columns in different ones.
        seen = collections.defaultdict(set)
        for r in tokens[page]:
            if not any(on_line(r["box"], y) for y in t["rows_y"]):
                continue
            ci = column_of(cols, r["box"])
            if ci is not None:
                seen[ci].add((r["structure"], r["col"]))
        for ci, held in sorted(seen.items()):
            if len(held) != 1 or -1 in next(iter(held)):
                failures.append("%s: truth column %d in structure columns %s" % (where, ci, sorted(held)))
        single = [next(iter(c)) for c in seen.values() if len(c) == 1]
        if len(set(single)) != len(single):
            failures.append("%s: two truth columns share a structure column" % where)
        table = {s for s, _ in single}
        # The heading line: in the table's structure, each heading in the
        # structure column of its truth column's data.
        if t["heads"] is not None:
            heading = [r for r in tokens[page] if on_line(r["box"], t["heading_y"])]
            outside = sorted({r["structure"] for r in heading} - table)
            if outside:
                failures.append("%s: heading line at y %g in structures %s, the table's %s" %
                                (where, t["heading_y"], outside, sorted(table)))
            for r in heading:
                ci = column_of(cols, r["box"])
                if ci is None or not letters(t["heads"][ci]) or ci not in seen or len(seen[ci]) != 1:
                    continue
                if letters(r["text"]) not in letters(t["heads"][ci]) or (r["structure"], r["col"]) not in seen[ci]:
                    failures.append("%s: heading %r in structure column %s, its truth column %d in %s" %
                                    (where, r["text"], [r["structure"], r["col"]], ci, sorted(seen[ci])))
        # Lines outside the table stay out of its structure.
        top = (t["heading_y"] if t["heading_y"] is not None else t["rows_y"][0]) - 10
        bottom = t["rows_y"][-1] + 1
        for r in tokens[page]:
            mid = (r["box"][1] + r["box"][3]) / 2
            if (mid < top or mid > bottom) and r["structure"] in table:
                failures.append("%s: %r outside the table (y %g) in its structure %d" %
                                (where, r["text"], r["box"][3], r["structure"]))


def check_runs(probe, path, failures):
    with open(path[:-4] + ".json") as f:
        kinds = {t["page"]: t["kind"] for t in json.load(f)}
    # Whole-range: a table going on over the page break joins its pages,
    # so each kind's pages (one table over them) make exactly one range.
    for r in run(probe, [path, "--forecast", "similar", "--whole-range"]):
        same = [p for p in sorted(kinds) if kinds[p] == kinds.get(r["page"])]
        if same and r["range"] != [same[0], same[-1]]:
            failures.append("%s runs --whole-range: page %d range %s, its table over %s" %
                            (path, r["page"], r["range"], [same[0], same[-1]]))
    ranges = {r["page"]: r["range"] for r in run(probe, [path, "--forecast", "similar"])}
    for page, (first, last) in sorted(ranges.items()):
        if not first <= page <= last:
            failures.append("%s runs: page %d in range %s" % (path, page, [first, last]))
        if page - 1 in kinds and kinds[page - 1] != kinds.get(page) and first != page:
            failures.append("%s runs: page %d (%s after %s) in range %s" %
                            (path, page, kinds.get(page), kinds[page - 1], [first, last]))
        # The pages' tables are joined over the page breaks before the run
        # decisions, so a table going on over following pages of one kind
        # keeps them in one range here too.
        if page + 1 in kinds and kinds[page + 1] == kinds.get(page) and last < page + 1:
            failures.append("%s runs: page %d ends its range %s, its table goes on on page %d" %
                            (path, page, [first, last], page + 1))


def check_repeated(probe, path, failures):
    """A heading line printed on every page of a whole-range forecast is one
    band group with a band on each page at the heading's baseline, and its
    column set has a column over each heading word."""
    with open(path[:-4] + ".json") as f:
        truth = json.load(f)
    out = run(probe, [path, "--forecast", "similar", "--whole-range", "--bands"])
    lists = next((r for r in out if "bands" in r), None)
    if lists is None:
        failures.append("%s bands: no band lists" % path)
        return
    want = [[t["page"], t["heading_y"] - 1, t["heading_y"], 0] for t in truth]
    got = [b for b in lists["bands"] if b[3] == 0]
    if got != want:
        failures.append("%s bands: %s, want %s" % (path, lists["bands"], want))
        return
    sets = lists["bandSets"]
    if not sets or len(sets[0]) != len(truth[0]["heads"]):
        failures.append("%s bands: column sets %s for %d headings" % (path, sets, len(truth[0]["heads"])))
        return
    for (left, right), (tl, tr) in zip(sets[0], truth[0]["columns"]):
        # Grid units, ten to the point; the heading words lie inside the truth columns.
        if not (tl - 2 <= left / 10.0 and right / 10.0 <= tr + 2):
            failures.append("%s bands: column %s outside %s" % (path, [left, right], [tl, tr]))


def check_totals(probe, path, failures):
    """Each truth table ending in a Total row has that row among the page's
    totals lines, just below the row above it."""
    truth_path = path[:-4] + ".json"
    if not os.path.exists(truth_path):
        return
    with open(truth_path) as f:
        truth = json.load(f)
    out = run(probe, [path, "--totals"])
    totals = {r["page"]: r.get("totals", []) for r in out if "structures" in r}
    for t in truth:
        if not t["rows"] or "Total" not in t["rows"][-1][0] or len(t["rows_y"]) < 2:
            continue
        y, above = t["rows_y"][-1], t["rows_y"][-2]
        if not any(abs(b - y) <= 2 and abs(top - (above + 1)) <= 2 for top, b in totals.get(t["page"], [])):
            failures.append("%s p.%d: Total row at y %g not among the totals lines %s" %
                            (path, t["page"], y, totals.get(t["page"])))


def known_faults(path):
    """Lines of a list of faults known and not yet mended (# starts a remark)."""
    with open(path) as f:
        return [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]


def main():
    probe = sys.argv[1]
    failures = []
    mode = None
    known = None
    checked = set()
    for a in sys.argv[2:]:
        if a in ("--words", "--peer", "--forecast", "--structures", "--totals", "--runs", "--repeated", "--known"):
            mode = a
        elif mode == "--known":
            known = known_faults(a)
            mode = None
            continue
        elif mode == "--words":
            check_words(probe, a, failures)
        elif mode == "--peer":
            check_peer(probe, a, failures)
        elif mode == "--forecast":
            check_forecast(probe, a, failures)
        elif mode == "--structures":
            check_structures(probe, a, failures)
        elif mode == "--totals":
            check_totals(probe, a, failures)
        elif mode == "--runs":
            check_runs(probe, a, failures)
        elif mode == "--repeated":
            check_repeated(probe, a, failures)
        if mode:
            checked.add(os.path.basename(a))
    if known is not None:
        # Known faults are named by file name, not path: each must still
        # occur (a mended one leaves the list), and only they may.
        named = [re.sub(r"^\S*/", "", f) for f in failures]
        failures = [f for f, n in zip(failures, named) if n not in known]
        failures += ["mended, no longer in the output: " + k for k in known
                     if k.split(" ", 1)[0].rstrip(":") in checked and k not in named]
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
