#!/usr/bin/env python3
"""Writes one-page PDF files whose transparency groups and soft masks cost the
most colour work, as real pages (brochures, slides exported with shadows and
fades) carry them:

- group-masks-icc.pdf: a full page of coloured boxes in an isolated
  transparency group whose colour space is an ICC-based RGB profile, at fill
  alpha 0.9 under a luminosity soft mask (itself a group in the ICC-based
  space holding boxes and an axial shading); inside it a second group of the
  same kind under a mask of its own, and inside that a third;
- group-masks-cmyk.pdf: the same nest with DeviceCMYK as the groups' colour
  space and the content's colours given in CMYK;
- group-masks-icc-cmyk.pdf: the same with an ICC-based CMYK profile as the
  groups' colour space.

The ICC profiles are the sRGB and default CMYK profiles that ghostscript
installs; without them the pages use the device spaces.

usage: make_costly_group_pages.py OUTDIR
"""
import os
import sys

from make_costly_colour_pages import read_profile, stream, write

PROFILE = "/usr/share/color/icc/ghostscript/srgb.icc"
CMYK_PROFILE = "/usr/share/color/icc/ghostscript/default_cmyk.icc"

WIDTH, HEIGHT = 595, 842


def boxes(colours, operator, columns=17, rows=24, inset=3):
    """A grid of boxes over the whole page, the colours taken in turn."""
    out = bytearray()
    w, h = WIDTH / columns, HEIGHT / rows
    for r in range(rows):
        for c in range(columns):
            colour = colours[(r * 7 + c * 3) % len(colours)]
            out += b"%s %s\n" % (b" ".join(b"%.3f" % v for v in colour), operator)
            out += b"%.2f %.2f %.2f %.2f re f\n" % (c * w + inset, r * h + inset, w - 2 * inset, h - 2 * inset)
    return bytes(out)


def nest(cmyk, profile, cmyk_profile=b""):
    """Objects 1.. of the page: three nested groups, each under a mask."""
    if cmyk:
        space = b"[/ICCBased 7 0 R]" if cmyk_profile else b"/DeviceCMYK"
        colours = [(0, 0.6, 1, 0), (1, 0.3, 0, 0.1), (0.2, 0, 0.7, 0), (0, 0, 0, 0.8), (0.5, 0.5, 0, 0.2)]
        fill = b"k"
    else:
        space = b"[/ICCBased 8 0 R]" if profile else b"/DeviceRGB"
        colours = [(0.9, 0.3, 0.1), (0.1, 0.4, 0.8), (0.3, 0.7, 0.2), (0.95, 0.85, 0.2), (0.5, 0.1, 0.5)]
        fill = b"rg"
    # The masks' groups are drawn in the same space: white boxes fading out
    # under a shading, on a black backdrop.
    mask_space = b"[/ICCBased 8 0 R]" if profile and not cmyk else b"/DeviceRGB"
    mask_colours = [(1, 1, 1), (0.8, 0.8, 0.8), (0.6, 0.6, 0.6)]
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents 4 0 R "
        b"/Resources << /XObject << /G1 10 0 R >> /ExtGState << /M1 20 0 R >> >> >>" % (WIDTH, HEIGHT),
        stream(b"1 1 1 rg 0 0 %d %d re f /M1 gs /G1 Do\n" % (WIDTH, HEIGHT)),
        b"<< >>",
        b"<< >>",
        (stream(cmyk_profile, b"/N 4 /Alternate /DeviceCMYK") if cmyk_profile else b"<< >>"),
        (stream(profile, b"/N 3 /Alternate /DeviceRGB") if profile else b"<< >>"),
        b"<< /ShadingType 2 /ColorSpace %s /Coords [0 0 %d %d] /Function << /FunctionType 2 /Domain [0 1] "
        b"/C0 [1 1 1] /C1 [0.1 0.1 0.1] /N 1 >> /Extend [true true] >>" % (mask_space, WIDTH, HEIGHT),
    ]
    group = b"/Group << /S /Transparency /CS %s /I true >>" % space
    mask_group = b"/Group << /S /Transparency /CS %s >>" % mask_space
    # Groups 10, 11, 12 (outer to inner); masks 20, 21, 22 with their forms
    # 30, 31, 32.
    for level in range(3):
        inner = b""
        resources = b""
        if level < 2:
            inner = b"q /M%d gs /G%d Do Q\n" % (level + 2, level + 2)
            resources = b"/XObject << /G%d %d 0 R >> /ExtGState << /M%d %d 0 R >>" % (
                level + 2, 11 + level, level + 2, 21 + level)
        content = boxes(colours[level:] + colours[:level], fill, 17 - 4 * level, 24 - 5 * level) + inner
        objects.append(stream(content, b"/Type /XObject /Subtype /Form /BBox [0 0 %d %d] %s /Resources << %s >>"
                              % (WIDTH, HEIGHT, group, resources)))
    while len(objects) < 19:
        objects.append(b"<< >>")
    for level in range(3):
        objects.append(b"<< /Type /ExtGState /ca 0.9 /SMask << /S /Luminosity /G %d 0 R >> >>" % (30 + level))
    while len(objects) < 29:
        objects.append(b"<< >>")
    for level in range(3):
        content = b"q 0.7 0 0 0.7 90 120 cm /Sh sh Q\n" + boxes(mask_colours, b"rg", 9 + level, 13 + level, 12)
        objects.append(stream(content, b"/Type /XObject /Subtype /Form /BBox [0 0 %d %d] %s "
                              b"/Resources << /Shading << /Sh 9 0 R >> >>" % (WIDTH, HEIGHT, mask_group)))
    return objects


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    profile = read_profile(PROFILE)
    write(os.path.join(out, "group-masks-icc.pdf"), nest(False, profile))
    write(os.path.join(out, "group-masks-cmyk.pdf"), nest(True, profile))
    write(os.path.join(out, "group-masks-icc-cmyk.pdf"), nest(True, profile, read_profile(CMYK_PROFILE)))


if __name__ == "__main__":
    main()
