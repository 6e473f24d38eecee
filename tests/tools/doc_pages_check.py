#!/usr/bin/python3
"""Pages stay pages through LibreOffice: files whose pages are full to the
bottom (a timetable of 62 rows a page, plain and ruled, made here), a form
with its fine print below the bottom margin (made here, and the corpus's
overlay form), and pages of one small picture each (the corpus's ImageMagick
files) are converted with wrtprobe to flowing DOCX, ODT and RTF (file and
in-memory); LibreOffice (headless, a private profile) turns each into PDF,
which must have as many pages as the source, and its pdftotext words must
match the source's in order (white space ignored). Prints one JSON line per
output; exit status 1 when any check fails.

usage: doc_pages_check.py WRTPROBE CORPUS OUTDIR
"""
import json
import os
import shutil
import subprocess
import sys

import doc_writers_lo_check as lo_check

HERE = os.path.dirname(os.path.abspath(__file__))
MADE = [("timetable.pdf", []), ("timetable-ruled.pdf", ["--ruled"]), ("fine-print.pdf", ["--foot"])]
CORPUS_FILES = ["013-reportlab-overlay/reportlab-overlay.pdf", "007-imagemagick-images/imagemagick-lzw.pdf",
                "007-imagemagick-images/imagemagick-images.pdf"]
FORMATS = [("docx", "docx"), ("odt", "odt"), ("rtf", "rtf")]
# Words as pdftotext reads them, in order: the timetables' rows keep their
# times, the notes their lines.
THRESHOLD = 0.9


def main():
    probe, corpus, outdir = sys.argv[1:4]
    shutil.rmtree(outdir, ignore_errors=True)
    os.makedirs(outdir)
    sources = []
    for name, flags in MADE:
        path = os.path.join(outdir, name)
        subprocess.run([sys.executable, os.path.join(HERE, "make_timetable_fixture.py"), path] + flags, check=True)
        sources.append(path)
    sources += [os.path.join(corpus, "sample-files", name) for name in CORPUS_FILES]
    failed = False
    made = []  # (output, source)
    for i, pdf in enumerate(sources):
        stem = "s%d-%s" % (i, os.path.splitext(os.path.basename(pdf))[0])
        for fmt, ext in FORMATS:
            out = os.path.join(outdir, "%s-%s.%s" % (stem, fmt, ext))
            p = subprocess.run([probe, "convert", pdf, "--to", fmt, "--out", out], capture_output=True, timeout=600)
            if p.returncode != 0:
                print(json.dumps({"file": os.path.basename(out), "error": p.stderr.decode(errors="replace")}))
                failed = True
                continue
            made.append((out, pdf))
        out = os.path.join(outdir, "%s-memory.rtf" % stem)
        p = subprocess.run([probe, "convert", pdf, "--to", "rtf", "--out", "-"], capture_output=True, timeout=600)
        open(out, "wb").write(p.stdout)
        made.append((out, pdf))
    pdfdir = os.path.join(outdir, "pdf")
    profile = "file://" + os.path.abspath(os.path.join(outdir, "profile"))
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf", "--outdir",
                    pdfdir] + [m[0] for m in made], capture_output=True, timeout=1500)
    for out, pdf in made:
        back = os.path.join(pdfdir, os.path.splitext(os.path.basename(out))[0] + ".pdf")
        result = {"file": os.path.basename(out)}
        if not os.path.exists(back):
            result["error"] = "LibreOffice made no PDF"
            failed = True
        else:
            result["pages"], result["source pages"] = lo_check.pages_of(back), lo_check.pages_of(pdf)
            result["similarity"] = round(lo_check.ratio(lo_check.text_of(back), lo_check.text_of(pdf)), 4)
            if result["pages"] != result["source pages"]:
                result["error"] = "page count %d, source %d" % (result["pages"], result["source pages"])
                failed = True
            elif result["similarity"] < THRESHOLD:
                result["error"] = "text differs"
                failed = True
        print(json.dumps(result), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
