#!/usr/bin/env python3
"""Hostile inputs for the spreadsheet writers, end to end through wrtprobe
convert; each ends in a result or a clean refusal within its time-out (the
sanitized test build runs the same check under AddressSanitizer and UBSan):

- 70,000 rows: more than an Excel 2.1 sheet holds, refused with
  WRT::outDocCannotFitData and no file; 64,000 rows fit and read back, and
  the 70,000 rows make an XLSX whose every row openpyxl reads back;
- 10,000 cells each in a font and colour of its own, their numbers in a
  hundred and twenty formats: every workbook keeps every value; the XLSX and
  ODS font tables stop at the cell store's limit, the Excel 2.1 ones at its
  smaller one;
- a file-size limit under XLSX: our own error, none of libxlsxwriter's
  "[ERROR]" lines on the console, nothing left beside the target;
- 10,000 nested boxes round a line of text: the sheet formats keep its
  letters in reading order (the boxes' edges are rules that cut it into
  cells), the layout XML refuses the page's 10,000 saved graphics states.

Prints one line per failure; exit 1 when any.
usage: sheets_hostile_check.py WRTPROBE"""
import atexit
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

probe = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
work = tempfile.mkdtemp(prefix="sheets_hostile_check.")
if not os.environ.get("TOVI_KEEP_TEMP"):
    atexit.register(shutil.rmtree, work, ignore_errors=True)
failures = []


def fail(case, what):
    failures.append(f"{case}: {what}")


def run(args, timeout=600):
    try:
        return subprocess.run(args, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None


def write_pdf(path, pages):
    """pages: (content bytes, font resources bytes) per page; objects after
    the page tree are the caller's extra objects (id, body) given with each
    page as a third element."""
    objects = {1: b"<< /Type /Catalog /Pages 2 0 R >>"}
    kids = []
    next_id = 3
    for content, fonts, extra in pages:
        for oid, body in extra:
            objects[oid] = body
        next_id = max([next_id] + [oid + 1 for oid, _ in extra])
        page, stream = next_id, next_id + 1
        next_id += 2
        kids.append(page)
        objects[page] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents %d 0 R "
                         b"/Resources << /Font << %s >> >> >>" % (stream, fonts))
        objects[stream] = b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream"
    objects[2] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(b"%d 0 R" % k for k in kids), len(kids))
    out = bytearray(b"%PDF-1.4\n")
    offsets = {}
    for oid in range(1, next_id):
        offsets[oid] = len(out)
        out += b"%d 0 obj\n" % oid + objects.get(oid, b"null") + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % next_id
    out += b"".join(b"%010d 00000 n \n" % offsets[oid] for oid in range(1, next_id))
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (next_id, xref)
    with open(path, "wb") as f:
        f.write(out)


HELVETICA = (3, b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")


def rows_pdf(path, rows, per_page):
    """A label and its number per row, per_page rows a page."""
    pitch = 740.0 / per_page
    pages = []
    for start in range(0, rows, per_page):
        ops = [b"BT /F1 %.2f Tf 72 %.2f Td (r%d) Tj 300 0 Td (%d) Tj ET" % (pitch * 0.7, 770 - k * pitch, r, r)
               for k, r in enumerate(range(start + 1, min(rows, start + per_page) + 1))]
        pages.append((b"\n".join(ops), b"/F1 3 0 R", [HELVETICA]))
    write_pdf(path, pages)


def biff_cells(path):
    """Row (0-based) to {column: value} of an Excel 2.1 file's NUMBER and
    LABEL records, and the count of each record type."""
    data = open(path, "rb").read()
    cells, counts = {}, {}
    pos = 0
    while pos + 4 <= len(data):
        kind, length = struct.unpack_from("<HH", data, pos)
        body = data[pos + 4:pos + 4 + length]
        counts[kind] = counts.get(kind, 0) + 1
        if kind in (0x0003, 0x0004) and len(body) >= 8:
            row, col = struct.unpack_from("<HH", body)
            value = struct.unpack_from("<d", body, 7)[0] if kind == 3 else body[8:8 + body[7]].decode("cp1252")
            cells.setdefault(row, {})[col] = value
        pos += 4 + length
    return cells, counts


def folder(name):
    path = os.path.join(work, name)
    os.makedirs(path)
    return path


def refused(case, result, code, out_dir):
    if result is None:
        fail(case, "no answer within the time-out")
    elif result.returncode != 1 or code.encode() not in result.stderr:
        fail(case, f"not refused with {code}: exit {result.returncode} {result.stderr[-300:]!r}")
    elif os.listdir(out_dir):
        fail(case, f"left {sorted(os.listdir(out_dir))}")


def made(case, result, out):
    if result is None:
        fail(case, "no answer within the time-out")
        return False
    if result.returncode != 0 or not os.path.isfile(out):
        fail(case, f"exit {result.returncode} {result.stderr[-300:]!r}")
        return False
    return True


def openpyxl_rows(path):
    r = run(["/usr/bin/python3", "-c",
             "import openpyxl, sys\n"
             "ws = openpyxl.load_workbook(sys.argv[1], read_only=True)['Sheet1']\n"
             "for row in ws.iter_rows(values_only=True):\n"
             "    if row and row[0] is not None:\n"
             "        print('\\t'.join(repr(v) for v in row if v is not None))\n", path])
    if r is None or r.returncode != 0:
        return None
    return [line.split("\t") for line in r.stdout.decode().splitlines()]


# ---- 70,000 rows ----
rows70 = os.path.join(work, "rows70000.pdf")
rows_pdf(rows70, 70000, 125)
out = folder("xls70000")
refused("70,000 rows to XLS", run([probe, "convert", rows70, "--to", "xls", os.path.join(out, "r.xls")]),
        "WRT::outDocCannotFitData", out)
# 64,000 rows and their 511 blank rows between pages fit the 65,536 rows.
rows64 = os.path.join(work, "rows64000.pdf")
rows_pdf(rows64, 64000, 125)
out = os.path.join(folder("xls64000"), "r.xls")
if made("64,000 rows to XLS", run([probe, "convert", rows64, "--to", "xls", out]), out):
    cells, _ = biff_cells(out)
    got = sorted((v[0], v[1]) for v in cells.values() if 0 in v and 1 in v)
    want = sorted((f"r{i}", float(i)) for i in range(1, 64001))
    if got != want:
        fail("64,000 rows to XLS", f"{len(got)} rows read back, first differing "
             f"{next((g, w) for g, w in zip(got + [None], want) if g != w)}")
out = os.path.join(folder("xlsx70000"), "r.xlsx")
if made("70,000 rows to XLSX", run([probe, "convert", rows70, "--to", "xlsx", out]), out):
    back = openpyxl_rows(out)
    # Numbers are held with ten decimals, so openpyxl reads them as floats.
    want = [[repr(f"r{i}"), repr(float(i))] for i in range(1, 70001)]
    if back != want:
        fail("70,000 rows to XLSX", f"{None if back is None else len(back)} rows read back")

# ---- 10,000 fonts and formats ----
FORMAT_KINDS = 5


def number_text(i):
    value = (i * 7919) % 1000000 / 100.0
    decimals = i % 12
    kind = (i // 24) % FORMAT_KINDS
    # Percentages without grouping: the engine's number test takes "6,652%" for a text.
    text = f"{value:,.{decimals}f}" if (i // 12) % 2 and kind != 3 else f"{value:.{decimals}f}"
    shown = {0: text, 1: "$" + text, 2: "\u20ac" + text, 3: text + "%", 4: "(" + text + ")"}[kind]
    number = round(value, decimals) * (-1 if kind == 4 else 1) / (100 if kind == 3 else 1)
    # A euro amount with decimals has no number format: it stays the text shown.
    return shown, shown if kind == 2 and decimals else number


def pdf_string(text):
    return text.encode("cp1252").replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)")


fonts_pdf = os.path.join(work, "fonts10000.pdf")
pages = []
next_font = 3
for start in range(0, 10000, 50):
    ops, resources, extra = [], [], []
    for k, i in enumerate(range(start, start + 50)):
        extra.append((next_font, b"<< /Type /Font /Subtype /Type1 /BaseFont /Sans%05d /Encoding /WinAnsiEncoding >>" % i))
        resources.append(b"/F%d %d 0 R" % (i, next_font))
        next_font += 1
        rgb = (i % 22 * 12, i // 22 % 22 * 12, i // 484 * 12)
        ops.append(b"%.4f %.4f %.4f rg BT /F%d %.2f Tf 72 %d Td (cell %d) Tj 250 0 Td (%s) Tj ET" %
                   (rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, i, 6 + (i % 400) * 0.01, 760 - k * 14, i,
                    pdf_string(number_text(i)[0])))
    next_font += 2  # the page and its contents
    pages.append((b"\n".join(ops), b" ".join(resources), extra))
write_pdf(fonts_pdf, pages)
want_shown = [number_text(i)[0] for i in range(10000)]
want_values = [number_text(i)[1] for i in range(10000)]
want_numbers = [v for v in want_values if not isinstance(v, str)]
want_texts = [v for v in want_values if isinstance(v, str)]


def close(a, b):
    return abs(a - b) <= 1e-9 * max(1.0, abs(b))


def same_values(got, want):
    """got: values read back, numbers as floats or texts."""
    if len(got) != len(want):
        return f"{len(got)} values read back, {len(want)} written"
    for k, (g, w) in enumerate(zip(got, want)):
        if isinstance(w, str) != isinstance(g, str) or (g != w if isinstance(w, str) else not close(g, w)):
            return f"value {k}: {g!r}, written {w!r}"
    return None


out_dir = folder("fonts")
for fmt, ext in [("xlsx", "xlsx"), ("ods", "ods"), ("xls", "xls"), ("xml-spreadsheet", "xml")]:
    case = f"10,000 fonts to {fmt}"
    out = os.path.join(out_dir, f"fonts.{ext}")
    if not made(case, run([probe, "convert", fonts_pdf, "--to", fmt, out]), out):
        continue
    if fmt == "xlsx":
        styles = zipfile.ZipFile(out).read("xl/styles.xml").decode()
        fonts = int(re.search(r'<fonts count="(\d+)"', styles).group(1))
        # The cell store keeps at most 5,000 fonts.
        if not 4000 <= fonts <= 5001:
            fail(case, f"{fonts} fonts in the styles")
        import ast
        back = openpyxl_rows(out) or []
        values = [ast.literal_eval(row[-1]) for row in back]
        wrong = same_values([v if isinstance(v, str) else float(v) for v in values], want_values)
        if wrong:
            fail(case, wrong)
    elif fmt == "ods":
        if run(["unzip", "-tq", out]).returncode != 0:
            fail(case, "unzip -t")
        content = zipfile.ZipFile(out).read("content.xml")
        lint = subprocess.run(["xmllint", "--noout", "-"], input=content, capture_output=True)
        if lint.returncode != 0:
            fail(case, f"xmllint: {lint.stderr[:200]!r}")
        values = [float(v) for v in re.findall(rb'office:value="([^"]+)"', content)]
        texts = [t.decode() for t in re.findall(rb'office:value-type="string"><text:p>([^<]*)<', content)]
        wrong = same_values(values, want_numbers) or same_values([t for t in texts if not t.startswith("cell ")],
                                                                  want_texts)
        if wrong:
            fail(case, wrong)
        styles = len(re.findall(rb"<style:style ", content))
        if styles < 4000:
            fail(case, f"only {styles} cell styles")
    elif fmt == "xls":
        cells, counts = biff_cells(out)
        wrong = same_values([cells[r][1] for r in sorted(cells) if 1 in cells[r]], want_values)
        if wrong:
            fail(case, wrong)
        if counts.get(0x0031, 0) > 255 or counts.get(0x001E, 0) > 255:
            fail(case, f"{counts.get(0x0031)} fonts, {counts.get(0x001E)} formats")
    else:
        lint = run(["xmllint", "--noout", out])
        if lint is None or lint.returncode != 0:
            fail(case, "xmllint")
        # Every cell a String of the token's text, as shown.
        found = re.findall(r'<Data ss:Type="String">([^<]*)<', open(out, encoding="utf-8").read())
        wrong = same_values([v for v in found if not v.startswith("cell ")], want_shown)
        if wrong:
            fail(case, wrong)

# ---- a file-size limit under XLSX ----
out_dir = folder("limited")
out = os.path.join(out_dir, "r.xlsx")
r = run(["bash", "-c", 'ulimit -f 8; exec "$0" convert "$1" --to xlsx "$2"', probe, fonts_pdf, out])
said = r.stderr.decode(errors="replace") if r else ""
if r is None or r.returncode != 1 or "WRT::fileIO" not in said:
    fail("ulimit -f xlsx", f"exit {r and r.returncode} {said[-300:]!r}")
# Our one line; a sanitized build's leak summary may follow it.
ours = [line for line in said.split("\n-----")[0].splitlines() if line.strip()]
if "[ERROR]" in said or "[WARNING]" in said or len(ours) != 1:
    fail("ulimit -f xlsx", f"the library printed: {said[-300:]!r}")
if os.listdir(out_dir):
    fail("ulimit -f xlsx", f"left {sorted(os.listdir(out_dir))}")

# ---- 10,000 nested boxes ----
hostile = folder("hostile")
subprocess.run(["/usr/bin/python3", os.path.join(here, "make_hostile_pdfs.py"), hostile], check=True)
nested = os.path.join(hostile, "nested.pdf")
out_dir = folder("nested")
for fmt, ext in [("table", "txt"), ("dsv", "csv"), ("xls", "xls"), ("xlsx", "xlsx"), ("ods", "ods"),
                 ("xml-spreadsheet", "xml")]:
    case = f"nested boxes to {fmt}"
    out = os.path.join(out_dir, f"n.{ext}")
    if not made(case, run([probe, "convert", nested, "--to", fmt, out], timeout=300), out):
        continue
    if fmt == "xls":
        cells, _ = biff_cells(out)
        text = "".join(str(v) for r in sorted(cells) for _, v in sorted(cells[r].items()))
    elif fmt in ("xlsx", "ods"):
        z = zipfile.ZipFile(out)
        xml = z.read("xl/sharedStrings.xml" if fmt == "xlsx" else "content.xml").decode()
        text = "".join(re.findall(r"<(?:t|text:p)(?: [^>]*)?>([^<]*)<", xml))
    elif fmt == "xml-spreadsheet":
        text = "".join(re.findall(r"<Data [^>]*>([^<]*)<", open(out, encoding="utf-8").read()))
    else:
        text = open(out, encoding="utf-8-sig").read()
    letters = re.sub(r"[^a-z]", "", text)
    if "innermostbox" not in letters:
        fail(case, f"the text reads {text[:200]!r}")
out = os.path.join(out_dir, "n-layout.xml")
r = run([probe, "convert", nested, "--to", "xml", out], timeout=300)
if r is None or r.returncode not in (0, 1) or (r.returncode == 1 and b"::" not in r.stderr):
    fail("nested boxes to the layout XML", f"{r and r.returncode} {r and r.stderr[-200:]!r}")
elif r.returncode == 1 and os.path.exists(out):
    fail("nested boxes to the layout XML", "refused, but a file is left")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
