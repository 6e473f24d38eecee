#!/usr/bin/python3
"""Converts pages of a PDF with wrtprobe to the document formats and checks
each result with independent readers: Python's zipfile and xmllint on every
package part, relationship targets, python-docx, odfpy, unrtf, tidy. Prints
one JSON line per format: {"format", "errors": [...], "similarity", "files"}.
The similarity compares the text a reader finds with pdftotext of the same
pages, white space ignored (difflib ratio, 1.0 = same characters in order).

usage: doc_writers_check.py WRTPROBE PDF OUTDIR [--pages A-B] [--formats f,g]
"""
import difflib
import json
import os
import re
import subprocess
import sys
import zipfile
import xml.etree.ElementTree as ET

FORMATS = ["rtf", "rtf-exact", "docx", "docx-exact", "odt", "pptx", "html", "dxf"]
EXT = {"rtf": "rtf", "rtf-exact": "rtf", "docx": "docx", "docx-exact": "docx", "odt": "odt", "pptx": "pptx", "html": "html", "dxf": "dxf"}


def squeeze(text):
    return re.sub(r"\s+", "", text)


def similarity(a, b):
    a, b = squeeze(a), squeeze(b)
    if not a and not b:
        return 1.0
    return difflib.SequenceMatcher(None, a, b, autojunk=False).ratio()


def xmllint(data):
    p = subprocess.run(["xmllint", "--noout", "-"], input=data, capture_output=True)
    return p.returncode == 0, p.stderr.decode(errors="replace")[:300]


def check_package(path, errors):
    with zipfile.ZipFile(path) as z:
        bad = z.testzip()
        if bad is not None:
            errors.append("zip: bad entry " + bad)
        names = z.namelist()
        for n in names:
            if n.endswith(".xml") or n.endswith(".rels"):
                ok, msg = xmllint(z.read(n))
                if not ok:
                    errors.append("xmllint %s: %s" % (n, msg))
            if n.endswith(".rels"):
                base = os.path.dirname(os.path.dirname(n))
                for rel in ET.fromstring(z.read(n)):
                    if rel.get("TargetMode") == "External":
                        if not re.match(r"^https?://", rel.get("Target", "")):
                            errors.append("external target not http(s): " + rel.get("Target", ""))
                        continue
                    target = os.path.normpath(os.path.join(base, rel.get("Target"))).lstrip("/")
                    if target not in names:
                        errors.append("%s: missing target %s" % (n, target))
        return z, names


def docx_text(path, errors):
    check_package(path, errors)
    import docx
    docx.Document(path)  # python-docx must open it
    # python-docx leaves out the text of links: the runs are read in body
    # order from the part itself.
    w = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
    with zipfile.ZipFile(path) as z:
        body = ET.fromstring(z.read("word/document.xml"))
    return "\n".join("".join(t.text or "" for t in p.iter(w + "t")) for p in body.iter(w + "p"))


def pptx_text(path, errors):
    check_package(path, errors)
    a = "{http://schemas.openxmlformats.org/drawingml/2006/main}"
    p = "{http://schemas.openxmlformats.org/presentationml/2006/main}"
    parts = []
    with zipfile.ZipFile(path) as z:
        pres = ET.fromstring(z.read("ppt/presentation.xml"))
        size = pres.find(p + "sldSz")
        if not (914400 <= int(size.get("cx")) <= 51206400 and 914400 <= int(size.get("cy")) <= 51206400):
            errors.append("slide size out of range")
        count = len(pres.find(p + "sldIdLst"))
        for i in range(1, count + 1):
            slide = ET.fromstring(z.read("ppt/slides/slide%d.xml" % i))
            ids = [e.get("id") for e in slide.iter(p + "cNvPr")]
            if len(ids) != len(set(ids)):
                errors.append("slide %d: ids repeat" % i)
            for r in slide.iter(a + "rPr"):
                if int(r.get("sz", "1800")) < 100:
                    errors.append("slide %d: sz below 100" % i)
            parts += ["".join(t.text or "" for t in para.iter(a + "t")) for para in slide.iter(a + "p")]
    return "\n".join(parts)


def odt_text(path, errors):
    z, names = check_package(path, errors)
    with zipfile.ZipFile(path) as z:
        if names[0] != "mimetype" or z.getinfo("mimetype").compress_type != zipfile.ZIP_STORED:
            errors.append("mimetype is not the first, stored entry")
        manifest = ET.fromstring(z.read("META-INF/manifest.xml"))
        ns = "{urn:oasis:names:tc:opendocument:xmlns:manifest:1.0}"
        # Folders need no entry of their own in the archive.
        listed = {e.get(ns + "full-path") for e in manifest if not e.get(ns + "full-path").endswith("/")}
        stored = set(names) - {"mimetype", "META-INF/manifest.xml"}
        if listed != stored:
            errors.append("manifest lists %s, package holds %s" % (sorted(listed), sorted(stored)))
    from odf import opendocument, teletype, text
    doc = opendocument.load(path)
    return "\n".join(teletype.extractText(p) for p in doc.getElementsByType(text.P))


def rtf_text(path, errors):
    p = subprocess.run(["unrtf", "--text", path], capture_output=True)
    if p.returncode != 0:
        errors.append("unrtf failed: " + p.stderr.decode(errors="replace")[:200])
    out = p.stdout.decode("utf-8", errors="replace")
    # unrtf's own banner lines start with "###".
    return "\n".join(l for l in out.splitlines() if not l.startswith(("###", "AUTHOR:")) and l != "-----------------")


def html_text(path, errors):
    p = subprocess.run(["tidy", "-q", "-e", path], capture_output=True)
    if p.returncode >= 2:
        errors.append("tidy: " + p.stderr.decode(errors="replace")[:300])
    data = open(path, encoding="utf-8").read()
    import html
    body = data[data.find("<body>"):]
    return html.unescape(re.sub(r"<[^>]*>", "", body))


def dxf_text(files, errors):
    import ezdxf
    parts = []
    for f in files:
        doc = ezdxf.readfile(f)
        auditor = doc.audit()
        for e in auditor.errors:
            errors.append("%s: ezdxf audit: %s" % (os.path.basename(f), e))
        parts += [e.plain_text() for e in doc.modelspace().query("MTEXT")]
    return "\n".join(parts)


READERS = {"docx": docx_text, "pptx": pptx_text, "odt": odt_text, "rtf": rtf_text, "html": html_text}


def main():
    args = sys.argv[1:]
    probe, pdf, outdir = args[:3]
    pages = None
    formats = FORMATS
    rest = args[3:]
    while rest:
        if rest[0] == "--pages":
            pages = rest[1]
        elif rest[0] == "--formats":
            formats = rest[1].split(",")
        rest = rest[2:]
    os.makedirs(outdir, exist_ok=True)
    cmd = ["pdftotext", "-enc", "UTF-8"]
    if pages:
        a, b = pages.split("-")
        cmd += ["-f", a, "-l", b]
    source = subprocess.run(cmd + [pdf, "-"], capture_output=True).stdout.decode("utf-8", errors="replace")
    for f in formats:
        out = os.path.join(outdir, "out-%s.%s" % (f, EXT[f]))
        conv = [probe, "convert", pdf, "--to", f, "--out", out] + (["--pages", pages] if pages else [])
        p = subprocess.run(conv, capture_output=True, timeout=600)
        result = {"format": f, "errors": [], "similarity": 0.0, "files": p.stdout.decode().split()}
        if p.returncode != 0:
            result["errors"].append("convert: %d %s" % (p.returncode, p.stderr.decode(errors="replace")))
        else:
            try:
                got = (dxf_text(result["files"], result["errors"]) if f == "dxf" else
                       READERS[EXT[f]](out, result["errors"]))
                result["similarity"] = round(similarity(got, source), 4)
            except Exception as e:  # a reader that cannot open the file is the finding
                result["errors"].append("reader: %r" % e)
        print(json.dumps(result), flush=True)


if __name__ == "__main__":
    main()
