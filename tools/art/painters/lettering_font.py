"""The small outline font of the high-score table and the name entry
(letters a to z drawn as capitals, digits 0 to 9), and the big score digits.

The table sets the small glyphs side by side with no gap, each after the
previous one by its own width, so every glyph keeps one clear column on each
side of its ink; only the letter I, three pixels wide, is ink all over.
"""
from painters.lettering_kit import TUBE_ROWS, Canvas, glyph_mask, paint_tube, vertical_ramp

FIRST_LETTER_SPRITE = 125
FIRST_SMALL_DIGIT_SPRITE = 151
FIRST_BIG_DIGIT_SPRITE = 22
LETTER_O_SPRITE = 139

# Ice-blue tubes: lit rims almost white, shaded rims a deep blue.
SMALL_LIGHT = [(236, 248, 255), (150, 214, 255)]
SMALL_SHADE = [(96, 150, 236), (54, 74, 196)]
# The solid letter I: a bright core between rims of the same two ramps.
I_CORE = [(200, 236, 255), (110, 170, 246)]

CLEAR_COLUMNS = 1  # on each side of a glyph's ink


def small_glyph(char, width, height):
    canvas = Canvas(width, height)
    mask = glyph_mask(char, width - 2 * CLEAR_COLUMNS, height, TUBE_ROWS[height])
    paint_tube(canvas, mask, CLEAR_COLUMNS, 0, vertical_ramp(height, SMALL_LIGHT),
               vertical_ramp(height, SMALL_SHADE))
    return canvas.image()


def solid_letter_i(width, height):
    """Too narrow for a hollow tube, so the I is a solid bar in the tube's
    colours: lit rim left and top, core, shaded rim right and bottom."""
    canvas = Canvas(width, height)
    light = vertical_ramp(height, SMALL_LIGHT)
    shade = vertical_ramp(height, SMALL_SHADE)
    core = vertical_ramp(height, I_CORE)
    for y in range(height):
        for x in range(width):
            if y == 0 or x == 0:
                colour = light[y]
            elif y == height - 1 or x == width - 1:
                colour = shade[y]
            else:
                colour = core[y]
            canvas.put(x, y, colour)
    return canvas.image()


def small_painter(char):
    return lambda width, height: small_glyph(char, width, height)


def small_font_painters():
    painters = {}
    for index, letter in enumerate("ABCDEFGHIJKLMNOPQRSTUVWXYZ"):
        painters[FIRST_LETTER_SPRITE + index] = small_painter(letter)
    painters[FIRST_LETTER_SPRITE + 8] = solid_letter_i
    for digit in range(10):
        painters[FIRST_SMALL_DIGIT_SPRITE + digit] = small_painter(str(digit))
    # The digit 0 is the letter O, pixel for pixel.
    painters[FIRST_SMALL_DIGIT_SPRITE] = painters[LETTER_O_SPRITE]
    return painters


# ------------------------------------------------------------- big digits

# Seven segments with mitred corners in the digit box: columns 3 to 13,
# rows 2 to 15 of the 18 x 18 sprite. Each segment: its pixels as runs of
# (row, first column, last column).
SEGMENTS = {
    "top": [(2, 4, 12), (3, 5, 11)],
    "upper_right": [(2, 13, 13)] + [(row, 12, 13) for row in range(3, 8)] + [(8, 13, 13)],
    "lower_right": [(9, 13, 13)] + [(row, 12, 13) for row in range(10, 15)] + [(15, 13, 13)],
    "bottom": [(14, 5, 11), (15, 4, 12)],
    "lower_left": [(9, 3, 3)] + [(row, 3, 4) for row in range(10, 15)] + [(15, 3, 3)],
    "upper_left": [(2, 3, 3)] + [(row, 3, 4) for row in range(3, 8)] + [(8, 3, 3)],
    "middle": [(8, 4, 12), (9, 4, 12)],
}
# Every segment its own colour: lit face, body.
SEGMENT_COLOURS = {
    "top": ((255, 150, 150), (232, 54, 76)),
    "upper_right": ((255, 204, 130), (240, 132, 40)),
    "lower_right": ((255, 246, 150), (226, 196, 36)),
    "bottom": ((170, 255, 170), (54, 196, 90)),
    "lower_left": ((150, 242, 255), (36, 164, 230)),
    "upper_left": ((190, 180, 255), (104, 92, 240)),
    "middle": ((255, 170, 244), (216, 70, 198)),
}
DIGIT_SEGMENTS = [
    ("top", "upper_right", "lower_right", "bottom", "lower_left", "upper_left"),
    ("upper_right", "lower_right"),
    ("top", "upper_right", "middle", "lower_left", "bottom"),
    ("top", "upper_right", "middle", "lower_right", "bottom"),
    ("upper_left", "middle", "upper_right", "lower_right"),
    ("top", "upper_left", "middle", "lower_right", "bottom"),
    ("top", "upper_left", "middle", "lower_left", "lower_right", "bottom"),
    ("top", "upper_right", "lower_right"),
    ("top", "upper_right", "lower_right", "bottom", "lower_left", "upper_left", "middle"),
    ("top", "upper_right", "lower_right", "bottom", "upper_left", "middle"),
]


def segment_pixels(name):
    return {(column, row) for row, first, last in SEGMENTS[name]
            for column in range(first, last + 1)}


def paint_segment(canvas, name):
    """A segment lit on its faces toward the upper left."""
    pixels = segment_pixels(name)
    lit, body = SEGMENT_COLOURS[name]
    for x, y in pixels:
        facing_light = (x - 1, y) not in pixels or (x, y - 1) not in pixels
        canvas.put(x, y, lit if facing_light else body)


def big_digit_painter(digit):
    def paint(width, height):
        canvas = Canvas(width, height)
        for name in DIGIT_SEGMENTS[digit]:
            paint_segment(canvas, name)
        return canvas.image()

    return paint


def big_digit_painters():
    return {FIRST_BIG_DIGIT_SPRITE + digit: big_digit_painter(digit) for digit in range(10)}


PAINTERS = {**small_font_painters(), **big_digit_painters()}
