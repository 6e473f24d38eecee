#!/usr/bin/python3
"""The words of a two-column page stay in their column: pages of the
two-column corpus paper are converted with wrtprobe to the flowing formats
(RTF file and in-memory, DOCX, ODT), LibreOffice (headless, a private
profile) turns each into PDF, and per page and column the text that
pdftotext finds there (its word boxes, lines top to bottom, a line-end
hyphen joined to the next line) must match the source's column, letters and
digits only. A word carried into the other column or onto another page
lowers both columns' similarity. Prints one JSON line per output with each
column's similarity; exit status 1 when a column falls below the limit or
the page count differs.

usage: doc_columns_check.py WRTPROBE CORPUS OUTDIR [LIMIT]
"""
import difflib
import html
import json
import os
import re
import shutil
import subprocess
import sys

SOURCE = "026-latex-multicolumn/multicolumn.pdf"
# Its third page is a table across the page.
PAGES = (1, 2)
FORMATS = [("rtf", "rtf"), ("docx", "docx"), ("odt", "odt")]

_PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', re.S)
_LINE = re.compile(r"<line [^>]*>(.*?)</line>", re.S)
_WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>', re.S)


def columns_of(pdf, first=None, last=None):
    """Per page, the text of its left and right half: lines top to bottom,
    each line's words by x, a line-end hyphen dropped, letters and digits."""
    cmd = ["pdftotext", "-bbox-layout", "-enc", "UTF-8"]
    if first:
        cmd += ["-f", str(first), "-l", str(last)]
    out = subprocess.run(cmd + [pdf, "-"], capture_output=True).stdout.decode("utf-8", errors="replace")
    pages = []
    for width, _, body in _PAGE.findall(out):
        middle = float(width) / 2
        halves = [[], []]
        for line in _LINE.findall(body):
            for side in (0, 1):
                words = [(float(x0), float(y0), html.unescape(t)) for x0, y0, x1, _, t in _WORD.findall(line)
                         if ((float(x0) + float(x1)) / 2 >= middle) == bool(side)]
                if words:
                    words.sort()
                    halves[side].append((min(w[1] for w in words), " ".join(w[2] for w in words)))
        texts = []
        for lines in halves:
            lines.sort(key=lambda l: l[0])
            joined = "".join(t[:-1] if t.endswith("-") else t + " " for _, t in lines)
            texts.append(re.sub(r"[\W_]+", "", joined))
        pages.append(texts)
    return pages


def similarity(a, b):
    return difflib.SequenceMatcher(None, a, b, autojunk=False).ratio() if a or b else 1.0


def main():
    probe, corpus, outdir = sys.argv[1:4]
    limit = float(sys.argv[4]) if len(sys.argv) > 4 else 0.98
    shutil.rmtree(outdir, ignore_errors=True)
    os.makedirs(outdir)
    pdf = os.path.join(corpus, "sample-files", SOURCE)
    pages = "%d-%d" % PAGES
    made, failed = [], False
    for fmt, ext in FORMATS:
        out = os.path.join(outdir, "columns-%s.%s" % (fmt, ext))
        p = subprocess.run([probe, "convert", pdf, "--to", fmt, "--out", out, "--pages", pages], capture_output=True,
                           timeout=600)
        if p.returncode != 0:
            print(json.dumps({"file": out, "error": p.stderr.decode(errors="replace")}))
            failed = True
            continue
        made.append(out)
    out = os.path.join(outdir, "columns-memory.rtf")
    p = subprocess.run([probe, "convert", pdf, "--to", "rtf", "--out", "-", "--pages", pages], capture_output=True,
                       timeout=600)
    open(out, "wb").write(p.stdout)
    made.append(out)
    pdfdir = os.path.join(outdir, "pdf")
    profile = "file://" + os.path.abspath(os.path.join(outdir, "profile"))
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf", "--outdir",
                    pdfdir] + made, capture_output=True, timeout=1500)
    source = columns_of(pdf, *PAGES)
    for out in made:
        back = os.path.join(pdfdir, os.path.splitext(os.path.basename(out))[0] + ".pdf")
        result = {"file": os.path.basename(out)}
        if not os.path.exists(back):
            result["error"] = "LibreOffice made no PDF"
            failed = True
            print(json.dumps(result), flush=True)
            continue
        got = columns_of(back)
        result["pages"] = len(got)
        result["columns"] = [[round(similarity(s[c], g[c]), 4) for c in (0, 1)] for s, g in zip(source, got)]
        if len(got) != len(source):
            result["error"] = "page count %d, source %d" % (len(got), len(source))
            failed = True
        elif min(min(c) for c in result["columns"]) < limit:
            result["error"] = "words changed column"
            failed = True
        print(json.dumps(result), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
