"""Wall pieces: the porthole, the lightning capsule and the metal blocks, each
with the broken form it takes when shot (the same piece cracked, with pieces
missing)."""
import math

import numpy as np

from . import objects_kit as kit

STEEL = "#7f8a9e"
CRACK = "#0c0e14"


def brushed_steel(width, height, seed, base=STEEL):
    """A steel colour field with faint horizontal brushing."""
    streaks = kit.value_noise(width, 1, 2, seed, octaves=3)
    streaks = np.repeat(streaks, height, axis=0)
    speckle = kit.value_noise(width, height, 2, seed + 1, octaves=2)
    shade = 0.92 + 0.1 * streaks + 0.06 * (speckle - 0.5)
    return kit.colour(base) * shade[..., None]


def rivets(canvas, spots, radius=1.3):
    width, height = canvas.width, canvas.height
    for x, y in spots:
        head = kit.circle(width, height, x, y, radius)
        normals = kit.sphere_normals(width, height, x, y, radius)
        canvas.over(kit.hard(head), kit.lit("#c8d0de", kit.lambert(normals) * 1.3, 0.35))
    return canvas


def metal_block(canvas, coverage, seed, base=STEEL, corner_rivets=True, inset=3.5):
    width, height = canvas.width, canvas.height
    kit.plate(
        canvas,
        coverage,
        brushed_steel(width, height, seed, base),
        bevel=3,
        ambient=0.35,
        strength=1.8,
        top_light=0.15,
    )
    if corner_rivets:
        rivets(
            canvas,
            [
                (inset, inset),
                (width - inset, inset),
                (inset, height - inset),
                (width - inset, height - inset),
            ],
        )
    return canvas


# A well is a plate lit from the opposite side.
FROM_LOWER_RIGHT = kit.unit(0.55, 0.62, 0.56)


def recess(canvas, coverage, paint):
    """A sunken well: its upper-left rim in shadow, its lower-right rim catching light."""
    return kit.plate(
        canvas,
        coverage,
        paint,
        ambient=0.45,
        top_light=0.0,
        light=FROM_LOWER_RIGHT,
        brightest=1.5,
        headroom=1.15,
    )


# ---------------------------------------------------------------- breaking


def crack_paths(seed, start, count, length, bounds):
    """Jagged lines running out from start in roughly even directions."""
    rng = np.random.default_rng(seed)
    x0, y0, x1, y1 = bounds
    paths = []
    for index in range(count):
        angle = 2 * math.pi * index / count + rng.normal(0, 0.35)
        x, y = start
        path = [(x, y)]
        for _ in range(int(length)):
            angle += rng.normal(0, 0.35)
            step = rng.uniform(2.0, 4.0)
            x, y = x + math.cos(angle) * step, y + math.sin(angle) * step
            path.append((x, y))
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                break
        paths.append(path)
    return paths


def cracked(canvas, seed, start, count=6, length=6, chunks=()):
    """Breaks what is painted: dark cracks with a lit lip on one side, a
    darkened bruise round the impact, and chunks knocked right out."""
    width, height = canvas.width, canvas.height
    xs, ys = kit.grid(width, height)
    bruise = kit.smoothstep(9, 0, np.hypot(xs - start[0], ys - start[1]))
    canvas.tint(bruise * 0.55, "#1a1c24")
    for path in crack_paths(seed, start, count, length, (0, 0, width, height)):
        lip = kit.line(width, height, [(x + 0.8, y + 0.8) for x, y in path], 0.8)
        canvas.tint(kit.hard(lip) * 0.7, "#d8dee8")
        crack = kit.line(width, height, path, 1.0)
        canvas.tint(kit.hard(crack), CRACK)
    for chunk in chunks:
        canvas.erase(kit.hard(kit.polygon(width, height, chunk)))
    return canvas


# ---------------------------------------------------------------- porthole


def porthole_frame(canvas):
    width, height = canvas.width, canvas.height
    metal_block(canvas, np.ones((height, width)), 84)
    ring = kit.circle(width, height, 20, 20, 15.5)
    kit.plate(canvas, ring, "#a8b2c4", bevel=2, ambient=0.4, strength=2.0, top_light=0.0)
    for angle in range(0, 360, 45):
        x = 20 + 13.4 * math.cos(math.radians(angle + 22.5))
        y = 20 + 13.4 * math.sin(math.radians(angle + 22.5))
        canvas.tint(kit.hard(kit.circle(width, height, x, y, 0.9)), "#4a5264")
    return canvas


def porthole_glass(width, height):
    xs, ys = kit.grid(width, height)
    depth = kit.ramp(np.hypot(xs - 17, ys - 16), [(0, "#7fd4ff"), (7, "#2f86f0"), (13, "#123f94")])
    shine = kit.ellipse(width, height, (12, 10, 19, 15))
    depth = kit.glint(depth, shine * 0.75)
    streak = kit.line(width, height, [(22, 26.5), (26.5, 22)], 1.2)
    return kit.glint(depth, streak * 0.5)


def porthole_window(width, height):
    return kit.circle(width, height, 20, 20, 11.6)


def porthole_parts(canvas):
    width, height = canvas.width, canvas.height
    porthole_frame(canvas)
    recess(canvas, porthole_window(width, height), porthole_glass(width, height))
    return canvas


def porthole_broken(width, height):
    canvas = kit.Canvas(width, height)
    porthole_parts(canvas)
    window = porthole_window(width, height)
    centre = (22.0, 18.5)
    rng = np.random.default_rng(85)
    holes = []
    for index in range(5):
        a0 = 2 * math.pi * index / 5 + rng.uniform(-0.2, 0.2)
        a1 = a0 + rng.uniform(0.55, 0.9)
        r0, r1 = rng.uniform(1.5, 3.5), rng.uniform(8.5, 12)
        holes.append(
            [
                (centre[0] + r0 * math.cos(a0), centre[1] + r0 * math.sin(a0)),
                (centre[0] + r1 * math.cos(a0 + 0.1), centre[1] + r1 * math.sin(a0 + 0.1)),
                (centre[0] + r1 * math.cos(a1), centre[1] + r1 * math.sin(a1)),
                (centre[0] + r0 * math.cos(a1 - 0.1), centre[1] + r0 * math.sin(a1 - 0.1)),
            ]
        )
    for path in crack_paths(851, centre, 9, 5, (8, 8, 32, 32)):
        line = kit.line(width, height, path, 0.9) * window
        canvas.tint(kit.hard(line), "#e8f6ff")
    opening = np.zeros((height, width))
    for hole in holes[:3]:
        opening = np.maximum(opening, kit.hard(kit.polygon(width, height, hole)))
    opening = np.maximum(opening, kit.hard(kit.circle(width, height, centre[0], centre[1], 3.2)))
    canvas.erase(opening * kit.hard(kit.circle(width, height, 20, 20, 11.0)))
    cracked(canvas, 852, (31.0, 33.0), count=3, length=3)
    return canvas.image()


# ---------------------------------------------------------------- capsule

CAP_HEIGHT = 13


def capsule_caps(canvas):
    width, height = canvas.width, canvas.height
    xs, _ = kit.grid(width, height)
    light = np.clip(1.0 - np.abs(xs - 14) / 22, 0, 1)
    for top in (0, height - CAP_HEIGHT):
        cap = kit.shape(
            width, height, lambda pen, t=top: pen.rounded((0.5, t, 38.5, t + CAP_HEIGHT), 3)
        )
        steel = kit.lit(brushed_steel(width, height, 109), 0.4 + light * 0.9, 0.3)
        kit.plate(canvas, cap, steel, bevel=2, ambient=0.45, strength=1.8, top_light=0.0)
        band_top = top + (CAP_HEIGHT - 4 if top == 0 else 1)
        band = kit.rect(width, height, (0.5, band_top, 38.5, band_top + 3)) * cap
        canvas.tint(band, kit.lit("#3f7fe0", 0.4 + light, 0.35))
        rivets(
            canvas,
            [(5, top + 4.5 if top == 0 else top + 8.5), (34, top + 4.5 if top == 0 else top + 8.5)],
            1.2,
        )
    return canvas


def lightning_path(seed, top, bottom, centre, sway):
    """A zigzag bolt from top to bottom, swinging from side to side."""
    rng = np.random.default_rng(seed)
    points = [(centre + rng.uniform(-2, 2), top)]
    y, side = top, rng.choice([-1, 1])
    while y < bottom:
        y = min(bottom, y + rng.uniform(5, 9))
        side = -side
        points.append((centre + side * rng.uniform(0.3, 1.0) * sway, y))
    return points


def capsule(width, height):
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    glass = kit.rect(width, height, (4, CAP_HEIGHT - 1, 35, height - CAP_HEIGHT + 1))
    light = np.clip(1.0 - np.abs(xs - 13) / 20, 0, 1)
    tube = kit.lit(
        kit.ramp(xs, [(4, "#1e3c8c"), (19.5, "#0e1c4e"), (35, "#08102e")]), 0.6 + light * 0.5, 0.5
    )
    canvas.over(glass, tube)
    glow = np.zeros((height, width))
    bolts = []
    for seed, sway in ((1091, 7.5), (1094, 9.5)):
        path = lightning_path(seed, CAP_HEIGHT - 1, height - CAP_HEIGHT + 1, 19.5, sway)
        bolts.append(path)
        glow = np.maximum(glow, kit.line(width, height, path, 4.0))
    canvas.tint(glow * glass * 0.7, "#3a8cff")
    for index, path in enumerate(bolts):
        core = kit.line(width, height, path, 1.6 if index == 0 else 1.0)
        canvas.tint(kit.hard(core) * glass, "#eaf8ff" if index == 0 else "#9ad8ff")
    shine = kit.rect(width, height, (7, CAP_HEIGHT, 9, height - CAP_HEIGHT)) * glass
    canvas.tint(shine * 0.5, "#d8ecff")
    capsule_caps(canvas)
    return canvas.image()


# ---------------------------------------------------------------- blocks


def blue_core_block_parts(canvas):
    width, height = canvas.width, canvas.height
    metal_block(canvas, np.ones((height, width)), 111)
    cx, cy = width / 2, height / 2
    socket = kit.polygon(
        width, height, [(cx, cy - 12.5), (cx + 12.5, cy), (cx, cy + 12.5), (cx - 12.5, cy)]
    )
    recess(canvas, socket, "#2a3040")
    core = kit.circle(width, height, cx, cy, 8.5)
    stops = [(0, "#ffffff"), (0.3, "#aef0ff"), (0.65, "#3aa0ff"), (1.0, "#1440b0")]
    kit.glow(canvas, core, (cx, cy), (8.5, 8.5), stops)
    return canvas


def blue_core_gone_dark(canvas):
    dimmed = kit.circle(canvas.width, canvas.height, 20, 19.5, 8.6)
    canvas.tint(dimmed * 0.55, "#0a1430")


CELL_BOXES = [(5, 5, 19, 19), (21, 5, 35, 19), (5, 21, 19, 35), (21, 21, 35, 35)]
CELL_GLOW_STOPS = [(0, "#eaffd8"), (0.35, "#7af064"), (0.8, "#2cb03a"), (1.0, "#157a2a")]


def green_cell_block_parts(canvas):
    width, height = canvas.width, canvas.height
    metal_block(canvas, np.ones((height, width)), 113, corner_rivets=False)
    rivets(canvas, [(20, 2.6), (20, 37.4), (2.6, 20), (37.4, 20)], 1.1)
    for x0, y0, x1, y1 in CELL_BOXES:
        well = kit.rect(width, height, (x0, y0, x1, y1))
        recess(canvas, well, "#1a2a1e")
        cell = kit.shape(
            width, height, lambda pen, b=(x0 + 2, y0 + 2, x1 - 2, y1 - 2): pen.rounded(b, 1.5)
        )
        hot_spot = ((x0 + x1) / 2 - 1, (y0 + y1) / 2 - 1)  # towards the light
        kit.glow(canvas, cell, hot_spot, (6.5, 6.5), CELL_GLOW_STOPS)
    return canvas


def green_cells_gone_dark(canvas):
    width, height = canvas.width, canvas.height
    for x0, y0, x1, y1 in CELL_BOXES[1:3]:
        canvas.tint(kit.rect(width, height, (x0 + 2, y0 + 2, x1 - 2, y1 - 2)) * 0.75, "#0e1a10")


def vent_block_parts(canvas):
    width, height = canvas.width, canvas.height
    metal_block(canvas, np.ones((height, width)), 116)
    frame = kit.shape(width, height, lambda pen: pen.rounded((6, 6, 34, 34), 2))
    recess(canvas, frame, "#3a4252")
    for top in range(9, 31, 4):
        slot = kit.shape(width, height, lambda pen, t=top: pen.rounded((9, t, 31, t + 2.2), 1))
        canvas.over(slot, "#08090e")
        lip = kit.rect(width, height, (9.5, top + 2.2, 30.5, top + 3.2))
        canvas.over(lip, "#aeb8c8")
    return canvas


def bracket_outline(width, height):
    """Full height at the right, narrowing in steps to a short stub on the left."""
    bottom = height
    return [
        (0.0, 13),
        (14, 13),
        (22, 2),
        (width, 0),
        (width, bottom),
        (22, bottom - 2),
        (14, bottom - 13),
        (0.0, bottom - 13),
    ]


def bracket_block_parts(canvas):
    width, height = canvas.width, canvas.height
    outline = kit.polygon(width, height, bracket_outline(width, height))
    metal_block(canvas, outline, 118, corner_rivets=False)
    rivets(canvas, [(35.5, 4.5), (35.5, height - 4.5), (5, height / 2 - 3), (5, height / 2 + 3)])
    slot = kit.shape(
        width, height, lambda pen: pen.rounded((26, height / 2 - 8, 32, height / 2 + 8), 2.5)
    )
    recess(canvas, slot, "#1a1e28")
    ridge = kit.polygon(
        width,
        height,
        [
            (15, height / 2 - 1.2),
            (24, height / 2 - 1.2),
            (24, height / 2 + 1.2),
            (15, height / 2 + 1.2),
        ],
    )
    canvas.tint(ridge, "#c8d0de")
    return canvas


# ---------------------------------------------------------------- shot blocks


def no_darkening(canvas):
    return canvas


# number of the broken block (also the seed of its cracks): its parts whole,
# what goes dark when it is hit, where the shot struck, cracks
BROKEN_BLOCKS = {
    112: (blue_core_block_parts, blue_core_gone_dark, (22.0, 17.0), 6),
    114: (green_cell_block_parts, green_cells_gone_dark, (26.0, 14.0), 7),
    117: (vent_block_parts, no_darkening, (15.0, 24.0), 6),
    119: (bracket_block_parts, no_darkening, (24.0, 15.0), 6),
}
# number of the broken block: the chunks the shot knocked out
KNOCKED_OUT = {
    112: [
        [(40, 0), (40, 13), (33, 9), (29, 4), (31, 0)],
        [(0, 39), (0, 27), (6, 30), (11, 35), (9, 39)],
        [(17, 13), (23, 12), (25, 17), (19, 21), (15, 18)],
    ],
    114: [
        [(26, 0), (40, 0), (40, 10), (35, 7), (30, 5)],
        [(40, 26), (40, 40), (30, 40), (33, 34), (37, 31)],
        [(0, 8), (5, 12), (3, 18), (0, 20)],
    ],
    117: [
        [(0, 0), (14, 0), (10, 5), (4, 7), (0, 12)],
        [(28, 40), (33, 33), (38, 31), (40, 29), (40, 40)],
        [(12, 21), (18, 20), (19, 27), (13, 29)],
    ],
    119: [
        [(0, 12), (8, 12), (6, 17), (0, 19)],
        [(31, 0), (40, 0), (40, 12), (36, 8)],
        [(25, 39), (29, 33), (34, 35), (32, 39)],
    ],
}


def broken_block(number):
    parts, gone_dark, impact, cracks = BROKEN_BLOCKS[number]

    def paint(width, height):
        canvas = kit.Canvas(width, height)
        parts(canvas)
        gone_dark(canvas)
        cracked(canvas, number, impact, cracks, chunks=KNOCKED_OUT[number])
        return canvas.image()

    return paint


PAINTERS = {
    84: kit.painted(porthole_parts),
    85: porthole_broken,
    109: capsule,
    110: kit.painted(capsule_caps),
    111: kit.painted(blue_core_block_parts),
    113: kit.painted(green_cell_block_parts),
    116: kit.painted(vent_block_parts),
    118: kit.painted(bracket_block_parts),
}
PAINTERS.update({number: broken_block(number) for number in BROKEN_BLOCKS})
