#!/usr/bin/python3
"""Prints the box of the pixels of one colour on page 1 of a PDF drawn at 72
dpi (so in points from the page's top left) as "left top right bottom", or
an empty line when there are none. A pixel counts when each channel lies
within 40 of the colour's.

usage: colour_box.py PDF red|green|blue
"""
import subprocess
import sys

COLOURS = {"red": (255, 0, 0), "green": (0, 255, 0), "blue": (0, 0, 255)}


def main():
    pdf, name = sys.argv[1:3]
    want = COLOURS[name]
    run = subprocess.run(["pdftoppm", "-r", "72", "-f", "1", "-l", "1", pdf], capture_output=True)
    data = run.stdout
    head = data.split(b"\n", 3)
    if len(head) < 4 or head[0] != b"P6":
        print()
        return
    w, h = map(int, head[1].split())
    px = head[3]
    xs, ys = [], []
    for y in range(h):
        row = px[3 * w * y:3 * w * (y + 1)]
        for x in range(w):
            if all(abs(row[3 * x + k] - want[k]) < 40 for k in range(3)):
                xs.append(x)
                ys.append(y)
    print(min(xs), min(ys), max(xs), max(ys)) if xs else print()


if __name__ == "__main__":
    main()
