#!/usr/bin/env python3
"""Page 1 of real files in the window, beside the mupdf viewer on the same virtual screen.

Whole processes, rounds interleaved (ours, then mupdf, per file per round; two builds take turns at
going first), medians:
- first page: seconds from launch to page 1 painted. Ours: the test probe's first snapshot whose page 1 is drawn.
  mupdf: its window is captured (ImageMagick's import) until it shows the white of a page on its grey background;
  the time is the start of the capture that first saw it.
- peak: the process's own peak resident memory (VmHWM of /proc/PID/status) once page 1 is shown, read just
  before it is asked to quit. Not wait4's ru_maxrss: Popen starts the program from a vfork of this script, and
  Linux keeps the larger of the old and new address space's high-water mark across exec, so ru_maxrss never
  reads below this script's own size (about 25 MB here) whatever the program uses.

Needs Xvfb, xdotool, ImageMagick and mupdf (mupdf-x11). Run from the build's worktree:
  bench/window_first_page.py [--rounds 7] [--tovi build/bin/tovi ...] [--display :83] [files...]
A second --tovi (another build, e.g. before a change) is measured in the same rounds; its columns (time and
peak, each with its ratio to mupdf) follow.
With --bare build/bin/bare_window, a bare Qt window (one widget painting page 1 as pdftoppm drew it beforehand, as
a PPM; none of our libraries) is measured in the same rounds too: what any Qt widgets window costs before its own
work.
With --puts build/bin/libput_times.so, the viewer's time is the moment it sent the last tile of its first drawing
to the X server (the library, preloaded, notes each picture the viewer sends; one capture afterwards checks that
the page shows), not the start of the first capture that saw the page: a capture started before the page was on the
screen can still see it, one started just after sees it only a capture later, and the captures (a process each)
take processor time from the viewer they watch. The preloaded library adds about 1 MB to the viewer's peak.
With --pages N, each program is paged on by N presses of Page Down once page 1 is shown (a press every 0.15 s,
then 3 s to settle) before its peak is read: what paging through a long document keeps.
"""
import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "corpus", "sample-files")
DEFAULT_FILES = [
    "001-trivial/minimal-document.pdf",
    "009-pdflatex-geotopo/GeoTopo-komprimiert.pdf",
    "011-google-doc-document/google-doc-document.pdf",
    "024-annotations/annotated_pdf.pdf",
    "010-pdflatex-forms/pdflatex-forms.pdf",
    "003-pdflatex-image/pdflatex-image.pdf",
]


def run_quiet(args, env):
    return subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def wait_for(ready, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if ready():
            return True
        time.sleep(0.002)
    return False


def own_peak(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def finish(pid, env, window, key):
    peak = own_peak(pid)
    run_quiet(["xdotool", "search", "--sync", "--onlyvisible", "--name", window, "windowfocus", "--sync", "key", key],
              env)
    end = time.monotonic() + 20
    while time.monotonic() < end:
        got, status, usage = os.wait4(pid, os.WNOHANG)
        if got == pid:
            return peak
        time.sleep(0.005)
    os.kill(pid, signal.SIGKILL)
    os.wait4(pid, 0)
    return None


class ProbeWatch:
    """Reads the probe's lines as they come, each once: the script shares the program's cores, and reading the
    whole file again at every look (its snapshots grow to some 80 KB before page 1) took processor time from the
    window it measures."""

    def __init__(self, probe):
        self.probe = probe
        self.offset = 0
        self.rest = b""
        self.drawn = False

    def __call__(self):
        if self.drawn:
            return True
        try:
            with open(self.probe, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return False
        self.offset += len(data)
        lines = (self.rest + data).split(b"\n")
        self.rest = lines.pop()
        for line in lines:
            if b'"onScreen"' not in line:
                continue
            try:
                state = json.loads(line)
            except ValueError:
                continue
            if any(page[0] == 1 and page[5] for page in state.get("onScreen", [])):
                self.drawn = True
                return True
        return False


def page_on(env, window, presses, click):
    """Presses Page Down in the window, a press every 0.15 s, then lets the drawing settle."""
    if presses <= 0:
        return
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window], env=env, capture_output=True,
                           text=True).stdout.split()
    if not found:
        return
    run_quiet(["xdotool", "windowfocus", "--sync", found[0]], env)
    if click:
        # The pages take the keys (the middle of the window is the page view).
        run_quiet(["xdotool", "mousemove", "--window", found[0], "450", "350", "click", "1"], env)
    run_quiet(["xdotool", "key", "--delay", "150"] + ["Next"] * presses, env)
    time.sleep(3)


def probed_round(args, window, env, root, n, presses=0):
    """A program that writes the test probe's lines (ours, the bare window): launch to page 1 drawn, and its peak."""
    probe = os.path.join(root, "probe-%d.jsonl" % n)
    e = dict(env, TOVI_TEST_PROBE=probe, HOME=os.path.join(root, "home"), TMPDIR=os.path.join(root, "tmp"))
    t0 = time.monotonic()
    proc = subprocess.Popen(args, env=e, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not wait_for(ProbeWatch(probe), 30):
        proc.kill()
        proc.wait()
        return None, None
    shown = time.monotonic() - t0
    page_on(e, window, presses, True)
    peak = finish(proc.pid, e, window, "ctrl+q")
    return shown, peak


def mupdf_painted(env, name, seen):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env, capture_output=True,
                           text=True).stdout.split()
    if not found:
        return False
    started = time.monotonic()
    pixels = subprocess.run(["import", "-silent", "-window", found[0], "rgb:-"], env=env, capture_output=True).stdout
    # A page drawn is white on the viewer's grey background.
    if pixels.count(b"\xff\xff\xff") > 3000:
        seen.append(started)
        return True
    return False


class PutsWatch:
    """The viewer's first drawing from the pictures it sent (--puts): tiles no more than 10 ms apart (its small
    icons left out); done once 30 ms pass with no more. Read as they come, like the probe."""

    def __init__(self, log):
        self.log = log
        self.offset = 0
        self.rest = ""
        self.times = []

    def read(self):
        try:
            with open(self.log) as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            data = ""
        self.offset += len(data)
        lines = (self.rest + data).split("\n")
        self.rest = lines.pop()
        for line in lines:
            at, _, width, height = line.split()
            if int(width) >= 32 and int(height) >= 32:
                self.times.append(float(at))

    def first_end(self):
        for i in range(1, len(self.times)):
            if self.times[i] - self.times[i - 1] > 0.010:
                return self.times[i - 1]
        return self.times[-1] if self.times else None

    def __call__(self):
        self.read()
        end = self.first_end()
        return end is not None and (end != self.times[-1] or time.monotonic() - end > 0.030)

    def shown_by(self, captured):
        """When the page the capture saw was sent: the first drawing's end, unless more tiles came before the
        capture was done (then the page may be theirs: the last of them)."""
        self.read()
        end = self.first_end()
        later = [t for t in self.times if end < t <= captured]
        return later[-1] if later else end


def mupdf_round(path, env, root, n, presses=0, puts=None):
    name = os.path.basename(path)
    t0 = time.monotonic()
    if puts:
        log = os.path.join(root, "puts-%d.txt" % n)
        e = dict(env, LD_PRELOAD=os.path.abspath(puts), TOVI_PUT_TIMES=log)
        proc = subprocess.Popen(["mupdf", path], env=e, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        watch = PutsWatch(log)
        # One capture afterwards: the drawing so found must show the page.
        if not wait_for(watch, 30) or not wait_for(lambda: mupdf_painted(env, name, []), 30):
            proc.kill()
            proc.wait()
            return None, None
        shown = watch.shown_by(time.monotonic()) - t0
    else:
        proc = subprocess.Popen(["mupdf", path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seen = []
        if not wait_for(lambda: mupdf_painted(env, name, seen), 30):
            proc.kill()
            proc.wait()
            return None, None
        shown = seen[0] - t0
    page_on(env, name, presses, False)
    peak = finish(proc.pid, env, name, "q")
    return shown, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--tovi", action="append")
    parser.add_argument("--display", default=":83")
    parser.add_argument("--pages", type=int, default=0)
    parser.add_argument("--bare")
    parser.add_argument("--puts")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    tovis = args.tovi or [os.path.join("build", "bin", "tovi")]
    files = args.files or [os.path.normpath(os.path.join(CORPUS, f)) for f in DEFAULT_FILES]
    root = tempfile.mkdtemp(prefix="tovi-window-bench-")
    settings = os.path.join(root, "home", ".Brevanteclor Software", "HUX", "2.0")
    os.makedirs(settings)
    os.makedirs(os.path.join(root, "tmp"))
    os.chmod(os.path.join(root, "tmp"), 0o700)
    # Past the agreement: the window is what is measured.
    with open(os.path.join(settings, "Options.UI.Main.xml"), "w") as f:
        f.write("<VykSettings/>\n")
    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=args.display)
    try:
        wait_for(lambda: run_quiet(["xdpyinfo"], env) == 0, 10)
        results = {f: {"tovi": [], "mupdf": [], "tovi_mb": [], "mupdf_mb": [], "other": [], "other_mb": [],
                       "bare": [], "bare_mb": []} for f in files}
        pictures = {}
        if args.bare:
            for i, f in enumerate(files):
                stem = os.path.join(root, "page-%d" % i)
                run_quiet(["pdftoppm", "-r", "96", "-f", "1", "-l", "1", "-singlefile", f, stem], env)
                pictures[f] = stem + ".ppm"
        n = 0
        for r in range(args.rounds):
            for f in files:
                n += 1
                # The build launched second in a round starts faster (the first warms what they
                # share): the two builds take turns at going first.
                order = list(enumerate(tovis[:2]))
                if r % 2:
                    order.reverse()
                for i, tovi in order:
                    n += 1
                    shown, peak = probed_round([tovi, f], "^Tovi PDF Reader$", env, root, n, args.pages)
                    if shown is not None:
                        results[f]["tovi" if i == 0 else "other"].append(shown)
                        results[f]["tovi_mb" if i == 0 else "other_mb"].append(peak or 0)
                n += 1
                shown, peak = mupdf_round(f, env, root, n, args.pages, args.puts)
                if shown is not None:
                    results[f]["mupdf"].append(shown)
                    results[f]["mupdf_mb"].append(peak or 0)
                if args.bare:
                    n += 1
                    shown, peak = probed_round([args.bare, pictures[f]], "^Bare window$", env, root, n)
                    if shown is not None:
                        results[f]["bare"].append(shown)
                        results[f]["bare_mb"].append(peak or 0)
        extra = ("  other s  ratio other MB  ratio" if len(tovis) > 1 else "") + \
            ("   bare s  ratio  bare MB  ratio" if args.bare else "")
        print("%-32s %9s %9s %6s %8s %8s %6s%s" % ("file", "ours s", "mupdf s", "ratio", "ours MB", "mupdf MB",
                                                  "ratio", extra))
        for f, r in results.items():
            if not r["tovi"] or not r["mupdf"]:
                print("%-32s failed (ours %d, mupdf %d runs)" % (os.path.basename(f)[:32], len(r["tovi"]),
                                                                  len(r["mupdf"])))
                continue
            t, m = statistics.median(r["tovi"]), statistics.median(r["mupdf"])
            tm, mm = statistics.median(r["tovi_mb"]), statistics.median(r["mupdf_mb"])
            other = ""
            if r["other"]:
                o, om = statistics.median(r["other"]), statistics.median(r["other_mb"])
                other = "  %7.3f %6.2f %8.1f %6.2f" % (o, o / m, om, om / mm)
            if r["bare"]:
                b, bm = statistics.median(r["bare"]), statistics.median(r["bare_mb"])
                other += "  %7.3f %6.2f %8.1f %6.2f" % (b, b / m, bm, bm / mm)
            print("%-32s %9.3f %9.3f %6.2f %8.1f %8.1f %6.2f%s" % (os.path.basename(f)[:32], t, m, t / m, tm, mm,
                                                                   tm / mm, other))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
