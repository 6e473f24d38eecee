#!/usr/bin/env python3
"""Writes one-page PDF files on which small images are drawn large, as
scanned logos, backgrounds and charts stretched over a page carry them:

- small-images-large.pdf: a 16 x 16 RGB image over the whole page, then over
  it a 64 x 48 gray image with a soft mask of its own size, a 32 x 32
  Indexed image, a 200 x 150 ICC-based RGB image with a 50 x 40 soft mask,
  a 40 x 30 RGB image turned and slanted, a 24 x 24 stencil mask and a
  100 x 80 CMYK image, each drawn over most of the page;
- small-images-device.pdf: the same page without its ICC-based and CMYK
  images (whose colours depend on the colour management a reader has);
- small-image-turned.pdf: one 48 x 36 RGB image with a soft mask, turned by
  30 degrees and slanted, drawn across the whole page.

The ICC profile is the sRGB profile that ghostscript installs (the image
falls back to its alternate space without it).

usage: make_costly_image_pages.py OUTDIR
"""
import math
import os
import sys

from make_costly_colour_pages import PROFILE, page, read_profile, stream, write


def image(width, height, space, pixels, more=b""):
    return stream(bytes(pixels), b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace %s "
                  b"/BitsPerComponent 8 %s" % (width, height, space, more))


def rgb(width, height, seed):
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            pixels += bytes(((x * 255 // max(1, width - 1) + seed) % 256, (y * 255 // max(1, height - 1)) % 256,
                             ((x ^ y) * 37 + seed * 3) % 256))
    return pixels


def soft_mask(width, height):
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            d = math.hypot(x - width / 2, y - height / 2) / (min(width, height) / 2)
            pixels.append(max(0, min(255, int(255 * (1.3 - d)))))
    return pixels


def small_images_large(out, device_only=False):
    # 5 profile, 6 RGB 16x16, 7 gray 64x48, 8 its mask, 9 Indexed 32x32,
    # 10 ICC 200x150, 11 its mask 50x40, 12 RGB 40x30, 13 stencil 24x24,
    # 14 CMYK 100x80.
    more = [stream(read_profile(PROFILE), b"/N 3 /Alternate /DeviceRGB")]
    more.append(image(16, 16, b"/DeviceRGB", rgb(16, 16, 0)))
    gray = bytearray((x * 4 + y * 3) % 256 for y in range(48) for x in range(64))
    more.append(image(64, 48, b"/DeviceGray", gray, b"/SMask 8 0 R"))
    more.append(image(64, 48, b"/DeviceGray", soft_mask(64, 48)))
    palette = bytearray()
    for i in range(256):
        palette += bytes(((i * 7) % 256, (i * 13) % 256, 255 - i))
    indices = bytearray(((x // 4) * 8 + (y // 4) * 29) % 256 for y in range(32) for x in range(32))
    more.append(image(32, 32, b"[/Indexed /DeviceRGB 255 <%s>]" % palette.hex().encode(), indices))
    more.append(image(200, 150, b"[/ICCBased 5 0 R]", rgb(200, 150, 90), b"/SMask 11 0 R"))
    more.append(image(50, 40, b"/DeviceGray", soft_mask(50, 40)))
    more.append(image(40, 30, b"/DeviceRGB", rgb(40, 30, 170)))
    stencil = bytearray()
    for y in range(24):
        row = 0
        for x in range(24):
            row = (row << 1) | (1 if math.hypot(x - 11.5, y - 11.5) < 10 and (x + y) % 5 else 0)
        stencil += row.to_bytes(3, "big")
    more.append(stream(bytes(stencil), b"/Type /XObject /Subtype /Image /Width 24 /Height 24 /ImageMask true "
                       b"/BitsPerComponent 1"))
    cmyk = bytearray()
    for y in range(80):
        for x in range(100):
            cmyk += bytes((x * 255 // 99, y * 255 // 79, (x * y) % 256, 30))
    more.append(image(100, 80, b"/DeviceCMYK", cmyk))
    a, b = math.cos(math.radians(25)), math.sin(math.radians(25))
    content = [
        b"q 594 0 0 840 0 0 cm /Im0 Do Q",
        b"q 540 0 0 405 27 411 cm /Im1 Do Q",
        b"q 480 0 0 480 57 330 cm /Im2 Do Q",
        b"q 552 0 0 414 21 30 cm /Im3 Do Q",
        b"q %.4f %.4f %.4f %.4f 220 60 cm /Im4 Do Q" % (420 * a, 420 * b, -330 * b + 90, 330 * a, ),
        b"0.8 0.1 0.2 rg q 450 0 0 450 72 195 cm /Im5 Do Q",
        b"q 360 0 0 288 117 270 cm /Im6 Do Q",
    ]
    names = b"/Im0 6 0 R /Im1 7 0 R /Im2 9 0 R /Im3 10 0 R /Im4 12 0 R /Im5 13 0 R /Im6 14 0 R"
    if device_only:
        content = [line for line in content if b"/Im3 " not in line and b"/Im6 " not in line]
    write(os.path.join(out, "small-images-device.pdf" if device_only else "small-images-large.pdf"),
          page(b"\n".join(content), b"<< /XObject << " + names + b" >> >>", more, b"0 0 594 840"))


def small_image_turned(out):
    more = [image(48, 36, b"/DeviceRGB", rgb(48, 36, 40), b"/SMask 6 0 R"), image(48, 36, b"/DeviceGray",
                                                                                   soft_mask(48, 36))]
    a, b = math.cos(math.radians(30)), math.sin(math.radians(30))
    content = b"q %.4f %.4f %.4f %.4f 360 -120 cm /Im0 Do Q" % (700 * a, 700 * b, -560 * b + 120, 560 * a)
    write(os.path.join(out, "small-image-turned.pdf"),
          page(content, b"<< /XObject << /Im0 5 0 R >> >>", more, b"0 0 594 840"))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for make in (small_images_large, lambda out: small_images_large(out, True), small_image_turned):
        make(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
