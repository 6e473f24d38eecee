#!/usr/bin/env python3
"""Copy as table and delimiter-separated files from a table PDF made here:
rows of typed cells set in Helvetica at fixed columns, over one or more pages.
wrtprobe convert --to table must give the tab-separated rows (Python's csv
reads them back cell for cell); --to dsv a UTF-8 file with a byte-order mark
whose comma-separated rows read back the same; an existing target and an
aborted conversion leave the disk as it was. Prints one line per failure and
exits 1 when any check failed."""
import atexit
import shutil
import csv
import io
import os
import re
import subprocess
import sys
import tempfile
import zipfile

probe = sys.argv[1]
work = tempfile.mkdtemp(prefix="sheets_check.")
if not os.environ.get("TOVI_KEEP_TEMP"):
    # Each run writes tens of megabytes; set TOVI_KEEP_TEMP to look at them after a failure.
    atexit.register(shutil.rmtree, work, ignore_errors=True)
failures = []

ROWS = [
    ["Name", "Code", "Amount", "Share"],
    ["caf\u00e9 & < >", "007", "1,234", "12.5%"],
    ["Widget", "A-1", "1,234.5678", "0.5"],
    ["Refund", "B7", "(45)", "$1,234.50"],
    ["=cmd|' /C calc'!A0", "@x", "+SUM(A1)", "-x"],
]
COLUMNS = [72, 200, 300, 420]


def pdf_text(s):
    out = b""
    for ch in s:
        code = ord(ch)
        if ch in "()\\":
            out += b"\\" + ch.encode()
        elif code < 128:
            out += bytes([code])
        else:
            out += b"\\%03o" % ch.encode("cp1252")[0]
    return out


def make_pdf(path, pages):
    objects = []
    kids = []
    font_id = 3
    contents = []
    for rows in pages:
        stream = b""
        y = 720
        for row in rows:
            for x, cell in zip(COLUMNS, row):
                stream += b"BT /F1 10 Tf %d %d Td (%s) Tj ET\n" % (x, y, pdf_text(cell))
            y -= 18
        contents.append(stream)
    n_pages = len(pages)
    # 1 catalog, 2 pages, 3 font, then page/content pairs.
    objs = {1: b"<< /Type /Catalog /Pages 2 0 R >>",
            3: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"}
    for i, stream in enumerate(contents):
        page_id, content_id = 4 + 2 * i, 5 + 2 * i
        kids.append(b"%d 0 R" % page_id)
        objs[page_id] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >>"
                         b" /Contents %d 0 R >>" % content_id)
        objs[content_id] = b"<< /Length %d >>\nstream\n%s\nendstream" % (len(stream), stream)
    objs[2] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), n_pages)
    out = b"%PDF-1.4\n"
    offsets = {}
    for k in sorted(objs):
        offsets[k] = len(out)
        out += b"%d 0 obj\n%s\nendobj\n" % (k, objs[k])
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objs) + 1)
    for k in sorted(objs):
        out += b"%010d 00000 n \n" % offsets[k]
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objs) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def expected(rows):
    # Delimited text carries each cell's text as it stands, whatever it begins with.
    return [list(row) for row in rows]


def run(args, **kw):
    return subprocess.run([probe, *args], capture_output=True, timeout=120, **kw)


def fail(case, message):
    failures.append(f"{case}: {message}")


pdf = os.path.join(work, "table.pdf")
make_pdf(pdf, [ROWS, ROWS[1:]])

# Copy as table: tab-separated, no byte-order mark.
r = run(["convert", pdf, "--to", "table"])
if r.returncode != 0:
    fail("table", f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    text = r.stdout.decode("utf-8")
    if text.startswith("\ufeff"):
        fail("table", "byte-order mark in the clipboard text")
    rows = [row for row in csv.reader(io.StringIO(text), delimiter="\t") if any(row)]
    want = expected(ROWS) + expected(ROWS[1:])
    if rows != want:
        fail("table", f"rows differ:\n got {rows}\nwant {want}")

# A file: comma-separated, byte-order mark, numbers' grouping commas dropped.
out = os.path.join(work, "table.csv")
r = run(["convert", pdf, "--to", "dsv", out, "--pages", "1-1"])
if r.returncode != 0:
    fail("dsv", f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    data = open(out, "rb").read()
    if not data.startswith(b"\xef\xbb\xbf"):
        fail("dsv", "no byte-order mark")
    rows = [row for row in csv.reader(io.StringIO(data[3:].decode("utf-8"))) if any(row)]
    want = expected(ROWS)
    for row in want:
        for i, cell in enumerate(row):
            if cell in ("1,234", "1,234.5678", "$1,234.50"):
                row[i] = cell.replace(",", "")
    if rows != want:
        fail("dsv", f"rows differ:\n got {rows}\nwant {want}")

# Existing target: a cancelled conversion leaves it as it was, a finished one
# replaces it whole, nothing stays beside it; an abort leaves nothing.
before = open(out, "rb").read()
open(out, "wb").write(b"old")
r = run(["convert", pdf, "--to", "dsv", out, "--abort-after", "1"])
if r.returncode != 1 or open(out, "rb").read() != b"old":
    fail("existing target", f"cancel changed it: {r.returncode} {r.stderr!r}")
r = run(["convert", pdf, "--to", "dsv", out, "--pages", "1-1"])
if r.returncode != 0 or open(out, "rb").read() != before:
    fail("existing target", f"not replaced: {r.returncode} {r.stderr!r}")
if [n for n in os.listdir(os.path.dirname(out)) if n.endswith(".part")]:
    fail("existing target", "a file stays beside it")
aborted = os.path.join(work, "aborted.csv")
r = run(["convert", pdf, "--to", "dsv", aborted, "--abort-after", "1"])
if r.returncode != 1 or b"aborted" not in r.stderr:
    fail("abort", f"not aborted: {r.returncode} {r.stderr!r}")
if sorted(os.listdir(work)) != ["table.csv", "table.pdf"]:
    fail("abort", f"files left: {sorted(os.listdir(work))}")

# Options: a semicolon delimiter and empty rows between pages.
r = run(["convert", pdf, "--to", "table", "--set", "NumOfRowsBetweenPagesExcel=2"])
if r.returncode == 0:
    lines = r.stdout.decode("utf-8").split("\n")
    if len(lines) != len(ROWS) + 2 + len(ROWS) - 1 or lines[len(ROWS)] != "" or lines[len(ROWS) + 1] != "":
        fail("rows between pages", f"{lines}")
else:
    fail("rows between pages", r.stderr.decode(errors="replace"))

# XLSX: typed cells as openpyxl reads them.
try:
    import openpyxl
except ImportError:
    openpyxl = None
    fail("xlsx", "python3-openpyxl missing")
if openpyxl:
    xlsx = os.path.join(work, "table.xlsx")
    r = run(["convert", pdf, "--to", "xlsx", xlsx, "--pages", "1-1"])
    if r.returncode != 0:
        fail("xlsx", f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
    else:
        book = openpyxl.load_workbook(xlsx)
        if book.sheetnames != ["Sheet1", "Sheet2", "Sheet3"]:
            fail("xlsx", f"sheets {book.sheetnames}")
        sheet = book["Sheet1"]
        got = {}
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    got[cell.value if isinstance(cell.value, str) else repr(cell.value)] = cell.number_format
        # Text cells carry no number format of their own; numbers are held
        # with ten decimals, so openpyxl reads them as floats.
        want = {"café & < >": "General", "007": "General", "Name": "General", repr(1234.0): "#,##0", repr(0.125): "0.0%",
                repr(1234.5678): "#,##0.0000", repr(0.5): "0.0", repr(1234.5): "[$$-809]#,##0.00"}
        for value, fmt in want.items():
            if value not in got:
                fail("xlsx", f"{value} missing: {sorted(got)}")
            elif got[value] != fmt:
                fail("xlsx", f"{value} has format {got[value]}, want {fmt}")
    open(xlsx, "wb").write(b"old")
    r = run(["convert", pdf, "--to", "xlsx", xlsx])
    if r.returncode != 0 or not zipfile.is_zipfile(xlsx):
        fail("xlsx existing target", f"not replaced: {r.returncode} {r.stderr!r}")

# ODS: a stored "mimetype" first, a manifest naming exactly the entries, and
# typed cells as python3-odf reads them.
import zipfile
import xml.etree.ElementTree as ET
ods = os.path.join(work, "table.ods")
r = run(["convert", pdf, "--to", "ods", ods, "--pages", "1-1"])
if r.returncode != 0:
    fail("ods", f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    z = zipfile.ZipFile(ods)
    if z.testzip() is not None:
        fail("ods", "zip test failed")
    infos = z.infolist()
    if infos[0].filename != "mimetype" or infos[0].compress_type != 0 or \
            z.read("mimetype") != b"application/vnd.oasis.opendocument.spreadsheet":
        fail("ods", f"first entry {infos[0].filename} {infos[0].compress_type}")
    M = "{urn:oasis:names:tc:opendocument:xmlns:manifest:1.0}"
    listed = sorted(e.get(M + "full-path") for e in ET.fromstring(z.read("META-INF/manifest.xml")))
    stored = sorted(["/"] + [i.filename for i in infos if i.filename not in ("mimetype", "META-INF/manifest.xml")])
    if listed != stored:
        fail("ods manifest", f"{listed} != {stored}")
    try:
        from odf.opendocument import load
        from odf.table import Table, TableRow, TableCell
        from odf import teletype
        doc = load(ods)
        cells = {}
        for row in doc.getElementsByType(TableRow):
            for cell in row.getElementsByType(TableCell):
                kind = cell.getAttribute("valuetype")
                if kind:
                    text = teletype.extractText(cell)
                    cells[text if kind == "string" else float(cell.getAttribute("value"))] = kind
        want = {"caf\u00e9 & < >": "string", "007": "string", "Name": "string", 1234.0: "float", 0.125: "percentage",
                1234.5678: "float", 0.5: "float", 1234.5: "currency", -45.0: "float"}
        for value, kind in want.items():
            if cells.get(value) != kind:
                fail("ods", f"{value!r}: {cells.get(value)} (cells {cells})")
    except ImportError:
        fail("ods", "python3-odf missing")
    open(ods, "wb").write(b"old")
    r = run(["convert", pdf, "--to", "ods", ods])
    if r.returncode != 0 or not zipfile.is_zipfile(ods):
        fail("ods existing target", f"not replaced: {r.returncode} {r.stderr!r}")

# Dressed cells: a red 14-point Times-Bold word and blue and black amounts in
# euros. XLSX and ODS carry each token's font and colour (ODS at five sixths
# of the size, whole points); a euro amount with decimals has no number
# format and stays the text shown, symbol included, while whole euros are a
# currency number. Black stays the automatic colour.
dressed = os.path.join(work, "dressed.pdf")
content = (b"1 0 0 rg BT /F2 14 Tf 72 700 Td (Total) Tj ET\n"
           b"0 0 1 rg BT /F1 10 Tf 300 700 Td (\x801,234.50) Tj ET\n"
           b"0 0 0 rg BT /F1 10 Tf 72 680 Td (Net) Tj ET\n"
           b"0 0 0 rg BT /F1 10 Tf 300 680 Td (\x80100) Tj ET\n")
objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
           b"/Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> >>",
           b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
           b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
           b"<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold /Encoding /WinAnsiEncoding >>"]
data = bytearray(b"%PDF-1.4\n")
offsets = []
for k, body in enumerate(objects, 1):
    offsets.append(len(data))
    data += b"%d 0 obj\n" % k + body + b"\nendobj\n"
xref = len(data)
data += b"xref\n0 7\n0000000000 65535 f \n" + b"".join(b"%010d 00000 n \n" % o for o in offsets)
data += b"trailer\n<< /Size 7 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % xref
with open(dressed, "wb") as f:
    f.write(data)
if openpyxl:
    out = os.path.join(work, "dressed.xlsx")
    r = run(["convert", dressed, "--to", "xlsx", out])
    if r.returncode != 0:
        fail("dressed xlsx", f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
    else:
        got = [[(c.value, c.number_format, c.font.b, c.font.sz, c.font.color.rgb if c.font.color else None)
                for c in row if c.value is not None] for row in openpyxl.load_workbook(out)["Sheet1"].iter_rows()]
        got = [[(v, f, b, z, c if isinstance(c, str) else None) for v, f, b, z, c in row] for row in got if row]
        # The workbook's fonts carry size, colour and name; bold stays with the ODS side.
        want = [[("Total", "General", False, 13.0, "FFFF0000"), ("\u20ac1,234.50", "General", False, 10.0, "FF0000FF")],
                [("Net", "General", False, 10.0, None), (100, "\u20ac#,##0", False, 10.0, None)]]
        if got != want:
            fail("dressed xlsx", f"{got}")
out = os.path.join(work, "dressed.ods")
r = run(["convert", dressed, "--to", "ods", out])
if r.returncode != 0:
    fail("dressed ods", f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    content = zipfile.ZipFile(out).read("content.xml").decode()
    styles = dict(re.findall(r'<style:style style:name="(ce\d+)"[^>]*>\s*<style:text-properties ([^>]*)>', content))
    cells = re.findall(r'<table:table-cell table:style-name="(ce\d+)" office:value-type="(\w+)"'
                       r'(?: office:value="([^"]*)")?><text:p>([^<]*)<', content)
    seen = []
    for style, kind, value, text in cells:
        props = styles.get(style, "")
        size = re.search(r'fo:font-size="([^"]+)"', props)
        colour = re.search(r'fo:color="([^"]+)"', props)
        seen.append((text, kind, value, size and size.group(1), colour and colour.group(1), "bold" in props))
    want = [("Total", "string", "", "11pt", "#ff0000", True), ("\u20ac1,234.50", "string", "", "8pt", "#0000ff", False),
            ("Net", "string", "", "8pt", None, False), ("100", "float", "100", "8pt", None, False)]
    if seen != want:
        fail("dressed ods", f"{seen}")

# Dates: text unless DataAsTxt is off, then XLSX day numbers in the order
# DateFormat names; a text that is no date in that order stays text.
dates = os.path.join(work, "dates.pdf")
content = (b"BT /F1 10 Tf 72 700 Td (Due) Tj ET\nBT /F1 10 Tf 300 700 Td (12/25/2020) Tj ET\n"
           b"BT /F1 10 Tf 72 680 Td (Paid) Tj ET\nBT /F1 10 Tf 300 680 Td (01/02/2021) Tj ET\n")
objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
           b"/Resources << /Font << /F1 5 0 R >> >> >>",
           b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
           b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
data = bytearray(b"%PDF-1.4\n")
offsets = []
for k, body in enumerate(objects, 1):
    offsets.append(len(data))
    data += b"%d 0 obj\n" % k + body + b"\nendobj\n"
xref = len(data)
data += b"xref\n0 6\n0000000000 65535 f \n" + b"".join(b"%010d 00000 n \n" % o for o in offsets)
data += b"trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % xref
with open(dates, "wb") as f:
    f.write(data)
if openpyxl:
    import datetime
    for options, want in [([], ["12/25/2020", "01/02/2021"]),
                          (["DataAsTxt=false"], [(datetime.datetime(2020, 12, 25), "mm/dd/yyyy"),
                                                 (datetime.datetime(2021, 1, 2), "mm/dd/yyyy")]),
                          (["DataAsTxt=false", "DateFormat=british"],
                           ["12/25/2020", (datetime.datetime(2021, 2, 1), "dd/mm/yyyy")])]:
        out = os.path.join(work, "dates-%d.xlsx" % len(options))
        r = run(["convert", dates, "--to", "xlsx", out] + [a for o in options for a in ("--option", o)])
        if r.returncode != 0:
            fail("dates", f"{options}: exit {r.returncode}: {r.stderr.decode(errors='replace')}")
            continue
        sheet = openpyxl.load_workbook(out)["Sheet1"]
        got = [c.value if isinstance(c.value, str) else (c.value, c.number_format)
               for row in sheet.iter_rows() for c in row if c.value is not None and c.column > 1]
        if got != want:
            fail("dates", f"{options}: {got}")

# SpreadsheetML: well-formed, String cells whose ss:Index rises within a row.
xmlss = os.path.join(work, "table.xml")
r = run(["convert", pdf, "--to", "xml-spreadsheet", xmlss])
if r.returncode != 0:
    fail("xml-spreadsheet", f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    S = "{urn:schemas-microsoft-com:office:spreadsheet}"
    root = ET.parse(xmlss).getroot()
    texts = []
    for row in root.iter(S + "Row"):
        last = 0
        line = []
        for cell in row.findall(S + "Cell"):
            index = int(cell.get(S + "Index"))
            if index <= last:
                fail("xml-spreadsheet", f"ss:Index {index} after {last}")
            last = index
            data = cell.find(S + "Data")
            if data.get(S + "Type") != "String":
                fail("xml-spreadsheet", f"type {data.get(S + 'Type')}")
            line.append(data.text)
        if line:
            texts.append(line)
    want = [[c for c in row] for row in ROWS] + [[c for c in row] for row in ROWS[1:]]
    if texts != want:
        fail("xml-spreadsheet", f"rows differ:\n got {texts}\nwant {want}")
    before = open(xmlss, "rb").read()
    r = run(["convert", pdf, "--to", "xml-spreadsheet", xmlss, "--abort-after", "1"])
    if r.returncode != 1 or open(xmlss, "rb").read() != before:
        fail("xml-spreadsheet existing target", "replaced or not refused")
aborted = os.path.join(work, "aborted.xml")
r = run(["convert", pdf, "--to", "xml-spreadsheet", aborted, "--abort-after", "1"])
if r.returncode != 1 or os.path.exists(aborted) or any(".tmp" in f or "~" in f for f in os.listdir(work)):
    fail("xml-spreadsheet abort", f"{r.returncode} {sorted(os.listdir(work))}")

# Simple RTF: a table of the rows, an existing file replaced only by a
# complete one (an abort leaves it byte for byte), a page over 1,582 points
# refused before anything is written.
rtf = os.path.join(work, "simple.rtf")
open(rtf, "w").write("old")
r = run(["convert", pdf, "--to", "rtf-simple", "--out", rtf, "--abort-after", "1"])
if r.returncode != 1 or open(rtf).read() != "old":
    fail("rtf-simple abort", f"{r.returncode} {open(rtf).read()[:40]!r}")
r = run(["convert", pdf, "--to", "rtf-simple", "--out", rtf])
if r.returncode != 0:
    fail("rtf-simple", f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    # Characters below 255 stand as their own bytes (the ANSI code page).
    data = open(rtf, "rb").read().decode("latin-1")
    depth, i, closed_early = 0, 0, False
    while i < len(data):
        if data[i] == "\\":
            i += 2
            continue
        depth += {"{": 1, "}": -1}.get(data[i], 0)
        closed_early |= depth == 0 and i < len(data) - 2
        i += 1
    if not data.startswith("{\\rtf1") or not data.endswith("}\n") or depth != 0 or closed_early:
        fail("rtf-simple", "not one balanced group")
    if data.count("\\row}") != 2 * len(ROWS) - 1 or "caf\xe9" not in data:
        fail("rtf-simple", f"{data.count(chr(92) + 'row}')} rows")
    r = subprocess.run(["unrtf", "--text", rtf], capture_output=True)
    if r.returncode != 0 or "Widget" not in r.stdout.decode(errors="replace"):
        fail("rtf-simple", "unrtf cannot read it")
big = os.path.join(work, "wide.pdf")
make_pdf(big, [[["Wide"]]])
data = open(big, "rb").read().replace(b"/MediaBox [0 0 612 792]", b"/MediaBox [0 0 1583 792]")
open(big + ".raw", "wb").write(data)
# qpdf writes the cross-reference table again for the longer object.
subprocess.run(["qpdf", big + ".raw", big], capture_output=True)
os.remove(big + ".raw")
wide_rtf = os.path.join(work, "wide.rtf")
r = run(["convert", big, "--to", "rtf-simple", "--out", wide_rtf])
if (r.returncode != 1 or b"WRT::outDocCannotFitData" not in r.stderr or
                   os.path.exists(wide_rtf)):
    fail("rtf-simple wide page", f"{r.returncode} {r.stderr!r}")

# Layout XML: well formed, the rows as a table of blocks, a page picture in
# the folder beside it; names that would leave the folder refused.
layout = os.path.join(work, "layout.xml")
r = run(["convert", pdf, "--to", "xml", layout, "--option", "ResImageFormat=png"])
if r.returncode != 0:
    fail("xml", f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    root = ET.parse(layout).getroot()
    tables = root.findall(".//table")
    got = [[e.find("block/blockvalue").text for e in row.findall("entry")] for t in tables for row in t.iter("row")]
    if got != [list(r) for r in ROWS] + [list(r) for r in ROWS[1:]]:
        fail("xml", f"table rows {got}")
    words = [w.text for w in root.iter("word")]
    if "caf\u00e9" not in words or "&" not in words:
        fail("xml", f"words {words[:12]}")
    images = [i.text for i in root.iter("image")]
    # A background's reference begins with a dot and a backslash.
    if images != [".\\layout_files/background-1.png", ".\\layout_files/background-2.png"]:
        fail("xml", f"images {images}")
    for image in images:
        path = os.path.join(work, image[2:])
        r = subprocess.run(["identify", "-format", "%w %h %m", path], capture_output=True)
        if r.stdout != b"1275 1650 PNG":
            fail("xml picture", f"{path}: {r.stdout!r}")
    if root.find("metadata/created").text != "NA" or root.find("metadata/author").text != "NA":
        fail("xml metadata", ET.tostring(root.find("metadata")))
r = run(["convert", pdf, "--to", "xml", os.path.join(work, "other.xml"), "--option", "ResDirNamePostfix=/../x"])
if r.returncode != 1 or b"WRT::wrongParam" not in r.stderr or os.path.exists(os.path.join(work, "other.xml")):
    fail("xml postfix", f"{r.returncode} {r.stderr!r}")
aborted = os.path.join(work, "aborted_layout.xml")
r = run(["convert", pdf, "--to", "xml", aborted, "--abort-after", "1"])
if r.returncode != 1 or os.path.exists(aborted) or os.path.exists(os.path.join(work, "aborted_layout_files")):
    fail("xml abort", f"{r.returncode} {sorted(os.listdir(work))}")

# ODP: a package whose every XML part parses, the stored "mimetype" first and
# a manifest naming exactly its entries; one slide a page.
odp = os.path.join(work, "slides.odp")
r = run(["convert", pdf, "--to", "odp", odp])
if r.returncode != 0:
    fail("odp", f"exit {r.returncode}: {r.stderr.decode(errors='replace')}")
else:
    z = zipfile.ZipFile(odp)
    infos = z.infolist()
    if z.testzip() is not None or infos[0].filename != "mimetype" or infos[0].compress_type != 0:
        fail("odp", f"entries {[(i.filename, i.compress_type) for i in infos]}")
    for i in infos:
        if i.filename.endswith(".xml"):
            ET.fromstring(z.read(i.filename))
    M = "{urn:oasis:names:tc:opendocument:xmlns:manifest:1.0}"
    listed = sorted(e.get(M + "full-path") for e in ET.fromstring(z.read("META-INF/manifest.xml")))
    stored = sorted(["/"] + [i.filename for i in infos if i.filename not in ("mimetype", "META-INF/manifest.xml")])
    if listed != stored:
        fail("odp manifest", f"{listed} != {stored}")
    D = "{urn:oasis:names:tc:opendocument:xmlns:drawing:1.0}"
    content = ET.fromstring(z.read("content.xml"))
    slides = content.findall(f".//{D}page")
    text = " ".join("".join(f.itertext()) for f in content.iter(f"{D}frame"))
    if len(slides) != 2 or "caf\u00e9 & < >" not in text or "1,234.5678" not in text:
        fail("odp", f"{len(slides)} slides, text {text[:200]!r}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
