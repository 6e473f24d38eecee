#!/usr/bin/env python3
"""Prints the text a converted file holds, whatever its format (by its file
name's ending): plain text and CSV as they are, HTML without its markup, the
text elements of DOCX, PPTX, XLSX, ODT and ODS in document order, RTF with
its Unicode escapes decoded. Every element and line break ends in a line
break, so words of different cells, lines or runs never run together.

usage: converted_text.py FILE
"""
import html
import re
import sys
import zipfile

TEXT_PARTS = re.compile(r"(word/document|ppt/slides/slide\d+|xl/sharedStrings|xl/worksheets/sheet\d+|content)\.xml$")


def xml_text(data):
    data = re.sub(r"<(w:tab|text:tab|text:s)\b[^>]*/>", " ", data)
    data = re.sub(r"<a:br(\s[^>]*[^/])?>.*?</a:br>", "\n", data, flags=re.S)
    data = re.sub(r"<(w:br|a:br|text:line-break)\b[^>]*/>", "\n", data)
    data = re.sub(r"</(w:p|a:p|text:p|text:h|si|c|table:table-cell)>", "\n", data)
    return html.unescape(re.sub(r"<[^>]+>", "", data))


def rtf_text(data):
    data = re.sub(r"\\u(-?\d+) ?(\\'[0-9a-fA-F]{2}|\?)?", lambda m: chr(int(m.group(1)) % 65536), data)
    data = re.sub(r"\\(par|line|cell|row)\b", "\n", data)
    data = re.sub(r"\\tab\b ?", "\t", data)
    data = re.sub(r"\{\\\*[^{}]*\}|\\[a-z]+-?\d* ?|[{}]", "", data)
    return data


def main():
    path = sys.argv[1]
    if zipfile.is_zipfile(path):
        with zipfile.ZipFile(path) as z:
            text = "".join(xml_text(z.read(n).decode("utf-8")) for n in sorted(z.namelist()) if TEXT_PARTS.search(n))
    else:
        data = open(path, "rb").read().decode("utf-8", "replace").lstrip("\ufeff")
        if path.endswith((".html", ".htm")):
            data = re.sub(r"(?s)<(script|style)\b.*?</\1>", "", data)
            text = html.unescape(re.sub(r"<[^>]+>", "\n", data))
        elif path.endswith(".rtf"):
            text = rtf_text(data)
        else:
            text = data
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
