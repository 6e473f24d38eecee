#!/usr/bin/env python3
"""A table template learnt from pages 1 and 2 of a generated recurring report
must find the ledger on every page, as pdftotext -bbox-layout places it, cut
it into the same cells, store and reload without change, and refuse hostile
template files with an error, within seconds. Learnt with the default
distances from other pairs of pages, of this report and of one with another
layout, it finds the ledger on every page that holds one and nothing on the
pages without it.

usage: templates_check.py WRTPROBE WORKDIR
"""
import html
import json
import os
import re
import subprocess
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def words_by_page(pdf):
    out = subprocess.run(["pdftotext", "-bbox-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    pages = []
    for chunk in out.split("<page ")[1:]:
        pages.append([(float(a), float(b), float(c), float(d), html.unescape(t)) for a, b, c, d, t in
                      WORD.findall(chunk)])
    return pages


def ledger_band(words):
    """Header top and Total bottom of the one ledger on a page."""
    item = [w for w in words if w[4] == "Item"]
    total = [w for w in words if w[4] == "Total"]
    head = [w for w in words if abs(w[1] - item[0][1]) < 1]
    row = [w for w in words if abs(w[1] - total[0][1]) < 1]
    return min(w[1] for w in head), max(w[3] for w in row)


def cut(words, y1, y2, lines):
    """Rows of cells: words whose middle lies in the band, rows by height, columns by the lines."""
    inside = sorted((w for w in words if y1 <= (w[1] + w[3]) / 2 <= y2), key=lambda w: (w[1], w[0]))
    rows = []
    for w in inside:
        if rows and abs(rows[-1][0][1] - w[1]) < 2:
            rows[-1].append(w)
        else:
            rows.append([w])
    table = []
    for r in rows:
        cells = [[] for _ in lines]
        for w in sorted(r, key=lambda w: w[0]):
            mx = (w[0] + w[2]) / 2
            c = max(i for i, x in enumerate(lines) if x <= mx)
            cells[c].append(w[4])
        table.append([" ".join(c) for c in cells])
    return table


def probe(wrtprobe, *args, timeout=120):
    return subprocess.run([wrtprobe, *args], capture_output=True, text=True, timeout=timeout)


def apply(wrtprobe, pdf, template, cells=False):
    r = probe(wrtprobe, "template", "apply", pdf, template, *(["--cells"] if cells else []))
    check(r.returncode == 0, "apply %s: %s" % (template, r.stderr.strip()))
    return [json.loads(l) for l in r.stdout.splitlines()] if r.returncode == 0 else []


def learn_pair(wrtprobe, pdf, bands, lines, pair, template, seldist=None):
    """A template learnt from the ledgers of two pages: True when learnt."""
    learn = ["template", "learn", pdf, "--kind", "Ledger", "--columns", ",".join(str(x) for x in lines[1:]), "--out",
             template]
    if seldist:
        learn += ["--seldist", seldist]
    for n in pair:
        learn += ["--sample", "%d:%g,%g" % (n, bands[n - 1][0], bands[n - 1][1])]
    r = probe(wrtprobe, *learn)
    check(r.returncode == 0, "learn from pages %s: %s" % (pair, r.stderr.strip()))
    return r.returncode == 0


def check_default_distances(wrtprobe, work, name, make_args, pairs):
    """Templates learnt with the default distances from each pair: one ledger within 2 pt on every page holding
    one, none elsewhere."""
    pdf = os.path.join(work, name + ".pdf")
    subprocess.run([sys.executable, os.path.join(TOOLS, "make_report_fixture.py"), pdf] + make_args, check=True)
    truth = json.load(open(pdf[:-4] + ".json"))
    bands = [ledger_band(p) if t["rows"] else None for p, t in zip(words_by_page(pdf), truth)]
    for pair in pairs:
        template = os.path.join(work, "%s-%d-%d.xml" % ((name,) + pair))
        if not learn_pair(wrtprobe, pdf, bands, truth[0]["lines"], pair, template):
            continue
        found = apply(wrtprobe, pdf, template)
        check(len(found) == len(bands), "%s %s: a line per page" % (name, pair))
        misses = []
        for line, band in zip(found, bands):
            rects = [t["rect"] for t in line["tables"]]
            if band is None:
                check(not rects, "%s %s: page %d holds no ledger, found %s" % (name, pair, line["page"], rects))
            elif not (len(rects) == 1 and abs(rects[0][1] - band[0]) <= 2 and abs(rects[0][3] - band[1]) <= 2):
                misses.append((line["page"], rects))
        check(not misses, "%s learnt from pages %s: ledgers missed or wrong %s" % (name, pair, misses))


def main():
    wrtprobe, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    pdf = os.path.join(work, "report.pdf")
    subprocess.run([sys.executable, os.path.join(TOOLS, "make_report_fixture.py"), pdf, "24"], check=True)
    truth = json.load(open(pdf[:-4] + ".json"))
    pages = words_by_page(pdf)
    bands = [ledger_band(p) for p in pages]
    lines = truth[0]["lines"]
    template = os.path.join(work, "ledger.xml")
    # A narrow band over the heading, a wider one under the Total line, where the notes recur.
    learn = ["template", "learn", pdf, "--kind", "Ledger", "--seldist", "12,30", "--columns",
             ",".join(str(x) for x in lines[1:]), "--out", template]
    for n in (1, 2):
        learn += ["--sample", "%d:%g,%g" % (n, bands[n - 1][0], bands[n - 1][1])]
    r = probe(wrtprobe, *learn)
    check(r.returncode == 0, "learn: " + r.stderr.strip())
    if r.returncode != 0:
        return
    check(subprocess.run(["xmllint", "--noout", template]).returncode == 0, "xmllint of the template")

    # Every page: exactly one ledger, within 2 pt of pdftotext's header top and Total bottom; the same cells.
    found = apply(wrtprobe, pdf, template, cells=True)
    check(len(found) == len(pages), "a line per page")
    rects = []
    for line, words, (top, bottom), t in zip(found, pages, bands, truth):
        tables = line["tables"]
        check(len(tables) == 1, "page %d: %d tables" % (line["page"], len(tables)))
        if len(tables) != 1:
            continue
        x1, y1, x2, y2 = tables[0]["rect"]
        rects.append(tables[0]["rect"])
        check(tables[0]["kind"] == "Ledger", "page %d: kind %s" % (line["page"], tables[0]["kind"]))
        check(abs(y1 - top) <= 2 and abs(y2 - bottom) <= 2,
              "page %d: rect %s against header top %.2f, Total bottom %.2f" % (line["page"], tables[0]["rect"], top,
                                                                                bottom))
        expected = cut(words, y1, y2, lines)
        check(tables[0]["cells"] == expected,
              "page %d: cells %s against %s" % (line["page"], tables[0]["cells"], expected))
        check(expected == t["rows"], "page %d: pdftotext cells against the written rows" % line["page"])

    # The stored form resaves byte for byte; the finalized form too, and finds the same tables.
    again = os.path.join(work, "again.xml")
    check(probe(wrtprobe, "template", "resave", template, again).returncode == 0, "resave")
    check(open(template, "rb").read() == open(again, "rb").read(), "resave is byte-identical")
    final = os.path.join(work, "final.xml")
    check(probe(wrtprobe, "template", "resave", template, final, "--finalize").returncode == 0, "finalize")
    check(subprocess.run(["xmllint", "--noout", final]).returncode == 0, "xmllint of the finalized template")
    final2 = os.path.join(work, "final2.xml")
    check(probe(wrtprobe, "template", "resave", final, final2).returncode == 0, "resave finalized")
    check(open(final, "rb").read() == open(final2, "rb").read(), "finalized resave is byte-identical")
    check(os.path.getsize(final) < os.path.getsize(template), "the finalized form drops the samples")
    check([t["rect"] for l in apply(wrtprobe, pdf, final) for t in l["tables"]] == rects,
          "the finalized template finds the same rectangles")

    # The default distances, from other pairs of pages and on another layout; pages without a ledger give none.
    check_default_distances(wrtprobe, work, "report", ["24"], [(1, 2), (6, 9), (2, 7), (12, 24)])
    check_default_distances(wrtprobe, work, "tight", ["24", "--layout", "tight", "--no-table", "5,13,20"],
                            [(1, 2), (6, 9), (9, 18), (12, 24)])
    check_default_distances(wrtprobe, work, "gaps", ["24", "--no-table", "4,11,17"], [(1, 2), (6, 9)])

    # Hostile template files: an error (exit 1, a code on standard error) or a result, within seconds, never a crash.
    text = open(template).read()
    hostile = {
        "scaled": re.sub(r"(<Content\.Rect>)([^<]*)", lambda m: m.group(1) + ":".join(
            (x + "e300") if x else x for x in m.group(2).split(":")), text),
        "inf": re.sub(r"<Y>[^<]*</Y>", "<Y>inf</Y>", text, count=1),
        "nan": re.sub(r"<Y>[^<]*</Y>", "<Y>nan</Y>", text, count=1),
        "far": re.sub(r"<Y>[^<]*</Y>", "<Y>1e16</Y>", text, count=1),
        "seldist": re.sub(r"<ContentSelDist>[^<]*<", "<ContentSelDist>1e300<", text),
        "cut": text[:len(text) // 2],
        "colour": re.sub(r"(<Content\.TrivialVG>[^<]*:)(-?\d*)(:[^<:]*</Content)", r"\g<1>99999999999\3", text,
                         count=1),
    }
    data = re.search(r"<Data>.*?</Data>", text, re.S)
    if data:
        hostile["copies"] = text.replace(data.group(0), data.group(0) * 300, 1)
    for name, body in hostile.items():
        path = os.path.join(work, "hostile-%s.xml" % name)
        open(path, "w").write(body)
        try:
            r = probe(wrtprobe, "template", "apply", pdf, path, timeout=60)
        except subprocess.TimeoutExpired:
            check(False, "hostile %s: no answer within a minute" % name)
            continue
        check(r.returncode in (0, 1), "hostile %s: exit %d" % (name, r.returncode))
        # Copied samples, a band wider than any page (the scan stays within
        # the page) and a stored page of any finite size are a template like
        # any other.
        if name not in ("copies", "seldist", "scaled"):
            check(r.returncode == 1 and r.stderr.strip() != "", "hostile %s: refused with an error" % name)


if __name__ == "__main__":
    main()
    print("%d failures" % len(failures))
    sys.exit(1 if failures else 0)
