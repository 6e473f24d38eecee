#!/usr/bin/env python3
"""Pins what the probes give for the corpus: drawn pixels, extracted text,
listed page sizes and saved bytes, each as a SHA-256 of the output.

Speed work must leave all of these as they were: `make` writes the golden
list from the current build (run it on the code before a change), `check`
compares the current build with it and names every output that differs.

Inputs: every corpus file (the password file with its user password),
GeoTopo drawn at 150 dpi as well, a 5,000-page file made by qpdf from
GeoTopo (listed only), a page of 200 gradients, and a list box of 10,000
options selected through `cosprobe form` and drawn with its appearance.

usage: output_goldens.py make|check BIN_DIR CORPUS_DIR GOLDEN_FILE [WORK_DIR]
"""
import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

PASSWORD_FILE = "libreoffice-writer-password.pdf"
GEOTOPO = "009-pdflatex-geotopo/GeoTopo-komprimiert.pdf"


def digest(data):
    return hashlib.sha256(data).hexdigest()


# A full save makes a new second file identifier each time; the rest of the
# bytes must stay as they were.
FILE_ID = re.compile(rb"/ID\s*\[\s*(<[0-9A-Fa-f\s]*>|\((?:\\.|[^\\)])*\))\s*"
                     rb"(<[0-9A-Fa-f\s]*>|\((?:\\.|[^\\)])*\))\s*\]", re.S)


def saved_digest(data):
    return digest(FILE_ID.sub(b"/ID[]", data))


def page_count(cosprobe, path, extra):
    err, out = run([cosprobe, "pages", path] + extra)
    return 0 if err else sum(1 for line in out.splitlines() if line.startswith(b'{"page":'))


def run(args):
    r = subprocess.run(args, capture_output=True)
    if r.returncode != 0:
        return "exit-%d" % r.returncode, r.stdout
    return None, r.stdout


def write_pdf(path, objects):
    pdf = b"%PDF-1.7\n"
    offsets = []
    for i, body in enumerate(objects):
        offsets.append(len(pdf))
        pdf += b"%d 0 obj\n" % (i + 1) + body + b"\nendobj\n"
    xref = len(pdf)
    pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        pdf += b"%010d 00000 n \n" % off
    pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(pdf)


def gradients_pdf(path):
    """100 axial and 100 radial gradients in a 10 x 20 grid of cells."""
    content, shadings, extra = b"", b"", []
    for i in range(200):
        col, row = i % 10, i // 10
        x, y = 10 + col * 57.5, 10 + row * 41
        content += b"q 1 0 0 1 %f %f cm 0 0 55 39 re W n /S%d sh Q\n" % (x, y, i)
        shadings += b"/S%d %d 0 R " % (i, 5 + i)
        c = (i % 17) / 16.0
        function = b"<< /FunctionType 2 /Domain [0 1] /C0 [%f 0.2 0.8] /C1 [0.9 %f 0.1] /N 1 >>" % (c, 1 - c)
        if i % 2 == 0:
            extra.append(b"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 55 39] /Extend [true true] "
                         b"/Function " + function + b" >>")
        else:
            extra.append(b"<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [20 15 2 27 19 30] "
                         b"/Extend [true true] /Function " + function + b" >>")
    write_pdf(path, [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
                     b"/Resources << /Shading << " + shadings + b">> >> >>",
                     b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream"] + extra)


def list_box_pdf(path):
    """One list box of 10,000 options and no appearance."""
    options = b"".join(b"[(e%d) (Option number %d)] " % (i, i) for i in range(10000))
    write_pdf(path, [
        b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /NeedAppearances true "
        b"/DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
        b"/Encoding /WinAnsiEncoding >> >> >> >> >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>",
        b"<< /FT /Ch /Type /Annot /Subtype /Widget /Rect [50 50 550 750] /P 3 0 R /F 4 /T (list) /Ff 0 "
        b"/DA (/Helv 10 Tf 0 g) /TI 0 /Opt [" + options + b"] >>"])


def geotopo_5000(corpus, path):
    geotopo = os.path.join(corpus, "sample-files", GEOTOPO)
    args, pages = ["qpdf", "--empty", "--deterministic-id", "--pages"], 0
    while pages + 117 <= 5000:
        args += [geotopo, "1-z"]
        pages += 117
    args += [geotopo, "1-%d" % (5000 - pages), "--", path]
    subprocess.run(args, check=True, capture_output=True)


def render(cosprobe, name, path, dpi, work, extra, results):
    out = os.path.join(work, "page")
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    tag = "render%d%s" % (dpi, "".join(a for a in extra if a.startswith("--annots")))
    pages = page_count(cosprobe, path, [a for a in extra if a != "--annots"])
    if pages == 0:
        results["%s %s" % (tag, name)] = "no pages"
        return
    err, _ = run([cosprobe, "render", path, "--pages", "1-%d" % pages, "--dpi", str(dpi), "--out",
                  os.path.join(out, "p-%d.ppm")] + extra)
    if err:
        results["%s %s" % (tag, name)] = err
    for page in sorted(os.listdir(out), key=lambda p: int(p[2:-4])):
        with open(os.path.join(out, page), "rb") as f:
            results["%s %s page %s" % (tag, name, page[2:-4])] = digest(f.read())


def outputs(bindir, corpus, work):
    cosprobe, wrtprobe = os.path.join(bindir, "cosprobe"), os.path.join(bindir, "wrtprobe")
    results = {}
    files = sorted(glob.glob(os.path.join(corpus, "sample-files", "*", "*.pdf")))
    for path in files:
        name = os.path.relpath(path, os.path.join(corpus, "sample-files"))
        password = ["--password", "openpassword"] if os.path.basename(path) == PASSWORD_FILE else []
        err, out = run([cosprobe, "pages", path] + password)
        results["pages " + name] = err or digest(out)
        if not password:
            err, out = run([wrtprobe, "txt", path])
            results["txt " + name] = err or digest(out)
        saved = os.path.join(work, "saved.pdf")
        err, _ = run([cosprobe, "save", path, saved, "--full"] + password)
        with open(saved, "rb") if not err else open(os.devnull, "rb") as f:
            results["save " + name] = err or saved_digest(f.read())
        render(cosprobe, name, path, 72, work, password, results)
        render(cosprobe, name, path, 72, work, ["--annots"] + password, results)
    render(cosprobe, GEOTOPO, os.path.join(corpus, "sample-files", GEOTOPO), 150, work, [], results)

    big = os.path.join(work, "geotopo-5000.pdf")
    geotopo_5000(corpus, big)
    err, out = run([cosprobe, "pages", big])
    results["pages geotopo-5000"] = err or digest(out)

    gradients = os.path.join(work, "gradients.pdf")
    gradients_pdf(gradients)
    render(cosprobe, "gradients", gradients, 150, work, [], results)

    listbox, selected = os.path.join(work, "list10000.pdf"), os.path.join(work, "list10000-selected.pdf")
    list_box_pdf(listbox)
    err, _ = run([cosprobe, "form", listbox, selected, "--full", "--select", "list=5"])
    if err:
        results["form list10000"] = err
    else:
        render(cosprobe, "list10000", selected, 150, work, ["--annots"], results)
    return results


def main():
    if len(sys.argv) < 5 or sys.argv[1] not in ("make", "check"):
        print(__doc__)
        return 2
    mode, bindir, corpus, golden = sys.argv[1:5]
    work = sys.argv[5] if len(sys.argv) > 5 else tempfile.mkdtemp(prefix="tovi-goldens-")
    os.makedirs(work, exist_ok=True)
    try:
        results = outputs(bindir, corpus, work)
    finally:
        if len(sys.argv) <= 5:
            shutil.rmtree(work, ignore_errors=True)
    if mode == "make":
        with open(golden, "w") as f:
            for key in sorted(results):
                f.write("%s\t%s\n" % (key, results[key]))
        print("%d outputs written to %s" % (len(results), golden))
        return 0
    expected = {}
    with open(golden) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("\t")
            expected[key] = value
    bad = 0
    for key in sorted(set(expected) | set(results)):
        if expected.get(key) != results.get(key):
            print("differs: %s (golden %s, now %s)" % (key, expected.get(key), results.get(key)))
            bad += 1
    print("%d of %d outputs as before" % (len(expected) - bad, len(expected)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
