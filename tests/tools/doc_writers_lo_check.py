#!/usr/bin/python3
"""LibreOffice reads back what the document writers made: pages of corpus
files are converted with wrtprobe to DOCX, ODT, PPTX, ODP and RTF (file and in-memory),
LibreOffice (headless, a private profile) turns each into PDF, and the
pdftotext text of that PDF must match pdftotext of the source pages in order,
white space ignored. Exact layouts must keep the page count. The same pages
as a web page are read by a browser (headless Chromium, which runs the page's
drawing script): the text of the page it built must match too. Prints one
JSON line per output; exit status 1 when any check fails.

usage: doc_writers_lo_check.py WRTPROBE CORPUS OUTDIR
"""
import difflib
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys

FILES = [
    ("002-trivial-libre-office-writer/002-trivial-libre-office-writer.pdf", "1-1", 0.95),
    ("004-pdflatex-4-pages/pdflatex-4-pages.pdf", "1-3", 0.9),
    ("016-libre-office-link/libre-office-link.pdf", "1-1", 0.9),
    ("026-latex-multicolumn/multicolumn.pdf", "1-3", 0.8),
]
# Sources whose pdftotext reading order is not their reading order: the
# two-column paper's first page is read starting with part of its second
# column; its content order is the column order, so it is read raw.
SOURCE_IN_CONTENT_ORDER = {"026-latex-multicolumn/multicolumn.pdf"}
FORMATS = [("docx", "docx", False), ("docx-exact", "docx", True), ("odt", "odt", False), ("rtf", "rtf", False),
           ("rtf-exact", "rtf", True), ("pptx", "pptx", True), ("odp", "odp", True)]


def text_of(pdf, first=None, last=None, raw=False):
    cmd = ["pdftotext", "-enc", "UTF-8"] + (["-raw"] if raw else [])
    if first:
        cmd += ["-f", str(first), "-l", str(last)]
    return subprocess.run(cmd + [pdf, "-"], capture_output=True).stdout.decode("utf-8", errors="replace")


def pages_of(pdf):
    out = subprocess.run(["pdfinfo", pdf], capture_output=True).stdout.decode(errors="replace")
    m = re.search(r"^Pages:\s+(\d+)", out, re.M)
    return int(m.group(1)) if m else -1


def ratio(a, b):
    a, b = re.sub(r"\s+", "", a), re.sub(r"\s+", "", b)
    return difflib.SequenceMatcher(None, a, b, autojunk=False).ratio() if a or b else 1.0


class _Text(html.parser.HTMLParser):
    """The text of a page's body as a browser lays it out: scripts and style
    left out, each text piece on its own line."""

    def __init__(self):
        super().__init__()
        self.parts, self.skip = [], 0

    def handle_starttag(self, tag, attrs):
        self.skip += tag in ("script", "style")

    def handle_endtag(self, tag):
        self.skip -= tag in ("script", "style") and self.skip > 0

    def handle_data(self, data):
        if not self.skip:
            self.parts.append(data)


def browser_text(page):
    """(text of the DOM Chromium built from the page, whether its drawing script made a canvas)."""
    dom = subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--dump-dom",
                          "file://" + os.path.abspath(page)], capture_output=True, timeout=300).stdout.decode(
        "utf-8", errors="replace")
    parser = _Text()
    parser.feed(dom)
    return "\n".join(parser.parts), "<canvas" in dom


def main():
    probe, corpus, outdir = sys.argv[1:4]
    shutil.rmtree(outdir, ignore_errors=True)
    os.makedirs(outdir)
    made = []  # (output path, source pdf, first, last, read raw, exact, threshold, source read raw)
    failed = False
    # A report of ruled tables between prose, made here (an absolute path
    # joins to itself).
    report = os.path.abspath(os.path.join(outdir, "report.pdf"))
    subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_doc_fixture.py"),
                    report, "3"], check=True)
    # Its exact layouts are read by position: no columns stand side by side,
    # and the tables flow while the lines are framed.
    for i, (name, pages, threshold, *rest) in enumerate(FILES + [(report, "1-3", 0.9, False)]):
        raw_exact = rest[0] if rest else True
        pdf = os.path.join(corpus, "sample-files", name)
        first, last = map(int, pages.split("-"))
        for fmt, ext, exact in FORMATS:
            out = os.path.join(outdir, "f%d-%s.%s" % (i, fmt, ext))
            p = subprocess.run([probe, "convert", pdf, "--to", fmt, "--out", out, "--pages", pages],
                               capture_output=True, timeout=600)
            if p.returncode != 0:
                print(json.dumps({"file": out, "error": p.stderr.decode(errors="replace")}))
                failed = True
                continue
            made.append((out, pdf, first, last, exact and raw_exact, exact, threshold, name in SOURCE_IN_CONTENT_ORDER))
        out = os.path.join(outdir, "f%d-memory.rtf" % i)
        p = subprocess.run([probe, "convert", pdf, "--to", "rtf", "--out", "-", "--pages", pages],
                           capture_output=True, timeout=600)
        open(out, "wb").write(p.stdout)
        made.append((out, pdf, first, last, False, False, threshold, name in SOURCE_IN_CONTENT_ORDER))
    pdfdir = os.path.join(outdir, "pdf")
    profile = "file://" + os.path.abspath(os.path.join(outdir, "profile"))
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf", "--outdir",
                    pdfdir] + [m[0] for m in made], capture_output=True, timeout=1500)
    for out, pdf, first, last, raw, exact, threshold, source_raw in made:
        back = os.path.join(pdfdir, os.path.splitext(os.path.basename(out))[0] + ".pdf")
        result = {"file": os.path.basename(out)}
        if not os.path.exists(back):
            result["error"] = "LibreOffice made no PDF"
            failed = True
        else:
            # Exact layouts place every line in a frame of its own: their text
            # is read in the order it was written (side-by-side columns would
            # otherwise be read across).
            result["similarity"] = round(ratio(text_of(back, raw=raw), text_of(pdf, first, last, raw=source_raw)), 4)
            result["pages"] = pages_of(back)
            if result["similarity"] < threshold:
                result["error"] = "text differs"
                failed = True
            if exact and result["pages"] != last - first + 1:
                result["error"] = "page count %d, source %d" % (result["pages"], last - first + 1)
                failed = True
        print(json.dumps(result), flush=True)
    for i, (name, pages, threshold, *rest) in enumerate(FILES + [(report, "1-3", 0.9, False)]):
        pdf = os.path.join(corpus, "sample-files", name)
        first, last = map(int, pages.split("-"))
        out = os.path.join(outdir, "f%d.html" % i)
        p = subprocess.run([probe, "convert", pdf, "--to", "html", "--out", out, "--pages", pages],
                           capture_output=True, timeout=600)
        result = {"file": os.path.basename(out)}
        if p.returncode != 0:
            result["error"] = p.stderr.decode(errors="replace")
            failed = True
        else:
            text, canvas = browser_text(out)
            # A page placed line by line reads in the order it was written.
            result["similarity"] = round(ratio(text, text_of(pdf, first, last, raw=name in SOURCE_IN_CONTENT_ORDER)), 4)
            result["drawn"] = canvas
            if result["similarity"] < threshold:
                result["error"] = "text differs"
                failed = True
            # A page with lines or areas draws them through its script.
            if ("jsGraphics()" in open(out, encoding="utf-8").read()) != canvas:
                result["error"] = "drawing script did not run"
                failed = True
        print(json.dumps(result), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
