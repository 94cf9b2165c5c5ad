#!/usr/bin/python3
"""Builds micrcheck.ttf, the program's own E-13B style MICR font (family "MICRCHECK").

Run with the system's Python and Debian's python3-fontforge:
    /usr/bin/python3 resources/fonts/make_micrcheck.py
The generated file is kept in the repository, so a build needs no font tools.

E-13B characters stand on a grid of 0.013-inch squares, 9 squares high and at most 7 wide, with
strokes one square wide, and advance 0.125 inch. The exact outlines are in paid standards; the
shapes below are drawn on that grid to be recognisable, not to be read magnetically.

Units: 11000 to the em, so at 11 points one point is 1000 units, one square 936 (0.013 inch),
a full character 8424 high (0.117 inch) and the advance 9000 (0.125 inch). The ascent equals the
character height, so a character's top touches the top of the box it is drawn in.
"""

import os
import sys

os.environ.setdefault("SOURCE_DATE_EPOCH", "1704067200")

import fontforge  # noqa: E402

EM = 11000
SQUARE = 936
ROWS = 9
HEIGHT = ROWS * SQUARE
DESCENT = SQUARE
ADVANCE = 9000
# Characters line up on their right edges; a 7-square character sits in the middle of its cell.
RIGHT_EDGE = ADVANCE - (ADVANCE - 7 * SQUARE) // 2

# Rows from the top (row 8) to the baseline (row 0); '#' is a filled square.
GLYPHS = {
    "0": """
        ######
        #....#
        #....#
        #....#
        #....#
        #....#
        #....#
        #....#
        ######
    """,
    "1": """
        .##.
        ..#.
        ..#.
        ..#.
        ..#.
        ..#.
        ####
        ####
        ####
    """,
    "2": """
        #####
        ....#
        ....#
        ....#
        #####
        ##...
        ##...
        #####
        #####
    """,
    "3": """
        ####.
        ...#.
        ...#.
        ...#.
        .####
        ...##
        ...##
        #####
        #####
    """,
    "4": """
        #.....
        #.....
        #...#.
        #...#.
        ######
        ....##
        ....##
        ....##
        ....##
    """,
    "5": """
        #####
        #....
        #....
        #....
        #####
        ...##
        ...##
        #####
        #####
    """,
    "6": """
        ##....
        #.....
        #.....
        #.....
        ######
        #...##
        #...##
        ######
        ######
    """,
    "7": """
        ######
        .....#
        .....#
        .....#
        .....#
        ...###
        ...##.
        ...##.
        ...##.
    """,
    "8": """
        .####.
        .#..#.
        .#..#.
        .#..#.
        ######
        ##..##
        ##..##
        ######
        ######
    """,
    "9": """
        ######
        #....#
        #....#
        #....#
        ######
        ....##
        ....##
        ....##
        ....##
    """,
    # Transit: a bar and two blocks.
    "A": """
        ##.###
        ##.###
        ##.###
        ##....
        ##....
        ##....
        ##.###
        ##.###
        ##.###
    """,
    # Amount: two bars with two blocks between them.
    "B": """
        #.....#
        #.###.#
        #.###.#
        #.....#
        #.....#
        #.....#
        #.###.#
        #.###.#
        #.....#
    """,
    # On-us: two short bars and a raised block; shorter than the digits.
    "C": """
        .......
        .......
        .....##
        .....##
        ##.##..
        ##.##..
        ##.##..
        ##.##..
        ##.##..
    """,
    # Dash: three blocks rising to the right; shorter than the digits.
    "D": """
        .......
        .......
        .......
        .....##
        .....##
        ..###..
        ..###..
        ##.....
        ##.....
    """,
}


def rows_of(art):
    rows = [line.strip() for line in art.strip().splitlines()]
    if len(rows) != ROWS:
        raise ValueError("a glyph has %d rows, not %d" % (len(rows), ROWS))
    width = len(rows[0])
    if width > 7 or any(len(r) != width for r in rows):
        raise ValueError("glyph rows must be equally wide and at most 7 squares")
    return rows, width


def draw(glyph, art):
    rows, width = rows_of(art)
    left = RIGHT_EDGE - width * SQUARE
    pen = glyph.glyphPen()
    for index, row in enumerate(rows):
        bottom = (ROWS - 1 - index) * SQUARE
        # One rectangle per run of filled squares; overlaps are merged below.
        col = 0
        while col < width:
            if row[col] != "#":
                col += 1
                continue
            start = col
            while col < width and row[col] == "#":
                col += 1
            x0, x1 = left + start * SQUARE, left + col * SQUARE
            y0, y1 = bottom, bottom + SQUARE
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()
    pen = None
    glyph.removeOverlap()
    glyph.simplify()
    glyph.correctDirection()
    glyph.width = ADVANCE


def build(path):
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = EM
    font.ascent = HEIGHT
    font.descent = EM - HEIGHT
    font.fontname = "MICRCHECK"
    font.familyname = "MICRCHECK"
    font.fullname = "MICRCHECK"
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = "Drawn by the Quorvin project on the published E-13B character grid."

    for attr in ("os2_winascent_add", "os2_windescent_add", "os2_typoascent_add",
                 "os2_typodescent_add", "hhea_ascent_add", "hhea_descent_add"):
        setattr(font, attr, False)
    font.os2_winascent = HEIGHT
    font.os2_windescent = DESCENT
    font.os2_typoascent = HEIGHT
    font.os2_typodescent = -DESCENT
    font.os2_typolinegap = 0
    font.hhea_ascent = HEIGHT
    font.hhea_descent = -DESCENT
    font.hhea_linegap = 0
    font.os2_use_typo_metrics = True

    notdef = font.createChar(-1, ".notdef")
    notdef.width = ADVANCE
    space = font.createChar(ord(" "), "space")
    space.width = ADVANCE
    for char, art in GLYPHS.items():
        draw(font.createChar(ord(char)), art)

    font.generate(path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "micrcheck.ttf"))
