#!/usr/bin/env python3
"""Writes one-page PDF files, each drawing a black (or a rich black) by one
of the roads a printed page takes to it: device CMYK values, ICC-based CMYK
with a good, a broken and a missing profile, /DefaultCMYK, an output intent,
Separation and DeviceN spaces with tint transforms of each kind, Indexed
palettes, CMYK images of 8 and 16 bits with and without an inverting Decode,
CMYK JPEG data with and without an Adobe marker, a CMYK transparency group
and blend mode, a soft mask and overprint.

Each page is 200 x 100 points: a white margin round a 160 x 60 block of the
black, so that its pixels can be compared with those of the peers.

usage: make_black_fixtures.py OUTDIR
"""
import os
import struct
import sys
import zlib

CMYK_PROFILE = "/usr/share/color/icc/ghostscript/default_cmyk.icc"
BLOCK = b"20 20 160 60 re f"

# The inks of the blacks tried: plain, all inks, and two rich blacks as
# layout programs write them.
BLACKS = {
    "k": (0, 0, 0, 1),
    "cmyk": (1, 1, 1, 1),
    "rich": (0.75, 0.68, 0.67, 0.90),
    "rich2": (0.6, 0.5, 0.5, 1),
}


def read_profile():
    try:
        with open(CMYK_PROFILE, "rb") as f:
            return f.read()
    except OSError:
        return b""


def write(path, objects):
    """objects: bodies of objects 1..n; 1 is the catalogue."""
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


def page(content, resources, more, catalog_extra=b""):
    """Catalogue, pages, page, content, then more objects from 5 on."""
    return [
        b"<< /Type /Catalog /Pages 2 0 R " + catalog_extra + b">>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources " + resources + b" >>",
        stream(content),
    ] + more


def inks(values):
    return b" ".join(b"%g" % v for v in values)


# --- a baseline JPEG of flat 8 x 8 blocks -------------------------------

def jpeg(samples, width, height, adobe_transform=None):
    """samples: one tuple of four bytes (the components as stored) for the
    whole image. Every block is flat, so its one coefficient is its DC;
    quantisation is 1 and the tables are of our own (12 DC categories of
    4 bits, an AC table of the end-of-block code alone)."""
    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    out = b"\xff\xd8"
    if adobe_transform is not None:
        out += segment(0xEE, b"Adobe" + struct.pack(">HHHB", 100, 0, 0, adobe_transform))
    out += segment(0xDB, b"\x00" + b"\x01" * 64)
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 4) +
                   b"".join(struct.pack(">BBB", i + 1, 0x11, 0) for i in range(4)))
    dc_counts = bytes([0, 0, 0, 12] + [0] * 12)
    out += segment(0xC4, b"\x00" + dc_counts + bytes(range(12)))
    ac_counts = bytes([1] + [0] * 15)
    out += segment(0xC4, b"\x10" + ac_counts + b"\x00")
    out += segment(0xDA, b"\x04" + b"".join(struct.pack(">BB", i + 1, 0x00) for i in range(4)) + b"\x00\x3f\x00")
    bits = []

    def put(value, length):
        for i in range(length - 1, -1, -1):
            bits.append((value >> i) & 1)

    previous = [0, 0, 0, 0]
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    for _ in range(blocks):
        for c in range(4):
            dc = 8 * (samples[c] - 128)
            diff = dc - previous[c]
            previous[c] = dc
            size = abs(diff).bit_length()
            put(size, 4)
            if size:
                put(diff if diff > 0 else diff + (1 << size) - 1, size)
            put(0, 1)  # end of block
    while len(bits) % 8:
        bits.append(1)
    data = bytearray()
    for i in range(0, len(bits), 8):
        byte = int("".join(map(str, bits[i:i + 8])), 2)
        data.append(byte)
        if byte == 0xFF:
            data.append(0)
    return out + bytes(data) + b"\xff\xd9"


def ycck(c, m, y, k):
    """Stored CMYK bytes as YCCK, as the JPEG's Adobe transform 2 reads them."""
    r, g, b = 255 - c, 255 - m, 255 - y
    yy = 0.299 * r + 0.587 * g + 0.114 * b
    cb = -0.168736 * r - 0.331264 * g + 0.5 * b + 128
    cr = 0.5 * r - 0.418688 * g - 0.081312 * b + 128
    return tuple(max(0, min(255, int(round(v)))) for v in (yy, cb, cr, k))


def image(data, space, bpc=8, extra=b"", flate=True, size=(16, 8)):
    return stream(data, b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace " % size + space +
                  b" /BitsPerComponent %d " % bpc + extra, flate)


def image_page(name, out, data, space=b"/DeviceCMYK", bpc=8, extra=b"", flate=True, more=(), size=(16, 8)):
    write(os.path.join(out, name + ".pdf"),
          page(b"q 160 0 0 60 20 20 cm /Im0 Do Q", b"<< /XObject << /Im0 5 0 R >> >>",
               [image(data, space, bpc, extra, flate, size)] + list(more)))


def fill_page(name, out, set_colour, resources=b"<< >>", more=(), catalog_extra=b""):
    write(os.path.join(out, name + ".pdf"), page(set_colour + b"\n" + BLOCK, resources, list(more), catalog_extra))


def device_fills(out):
    for key, black in BLACKS.items():
        fill_page("device-" + key, out, inks(black) + b" k")
        fill_page("device-" + key + "-stroke", out, inks(black) + b" K 20 w 20 50 m 180 50 l S")


def icc_fills(out):
    profile = read_profile()
    for key in ("k", "rich"):
        black = inks(BLACKS[key])
        fill_page("icc-" + key, out, b"/CS0 cs " + black + b" sc", b"<< /ColorSpace << /CS0 [/ICCBased 5 0 R] >> >>",
                  [stream(profile, b"/N 4 /Alternate /DeviceCMYK")])
        # A profile that is not one: the alternate space draws.
        fill_page("icc-broken-" + key, out, b"/CS0 cs " + black + b" sc",
                  b"<< /ColorSpace << /CS0 [/ICCBased 5 0 R] >> >>",
                  [stream(b"not a profile at all" * 10, b"/N 4 /Alternate /DeviceCMYK")])
        # No profile data and no alternate: DeviceCMYK by the count.
        fill_page("icc-empty-" + key, out, b"/CS0 cs " + black + b" sc",
                  b"<< /ColorSpace << /CS0 [/ICCBased 5 0 R] >> >>", [stream(b"", b"/N 4")])
        fill_page("default-cmyk-" + key, out, black + b" k",
                  b"<< /ColorSpace << /DefaultCMYK [/ICCBased 5 0 R] >> >>",
                  [stream(profile, b"/N 4 /Alternate /DeviceCMYK")])
        fill_page("output-intent-" + key, out, black + b" k", b"<< >>",
                  [b"<< /Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier (CMYK) "
                   b"/DestOutputProfile 6 0 R >>", stream(profile, b"/N 4")],
                  b"/OutputIntents [5 0 R] ")


def tint_fills(out):
    exponential = b"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>"
    rich = b"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [%s] /N 1 >>" % inks(BLACKS["rich"])
    calculator = stream(b"{ 0 0 0 4 -1 roll }", b"/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]",
                        flate=False)
    sampled = stream(bytes([0, 0, 0, 0, 0, 0, 0, 255]),
                     b"/FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Size [2] /BitsPerSample 8")
    cases = [
        ("separation-black-type2", b"[/Separation /Black /DeviceCMYK %s]" % exponential, []),
        ("separation-black-rich", b"[/Separation /Black /DeviceCMYK %s]" % rich, []),
        ("separation-black-type4", b"[/Separation /Black /DeviceCMYK 6 0 R]", [calculator]),
        ("separation-black-type0", b"[/Separation /Black /DeviceCMYK 6 0 R]", [sampled]),
        ("separation-all-cmyk", b"[/Separation /All /DeviceCMYK %s]" % exponential, []),
        ("separation-all-rgb", b"[/Separation /All /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] "
                               b"/C1 [0 0 0] /N 1 >>]", []),
        ("separation-black-icc", b"[/Separation /Black [/ICCBased 6 0 R] %s]" % exponential,
         [stream(read_profile(), b"/N 4 /Alternate /DeviceCMYK")]),
    ]
    for name, space, extra in cases:
        fill_page(name, out, b"/CS0 cs 1 sc", b"<< /ColorSpace << /CS0 5 0 R >> >>", [space] + extra)
    identity = stream(b"{ }", b"/FunctionType 4 /Domain [0 1 0 1 0 1 0 1] /Range [0 1 0 1 0 1 0 1]", flate=False)
    for key in ("k", "rich"):
        black = inks(BLACKS[key])
        fill_page("devicen-cmyk-" + key, out, b"/CS0 cs " + black + b" sc", b"<< /ColorSpace << /CS0 5 0 R >> >>",
                  [b"[/DeviceN [/Cyan /Magenta /Yellow /Black] /DeviceCMYK 6 0 R]", identity])
        fill_page("devicen-nchannel-" + key, out, b"/CS0 cs " + black + b" sc",
                  b"<< /ColorSpace << /CS0 5 0 R >> >>",
                  [b"[/DeviceN [/Cyan /Magenta /Yellow /Black] /DeviceCMYK 6 0 R << /Subtype /NChannel "
                   b"/Process << /ColorSpace /DeviceCMYK /Components [/Cyan /Magenta /Yellow /Black] >> "
                   b"/Colorants << /Black [/Separation /Black /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
                   b"/C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>] >> >>]", identity])
    # Black alone of a DeviceN space, the other inks through the tint transform.
    swap = stream(b"{ 0 0 0 4 -1 roll }", b"/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]", flate=False)
    fill_page("devicen-black-alone", out, b"/CS0 cs 1 sc", b"<< /ColorSpace << /CS0 5 0 R >> >>",
              [b"[/DeviceN [/Black] /DeviceCMYK 6 0 R]", swap])


def indexed_fills(out):
    palette = b"".join(bytes(int(round(v * 255)) for v in BLACKS[k]) for k in ("k", "cmyk", "rich", "rich2"))
    hexed = b"<" + palette.hex().encode() + b">"
    for i, key in enumerate(("k", "cmyk", "rich", "rich2")):
        fill_page("indexed-cmyk-" + key, out, b"/CS0 cs %d sc" % i,
                  b"<< /ColorSpace << /CS0 [/Indexed /DeviceCMYK 3 " + hexed + b"] >> >>")
    for i, key in enumerate(("k", "rich")):
        fill_page("indexed-icc-" + key, out, b"/CS0 cs %d sc" % (0 if key == "k" else 2),
                  b"<< /ColorSpace << /CS0 [/Indexed [/ICCBased 5 0 R] 3 " + hexed + b"] >> >>",
                  [stream(read_profile(), b"/N 4 /Alternate /DeviceCMYK")])
    # An Indexed image over ICC-based CMYK: each pixel one of the four blacks.
    pixels = bytes((x // 4) for y in range(8) for x in range(16))
    image_page("indexed-icc-image", out, pixels, b"[/Indexed [/ICCBased 6 0 R] 3 " + hexed + b"]",
               more=[stream(read_profile(), b"/N 4 /Alternate /DeviceCMYK")])


def images(out):
    for key in ("k", "rich"):
        black = BLACKS[key]
        bytes8 = bytes(int(round(v * 255)) for v in black)
        image_page("image8-" + key, out, bytes8 * 128)
        image_page("image16-" + key, out, b"".join(struct.pack(">H", int(round(v * 65535))) for v in black) * 128,
                   bpc=16)
        image_page("image8-decode-" + key, out, bytes(255 - b for b in bytes8) * 128,
                   extra=b"/Decode [1 0 1 0 1 0 1 0]")
        image_page("image16-decode-" + key, out,
                   b"".join(struct.pack(">H", 65535 - int(round(v * 65535))) for v in black) * 128, bpc=16,
                   extra=b"/Decode [1 0 1 0 1 0 1 0]")
        image_page("image8-icc-" + key, out, bytes8 * 128, b"[/ICCBased 6 0 R]",
                   more=[stream(read_profile(), b"/N 4 /Alternate /DeviceCMYK")])
        image_page("image8-icc-decode-" + key, out, bytes(255 - b for b in bytes8) * 128, b"[/ICCBased 6 0 R]",
                   extra=b"/Decode [1 0 1 0 1 0 1 0]",
                   more=[stream(read_profile(), b"/N 4 /Alternate /DeviceCMYK")])
        # Images of more pixels than a colour table costs take other roads.
        large = (320, 240)
        image_page("large-image8-decode-" + key, out, bytes(255 - b for b in bytes8) * (320 * 240),
                   extra=b"/Decode [1 0 1 0 1 0 1 0]", size=large)
        image_page("large-image8-icc-" + key, out, bytes8 * (320 * 240), b"[/ICCBased 6 0 R]", size=large,
                   more=[stream(read_profile(), b"/N 4 /Alternate /DeviceCMYK")])
        image_page("large-image16-decode-" + key, out,
                   b"".join(struct.pack(">H", 65535 - int(round(v * 65535))) for v in black) * (320 * 240), bpc=16,
                   extra=b"/Decode [1 0 1 0 1 0 1 0]", size=large)
        inverted = tuple(255 - b for b in bytes8)
        image_page("large-jpeg-adobe0-decode-" + key, out, jpeg(inverted, 320, 240, 0),
                   extra=b"/Filter /DCTDecode /Decode [1 0 1 0 1 0 1 0]", flate=False, size=large)
        # Photoshop's way: inverted values under an Adobe marker, undone by the Decode.
        image_page("jpeg-adobe0-decode-" + key, out, jpeg(inverted, 16, 8, 0),
                   extra=b"/Filter /DCTDecode /Decode [1 0 1 0 1 0 1 0]", flate=False)
        image_page("jpeg-adobe2-decode-" + key, out, jpeg(ycck(*inverted), 16, 8, 2),
                   extra=b"/Filter /DCTDecode /Decode [1 0 1 0 1 0 1 0]", flate=False)
        # The same inverted values and no Decode: the peers' reading of the marker shows.
        image_page("jpeg-adobe0-" + key, out, jpeg(inverted, 16, 8, 0), extra=b"/Filter /DCTDecode", flate=False)
        image_page("jpeg-adobe0-plain-" + key, out, jpeg(bytes8, 16, 8, 0), extra=b"/Filter /DCTDecode",
                   flate=False)
        image_page("jpeg-plain-" + key, out, jpeg(bytes8, 16, 8), extra=b"/Filter /DCTDecode", flate=False)
        image_page("jpeg-icc-adobe0-decode-" + key, out, jpeg(inverted, 16, 8, 0), b"[/ICCBased 6 0 R]",
                   extra=b"/Filter /DCTDecode /Decode [1 0 1 0 1 0 1 0]", flate=False,
                   more=[stream(read_profile(), b"/N 4 /Alternate /DeviceCMYK")])


def transparency(out):
    group = b"/Group << /S /Transparency /CS /DeviceCMYK /I true >>"
    for key in ("k", "rich"):
        black = inks(BLACKS[key])
        form = stream(black + b" k " + BLOCK, b"/Type /XObject /Subtype /Form /BBox [0 0 200 100] " + group)
        write(os.path.join(out, "group-cmyk-" + key + ".pdf"),
              page(b"/Fm0 Do", b"<< /XObject << /Fm0 5 0 R >> >>", [form]))
        # Cyan multiplied over the black stays black.
        form = stream(black + b" k " + BLOCK + b" /GS0 gs 1 0 0 0 k 60 10 80 80 re f",
                      b"/Type /XObject /Subtype /Form /BBox [0 0 200 100] /Resources << /ExtGState << /GS0 "
                      b"<< /BM /Multiply >> >> >> " + group)
        write(os.path.join(out, "multiply-cmyk-" + key + ".pdf"),
              page(b"/Fm0 Do", b"<< /XObject << /Fm0 5 0 R >> >>", [form]))
        write(os.path.join(out, "multiply-page-" + key + ".pdf"),
              page(black + b" k " + BLOCK + b" /GS0 gs 0.2 0.1 0 0 k 60 10 80 80 re f",
                   b"<< /ExtGState << /GS0 << /BM /Multiply >> >> >>", []))
        # A luminosity mask of white over the block: the black shows whole.
        mask = stream(b"1 g 0 0 200 100 re f", b"/Type /XObject /Subtype /Form /BBox [0 0 200 100] "
                      b"/Group << /S /Transparency /CS /DeviceGray >>")
        write(os.path.join(out, "smask-cmyk-" + key + ".pdf"),
              page(b"/GS0 gs " + black + b" k " + BLOCK,
                   b"<< /ExtGState << /GS0 << /SMask << /S /Luminosity /G 5 0 R >> >> >> >>", [mask]))
        write(os.path.join(out, "overprint-" + key + ".pdf"),
              page(b"1 0 0 0 k 60 10 80 80 re f /GS0 gs " + black + b" k " + BLOCK,
                   b"<< /ExtGState << /GS0 << /OP true /op true /OPM 1 >> >> >>", []))
        write(os.path.join(out, "opacity-" + key + ".pdf"),
              page(b"/GS0 gs " + black + b" k " + BLOCK, b"<< /ExtGState << /GS0 << /ca 0.999 >> >> >>", []))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for make in (device_fills, icc_fills, tint_fills, indexed_fills, images, transparency):
        make(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
