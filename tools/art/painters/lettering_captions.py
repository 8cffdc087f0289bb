"""The captions the screens flash over the play field, and the level banners
(LEVEL n small over the planet's name big)."""
from painters.lettering_kit import Canvas, centred_display, filled_line_painter, filled_look

# Filled caption looks: fill ramp top to bottom, lit edge, shaded edge and
# the highlight on top of each stroke.
ALARM = ([(255, 214, 190), (255, 92, 70), (196, 28, 40)], (116, 20, 28), (62, 8, 18),
         (255, 236, 226))
COOL = ([(232, 250, 255), (132, 208, 255), (72, 120, 236)], (30, 54, 120), (14, 24, 70),
        (255, 255, 255))
LIME = ([(236, 255, 200), (138, 236, 92), (40, 166, 70)], (22, 86, 40), (10, 44, 24),
        (250, 255, 236))
ROSE = ([(255, 230, 246), (255, 136, 196), (206, 58, 150)], (110, 26, 82), (58, 12, 46),
        (255, 246, 252))
GOLD = ([(255, 252, 214), (252, 214, 96), (214, 140, 36)], (112, 70, 18), (62, 36, 10),
        (255, 255, 240))
VIOLET = ([(242, 232, 255), (186, 150, 255), (118, 84, 226)], (56, 36, 120), (28, 16, 70),
          (255, 255, 255))

# Pixels between neighbouring letter shapes: their dark rings then sit side by
# side with a clear column between them.
CAPTION_SPACING = 5

# Stem width of the caption letters: narrower than a stretched grid column,
# which keeps the wide letters open.
CAPTION_STEM = 2

CAPTIONS = {
    17: ("PAUSE", COOL),
    89: ("NO WEAPONS", ALARM),
    90: ("UPGRADE SPACESHIP", LIME),
    104: ("BONUS", GOLD),
    105: ("EXTRA LIFE", ROSE),
    106: ("GAME OVER", ALARM),
    120: ("STAY BACK!", ALARM),
    123: ("HIGHSCORES", GOLD),
    161: ("YOUR SCORE", COOL),
    163: ("DID YOU REACH PLUTO", VIOLET),
    164: ("CONGRATULATIONS!", GOLD),
}


def caption_painter(text, look):
    fill, edge_light, edge_shade, _ = look
    return filled_line_painter(text, CAPTION_SPACING, CAPTION_STEM, fill, edge_light, edge_shade)


# --------------------------------------------------------------- banners

LEVEL_LINE_HEIGHT = 11
LEVEL_LINE_GAP = 3
LEVEL_LINE_SPACING = 3
NAME_SPACING = 4
LEVEL_LINE_CELL = 0.8
NAME_CELL = 2.2
LEVEL_LINE_LOOK = filled_look([(255, 255, 255), (206, 214, 236), (150, 160, 200)], (40, 44, 76),
                              (18, 20, 40))
NAME_EDGE_LIGHT = (30, 26, 40)
NAME_EDGE_SHADE = (12, 10, 20)

# number: level, planet name, fill ramp of the name top to bottom (its
# planet's colours), highlight, lowlight
BANNERS = {
    12: (1, "MERCURY", [(236, 228, 214), (186, 170, 150), (120, 108, 98)], (255, 252, 244),
         (84, 74, 70)),
    20: (2, "VENUS", [(255, 244, 200), (244, 196, 108), (200, 128, 56)], (255, 255, 232),
         (140, 82, 36)),
    45: (3, "EARTH", [(196, 236, 255), (80, 164, 250), (46, 150, 92)], (240, 252, 255),
         (28, 96, 60)),
    60: (4, "MARS", [(255, 204, 176), (236, 104, 62), (164, 44, 34)], (255, 236, 220),
         (110, 26, 24)),
    66: (5, "JUPITER", [(255, 236, 204), (232, 166, 104), (176, 104, 72)], (255, 250, 236),
         (120, 66, 48)),
    76: (6, "SATURN", [(255, 242, 186), (232, 202, 112), (176, 134, 62)], (255, 252, 226),
         (118, 86, 40)),
    78: (7, "URANUS", [(220, 255, 255), (124, 228, 236), (58, 160, 190)], (246, 255, 255),
         (36, 108, 136)),
    79: (8, "NEPTUNE", [(204, 222, 255), (84, 124, 250), (42, 52, 184)], (236, 244, 255),
         (28, 32, 128)),
    80: (9, "PLUTO", [(252, 238, 232), (204, 174, 172), (134, 112, 134)], (255, 250, 248),
         (92, 76, 96)),
}


def banner_painter(level, name, fill, highlight, lowlight):
    level_text = "LEVEL %d" % level
    name_look = filled_look(fill, NAME_EDGE_LIGHT, NAME_EDGE_SHADE, highlight, lowlight)

    def paint(width, height):
        canvas = Canvas(width, height)
        centre = width // 2
        centred_display(canvas, level_text, centre, 0, LEVEL_LINE_HEIGHT, LEVEL_LINE_SPACING,
                        LEVEL_LINE_CELL, LEVEL_LINE_LOOK)
        name_top = LEVEL_LINE_HEIGHT + LEVEL_LINE_GAP
        centred_display(canvas, name, centre, name_top, height - name_top, NAME_SPACING,
                        NAME_CELL, name_look)
        return canvas.image()

    return paint


PAINTERS = {number: caption_painter(text, look) for number, (text, look) in CAPTIONS.items()}
PAINTERS.update({number: banner_painter(*entry) for number, entry in BANNERS.items()})
