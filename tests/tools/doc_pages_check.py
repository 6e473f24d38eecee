#!/usr/bin/python3
"""Pages stay pages through LibreOffice: files whose pages are full to the
bottom (a timetable of 62 rows a page, plain and ruled, and one wider than
the text area between half-inch margins, made here), a form
with its fine print below the bottom margin (made here, and the corpus's
overlay form), and pages of one small picture each (the corpus's ImageMagick
files) are converted with wrtprobe to flowing DOCX, ODT and RTF (file and
in-memory); LibreOffice (headless, a private profile) turns each into PDF,
which must have as many pages as the source, and its pdftotext words must
match the source's in order (white space ignored). Prints one JSON line per
output; exit status 1 when any check fails.

A poster (the two report pages of make_doc_fixture.py drawn four times as
large, 2448 x 3168 points, beyond the 1582 points a side that RTF and DOCX
place their pages within) fails those conversions, file and memory alike,
with "WRT::outDocCannotFitData" and no file; its ODT must come back at half
its size as a whole: its pages and words as the source's and the paper 1224 x
1584 points (odfpy). A report page six times as large, beyond the 56 inches
of a slide, makes a slide scaled alike.

usage: doc_pages_check.py WRTPROBE PIXELDIFF CORPUS OUTDIR
"""
import json
import re
import os
import shutil
import subprocess
import sys

import doc_writers_lo_check as lo_check

HERE = os.path.dirname(os.path.abspath(__file__))
MADE = [("timetable.pdf", []), ("timetable-ruled.pdf", ["--ruled"]), ("fine-print.pdf", ["--foot"]),
        ("timetable-wide.pdf", ["--wide"]), ("timetable-wide-ruled.pdf", ["--wide", "--ruled"])]
CORPUS_FILES = ["013-reportlab-overlay/reportlab-overlay.pdf", "007-imagemagick-images/imagemagick-lzw.pdf",
                "007-imagemagick-images/imagemagick-images.pdf"]
FORMATS = [("docx", "docx"), ("odt", "odt"), ("rtf", "rtf")]
# Words as pdftotext reads them, in order: the timetables' rows keep their
# times, the notes their lines.
THRESHOLD = 0.9


# The poster's paper after scaling, its table's column width and its prose's
# size (points), and the pixel rule's bounds (percent of the page, of the ink).
POSTER_PAPER = (1224, 1584)
POSTER_COLUMN = 280
POSTER_PROSE = 22
PIXEL_PAGE, PIXEL_INK = 1.5, 15


def poster_geometry(out):
    """What the format's own reader says of the scaled poster: a list of faults."""
    faults = []
    if out.endswith(".docx"):
        import docx
        d = docx.Document(out)
        section = d.sections[0]
        paper = (round(section.page_width.pt), round(section.page_height.pt))
        if paper != POSTER_PAPER:
            faults.append("paper %s" % (paper,))
        widths = [round(c.width.pt) for c in d.tables[0].columns] if d.tables else []
        if widths != [POSTER_COLUMN] * 3:
            faults.append("table columns %s" % widths)
        sizes = {r.font.size.pt for p in d.paragraphs if p.text.startswith("The table closes") for r in p.runs
                 if r.font.size}
        if sizes != {POSTER_PROSE}:
            faults.append("prose sizes %s" % sorted(sizes))
    elif out.endswith(".odt"):
        from odf import opendocument, style
        d = opendocument.load(out)
        layouts = d.automaticstyles.getElementsByType(style.PageLayoutProperties)
        papers = {(layout.getAttribute("pagewidth"), layout.getAttribute("pageheight")) for layout in layouts}
        want = ("%dpt" % POSTER_PAPER[0], "%dpt" % POSTER_PAPER[1])
        if papers != {want}:
            faults.append("paper %s" % sorted(papers))
    else:
        rtf = open(out, "rb").read().decode("latin-1")
        paper = re.search(r"\\paperw(\d+)\\paperh(\d+)", rtf)
        if not paper or (int(paper.group(1)), int(paper.group(2))) != (POSTER_PAPER[0] * 20, POSTER_PAPER[1] * 20):
            faults.append("paper %s" % (paper.groups() if paper else None,))
        if "\\fs%d " % (POSTER_PROSE * 2) not in rtf:
            faults.append("no prose at %d points" % POSTER_PROSE)
    return faults


def same_look(pixeldiff, poster_pdf, letter_pdf, workdir, pages):
    """Each page of the poster's read-back at 36 dpi against the letter's at
    72 by the pixel rule: a list of faults."""
    faults = []
    for page in range(1, pages + 1):
        a, b = os.path.join(workdir, "poster"), os.path.join(workdir, "letter")
        subprocess.run(["pdftoppm", "-r", "36", "-f", str(page), "-l", str(page), "-singlefile", poster_pdf, a],
                       check=True)
        subprocess.run(["pdftoppm", "-r", "72", "-f", str(page), "-l", str(page), "-singlefile", letter_pdf, b],
                       check=True)
        r = subprocess.run([pixeldiff, a + ".ppm", b + ".ppm"], capture_output=True)
        d = json.loads(r.stdout) if r.returncode == 0 else None
        if not d or not d["sameSize"] or d["page"] >= PIXEL_PAGE or d["ink"] >= PIXEL_INK:
            faults.append("page %d pixels %s" % (page, d))
    return faults


def slide_faults(probe, outdir):
    """A report page drawn six times as large (3672 x 4752 points) is beyond
    the 56 inches of a slide: the slide (in whole points), the rules and the
    text sizes all take the factor 4032 / 4752. A list of faults."""
    import zipfile
    pdf, out = os.path.join(outdir, "banner.pdf"), os.path.join(outdir, "banner.pptx")
    subprocess.run([sys.executable, os.path.join(HERE, "make_doc_fixture.py"), pdf, "1", "--zoom", "6"], check=True)
    p = subprocess.run([probe, "convert", pdf, "--to", "pptx", "--out", out], capture_output=True, timeout=600)
    if p.returncode != 0:
        return ["pptx: " + p.stderr.decode(errors="replace")]
    factor = 4032 / 4752
    with zipfile.ZipFile(out) as z:
        presentation = z.read("ppt/presentation.xml").decode()
        slide = z.read("ppt/slides/slide1.xml").decode()
    faults = []
    size = re.search(r'<p:sldSz cx="(\d+)" cy="(\d+)"', presentation)
    # A presentation's size is the last page's in whole points.
    want = (int(3672 * factor) * 12700, 4032 * 12700)
    if not size or int(size.group(1)) != want[0] or int(size.group(2)) != want[1]:
        faults.append("slide %s, want %s" % (size.groups() if size else None, want))
    # The header line of 9 points, the cells of 10 and the prose of 11.
    # Sizes are cut to hundredths of a point, not rounded: a size the
    # scaling leaves a hair below a hundredth comes out one lower.
    sizes = sorted({int(v) for v in re.findall(r' sz="(\d+)"', slide)})
    wanted = sorted({int(points * 6 * factor * 100) for points in (9, 10, 11)})
    if any(all(abs(s - w) > 1 for w in wanted) for s in sizes) or \
            any(all(abs(s - w) > 1 for s in sizes) for w in wanted):
        faults.append("text sizes %s, want %s" % (sizes, wanted))
    # The table's left rule at 72 points of the letter page.
    if '<a:off x="%d"' % round(72 * 6 * factor * 12700) not in slide:
        faults.append("no rule at %g points" % (72 * 6 * factor))
    return faults


def main():
    probe, pixeldiff, corpus, outdir = sys.argv[1:5]
    shutil.rmtree(outdir, ignore_errors=True)
    os.makedirs(outdir)
    sources = []
    for name, flags in MADE:
        path = os.path.join(outdir, name)
        subprocess.run([sys.executable, os.path.join(HERE, "make_timetable_fixture.py"), path] + flags, check=True)
        sources.append(path)
    poster, letter = os.path.join(outdir, "poster.pdf"), os.path.join(outdir, "letter.pdf")
    for path, zoom in ((poster, ["--zoom", "4"]), (letter, [])):
        subprocess.run([sys.executable, os.path.join(HERE, "make_doc_fixture.py"), path, "2"] + zoom, check=True)
        sources.append(path)
    sources += [os.path.join(corpus, "sample-files", name) for name in CORPUS_FILES]
    failed = False
    made = []  # (output, source)
    for i, pdf in enumerate(sources):
        stem = "s%d-%s" % (i, os.path.splitext(os.path.basename(pdf))[0])
        for fmt, ext in FORMATS:
            out = os.path.join(outdir, "%s-%s.%s" % (stem, fmt, ext))
            p = subprocess.run([probe, "convert", pdf, "--to", fmt, "--out", out], capture_output=True, timeout=600)
            if pdf == poster and fmt != "odt":
                refused = p.returncode != 0 and b"WRT::outDocCannotFitData" in p.stderr and not os.path.exists(out)
                print(json.dumps({"file": os.path.basename(out)} if refused else
                                 {"file": os.path.basename(out), "error": "not refused as too large"}))
                failed = failed or not refused
                continue
            if p.returncode != 0:
                print(json.dumps({"file": os.path.basename(out), "error": p.stderr.decode(errors="replace")}))
                failed = True
                continue
            made.append((out, pdf))
        out = os.path.join(outdir, "%s-memory.rtf" % stem)
        p = subprocess.run([probe, "convert", pdf, "--to", "rtf", "--out", "-"], capture_output=True, timeout=600)
        if pdf == poster:
            refused = p.returncode != 0 and b"WRT::outDocCannotFitData" in p.stderr and not p.stdout
            print(json.dumps({"file": os.path.basename(out)} if refused else
                             {"file": os.path.basename(out), "error": "not refused as too large"}))
            failed = failed or not refused
            continue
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
            elif pdf == poster:
                faults = [] if out.endswith("-memory.rtf") else poster_geometry(out)
                # The letter page's read-back in the same format.
                name = os.path.basename(back)[len("s%d-poster" % sources.index(poster)):]
                twin = os.path.join(pdfdir, "s%d-letter%s" % (sources.index(letter), name))
                # ODT keeps its own half-inch margins on either paper (its first
                # line stands at the margin): its look is the same but for them.
                if not out.endswith(".odt"):
                    faults += same_look(pixeldiff, back, twin, outdir, result["pages"])
                if faults:
                    result["error"] = "; ".join(faults)
                    failed = True
        print(json.dumps(result), flush=True)
    faults = slide_faults(probe, outdir)
    print(json.dumps({"file": "banner.pptx", "error": "; ".join(faults)} if faults else {"file": "banner.pptx"}))
    failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
