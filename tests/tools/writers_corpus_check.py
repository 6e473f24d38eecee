#!/usr/bin/env python3
"""Every page of every corpus file through the spreadsheet and other writers:
the packages pass `unzip -t` and `zipinfo` and each XML part `xmllint
--noout`; SpreadsheetML and the layout XML are well formed and the layout
XML's page and embedded pictures open in `identify`; LibreOffice turns each ODP into a
PDF of as many pages of the source's size (pdfinfo) holding the source's
words (pdftotext) and each simple RTF of
up to 20 pages into text holding them too. Under a file-size limit every writer fails cleanly. Prints one line
per failure; exit 1 when any.

With --shard I/N only every N-th corpus file from the I-th (counted from 0)
is converted and read back, and the file-size limits are tried by shard 0:
the shards side by side do the whole check in a fraction of the time.

usage: writers_corpus_check.py WRTPROBE CORPUS_DIR [--skip-libreoffice] [--shard I/N]"""
import collections
import glob
import os
import re
import subprocess
import shutil
import sys
import tempfile
import zipfile

probe, corpus = sys.argv[1], sys.argv[2]
use_lo = "--skip-libreoffice" not in sys.argv
shard, shards = 0, 1
if "--shard" in sys.argv:
    shard, shards = (int(v) for v in sys.argv[sys.argv.index("--shard") + 1].split("/"))
    if not 0 <= shard < shards:
        sys.exit(f"--shard {shard}/{shards}: no such shard")
work = tempfile.mkdtemp(prefix="writers_corpus_check.")
failures = []
PACKAGES = {"xlsx": "xlsx", "ods": "ods", "odp": "odp"}
# Corpus files whose pages place a bitmap.
PICTURED = {"pdflatex-image", "imagemagick-images", "inline-image", "grayscale-image", "cmyk-image"}
PLAIN = {"xls": "xls", "xml-spreadsheet": "xml", "xml": "xml", "rtf": "rtf", "dsv": "csv"}


def run(args, **kw):
    return subprocess.run(args, capture_output=True, timeout=600, **kw)


def page_sizes(pdf):
    r = run(["pdfinfo", "-f", "1", "-l", "100000", pdf])
    text = r.stdout.decode(errors="replace")
    pages = int(re.search(r"^Pages:\s+(\d+)", text, re.M).group(1))
    sizes = [tuple(float(v) for v in m) for m in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", text)]
    return pages, sizes


def shown_sizes(pdf):
    """The pages' sizes as shown: a page turned a quarter swaps its sides."""
    r = run(["pdfinfo", "-f", "1", "-l", "100000", pdf])
    text = r.stdout.decode(errors="replace")
    sizes = [tuple(float(v) for v in m) for m in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", text)]
    turns = [int(m) for m in re.findall(r"Page\s+\d+ rot:\s+(\d+)", text)]
    return [(h, w) if k < len(turns) and turns[k] % 180 == 90 else (w, h) for k, (w, h) in enumerate(sizes)]


def pdf_words(pdf):
    """pdftotext's words of a file, lower case, as a multiset. Right-to-left
    words are left out: pdftotext gives the source's glyphs in drawing order,
    the slides' in reading order."""
    r = run(["pdftotext", "-enc", "UTF-8", pdf, "-"])
    return text_words(r.stdout.decode(errors="replace"))


def text_words(text):
    words = re.findall(r"\w+", text.lower())
    return collections.Counter(w for w in words if not re.search("[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufeff]", w))


all_words = [0, 0]
every_source = [p for p in sorted(glob.glob(os.path.join(corpus, "sample-files", "*", "*.pdf")))
                if "password" not in os.path.basename(p)]
sources = every_source[shard::shards]
odps, rtfs = [], []
rtf_sources = {}
for source in sources:
    stem = os.path.splitext(os.path.basename(source))[0]
    folder = os.path.join(work, stem)
    os.makedirs(folder)
    for fmt, ext in list(PACKAGES.items()) + list(PLAIN.items()):
        out = os.path.join(folder, f"{stem}.{fmt}.{ext}")
        r = run([probe, "convert", source, "--to", fmt, out])
        if r.returncode != 0:
            # A refusal must be a clear engine error, never a crash.
            if r.returncode != 1 or not r.stderr.strip():
                failures.append(f"{stem} {fmt}: exit {r.returncode} {r.stderr[:200]!r}")
            continue
        if not os.path.exists(out):
            failures.append(f"{stem} {fmt}: no file")
            continue
        if fmt in PACKAGES:
            if run(["unzip", "-tq", out]).returncode != 0:
                failures.append(f"{stem} {fmt}: unzip -t")
            if run(["zipinfo", out]).returncode != 0:
                failures.append(f"{stem} {fmt}: zipinfo")
            with zipfile.ZipFile(out) as z:
                for name in z.namelist():
                    if name.endswith(".xml") or name.endswith(".rels"):
                        x = run(["xmllint", "--noout", "-"], input=z.read(name))
                        if x.returncode != 0:
                            failures.append(f"{stem} {fmt} {name}: {x.stderr[:200]!r}")
            if fmt == "odp":
                odps.append((source, out))
        elif ext == "xml":
            x = run(["xmllint", "--noout", out])
            if x.returncode != 0:
                failures.append(f"{stem} {fmt}: {x.stderr[:200]!r}")
            if fmt == "xml":
                refs = re.findall(r"<image [^>]*>\.[/\\]([^<]+)</image>", open(out, encoding="utf-8").read())
                for ref in refs:
                    picture = os.path.join(folder, ref.replace("\\", "/"))
                    if run(["identify", picture]).returncode != 0:
                        failures.append(f"{stem} xml picture {ref}: identify")
                # The files made of a placed picture show it as an embedded one.
                if stem in PICTURED and not any("/image-" in ref for ref in refs):
                    failures.append(f"{stem} xml: no embedded picture")
        elif fmt == "rtf" and page_sizes(source)[0] <= 20:
            # LibreOffice takes many minutes over a long RTF: the long
            # documents' RTF is checked by the writers' own tests.
            rtfs.append(out)
            rtf_sources[out] = source

if use_lo:
    profile = "file://" + os.path.join(work, "profile")
    lo = ["soffice", f"-env:UserInstallation={profile}", "--headless"]
    pdfdir, txtdir = os.path.join(work, "odp_pdf"), os.path.join(work, "rtf_txt")
    run(lo + ["--convert-to", "pdf", "--outdir", pdfdir] + [o for _, o in odps])
    for rtf in rtfs:
        try:
            run(lo + ["--convert-to", "txt:Text", "--outdir", txtdir, rtf])
        except subprocess.TimeoutExpired:
            failures.append(f"{os.path.basename(rtf)}: LibreOffice did not finish")
    for source, odp in odps:
        pdf = os.path.join(pdfdir, os.path.splitext(os.path.basename(odp))[0] + ".pdf")
        if not os.path.exists(pdf):
            failures.append(f"{os.path.basename(odp)}: LibreOffice made no PDF")
            continue
        want_pages, want_sizes = page_sizes(source)
        got_pages, got_sizes = page_sizes(pdf)
        if any(w == (0.0, 0.0) for w in want_sizes):
            # A damaged file whose pages poppler cannot size: the readers
            # disagree on its pages (qpdf and mutool find none), no reference.
            continue
        if got_pages != want_pages:
            failures.append(f"{os.path.basename(odp)}: {got_pages} pages, source {want_pages}")
        # A presentation has one slide size: the widest page's width and the
        # tallest page's height as shown, in whole points.
        shown = shown_sizes(source)
        slide = (float(max(int(w) for w, _ in shown)), float(max(int(h) for _, h in shown)))
        for k, g in enumerate(got_sizes):
            w = slide
            if abs(g[0] - w[0]) > 1 or abs(g[1] - w[1]) > 1:
                failures.append(f"{os.path.basename(odp)} page {k + 1}: {g} != {w}")
                break
        # The slides' words as pdftotext reads them beside the source's.
        want_words, got_words = pdf_words(source), pdf_words(pdf)
        if sum(want_words.values()) >= 5:
            common = sum((want_words & got_words).values())
            recall = common / sum(want_words.values())
            precision = common / max(1, sum(got_words.values()))
            all_words[0] += common
            all_words[1] += sum(want_words.values())
            if recall < 0.8 or precision < 0.8:
                failures.append(f"{os.path.basename(odp)}: words recall {recall:.3f}, precision {precision:.3f}")
    if all_words[1] and all_words[0] / all_words[1] < 0.93:
        failures.append(f"ODP words: {all_words[0]} of the sources' {all_words[1]} found")
    for rtf in rtfs:
        txt = os.path.join(txtdir, os.path.splitext(os.path.basename(rtf))[0] + ".txt")
        if not os.path.exists(txt):
            failures.append(f"{os.path.basename(rtf)}: LibreOffice read no text")
            continue
        # LibreOffice's text of the RTF beside pdftotext's of the source.
        want_words = pdf_words(rtf_sources[rtf])
        got_words = text_words(open(txt, encoding="utf-8-sig", errors="replace").read())
        if sum(want_words.values()) >= 5:
            common = sum((want_words & got_words).values())
            recall = common / sum(want_words.values())
            precision = common / max(1, sum(got_words.values()))
            if recall < 0.85 or precision < 0.85:
                failures.append(f"{os.path.basename(rtf)}: words recall {recall:.3f}, precision {precision:.3f}")

# A file-size limit (ulimit -f, 4 KiB) makes each writer whose file
# would be larger fail with an error: no target, no temporary left beside it,
# no process ended by the signal. A smaller file is whole.
limited = [p for p in every_source if p.endswith("pdflatex-4-pages.pdf") and shard == 0]
for source in limited:
    for fmt, ext in list(PACKAGES.items()) + list(PLAIN.items()):
        folder = os.path.join(work, f"limited-{fmt}")
        os.makedirs(folder)
        out = os.path.join(folder, f"out.{ext}")
        r = run(["bash", "-c", 'ulimit -f 4; exec "$0" convert "$1" --to "$2" "$3"', probe, source, fmt, out])
        left = sorted(os.listdir(folder))
        whole = r.returncode == 0 and left == [f"out.{ext}"] and os.path.getsize(out) <= 4096 and \
            (fmt not in PACKAGES or run(["unzip", "-tq", out]).returncode == 0)
        if not whole and (r.returncode != 1 or not r.stderr.strip() or left):
            failures.append(f"ulimit -f {fmt}: exit {r.returncode} {r.stderr[-120:]!r} left {left}")

# Under a 1 KiB limit the reader's own temporary files (an object stream's
# cache) cannot grow either: the document must still read the same, so an
# output that fits is the unlimited one byte for byte (a misread page once
# gave a near-empty file reported as done), and one that does not fit fails.
# The layout XML is left out: it carries the time of its writing.
small = [p for p in sources if os.path.basename(p) in ("minimal-document.pdf", "pdflatex-image.pdf")]
for source in small:
    stem = os.path.splitext(os.path.basename(source))[0]
    for fmt, ext in list(PLAIN.items()) + [("table", "txt")]:
        if fmt == "xml":
            continue
        folder = os.path.join(work, f"tiny-{stem}-{fmt}")
        os.makedirs(folder)
        out = os.path.join(folder, f"out.{ext}")
        full = os.path.join(work, stem, f"{stem}.{fmt}.{ext}")
        if fmt == "table":
            full = os.path.join(work, f"{stem}.table.txt")
            run([probe, "convert", source, "--to", "table", full])
        r = run(["bash", "-c", 'ulimit -f 1; exec "$0" convert "$1" --to "$2" "$3"', probe, source, fmt, out])
        left = sorted(os.listdir(folder))
        if r.returncode == 0:
            same = os.path.exists(out) and os.path.exists(full) and open(out, "rb").read() == open(full, "rb").read()
            if not same:
                failures.append(f"ulimit -f 1 {stem} {fmt}: done, but not the unlimited output")
        elif r.returncode != 1 or not r.stderr.strip() or left:
            failures.append(f"ulimit -f 1 {stem} {fmt}: exit {r.returncode} {r.stderr[-120:]!r} left {left}")

print(f"{len(sources)} files, {len(odps)} presentations, {len(rtfs)} RTF documents")
for f in failures:
    print(f)
# Some 60 MB a run: kept only when something failed, to be looked at.
if failures:
    print(f"outputs kept in {work}")
else:
    shutil.rmtree(work, ignore_errors=True)
sys.exit(1 if failures else 0)
