"""The credits roll: a heading in the title's hollow gold letters over lines
of this game's own credits in filled ice-blue letters, each image centred in
its box; and the closing line and the maker's tagline."""
from painters.lettering_kit import (GOLD_LIGHT, GOLD_SHADE, Canvas, centred_display,
                                    filled_line_painter, filled_look, outline_look)

LINE_FILL = [(246, 252, 255), (176, 220, 255), (110, 150, 236)]
LINE_EDGE_LIGHT = (34, 48, 104)
LINE_EDGE_SHADE = (14, 20, 56)

HEADING_SPACING = 5
LINE_SPACING = 3
# Letters a little wider than high, as everywhere in the game: pixels per
# display grid column for each pixel of letter height.
HEADING_CELL_PER_ROW = 0.085
LINE_CELL_PER_ROW = 0.075

# number: heading, lines, heading height, line height
CREDITS = {
    67: ("CODING", ["QUORBIX"], 18, 12),
    68: ("GRAPHICS", ["PAINTED IN CODE", "PIXEL BY PIXEL", "BY QUORBIX"], 26, 16),
    69: ("PLANETS", ["BY QUORBIX"], 18, 12),
    91: ("ASTEROIDS", ["CARVED BY QUORBIX'S ROCK MAKER"], 18, 12),
    92: ("TITLE MUSIC", ["QUORBIX SYNTH"], 18, 12),
    93: ("GAME MUSIC", ["QUORBIX SYNTH", "QUORBIX LOOPS"], 22, 14),
    94: ("INSPIRED BY", ["ORBIDON ATTACK", "QUELLSTAR"], 22, 14),
    95: ("TESTER", ["PIXELMOTH"], 18, 12),
    96: ("SPECIAL THANKS", ["EVERYONE WHO PLAYS"], 18, 12),
    124: ("SOUND EFFECTS", ["MADE BY QUORBIX", "FROM PLAIN WAVES"], 22, 14),
    165: ("FINAL MUSIC", ["QUORBIX SYNTH", "COMPOSED IN CODE"], 18, 13),
    166: ("CREDITS MUSIC", ["QUORBIX LOOPS"], 18, 12),
    167: ("SOUND COMPOSITION", ["QUORBIX"], 18, 12),
    168: ("GREETINGS", ["ZELVIQ", "KORVANDE", "BRAXOLT", "VOPLIN", "TARKLEW"], 24, 16),
}

# Single lines in the small caption letters: text, fill ramp, edges.
SMALL_LINES = {
    97: ("VANTRELL (C) 2026 QUORBIX", LINE_FILL),
    121: ("QUORBIX - GAMES PAINTED IN CODE", [(255, 250, 214), (252, 214, 96), (214, 140, 36)]),
}
SMALL_LINE_SPACING = 3
SMALL_LINE_STEM = 2


def heading_gap(line_height):
    return max(4, line_height // 2)


def line_gap(line_height):
    return line_height // 3


HEADING_LOOK = outline_look(GOLD_LIGHT, GOLD_SHADE)
LINE_LOOK = filled_look(LINE_FILL, LINE_EDGE_LIGHT, LINE_EDGE_SHADE)


def credit_painter(heading, lines, heading_height, line_height):
    def paint(width, height):
        canvas = Canvas(width, height)
        block = heading_height + heading_gap(line_height) + len(lines) * line_height + \
            (len(lines) - 1) * line_gap(line_height)
        top = (height - block) // 2
        centre = width // 2
        centred_display(canvas, heading, centre, top, heading_height, HEADING_SPACING,
                        heading_height * HEADING_CELL_PER_ROW, HEADING_LOOK)
        top += heading_height + heading_gap(line_height)
        for line in lines:
            centred_display(canvas, line, centre, top, line_height, LINE_SPACING,
                            line_height * LINE_CELL_PER_ROW, LINE_LOOK)
            top += line_height + line_gap(line_height)
        return canvas.image()

    return paint


def small_line_painter(text, fill):
    return filled_line_painter(text, SMALL_LINE_SPACING, SMALL_LINE_STEM, fill, LINE_EDGE_LIGHT,
                               LINE_EDGE_SHADE)


PAINTERS = {number: credit_painter(*entry) for number, entry in CREDITS.items()}
PAINTERS.update({number: small_line_painter(*entry) for number, entry in SMALL_LINES.items()})
