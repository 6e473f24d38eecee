#!/usr/bin/env python3
"""Page images through wrtprobe convert: every format of a corpus file's pages
as identify, pngcheck, tiffinfo and gifsicle read them, the pixels beside
pdftoppm -r 150 by pixeldiff, the size, colour and naming options, and the
refusals (existing targets, names that would leave the folder, sizes past the
renderer's cap or the formats' sides) that must come before anything is
written. Prints one line per failure; exits 1 when any check failed.
Arguments: wrtprobe, pixeldiff, the corpus folder."""
import atexit
import shutil
import json
import math
import os
import struct
import subprocess
import sys
import tempfile

probe, pixeldiff, corpus = sys.argv[1], sys.argv[2], sys.argv[3]
work = tempfile.mkdtemp(prefix="page_images_check.")
if not os.environ.get("TOVI_KEEP_TEMP"):
    # Each run writes tens of megabytes; set TOVI_KEEP_TEMP to look at them after a failure.
    atexit.register(shutil.rmtree, work, ignore_errors=True)
failures = []
SOURCE = os.path.join(corpus, "sample-files", "004-pdflatex-4-pages", "pdflatex-4-pages.pdf")


def fail(case, message):
    failures.append(f"{case}: {message}")


def run(args, timeout=300):
    return subprocess.run(args, capture_output=True, timeout=timeout)


def convert(case, pdf, fmt, out, *options, expect_ok=True, pages=None):
    args = [probe, "convert", pdf, "--to", fmt, "--out", out] + (["--pages", pages] if pages else [])
    for o in options:
        args += ["--set", o]
    r = run(args)
    if expect_ok and r.returncode != 0:
        fail(case, f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
        return []
    return r.stdout.decode().split() if r.returncode == 0 else r


def folder(name):
    path = os.path.join(work, name)
    os.makedirs(path, exist_ok=True)
    return path


def identify(path):
    r = run(["identify", "-format", "%w %h %[colorspace] %m\n", path])
    return r.stdout.decode().split("\n")[:-1] if r.returncode == 0 else None


# pdftoppm's pages at 150 dpi, the reference of the pixel comparison.
ref_dir = folder("ref")
run(["pdftoppm", "-r", "150", SOURCE, os.path.join(ref_dir, "p")])
refs = sorted(os.path.join(ref_dir, f) for f in os.listdir(ref_dir))
if len(refs) != 4:
    fail("pdftoppm", f"{len(refs)} pages")


def compare(case, image, page):
    """Pixels of one written page against pdftoppm's, cropped to a common size
    (pdftoppm rounds the sides up, the engine to the nearest pixel)."""
    ours = os.path.join(work, "ours.ppm")
    theirs = os.path.join(work, "theirs.ppm")
    run(["convert", image, "-alpha", "off", "-depth", "8", "-type", "TrueColor", f"ppm:{ours}"])
    w, h = (int(v) for v in identify(ours)[0].split()[:2])
    run(["convert", refs[page], "-crop", f"{w}x{h}+0+0", "+repage", "-depth", "8", f"ppm:{theirs}"])
    r = run([pixeldiff, ours, theirs])
    if r.returncode != 0:
        fail(case, "pixeldiff could not read the images")
        return
    d = json.loads(r.stdout)
    # The renderer's own rule: under 1.5% of the page and 15% of the ink differ.
    if not d["sameSize"] or d["page"] >= 1.5 or d["ink"] >= 15:
        fail(case, f"pixels differ from pdftoppm: {d}")


# Every single-file format: 4 numbered files of A4 at 150 dpi (1240 x 1754).
KINDS = {"png": "PNG", "bmp": "BMP3", "jpeg": "JPEG", "gif": "GIF", "tiff": "TIFF"}
for fmt, magick in KINDS.items():
    out = folder(fmt)
    files = convert(fmt, SOURCE, fmt, os.path.join(out, f"scan.{fmt}"))
    want = [os.path.join(out, f"scan-{k}.{fmt}") for k in range(1, 5)]
    if files != want:
        fail(fmt, f"files {files}, want {want}")
        continue
    if sorted(os.listdir(out)) != sorted(os.path.basename(f) for f in want):
        fail(fmt, f"folder holds {sorted(os.listdir(out))}")
    for k, f in enumerate(files):
        info = identify(f)
        if not info or info[0].split()[:2] != ["1240", "1754"] or not info[0].endswith(magick):
            fail(fmt, f"{f}: {info}")
        if fmt != "jpeg" or k == 0:
            compare(f"{fmt} page {k + 1}", f, k)
    if fmt == "png":
        r = run(["pngcheck", files[0]])
        if r.returncode != 0 or b"24-bit RGB" not in r.stdout:
            fail("pngcheck", r.stdout.decode())
    if fmt == "tiff":
        r = run(["tiffinfo", files[0]])
        if b"LZW" not in r.stdout or b"Image Width: 1240 Image Length: 1754" not in r.stdout:
            fail("tiffinfo", r.stdout.decode())
    if fmt == "bmp":
        data = open(files[0], "rb").read()
        size, offset = struct.unpack_from("<I", data, 2)[0], struct.unpack_from("<I", data, 10)[0]
        bits = struct.unpack_from("<H", data, 28)[0]
        if size != len(data) or offset != 54 or bits != 32 or size != 54 + 1754 * 1240 * 4:
            fail("bmp header", f"size {size} of {len(data)}, offset {offset}, bits {bits}")

# Multi-page TIFF and animated GIF: one file, a page or frame per page.
out = folder("multi")
files = convert("tiff-pages", SOURCE, "tiff-pages", os.path.join(out, "all.tif"))
if files != [os.path.join(out, "all.tif")]:
    fail("tiff-pages", f"files {files}")
else:
    r = run(["tiffinfo", files[0]])
    if r.stdout.count(b"TIFF Directory") != 4 or r.stdout.count(b"LZW") != 4:
        fail("tiff-pages", r.stdout.decode()[:400])
    compare("tiff-pages page 4", files[0] + "[3]", 3)
files = convert("gif-frames", SOURCE, "gif-frames", os.path.join(out, "all.gif"), "ImageGIFFrameDelay=50")
if files != [os.path.join(out, "all.gif")]:
    fail("gif-frames", f"files {files}")
else:
    info = run(["gifsicle", "--info", files[0]]).stdout.decode()
    if "4 images" not in info or "loop forever" not in info or info.count("delay 0.50s") != 4 or \
            "logical screen 1240x1754" not in info:
        fail("gif-frames", info[:400])
    compare("gif-frames frame 2", files[0] + "[1]", 1)

# Grey model: 8-bit grey pictures; fixed width keeps the proportions; quality.
out = folder("grey")
files = convert("grey", SOURCE, "png", os.path.join(out, "g.png"), "OutputColorModelSpace=0", "ImageSizeMainParam=1",
                "ImageWidth=800")
if files:
    r = run(["pngcheck", files[0]])
    if b"8-bit grayscale" not in r.stdout or b"800x1131" not in r.stdout:
        fail("grey png", r.stdout.decode())
# A grey TIFF page is 8-bit indices into its grey colour map.
files = convert("grey tiff", SOURCE, "tiff", os.path.join(out, "g.tif"), "OutputColorModelSpace=1")
if files:
    r = run(["identify", "-format", "%[bit-depth] %[type]", files[0]])
    if r.stdout.decode() != "8 Grayscale":
        fail("grey tiff", r.stdout.decode())
low = convert("jpeg quality", SOURCE, "jpeg", os.path.join(out, "low.jpg"), "ImageJPEGQuality=10")
high = convert("jpeg quality", SOURCE, "jpeg", os.path.join(out, "high.jpg"), "ImageJPEGQuality=100")
if low and high and not os.path.getsize(low[0]) * 3 < os.path.getsize(high[0]):
    fail("jpeg quality", f"{os.path.getsize(low[0])} vs {os.path.getsize(high[0])}")

# Twelve pages: two-digit numbers; a separator of "_page"; a name without
# extension.
twelve = os.path.join(work, "twelve.pdf")
run(["qpdf", "--empty", "--pages", SOURCE, SOURCE, SOURCE, "--", twelve])
out = folder("twelve")
files = convert("twelve", twelve, "png", os.path.join(out, "scan.png"), "ImageSPI=18")
if [os.path.basename(f) for f in files] != [f"scan-{k:02d}.png" for k in range(1, 13)]:
    fail("twelve", f"{files}")
out = folder("delim")
files = convert("separator", twelve, "gif", os.path.join(out, "scan"), "ImageSPI=18",
                "MultOutputFileNameDelim=_page")
if len(files) != 12 or files[2] != os.path.join(out, "scan_page03"):
    fail("separator", f"{files[:3]}")

# Refusals: nothing written, nothing removed.
out = folder("refused")
os.makedirs(os.path.join(out, "scan-3.png"))
os.makedirs(os.path.join(out, "all.tif"))
CASES = [
    ("page target a folder", "png", "scan.png", [], "WRT::fileCreate"),
    ("multi target a folder", "tiff-pages", "all.tif", [], "WRT::fileSave"),
    ("separator leaving the folder", "png", "z.png", ["MultOutputFileNameDelim=/../"], "WRT::wrongParam"),
    ("name without stem", "png", ".png", [], "WRT::wrongParam"),
    ("huge width", "png", "w.png", ["ImageSizeMainParam=1", "ImageWidth=4294967295"], "WRT::wrongParam"),
    ("GIF side", "gif", "w.gif", ["ImageSizeMainParam=1", "ImageWidth=70000"], "WRT::wrongParam"),
    ("TIFF side", "tiff-pages", "w.tif", ["ImageSizeMainParam=2", "ImageHeight=66000"], "WRT::wrongParam"),
]
for case, fmt, name, options, code in CASES:
    r = convert(case, SOURCE, fmt, os.path.join(out, name), *options, expect_ok=False)
    if isinstance(r, list) or r.returncode != 1 or code.encode() not in r.stderr:
        fail(case, f"not refused with {code}: {r if isinstance(r, list) else r.stderr.decode(errors='replace')}")
    if sorted(os.listdir(out)) != ["all.tif", "scan-3.png"]:
        fail(case, f"folder holds {sorted(os.listdir(out))}")
if os.listdir(os.path.join(out, "scan-3.png")) or os.listdir(os.path.join(out, "all.tif")):
    fail("refusals", "a folder in the way changed")
# A target is looked at once its page is drawn, the multi-page file's once
# every page is: a cancel while drawing comes first.
for case, fmt, name in (("page target after its page", "png", "scan.png"),
                        ("multi target after every page", "tiff-pages", "all.tif")):
    r = run([probe, "convert", SOURCE, "--to", fmt, "--out", os.path.join(out, name), "--abort-after", "2"])
    if r.returncode != 1 or b"KOB::aborted" not in r.stderr or sorted(os.listdir(out)) != ["all.tif", "scan-3.png"]:
        fail(case, f"exit {r.returncode}: {r.stderr.decode(errors='replace')[:300]} {sorted(os.listdir(out))}")
# Dots are plain characters of a separator; a name of two dots on one page
# is the folder above, which stands in the way of the picture.
out = folder("dots")
files = convert("separator with dots", SOURCE, "png", os.path.join(out, "z.png"), "ImageSPI=18",
                "MultOutputFileNameDelim=..")
if [os.path.basename(f) for f in files] != [f"z..{k}.png" for k in range(1, 5)]:
    fail("separator with dots", f"{files}")
shutil.rmtree(out)
out = folder("dots")
r = convert("name of dots", SOURCE, "png", os.path.join(out, ".."), "ImageSPI=18", expect_ok=False, pages="1-1")
if isinstance(r, list) or r.returncode != 1 or b"WRT::fileCreate" not in r.stderr or os.listdir(out):
    fail("name of dots", f"{r if isinstance(r, list) else r.stderr.decode(errors='replace')} {os.listdir(out)}")

# Existing pictures: replaced, each only once every page is done (a cancel
# leaves them as they were), nothing left beside them.
out = folder("again")
for fmt, name in (("png", "scan.png"), ("tiff-pages", "all.tif")):
    first = convert("first " + fmt, SOURCE, fmt, os.path.join(out, name), "ImageSPI=18")
    olds = {f: open(f, "rb").read() for f in first}
    for f in first:
        open(f, "wb").write(b"old")
    r = run([probe, "convert", SOURCE, "--to", fmt, "--out", os.path.join(out, name), "--set", "ImageSPI=18",
             "--abort-after", "2"])
    if r.returncode != 1 or any(open(f, "rb").read() != b"old" for f in first):
        fail("cancel over " + fmt, f"exit {r.returncode}, earlier files changed")
    again = convert("again " + fmt, SOURCE, fmt, os.path.join(out, name), "ImageSPI=18")
    if again != first or any(open(f, "rb").read() != olds[f] for f in first):
        fail("again " + fmt, f"files {again}, want {first}")
if [n for n in os.listdir(out) if n.startswith(".")]:
    fail("again", f"left beside: {os.listdir(out)}")

# A 200-inch page at 1200 dpi is past the renderer's cap: refused at once.
big = os.path.join(work, "big.pdf")
objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] >>"]
pdf = b"%PDF-1.4\n"
offsets = []
for i, body in enumerate(objects, start=1):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n" % i + body + b"\nendobj\n"
xref = len(pdf)
pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
pdf += b"".join(b"%010d 00000 n \n" % o for o in offsets)
pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
open(big, "wb").write(pdf)
out = folder("big")
r = convert("200-inch page", big, "png", os.path.join(out, "big.png"), "ImageSPI=1200", expect_ok=False)
if isinstance(r, list) or r.returncode != 1 or b"WRT::wrongParam" not in r.stderr or os.listdir(out):
    fail("200-inch page", f"{r if isinstance(r, list) else r.stderr.decode(errors='replace')} {os.listdir(out)}")

# An abort after the first page removes the files already written.
out = folder("abort")
r = run([probe, "convert", SOURCE, "--to", "png", "--out", os.path.join(out, "a.png"), "--abort-after", "2"])
if r.returncode != 1 or os.listdir(out):
    fail("abort", f"exit {r.returncode}, folder {os.listdir(out)}")

# Web page of page images: an index linking every page's picture in the
# resource folder, which tidy accepts and whose links all resolve.
import re
out = folder("html")
html = os.path.join(out, "r.html")
files = convert("html-images", SOURCE, "html-images", html, "ResImageFormat=png")
res = os.path.join(out, "r_files")
want = [html, res + "/"] + [os.path.join(res, f"background-{k}.png") for k in range(1, 5)]
if files != want:
    fail("html-images", f"files {files}, want {want}")
elif os.path.exists(html):
    r = run(["tidy", "-q", "-e", html])
    if r.returncode > 1:
        fail("html-images tidy", r.stderr.decode(errors="replace")[:400])
    page = open(html, encoding="utf-8").read()
    links = re.findall(r'href="([^"]+)"', page) + re.findall(r'src="([^"]+)"', page)
    if len(links) != 5 or any(not os.path.isfile(os.path.join(out, link)) for link in links):
        fail("html-images links", f"{links}")
    for f in want[2:]:
        info = identify(f)
        if not info or info[0].split()[:2] != ["1240", "1754"] or not info[0].endswith("PNG"):
            fail("html-images picture", f"{f}: {info}")
    compare("html-images page 2", want[3], 1)
for case, name, options, code in [("page a folder", "d.html", [], "WRT::fileSave"),
                                  ("postfix leaving the folder", "s.html", ["ResDirNamePostfix=/../x"],
                                   "WRT::wrongParam")]:
    os.makedirs(os.path.join(out, "q_files"), exist_ok=True)
    os.makedirs(os.path.join(out, "d.html"), exist_ok=True)
    before = sorted(os.listdir(out))
    r = convert(case, SOURCE, "html-images", os.path.join(out, name), *options, expect_ok=False)
    if isinstance(r, list) or r.returncode != 1 or code.encode() not in r.stderr:
        fail(case, f"not refused with {code}: {r if isinstance(r, list) else r.stderr.decode(errors='replace')}")
    if sorted(os.listdir(out)) != before or sorted(os.listdir(os.path.dirname(out))).count("x"):
        fail(case, f"folder holds {sorted(os.listdir(out))}")
# A suffix of dots names a folder beside the page like any other.
dots = convert("postfix of dots", SOURCE, "html-images", os.path.join(out, "s.html"), "ResImageFormat=png",
               "ResDirNamePostfix=..")
sres = os.path.join(out, "s..")
if dots != [os.path.join(out, "s.html"), sres + "/"] + [os.path.join(sres, f"background-{k}.png") for k in range(1, 5)]:
    fail("postfix of dots", f"files {dots}")
if os.path.exists(os.path.join(out, "s.html")):
    os.remove(os.path.join(out, "s.html"))
shutil.rmtree(sres, ignore_errors=True)
# A folder an earlier conversion left without its page is replaced whole by
# a complete one: its stray file goes, nothing hidden stays beside them.
qres = os.path.join(out, "q_files")
open(os.path.join(qres, "stray.png"), "w").write("old")
files = convert("existing folder", SOURCE, "html-images", os.path.join(out, "q.html"), "ResImageFormat=png")
wantq = [os.path.join(out, "q.html"), qres + "/"] + [os.path.join(qres, f"background-{k}.png") for k in range(1, 5)]
if files != wantq or os.path.exists(os.path.join(qres, "stray.png")) or \
        [n for n in os.listdir(out) if n.startswith(".")]:
    fail("existing folder", f"files {files}, folder {sorted(os.listdir(out))}, {sorted(os.listdir(qres))}")
# Converting again onto the page replaces it and its folder whole: the old
# folder's stray file goes with it, nothing stays beside them.
open(os.path.join(res, "stray.png"), "w").write("old")
again = convert("html-images again", SOURCE, "html-images", html, "ResImageFormat=png")
if again != want or os.path.exists(os.path.join(res, "stray.png")) or \
        [n for n in os.listdir(out) if n.startswith(".")]:
    fail("html-images again", f"files {again}, folder {sorted(os.listdir(out))}, {sorted(os.listdir(res))}")
out = folder("html-abort")
r = run([probe, "convert", SOURCE, "--to", "html-images", "--out", os.path.join(out, "a.html"), "--abort-after", "2"])
if r.returncode != 1 or os.listdir(out):
    fail("html-images abort", f"exit {r.returncode}, folder {os.listdir(out)}")

# Page sizes against pdftoppm's at the same resolution: the engine takes each
# side times the resolution per point to the nearest pixel, pdftoppm rounds
# up, so the two agree but where the fraction is under a half, and there the
# engine's side is one pixel shorter. A4 of two makers, a page of 595 x 842,
# Letter and a small page of 243 x 337.5 points.
SIZES = [("001-trivial/minimal-document.pdf", 595.276, 841.89),
         ("022-pdfkit/pdfkit.pdf", 595, 842),
         ("010-pdflatex-forms/pdflatex-forms.pdf", 612, 792),
         ("019-grayscale-image/grayscale-image.pdf", 243, 337.5)]
out = folder("sizes")
for name, pw, ph in SIZES:
    pdf = os.path.join(corpus, "sample-files", name)
    for dpi in (72, 96, 150, 200, 300):
        case = f"size {name} at {dpi}"
        files = convert(case, pdf, "png", os.path.join(out, f"s{dpi}.png"), f"ImageSPI={dpi}", pages="1-1")
        ref = os.path.join(out, "ref")
        run(["pdftoppm", "-f", "1", "-l", "1", "-r", str(dpi), "-png", "-singlefile", pdf, ref])
        theirs = identify(ref + ".png")
        if len(files) != 1 or not theirs:
            fail(case, f"files {files}, pdftoppm {theirs}")
            continue
        ours = [int(v) for v in identify(files[0])[0].split()[:2]]
        tw, th = (int(v) for v in theirs[0].split()[:2])
        expected = []
        for side, points in ((tw, pw), (th, ph)):
            exact = points * dpi / 72
            # pdftoppm's ceiling, with a float's slack at whole numbers.
            if side != math.ceil(exact - 1e-6):
                fail(case, f"pdftoppm side {side} for {exact}")
            expected.append(side - 1 if exact - math.floor(exact) > 1e-6 and exact - math.floor(exact) < 0.5
                            else side)
        if ours != expected:
            fail(case, f"{ours[0]} x {ours[1]}, pdftoppm {tw} x {th}, expected {expected[0]} x {expected[1]}")
        for f in files + [ref + ".png"]:
            os.remove(f)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
