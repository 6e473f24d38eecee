#!/usr/bin/env python3
"""Compares `cosprobe fields FILE` with qpdf --json --json-key=acroform.

usage: fields_check.py COSPROBE FILE [PASSWORD]

qpdf lists one entry per widget of a terminal field. Each must appear in our
lines (matched by widget object) with the same full, partial, alternate and
mapping names, field type, flags, quadding, value, default value, page,
annotation flags and appearance state; and we list no widget qpdf does not.
Prints one line per mismatch and exits 1 when there is any.
"""
import json
import subprocess
import sys


def run(args):
    return subprocess.run(args, capture_output=True, text=True, errors="replace")


def main():
    probe, path = sys.argv[1], sys.argv[2]
    password = sys.argv[3] if len(sys.argv) > 3 else ""
    result = run([probe, "fields", path] + (["--password", password] if password else []))
    try:
        lines = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
    except ValueError as error:
        print("cosprobe wrote no JSON:", error, result.stdout[-300:])
        return 1
    if not lines or lines[-1].get("ok") is not True:
        print("cosprobe failed:", result.stdout[-500:], result.stderr[-500:])
        return 1
    ours = {line["widget"]: line for line in lines[:-1]}
    qpdf = run(["qpdf", "--json=2", "--json-key=acroform"]
               + (["--password=" + password] if password else []) + [path])
    if not qpdf.stdout.strip():
        print("qpdf gave nothing:", qpdf.stderr[-300:])
        return 1
    fields = json.loads(qpdf.stdout).get("acroform", {}).get("fields", [])
    problems = []
    seen = set()
    for field in fields:
        widget = int(field["annotation"]["object"].split()[0])
        seen.add(widget)
        line = ours.get(widget)
        if line is None:
            problems.append("widget %d (%s) missing" % (widget, field.get("fullname")))
            continue
        pairs = [("full", "fullname"), ("partial", "partialname"), ("alternate", "alternativename"),
                 ("mapping", "mappingname"), ("FT", "fieldtype"), ("Ff", "fieldflags"), ("Q", "quadding"),
                 ("V", "value"), ("DV", "defaultvalue"), ("page", "pageposfrom1")]
        if line["object"] != widget:
            # qpdf names the widget's own /T, which a kid widget has not.
            pairs = [pair for pair in pairs if pair[0] != "partial"]
        for mine, theirs in pairs:
            if line[mine] != field[theirs]:
                problems.append("widget %d %s: ours %r, qpdf %r" % (widget, mine, line[mine], field[theirs]))
        if line["F"] != field["annotation"]["annotationflags"]:
            problems.append("widget %d F: ours %r, qpdf %r" % (widget, line["F"],
                                                               field["annotation"]["annotationflags"]))
        if line["AS"] != field["annotation"]["appearancestate"]:
            problems.append("widget %d AS: ours %r, qpdf %r" % (widget, line["AS"],
                                                                field["annotation"]["appearancestate"]))
    for widget in ours:
        if widget not in seen:
            problems.append("widget %d listed by us only" % widget)
    for problem in problems:
        print(path + ": " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
