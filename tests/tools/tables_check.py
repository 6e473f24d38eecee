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
structures (with --structures and truth files NAME.json beside the PDFs):
  every data line of a truth table in one row structure of the truth's
  column count; the data words of each truth column (by their middle) in
  one structure column, different truth columns in different ones.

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

usage: tables_check.py WRTPROBE [--words FILE...] [--peer FILE...] [--forecast FILE] [--structures FILE...]
                       [--totals FILE...] [--runs FILE...] [--repeated FILE...]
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


def check_structures(probe, path, failures):
    truth_path = path[:-4] + ".json"
    if not os.path.exists(truth_path):
        return
    with open(truth_path) as f:
        truth = json.load(f)
    out = run(probe, [path, "--tokens"])
    structures = {r["page"]: r["structures"] for r in out if "structures" in r}
    for t in truth:
        rows = structures.get(t["page"], [])
        for y in t["rows_y"]:
            holding = [s for s in rows if s["top"] < y <= s["bottom"] + 2]
            if len(holding) != 1 or len(holding[0]["columns"]) != len(t["columns"]):
                failures.append("%s p.%d: data line at y %g not in one row of %d columns" %
                                (path, t["page"], y, len(t["columns"])))
        # The data words of each truth column in one structure column, the
        # truth columns in different ones.
        seen = collections.defaultdict(set)
        for r in out:
            if "text" not in r or r["page"] != t["page"]:
                continue
            x1, y1, x2, y2 = r["box"]
            if not any(y - 12 <= (y1 + y2) / 2 <= y + 2 for y in t["rows_y"]):
                continue
            mid = (x1 + x2) / 2
            for ci, (c1, c2) in enumerate(t["columns"]):
                if c1 - 1 <= mid <= c2 + 1:
                    seen[ci].add((r["structure"], r["col"]))
        for ci, cols in sorted(seen.items()):
            if len(cols) != 1 or -1 in next(iter(cols)):
                failures.append("%s p.%d: truth column %d in structure columns %s" %
                                (path, t["page"], ci, sorted(cols)))
        owners = [next(iter(c)) for c in seen.values() if len(c) == 1]
        if len(set(owners)) != len(owners):
            failures.append("%s p.%d: two truth columns share a structure column" % (path, t["page"]))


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


def main():
    probe = sys.argv[1]
    failures = []
    mode = None
    for a in sys.argv[2:]:
        if a in ("--words", "--peer", "--forecast", "--structures", "--totals", "--runs", "--repeated"):
            mode = a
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
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
