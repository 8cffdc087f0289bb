"""Space junk and obstacles: apple core, rubbish bag, bottle, can, paint pot,
valve pipe, newspapers, flag, wheelie bin, pipes and the radiation barrel
with its armoured and wrecked forms."""
import math

import numpy as np

from . import objects_kit as kit


def cylinder_light(xs, left, right, power=1.0):
    """Brightness across an upright cylinder lit from the upper left."""
    across = np.clip((xs - (left + right) / 2) / ((right - left) / 2), -1, 1)
    normals = (across, np.full_like(across, -0.25), np.sqrt(np.clip(1 - across**2, 0, 1)))
    return np.clip(kit.facing(normals), 0, None) ** power, normals


def pipe_light(ys, middle, half_height, lean):
    """Brightness across a pipe lying along the rows, lit from the upper left;
    lean (below 0) turns its face a little towards the light's side."""
    across = np.clip((ys - middle) / half_height, -1, 1)
    normals = (np.full_like(across, lean), across, np.sqrt(np.clip(1 - across**2, 0, 1)))
    return np.clip(kit.facing(normals), 0, None), normals


def fitting(points, box):
    """The move and scale that brings the bounding box of points to box
    (x0, y0, x1, y1), as a function of any points."""
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    x0, y0, x1, y1 = box
    sx = (x1 - x0) / (max(xs) - min(xs))
    sy = (y1 - y0) / (max(ys) - min(ys))
    return lambda others: [(x0 + (x - min(xs)) * sx, y0 + (y - min(ys)) * sy) for x, y in others]


def turned(points, degrees, centre=(0.0, 0.0)):
    angle = math.radians(degrees)
    cos, sin = math.cos(angle), math.sin(angle)
    cx, cy = centre
    return [
        (cx + (x - cx) * cos - (y - cy) * sin, cy + (x - cx) * sin + (y - cy) * cos)
        for x, y in points
    ]


def ellipse_points(cx, cy, rx, ry, start=0.0, end=360.0, steps=40):
    return [
        (cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
        for a in np.linspace(start, end, steps)
    ]


# ---------------------------------------------------------------- apple core

APPLE_RED = "#d8302a"
APPLE_FLESH = "#f6eec4"


def apple_core(width, height):
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    apple = kit.shape(
        width,
        height,
        lambda pen: (
            pen.ellipse((4.6, 2.6, 27.4, 14)),
            pen.ellipse((5.6, 19, 26.4, 32.3)),
            pen.rect((9, 8, 23, 26)),
        ),
    )
    bites = kit.shape(
        width, height, lambda pen: (pen.circle(-3.5, 17.5, 13.2), pen.circle(35.5, 17.0, 13.2))
    )
    bitten_rim = kit.shape(
        width, height, lambda pen: (pen.circle(-3.5, 17.5, 16.4), pen.circle(35.5, 17.0, 16.4))
    )
    core = apple * (1 - bites)
    light, normals = cylinder_light(xs, 5, 27)
    skin = kit.lit(
        kit.ramp(ys, [(3, "#ff6a4a"), (14, APPLE_RED), (32, "#8c1414")]), 0.35 + light, 0.3
    )
    skin = kit.glint(skin, kit.specular(normals, 18) * 0.3)
    canvas.over(core, skin)
    flesh = kit.lit(
        kit.ramp(ys, [(6, "#fffbe4"), (18, APPLE_FLESH), (28, "#d8c88e")]), 0.55 + light * 0.6, 0.3
    )
    eaten = np.maximum(bitten_rim, kit.rect(width, height, (0, 9.5, width, 25)))
    canvas.tint(eaten * kit.smoothstep(4.5, 7.5, ys) * kit.smoothstep(30, 27, ys), flesh)
    for cx, cy in ((14.2, 15.5), (17.8, 16.5), (15.8, 19.5)):
        seed = kit.ellipse(width, height, (cx - 1.2, cy - 1.8, cx + 1.2, cy + 1.8))
        canvas.over(kit.hard(seed), "#5a2e14")
        canvas.pixel(int(cx - 0.5), int(cy - 1), (150, 90, 50))
    stem = kit.line(width, height, [(15.5, 4.5), (16.5, 1.5), (17.5, 0.2)], 1.6)
    canvas.over(stem, "#6a4220")
    leaf = kit.polygon(width, height, [(17.6, 1.2), (21, 0.2), (24.5, 1.6), (21, 3.6)])
    kit.plate(canvas, leaf, "#5ab83a", bevel=1, ambient=0.5)
    calyx = kit.rect(width, height, (14.5, 30.8, 17.5, 32))
    canvas.tint(calyx, "#4a2a14")
    return kit.cropped(canvas, (5, 26), (0, 31))


# ---------------------------------------------------------------- rubbish bag


def garbage_bag(width, height):
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    bag = kit.shape(
        width,
        height,
        lambda pen: (
            pen.ellipse((5.6, 15, 46.4, 51.4)),
            pen.ellipse((9, 11, 42, 40)),
            pen.polygon([(19, 14), (22, 9), (29, 9), (32, 14)]),
        ),
    )
    heights = kit.box_blur(kit.hard(bag), 4) * 10
    folds = kit.value_noise(width, height, 9, 47, octaves=2)
    heights += (folds - 0.5) * 7
    normals = kit.normals_from_height(heights, 1.0)
    sun = kit.lambert(normals)
    base = kit.ramp(ys, [(10, "#3a9a4a"), (30, "#1e6a30"), (51, "#0e3a1a")])
    shown = kit.lit(base, np.clip(sun * 1.2, 0, 1.3), 0.3)
    shown = kit.glint(shown, kit.smoothstep(0.3, 0.8, kit.specular(normals, 30)) * 0.8, "#d8ffe0")
    canvas.over(bag, shown)
    ears = kit.shape(
        width,
        height,
        lambda pen: (pen.ellipse((15.5, 0.2, 25, 8)), pen.ellipse((26, 0.2, 35.5, 7.4))),
    )
    holes = kit.shape(
        width,
        height,
        lambda pen: (pen.ellipse((18.5, 2.8, 22.5, 5.6)), pen.ellipse((29, 2.6, 32.5, 5))),
    )
    ear_light = kit.pillow_light(ears, 2, 1.2)
    canvas.over(ears * (1 - holes), kit.lit("#34904a", ear_light, 0.35))
    knot = kit.ellipse(width, height, (21.5, 6, 29.5, 11.5))
    kit.plate(canvas, knot, "#2a7a3a", bevel=2, ambient=0.35, cushion=True)
    for points in (
        [(24, 12), (21, 20), (19, 30)],
        [(27, 12), (30, 22), (33, 31)],
        [(25.5, 12.5), (25.5, 24)],
    ):
        canvas.tint(kit.line(width, height, points, 0.8), "#0e3a1a")
    return kit.cropped(canvas, (6, 45), (0, 50))


# ---------------------------------------------------------------- bottle

BOTTLE_TILT = 14  # degrees, leaning right as it drifts
BOTTLE_BOX = (10.7, -0.3, 39.3, 51.3)


def bottle(width, height):
    canvas = kit.Canvas(width, height)
    outline = (
        [(-3.2, -25), (3.2, -25), (3.2, -21), (3.8, -20), (3.8, -17)]
        + [(x, y) for x, y in ellipse_points(0, -11, 8.2, 6.2, -90, 0, 10)]
        + [(8.2, 19), (7.6, 22.5), (4, 24), (-4, 24), (-7.6, 22.5), (-8.2, 19)]
        + [(x, y) for x, y in ellipse_points(0, -11, 8.2, 6.2, 180, 270, 10)]
        + [(-3.8, -17), (-3.8, -20), (-3.2, -21)]
    )
    tilted = turned(outline, BOTTLE_TILT)
    fit = fitting(tilted, BOTTLE_BOX)

    def part(left, top, right, bottom):
        """A box on the upright bottle, as it lies on the tilted one."""
        corners = [(left, top), (right, top), (right, bottom), (left, bottom)]
        return kit.polygon(width, height, fit(turned(corners, BOTTLE_TILT)))

    body = kit.polygon(width, height, fit(tilted))
    xs, ys = kit.grid(width, height)
    angle = math.radians(BOTTLE_TILT)
    across = (xs - 25) * math.cos(angle) + (ys - 25.5) * math.sin(angle)
    light, normals = cylinder_light(across, -8, 8)
    plastic = kit.lit("#a8dcf0", 0.3 + light, 0.35)
    plastic = kit.glint(plastic, kit.specular(normals, 16) * 1.1)
    canvas.over(body, plastic)
    label = part(-8.4, 1, 8.4, 12) * body
    canvas.tint(label, kit.lit(kit.ramp(ys, [(0, "#f04a3a"), (51, "#b01c1c")]), 0.35 + light, 0.35))
    stripe = part(-8.4, 5, 8.4, 7.5) * body
    canvas.tint(stripe, kit.lit("#fff4e0", 0.4 + light, 0.4))
    for y in (15, 18.5):
        canvas.tint(part(-8.4, y, 8.4, y + 0.8) * body, "#6a9cb4")
    cap = part(-3.6, -25.4, 3.6, -21)
    canvas.over(cap, kit.lit("#2f86f0", 0.3 + light, 0.35))
    return kit.cropped(canvas, (11, 38), (0, 50))


# ---------------------------------------------------------------- crushed can


def crushed_can(width, height):
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    left = [(8.6, 3), (9.2, 14), (13.5, 17), (8.0, 21), (12.5, 24.5), (8.8, 28), (9.2, 37)]
    right = [(34.6, 37), (34.0, 29), (29.5, 25.5), (35.4, 21), (30.5, 17.5), (34.2, 13), (34.4, 3)]
    body = kit.polygon(width, height, left + right)
    light, normals = cylinder_light(xs, 8.5, 34.5)
    crumple = kit.value_noise(width, height, 2.5, 49, octaves=2)
    creases = (
        np.abs(np.sin((ys * 0.9 + xs * 0.35) * 1.1))
        * kit.smoothstep(13, 17, ys)
        * kit.smoothstep(30, 26, ys)
    )
    tin = kit.ramp(ys, [(0, "#e83a3a"), (40, "#a01818")])
    band = (ys > 9) & (ys < 12.5)
    tin = np.where(band[..., None], kit.colour("#f4f4f8") * np.ones_like(tin), tin)
    brightness = np.clip(0.35 + light - creases * 0.45 + (crumple - 0.5) * 0.5, 0, 1.4)
    shown = kit.lit(tin, brightness, 0.3)
    shown = kit.glint(shown, kit.specular(normals, 14) * 0.7 * (1 - creases))
    canvas.over(body, shown)
    silver = kit.ramp(xs, [(8, "#f4f6fa"), (22, "#aab2c0"), (35, "#5a6274")])
    top = kit.ellipse(width, height, (8.2, -0.3, 34.8, 6.5))
    canvas.over(top, silver)
    lid = kit.ellipse(width, height, (10.5, 0.8, 32.5, 5.2))
    canvas.over(lid, kit.ramp(xs, [(10, "#c8ced8"), (32, "#7a8294")]))
    tab = kit.ellipse(width, height, (18, 1.6, 24, 4.2))
    canvas.over(tab, "#e6eaf0")
    bottom = kit.shape(
        width, height, lambda pen: (pen.rect((9, 35, 34.4, 37.5)), pen.ellipse((9, 34, 34.4, 40.3)))
    )
    canvas.over(bottom, kit.mix(silver, kit.colour("#3a4050"), 0.35))
    return kit.cropped(canvas, (8, 34), (0, 39))


# ---------------------------------------------------------------- paint pot


def paint_pot(width, height):
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    lid = kit.polygon(width, height, ellipse_points(34.5, 11, 7.8, 10.5, 0, 360, 40))
    lid_colour = kit.ramp(xs, [(27, "#e8ecf2"), (42, "#6a7284")])
    kit.plate(canvas, lid, lid_colour, ambient=0.5, top_light=0.0, brightest=1.4)
    canvas.tint(
        kit.polygon(width, height, ellipse_points(34.5, 11, 4.5, 7.2, 0, 360, 30)), "#4ac84a"
    )
    light, normals = cylinder_light(xs, 2, 30)
    body = kit.shape(
        width, height, lambda pen: (pen.rect((2, 12, 30, 37)), pen.ellipse((2, 32, 30, 41.6)))
    )
    tin = kit.lit("#e0342c", 0.35 + light, 0.3)
    tin = kit.glint(tin, kit.specular(normals, 14) * 0.6)
    canvas.over(body, tin)
    label = kit.rect(width, height, (2, 20, 30, 30)) * body
    canvas.tint(label, kit.lit("#f6f0e0", 0.35 + light, 0.35))
    canvas.tint(kit.circle(width, height, 16, 25, 3.2), "#4ac84a")
    rim = kit.ellipse(width, height, (1.2, 7.5, 30.8, 16.5))
    canvas.over(rim, kit.ramp(xs, [(1, "#f4f6fa"), (30, "#7a8294")]))
    paint = kit.ellipse(width, height, (3.2, 9, 28.8, 15))
    canvas.over(paint, kit.ramp(xs, [(3, "#8cf27a"), (16, "#3cc24a"), (29, "#1c7a2c")]))
    drips = [(7.5, 24, 2.4), (14, 18, 2.0), (24.5, 33, 2.6), (28.2, 21, 1.8)]
    for x, bottom, thickness in drips:
        drip = kit.shape(
            width,
            height,
            lambda pen, x=x, b=bottom, t=thickness: (
                pen.rect((x - t / 2, 13, x + t / 2, b)),
                pen.circle(x, b, t * 0.75),
            ),
        )
        canvas.over(drip, kit.ramp(xs - x, [(-2, "#8cf27a"), (0, "#3cc24a"), (2, "#1c7a2c")]))
        canvas.pixel(int(x - thickness / 2 + 0.5), int(bottom - 1), (210, 255, 200))
    handle = kit.shape(width, height, lambda pen: pen.arc((0.5, 0.2, 31.5, 22), 200, 340, 1.4))
    canvas.over(handle, "#aab2c0")
    return canvas.image()


# ---------------------------------------------------------------- valve pipe


def valve_pipe(width, height):
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    sun, normals = pipe_light(ys, 22, 5.6, -0.2)
    steel = kit.glint(kit.lit("#9aa4b6", 0.3 + sun, 0.3), kit.specular(normals, 20) * 0.8)
    pipe = kit.rect(width, height, (0, 16.4, 48, 27.6))
    canvas.over(pipe, steel)
    flange_sun, _ = pipe_light(ys, 22, 8.5, -0.2)
    for left in (0, 42.5):
        flange = kit.rect(width, height, (left, 13.5, left + 5.5, 30.5))
        canvas.over(flange, kit.lit("#b4bccb", 0.3 + flange_sun, 0.3))
        for y in (15.5, 28.5):
            canvas.tint(kit.hard(kit.circle(width, height, left + 2.75, y, 1.0)), "#4a5262")
    valve = kit.shape(width, height, lambda pen: pen.rounded((17, 13, 31, 31), 3))
    kit.plate(canvas, valve, "#8a94a8", bevel=3, ambient=0.35, cushion=True)
    stem = kit.rect(width, height, (22.6, 5, 25.4, 13.5))
    canvas.over(stem, kit.ramp(xs, [(22.6, "#e4e8f0"), (25.4, "#6a7284")]))
    wheel = kit.shape(
        width,
        height,
        lambda pen: (
            pen.ellipse((11.5, 0.3, 36.5, 10)),
            pen.ellipse((14.5, 2.5, 33.5, 7.8), fill=0),
            pen.line([(13, 5.1), (35, 5.1)], 1.6),
            pen.line([(24, 0.8), (24, 9.5)], 1.6),
        ),
    )
    kit.plate(canvas, wheel, "#e23a30", bevel=1, ambient=0.4, strength=2.2)
    hub = kit.ellipse(width, height, (21.5, 3.4, 26.5, 6.8))
    canvas.over(hub, kit.ramp(xs, [(21.5, "#ff8a7a"), (26.5, "#8c1414")]))
    return canvas.image()


# ---------------------------------------------------------------- newspapers


def newspaper_bundle(width, height):
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    top = [(4, 12), (30, 2), (47.5, 10), (21, 22)]
    front = [(4, 12), (21, 22), (21, 44.6), (4, 34)]
    side = [(21, 22), (47.5, 10), (47.5, 32), (21, 44.6)]
    # the stacked sheets show as fine lines running along each side face
    front_rows = ys - (xs - 4) * (10 / 17)
    side_rows = ys + (xs - 21) * (12 / 26.5)
    front_sheets = 0.9 - 0.22 * (np.floor(front_rows) % 3 == 0)
    side_sheets = 0.7 - 0.16 * (np.floor(side_rows) % 3 == 0)
    canvas.over(kit.polygon(width, height, front), kit.lit("#e2ded0", front_sheets, 0.2))
    canvas.over(kit.polygon(width, height, side), kit.lit("#d0ccbe", side_sheets, 0.2))
    paper = kit.polygon(width, height, top)
    canvas.over(paper, "#f7f4ea")
    # the front page, printed in rows along the sheet's slanted edges
    u = (xs - 4) * 0.79 - (ys - 12) * 0.6  # along the long edge
    v = (xs - 4) * 0.45 + (ys - 12) * 0.9  # along the short edge
    headline = (u > 9) & (u < 24) & (v > 10.5) & (v < 12.5)
    picture = (u > 9) & (u < 15) & (v > 14.5) & (v < 19.5)
    lines = (u > 17) & (u < 25) & (v > 14.5) & (v < 20) & (np.floor(v * 0.9) % 2 == 0)
    canvas.tint(headline.astype(float) * paper, "#30303c")
    canvas.tint(picture.astype(float) * paper, "#7a8aa4")
    canvas.tint(lines.astype(float) * paper, "#9a9aa4")
    string = kit.shape(
        width,
        height,
        lambda pen: (
            pen.line([(12.5, 17), (39, 6)], 1.4),
            pen.line([(12.5, 17), (12.5, 39.4)], 1.4),
            pen.line([(16.5, 7.5), (34, 16.3)], 1.4),
            pen.line([(34, 16.3), (34, 38.5)], 1.4),
        ),
    )
    canvas.over(string, "#b8843a")
    bow = kit.shape(
        width,
        height,
        lambda pen: (pen.ellipse((21, 8.5, 25.5, 12.5)), pen.ellipse((26, 9.5, 30.5, 13.5))),
    )
    canvas.over(bow, "#d8a04a")
    canvas.pixel(25, 11, (120, 80, 30))
    return canvas.image()


# ---------------------------------------------------------------- flag

FLAG_STRIPES = ["#2a9d8f", "#f4f1e6", "#c8283c"]


def flag(width, height):
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    wave = np.sin((xs - 6) / 26 * 2 * math.pi) * 1.6
    v = (ys - 3 - wave * ((xs - 6) / 26)) / 16.5
    cloth = (xs > 5.5) & (xs < 31.6) & (v >= 0) & (v < 1)
    stripe = np.clip((v * len(FLAG_STRIPES)).astype(int), 0, len(FLAG_STRIPES) - 1)
    colours = np.array([kit.colour(c) for c in FLAG_STRIPES])[stripe]
    ripple = 0.85 + 0.25 * np.cos((xs - 6) / 26 * 2 * math.pi + 0.6)
    canvas.over(cloth.astype(float), kit.lit(colours, ripple, 0.2))
    pole = kit.rect(width, height, (3.2, 2, 5.6, 32))
    canvas.over(pole, kit.ramp(xs, [(3.2, "#f0e4c0"), (5.6, "#7a6030")]))
    knob = kit.circle(width, height, 4.4, 1.9, 1.9)
    canvas.over(knob, kit.ramp(xs, [(2.5, "#fff4b0"), (6.3, "#b08a20")]))
    return canvas.image()


# ---------------------------------------------------------------- wheelie bin


def wheelie_bin(width, height):
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    for cx in (14.5, 43.5):
        wheel = kit.circle(width, height, cx, 57.6, 6.0)
        normals = kit.sphere_normals(width, height, cx, 57.6, 6.0)
        canvas.over(wheel, kit.lit("#3a3e48", kit.lambert(normals), 0.35))
        canvas.over(kit.circle(width, height, cx, 57.6, 2.2), "#9aa4b6")
    body = kit.polygon(width, height, [(9.5, 9), (50.5, 9), (47, 56), (13, 56)])
    light, normals = cylinder_light(xs, 7, 53)
    plastic = kit.lit("#2e9a44", 0.4 + light * 0.9, 0.3)
    plastic = kit.glint(plastic, kit.specular(normals, 20) * 0.5)
    canvas.over(body, plastic)
    for x in (18, 30, 42):
        rib = kit.polygon(
            width,
            height,
            [
                (x - 1.2, 14),
                (x + 1.2, 14),
                (x + 1.0 - (x - 30) * 0.05, 50),
                (x - 1.0 - (x - 30) * 0.05, 50),
            ],
        )
        canvas.tint(rib, kit.lit("#52c268", 0.4 + light, 0.35))
    panel = kit.shape(width, height, lambda pen: pen.rounded((21, 21, 39, 33), 2))
    canvas.tint(panel, "#1c6a2c")
    arrows = kit.shape(
        width,
        height,
        lambda pen: (
            pen.arc((25, 23, 35, 31), 200, 340, 1.3),
            pen.arc((25, 23, 35, 31), 20, 160, 1.3),
        ),
    )
    canvas.tint(arrows, "#d8f8d8")
    lid = kit.shape(width, height, lambda pen: pen.rounded((7, 4, 53, 11), 2.5))
    kit.plate(canvas, lid, "#34a84c", bevel=2, ambient=0.35)
    handle = kit.shape(width, height, lambda pen: pen.rounded((16, 1, 44, 5), 1.5))
    kit.plate(canvas, handle, "#22743a", bevel=1, ambient=0.4)
    return kit.cropped(canvas, (7, 52), (1, 63))


# ---------------------------------------------------------------- pipes


def pipe_horizontal(width, height):
    canvas = kit.Canvas(width, height)
    _, ys = kit.grid(width, height)
    mid = height / 2

    def metal(half_height, base):
        sun, normals = pipe_light(ys, mid, half_height, -0.25)
        shown = kit.lit(base, 0.25 + sun, 0.3)
        return kit.glint(shown, kit.specular(normals, 24) * 0.8)

    canvas.over(kit.rect(width, height, (0, 3.5, 54, 19.5)), metal(8.0, "#8e98aa"))
    for left in (0, 48):
        canvas.over(kit.rect(width, height, (left, 0, left + 6, 23)), metal(11.5, "#a8b0c0"))
        for y in (2.2, 20.8):
            canvas.tint(kit.hard(kit.circle(width, height, left + 3, y, 1.1)), "#3c4454")
    canvas.over(kit.rect(width, height, (24, 2.5, 30, 20.5)), metal(9.0, "#b8802a"))
    return canvas.image()


def pipe_vertical(width, height):
    return kit.rotated_quarter_clockwise(pipe_horizontal(height, width))


# ---------------------------------------------------------------- barrel

BARREL_BOX = (10, 0, 41, 50)  # full-size barrel: columns 10-40, rows 0-49


def barrel_parts(canvas, place):
    width, height = canvas.width, canvas.height
    xs, ys = kit.grid(width, height)
    x0, y0, x1, y1 = place.box(BARREL_BOX)
    cap = place.length(3.6)
    light, normals = cylinder_light(xs, x0, x1)
    steel = kit.lit("#2c303a", 0.25 + light * 1.1, 0.3)
    steel = kit.glint(steel, kit.specular(normals, 12) * 0.45, "#b8c4e0")
    body = kit.shape(
        width,
        height,
        lambda pen: (
            pen.rect((x0, y0 + cap, x1, y1 - cap)),
            pen.ellipse((x0, y1 - 2 * cap, x1, y1)),
        ),
    )
    canvas.over(body, steel)
    for y in (y0 + (y1 - y0) * 0.3, y0 + (y1 - y0) * 0.7):
        hoop = kit.shape(
            width,
            height,
            lambda pen, y=y: pen.arc((x0, y - cap, x1, y + cap), 0, 180, place.length(1.6)),
        )
        canvas.over(hoop, kit.lit("#6a7284", 0.35 + light, 0.35))
    top = kit.ellipse(width, height, (x0, y0, x1, y0 + 2 * cap))
    canvas.over(top, kit.ramp(xs, [(x0, "#7a8296"), (x1, "#2a2e38")]))
    scaled = place.length
    lid = kit.ellipse(
        width, height, (x0 + scaled(2), y0 + scaled(1), x1 - scaled(2), y0 + 2 * cap - scaled(1))
    )
    canvas.over(lid, kit.ramp(xs, [(x0, "#2a2e3a"), (x1, "#5a6274")]))
    bung = kit.ellipse(
        width, height, (x0 + scaled(18.5), y0 + scaled(2.2), x0 + scaled(23), y0 + scaled(4.6))
    )
    canvas.over(bung, "#8a92a4")
    cx, cy, r = (x0 + x1) / 2, y0 + (y1 - y0) * 0.5, place.length(8.2)
    sign = kit.circle(width, height, cx, cy, r)
    canvas.over(sign, kit.lit("#ffd21e", 0.45 + light * 0.8, 0.35))
    trefoil = kit.shape(
        width,
        height,
        lambda pen: [
            pen.pieslice(
                (cx - r * 0.86, cy - r * 0.86, cx + r * 0.86, cy + r * 0.86), start, start + 60
            )
            for start in (-120, 0, 120)
        ],
    )
    hub = kit.circle(width, height, cx, cy, r * 0.3)
    gap = kit.circle(width, height, cx, cy, r * 0.2 + 1.0)
    canvas.over(trefoil * (1 - gap), "#1a1a20")
    canvas.over(hub, "#1a1a20")
    return canvas


radiation_barrel = kit.painted(barrel_parts, kit.IDENTITY, crop=((10, 40), (0, 49)))


barrel_armoured = kit.armoured(barrel_parts, kit.Place(0.76, 6.12, 6.5), 5)


def barrel_wreck(width, height):
    """The barrel torn apart: its drum and lid in jagged pieces, drifting."""
    whole = kit.Canvas(width, height)
    barrel_parts(whole, kit.IDENTITY)
    canvas = kit.hull_fragments(whole, 103, pieces=4, drift=0.3)
    canvas.keep_only(BARREL_WRECK_COLUMNS, BARREL_WRECK_ROWS)
    kit.spread_to(canvas, BARREL_WRECK_COLUMNS, BARREL_WRECK_ROWS, kit.HOT_EDGE, seed=103)
    return kit.framed(canvas.image(), BARREL_WRECK_COLUMNS, BARREL_WRECK_ROWS)


BARREL_WRECK_COLUMNS, BARREL_WRECK_ROWS = (8, 43), (0, 50)


PAINTERS = {
    46: apple_core,
    47: garbage_bag,
    48: bottle,
    49: crushed_can,
    51: paint_pot,
    52: valve_pipe,
    53: newspaper_bundle,
    57: flag,
    58: wheelie_bin,
    62: pipe_horizontal,
    63: pipe_vertical,
    64: radiation_barrel,
    103: barrel_wreck,
    108: barrel_armoured,
}
