"""Ships and shots: the player's ship (nose right), the enemy craft (nose left),
the cruiser with its armour and wreck, and the laser bolts."""
import numpy as np

from . import objects_kit as kit

HULL_WHITE = "#e9edf5"
HULL_GREY = "#9aa5b8"
HULL_DARK = "#4a5366"
GLASS = "#54d4ff"
FLAME_STOPS = [(0.0, "#fff8d8"), (0.35, "#ffd24a"), (0.7, "#ff7a1e"), (1.0, "#c0300c")]
BLUE_GLOW_STOPS = [(0.0, "#f0fbff"), (0.4, "#7fd8ff"), (1.0, "#1d5fd0")]


def canopy(canvas, box, tint=GLASS):
    """A glass dome with a sky reflection in its upper left."""
    width, height = canvas.width, canvas.height
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    normals = kit.sphere_normals(width, height, cx, cy, (x1 - x0) / 2, (y1 - y0) / 2)
    light = kit.lambert(normals)
    glass = kit.lit(tint, light, 0.35)
    glass = kit.mix(
        glass, kit.colour("#0d2a55"), kit.smoothstep(0.2, -0.6, normals[0] + normals[1]) * 0.3
    )
    glass = kit.glint(glass, kit.specular(normals, 30) * 1.2)
    canvas.over(kit.ellipse(width, height, box), glass)
    return canvas


def flame(canvas, tip, root_top, root_bottom, stops=FLAME_STOPS):
    """An exhaust flare from its root (a vertical edge) out to its tip."""
    width, height = canvas.width, canvas.height
    root_x = root_top[0]
    mid_y = (root_top[1] + root_bottom[1]) / 2
    shape = kit.polygon(width, height, [root_top, tip, root_bottom])
    xs, ys = kit.grid(width, height)
    along = np.clip(np.abs(xs - root_x) / max(abs(tip[0] - root_x), 1), 0, 1)
    across = np.clip(np.abs(ys - mid_y) / max((root_bottom[1] - root_top[1]) / 2, 1), 0, 1)
    heat = np.clip(along * 0.8 + across * 0.6, 0, 1)
    canvas.over(shape, kit.ramp(heat, stops))
    return canvas


def both_sides(points, axis):
    """The points and their mirror image across the row axis: both halves of
    a craft that is the same above and below its middle."""
    return points, kit.mirrored(points, axis)


def wings(canvas, outline, axis, upper, lower, place=kit.IDENTITY):
    """Raised wings: outline in colour upper, its mirror image across the axis
    in colour lower (the side turned from the light)."""
    width, height = canvas.width, canvas.height
    for points, base in zip(both_sides(outline, axis), (upper, lower)):
        wing = kit.polygon(width, height, place.points(points))
        kit.plate(canvas, wing, base, bevel=2, ambient=0.35)
    return canvas


def markings(canvas, outline, axis, paint):
    """A painted marking on both halves of the craft."""
    for points in both_sides(outline, axis):
        canvas.tint(kit.polygon(canvas.width, canvas.height, points), paint)
    return canvas


def hull(canvas, outline, stops, bevel=2, place=kit.IDENTITY):
    """The craft's body: a raised plate shaded top to bottom through stops
    (row, colour)."""
    width, height = canvas.width, canvas.height
    _, ys = kit.grid(width, height)
    shading = kit.ramp(ys, [(place.y(row), paint) for row, paint in stops])
    body = kit.polygon(width, height, place.points(outline))
    kit.plate(canvas, body, shading, bevel=bevel, ambient=0.3)
    return canvas


# ---------------------------------------------------------------- player


def player_ship(width, height):
    canvas = kit.Canvas(width, height)
    axis = 28.0
    wing = [(17, 23), (41, 24.5), (27, 7), (21, 0.2), (14.5, 2.5), (16.5, 12)]
    wings(canvas, wing, axis, "#c9d1de", "#aab3c4")
    for tip in both_sides([(15, 1.8), (21.2, 0.2), (23.8, 3.4), (17, 5.2)], axis):
        kit.plate(canvas, kit.polygon(width, height, tip), "#ff8a2a", bevel=1, ambient=0.5)
    markings(canvas, [(20, 12), (33.5, 18.5), (31.5, 20.2), (19, 15)], axis, "#3f7fe0")
    pods = [(4, 17.5, 22, 23.5), (4, 32.5, 22, 38.5)]
    for box in pods:
        kit.plate(
            canvas,
            kit.shape(width, height, lambda pen, b=box: pen.rounded(b, 2.6)),
            HULL_GREY,
            bevel=2,
            ambient=0.35,
        )
    for top in (18.5, 33.5):
        flame(canvas, (0.2, top + 2.5), (5, top), (5, top + 5))
    body = [
        (7, 21),
        (28, 19),
        (44, 21.5),
        (56, 25.5),
        (62.8, 28),
        (56, 30.5),
        (44, 34.5),
        (28, 37),
        (7, 35),
    ]
    hull(canvas, body, [(19, "#ffffff"), (27, HULL_WHITE), (37, "#a4aec0")], bevel=3)
    nose_band = kit.polygon(width, height, [(48, 22.5), (51.5, 23.5), (51.5, 32.5), (48, 33.5)])
    canvas.tint(nose_band, "#3f7fe0")
    for x in (24, 31):
        canvas.tint(kit.line(width, height, [(x, 21), (x, 35)], 0.7, round_ends=False), "#8791a6")
    engine = kit.shape(width, height, lambda pen: pen.rounded((4.5, 23, 10, 33), 1.5))
    kit.plate(canvas, engine, HULL_DARK, bevel=1, ambient=0.45)
    flame(canvas, (0, 28), (5, 24.5), (5, 31.5))
    canopy(canvas, (33, 24.4, 49, 31.6))
    return canvas.image()


# ---------------------------------------------------------------- shots


def laser_bolt(width, height):
    """The player's bolt: hot white core, blue sheath, tapering tail."""
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    mid = height / 2
    sheath = kit.shape(
        width,
        height,
        lambda pen: (
            pen.ellipse((12, mid - 5.2, 30, mid + 5.2)),
            pen.polygon([(0.5, mid - 1.6), (19, mid - 5), (19, mid + 5), (0.5, mid + 1.6)]),
        ),
    )
    core_distance = np.abs(ys - mid) / (1.0 + 3.8 * kit.smoothstep(0, 24, xs))
    heat = np.clip(core_distance, 0, 1)
    canvas.over(
        sheath,
        kit.ramp(heat, [(0.0, "#ffffff"), (0.3, "#c8f2ff"), (0.6, "#4fb4ff"), (1.0, "#1f4fd8")]),
    )
    return canvas.image()


def laser_bar(stops):
    """A short enemy laser bar filling its whole box."""

    def paint(width, height):
        canvas = kit.Canvas(width, height)
        xs, ys = kit.grid(width, height)
        mid = height / 2
        heat = np.abs(ys - mid) / mid
        heat = np.clip(
            heat + kit.smoothstep(width - 5, width, xs) * 0.35 + kit.smoothstep(5, 0, xs) * 0.35,
            0,
            1,
        )
        canvas.over(np.ones((height, width)), kit.ramp(heat, stops))
        return canvas.image()

    return paint


BLUE_BAR = [(0.0, "#ffffff"), (0.25, "#b8ecff"), (0.6, "#3a9cff"), (1.0, "#143a9c")]
RED_BAR = [(0.0, "#ffffff"), (0.25, "#ffd0b8"), (0.6, "#ff4a2e"), (1.0, "#8c120c")]


def red_beam(width, height):
    """A thin white-hot beam inside a red glow that thins out towards both ends."""
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    mid = height / 2
    along = np.abs(xs - width / 2) / (width / 2)

    def glow_reach(x):
        return (height / 2 - 0.3) * np.clip(
            1 - (np.abs(x - width / 2) / (width / 2)) ** 2.2, 0, 1
        ) ** 0.9

    glow_half = glow_reach(xs)
    core_half = 1.5 * np.sqrt(np.clip(1 - along**6, 0, 1))
    glow = kit.coverage_of(width, height, lambda x, y: np.abs(y - mid) <= glow_reach(x))
    distance = np.abs(ys - mid)
    heat = np.where(
        distance <= core_half,
        distance / np.maximum(core_half, 1e-6) * 0.2,
        0.2 + 0.8 * (distance - core_half) / np.maximum(glow_half - core_half, 1e-6),
    )
    canvas.over(
        glow,
        kit.ramp(
            np.clip(heat, 0, 1),
            [
                (0.0, "#ffffff"),
                (0.2, "#ffd8c8"),
                (0.28, "#ff5a3a"),
                (0.5, "#c01818"),
                (0.8, "#6a0a12"),
                (1.0, "#3a0410"),
            ],
        ),
    )
    return canvas.image()


# ---------------------------------------------------------------- enemy craft


def yellow_fighter(width, height):
    canvas = kit.Canvas(width, height)
    axis = 21.0
    wing = [(17, 17.5), (50, 15.5), (66.5, 0.6), (59, 0.4), (38, 7)]
    wings(canvas, wing, axis, "#c4dc40", "#9cb42c")
    markings(canvas, [(59, 0.4), (66.5, 0.6), (62, 4.5), (56.5, 2.2)], axis, "#ff5a2a")
    markings(canvas, [(26, 14), (46, 13.2), (50, 10.5), (36, 9.5)], axis, "#4f6a12")
    for top in (13.5, 24.5):
        pod = kit.shape(width, height, lambda pen, t=top: pen.rounded((46, t, 63, t + 4), 1.8))
        kit.plate(canvas, pod, "#6f7a62", bevel=1, ambient=0.4)
        flame(canvas, (66.8, top + 2), (62.5, top + 0.4), (62.5, top + 3.6))
    body = [
        (0.4, 21),
        (9, 17.5),
        (24, 15.5),
        (44, 15.8),
        (58, 18.5),
        (58, 23.5),
        (44, 26.2),
        (24, 26.5),
        (9, 24.5),
    ]
    hull(canvas, body, [(15, "#f4ff9a"), (21, "#c8e04a"), (27, "#6f8a1c")])
    canvas.tint(kit.polygon(width, height, [(3, 21), (9, 18.8), (9, 23.2)]), "#4f6a12")
    canopy(canvas, (13, 17.6, 27, 24.4), tint="#ff7a3a")
    for x in (33, 40):
        canvas.tint(kit.line(width, height, [(x, 17), (x, 25)], 0.7, round_ends=False), "#6f8a1c")
    return canvas.image()


def white_fighter_parts(canvas, place):
    width, height = canvas.width, canvas.height
    p = place.points
    axis = 24.5
    strut = [(22, 20.5), (44, 19.5), (50, 8), (41, 8)]
    wings(canvas, strut, axis, "#cfd5e0", "#b3bac8", place)
    for top, base in ((1.0, "#f0f3f8"), (38.0, "#c9cfdb")):
        pod = kit.shape(
            width,
            height,
            lambda pen, t=top: pen.rounded(place.box((30, t, 61, t + 10)), place.length(4.5)),
        )
        kit.plate(canvas, pod, base, bevel=2, ambient=0.35)
        nose = kit.polygon(width, height, p([(30.5, top + 2.5), (26, top + 5), (30.5, top + 7.5)]))
        kit.plate(canvas, nose, "#8d96a8", bevel=1, ambient=0.4)
        band = kit.rect(width, height, place.box((47, top, 50, top + 10))) * pod
        canvas.tint(band, "#3f7fe0")
        glow = kit.ellipse(width, height, place.box((57.5, top + 1.2, 65.8, top + 8.8)))
        centre = (place.x(60), place.y(top + 5))
        kit.glow(canvas, glow, centre, (place.length(5.5), place.length(3.8)), BLUE_GLOW_STOPS)
    body = [
        (0.5, 24.5),
        (12, 20.5),
        (36, 19),
        (52, 20.5),
        (57, 22.5),
        (57, 26.5),
        (52, 28.5),
        (36, 30),
        (12, 28.5),
    ]
    hull(canvas, body, [(19, "#ffffff"), (24.5, HULL_WHITE), (30, "#9ea8ba")], place=place)
    canvas.tint(
        kit.polygon(width, height, p([(6, 22.6), (36, 21.8), (36, 23), (8, 23.6)])), "#3f7fe0"
    )
    glow = kit.ellipse(width, height, place.box((53.5, 21.5, 61, 27.5)))
    centre = (place.x(55.5), place.y(24.5))
    kit.glow(canvas, glow, centre, (place.length(5.5), place.length(3)), BLUE_GLOW_STOPS)
    canopy(canvas, place.box((15, 21.4, 29, 27.6)), tint="#6fb4ff")
    return canvas


white_fighter = kit.painted(white_fighter_parts, kit.IDENTITY)
white_fighter_armoured = kit.armoured(
    white_fighter_parts, kit.Place(0.78, 5.5, 5.4), 4, backing=False, cut_corners=5
)


def rocket(width, height):
    canvas = kit.Canvas(width, height)
    axis = 24.5
    fin = [(36, 16), (50, 15.5), (58, 1), (50, 0.5)]
    wings(canvas, fin, axis, "#b66cf0", "#8a48c8")
    flame(canvas, (70.8, axis), (53, axis - 8.5), (53, axis + 8.5))
    nozzle = kit.polygon(
        width, height, [(49, axis - 7), (55, axis - 8.8), (55, axis + 8.8), (49, axis + 7)]
    )
    kit.plate(canvas, nozzle, "#5c6478", bevel=1, ambient=0.4)
    body = kit.shape(
        width,
        height,
        lambda pen: (
            pen.rect((14, axis - 8.6, 51, axis + 8.6)),
            pen.polygon(
                [
                    (0.4, axis),
                    (4, axis - 4.5),
                    (10, axis - 7.6),
                    (15, axis - 8.6),
                    (15, axis + 8.6),
                    (10, axis + 7.6),
                    (4, axis + 4.5),
                ]
            ),
        ),
    )
    _, ys = kit.grid(width, height)
    across = (ys - axis) / 8.6
    normals = (
        np.zeros_like(across),
        np.clip(across, -1, 1),
        np.sqrt(np.clip(1 - across**2, 0, 1)),
    )
    light = 0.35 + 0.75 * kit.lambert(normals)
    skin = kit.lit("#f3f4f8", light, 0.35)
    skin = kit.glint(skin, kit.specular(normals, 12) * 0.6)
    canvas.over(body, skin)
    nose_cap = kit.polygon(
        width, height, [(0.4, axis), (4, axis - 4.5), (8, axis - 7), (8, axis + 7), (4, axis + 4.5)]
    )
    canvas.tint(nose_cap, kit.lit("#d8443a", light, 0.35))
    for x in (32.5, 46):
        canvas.tint(kit.rect(width, height, (x, axis - 9, x + 1.2, axis + 9)) * body, "#8f97aa")
    ring = kit.circle(width, height, 22, axis - 0.5, 5.4)
    kit.plate(canvas, ring, "#c5cbd8", bevel=1, ambient=0.4)
    canopy(canvas, (17.8, axis - 4.7, 26.2, axis + 3.7), tint="#b05cff")
    middle_fin = kit.polygon(
        width, height, [(38, axis - 0.9), (52, axis - 1.3), (52, axis + 1.3), (38, axis + 0.9)]
    )
    canvas.tint(middle_fin, "#8a48c8")
    return canvas.image()


def slim_fighter(width, height):
    canvas = kit.Canvas(width, height)
    axis = 34.0
    wing = [(19, 31), (34, 31), (38, 4), (33.5, 0.4), (28, 0.4), (24, 6)]
    wings(canvas, wing, axis, "#aab2c0", "#868fa0")
    markings(canvas, [(28, 0.4), (33.5, 0.4), (34.6, 4), (27, 4)], axis, "#e8403a")
    for x in (27.5, 31.5):
        markings(
            canvas, [(x - 0.5, 8), (x + 0.5, 8), (x + 1.2, 29), (x + 0.2, 29)], axis, "#5a6274"
        )
    body = [
        (0.4, 34),
        (8, 30.5),
        (34, 29.8),
        (45, 31.5),
        (47.6, 34),
        (45, 36.5),
        (34, 38.2),
        (8, 37.5),
    ]
    hull(canvas, body, [(30, "#e2e6ee"), (34, "#a3abbb"), (38, "#5d6578")])
    canopy(canvas, (8, 31.4, 19, 36.6), tint="#ffcf4a")
    flame(canvas, (47.9, axis), (44.5, axis - 2), (44.5, axis + 2), BLUE_GLOW_STOPS)
    return canvas.image()


def hexagon(cx, cy, rx, ry):
    return [
        (cx - rx, cy),
        (cx - rx / 2, cy - ry),
        (cx + rx / 2, cy - ry),
        (cx + rx, cy),
        (cx + rx / 2, cy + ry),
        (cx - rx / 2, cy + ry),
    ]


def wing_panel(canvas, points, base, cell_colour):
    """A flat wing panel: a raised rim round a grid of cells that catch the
    light along their upper part."""
    width, height = canvas.width, canvas.height
    panel = kit.polygon(width, height, points)
    kit.plate(canvas, panel, base, bevel=2, ambient=0.4, strength=2.2)
    mean_x = np.mean([x for x, _ in points])
    mean_y = np.mean([y for _, y in points])
    top = min(y for _, y in points)
    bottom = max(y for _, y in points)
    inner = kit.polygon(
        width, height, [(x + (mean_x - x) * 0.18, y + (mean_y - y) * 0.18) for x, y in points]
    )
    xs, ys = kit.grid(width, height)
    lines = ((np.floor(xs) % 4 == 0) | (np.floor(ys) % 4 == 0)).astype(float)
    cells = kit.mix(kit.colour(cell_colour), kit.colour(cell_colour) * 0.45, lines)
    shine = kit.smoothstep(bottom, top, ys) * 0.35
    cells = kit.glint(cells, shine * (1 - lines), "#d8e4ff")
    canvas.over(kit.hard(inner), cells)
    return canvas


def wing_fighter_large(width, height):
    canvas = kit.Canvas(width, height)
    axis = 34.0
    for cy, base in ((11.4, "#596072"), (56.6, "#464c5c")):
        wing_panel(canvas, hexagon(52, cy, 40.8, 11.2), base, "#3c2a6e")
    for pylon in both_sides([(42, 20), (58, 20), (56, 26), (44, 26)], axis):
        kit.plate(canvas, kit.polygon(width, height, pylon), "#3c4250", bevel=1, ambient=0.4)
    body = [
        (14, axis),
        (22, 25),
        (40, 22.5),
        (62, 23.5),
        (70, 28),
        (70, 40),
        (62, 44.5),
        (40, 45.5),
        (22, 43),
    ]
    hull(canvas, body, [(22, "#8a92a6"), (34, "#4b5264"), (46, "#262a36")], bevel=3)
    canopy(canvas, (19, 29, 33, 39), tint="#ff4a6a")
    for x in (44, 54):
        canvas.tint(kit.line(width, height, [(x, 25), (x, 43)], 0.8, round_ends=False), "#20242e")
    flame(canvas, (76, axis), (69, axis - 3.5), (69, axis + 3.5), BLUE_GLOW_STOPS)
    return canvas.image()


def wing_fighter(width, height):
    canvas = kit.Canvas(width, height)
    axis = 30.5
    top_panel = [(16, 0.4), (40, 0.4), (50, 16), (26, 16)]
    for points, base in zip(both_sides(top_panel, axis), ("#a8b0bf", "#8a92a2")):
        wing_panel(canvas, points, base, "#2a3d6a")
    for pylon in both_sides([(26, 15), (40, 15), (40, 23), (28, 23)], axis):
        kit.plate(canvas, kit.polygon(width, height, pylon), "#5f6778", bevel=1, ambient=0.4)
    body = [
        (0.4, axis),
        (10, 25),
        (34, 22.5),
        (48, 25),
        (52.6, 28),
        (52.6, 33),
        (48, 36),
        (34, 38.5),
        (10, 36),
    ]
    hull(canvas, body, [(22.5, "#e4e8f0"), (30.5, "#9aa3b4"), (38.5, "#565e70")])
    canopy(canvas, (9, 26.8, 22, 34.2), tint="#54d4ff")
    canvas.tint(kit.polygon(width, height, [(2.5, axis), (8, 27.8), (8, 33.2)]), "#e8403a")
    return canvas.image()


def satellite(width, height):
    canvas = kit.Canvas(width, height)
    for left in (0.4, 61):
        panel = [(left, 23), (left + 31.6, 23), (left + 31.6, 52), (left, 52)]
        kit.plate(
            canvas,
            kit.polygon(width, height, panel),
            "#b9c0cc",
            bevel=1,
            ambient=0.45,
            strength=2.2,
        )
        xs, ys = kit.grid(width, height)
        inner = kit.rect(width, height, (left + 1.6, 24.6, left + 30, 50.4))
        grid_lines = ((np.floor(xs - left - 1.6) % 5 == 4) | (np.floor(ys - 24.6) % 6 == 5)).astype(
            float
        )
        cells = kit.ramp(ys - xs * 0.25, [(0, "#5fa8ff"), (20, "#2a56c8"), (40, "#14296e")])
        cells = kit.mix(cells, kit.colour("#c9d2e4"), grid_lines * 0.75)
        canvas.over(kit.hard(inner), cells)
    boom = kit.rect(width, height, (30, 36, 63, 39))
    kit.plate(canvas, boom, "#8d96a8", bevel=1, ambient=0.45)
    body = kit.shape(width, height, lambda pen: pen.rounded((35, 22, 58, 56), 2))
    foil = kit.value_noise(width, height, 3, 54, octaves=3)
    _, ys = kit.grid(width, height)
    gold = kit.ramp(
        foil * 0.6 + kit.stretch(ys, 22, 56) * 0.4,
        [(0, "#fff0a0"), (0.45, "#e8b83a"), (1, "#8c5a12")],
    )
    kit.plate(canvas, body, gold, bevel=2, ambient=0.4)
    for y in (31, 40, 48):
        canvas.tint(kit.rect(width, height, (35, y, 58, y + 0.8)) * body, "#7a4a10")
    mast = kit.line(width, height, [(46.5, 22), (46.5, 12)], 1.6, round_ends=False)
    canvas.over(mast, "#aeb6c4")
    dish = kit.shape(width, height, lambda pen: pen.pieslice((36.5, 0.4, 56.5, 22), 180, 360))
    xs, ys = kit.grid(width, height)
    dish_light = kit.ramp(xs, [(37, "#ffffff"), (47, "#c8ced9"), (56, "#6c7486")])
    canvas.over(dish, dish_light)
    canvas.over(kit.rect(width, height, (37, 10.2, 56, 11.6)), "#5a6276")
    feed = kit.circle(width, height, 46.5, 6, 1.8)
    canvas.over(feed, "#e8403a")
    legs = kit.line(width, height, [(44, 56), (42, 63), (40, 74.6)], 1.4)
    canvas.over(legs, "#8d96a8")
    canvas.over(kit.circle(width, height, 40.2, 72.5, 2.2), "#ff5a3a")
    return canvas.image()


# ---------------------------------------------------------------- cruiser


STERN = 70.0
LAST_X = 74.95


def cruiser_parts(canvas, place):
    width, height = canvas.width, canvas.height
    p = place.points
    keel = [(34, 38), (58, 38), (68, 51.9), (52, 51.9)]
    kit.plate(canvas, kit.polygon(width, height, p(keel)), "#3a3f4c", bevel=2, ambient=0.4)
    canvas.tint(
        kit.polygon(width, height, p([(55.5, 46), (64.2, 46), (65.5, 48), (56.7, 48)])), "#e8403a"
    )
    bridge = [(47, 13), (52, 3.5), (65, 3.5), (68, 13)]
    kit.plate(canvas, kit.polygon(width, height, p(bridge)), "#747c8e", bevel=2, ambient=0.35)
    for x, top, thickness in ((58, 0.2, 1.3), (62, 1.5, 1.0)):  # the masts
        mast = kit.line(width, height, p([(x, 4), (x, top)]), place.length(thickness), False)
        canvas.over(mast, "#b4bccb")
    # The stern closes in a bevel at STERN, and the two engine bells flare out
    # behind it to the last column, so the ship ends whole inside its box.
    deck = [(18, 23), (36, 12.5), (STERN - 3, 12.5), (STERN, 15.5), (STERN, 22)]
    kit.plate(canvas, kit.polygon(width, height, p(deck)), "#6a7182", bevel=2, ambient=0.35)
    body = [
        (2.4, 31),
        (18, 21.6),
        (48, 19),
        (STERN - 4, 19),
        (STERN, 22.5),
        (STERN, 37.5),
        (STERN - 4, 41),
        (48, 42),
        (18, 38.4),
    ]
    steel = [(19, "#a2aaba"), (29, "#5a6070"), (42, "#22262f")]
    hull(canvas, body, steel, bevel=3, place=place)
    stripe = [(8, 30.2), (48, 29.2), (STERN, 29.2), (STERN, 30.6), (48, 30.6), (8, 31.4)]
    canvas.tint(kit.polygon(width, height, p(stripe)), "#2a2e38")
    for x in range(26, 66, 7):
        canvas.tint(kit.rect(width, height, place.box((x, 23.5, x + 3, 25.3))), "#ffd86a")
    for x in (38, 52, 64):
        canvas.tint(
            kit.line(width, height, p([(x, 20), (x, 41)]), place.length(0.8), round_ends=False),
            "#2c303c",
        )
    canvas.over(kit.rect(width, height, place.box((54, 6.5, 64, 8.5))), "#7fd8ff")
    for top in (22.5, 31.5):
        bell = [(STERN - 2, top + 1.5), (LAST_X, top), (LAST_X, top + 7), (STERN - 2, top + 5.5)]
        canvas.over(
            kit.polygon(width, height, p(bell)),
            kit.ramp(
                kit.grid(width, height)[0],
                [(place.x(STERN - 2), "#384058"), (place.x(LAST_X - 1.5), "#5a6a88"),
                 (place.x(LAST_X), "#8fe6ff")],
            ),
        )
    light = kit.circle(width, height, place.x(49.8), place.y(8.6), place.length(2.4))
    hot_spot = (place.x(49.3), place.y(8.1))
    reach = (place.length(2.4), place.length(2.4))
    kit.glow(canvas, light, hot_spot, reach, [(0, "#ffffff"), (0.4, "#ff5040"), (1, "#a0100c")])
    return canvas


cruiser = kit.painted(cruiser_parts, kit.IDENTITY, crop=((3, 74), (0, 51)))


cruiser_armoured = kit.armoured(cruiser_parts, kit.Place(0.8, 4.6, 5.2), 5)


def cruiser_wreck(width, height):
    whole = kit.Canvas(width, height)
    cruiser_parts(whole, kit.IDENTITY)
    return kit.hull_fragments(whole, 102, pieces=5, drift=0.3).image()


# ---------------------------------------------------------------- swept-wing ships


SWEPT_PALETTES = {
    "silver": {
        "wing": "#c7ced9",
        "wing_low": "#9aa3b3",
        "hull_top": "#ffffff",
        "hull": "#cdd3de",
        "hull_low": "#707a8e",
        "trim": "#3f7fe0",
        "glass": "#54d4ff",
        "engine": BLUE_GLOW_STOPS,
    },
    "purple": {
        "wing": "#a060e0",
        "wing_low": "#7a3cb8",
        "hull_top": "#e8c8ff",
        "hull": "#9a58d8",
        "hull_low": "#4a1c7a",
        "trim": "#ff5ab4",
        "glass": "#ffd04a",
        "engine": [(0.0, "#fff0ff"), (0.4, "#ff8ae0"), (1.0, "#a01c90")],
    },
}


def swept_ship(palette_name):
    palette = SWEPT_PALETTES[palette_name]

    def paint(width, height):
        canvas = kit.Canvas(width, height)
        axis = 24.0
        wing = [(8, 21), (30, 19), (47.6, 0.4), (42, 0.4), (26, 9)]
        wings(canvas, wing, axis, palette["wing"], palette["wing_low"])
        markings(canvas, [(26, 12.5), (34, 9.5), (31, 13)], axis, palette["trim"])
        for top in (17.5, 27.5):
            flame(canvas, (47.8, top + 1.5), (42, top), (42, top + 3), palette["engine"])
        body = [
            (0.4, axis),
            (8, 20.5),
            (26, 18.5),
            (40, 19.5),
            (43, 21),
            (43, 27),
            (40, 28.5),
            (26, 29.5),
            (8, 27.5),
        ]
        hull(
            canvas,
            body,
            [(18.5, palette["hull_top"]), (24, palette["hull"]), (29.5, palette["hull_low"])],
        )
        canopy(canvas, (7, 21.4, 19, 26.6), tint=palette["glass"])
        return canvas.image()

    return paint


PAINTERS = {
    10: player_ship,
    11: laser_bolt,
    41: laser_bolt,
    42: laser_bolt,
    59: laser_bar(BLUE_BAR),
    14: yellow_fighter,
    18: white_fighter,
    35: rocket,
    44: slim_fighter,
    54: satellite,
    55: wing_fighter_large,
    56: wing_fighter,
    100: cruiser_armoured,
    101: cruiser,
    102: cruiser_wreck,
    107: white_fighter_armoured,
    115: red_beam,
    171: swept_ship("silver"),
    172: swept_ship("purple"),
    122: laser_bar(RED_BAR),
}
