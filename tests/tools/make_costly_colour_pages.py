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
- lab-icc-page.pdf: 300 fills in Lab, ICC-based CMYK and ICC-based RGB, an
  axial and a function-based shading in Lab, a Lab image and an ICC-based
  CMYK image with an inverted Decode, as printed matter carries them;
- large-image-slide.pdf: a 4000 x 3000 RGB image drawn across a 16:9 slide;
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
CMYK_PROFILE = "/usr/share/color/icc/ghostscript/default_cmyk.icc"


def read_profile(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b""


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


def lab_icc_page(out):
    # 5 Lab space, 6 CMYK profile, 7 RGB profile, 8 axial, 9 function
    # shading, 10 its function, 11 Lab image, 12 CMYK image.
    lab = b"[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-100 100 -100 100] >>]"
    more = [lab, stream(read_profile(CMYK_PROFILE), b"/N 4 /Alternate /DeviceCMYK"),
            stream(read_profile(PROFILE), b"/N 3 /Alternate /DeviceRGB")]
    more.append(b"<< /ShadingType 2 /ColorSpace 5 0 R /Coords [30 560 565 560] /Extend [true true] "
                b"/Function << /FunctionType 2 /Domain [0 1] /C0 [20 60 -40] /C1 [90 -50 70] /N 1 >> >>")
    more.append(b"<< /ShadingType 1 /ColorSpace 5 0 R /Domain [0 1 0 1] /Matrix [535 0 0 150 30 640] "
                b"/Function 10 0 R >>")
    more.append(stream(b"{ 2 copy add 50 mul 10 add 3 1 roll 200 mul 100 sub exch 160 mul 80 sub }",
                       b"/FunctionType 4 /Domain [0 1 0 1] /Range [0 100 -100 100 -100 100]", flate=False))
    w, h = 600, 400
    pixels = bytearray()
    for y in range(h):
        b = bytes((y * 255 // (h - 1),))
        row = bytearray()
        for x in range(w):
            row += bytes((40 + (x * 180) // w, (x + y) % 256)) + b
        pixels += row
    more.append(stream(bytes(pixels), b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace 5 0 R "
                       b"/BitsPerComponent 8" % (w, h)))
    w, h = 500, 400
    pixels = bytearray()
    for y in range(h):
        for x in range(w):
            pixels += bytes((255 - x * 255 // (w - 1), 255 - y * 255 // (h - 1), 255 - (x * y) % 256, 230))
    more.append(stream(bytes(pixels), b"/Type /XObject /Subtype /Image /Width %d /Height %d "
                       b"/ColorSpace [/ICCBased 6 0 R] /BitsPerComponent 8 /Decode [1 0 1 0 1 0 1 0]" % (w, h)))
    content = [b"q 0 0 595 842 re W n /Sh0 sh Q", b"/Sh1 sh",
               b"q 260 0 0 180 30 360 cm /Im0 Do Q", b"q 260 0 0 180 305 360 cm /Im1 Do Q"]
    for i in range(300):
        col, row = i % 20, i // 20
        x, y = 30 + col * 27, 30 + row * 21
        if i % 3 == 0:
            content.append(b"/Lab cs %.2f %.2f %.2f sc" % (30 + (i % 7) * 10, (i % 11) * 18 - 90, (i % 13) * 15 - 90))
        elif i % 3 == 1:
            content.append(b"/Cmyk cs %.3f %.3f %.3f %.3f sc" % ((i % 5) / 4, (i % 7) / 6, (i % 3) / 2, (i % 4) / 10))
        else:
            content.append(b"/Rgb cs %.3f %.3f %.3f sc" % ((i % 9) / 8, (i % 5) / 4, (i % 6) / 5))
        content.append(b"%d %d 24 18 re f" % (x, y))
    resources = (b"<< /ColorSpace << /Lab 5 0 R /Cmyk [/ICCBased 6 0 R] /Rgb [/ICCBased 7 0 R] >> "
                 b"/Shading << /Sh0 8 0 R /Sh1 9 0 R >> /XObject << /Im0 11 0 R /Im1 12 0 R >> >>")
    write(os.path.join(out, "lab-icc-page.pdf"), page(b"\n".join(content), resources, more))


def large_image_slide(out):
    # A smooth picture: each row is a window into one long row of colours,
    # moved along by the row number, so that it compresses as photographs
    # do not but costs the reader the same to decode and draw.
    w, h = 4000, 3000
    long_row = bytearray()
    for x in range(2 * w):
        long_row += bytes((int(127.5 + 127.5 * math.sin(x / 170.0)), (x * 3) % 256,
                           int(127.5 + 127.5 * math.cos(x / 410.0))))
    pixels = bytearray()
    for y in range(h):
        start = 3 * ((y * 7) % w)
        pixels += long_row[start:start + 3 * w]
    more = [stream(bytes(pixels), b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                   b"/BitsPerComponent 8" % (w, h))]
    write(os.path.join(out, "large-image-slide.pdf"),
          page(b"q 960 0 0 540 0 0 cm /Im0 Do Q", b"<< /XObject << /Im0 5 0 R >> >>", more, b"0 0 960 540"))


def blank(out):
    write(os.path.join(out, "blank.pdf"), page(b"", b"<< >>", []))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for make in (icc_images, function_shading, calculator_tint_image, separation_image, devicen_fills, lab_icc_page,
                 large_image_slide, blank):
        make(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
