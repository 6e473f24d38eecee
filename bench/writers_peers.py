#!/usr/bin/python3
"""The document writers beside their peers: words read back and wall time.

Every PDF is converted by `wrtprobe convert --to FMT` to TXT, HTML, DOCX,
ODT, RTF, XLSX and PPTX, and by the peers: `pdftotext -layout` (TXT),
`pdftohtml -s -i` and `pdftohtml -s` (HTML: without and with its pictures;
ours writes a page's background picture where the page shows more than its
white, so `pdftohtml -s` is the fair match where pages hold drawings or
pictures, `-s -i` where they hold text alone) and LibreOffice's PDF import
(DOCX). Each output is
read back as text (TXT as it stands; HTML by the text its body shows in a browser; DOCX by
python-docx; ODT by odfpy; RTF by LibreOffice (`unrtf --text` with
--skip-libreoffice: it prints "?" for letters outside ASCII and drops the
letter after a \\uN's stand-in, so a Czech page loses half its words); XLSX
by openpyxl, every sheet; PPTX by
the slides' XML) and its words are compared with plain `pdftotext` of the
source as multisets: recall is the share of pdftotext's words found, precision
the share of the output's words that pdftotext has. Times are wall times of
whole processes, the median of --rounds rounds run one task after the other
per file (ours and the peers interleaved). LibreOffice gets --timeout seconds
a file; a time-out is counted and its remaining rounds are not run.

Beside that, one drawing-heavy paper (--drawing) is converted to DOCX and ODT
and each is opened by LibreOffice (converted to PDF): the time of each.

Prints a Markdown table per group of files (the sample corpus, the Debian
documentation) and writes every figure as JSON (--json).

Beside recall and precision over all words, each output's shared-word F1
(2 x common / (pdftotext's words + the output's words)) is taken file by file
and its median and tenth percentile printed: the files that lose most show
there, where a pool of all words hides them behind the long ones.

usage: writers_peers.py [--wrtprobe PATH] [--files PATH...] [--list FILE] [--pages A-B] [--rounds N]
                        [--timeout S] [--jobs N] [--json OUT] [--drawing PDF] [--drawing-pages A-B]
                        [--drawing-timeout S] [--skip-libreoffice] [--formats FMT...]
"""
import argparse
import collections
import concurrent.futures
import datetime
import glob
import html.parser
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata
import zipfile

from lxml import etree

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "tools"))
from doc_writers_lo_check import pages_of  # noqa: E402
from words_check import DASHES, join_hyphens  # noqa: E402

CORPUS = "/work/shared/corpus/sample-files"
# Debian's documentation packages: manuals, papers, slides, forms, tables and
# drawings from several producers (pdfTeX, LuaTeX, dvipdfmx, Ghostscript,
# Distiller, Quartz, Acrobat).
DEBIAN = [
    "/usr/share/doc/libtasn1-doc/libtasn1.pdf",                                       # manual, 36 pages
    "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf",                      # technical document
    "/usr/share/doc/texlive-doc/bibtex/base/btxdoc.pdf",                              # manual
    "/usr/share/doc/texlive-doc/support/makeindex/makeindex.pdf",                     # paper, Distiller
    "/usr/share/doc/texlive-doc/generic/dcpic/eurotex2001.pdf",                       # paper with diagrams
    "/usr/share/doc/texlive-doc/dvipdfmx/tug2005.pdf",                                # paper, Quartz
    "/usr/share/doc/texlive-doc/dvipdfmx/tug2003-slides.pdf",                         # slides, dvipdfmx
    "/usr/share/doc/texlive-doc/latex/seminar/semsamp1.pdf",                          # slides, Ghostscript
    "/usr/share/doc/texlive-doc/latex/natbib/natnotes.pdf",                           # reference card
    "/usr/share/doc/texlive-doc/latex/carlisle/ltxtable.pdf",                         # long tables
    "/usr/share/doc/texlive-doc/latex/booktabs/booktabs.pdf",                         # ruled tables
    "/usr/share/doc/texlive-doc/latex/tikz-kalender/tikz-kalender-example1.pdf",      # calendar grid
    "/usr/share/doc/texlive-doc/latex/tikz-kalender/tikz-kalender-example2.pdf",      # calendar grid
    "/usr/share/doc/texlive-doc/latex/pgf-periodictable/pgfPT.colorSchemes.info.pdf", # coloured table
    "/usr/share/doc/texlive-doc/latex/tikz-mirror-lens/tikz-mirror-lens.pdf",         # form fields, drawings
    "/usr/share/doc/texlive-doc/latex/tile-graphic/examples/choo/choo.pdf",           # form, Acrobat
    "/usr/share/doc/texlive-doc/latex/pgfplots/pgfplotsexample.pdf",                  # plots
    "/usr/share/doc/texlive-doc/latex/circuit-macros/examples/keyboard.pdf",          # drawing
    "/usr/share/doc/texlive-doc/support/fig4latex/example.pdf",                       # drawing
    "/usr/share/doc/texlive-doc/support/epspdf/images/logo.pdf",                      # drawing, Ghostscript
    "/usr/share/doc/texlive-doc/generic/tikzducks/tikzducks-doc.pdf",                 # manual full of drawings
    "/usr/share/doc/texlive-doc/latex/modiagram/modiagram_en.pdf",                    # manual full of diagrams
    "/usr/share/doc/texlive-doc/latex/circuit-macros/examples/examples.pdf",          # 51 pages of circuit drawings
]
# Some 1,600 shapes in its first 14 pages as the writers stand before issue 70.
DRAWING = "/usr/share/doc/texlive-doc/latex/circuit-macros/examples/examples.pdf"
OURS = ["txt", "html", "docx", "odt", "rtf", "xlsx", "pptx"]
PEERS = {"pdftotext -layout": "txt", "pdftohtml -s -i": "html", "pdftohtml -s": "html", "LibreOffice import": "docx"}
RTL = re.compile("[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufeff]")
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
A = "{http://schemas.openxmlformats.org/drawingml/2006/main}"
MC_FALLBACK = "{http://schemas.openxmlformats.org/markup-compatibility/2006}Fallback"
TEXT_NS = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"


def words_of(text):
    """The words of a text as a multiset, lower case: ligatures and other
    compatibility forms spelt out (NFKC: "\ufb01nd" is "find" on either
    side), line-end hyphenation joined and dashes made one as the text checks
    do, then runs of word characters. Right-to-left words are left out
    (pdftotext gives them in drawing order)."""
    tokens = join_hyphens(unicodedata.normalize("NFKC", text).translate(DASHES).split())
    found = re.findall(r"\w+", " ".join(tokens).lower())
    return collections.Counter(w for w in found if not RTL.search(w))


# --- reading the outputs back -------------------------------------------------

def walk_text(root, take_text, breaks, spaces, skip):
    """Text of an XML tree in document order: `take_text(el)` says whether an
    element's own text (and its children's tails) count, paragraphs in
    `breaks` end lines, elements in `spaces` stand for a space, subtrees in
    `skip` are left out."""
    out = []
    skipping = 0
    for event, el in etree.iterwalk(root, events=("start", "end")):
        if not isinstance(el.tag, str):
            continue
        if el.tag in skip:
            skipping += 1 if event == "start" else -1
            continue
        if skipping:
            continue
        if event == "start":
            if el.tag in breaks:
                out.append("\n")
            elif el.tag in spaces:
                out.append(" ")
            if el.text and take_text(el):
                out.append(el.text)
        else:
            if el.tag in breaks:
                out.append("\n")
            parent = el.getparent()
            if el.tail and parent is not None and take_text(parent) and parent.tag not in skip:
                out.append(el.tail)
    return "".join(out)


def read_txt(path):
    return open(path, encoding="utf-8-sig", errors="replace").read()


class ShownText(html.parser.HTMLParser):
    """The text of a page as a browser shows it: the body alone (the title
    names the window, not the page; scripts and styles show nothing), inline
    pieces run on as the browser sets them ("n<sub>3</sub>" reads "n3", a
    word's letters in spans of several styles one word), blocks, line breaks
    and table cells apart."""

    BREAKS = {"address", "article", "aside", "blockquote", "body", "br", "dd", "div", "dl", "dt", "figcaption",
              "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "html", "li", "main",
              "nav", "ol", "p", "pre", "section", "table", "tbody", "td", "tfoot", "th", "thead", "tr", "ul"}
    HIDDEN = {"head", "script", "style", "template", "title", "noscript"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts, self.hidden = [], 0

    def handle_starttag(self, tag, attrs):
        if tag in self.HIDDEN:
            self.hidden += 1
        elif tag in self.BREAKS:
            self.parts.append("\n")

    def handle_startendtag(self, tag, attrs):
        if tag in self.BREAKS:
            self.parts.append("\n")

    def handle_endtag(self, tag):
        if tag in self.HIDDEN:
            self.hidden = max(0, self.hidden - 1)
        elif tag in self.BREAKS:
            self.parts.append("\n")

    def handle_data(self, data):
        if not self.hidden:
            self.parts.append(data)


def read_html(path):
    parser = ShownText()
    parser.feed(open(path, encoding="utf-8", errors="replace").read())
    parser.close()
    return "".join(parser.parts)


def read_docx(path):
    import docx
    document = docx.Document(path)
    parts = [p for p in document.part.package.iter_parts()
             if p.content_type.endswith(("document.main+xml", "header+xml", "footer+xml", "footnotes+xml"))]
    texts = []
    for part in parts:
        root = part.element if hasattr(part, "element") else etree.fromstring(part.blob)
        # Text boxes are written twice (DrawingML and its VML fallback): the
        # fallback is left out.
        texts.append(walk_text(root, lambda el: el.tag == W + "t", {W + "p"}, {W + "tab", W + "br", W + "cr"},
                               {MC_FALLBACK, W + "delText", W + "instrText"}))
    return "\n".join(texts)


# odfpy keeps its namespace prefixes in shared state: two files read at once
# could write each other's declarations (a styles part with a prefix never
# declared), so its reads take turns.
_ODF_LOCK = threading.Lock()


def read_odt(path):
    from odf.opendocument import load
    with _ODF_LOCK:
        document = load(path)
        parts = (document.stylesxml(), document.contentxml())
    texts = []
    for xml in parts:
        root = etree.fromstring(xml if isinstance(xml, bytes) else xml.encode("utf-8"))
        texts.append(walk_text(root, lambda el: etree.QName(el).namespace == TEXT_NS,
                               {"{%s}p" % TEXT_NS, "{%s}h" % TEXT_NS},
                               {"{%s}%s" % (TEXT_NS, t) for t in ("s", "tab", "line-break")}, set()))
    return "\n".join(texts)


def read_rtf(path, timeout):
    r = subprocess.run(["unrtf", "--text", path], capture_output=True, timeout=timeout)
    if r.returncode != 0:
        raise RuntimeError("unrtf: exit %d %s" % (r.returncode, r.stderr.decode(errors="replace")[:200]))
    text = r.stdout.decode("utf-8", errors="replace")
    # unrtf opens with a block of its own (the document's properties) ended by
    # a line of dashes, and says what it skipped on lines starting "###".
    lines = text.splitlines()
    head = next((i for i, l in enumerate(lines[:40]) if l.strip() and set(l.strip()) == {"-"}), -1)
    return "\n".join(l for l in lines[head + 1:] if not l.startswith("###"))


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path, read_only=True, data_only=True)
    texts = []
    for sheet in book.worksheets:
        # A read-only sheet believes the size its file states; a wrong one
        # would cut rows off, so the rows are read to their end.
        sheet.reset_dimensions()
        for row in sheet.iter_rows(values_only=True):
            texts.append("\t".join("" if v is None else str(v) for v in row))
    book.close()
    return "\n".join(texts)


def read_pptx(path):
    texts = []
    with zipfile.ZipFile(path) as z:
        names = [n for n in z.namelist() if re.fullmatch(r"ppt/slides/slide\d+\.xml", n)]
        for name in sorted(names, key=lambda n: int(re.search(r"(\d+)\.xml$", n).group(1))):
            root = etree.fromstring(z.read(name))
            texts.append(walk_text(root, lambda el: el.tag == A + "t", {A + "p"}, {A + "br"}, set()))
    return "\n".join(texts)


def read_rtf_by_libreoffice(path, timeout, profile):
    """LibreOffice's text of an RTF, as a word processor reads it (unrtf also takes minutes over a long one
    full of pictures)."""
    outdir = os.path.join(os.path.dirname(path), "lo-text")
    seconds, rc, err = timed(Profiles.soffice(profile) + ["--convert-to", "txt:Text (encoded):UTF8", "--outdir", outdir,
                                                          path], timeout)
    txt = os.path.join(outdir, os.path.splitext(os.path.basename(path))[0] + ".txt")
    if rc is None or not os.path.exists(txt):
        raise RuntimeError("LibreOffice read no text of the RTF: %s" % (err.strip()[-200:] or "exit %s" % rc))
    return read_txt(txt)


def read_back(fmt, path, timeout, entry, profiles):
    if fmt == "rtf" and profiles is not None:
        entry["reader"] = "LibreOffice"
        return read_rtf_by_libreoffice(path, timeout, profiles.get())
    if fmt == "rtf":
        try:
            return read_rtf(path, timeout)
        except subprocess.TimeoutExpired:
            if profiles is None:
                raise
            entry["reader"] = "LibreOffice (unrtf timed out after %g s)" % timeout
            return read_rtf_by_libreoffice(path, timeout, profiles.get())
    return {"txt": read_txt, "html": read_html, "docx": read_docx, "odt": read_odt, "xlsx": read_xlsx,
            "pptx": read_pptx}[fmt](path)


# --- running ------------------------------------------------------------------

def timed(cmd, timeout, stdout=None):
    """(seconds, returncode or None on a time-out, stderr); `stdout` names a
    file for the standard output. The process gets a session of its own so
    that a time-out ends all of it (soffice starts a second process)."""
    sink = open(stdout, "wb") if stdout else subprocess.DEVNULL
    start = time.monotonic()
    try:
        p = subprocess.Popen(cmd, stdout=sink, stderr=subprocess.PIPE, start_new_session=True)
    finally:
        if stdout:
            sink.close()
    try:
        _, err = p.communicate(timeout=timeout)
        return time.monotonic() - start, p.returncode, err.decode(errors="replace")
    except subprocess.TimeoutExpired:
        try:
            os.killpg(p.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        p.communicate()
        return time.monotonic() - start, None, "time-out after %g s" % timeout


class Profiles:
    """One LibreOffice profile per worker: two instances may not share one."""

    def __init__(self, work):
        self.work, self.local, self.lock, self.count = work, threading.local(), threading.Lock(), 0

    def get(self):
        if not hasattr(self.local, "url"):
            with self.lock:
                self.count += 1
                path = os.path.join(self.work, "profile-%d" % self.count)
            self.local.url = "file://" + path
            # The first start builds the profile (seconds): not to be timed.
            warm = os.path.join(self.work, "warm-%d" % self.count)
            os.makedirs(warm)
            open(os.path.join(warm, "w.txt"), "w").write("warm\n")
            timed(self.soffice(self.local.url) + ["--convert-to", "pdf", "--outdir", warm,
                                                  os.path.join(warm, "w.txt")], 300)
        return self.local.url

    @staticmethod
    def soffice(url):
        return ["soffice", "-env:UserInstallation=" + url, "--headless", "--norestore"]


def peer_pages(args):
    """The poppler tools' options for --pages."""
    if not args.pages:
        return []
    first, last = args.pages.split("-")
    return ["-f", first, "-l", last]


def tasks_for(args, pdf, folder, profiles):
    """(name, kind, command, output path) of every conversion of one file."""
    stem = "f"
    tasks = []
    for fmt in args.formats:
        # A folder each: a writer's side files (the HTML's pictures) go with it.
        out = os.path.join(folder, fmt, "%s.%s" % (stem, fmt))
        # The text writer has a command of its own that writes to the standard output.
        cmd = [args.wrtprobe, "txt", pdf] if fmt == "txt" else [args.wrtprobe, "convert", pdf, "--to", fmt, out]
        cmd += ["--pages", args.pages] if args.pages else []
        tasks.append(("ours " + fmt, fmt, cmd, out))
    if "txt" in args.formats:
        tasks.append(("pdftotext -layout", "txt", ["pdftotext", "-layout", "-enc", "UTF-8"] + peer_pages(args) + [pdf,
                                                   os.path.join(folder, "pt", "peer.txt")],
                      os.path.join(folder, "pt", "peer.txt")))
    if "html" in args.formats:
        tasks.append(("pdftohtml -s -i", "html", ["pdftohtml", "-s", "-i", "-q", "-enc", "UTF-8"] + peer_pages(args) + [pdf,
                                                 os.path.join(folder, "ph", "peer")],
                      os.path.join(folder, "ph", "peer-html.html")))
        # With its pictures: a background picture of every page, as ours
        # writes them where the page needs one.
        tasks.append(("pdftohtml -s", "html", ["pdftohtml", "-s", "-q", "-enc", "UTF-8"] + peer_pages(args) + [pdf,
                                              os.path.join(folder, "php", "peer")],
                      os.path.join(folder, "php", "peer-html.html")))
    # LibreOffice's import takes no page range: it runs on whole files only.
    if not args.skip_libreoffice and not args.pages and "docx" in args.formats:
        lodir = os.path.join(folder, "lo")
        tasks.append(("LibreOffice import", "docx", lambda: Profiles.soffice(profiles.get()) + [
            "--infilter=writer_pdf_import", "--convert-to", "docx", "--outdir", lodir, pdf],
            os.path.join(lodir, os.path.splitext(os.path.basename(pdf))[0] + ".docx")))
    return tasks


def measure_file(args, pdf, work, profiles, index):
    folder = os.path.join(work, "file-%03d" % index)
    os.makedirs(folder)
    ref = words_of(subprocess.run(["pdftotext", "-enc", "UTF-8"] + peer_pages(args) + [pdf, "-"], capture_output=True,
                                  timeout=args.timeout).stdout.decode("utf-8", errors="replace"))
    pages = pages_of(pdf)
    if args.pages:
        first, last = map(int, args.pages.split("-"))
        pages = max(0, min(pages, last) - first + 1)
    result = {"file": pdf, "pages": pages, "words": sum(ref.values()), "tasks": {}}
    tasks = tasks_for(args, pdf, folder, profiles)
    times = {t[0]: [] for t in tasks}
    status = {t[0]: None for t in tasks}
    for round_ in range(args.rounds):
        for name, fmt, cmd, out in tasks:
            if status[name] is not None and status[name] != "ok":
                continue  # failed or timed out once: its later rounds say nothing new
            # Each round starts from an empty folder: what a round measures is
            # a first conversion, not one onto an earlier output.
            shutil.rmtree(os.path.dirname(out), ignore_errors=True)
            os.makedirs(os.path.dirname(out))
            cmd = cmd() if callable(cmd) else cmd
            seconds, rc, err = timed(cmd, args.timeout, stdout=out if cmd[1:2] == ["txt"] else None)
            if rc is None:
                status[name] = "time-out"
            elif rc != 0 or not os.path.exists(out):
                status[name] = "failed"
                result["tasks"][name] = {"error": "exit %s: %s" % (rc, err.strip()[-300:] or "no output")}
            else:
                status[name] = "ok"
                times[name].append(seconds)
    for name, fmt, cmd, out in tasks:
        entry = result["tasks"].setdefault(name, {})
        entry["status"] = status[name]
        entry["times"] = [round(t, 4) for t in times[name]]
        if times[name]:
            entry["time"] = round(statistics.median(times[name]), 4)
        if status[name] == "time-out":
            entry["error"] = "time-out after %g s" % args.timeout
        if status[name] != "ok":
            continue
        try:
            got = words_of(read_back(fmt, out, args.timeout, entry, None if args.skip_libreoffice else profiles))
        except Exception as e:  # an output the readers cannot open is a fault to report
            entry["status"] = "unreadable"
            entry["error"] = "%s: %s" % (type(e).__name__, str(e)[:300])
            continue
        entry["common"] = sum((ref & got).values())
        entry["got"] = sum(got.values())
        if result["words"] + entry["got"]:
            entry["f1"] = round(2 * entry["common"] / (result["words"] + entry["got"]), 4)
    shutil.rmtree(folder, ignore_errors=True)
    return result


def measure_drawing(args, work, profiles):
    """A drawing-heavy paper's DOCX and ODT opened by LibreOffice."""
    folder = os.path.join(work, "drawing")
    os.makedirs(folder)
    result = {"file": args.drawing, "pages": args.drawing_pages or "all"}
    for fmt in ("docx", "odt"):
        out = os.path.join(folder, "paper." + fmt)
        pages = ["--pages", args.drawing_pages] if args.drawing_pages else []
        seconds, rc, err = timed([args.wrtprobe, "convert", args.drawing, "--to", fmt, out] + pages, args.timeout)
        entry = result[fmt] = {"convert": round(seconds, 4)}
        if rc != 0 or not os.path.exists(out):
            entry["error"] = "convert: %s" % (err.strip()[-300:] if rc is not None else "time-out")
            continue
        with zipfile.ZipFile(out) as z:
            body = z.read("word/document.xml" if fmt == "docx" else "content.xml")
        entry["shapes"] = len(re.findall(rb"<(?:wps:wsp|w:pict|v:shape|draw:custom-shape|draw:line|draw:polyline|"
                                         rb"draw:polygon|draw:path|draw:rect|draw:ellipse)[ >]", body))
        seconds, rc, err = timed(Profiles.soffice(profiles.get()) + ["--convert-to", "pdf", "--outdir", folder, out],
                                 args.drawing_timeout)
        entry["libreoffice"] = round(seconds, 4)
        if rc is None:
            entry["error"] = "LibreOffice: time-out after %g s" % args.drawing_timeout
        elif rc != 0 or not os.path.exists(os.path.join(folder, "paper.pdf")):
            entry["error"] = "LibreOffice: exit %s %s" % (rc, err.strip()[-300:])
        else:
            entry["pages"] = pages_of(os.path.join(folder, "paper.pdf"))
            os.remove(os.path.join(folder, "paper.pdf"))
    if "libreoffice" in result["docx"] and "libreoffice" in result["odt"]:
        result["docx_over_odt"] = round(result["docx"]["libreoffice"] / max(1e-6, result["odt"]["libreoffice"]), 2)
    shutil.rmtree(folder, ignore_errors=True)
    return result


# --- figures ------------------------------------------------------------------

def tenth_percentile(values):
    """Linear between the nearest ranks, as `statistics.quantiles(method="inclusive")`."""
    v = sorted(values)
    pos = 0.1 * (len(v) - 1)
    low = int(pos)
    return v[low] + (v[min(low + 1, len(v) - 1)] - v[low]) * (pos - low)


def summary(results, names):
    rows = []
    for name in names:
        entries = [r["tasks"][name] for r in results if name in r["tasks"]]
        if not entries:
            continue
        read = [e for e in entries if "common" in e]
        words = sum(r["words"] for r in results if "common" in r["tasks"].get(name, {}))
        common = sum(e["common"] for e in read)
        got = sum(e["got"] for e in read)
        times = [e["time"] for e in entries if "time" in e]
        # Files without a word of pdftotext's say nothing of words kept.
        f1 = [r["tasks"][name]["f1"] for r in results if r["words"] and "f1" in r["tasks"].get(name, {})]
        row = {"name": name, "files": len(entries), "made": len(read),
               "failed": sum(e["status"] in ("failed", "unreadable") for e in entries),
               "timeouts": sum(e["status"] == "time-out" for e in entries),
               "recall": round(common / words, 4) if words else None,
               "precision": round(common / got, 4) if got else None,
               "f1_median": round(statistics.median(f1), 4) if f1 else None,
               "f1_p10": round(tenth_percentile(f1), 4) if f1 else None,
               "median_time": round(statistics.median(times), 4) if times else None,
               "total_time": round(sum(times), 3)}
        rows.append(row)
    # Ours over each peer of the same format, file by file (both made it):
    # on the peer's row, and on ours (one figure a peer where there are two).
    for peer, fmt in PEERS.items():
        ratios = [r["tasks"]["ours " + fmt]["time"] / r["tasks"][peer]["time"] for r in results
                  if "time" in r["tasks"].get("ours " + fmt, {}) and "time" in r["tasks"].get(peer, {})
                  and r["tasks"][peer]["time"] > 0]
        if not ratios:
            continue
        ratio = round(statistics.median(ratios), 3)
        for row in rows:
            if row["name"] == peer:
                row["ours_over_peer"] = ratio
            elif row["name"] == "ours " + fmt:
                row.setdefault("ours_over_peers", {})[peer] = ratio
    for row in rows:
        peers = row.pop("ours_over_peers", None)
        if peers and len(peers) == 1:
            row["ours_over_peer"] = next(iter(peers.values()))
        elif peers:
            row["ours_over_peers"] = peers
    return rows


def markdown(title, rows):
    def f(v, fmt):
        return "-" if v is None else fmt % v
    lines = ["%s" % title, "",
             "| writer | files | made | failed | time-outs | recall | precision | F1 median | F1 10th pct | "
             "median time (s) | total (s) | ours / peer (median) |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        lines.append("| %s | %d | %d | %d | %d | %s | %s | %s | %s | %s | %s | %s |" % (
            r["name"], r["files"], r["made"], r["failed"], r["timeouts"], f(r["recall"], "%.3f"),
            f(r["precision"], "%.3f"), f(r["f1_median"], "%.3f"), f(r["f1_p10"], "%.3f"), f(r["median_time"], "%.3f"), f(r["total_time"], "%.1f"),
            "; ".join("%.2f (%s)" % (v, k) for k, v in r["ours_over_peers"].items()) if "ours_over_peers" in r
            else f(r.get("ours_over_peer"), "%.2f")))
    return "\n".join(lines)


def default_files():
    sample = [p for p in sorted(glob.glob(os.path.join(CORPUS, "*", "*.pdf")))
              if "password" not in os.path.basename(p)]
    return sample + [p for p in DEBIAN if os.path.exists(p)]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--wrtprobe", default=os.path.join(ROOT, "build", "bin", "wrtprobe"))
    ap.add_argument("--files", nargs="+", help="PDF files or folders (searched for *.pdf)")
    ap.add_argument("--list", help="a file naming one PDF a line, beside --files")
    ap.add_argument("--pages", default="", help="pages A-B of every file, ours and the peers alike")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--timeout", type=float, default=120, help="seconds a conversion may take")
    ap.add_argument("--jobs", type=int, default=4, help="files measured side by side")
    ap.add_argument("--json", default=None, help="where the figures go as JSON")
    ap.add_argument("--drawing", default=DRAWING, help="the drawing-heavy paper LibreOffice opens ('' for none)")
    ap.add_argument("--drawing-pages", default="1-14", help="its pages A-B ('' for all)")
    ap.add_argument("--drawing-timeout", type=float, default=600)
    ap.add_argument("--skip-libreoffice", action="store_true")
    ap.add_argument("--formats", nargs="+", default=OURS, choices=OURS,
                    help="our formats to convert to; the peers of those formats only")
    args = ap.parse_args()
    args.wrtprobe = os.path.abspath(args.wrtprobe)
    files = []
    listed = [l.strip() for l in open(args.list) if l.strip()] if args.list else []
    for p in (args.files or []) + listed or default_files():
        files += sorted(glob.glob(os.path.join(p, "**", "*.pdf"), recursive=True)) if os.path.isdir(p) else [p]
    work = tempfile.mkdtemp(prefix="writers_peers.")
    profiles = Profiles(work)
    started = time.monotonic()
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            drawing = pool.submit(measure_drawing, args, work, profiles) \
                if args.drawing and not args.skip_libreoffice and {"docx", "odt"} <= set(args.formats) else None
            futures = [pool.submit(measure_file, args, pdf, work, profiles, i) for i, pdf in enumerate(files)]
            results = []
            for fut in futures:
                r = fut.result()
                results.append(r)
                print("%-60s %s" % (os.path.basename(r["file"]), " ".join(
                    "%s:%s" % (n.replace("ours ", ""), t.get("time", t["status"])) for n, t in r["tasks"].items())),
                    file=sys.stderr, flush=True)
            drawing = drawing.result() if drawing else None
    finally:
        shutil.rmtree(work, ignore_errors=True)
    names = ["ours " + f for f in args.formats] + [p for p, f in PEERS.items() if f in args.formats]
    groups = [("All files", results),
              ("Sample corpus", [r for r in results if r["file"].startswith(CORPUS)]),
              ("Debian documentation", [r for r in results if r["file"].startswith("/usr/share/doc/")])]
    report = {"date": datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M UTC"), "wrtprobe": args.wrtprobe,
              "rounds": args.rounds, "timeout": args.timeout, "jobs": args.jobs,
              "seconds": round(time.monotonic() - started, 1),
              "summary": {title: summary(rs, names) for title, rs in groups if rs},
              "drawing": drawing, "files": results}
    out = []
    for title, rs in groups:
        if rs:
            out.append(markdown("### %s (%d files, %d pdftotext words)" % (
                title, len(rs), sum(r["words"] for r in rs)), report["summary"][title]))
    if drawing:
        lines = ["### A drawing-heavy paper opened by LibreOffice (%s, pages %s)" % (
            os.path.basename(drawing["file"]), drawing["pages"]), "",
                 "| format | convert (s) | shapes | LibreOffice to PDF (s) | pages | error |", "|---|---|---|---|---|---|"]
        for fmt in ("docx", "odt"):
            e = drawing[fmt]
            lines.append("| %s | %s | %s | %s | %s | %s |" % (fmt, e.get("convert", "-"), e.get("shapes", "-"),
                                                         e.get("libreoffice", "-"), e.get("pages", "-"),
                                                         e.get("error", "")))
        if "docx_over_odt" in drawing:
            lines.append("\nDOCX / ODT in LibreOffice: %.2f" % drawing["docx_over_odt"])
        out.append("\n".join(lines))
    faults = ["- %s, %s: %s" % (r["file"], n, t["error"]) for r in results for n, t in r["tasks"].items()
              if "error" in t]
    if faults:
        out.append("### Failures and time-outs\n\n" + "\n".join(faults))
    low = []
    for r in results:
        marks = ["%s %.2f/%.2f" % (n.replace("ours ", ""), t["common"] / r["words"], t["common"] / max(1, t["got"]))
                 for n, t in r["tasks"].items() if "common" in t and r["words"] >= 20 and
                 (t["common"] < 0.9 * r["words"] or t["common"] < 0.9 * t["got"])]
        if marks:
            low.append("- %s (%d words): %s" % (os.path.basename(r["file"]), r["words"], "; ".join(marks)))
    if low:
        out.append("### Files read back below 0.9 (recall/precision; files of 20 words or more)\n\n" + "\n".join(low))
    print("\n\n".join(out))
    if args.json:
        with open(args.json, "w") as fh:
            json.dump(report, fh, indent=1)


if __name__ == "__main__":
    main()
