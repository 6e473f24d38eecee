#!/usr/bin/env python3
"""Real documentation pages beside mutool: page 1 (and a middle page) of the
PDF files under /usr/share/doc, drawn at 96 dpi by `cosprobe render` and
`mutool draw`, whole processes, interleaved round by round (the two take turns
at going first) so that the load of a shared machine falls on each alike.
Every figure is a ratio of medians, ours / mutool (below 1: we are faster), of
wall time and of processor time (user + system of the child).

  doc_pages_survey.py survey BIN_DIR [--files N] [--rounds R] [--no-middle]
                             [--list FILE] [--json OUT] [--before BIN_DIR]
  doc_pages_survey.py pixels BIN_DIR [--files N] [--more K] [--list FILE] [--jobs J]
                             [--dpi D] [--json OUT] [--keep DIR]
  doc_pages_survey.py pin BIN_DIR LIST OUT     SHA-256 of our page pictures
  doc_pages_survey.py check BIN_DIR LIST OUT   names every picture that moved

`pixels` draws page 1 and K more pages (spread over the file) of N files by
`cosprobe render --annots`, `pdftoppm` and `mutool draw` (72 dpi unless
told), J pages at a time (each page's programs one after another), and judges
ours with the pixel rule (BIN_DIR/pixeldiff) against the nearer peer and
against each peer, by the peers' own distance (a page the peers draw at
different sizes is not judged). --keep DIR keeps the three
pictures of every page where ours is far from both peers that agree.

--before draws every page with a second build too (the tree before a change,
its cosprobe beside a `res` folder as in a build), interleaved with the two
others, and gives after / before ratios as well.
LIST holds one "path page" a line (page 1 when left out); `survey --json`
writes the pages it drew, which serves as a list too. The documentation
packages (texlive-*-doc and the like) are no build dependency: without any PDF
under /usr/share/doc, or without mutool, the survey says so and ends with 0.
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

# TOVI_DOC_ROOT: another folder to look in (an empty one shows the skip).
DOC_ROOT = os.environ.get("TOVI_DOC_ROOT", "/usr/share/doc")


def find_pdfs():
    found = []
    for root, _dirs, files in os.walk(DOC_ROOT):
        for name in files:
            if name.lower().endswith(".pdf"):
                path = os.path.join(root, name)
                if os.path.isfile(path) and not os.path.islink(path):
                    found.append(path)
    return sorted(found)


def page_count(path):
    try:
        out = subprocess.run(["qpdf", "--show-npages", path], capture_output=True, text=True, timeout=60)
        return int(out.stdout.strip())
    except (OSError, ValueError, subprocess.TimeoutExpired):
        return 1


def run(args):
    """Wall and processor seconds of one whole process, and its exit status."""
    start = time.perf_counter()
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _pid, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    return wall, usage.ru_utime + usage.ru_stime, proc.returncode


def ours(bin_dir, path, page, out):
    return [os.path.join(bin_dir, "cosprobe"), "render", path, "--page", str(page), "--dpi", "96", "--out", out]


def mutool(path, page, out):
    return ["mutool", "draw", "-q", "-r", "96", "-o", out, path, str(page)]


def median(values):
    values = sorted(values)
    n = len(values)
    if n == 0:
        return 0.0
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def read_list(path):
    pages = []
    with open(path) as f:
        text = f.read()
    if text.lstrip().startswith("["):
        # the pages a `survey --json` drew, each with its path and page
        return [(row["path"], int(row.get("page", 1))) for row in json.loads(text)]
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.rsplit(" ", 1)
        if len(parts) == 2 and parts[1].isdigit():
            pages.append((parts[0], int(parts[1])))
        else:
            pages.append((line, 1))
    return pages


def choose_pages(count, middle):
    pdfs = find_pdfs()
    if not pdfs:
        return []
    step = max(1, len(pdfs) // count)
    chosen = pdfs[::step][:count]
    pages = []
    for path in chosen:
        pages.append((path, 1))
        if middle:
            n = page_count(path)
            if n >= 3:
                pages.append((path, (n + 1) // 2))
    return pages


def survey(bin_dir, args):
    files, rounds, middle, list_file, json_out, before = 200, 3, True, None, None, None
    i = 0
    while i < len(args):
        if args[i] == "--files":
            files = int(args[i + 1])
            i += 1
        elif args[i] == "--rounds":
            rounds = int(args[i + 1])
            i += 1
        elif args[i] == "--no-middle":
            middle = False
        elif args[i] == "--list":
            list_file = args[i + 1]
            i += 1
        elif args[i] == "--before":
            before = args[i + 1]
            i += 1
        elif args[i] == "--json":
            json_out = args[i + 1]
            i += 1
        else:
            sys.exit("unknown option " + args[i])
        i += 1
    if shutil.which("mutool") is None:
        print("mutool is not installed: nothing to compare with")
        return 0
    pages = read_list(list_file) if list_file else choose_pages(files, middle)
    if not pages:
        print("no PDF under %s (the documentation packages are not installed): nothing to draw" % DOC_ROOT)
        return 0
    scratch = tempfile.mkdtemp(prefix="tovi-docsurvey-")
    try:
        times = {p: {"ow": [], "oc": [], "mw": [], "mc": [], "bw": [], "bc": [], "fail": False} for p in pages}
        for r in range(rounds):
            for k, (path, page) in enumerate(pages):
                entry = times[(path, page)]
                runs = [("o", ours(bin_dir, path, page, scratch + "/o.ppm")),
                        ("m", mutool(path, page, scratch + "/m.ppm"))]
                if before:
                    runs.append(("b", ours(before, path, page, scratch + "/b.ppm")))
                # Each program goes first in turn.
                shift = (r + k) % len(runs)
                runs = runs[shift:] + runs[:shift]
                for who, cmd in runs:
                    wall, cpu, rc = run(cmd)
                    if rc != 0 and who == "o":
                        entry["fail"] = True
                    entry[who + "w"].append(wall)
                    entry[who + "c"].append(cpu)
            print("round %d of %d done" % (r + 1, rounds), file=sys.stderr)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    rows = []
    for (path, page), e in times.items():
        ow, mw, oc, mc = median(e["ow"]), median(e["mw"]), median(e["oc"]), median(e["mc"])
        rows.append({"path": path, "page": page, "ours_wall": ow, "mutool_wall": mw, "ours_cpu": oc,
                     "mutool_cpu": mc, "wall_ratio": ow / mw if mw else 0, "cpu_ratio": oc / mc if mc else 0,
                     "failed": e["fail"], "before_wall": median(e["bw"]), "before_cpu": median(e["bc"])})
    tot = {k: sum(r[k] for r in rows) for k in ("ours_wall", "mutool_wall", "ours_cpu", "mutool_cpu")}
    print("%d pages of %d files, %d rounds" % (len(rows), len({p for p, _ in pages}), rounds))
    print("together: wall %.2f s / %.2f s = %.3f, processor %.2f s / %.2f s = %.3f" %
          (tot["ours_wall"], tot["mutool_wall"], tot["ours_wall"] / tot["mutool_wall"], tot["ours_cpu"],
           tot["mutool_cpu"], tot["ours_cpu"] / tot["mutool_cpu"]))
    wr = sorted(r["wall_ratio"] for r in rows)
    cr = sorted(r["cpu_ratio"] for r in rows)
    print("median ratio: wall %.3f, processor %.3f; one page in twenty above: wall %.3f, processor %.3f" %
          (median(wr), median(cr), wr[int(len(wr) * 0.95)], cr[int(len(cr) * 0.95)]))
    print("within mutool's wall time: %d of %d" % (sum(1 for r in rows if r["wall_ratio"] <= 1), len(rows)))
    if before:
        bw = sum(r["before_wall"] for r in rows)
        bc = sum(r["before_cpu"] for r in rows)
        print("before, together: wall %.2f s (%.3f of mutool's), processor %.2f s (%.3f of mutool's)" %
              (bw, bw / tot["mutool_wall"], bc, bc / tot["mutool_cpu"]))
        print("after / before, together: wall %.3f, processor %.3f; median page: wall %.3f, processor %.3f" %
              (tot["ours_wall"] / bw, tot["ours_cpu"] / bc,
               median([r["ours_wall"] / r["before_wall"] for r in rows if r["before_wall"]]),
               median([r["ours_cpu"] / r["before_cpu"] for r in rows if r["before_cpu"]])))
    failed = [r for r in rows if r["failed"]]
    if failed:
        print("failed by us: " + ", ".join("%s:%d" % (r["path"], r["page"]) for r in failed))
    print("worst (processor ratio, wall ratio, ours ms, mutool ms%s):" % (", before ms" if before else ""))
    for r in sorted(rows, key=lambda r: -r["cpu_ratio"])[:25]:
        print("  %5.2f %5.2f %8.1f %8.1f%s  %s %d" % (r["cpu_ratio"], r["wall_ratio"], r["ours_cpu"] * 1000,
                                                  r["mutool_cpu"] * 1000,
                                                  " %8.1f" % (r["before_cpu"] * 1000) if before else "", r["path"],
                                                  r["page"]))
    if json_out:
        with open(json_out, "w") as f:
            json.dump(rows, f, indent=1)
    return 0


def ppm_to_png(ppm, png):
    """A binary PPM (as the three programs write it) as an RGB PNG to look at."""
    import struct
    import zlib
    with open(ppm, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6":
        return
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    rows = b"".join(b"\0" + pixels[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    with open(png, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def pixel_distance(pixeldiff, a, b):
    out = subprocess.run([pixeldiff, a, b], capture_output=True, text=True)
    if out.returncode != 0:
        return None
    return json.loads(out.stdout)


def near(mine, peers):
    """The renderer's rule: within the peers' own distance (plus a margin), or
    small on the page and in the ink."""
    if mine is None or not mine["sameSize"]:
        return False
    if mine["page"] <= peers["page"] + 0.5 and mine["ink"] <= peers["ink"] + 5:
        return True
    return mine["page"] < 1 and mine["ink"] < 5


def spread_pages(path, more):
    n = page_count(path)
    pages = [1]
    for k in range(1, more + 1):
        p = 1 + (n - 1) * k // more if more else 1
        if p not in pages and p <= n:
            pages.append(p)
    return pages


def judge_page(bin_dir, path, page, dpi, keep, index):
    scratch = tempfile.mkdtemp(prefix="tovi-docpix-")
    try:
        o, p, m = scratch + "/ours.ppm", scratch + "/poppler", scratch + "/mutool.ppm"
        row = {"path": path, "page": page}
        row["ours_rc"] = run([os.path.join(bin_dir, "cosprobe"), "render", path, "--page", str(page), "--dpi",
                              str(dpi), "--annots", "--format", "rgb", "--out", o])[2]
        row["poppler_rc"] = run(["pdftoppm", "-r", str(dpi), "-f", str(page), "-l", str(page), "-singlefile",
                                 path, p])[2]
        row["mutool_rc"] = run(["mutool", "draw", "-q", "-r", str(dpi), "-c", "rgb", "-o", m, path,
                                str(page)])[2]
        p += ".ppm"
        pixeldiff = os.path.join(bin_dir, "pixeldiff")
        have = {k: os.path.exists(f) for k, f in (("o", o), ("p", p), ("m", m))}
        row["peers"] = pixel_distance(pixeldiff, m, p) if have["p"] and have["m"] else None
        row["ours_poppler"] = pixel_distance(pixeldiff, o, p) if have["o"] and have["p"] else None
        row["ours_mutool"] = pixel_distance(pixeldiff, o, m) if have["o"] and have["m"] else None
        peers = row["peers"]
        if peers is None:
            row["verdict"] = "peers-failed"
        elif not peers["sameSize"]:
            # The peers round the page's size apart (a box of 114.001
            # points): the pixel rule has no distance of theirs to go by.
            row["verdict"] = "peers-sizes-differ"
        elif not have["o"]:
            row["verdict"] = "ours-failed"
        else:
            np_, nm = near(row["ours_poppler"], peers), near(row["ours_mutool"], peers)
            row["near_poppler"], row["near_mutool"] = np_, nm
            if np_ and nm:
                row["verdict"] = "right"
            elif np_ or nm:
                row["verdict"] = "right-nearer"
            else:
                row["verdict"] = "far"
        if keep and row["verdict"] in ("far", "ours-failed"):
            stem = os.path.join(keep, "%04d-%s-p%d" % (index, os.path.basename(path)[:-4], page))
            for tag, f in (("ours", o), ("poppler", p), ("mutool", m)):
                if os.path.exists(f):
                    ppm_to_png(f, stem + "-" + tag + ".png")
        return row
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def pixels(bin_dir, args):
    files, more, list_file, jobs, dpi, json_out, keep = 300, 2, None, 3, 72, None, None
    i = 0
    while i < len(args):
        key = args[i]
        if key in ("--files", "--more", "--jobs", "--dpi"):
            value = int(args[i + 1])
            if key == "--files":
                files = value
            elif key == "--more":
                more = value
            elif key == "--jobs":
                jobs = max(1, min(3, value))
            else:
                dpi = value
            i += 1
        elif key in ("--list", "--json", "--keep"):
            if key == "--list":
                list_file = args[i + 1]
            elif key == "--json":
                json_out = args[i + 1]
            else:
                keep = args[i + 1]
                os.makedirs(keep, exist_ok=True)
            i += 1
        else:
            sys.exit("unknown option " + key)
        i += 1
    for tool in ("mutool", "pdftoppm"):
        if shutil.which(tool) is None:
            print("%s is not installed: nothing to compare with" % tool)
            return 0
    if list_file:
        pages = read_list(list_file)
    else:
        pdfs = find_pdfs()
        step = max(1, len(pdfs) // files) if pdfs else 1
        pages = [(path, page) for path in pdfs[::step][:files] for page in spread_pages(path, more)]
    if not pages:
        print("no PDF under %s (the documentation packages are not installed): nothing to draw" % DOC_ROOT)
        return 0
    from concurrent.futures import ThreadPoolExecutor
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        rows = list(pool.map(lambda a: judge_page(bin_dir, a[1][0], a[1][1], dpi, keep, a[0]), enumerate(pages)))
    counts = {}
    for r in rows:
        counts[r["verdict"]] = counts.get(r["verdict"], 0) + 1
    judged = [r for r in rows if r["verdict"] not in ("peers-failed", "peers-sizes-differ")]
    print("%d pages of %d files at %d dpi" % (len(rows), len({r["path"] for r in rows}), dpi))
    print("verdicts: " + ", ".join("%s %d" % kv for kv in sorted(counts.items())))
    right = counts.get("right", 0) + counts.get("right-nearer", 0)
    print("drawn right against the nearer peer: %d of %d (%.1f %%); against each peer: %d" %
          (right, len(judged), 100.0 * right / max(1, len(judged)), counts.get("right", 0)))
    print("far from both peers, by the peers' own distance: %d; not judged (a peer drew nothing, or the peers' "
          "sizes differ): %d" % (counts.get("far", 0), len(rows) - len(judged)))
    for r in rows:
        if r["verdict"] in ("far", "ours-failed"):
            print("  %-12s %s %d  ours-pdftoppm %s ours-mutool %s peers %s" % (
                r["verdict"], r["path"], r["page"],
                "%.2f/%.1f" % (r["ours_poppler"]["page"], r["ours_poppler"]["ink"]) if r["ours_poppler"] else "-",
                "%.2f/%.1f" % (r["ours_mutool"]["page"], r["ours_mutool"]["ink"]) if r["ours_mutool"] else "-",
                "%.2f/%.1f" % (r["peers"]["page"], r["peers"]["ink"]) if r["peers"] else "-"))
    if json_out:
        with open(json_out, "w") as f:
            json.dump(rows, f, indent=1)
    return 0


def digest_pages(bin_dir, list_file):
    scratch = tempfile.mkdtemp(prefix="tovi-docpin-")
    result = {}
    try:
        for path, page in read_list(list_file):
            out = scratch + "/p.ppm"
            if os.path.exists(out):
                os.remove(out)
            subprocess.run(ours(bin_dir, path, page, out), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            key = "%s %d" % (path, page)
            if os.path.exists(out):
                with open(out, "rb") as f:
                    result[key] = hashlib.sha256(f.read()).hexdigest()
            else:
                result[key] = "none"
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return result


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    mode, bin_dir = sys.argv[1], sys.argv[2]
    if mode == "survey":
        return survey(bin_dir, sys.argv[3:])
    if mode == "pixels":
        return pixels(bin_dir, sys.argv[3:])
    if mode in ("pin", "check") and len(sys.argv) == 5:
        list_file, out = sys.argv[3], sys.argv[4]
        if not os.path.exists(list_file):
            print("no list %s: nothing to pin" % list_file)
            return 0
        now = digest_pages(bin_dir, list_file)
        if mode == "pin":
            with open(out, "w") as f:
                json.dump(now, f, indent=1, sort_keys=True)
            missing = sum(1 for v in now.values() if v == "none")
            print("pinned %d pictures" % len(now) + (" (%d pages not drawn)" % missing if missing else ""))
            return 0
        with open(out) as f:
            before = json.load(f)
        moved = [k for k in sorted(before) if now.get(k) != before[k]]
        for k in moved:
            print("moved: " + k)
        print("%d of %d pictures as pinned" % (len(before) - len(moved), len(before)))
        return 1 if moved else 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
