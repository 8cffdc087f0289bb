"""What the title screen shows in letters: the game's title, the maker's logo
and name, and the two floppy disks of the load and save keys."""
import numpy as np

from painters.lettering_kit import (Canvas, display_mask, display_outline, glyph_mask, text_filled,
                                    vertical_ramp)

# ------------------------------------------------------------------ the title

# The title's letters are outlines of the display font. Share of the title's
# width per letter: T and L a little narrower.
TITLE_LETTER_WEIGHTS = {"V": 16, "A": 16, "N": 16, "T": 14, "R": 16, "E": 15, "L": 14}
TITLE_TEXT = "VANTRELL"
TITLE_SPACING = 6
# The game's name is the first thing on the screen: its one-pixel outline is
# kept bright from top to bottom, pale gold on the lit side, warm gold on the
# shaded side, and the strokes inside hold a glow of amber, so the letters
# read as shapes against space and still as outlines.
TITLE_LIGHT = [(255, 255, 236), (255, 246, 184), (255, 222, 128)]
TITLE_SHADE = [(255, 226, 140), (255, 196, 96), (255, 160, 72)]
TITLE_GLOW = [(112, 60, 22), (84, 36, 16)]


def paint_title(width, height):
    canvas = Canvas(width, height)
    weights = [TITLE_LETTER_WEIGHTS[letter] for letter in TITLE_TEXT]
    glow = display_mask(TITLE_TEXT, width - 2, height - 2, TITLE_SPACING, weights)
    ramp = vertical_ramp(height - 2, TITLE_GLOW)
    canvas.paint_mask(glow, 1, 1, lambda x, y: ramp[y])
    display_outline(canvas, TITLE_TEXT, 0, 0, width, height, TITLE_SPACING, TITLE_LIGHT,
                    TITLE_SHADE, weights)
    return canvas.image()


# --------------------------------------------------------------- maker's logo

MAKER_NAME = "QUORBIX"
NAME_HEIGHT = 12
NAME_SPACING = 7
NAME_MARGIN = 4  # left and right of the name
NAME_LIGHT = [(236, 250, 255), (150, 220, 255)]
NAME_SHADE = [(100, 156, 240), (60, 80, 200)]

# Three square links in a row, each hooked through the next: every link sits
# a bar's thickness lower than the one before, so its top bar passes behind
# the previous link's stem while its own stem passes in front of that link's
# bottom bar.
LINK_SIZE = 22
LINK_THICKNESS = 6
LINK_STEP = 9  # from one link's left edge to the next one's
LINK_DROP = LINK_THICKNESS
LINK_COLOURS = [  # lit face, body, shaded face
    ((190, 255, 236), (60, 200, 170), (20, 110, 104)),
    ((255, 226, 180), (246, 150, 60), (160, 76, 30)),
    ((226, 206, 255), (150, 110, 240), (78, 50, 160)),
]
LINK_OUTLINE = (12, 14, 30)


def link_colour(x, y, colours):
    """Bevelled link: the outer faces up and left are lit, down and right in
    shade; the faces around the hole the other way round."""
    lit, body, shade = colours
    last = LINK_SIZE - 1
    hole_first = LINK_THICKNESS
    hole_last = LINK_SIZE - LINK_THICKNESS - 1
    to_outside = min(x, y, last - x, last - y)
    to_hole = max(hole_first - x, x - hole_last, hole_first - y, y - hole_last)
    if to_outside == 0 or to_hole == 1:
        return LINK_OUTLINE
    if to_outside == 1:
        return lit if to_outside in (x, y) else shade
    if to_hole == 2:
        return lit if to_hole in (x - hole_last, y - hole_last) else shade
    return body


def link_pixels(left, top, colours):
    pixels = {}
    for y in range(LINK_SIZE):
        for x in range(LINK_SIZE):
            in_hole = LINK_THICKNESS <= x < LINK_SIZE - LINK_THICKNESS and \
                LINK_THICKNESS <= y < LINK_SIZE - LINK_THICKNESS
            if not in_hole:
                pixels[(left + x, top + y)] = link_colour(x, y, colours)
    return pixels


def paint_links(canvas, centre_x, top):
    count = len(LINK_COLOURS)
    total = LINK_SIZE + LINK_STEP * (count - 1)
    first_left = centre_x - total // 2
    links = [link_pixels(first_left + LINK_STEP * index, top + LINK_DROP * (index % 2), colours)
             for index, colours in enumerate(LINK_COLOURS)]
    for pixels in links:
        for (x, y), colour in pixels.items():
            canvas.put(x, y, colour)
    # Each later link lies on top so far; where a link's right stem crosses
    # a bar of the next link, the stem comes to the front instead, which
    # hooks the two together.
    for index in range(count - 1):
        right_stem = first_left + LINK_STEP * index + LINK_SIZE - LINK_THICKNESS
        for (x, y), colour in links[index].items():
            if x >= right_stem and (x, y) in links[index + 1]:
                canvas.put(x, y, colour)


def paint_maker_logo(width, height):
    canvas = Canvas(width, height)
    paint_links(canvas, width // 2, 0)
    display_outline(canvas, MAKER_NAME, NAME_MARGIN, height - NAME_HEIGHT,
                    width - 2 * NAME_MARGIN, NAME_HEIGHT, NAME_SPACING, NAME_LIGHT, NAME_SHADE)
    return canvas.image()


# ------------------------------------------------------------ floppy disks

DISK_OUTLINE = (10, 12, 26)
DISK_BODY = [(92, 104, 170), (54, 62, 118)]
DISK_LIT = (150, 164, 230)
DISK_SHADE = (34, 38, 80)
SHUTTER = [(226, 230, 240), (150, 156, 176)]
SHUTTER_SLOT = (40, 44, 66)
LABEL = [(250, 248, 236), (212, 208, 196)]
LABEL_INK = (40, 52, 130)
CORNER_CUT = 4
WORD_HEIGHT = 7
WORD_GAP = 2  # between the disk and its word
DOTS = {"green": ((190, 255, 170), (60, 210, 80), (20, 110, 40)),
        "red": ((255, 200, 190), (236, 60, 50), (130, 20, 24))}
WORD_LOOK = ([(255, 255, 255), (200, 210, 235)], (30, 34, 70), (16, 18, 40))


def in_disk(x, y, size):
    """The disk's square with its top-right corner cut off."""
    return 0 <= x < size and 0 <= y < size and not (x - (size - 1 - CORNER_CUT) > y)


def paint_disk_body(canvas, size):
    body = vertical_ramp(size, DISK_BODY)
    for y in range(size):
        for x in range(size):
            if not in_disk(x, y, size):
                continue
            edge = not all(in_disk(x + dx, y + dy, size) for dx, dy in
                           ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                colour = DISK_OUTLINE
            elif not in_disk(x - 2, y, size) or not in_disk(x, y - 2, size):
                colour = DISK_LIT
            elif not in_disk(x + 2, y, size) or not in_disk(x, y + 2, size):
                colour = DISK_SHADE
            else:
                colour = body[y]
            canvas.put(x, y, colour)


def paint_shutter(canvas, size):
    left = size // 4
    right = size - size // 4 - 2
    bottom = size * 3 // 10
    ramp = vertical_ramp(bottom, SHUTTER)
    for y in range(1, bottom):
        for x in range(left, right + 1):
            if x in (left, right) or y == bottom - 1:
                colour = DISK_OUTLINE
            else:
                colour = ramp[y]
            canvas.put(x, y, colour)
    slot_left = right - (right - left) // 3 - 1
    canvas.fill_rect(slot_left, 3, 3, bottom - 6, SHUTTER_SLOT)


def paint_label(canvas, size, letter, dot):
    left, right = 4, size - 5
    top, bottom = size * 4 // 10, size - 3
    ramp = vertical_ramp(bottom - top + 1, LABEL)
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            canvas.put(x, y, ramp[y - top])
    letter_height = bottom - top - 3
    mask = glyph_mask(letter, 7, letter_height, stem=2)
    for y, x in zip(*np.nonzero(mask)):
        canvas.put(left + 3 + x, top + 2 + y, LABEL_INK)
    paint_dot(canvas, right - 6, top + (bottom - top) // 2 - 2, DOTS[dot])


def paint_dot(canvas, left, top, colours):
    """A round lamp five pixels across, lit at its upper left."""
    shape = [".###.", "#####", "#####", "#####", ".###."]
    lit, body, shade = colours
    for y, row in enumerate(shape):
        for x, mark in enumerate(row):
            if mark != "#":
                continue
            if (x, y) in ((1, 1), (2, 1), (1, 2)):
                colour = lit
            elif x + y >= 6:
                colour = shade
            else:
                colour = body
            canvas.put(left + x, top + y, colour)


def disk_painter(letter, dot, word):
    def paint(width, height):
        canvas = Canvas(width, height)
        size = height - WORD_HEIGHT - WORD_GAP
        paint_disk_body(canvas, size)
        paint_shutter(canvas, size)
        paint_label(canvas, size, letter, dot)
        fill, edge_light, edge_shade = WORD_LOOK
        text_filled(canvas, word, 0, height - WORD_HEIGHT, width, WORD_HEIGHT, 2, fill,
                    edge_light, edge_shade)
        return canvas.image()

    return paint


PAINTERS = {
    4: paint_maker_logo,
    9: paint_title,
    169: disk_painter("L", "green", "LOAD"),
    170: disk_painter("S", "red", "SAVE"),
}
