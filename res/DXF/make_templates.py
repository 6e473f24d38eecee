#!/usr/bin/python3
"""Makes the drawing templates Header, Header18 and Footer of this folder.

A page's drawing is Header (plain) or Header18 (coloured), the page's
entities, then Footer. The converter patches three places of the header by
their character positions, so this script puts them there:
  - "$HANDSEED" near 2600, its value (8 characters, right-aligned) ending 24
    characters after the name;
  - "$INSUNITS" near 4600, its value's digit 21 characters after the name;
  - "AcDbViewportTableRecord" at 8401 (Header18) or 8161 (Header), the view
    centre's x and y values starting 97 and 121 characters after it and the
    view height's 268 after it, each a field of 17 characters of zeros that
    a shorter number overwrites from its start.
Lines end in CR LF. The rest of the drawing (tables, blocks, objects) is
what ezdxf makes for a new R2000 drawing, with the layers the converter
names: B (page background), H (fills), P (lines), T (text).
Run: /usr/bin/python3 make_templates.py  (writes into its own folder)
"""
import io
import os
import sys

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))
KEEP = ["$ACADVER", "$ACADMAINTVER", "$DWGCODEPAGE", "$INSBASE", "$EXTMIN", "$EXTMAX", "$LIMMIN", "$LIMMAX",
        "$TEXTSTYLE", "$CLAYER", "$CELTYPE", "$CECOLOR", "$LUNITS", "$LUPREC", "$AUNITS", "$MEASUREMENT",
        "$LWDISPLAY", "$PDMODE", "$PDSIZE", "$PLINEWID"]
EOL = "\r\n"


def tags(text):
    lines = text.split("\n")
    return [(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def sections(all_tags):
    out, cur, name = {}, None, None
    order = []
    for i, (c, v) in enumerate(all_tags):
        if c.strip() == "0" and v == "SECTION":
            cur = []
            name = all_tags[i + 1][1]
            order.append(name)
        elif c.strip() == "0" and v == "ENDSEC":
            out[name] = cur
            cur = None
        elif cur is not None:
            cur.append((c, v))
    return order, out


def text_of(ts):
    return "".join(c + EOL + v + EOL for c, v in ts)


def pad_to(prefix, target):
    """999 comments that bring prefix up to target characters."""
    need = target - len(prefix)
    assert need >= 0, (len(prefix), target)
    out = ""
    while need > 0:
        # "999\r\n" + comment + "\r\n": 7 characters and the comment.
        if need < 7:
            raise ValueError("cannot pad %d" % need)
        body = min(need - 7, 200)
        if need - 7 - body in range(1, 7):
            body = need - 7 - 7
        out += "999" + EOL + "x" * body + EOL
        need -= 7 + body
    return out


def build(viewport_at):
    doc = ezdxf.new("R2000")
    for name in "BHPT":
        doc.layers.add(name)
    doc.header["$INSUNITS"] = 4
    doc.header["$MEASUREMENT"] = 1
    doc.header["$DWGCODEPAGE"] = "ANSI_1252"
    s = io.StringIO()
    doc.write(s)
    order, secs = sections(tags(s.getvalue()))
    # Header variables: name tag then its value tags.
    head = secs["HEADER"][1:]
    variables, cur = {}, None
    for c, v in head:
        if c.strip() == "9":
            cur = v
            variables[cur] = []
        else:
            variables[cur].append((c, v))
    out = text_of([("  0", "SECTION"), ("  2", "HEADER")])
    for name in KEEP[:3]:
        out += text_of([("  9", name)] + variables[name])
    out += pad_to(out, 2600)
    out += text_of([("  9", "$HANDSEED"), ("  5", "%8s" % "1FF")])
    for name in KEEP[3:]:
        if name in variables:
            out += text_of([("  9", name)] + variables[name])
    out += pad_to(out, 4600)
    out += text_of([("  9", "$INSUNITS"), (" 70", "%6s" % "4")])
    out += text_of([("  0", "ENDSEC")])
    out += text_of([("  0", "SECTION"), ("  2", "CLASSES")] + secs["CLASSES"][1:] + [("  0", "ENDSEC")])
    tables = secs["TABLES"][1:]
    anchor = tables.index(("100", "AcDbViewportTableRecord"))
    before = text_of([("  0", "SECTION"), ("  2", "TABLES")] + tables[:anchor]) + "100" + EOL
    out += pad_to(out + before, viewport_at) + before
    assert len(out) == viewport_at
    # The active viewport, its fields where the converter patches them.
    rest = tables[anchor + 1:]
    end = next(i for i, (c, v) in enumerate(rest) if c.strip() == "0")
    zeros = "0.000000000000000"
    record = "AcDbViewportTableRecord" + EOL
    record += text_of([("  2", "*Active"), (" 70", "0"), (" 10", "0.0"), (" 20", "0.0")])
    # Group 12's value at 97.
    record += "999" + EOL + "p" * (97 - len(record) - 7 - 5) + EOL
    record += " 12" + EOL
    assert len(record) == 97, len(record)
    record += zeros + EOL + " 22" + EOL
    assert len(record) == 121, len(record)
    record += zeros + EOL
    record += "999" + EOL + "q" * (268 - len(record) - 7 - 5) + EOL + " 40" + EOL
    assert len(record) == 268, len(record)
    record += "1" + zeros[1:] + EOL
    record += text_of([(" 11", "1.0"), (" 21", "1.0"), (" 13", "0.0"), (" 23", "0.0"), (" 14", "0.5"), (" 24", "0.5"), (" 15", "0.5"),
                       (" 25", "0.5"), (" 16", "0.0"), (" 26", "0.0"), (" 36", "1.0"), (" 17", "0.0"),
                       (" 27", "0.0"), (" 37", "0.0")])
    skip = {"2", "70", "10", "20", "11", "21", "12", "22", "13", "23", "14", "24", "15", "25", "16", "26", "36",
            "17", "27", "37", "40"}
    record += text_of([(c, v) for c, v in rest[:end] if c.strip() not in skip])
    out += record + text_of(rest[end:] + [("  0", "ENDSEC")])
    out += text_of([("  0", "SECTION"), ("  2", "BLOCKS")] + secs["BLOCKS"][1:] + [("  0", "ENDSEC")])
    out += text_of([("  0", "SECTION"), ("  2", "ENTITIES")])
    # The objects without ezdxf's own notes.
    objects = secs["OBJECTS"][1:]
    kept, i = [], 0
    drop = False
    while i < len(objects):
        c, v = objects[i]
        if c.strip() == "3" and v == "EZDXF_META":
            i += 2
            continue
        if c.strip() == "0":
            handle = objects[i + 1][1] if i + 1 < len(objects) else ""
            drop = v == "DICTIONARYVAR" or (v == "DICTIONARY" and handle == "2D")
        if not drop:
            kept.append((c, v))
        i += 1
    footer = text_of([("  0", "ENDSEC"), ("  0", "SECTION"), ("  2", "OBJECTS")] + kept +
                     [("  0", "ENDSEC"), ("  0", "EOF")])
    return out, footer


def main():
    plain, footer = build(8161)
    coloured, footer18 = build(8401)
    assert footer == footer18
    for name, text in (("Header", plain), ("Header18", coloured), ("Footer", footer)):
        with open(os.path.join(HERE, name), "w", newline="") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
