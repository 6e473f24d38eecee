#!/usr/bin/env python3
"""Writes one-page PDF files whose pixels cost the most colour work, as real
pages carry them:

- icc-images.pdf: 80 small RGB images in an ICC-based space, each with a
  soft mask, in a grid over the page;
- function-shading.pdf: a function-based shading (a calculator function of
  x and y) over the whole page;
- calculator-tint-image.pdf: a two-ink DeviceN image whose tint transform is
  a calculator function into RGB;
- separation-image.pdf: an 8-bit Separation image (exponential tint
  transform into RGB) and a 1-bit one beside it;
- devicen-fills.pdf: 100 rectangles filled in a two-ink DeviceN space with a
  sampled tint transform into CMYK;
- blank.pdf: an empty page.

The ICC profile is the sRGB profile that ghostscript installs (the images
fall back to their alternate space without it).

usage: make_costly_colour_pages.py OUTDIR
"""
import math
import os
import sys
import zlib

PROFILE = "/usr/share/color/icc/ghostscript/srgb.icc"


def write(path, objects):
    """objects: bodies of objects 1..n (bytes); 1 is the catalogue."""
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for o in offsets:
        out += b"%010d 00000 n \n" % o
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def stream(data, extra=b"", flate=True):
    if flate:
        data = zlib.compress(data, 6)
        extra += b" /Filter /FlateDecode"
    return b"<< /Length %d %s >>\nstream\n" % (len(data), extra) + data + b"\nendstream"


def page(content, resources, more, box=b"0 0 595 842"):
    """Catalogue, pages, page (A4 unless box), content, then more objects from 5 on."""
    return [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [" + box + b"] /Contents 4 0 R /Resources " + resources + b" >>",
        stream(content),
    ] + more


def icc_images(out):
    try:
        with open(PROFILE, "rb") as f:
            profile = f.read()
    except OSError:
        profile = b""
    more = [stream(profile, b"/N 3 /Alternate /DeviceRGB")]  # 5
    content, names = [], []
    size = 40
    for i in range(80):
        col, row = i % 8, i // 8
        pixels, mask = bytearray(), bytearray()
        for y in range(size):
            for x in range(size):
                pixels += bytes(((x * 6 + i * 3) % 256, (y * 6 + i * 7) % 256, (x * y + i * 11) % 256))
                d = math.hypot(x - size / 2, y - size / 2) / (size / 2)
                mask.append(max(0, min(255, int(255 * (1.2 - d)))))
        image = 6 + 2 * i
        more.append(stream(bytes(pixels), b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace [/ICCBased 5 0 R] "
                           b"/BitsPerComponent 8 /SMask %d 0 R" % (size, size, image + 1)))
        more.append(stream(bytes(mask), b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray "
                           b"/BitsPerComponent 8" % (size, size)))
        names.append(b"/Im%d %d 0 R" % (i, image))
        content.append(b"q 66 0 0 66 %d %d cm /Im%d Do Q" % (30 + col * 69, 60 + row * 72, i))
    # Every edge on whole pixels at 72 and 96 dpi (multiples of 3 points on a
    # page 840 high), where the peers' rules for a partly covered pixel agree.
    write(os.path.join(out, "icc-images.pdf"),
          page(b"\n".join(content), b"<< /XObject << " + b" ".join(names) + b" >> >>", more, b"0 0 594 840"))


def function_shading(out):
    function = stream(b"{ 2 copy mul 3 1 roll exch 1 exch sub exch 2 copy add 0.5 mul 4 1 roll pop }",
                      b"/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]", flate=False)
    more = [b"<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [595 0 0 842 0 0] "
            b"/Function 6 0 R >>", function]
    write(os.path.join(out, "function-shading.pdf"),
          page(b"/Sh0 sh", b"<< /Shading << /Sh0 5 0 R >> >>", more))


def calculator_tint_image(out):
    function = stream(b"{ 2 copy mul 1 exch sub 3 1 roll 0.5 mul 1 exch sub exch 0.8 mul 1 exch sub }",
                      b"/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]", flate=False)
    w, h = 500, 400
    pixels = bytearray()
    for y in range(h):
        for x in range(w):
            pixels += bytes((x * 255 // (w - 1), y * 255 // (h - 1)))
    more = [b"[/DeviceN [/Inka /Inkb] /DeviceRGB 6 0 R]", function,
            stream(bytes(pixels), b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace 5 0 R "
                   b"/BitsPerComponent 8" % (w, h))]
    write(os.path.join(out, "calculator-tint-image.pdf"),
          page(b"q 500 0 0 400 47 300 cm /Im0 Do Q", b"<< /XObject << /Im0 7 0 R >> >>", more))


def separation_image(out):
    w, h = 600, 600
    pixels = bytearray()
    for y in range(h):
        for x in range(w):
            pixels.append(int(127.5 + 127.5 * math.sin(x / 23.0) * math.cos(y / 31.0)))
    bw, bh = 256, 256
    bits = bytearray()
    for y in range(bh):
        row = 0
        line = bytearray()
        for x in range(bw):
            row = (row << 1) | (((x // 16) + (y // 16)) % 2)
            if x % 8 == 7:
                line.append(row)
                row = 0
        bits += line
    more = [b"[/Separation /Gold /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0.9 0.7 0.05] "
            b"/N 1 >>]",
            stream(bytes(pixels), b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace 5 0 R "
                   b"/BitsPerComponent 8" % (w, h)),
            stream(bytes(bits), b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace 5 0 R "
                   b"/BitsPerComponent 1" % (bw, bh))]
    write(os.path.join(out, "separation-image.pdf"),
          page(b"q 400 0 0 400 30 400 cm /Im0 Do Q q 120 0 0 120 450 100 cm /Im1 Do Q",
               b"<< /XObject << /Im0 6 0 R /Im1 7 0 R >> >>", more))


def devicen_fills(out):
    samples = bytearray()
    # 4 x 4 grid of the two inks, 4 outputs (C M Y K) each, first input fastest.
    for b in range(4):
        for a in range(4):
            ta, tb = a / 3.0, b / 3.0
            for v in (0.1 * tb, ta, 0.6 * tb, 0.2 * ta * tb):
                samples.append(int(round(255 * v)))
    function = stream(bytes(samples), b"/FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] /Size [4 4] "
                      b"/BitsPerSample 8")
    content = [b"/CS0 cs"]
    for i in range(100):
        col, row = i % 10, i // 10
        content.append(b"%.3f %.3f scn %d %d 50 70 re f" % (col / 9.0, row / 9.0, 25 + col * 55, 40 + row * 78))
    more = [b"[/DeviceN [/Magenta /Spot] /DeviceCMYK 6 0 R]", function]
    write(os.path.join(out, "devicen-fills.pdf"),
          page(b"\n".join(content), b"<< /ColorSpace << /CS0 5 0 R >> >>", more))


def blank(out):
    write(os.path.join(out, "blank.pdf"), page(b"", b"<< >>", []))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for make in (icc_images, function_shading, calculator_tint_image, separation_image, devicen_fills, blank):
        make(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
