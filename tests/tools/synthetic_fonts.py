"""Small font programs made from scratch for font fixtures: TrueType (with the
cmap subtables and tables the caller picks), bare CFF (name-keyed, with a
built-in encoding), OpenType wrapping a CFF, and Type 1 (eexec-encrypted).

Every glyph is a bar code of its own: a base bar and one tall bar for each set
bit of the glyph's number, so a glyph drawn for another shows at once in a
pixel comparison. Glyph 0 (.notdef) is empty.
"""
import struct

UPM = 1000
ADVANCE = 600


def bars(number):
    """Rectangles (x0, y0, x1, y1) in font units of glyph `number`."""
    if number == 0:
        return []
    rects = [(40, 0, 560, 60)]
    for bit in range(7):
        if (number >> bit) & 1:
            x = 40 + bit * 74
            rects.append((x, 100, x + 60, 700))
    return rects


# ---------------------------------------------------------------- TrueType

def _checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def sfnt(tables, version=0x00010000):
    """An sfnt file of the tables {tag: bytes}, written in tag order."""
    tags = sorted(tables)
    n = len(tags)
    entry = 1
    while entry * 2 <= n:
        entry *= 2
    head = struct.pack(">IHHHH", version, n, entry * 16, entry.bit_length() - 1, n * 16 - entry * 16)
    offset = 12 + 16 * n
    directory = b""
    body = b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag.encode(), _checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return head + directory + body


def _glyf(number):
    rects = bars(number)
    if not rects:
        return b""
    ends, points = [], []
    for (x0, y0, x1, y1) in rects:
        points += [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
        ends.append(len(points) - 1)
    out = struct.pack(">hhhhh", len(rects), 40, 0, 560, max(r[3] for r in rects))
    out += b"".join(struct.pack(">H", e) for e in ends) + struct.pack(">H", 0)
    out += bytes([1]) * len(points)  # on-curve, two-byte x and y
    px = py = 0
    xs = ys = b""
    for (x, y) in points:
        xs += struct.pack(">h", x - px)
        ys += struct.pack(">h", y - py)
        px, py = x, y
    return out + xs + ys


def _cmap4(mapping):
    """Format 4 subtable of {code: glyph} (codes < 0x10000)."""
    codes = sorted(mapping)
    segments = [(c, c, mapping[c]) for c in codes] + [(0xFFFF, 0xFFFF, 0)]
    n = len(segments)
    ends = b"".join(struct.pack(">H", s[1]) for s in segments)
    starts = b"".join(struct.pack(">H", s[0]) for s in segments)
    deltas = b"".join(struct.pack(">H", (s[2] - s[0]) & 0xFFFF if s[0] != 0xFFFF else 1) for s in segments)
    ranges = b"\0\0" * n
    entry = 1
    while entry * 2 <= n:
        entry *= 2
    body = struct.pack(">HHHH", n * 2, entry * 2, entry.bit_length() - 1, n * 2 - entry * 2)
    body += ends + b"\0\0" + starts + deltas + ranges
    return struct.pack(">HHH", 4, 14 + len(body), 0) + body


def _cmap0(mapping):
    glyphs = bytes(mapping.get(c, 0) for c in range(256))
    return struct.pack(">HHH", 0, 262, 0) + glyphs


def cmap(subtables):
    """subtables: [(platform, encoding, {code: glyph})] in the order wanted."""
    head = struct.pack(">HH", 0, len(subtables))
    offset = 4 + 8 * len(subtables)
    records, body = b"", b""
    for (platform, encoding, mapping) in subtables:
        data = _cmap0(mapping) if platform == 1 else _cmap4(mapping)
        records += struct.pack(">HHI", platform, encoding, offset + len(body))
        body += data
    return head + records + body


def _name(family):
    strings = [(1, family), (2, "Regular"), (4, family), (6, family)]
    records, data = b"", b""
    for (nid, text) in strings:
        raw = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, nid, len(raw), len(data))
        data += raw
    return struct.pack(">HHH", 0, len(strings), 6 + 12 * len(strings)) + records + data


def _post(names):
    """Version 2 post table naming the glyphs; names[0] is .notdef."""
    out = struct.pack(">IihhIIIII", 0x00020000, 0, -100, 50, 0, 0, 0, 0, 0)
    out += struct.pack(">H", len(names))
    extra = b""
    for i, name in enumerate(names):
        if name == ".notdef":
            out += struct.pack(">H", 0)
        else:
            out += struct.pack(">H", 258 + i - 1)
            extra += bytes([len(name)]) + name.encode()
    return out + extra


def _common(glyphs, family, cff=False):
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, UPM, 0, 0,
                       0, 0, 600, 700, 0, 8, 2, 0 if cff else 1, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, ADVANCE, 0, 0, 600, 1, 0, 0,
                       0, 0, 0, 0, 0, glyphs)
    hmtx = struct.pack(">Hh", 0, 0) + b"".join(struct.pack(">Hh", ADVANCE, 40) for _ in range(glyphs - 1))
    os2 = struct.pack(">HhHHHhhhhhhhhhhh10sIIII4sHHHhhhHH", 1, 500, 400, 5, 0, 600, 600, 0, 0, 600, 600, 0,
                      0, 60, 300, 0, b"\0" * 10, 1, 0, 0, 0, b"TOVI", 0x40, 32, 0xFFFF, 800, -200, 0, 800, 200)
    os2 += struct.pack(">II", 1, 0)
    return {"head": head, "hhea": hhea, "hmtx": hmtx, "OS/2": os2, "name": _name(family)}


def truetype(glyphs, subtables, post_names=None, family="TestBars"):
    """A TrueType font of `glyphs` bar glyphs; a post table when post_names
    (one name per glyph) is given."""
    glyf, loca = b"", [0]
    for g in range(glyphs):
        glyf += _glyf(g)
        glyf += b"\0" * (-len(glyf) % 4)
        loca.append(len(glyf))
    tables = _common(glyphs, family)
    tables["glyf"] = glyf
    tables["loca"] = b"".join(struct.pack(">I", o) for o in loca)
    tables["maxp"] = struct.pack(">I14H", 0x00010000, glyphs, 32, 8, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)
    tables["cmap"] = cmap(subtables)
    if post_names is not None:
        tables["post"] = _post(post_names)
    else:
        tables["post"] = struct.pack(">IihhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    return sfnt(tables)


def truetype_without_post(glyphs, subtables, family="TestBars"):
    font = truetype(glyphs, subtables, None, family)
    return _drop_table(font, "post")


def _drop_table(font, drop):
    n = struct.unpack(">H", font[4:6])[0]
    tables = {}
    for i in range(n):
        tag, _, off, length = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
        if tag.decode() != drop:
            tables[tag.decode()] = font[off:off + length]
    return sfnt(tables, struct.unpack(">I", font[:4])[0])


# ---------------------------------------------------------------- CFF

def _cff_int(v):
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        v -= 108
        return bytes([(v >> 8) + 247, v & 0xFF])
    if -1131 <= v <= -108:
        v = -v - 108
        return bytes([(v >> 8) + 251, v & 0xFF])
    return b"\x1c" + struct.pack(">h", v)


def _dict_int5(v):
    return b"\x1d" + struct.pack(">i", v)


def _index(items):
    if not items:
        return b"\0\0"
    data = b"".join(items)
    offsets = [1]
    for item in items:
        offsets.append(offsets[-1] + len(item))
    size = 1 if offsets[-1] < 0x100 else 2 if offsets[-1] < 0x10000 else 4
    fmt = {1: ">B", 2: ">H", 4: ">I"}[size]
    return struct.pack(">HB", len(items), size) + b"".join(struct.pack(fmt, o) for o in offsets) + data


def _type2_charstring(number):
    out = _cff_int(ADVANCE)  # width, differs from nominal 0
    x = y = 0
    first = True
    for (x0, y0, x1, y1) in bars(number):
        out += _cff_int(x0 - x) + _cff_int(y0 - y) + (b"\x15" if not first else b"\x15")
        first = False
        out += _cff_int(x1 - x0) + b"\x06"  # hlineto
        out += _cff_int(y1 - y0) + b"\x07"  # vlineto
        out += _cff_int(x0 - x1) + b"\x06"
        x, y = x0, y1
    return out + b"\x0e"


STANDARD_STRINGS = {".notdef": 0, "space": 1, "A": 34, "B": 35, "C": 36, "D": 37, "E": 38, "a": 66, "b": 67,
                    "c": 68}


def cff(names, encoding=None, font_name="TestBars", width=ADVANCE):
    """A name-keyed CFF of glyphs named `names` (names[0] is .notdef); glyph i
    is bar code i. encoding: {code: glyph index} for a custom built-in
    encoding, else the standard encoding."""
    strings = []

    def sid(name):
        if name in STANDARD_STRINGS:
            return STANDARD_STRINGS[name]
        if name not in strings:
            strings.append(name)
        return 391 + strings.index(name)

    sids = [sid(n) for n in names[1:]]
    charstrings = _index([_type2_charstring(i) for i in range(len(names))])
    charset = b"\0" + b"".join(struct.pack(">H", s) for s in sids)
    enc = b""
    if encoding:
        # format 0 lists the codes of glyphs 1..n in order; a glyph without
        # a code gets code 0
        by_glyph = {g: c for c, g in encoding.items()}
        enc = bytes([0, len(names) - 1]) + bytes(by_glyph.get(g, 0) for g in range(1, len(names)))
    private = _cff_int(0) + b"\x14" + _cff_int(0) + b"\x15"  # defaultWidthX 0, nominalWidthX 0

    def top(charset_off, enc_off, cs_off, priv_off):
        d = _dict_int5(charset_off) + b"\x0f" + _dict_int5(cs_off) + b"\x11"
        if encoding:
            d += _dict_int5(enc_off) + b"\x10"
        d += _dict_int5(len(private)) + _dict_int5(priv_off) + b"\x12"
        return d

    header = b"\x01\x00\x04\x04"
    name_index = _index([font_name.encode()])
    dummy = _index([top(0, 0, 0, 0)])
    string_index = _index([s.encode() for s in strings])
    gsubrs = _index([])
    base = len(header) + len(name_index) + len(dummy) + len(string_index) + len(gsubrs)
    charset_off = base
    enc_off = charset_off + len(charset)
    cs_off = enc_off + len(enc)
    priv_off = cs_off + len(charstrings)
    top_index = _index([top(charset_off, enc_off, cs_off, priv_off)])
    return header + name_index + top_index + string_index + gsubrs + charset + enc + charstrings + private


def opentype_cff(names, subtables, family="TestBars"):
    tables = _common(len(names), family, cff=True)
    tables["CFF "] = cff(names, font_name=family)
    tables["maxp"] = struct.pack(">IH", 0x00005000, len(names))
    tables["cmap"] = cmap(subtables)
    tables["post"] = struct.pack(">IihhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    return sfnt(tables, 0x4F54544F)


# ---------------------------------------------------------------- Type 1

def _encrypt(data, r, skip=4):
    out = bytearray()
    for b in bytes(skip) + data:
        c = b ^ (r >> 8)
        r = ((c + r) * 52845 + 22719) & 0xFFFF
        out.append(c)
    return bytes(out)


def _t1_int(v):
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        v -= 108
        return bytes([(v >> 8) + 247, v & 0xFF])
    if -1131 <= v <= -108:
        v = -v - 108
        return bytes([(v >> 8) + 251, v & 0xFF])
    return b"\xff" + struct.pack(">i", v)


def _type1_charstring(number):
    out = _t1_int(0) + _t1_int(ADVANCE) + b"\x0d"  # hsbw
    x = y = 0
    for (x0, y0, x1, y1) in bars(number):
        out += _t1_int(x0 - x) + _t1_int(y0 - y) + b"\x15"
        out += _t1_int(x1 - x0) + b"\x06" + _t1_int(y1 - y0) + b"\x07" + _t1_int(x0 - x1) + b"\x06" + b"\x09"
        x, y = x0, y1
    return out + b"\x0e"


def type1(names, encoding, font_name="TestBars"):
    """A Type 1 program (cleartext, binary eexec part, trailer) of glyphs
    `names`, glyph i being bar code i, with the built-in encoding
    {code: name}. Returns (program, length1, length2, length3)."""
    enc = "".join("dup %d /%s put\n" % (c, n) for c, n in sorted(encoding.items()))
    clear = ("%!PS-AdobeFont-1.0: {0} 001.000\n"
             "11 dict begin\n/FontInfo 2 dict dup begin /FamilyName ({0}) readonly def end readonly def\n"
             "/FontName /{0} def\n/PaintType 0 def\n/FontType 1 def\n"
             "/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n"
             "/Encoding 256 array\n0 1 255 {{1 index exch /.notdef put}} for\n{1}readonly def\n"
             "/FontBBox {{0 0 600 700}} readonly def\ncurrentdict end\ncurrentfile eexec\n").format(font_name, enc)
    private = (b"dup /Private 8 dict dup begin\n/RD{string currentfile exch readstring pop}executeonly def\n"
               b"/ND{noaccess def}executeonly def\n/NP{noaccess put}executeonly def\n"
               b"/MinFeature{16 16} def\n/password 5839 def\n/lenIV 4 def\n/BlueValues [] def\n"
               b"/Subrs 0 array\nND\n")
    private += b"2 index /CharStrings %d dict dup begin\n" % len(names)
    for i, name in enumerate(names):
        cs = _encrypt(_type1_charstring(i), 4330)
        private += b"/%s %d RD " % (name.encode(), len(cs)) + cs + b" ND\n"
    private += b"end\nend\nreadonly put\nnoaccess put\ndup /FontName get exch definefont pop\nmark currentfile closefile\n"
    encrypted = _encrypt(private, 55665)
    trailer = (("0" * 64 + "\n") * 8 + "cleartomark\n").encode()
    program = clear.encode() + encrypted + trailer
    return program, len(clear), len(encrypted), len(trailer)
