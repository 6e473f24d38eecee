#!/usr/bin/python3
"""Ruled forms and statements keep their rows through the flowing writers:
the two-page tax return and the financial statement of make_form_fixture.py
are converted with wrtprobe to DOCX, ODT and RTF, LibreOffice (headless, a
private profile) turns each into PDF, and the read-back must have as many
pages as the source and keep every word where the source set it.

Words are paired by aligning the read-back's pdftotext words with the
source's, page by page, line by line; the read-back may stand shifted as a
whole (its own margins), so each page's median shift is taken out first.
Each paired word must then lie within TOLERANCE points of its place in the
source (an amount under its year, flush right in its box), and on the form
its centre inside the ruled box that holds it in the source; a word of the
source without a partner in the read-back is lost. Prints one JSON line per
output with the counts; exit status 1 when any check fails.

usage: form_boxes_check.py WRTPROBE OUTDIR
"""
import difflib
import json
import os
import shutil
import statistics
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_form_fixture as fixture  # noqa: E402

KINDS = ["form", "statement"]
FORMATS = ["docx", "odt", "rtf"]
# Points a word may stand off its place: a column of amounts is
# set flush right at one stop, so either its negatives or its positives move
# by the closing parenthesis that hangs past the figures (3 points at 9).
TOLERANCE = 3.5


def in_lines(words):
    """Words in reading order by their bottoms: the source's drawing order
    and LibreOffice's need not be the same."""
    words = sorted(words, key=lambda w: w[4])
    lines, out = [], []
    for w in words:
        if lines and w[4] - lines[-1][-1][4] <= 2:
            lines[-1].append(w)
        else:
            lines.append([w])
    for line in lines:
        out += sorted(line, key=lambda w: w[1])
    return out


def words_of(pdf):
    """Per page, [(text, x0, y0, x1, y1)] as pdftotext -bbox reads them, in
    lines."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True).stdout.decode("utf-8", "replace")
    root = ET.fromstring(out.replace("&nbsp;", " ")[out.find("<html"):])
    pages = []
    for page in root.iter("{http://www.w3.org/1999/xhtml}page"):
        pages.append(in_lines([(w.text or "", float(w.get("xMin")), float(w.get("yMin")), float(w.get("xMax")),
                       float(w.get("yMax"))) for w in page.iter("{http://www.w3.org/1999/xhtml}word")]))
    return pages


def box_of(boxes, word):
    cx, cy = (word[1] + word[3]) / 2, (word[2] + word[4]) / 2
    inside = [b for b in boxes if b[0] < b[2] and b[0] <= cx <= b[2] and b[1] <= cy <= b[3]]
    return min(inside, key=lambda b: (b[2] - b[0]) * (b[3] - b[1])) if inside else None


def compare(kind, source, back):
    """Counts of words placed, moved, out of their boxes and lost, and the
    first few faults."""
    boxes = fixture.boxes(kind)
    result = {"words": 0, "lost": 0, "moved": 0, "outside": 0, "faults": []}
    for p, src in enumerate(source):
        result["words"] += len(src)
        got = back[p] if p < len(back) else []
        matcher = difflib.SequenceMatcher(None, [w[0] for w in src], [w[0] for w in got], autojunk=False)
        pairs = [(src[b.a + k], got[b.b + k]) for b in matcher.get_matching_blocks() for k in range(b.size)]
        result["lost"] += len(src) - len(pairs)
        if not pairs:
            continue
        dx = statistics.median(g[1] - s[1] for s, g in pairs)
        dy = statistics.median(g[4] - s[4] for s, g in pairs)
        for s, g in pairs:
            moved = (g[1] - dx, g[2] - dy, g[3] - dx, g[4] - dy)
            if max(abs(moved[0] - s[1]), abs(moved[2] - s[3]), abs(moved[3] - s[4])) > TOLERANCE:
                result["moved"] += 1
                if len(result["faults"]) < 5:
                    result["faults"].append("page %d %r at %.1f,%.1f, source %.1f,%.1f" %
                                            (p + 1, s[0], moved[0], moved[3], s[1], s[4]))
            if kind == "form":
                want = box_of(boxes[p], s)
                if want and box_of(boxes[p], (g[0],) + moved) != want:
                    result["outside"] += 1
    return result


def main():
    probe, outdir = sys.argv[1:3]
    shutil.rmtree(outdir, ignore_errors=True)
    os.makedirs(outdir)
    made = []
    failed = False
    for kind in KINDS:
        pdf = os.path.join(outdir, kind + ".pdf")
        fixture.write(kind, pdf)
        for fmt in FORMATS:
            out = os.path.join(outdir, "%s-%s.%s" % (kind, fmt, fmt))
            p = subprocess.run([probe, "convert", pdf, "--to", fmt, "--out", out], capture_output=True, timeout=600)
            if p.returncode != 0:
                print(json.dumps({"file": os.path.basename(out), "error": p.stderr.decode(errors="replace")}))
                failed = True
                continue
            made.append((out, kind, pdf))
    pdfdir = os.path.join(outdir, "pdf")
    profile = "file://" + os.path.abspath(os.path.join(outdir, "profile"))
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf", "--outdir",
                    pdfdir] + [m[0] for m in made], capture_output=True, timeout=900)
    for out, kind, pdf in made:
        back = os.path.join(pdfdir, os.path.splitext(os.path.basename(out))[0] + ".pdf")
        result = {"file": os.path.basename(out)}
        if not os.path.exists(back):
            result["error"] = "LibreOffice made no PDF"
        else:
            source, read = words_of(pdf), words_of(back)
            result["pages"], result["source pages"] = len(read), len(source)
            result.update(compare(kind, source, read))
            if not result["faults"]:
                del result["faults"]
            if len(read) != len(source):
                result["error"] = "page count %d, source %d" % (len(read), len(source))
            elif result["lost"] or result["outside"] or result["moved"]:
                result["error"] = "words lost or moved"
        failed = failed or "error" in result
        print(json.dumps(result), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
