#!/usr/bin/env python3
"""Round trips of the engine's PNG, TIFF and GIF writers through wrtprobe
encode: each case writes netpbm inputs with PIL, encodes them, reads the
result back with PIL and compares every pixel; pngcheck, tiffinfo and
gifsicle --info must accept each file. Prints one line per failure and exits
1 when any case failed."""
import atexit
import shutil
import os
import random
import subprocess
import sys
import tempfile

from PIL import Image, ImageSequence

probe = sys.argv[1]
work = tempfile.mkdtemp(prefix="images_check.")
if not os.environ.get("TOVI_KEEP_TEMP"):
    # Each run writes tens of megabytes; set TOVI_KEEP_TEMP to look at them after a failure.
    atexit.register(shutil.rmtree, work, ignore_errors=True)
failures = []


def fail(case, message):
    failures.append(f"{case}: {message}")


def save(image, name):
    path = os.path.join(work, name)
    if image.mode == "RGBA" or image.mode == "LA":
        # PAM with alpha, written by hand: PIL writes no P7.
        depth = len(image.mode)
        tuple_type = "RGB_ALPHA" if image.mode == "RGBA" else "GRAYSCALE_ALPHA"
        with open(path, "wb") as f:
            f.write(f"P7\nWIDTH {image.width}\nHEIGHT {image.height}\nDEPTH {depth}\nMAXVAL 255\n"
                    f"TUPLTYPE {tuple_type}\nENDHDR\n".encode())
            f.write(image.tobytes())
    else:
        image.save(path)
    return path


def encode(case, inputs, fmt, out, *extra):
    out = os.path.join(work, out)
    if os.path.exists(out):
        os.remove(out)
    r = subprocess.run([probe, "encode", *inputs, "--to", fmt, out, *extra], capture_output=True, text=True,
                       timeout=120)
    if r.returncode != 0:
        fail(case, f"wrtprobe exit {r.returncode}: {r.stderr.strip()}")
        return None
    return out


def tool(case, command):
    r = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        fail(case, f"{command[0]} refused: {(r.stdout + r.stderr).strip()[:300]}")
    return r.stdout + r.stderr


def same(case, got, want):
    if got.size != want.size:
        fail(case, f"size {got.size} != {want.size}")
    elif got.tobytes() != want.tobytes():
        fail(case, f"pixels differ ({got.mode} vs {want.mode})")


def noise(mode, w, h, seed):
    rnd = random.Random(seed)
    return Image.frombytes(mode, (w, h), bytes(rnd.getrandbits(8) for _ in range(w * h * len(mode))))


# PNG: every form, through the file and the memory target.
png_cases = [
    ("grey 1x1", Image.new("L", (1, 1), 77), "L"),
    ("rgb 3x2", Image.frombytes("RGB", (3, 2), bytes(range(0, 18 * 13, 13))), "RGB"),
    ("noise rgb", noise("RGB", 97, 61, 1), "RGB"),
    ("rgba", noise("RGBA", 40, 30, 2), "RGBA"),
    ("grey alpha", noise("LA", 33, 17, 3), "LA"),
    ("9000 rows", noise("L", 3, 9000, 4), "L"),
]
for name, image, mode in png_cases:
    src = save(image, name.replace(" ", "_") + (".pam" if mode in ("RGBA", "LA") else ".pnm"))
    for extra in ([], ["--memory"]):
        case = f"png {name} {' '.join(extra)}".strip()
        out = encode(case, [src], "png", case.replace(" ", "_") + ".png", *extra)
        if not out:
            continue
        got = Image.open(out)
        same(case, got.convert(mode), image)
        check = tool(case, ["pngcheck", "-v", out])
        want_type = {"L": "8-bit grayscale,", "RGB": "24-bit RGB,", "RGBA": "32-bit RGB+alpha,",
                     "LA": "16-bit grayscale+alpha,"}[mode]
        if want_type not in check:
            fail(case, f"pngcheck does not report {want_type}: {check[:200]}")
        if "sBIT" not in check:
            fail(case, "no sBIT chunk")

# TIFF: pages in order, alpha pages as RGB + extra sample, tall pages in strips.
pages = [noise("RGB", 30, 20, 5), Image.new("L", (7, 5), 200), noise("RGBA", 11, 13, 6)]
srcs = [save(p, f"page{i}." + ("pam" if p.mode == "RGBA" else "pnm")) for i, p in enumerate(pages)]
out = encode("tiff three pages", srcs, "tiff", "three.tiff")
if out:
    got = Image.open(out)
    frames = [f.copy() for f in ImageSequence.Iterator(got)]
    if len(frames) != 3:
        fail("tiff three pages", f"{len(frames)} pages")
    else:
        for i, (f, p) in enumerate(zip(frames, pages)):
            same(f"tiff page {i + 1}", f.convert(p.mode), p)
    info = tool("tiff three pages", ["tiffinfo", out])
    if info.count("LZW") != 3:
        fail("tiff three pages", "not every page is LZW")
    if "Extra Samples: 1<unassoc-alpha>" not in info:
        fail("tiff three pages", "alpha page without ExtraSamples")
tall = noise("L", 5, 9000, 7)
out = encode("tiff 9000 rows", [save(tall, "tall.pnm")], "tiff", "tall.tiff")
if out:
    same("tiff 9000 rows", Image.open(out).convert("L"), tall)
    info = tool("tiff 9000 rows", ["tiffinfo", "-s", out])
    if "Rows/Strip: 8192" not in info or "2 Strips:" not in info:
        fail("tiff 9000 rows", "not two strips of 8192 rows: " + info[:400])

# GIF: a true-colour image's table holds each colour cut to five bits a
# primary (the quantiser's cells), exactly where the cut colours fit a table;
# a grey image keeps its levels.
def cut(image):
    return Image.eval(image, lambda v: v & 0xF8) if image.mode == "RGB" else image



cube = Image.new("RGB", (36, 6))
cube.putdata([(r * 51, g * 51, b * 51) for b in range(6) for r in range(6) for g in range(6)])
gif_cases = [
    ("cube 216", cube),
    ("white page", Image.new("RGB", (85, 110), (255, 255, 255))),
    ("grey ramp", Image.frombytes("L", (256, 1), bytes(range(256)))),
    ("one pixel", Image.new("RGB", (1, 1), (12, 200, 31))),
    # Enough strings to fill the code table: clear codes inside the data.
    ("grey noise", noise("L", 300, 300, 7)),
]
for name, image in gif_cases:
    out = encode(f"gif {name}", [save(image, name.replace(" ", "_") + ".pnm")], "gif",
                 name.replace(" ", "_") + ".gif")
    if out:
        same(f"gif {name}", Image.open(out).convert(image.mode), cut(image))
        info = tool(f"gif {name}", ["gifsicle", "--info", out])
        if "loop" in info:
            fail(f"gif {name}", "a still image loops")
frames = [Image.new("RGB", (20, 10), c) for c in ((255, 0, 0), (0, 255, 0), (0, 0, 255))]
out = encode("gif animation", [save(f, f"frame{i}.pnm") for i, f in enumerate(frames)], "gif", "anim.gif",
             "--loop", "--delay", "25")
if out:
    got = Image.open(out)
    got_frames = [f.convert("RGB") for f in ImageSequence.Iterator(got)]
    if len(got_frames) != 3:
        fail("gif animation", f"{len(got_frames)} frames")
    else:
        for i, (g, w) in enumerate(zip(got_frames, frames)):
            same(f"gif frame {i + 1}", g, cut(w))
    info = tool("gif animation", ["gifsicle", "--info", out])
    if "loop forever" not in info or info.count("delay 0.25s") != 3:
        fail("gif animation", "not looping forever with 0.25 s frames: " + info[:300])

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
