"""Icons and markers of the menus and the level display: star dots, menu icons,
the pointing hand, life heart, energy pickup and gauge, loudspeakers, warning
sign, progress ruler, markers, cursor bar and row arrow."""
import numpy as np

from . import objects_kit as kit

STAR_COLOURS = {1: (170, 150, 241), 2: (240, 100, 90), 3: (254, 201, 250)}

STEEL_LIGHT = "#dfe6f0"
STEEL = "#8f9bb0"
GLOVE = "#f4f1ea"
CUFF_BLUE = "#3f7fe0"
RED = "#e8403a"
ORANGE = "#ff8c2e"
BLUE = "#2f86f0"


def star(number):
    def paint(width, height):
        canvas = kit.Canvas(width, height)
        canvas.over(np.ones((height, width)), STAR_COLOURS[number])
        return canvas.image()

    return paint


def shaded(canvas, coverage, base, bevel=3, ambient=0.35, cushion=False):
    """Lays a raised plate (or a cushion) of colour base, lit from the upper left
    but evenly top to bottom, as befits a flat icon."""
    return kit.plate(
        canvas,
        coverage,
        base,
        bevel,
        ambient,
        cushion=cushion,
        top_light=0.0,
        brightest=1.6,
        headroom=1.25,
    )


def ball(canvas, cx, cy, radius, base, shine=0.8, ambient=0.3):
    width, height = canvas.width, canvas.height
    normals = kit.sphere_normals(width, height, cx, cy, radius)
    light = kit.lambert(normals)
    field = kit.lit(base, light, ambient)
    field = kit.glint(field, shine * kit.specular(normals, 24))
    canvas.over(kit.circle(width, height, cx, cy, radius), field)
    return canvas


# ---------------------------------------------------------------- menu icons


def joystick(width, height):
    canvas = kit.Canvas(width, height)
    body = kit.shape(width, height, lambda pen: pen.rounded((3, 29, 44, 45), 6))
    shaded(canvas, body, "#3a4358", bevel=3)
    top = kit.ellipse(width, height, (5, 26, 42, 38))
    shaded(canvas, top, "#606b84", bevel=2)
    button = kit.ellipse(width, height, (32, 29, 40, 34))
    shaded(canvas, button, RED, bevel=2, ambient=0.45)
    collar = kit.ellipse(width, height, (15, 29, 28, 35))
    canvas.over(collar, "#1c2130")
    stick = kit.line(width, height, [(21.5, 32), (18.5, 12)], 4.2)
    xs, _ = kit.grid(width, height)
    sheen = kit.smoothstep(16.5, 21.5, xs)
    canvas.over(stick, kit.mix(kit.colour("#e4e9f2"), kit.colour("#6f7a90"), sheen))
    ball(canvas, 18, 11, 9, RED, shine=0.9)
    return canvas.image()


def bar_chart(width, height):
    canvas = kit.Canvas(width, height)
    bars = [
        ((6, 24, 13, 37), "#37a0ff"),
        ((16, 14, 23, 37), "#46d65a"),
        ((26, 3, 33, 37), "#ffc93a"),
    ]
    for box, base in bars:
        shaded(canvas, kit.rect(width, height, box), base, bevel=2, ambient=0.4)
    axis = kit.shape(
        width, height, lambda pen: (pen.rect((1, 0, 4, 40)), pen.rect((1, 37, 36, 40)))
    )
    shaded(canvas, axis, STEEL_LIGHT, bevel=1, ambient=0.5)
    return canvas.image()


def information(width, height):
    canvas = kit.Canvas(width, height)
    cx, cy, radius = 20.0, 19.5, 19.4
    normals = kit.sphere_normals(width, height, cx, cy, radius)
    light = 0.55 + 0.45 * kit.lambert(normals)
    disc = kit.circle(width, height, cx, cy, radius)
    xs, ys = kit.grid(width, height)
    rim = kit.smoothstep(radius - 3.2, radius - 2.2, np.hypot(xs - cx, ys - cy))
    base = kit.mix(kit.colour("#2a78e8"), kit.colour("#8cc8ff"), rim * 0.75)
    canvas.over(disc, kit.lit(base, light, 0.2))
    gloss = kit.ellipse(width, height, (8, 4, 30, 15)) * kit.smoothstep(15, 4, ys) * 0.35
    canvas.tint(gloss, "#ffffff")
    letter = kit.shape(
        width,
        height,
        lambda pen: (
            pen.circle(20.5, 10, 3.3),
            pen.rect((18, 16, 24, 29)),
            pen.rect((15, 16, 24, 19)),
            pen.rect((15, 28, 27, 31)),
        ),
    )
    shadow = np.roll(np.roll(letter, 1, axis=0), 1, axis=1)
    canvas.over(shadow * 0.9, "#0b2d6e")
    canvas.over(letter, "#fbfdff")
    return canvas.image()


FOLDED_FINGERS = [  # top, left end, seam below it (the lowest finger has none)
    (14.2, 8.5, True),
    (18.2, 9.0, True),
    (22.0, 10.0, False),
]


def pointing_hand(width, height):
    canvas = kit.Canvas(width, height)
    cuff = kit.shape(width, height, lambda pen: pen.rounded((24, 5, 33, 25), 2))
    shaded(canvas, cuff, CUFF_BLUE, bevel=2, ambient=0.4)
    band = kit.rect(width, height, (27, 5, 29, 25)) * cuff
    canvas.tint(band, "#9cc4ff")
    fist = kit.shape(width, height, lambda pen: pen.rounded((11, 6, 27, 26), 6))
    shaded(canvas, fist, GLOVE, bevel=3, ambient=0.55, cushion=True)
    finger = kit.shape(width, height, lambda pen: pen.rounded((0, 8, 18, 14), 3))
    shaded(canvas, finger, GLOVE, bevel=2, ambient=0.55, cushion=True)
    crease = kit.line(width, height, [(13.5, 14.3), (18, 14.3)], 0.9)
    canvas.tint(crease, "#7d8295")
    for top, left, seam in FOLDED_FINGERS:
        knuckle = kit.shape(
            width, height, lambda pen, t=top, l=left: pen.rounded((l, t, 18, t + 4), 2)
        )
        shaded(canvas, knuckle, GLOVE, bevel=2, ambient=0.5, cushion=True)
        if seam:
            line = kit.line(
                width, height, [(left + 1.0, top + 3.9), (17.5, top + 3.9)], 0.8, round_ends=False
            )
            canvas.tint(line, "#858aa0")
    thumb = kit.shape(width, height, lambda pen: pen.rounded((12, 4, 24, 9.6), 2.6))
    shaded(canvas, thumb, GLOVE, bevel=2, ambient=0.6, cushion=True)
    thumb_seam = kit.line(width, height, [(13, 9.7), (23, 9.7)], 0.8, round_ends=False)
    canvas.tint(thumb_seam, "#858aa0")
    return kit.cropped(canvas, (0, 31), (4, 25))


# ---------------------------------------------------------------- level display


def heart(width, height):
    canvas = kit.Canvas(width, height)
    outline = kit.shape(
        width,
        height,
        lambda pen: (
            pen.circle(6.9, 8.9, 5.95),
            pen.circle(18.1, 8.9, 5.95),
            pen.polygon([(1.3, 10.6), (23.7, 10.6), (12.5, 23.3)]),
        ),
    )
    _, ys = kit.grid(width, height)
    base = kit.ramp(ys, [(3, "#ffb24a"), (14, ORANGE), (23, "#d4561a")])
    kit.plate(
        canvas, outline, base, 3, 0.45, strength=1.2, cushion=True, top_light=0.0, brightest=1.5
    )
    gloss = kit.ellipse(width, height, (4, 5, 9, 9))
    canvas.tint(gloss * 0.8, "#fff1d0")
    return kit.cropped(canvas, (1, 23), (3, 22))


def energy_pickup(width, height):
    canvas = kit.Canvas(width, height)
    cx = cy = 16.0
    normals = kit.sphere_normals(width, height, cx, cy, 15.8)
    light = 0.45 + 0.55 * kit.lambert(normals)
    canvas.over(kit.circle(width, height, cx, cy, 15.8), kit.lit("#7cf08a", light, 0.3))
    inner = kit.circle(width, height, cx, cy, 12.6)
    xs, ys = kit.grid(width, height)
    glass = kit.ramp(ys, [(4, "#1f9c3a"), (28, "#0b4a1c")])
    canvas.over(inner, glass)
    plus = kit.shape(
        width,
        height,
        lambda pen: (pen.rounded((13, 6, 19, 26), 1.2), pen.rounded((6, 13, 26, 19), 1.2)),
    )
    kit.plate(canvas, plus, "#eaffe6", ambient=0.55, top_light=0.0, brightest=1.4)
    gloss = kit.ellipse(width, height, (6, 3.5, 17, 9)) * (1 - plus)
    canvas.tint(gloss * 0.45, "#ffffff")
    return canvas.image()


def loudspeaker(canvas, top):
    width, height = canvas.width, canvas.height
    box = kit.rect(width, height, (1, top + 9, 8, top + 19))
    shaded(canvas, box, "#5d6880", bevel=2, ambient=0.45)
    cone = kit.polygon(
        width, height, [(7, top + 9), (15.5, top + 2), (15.5, top + 26), (7, top + 19)]
    )
    xs, ys = kit.grid(width, height)
    base = kit.ramp(ys - top, [(2, "#eef2f8"), (14, "#a9b4c6"), (26, "#5f6a80")])
    canvas.over(cone, base)
    rim = kit.rect(width, height, (14, top + 2, 16, top + 26)) * cone
    canvas.tint(rim, "#ffffff")
    return canvas


def sound_on(width, height):
    canvas = kit.Canvas(width, height)
    loudspeaker(canvas, 0)
    for radius, thickness in ((6.0, 2.2), (10.5, 2.2), (15.0, 2.2)):
        wave = kit.shape(
            width,
            height,
            lambda pen, r=radius, t=thickness: pen.arc(
                (15 - r, 14 - r, 15 + r, 14 + r), -48, 48, t
            ),
        )
        canvas.over(wave, kit.ramp(kit.grid(width, height)[1], [(2, "#9dff8c"), (26, "#27b043")]))
    return canvas.image()


def sound_off(width, height):
    canvas = kit.Canvas(width, height)
    loudspeaker(canvas, 0.5)
    cross = kit.shape(
        width,
        height,
        lambda pen: (
            pen.line([(19.5, 9), (29.5, 19.5)], 3.6),
            pen.line([(19.5, 19.5), (29.5, 9)], 3.6),
        ),
    )
    shaded(canvas, cross, RED, bevel=2, ambient=0.5)
    return canvas.image()


GAUGE_STAGES = {  # stage: (cells lit, colour of a lit cell)
    1: (5, "#3fe05a"),
    2: (4, "#a8e23a"),
    3: (3, "#ffd23a"),
    4: (2, "#ff8a2a"),
    5: (1, "#f0382e"),
}
GAUGE_CELL_LEFT = 3
GAUGE_CELL_PITCH = 5
GAUGE_CELL_WIDTH = 4


def energy_gauge(stage):
    def paint(width, height):
        canvas = kit.Canvas(width, height)
        case = kit.shape(
            width,
            height,
            lambda pen: (pen.rounded((0, 10, 29, 29), 3), pen.rounded((27, 15, 32, 24), 1)),
        )
        shaded(canvas, case, STEEL, bevel=2, ambient=0.45)
        well = kit.rect(width, height, (2, 12, 27, 27))
        canvas.over(well, "#141822")
        lit_cells, lit_colour = GAUGE_STAGES[stage]
        for cell in range(5):
            left = GAUGE_CELL_LEFT + cell * GAUGE_CELL_PITCH
            box = kit.rect(width, height, (left, 13, left + GAUGE_CELL_WIDTH, 26))
            if cell < lit_cells:
                _, ys = kit.grid(width, height)
                glow = kit.ramp(ys, [(13, "#ffffff"), (15.5, lit_colour), (26, lit_colour)])
                glow = kit.mix(glow, kit.colour(lit_colour) * 0.6, kit.smoothstep(20, 26, ys))
                canvas.over(box, glow)
            else:
                canvas.over(box, "#2c3242")
        return kit.framed(canvas.image(), (0, 31), (10, 28))

    return paint


def warning(width, height):
    canvas = kit.Canvas(width, height)
    disc = kit.circle(width, height, 8, 8, 7.9)
    normals = kit.sphere_normals(width, height, 8, 8, 7.9)
    light = 0.55 + 0.45 * kit.lambert(normals)
    canvas.over(disc, kit.lit("#f04a3a", light, 0.3))
    mark = (
        [(7, y) for y in range(3, 10)]
        + [(8, y) for y in range(3, 10)]
        + [(7, 11), (8, 11), (7, 12), (8, 12)]
    )
    for x, y in mark:
        canvas.pixel(x, y, (255, 250, 240))
    for x, y in [(9, y) for y in range(4, 10)] + [(9, 12)]:
        canvas.pixel(x, y, (120, 20, 18))
    return canvas.image()


RULER_FIRST, RULER_LAST = 6, 275
# Where the journey marker's tip stands at the end of each level, so the long
# ticks mark the borders between the planets.
LEVEL_CHECKPOINTS = [8305, 12155, 18005, 21755, 27805, 33840, 42510, 51135]
JOURNEY_STEP = 0.0046423
MARKER_TIP = 5
SHORT_TICK_PITCH = 6


def progress_ruler(width, height):
    canvas = kit.Canvas(width, height)
    tick_colours = {"long": "#e6ecf6", "short": "#8d98ae"}
    bar = kit.rect(width, height, (RULER_FIRST, 7, RULER_LAST + 1, 9))
    _, ys = kit.grid(width, height)
    canvas.over(bar, kit.ramp(ys, [(7, "#f2f6fb"), (9, "#6c7890")]))
    long_ticks = [RULER_FIRST, RULER_LAST] + [
        int(round(MARKER_TIP + JOURNEY_STEP * checkpoint)) for checkpoint in LEVEL_CHECKPOINTS
    ]
    for x in range(RULER_FIRST, RULER_LAST + 1, SHORT_TICK_PITCH):
        if min(abs(x - tick) for tick in long_ticks) > 2:
            for y in range(5, 12):
                canvas.pixel(x, y, tick_colours["short"])
    for x in long_ticks:
        for y in range(2, 14):
            canvas.pixel(x, y, tick_colours["long"])
        neighbour = x + 1 if x < RULER_LAST else x - 1
        for y in range(3, 13):
            canvas.pixel(neighbour, y, "#7f8aa2")
    return kit.framed(canvas.image(), (RULER_FIRST, RULER_LAST), (2, 13))


MARKER_ROWS = [  # columns lit per row of the upward triangle, with a lit left flank
    "     #     ",
    "    ###    ",
    "    ###    ",
    "   #####   ",
    "   #####   ",
    "  #######  ",
    "  #######  ",
    " ######### ",
    "###########",
]


def journey_marker(width, height):
    canvas = kit.Canvas(width, height)
    for y, row in enumerate(MARKER_ROWS):
        lit = [x for x, mark in enumerate(row) if mark == "#"]
        for x in lit:
            if x == lit[0] or (y > 0 and x <= 5 and MARKER_ROWS[y - 1][x] != "#"):
                paint = (236, 240, 248)
            elif x == lit[-1] or y == len(MARKER_ROWS) - 1:
                paint = (104, 112, 130)
            else:
                paint = (176, 184, 200)
            canvas.pixel(x, y, paint)
    return canvas.image()


def level_marker(width, height):
    return kit.rotated_half(journey_marker(width, height))


def cursor_bar(width, height):
    canvas = kit.Canvas(width, height)
    for x in range(width):
        canvas.pixel(x, 0, (255, 255, 255))
        canvas.pixel(x, 1, (214, 220, 232))
    return canvas.image()


def row_arrow(width, height):
    canvas = kit.Canvas(width, height)
    arrow = kit.polygon(
        width,
        height,
        [(0.6, 12), (12, 1.5), (12, 7.5), (23.4, 7.5), (23.4, 16.5), (12, 16.5), (12, 22.5)],
    )
    _, ys = kit.grid(width, height)
    base = kit.ramp(ys, [(2, "#7ec0ff"), (12, BLUE), (22, "#1c58c8")])
    kit.plate(canvas, arrow, base, bevel=3, ambient=0.45, top_light=0.0, brightest=1.5)
    return canvas.image()


PAINTERS = {
    1: star(1),
    2: star(2),
    3: star(3),
    5: joystick,
    6: bar_chart,
    7: information,
    8: pointing_hand,
    16: heart,
    32: energy_pickup,
    33: sound_on,
    34: sound_off,
    36: energy_gauge(1),
    37: energy_gauge(2),
    38: energy_gauge(3),
    39: energy_gauge(4),
    40: energy_gauge(5),
    65: warning,
    86: progress_ruler,
    87: journey_marker,
    88: level_marker,
    162: cursor_bar,
    173: row_arrow,
}
