#!/usr/bin/env python3
"""Writes the program's eighteen icons as XPM files under src/resources/icons/.

The committed .xpm files are what the build compiles; this script is how they
were drawn, so that they can be regenerated and reviewed. Run it from anywhere:

    python3 scripts/make_icons.py            # rewrite the .xpm files
    python3 scripts/make_icons.py --check    # fail if a file differs from what it would write
    python3 scripts/make_icons.py --preview DIR   # also write enlarged PNGs (needs ImageMagick)

Every icon is 32 x 32 in the 16 VGA colours, with transparency. The planet's
disc is the same in all of them; the spot icons hold its upper half
(rows 0-16), JUP_BOTTOM its lower half (rows 17-31), so that one of each drawn
at the same place makes the whole disc.
"""

import argparse
import pathlib
import subprocess
import sys

SIZE = 32

# Colour keys of the XPM files, one character each.
TRANSPARENT = "."
GRAY, TEAL = "g", "t"
OLIVE, LIME, GREEN, YELLOW = "o", "l", "d", "y"
RED, MAROON = "r", "m"
WHITE, NAVY = "w", "n"

COLOURS = {
    TRANSPARENT: "None",
    GRAY: "#808080",
    TEAL: "#008080",
    OLIVE: "#808000",
    LIME: "#00FF00",
    GREEN: "#008000",
    YELLOW: "#FFFF00",
    RED: "#FF0000",
    MAROON: "#800000",
    WHITE: "#FFFFFF",
    NAVY: "#000080",
}

# Columns spanned by the disc on rows 0..15; row 31 - y spans the same as row y.
UPPER_SPANS = [(13, 18), (10, 21), (8, 23), (7, 24), (5, 26), (4, 27), (4, 27), (3, 28),
               (2, 29), (2, 29), (1, 30), (1, 30), (1, 30), (0, 31), (0, 31), (0, 31)]

# Cloud bands from the top; rows 0 and 31 are all outline.
BANDS = ([None, OLIVE] + [LIME] * 4 + [YELLOW, LIME] + [YELLOW] * 4 + [GREEN] * 3
         + [LIME] * 3 + [GREEN] * 3 + [YELLOW] * 3 + [LIME] + [YELLOW] * 2 + [LIME] * 3
         + [OLIVE, None])
assert len(BANDS) == SIZE

# The upper half's last row; the lower half starts on the next.
UPPER_LAST_ROW = 16
# The program icon shows the disc down to this row, and below it a white strip.
PROGRAM_DISC_LAST_ROW = 22

SPOT_ROWS = range(8, 12)


def span(y):
    return UPPER_SPANS[min(y, SIZE - 1 - y)]


def in_disc(x, y):
    if not (0 <= x < SIZE and 0 <= y < SIZE):
        return False
    first, last = span(y)
    return first <= x <= last


def on_outline(x, y):
    """A disc pixel touching, even at a corner, a pixel outside the disc.

    Touching at a corner counts, so the outline runs without gaps where the
    limb steps by more than one column from row to row."""
    return in_disc(x, y) and any(not in_disc(x + dx, y + dy)
                                 for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def outline_colour(x, y):
    # Light from the upper left: the lit limb gray, the limb turned away teal.
    # The line between them runs from the lower-left to the upper-right corner.
    return GRAY if x + y < SIZE - 1 else TEAL


def blank():
    return [[TRANSPARENT] * SIZE for _ in range(SIZE)]


def paint_disc(image, rows):
    for y in rows:
        for x in range(SIZE):
            if in_disc(x, y):
                image[y][x] = outline_colour(x, y) if on_outline(x, y) else BANDS[y]


# Spot phases: (solid, left column x). The solid spot is a red oval shaded dark
# red along its right and lower edges; on the far side of the planet only its
# outline shows, in light green. Where a shape meets the limb it is cut by the
# disc's outline, which it never covers.
SPOT_PHASES = [
    (True, 13), (True, 8), (True, 6), (True, 2), (True, -1),            # 01..05
    (False, 3), (False, 7), (False, 10), (False, 13), (False, 16),       # 06..10
    (False, 21), (False, 25),                                            # 11..12
    (True, 26), (True, 23), (True, 19), (True, 17),                      # 13..16
]


def spot_pixels(solid, x):
    """(column, row, colour) of the spot with its left column at x."""
    if solid:
        rows = {8: [(1, 3, RED), (4, 4, MAROON)],
                9: [(0, 4, RED), (5, 5, MAROON)],
                10: [(0, 4, RED), (5, 5, MAROON)],
                11: [(1, 1, RED), (2, 4, MAROON)]}
    else:
        rows = {8: [(1, 4, LIME)], 9: [(0, 0, LIME), (5, 5, LIME)],
                10: [(0, 0, LIME), (5, 5, LIME)], 11: [(1, 4, LIME)]}
    for y, runs in rows.items():
        for first, last, colour in runs:
            for dx in range(first, last + 1):
                yield x + dx, y, colour


def paint_spot(image, solid, x):
    for px, py, colour in spot_pixels(solid, x):
        if in_disc(px, py) and not on_outline(px, py):
            image[py][px] = colour


# Pixel letters of the program's name, 5 rows high ('#' ink); lower case
# letters use the bottom four rows and the Q's tail drops one row below.
LETTERS = {
    "Q": [".##.", "#..#", "#..#", "#..#", ".##.", "..##"],
    "u": ["...", "#.#", "#.#", "#.#", ".##"],
    "o": ["...", ".#.", "#.#", "#.#", ".#."],
    "r": ["...", "#.#", "##.", "#..", "#.."],
    "v": ["...", "#.#", "#.#", ".#.", ".#."],
    "a": ["...", ".##", "#.#", "#.#", ".##"],
    "l": ["##.", ".#.", ".#.", ".#.", ".##"],
    "e": ["...", ".#.", "###", "#..", ".##"],
}
NAME = "Quorvale"
NAME_TOP_ROW = 25


def paint_name_strip(image):
    for y in range(PROGRAM_DISC_LAST_ROW + 1, SIZE):
        image[y] = [WHITE] * SIZE
    width = sum(len(LETTERS[c][0]) for c in NAME) + len(NAME) - 1
    assert width <= SIZE, width
    x = (SIZE - width) // 2
    for c in NAME:
        glyph = LETTERS[c]
        for dy, line in enumerate(glyph):
            for dx, ink in enumerate(line):
                if ink == "#":
                    image[NAME_TOP_ROW + dy][x + dx] = NAVY
        x += len(glyph[0]) + 1


def spot_icon(phase):
    solid, x = SPOT_PHASES[phase - 1]
    image = blank()
    paint_disc(image, range(0, UPPER_LAST_ROW + 1))
    paint_spot(image, solid, x)
    return image


def bottom_icon():
    image = blank()
    paint_disc(image, range(UPPER_LAST_ROW + 1, SIZE))
    return image


def program_icon():
    image = blank()
    paint_disc(image, range(0, PROGRAM_DISC_LAST_ROW + 1))
    solid, x = SPOT_PHASES[0]
    paint_spot(image, solid, x)
    paint_name_strip(image)
    return image


def describe_spot(phase):
    solid, x = SPOT_PHASES[phase - 1]
    columns = sorted({px for px, py, _ in spot_pixels(solid, x)
                      if in_disc(px, py) and not on_outline(px, py)})
    kind = "solid" if solid else "outline"
    return f"the upper half of the disc, the spot {kind} on columns {columns[0]}-{columns[-1]}"


def icons():
    yield "QUORVALE_ICON", program_icon(), \
        "the program icon: the disc's upper part with the spot, the name below"
    yield "JUP_BOTTOM", bottom_icon(), "the lower half of the disc (rows 17-31)"
    for phase in range(1, 17):
        yield f"SPOT{phase:02d}", spot_icon(phase), describe_spot(phase)


def xpm_text(name, image, summary):
    variable = name.lower() + "_xpm"
    used = sorted({c for row in image for c in row}, key=list(COLOURS).index)
    lines = ["/* XPM */",
             f"/* {name}: {summary}. Drawn by scripts/make_icons.py. */",
             f"static const char* const {variable}[] = {{",
             f'"{SIZE} {SIZE} {len(used)} 1",']
    lines += [f'"{c} c {COLOURS[c]}",' for c in used]
    lines += [f'"{"".join(row)}",' for row in image]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--preview", metavar="DIR")
    args = parser.parse_args()
    folder = pathlib.Path(__file__).resolve().parent.parent / "src" / "resources" / "icons"
    stale = []
    for name, image, summary in icons():
        path = folder / (name.lower() + ".xpm")
        text = xpm_text(name, image, summary)
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
        if args.preview:
            out = pathlib.Path(args.preview)
            out.mkdir(parents=True, exist_ok=True)
            subprocess.run(["convert", str(path), "-background", "#C0C0C0", "-flatten",
                            "-scale", "800%", str(out / (name.lower() + ".png"))], check=True)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
