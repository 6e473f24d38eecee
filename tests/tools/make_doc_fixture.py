#!/usr/bin/env python3
"""Writes a small report as PDF through ghostscript (ps2pdf) for the document
writers: every page a header "Report page N", a paragraph of prose, a ruled
table of 2 rows and 3 columns (cell texts "rNcM pN") and a footer line.

With --columns N the single page holds instead one ruled row of N narrow
cells, each holding its number. With --shapes the single page holds a title
over drawings: a red filled box (100,300)-(300,400), a blue line 6 points
wide from (350,300) to (520,460) and a green filled triangle (100,500),
(300,500), (200,650), and a black line 2 points wide rising from (350,650) to
(520,500) (points from the top left).

With --merged the single page holds a ruled grid of 3 rows and 3 columns
whose first two cells of the top row are one ("wide head") and whose last
column's two lower cells are one ("tall cell"); the other cells hold "rNcM".

With --turned the single page holds a line of prose at the top, the word
"Confidential" in 40-point Helvetica turned 30 degrees (counter-clockwise)
from (150,450) and the word "Margin" in 12-point Times turned 90 degrees
from (560,600), as a watermark and a margin note would be, and the note
'{a}\\b "<&>"' in 10-point Helvetica turned 45 degrees from (300,720).

With --bands the report pages' prose differs from page to page (a sentence of
its own each) and every page ends in a footer line "Quarterly report, sheet
N" near its bottom (y 770), as a header and a footer would in a real report.

With --logos besides --bands every report page also carries a picture,
red then blue, over (480,24)-(540,54) in its header band and one
of blue then red over (400,762)-(440,782) in its footer band, with a black
rule of 1 point above the header line, (72,20)-(470,20), and one under
the footer line, (72,780)-(540,780).

With --figures the single page holds two columns of 11-point Times prose,
(72..290) and (320..540), each opening with a list of items whose amounts
stand apart on their lines: "Freight" at 72 and "12.50" at 230, "Wages" at
72 and "$40" at 236 in the left column, "Rent" at 320 and "7.25" at 480,
"Postage" at 320 and "3.10" at 480 in the right one; each item is a
paragraph of its own (14 points below the one before, 10 more below the
list).

With --scripts the single page holds 12-point Times lines with raised and
lowered 8-point figures right after their words: "area 40 m" with "2" raised
4 points, "water H" with "2" lowered 3 points and "O", at y 100 and 130.

With --list the single page holds 11-point Times lines 13 points apart
from y 100: "Bring these things along on the trip:", then the items
"- a tent and its poles", "- two sleeping bags", "- water for a day", then,
from 20 points below, "a. The map of the hills" and "b. The key to the hut",
and 20 points below them the line "Everything else is there already."

With --labelled the single page holds 11-point Times rows 13 points apart
from y 100, each a label at 72, a bullet at 300 and its text at 320 ("Tools",
"a saw and a hammer"; "Power", "a drill and its bits"), and 20 points below
them the line "Everything else is there already." With --close besides
--labelled the bullet stands at 106 and its text at 114, close after the
label; with --last the rows end the page (no line below them).

With --words the single page holds two columns of 11-point Times prose
(72..290 and 320..540) 13 points apart from y 100. The left column opens
with a paragraph whose first line has "Spaced heading words" at 72, set
0.8 points apart a letter, and "12.50" at 230; its second line starts at
72, its third ("indented continuation of the paragraph here", about as
wide as the second: a much shorter row would end the paragraph) at 90 and
its fourth at 72 again.

With --frames the single page holds one paragraph of 11-point Times lines
13 points apart from y 100 across the page: its first row has "Total of
the first quarter" at 72 and "1,250.00 in all" at 230, its second and fourth rows
prose at 72, its third ("an indented row of the paragraph") at 108.

With --sizes the single page holds lines of Times of different sizes, each a
paragraph of its own at 72: 24 points at y 100, 10 at 130, 16 at 170, 8 at
195, 12 at 230, 30 at 290 and 11 at 320 (baselines).

With --justified the single page holds two justified paragraphs of 11-point
Times, rows 13 points apart from y 100 between 72 and 472, each of three rows
whose last is short: the second one's first row ("Nothing was found...")
starts indented at 80.

With --crowded the single page holds 11-point Times text: a paragraph of
three rows 13 points apart from y 100, a numbered item ("1. The first item")
of three rows starting only 9 points under it, and "Omega closes the page"
at 220.

With --pitch the single page holds one paragraph of 11-point Times rows 16
points apart (widely spaced) from y 200, its first word "Spaced".

With --ruled the single page holds two paragraphs of 11-point Times set
at 90 % of their width (three rows 13 points apart from y 100 and from y
300, the same text), the first with a vertical rule 20 points right of its
longest row from y 85 to y 135.

With --flipped the single page holds "Pictures below" at 72 and y 100 and
three 100 x 100 pictures of the same 32 x 16 samples (the top 8 rows red,
the bottom 8 blue, the left 4 columns of every row green) from y 150: upright at
72, upside down at 222 and turned a quarter clockwise at 372.

With --clipped the single page holds the pictures of --flipped, the upside
down one clipped to its top half (y 150 to 200) and the turned one to its left
half (x 372 to 422); the upright one is left out.

With --gaps the single page holds 11-point Times text far apart: "Alpha
begins the page" at y 300, "Beta" and "Gamma" lines (13 points apart) at
330 and 343, "Delta stands far below" at 600, "Epsilon closes it" at 700
and "Zeta sits at the foot" at 775, in the page's bottom margin.

With --anchored the single page holds 11-point Times paragraphs with a
picture and a drawing between them: "Opening words ..." in three rows 13
points apart from y 100, a red picture over (72,150)-(272,250), "Caption
words ..." in two rows from y 280, a blue filled box over (340,330)-(520,390)
beside "Beside words ..." in three rows from y 340, and "Closing words of the
page" at y 600. With --anchored-long the opening paragraph has 12 rows
instead, and everything below it lies 117 points lower.

With --contents the single page holds a contents list of 11-point Times
rows 14 points apart from y 100: "Chapter one" and "7", "Chapter two" and
"12", "Closing words" and "31", each title at 72, a run of full stops from
5 points after it up to 480, and its page number at 490; 30 points below them
the line "The chapters follow."

With --zoom Z the report pages (or the page of any other choice) are drawn
Z times as large on paper Z times as large (--zoom 4: 2448 x 3168 points, a
poster beyond the 22 inches a side that word processors take).

usage: make_doc_fixture.py OUT.pdf [PAGES] [--zoom Z] [--anchored [--anchored-long] | --columns N | --shapes | --merged | --turned | --figures | --scripts |
                                          --list | --contents | --labelled | --gaps | --crowded | --pitch | --ruled | --flipped | --clipped | --sizes | --justified | --words | --frames |
                                          --bands [--logos]]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_table_fixtures import Page, H, ps_string, write_pdf  # noqa: E402

PROSE = ("The quarterly figures below were taken from the branch books and checked against the bank statements "
         "before they were entered here.")


def rule(page, x1, y1, x2, y2):
    page.ops.append("0.8 setlinewidth %g %g moveto %g %g lineto stroke" % (x1, H - y1, x2, H - y2))


SENTENCES = ["Sales rose in the north while the coastal branches held their ground.",
             "Two new offices opened in spring and their first figures are shown.",
             "Costs of freight fell after the contract with the carrier was renewed.",
             "Wages were raised in March, which the second quarter already reflects.",
             "Stock counts in every warehouse agreed with the books at the year end.",
             "The last column gives each branch's share of the total turnover."]


def picture(page, left, top, right, bottom, first, second):
    """A picture of 32x16 pixels over the box, its left half of colour first,
    its right half of colour second (RGB in hex)."""
    row = first * 16 + second * 16
    page.ops.append("gsave %g %g translate %g %g scale 32 16 8 [32 0 0 -16 0 16] <%s> false 3 colorimage grestore"
                    % (left, H - bottom, right - left, bottom - top, row * 16))


def report_page(n, bands=False, logos=False):
    page = Page()
    if logos:
        picture(page, 480, 24, 540, 54, "ff0000", "0000ff")
        picture(page, 400, 762, 440, 782, "0000ff", "ff0000")
        page.ops.append("0 0 0 setrgbcolor 1 setlinewidth 72 %g moveto 470 %g lineto stroke" % (H - 20, H - 20))
        page.ops.append("0 0 0 setrgbcolor 1 setlinewidth 72 %g moveto 540 %g lineto stroke" % (H - 780, H - 780))
    page.setfont("Helvetica", 9)
    page.text(72, 40, "Report page %d" % n)
    page.setfont("Times-Roman", 11)
    if bands:
        page.text(72, 100, SENTENCES[(n - 1) % len(SENTENCES)])
        page.text(72, 114, "Figures of sheet %d follow." % n)
        page.setfont("Helvetica", 8)
        page.text(72, 770, "Quarterly report, sheet %d" % n)
        page.setfont("Times-Roman", 11)
    else:
        page.text(72, 100, PROSE[:70])
        page.text(72, 114, PROSE[70:])
    xs, ys = [72, 212, 352, 492], [160, 190, 220]
    for x in xs:
        rule(page, x, ys[0], x, ys[-1])
    for y in ys:
        rule(page, xs[0], y, xs[-1], y)
    page.setfont("Helvetica", 10)
    for r in range(2):
        for c in range(3):
            page.text(xs[c] + 6, ys[r] + 19, "r%dc%d p%d" % (r + 1, c + 1, n))
    page.setfont("Times-Roman", 11)
    page.text(72, 260, "The table closes the figures of page %d." % n)
    return page


def ruled_row(columns):
    page = Page()
    page.setfont("Helvetica", 4)
    width = 540.0 / columns
    xs = [36 + width * i for i in range(columns + 1)]
    for x in xs:
        rule(page, x, 100, x, 120)
    for y in (100, 120):
        rule(page, xs[0], y, xs[-1], y)
    for i in range(columns):
        page.text(xs[i] + 1, 112, "%d" % (i + 1))
    return page


def shapes_page():
    page = Page()
    page.setfont("Times-Roman", 14)
    page.text(72, 72, "Drawings of the page")
    page.ops.append("1 0 0 setrgbcolor 100 %g 200 100 rectfill" % (H - 400))
    page.ops.append("0 0 1 setrgbcolor 6 setlinewidth 350 %g moveto 520 %g lineto stroke" % (H - 300, H - 460))
    page.ops.append("0 0 0 setrgbcolor 2 setlinewidth 350 %g moveto 520 %g lineto stroke" % (H - 650, H - 500))
    page.ops.append("0 0.6 0 setrgbcolor 100 %g moveto 300 %g lineto 200 %g lineto closepath fill"
                    % (H - 500, H - 500, H - 650))
    return page


def anchored_page(long_opening=False):
    page = Page()
    page.setfont("Times-Roman", 11)
    opening = ["Opening words of the page stand above the picture that follows them here,",
               "and the rows of this paragraph run on across the text area of the page,",
               "ending before the picture starts."]
    if long_opening:
        opening = ["Opening words of the page run on across the whole text area of the paper %d," % (i + 1)
                   for i in range(12)]
    top = 100
    for i, text in enumerate(opening):
        page.text(72, top + 13 * i, text)
    shift = 13 * (len(opening) - 3)
    picture(page, 72, 150 + shift, 272, 250 + shift, "ff0000", "ff0000")
    page.text(72, 280 + shift, "Caption words under the picture tell what it shows,")
    page.text(72, 293 + shift, "in two rows of their own.")
    page.ops.append("0 0 1 setrgbcolor 340 %g 180 60 rectfill 0 0 0 setrgbcolor" % (H - 390 - shift))
    for i, text in enumerate(["Beside words run to the left of", "the blue box drawn at their right,",
                              "three rows of them."]):
        page.text(72, 340 + shift + 13 * i, text)
    page.text(72, 600 + shift, "Closing words of the page")
    return page


def turned_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    page.text(72, 100, "The memo below is marked across its page.")
    page.setfont("Helvetica", 40)
    page.ops.append("gsave 150 %g translate 30 rotate 0 0 moveto (Confidential) show grestore" % (H - 450))
    page.setfont("Times-Roman", 12)
    page.ops.append("gsave 560 %g translate 90 rotate 0 0 moveto (Margin) show grestore" % (H - 600))
    page.setfont("Helvetica", 10)
    page.ops.append("gsave 300 %g translate 45 rotate 0 0 moveto %s show grestore" % (H - 720, ps_string('{a}\\b "<&>"')))
    return page


def merged_page():
    page = Page()
    xs, ys = [72, 212, 352, 492], [160, 190, 220, 250]
    page.setfont("Times-Roman", 11)
    page.text(72, 100, "A grid with merged cells follows.")
    for y in ys:
        rule(page, xs[0], y, xs[-1], y) if y != 220 else rule(page, xs[0], y, xs[2], y)
    for x in xs:
        rule(page, x, ys[0], x, ys[-1]) if x != 212 else rule(page, x, ys[1], x, ys[-1])
    page.setfont("Helvetica", 10)
    page.text(xs[0] + 6, ys[0] + 19, "wide head")
    page.text(xs[2] + 6, ys[0] + 19, "r1c3")
    page.text(xs[2] + 6, ys[1] + 34, "tall cell")
    for r in (2, 3):
        for c in (1, 2):
            page.text(xs[c - 1] + 6, ys[r - 1] + 19, "r%dc%d" % (r, c))
    page.setfont("Times-Roman", 11)
    page.text(72, 290, "The grid ends here.")
    return page


COLUMN_PROSE = ["The branch books were closed at the end of the month and",
                "the figures below were checked against the statements of",
                "the bank before they were entered here by the clerk who",
                "keeps the ledgers of the northern and the coastal offices.",
                "Nothing was found that would change the totals shown now.",
                "The next quarter will be reported in the same form again."]


def figures_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    for left, items in ((72, [("Freight", 230, "12.50"), ("Wages", 236, "$40")]),
                        (320, [("Rent", 480, "7.25"), ("Postage", 480, "3.10")])):
        y = 100
        for name, x, amount in items:
            page.text(left, y, name)
            page.text(x, y, amount)
            y += 24
        y += 10
        for line in COLUMN_PROSE * 3:
            page.text(left, y, line[:44] if left == 72 else line[:44])
            y += 13
    return page


def scripts_page():
    page = Page()
    page.ops.append("/Times-Roman findfont 12 scalefont setfont 72 %g moveto (area 40 m) show "
                    "/Times-Roman findfont 8 scalefont setfont 0 4 rmoveto (2) show "
                    "/Times-Roman findfont 12 scalefont setfont 0 -4 rmoveto ( of floor) show" % (H - 100))
    page.ops.append("/Times-Roman findfont 12 scalefont setfont 72 %g moveto (water H) show "
                    "/Times-Roman findfont 8 scalefont setfont 0 -3 rmoveto (2) show "
                    "/Times-Roman findfont 12 scalefont setfont 0 3 rmoveto (O in a glass) show" % (H - 130))
    return page


def list_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    y = 100
    for line in ["Bring these things along on the trip:", "- a tent and its poles", "- two sleeping bags",
                 "- water for a day"]:
        page.text(72, y, line)
        y += 13
    y += 7
    for line in ["a. The map of the hills", "b. The key to the hut"]:
        page.text(72, y, line)
        y += 13
    page.text(72, y + 7, "Everything else is there already.")
    return page


def contents_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    y = 100
    for title, number, width in [("Chapter one", "7", 52.0), ("Chapter two", "12", 52.6), ("Closing words", "31", 63.2)]:
        page.text(72, y, title)
        # The leader's full stops, one string from just after the title.
        start = 72 + width + 5
        page.text(start, y, "." * int((480 - start) / 2.75))
        page.text(490, y, number)
        y += 14
    page.text(72, y + 16, "The chapters follow.")
    return page


def labelled_page(close=False, last=False):
    page = Page()
    page.setfont("Times-Roman", 11)
    y = 100
    for label, item in [("Tools", "a saw and a hammer"), ("Power", "a drill and its bits")]:
        page.text(72, y, label)
        bullet, at = (106, 114) if close else (300, 320)
        page.ops.append("%g %g moveto /bullet glyphshow" % (bullet, H - y))
        page.text(at, y, item)
        y += 13
    if not last:
        page.text(72, y + 7, "Everything else is there already.")
    return page


def words_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    page.ops.append("72 %g moveto 0.8 0 (Spaced heading words) ashow" % (H - 100))
    page.text(230, 100, "12.50")
    page.text(72, 113, "the second line of the paragraph runs on")
    page.text(90, 126, "indented continuation of the paragraph here")
    page.text(72, 139, "and the fourth line is back at the left.")
    y = 165
    for line in COLUMN_PROSE * 3:
        page.text(72, y, line[:44])
        y += 13
    y = 100
    for line in COLUMN_PROSE * 4:
        page.text(320, y, line[:44])
        y += 13
    return page


def frames_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    page.text(72, 100, "Total of the first quarter")
    page.text(230, 100, "1,250.00 in all")
    page.text(72, 113, "was taken from the branch books and checked against the bank statements")
    page.text(108, 126, "an indented row of the paragraph")
    page.text(72, 139, "and the last row of it is back at the left edge of the text again.")
    return page


def gaps_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    page.text(72, 300, "Alpha begins the page")
    page.text(72, 330, "Beta is the first line of a short paragraph")
    page.text(72, 343, "Gamma is the second line of it")
    page.text(72, 600, "Delta stands far below")
    page.text(72, 700, "Epsilon closes it")
    page.text(72, 775, "Zeta sits at the foot")
    return page


SIZES = [(24, 100, "Heading in large type"), (10, 130, "A line of body text under it"),
         (16, 170, "A smaller heading"), (8, 195, "Small print stands here"), (12, 230, "Another body line"),
         (30, 290, "Closing words"), (11, 320, "The last line of the page text")]


def crowded_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    rows = [(100, "The branch books were closed at the end of the month and the"),
            (113, "figures below were checked against the statements of the bank"),
            (126, "before they were entered here by the clerk of the offices."),
            (135, "1. The first item of the list stands close under the text above"),
            (148, "and its rows follow at the pitch of the paragraph before it"),
            (161, "down to the last row of the item at the left edge again."),
            (220, "Omega closes the page")]
    for y, text in rows:
        page.text(72, y, text)
    return page


def pitch_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    rows = ["Spaced rows of a double-spaced paragraph run across the page",
            "at twice their natural pitch, as a draft or a form often has",
            "them, down to the last row of the paragraph at the left edge."]
    for i, text in enumerate(rows):
        page.text(72, 200 + 16 * i, text)
    return page


RULED = ["The branch books were closed at the end of the month and the figures",
         "below were checked against the statements of the bank before they were",
         "entered here by the clerk who keeps the ledgers."]


def ruled_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    for top in (100, 300):
        for i, text in enumerate(RULED):
            page.ops.append("gsave 72 %g translate 0.9 1 scale 0 0 moveto %s show grestore"
                            % (H - (top + 13 * i), ps_string(text)))
    # The longest row is 0.9 x its width wide.
    page.ops.append("/Times-Roman findfont 11 scalefont setfont 0.8 setlinewidth %s stringwidth pop 0.9 mul 92 add "
                    "dup %g moveto %g lineto stroke" % (ps_string(RULED[1]), H - 85, H - 135))
    return page


def flipped_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    page.text(72, 100, "Pictures below")
    row = lambda colour: "00FF00" * 4 + colour * 28
    data = row("FF0000") * 8 + row("0000FF") * 8
    image = "32 16 8 %s <" + data + "> false 3 colorimage grestore"
    page.ops.append(("gsave 72 %g translate 100 100 scale " % (H - 250)) + image % "[32 0 0 -16 0 16]")
    page.ops.append(("gsave 222 %g translate 100 100 scale " % (H - 250)) + image % "[32 0 0 16 0 0]")
    page.ops.append(("gsave 372 %g translate -90 rotate 100 100 scale " % (H - 150)) + image % "[32 0 0 -16 0 16]")
    return page


def clipped_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    page.text(72, 100, "Pictures below")
    row = lambda colour: "00FF00" * 4 + colour * 28
    data = row("FF0000") * 8 + row("0000FF") * 8
    image = "32 16 8 %s <" + data + "> false 3 colorimage grestore"
    page.ops.append(("gsave 222 %g 100 50 rectclip 222 %g translate 100 100 scale " % (H - 200, H - 250)) +
                    image % "[32 0 0 16 0 0]")
    page.ops.append(("gsave 372 %g 50 100 rectclip 372 %g translate -90 rotate 100 100 scale " % (H - 250, H - 150)) +
                    image % "[32 0 0 -16 0 16]")
    return page


def sizes_page():
    page = Page()
    for size, y, text in SIZES:
        page.setfont("Times-Roman", size)
        page.text(72, y, text)
    return page


JUSTIFIED = ["The branch books were closed at the end of the month and the figures",
             "below were checked against the statements of the bank before they were",
             "entered here by the clerk who keeps the ledgers of the offices.",
             "Nothing was found that would change the totals shown in the ledger now",
             "and the next quarter will be reported in the same form as this one",
             "was, with the figures of the northern and the coastal offices apart."]


def justified_page():
    page = Page()
    page.setfont("Times-Roman", 11)
    for i, line in enumerate(JUSTIFIED):
        left = 80 if i == 3 else 72
        if i == 5:
            page.text(left, 100 + 13 * i, line)
        else:
            page.justified(left, 100 + 13 * i, 472 - left, line.split())
    return page


def main():
    out = sys.argv[1]
    if "--zoom" in sys.argv:
        zoom = float(sys.argv[sys.argv.index("--zoom") + 1])
        global write_pdf
        plain = write_pdf
        write_pdf = lambda path, pages: plain(path, pages, zoom)  # noqa: E731
    if "--anchored" in sys.argv:
        write_pdf(out, [anchored_page("--anchored-long" in sys.argv)])
        return
    if "--justified" in sys.argv:
        write_pdf(out, [justified_page()])
        return
    if "--sizes" in sys.argv:
        write_pdf(out, [sizes_page()])
        return
    if "--clipped" in sys.argv:
        write_pdf(out, [clipped_page()])
        return
    if "--flipped" in sys.argv:
        write_pdf(out, [flipped_page()])
        return
    if "--ruled" in sys.argv:
        write_pdf(out, [ruled_page()])
        return
    if "--crowded" in sys.argv:
        write_pdf(out, [crowded_page()])
        return
    if "--pitch" in sys.argv:
        write_pdf(out, [pitch_page()])
        return
    if "--gaps" in sys.argv:
        write_pdf(out, [gaps_page()])
        return
    if "--frames" in sys.argv:
        write_pdf(out, [frames_page()])
        return
    if "--words" in sys.argv:
        write_pdf(out, [words_page()])
        return
    if "--labelled" in sys.argv:
        write_pdf(out, [labelled_page("--close" in sys.argv, "--last" in sys.argv)])
        return
    if "--list" in sys.argv:
        write_pdf(out, [list_page()])
        return
    if "--contents" in sys.argv:
        write_pdf(out, [contents_page()])
        return
    if "--scripts" in sys.argv:
        write_pdf(out, [scripts_page()])
        return
    if "--figures" in sys.argv:
        write_pdf(out, [figures_page()])
        return
    if "--merged" in sys.argv:
        write_pdf(out, [merged_page()])
        return
    if "--turned" in sys.argv:
        write_pdf(out, [turned_page()])
        return
    if "--shapes" in sys.argv:
        write_pdf(out, [shapes_page()])
        return
    if "--columns" in sys.argv:
        write_pdf(out, [ruled_row(int(sys.argv[sys.argv.index("--columns") + 1]))])
        return
    pages = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 3
    write_pdf(out, [report_page(n + 1, "--bands" in sys.argv, "--logos" in sys.argv) for n in range(pages)])


if __name__ == "__main__":
    main()
