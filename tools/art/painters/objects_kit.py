"""Shared tools of the object painters: a canvas with hard edges, shapes drawn
at a finer grid for smooth outlines, light from the upper left, noise and
particle helpers.

The game draws sprites without blending against a black sky, so a pixel is
either fully there or not. Shapes are drawn at SUPERSAMPLE times the sprite's
resolution; a pixel is opaque when the shapes cover at least half of it, and
the uncovered part of an edge pixel is filled with EDGE_DARK instead of being
made translucent. That keeps outlines smooth without partial alpha.
"""
import math

import numpy as np
from PIL import Image, ImageDraw

SUPERSAMPLE = 4
OPAQUE_COVERAGE = 0.5
EDGE_DARK = (9, 8, 16)
NEAR_BLACK = (1, 1, 1)


def unit(x, y, z):
    length = math.sqrt(x * x + y * y + z * z)
    return np.array([x / length, y / length, z / length])


# Every object in the game is lit from the upper left and a little from the front.
LIGHT = unit(-0.55, -0.62, 0.56)
# Planets show a gibbous face: the sun stands to their left, a little in front.


def colour(value):
    """A colour from "#rrggbb" or a tuple, as a float array."""
    if isinstance(value, str):
        value = value.lstrip("#")
        value = tuple(int(value[i : i + 2], 16) for i in (0, 2, 4))
    return np.array(value, dtype=float)


def mix(first, second, amount):
    """Blends two colours (or colour fields) by amount (scalar or field)."""
    first, second = np.asarray(first, dtype=float), np.asarray(second, dtype=float)
    amount = np.asarray(amount, dtype=float)
    if amount.ndim == 2:
        amount = amount[..., None]
    return first * (1 - amount) + second * amount


def ramp(t, stops):
    """Colour field from a field t and stops [(position, colour), ...] sorted by position."""
    t = np.asarray(t, dtype=float)
    positions = np.array([position for position, _ in stops])
    colours = np.array([colour(value) for _, value in stops])
    result = np.empty(t.shape + (3,))
    for channel in range(3):
        result[..., channel] = np.interp(t, positions, colours[:, channel])
    return result


def grid(width, height):
    """Pixel centre coordinates (xs, ys) of a sprite."""
    ys, xs = np.mgrid[0:height, 0:width].astype(float)
    return xs + 0.5, ys + 0.5


class Pen:
    """Draws filled shapes at SUPERSAMPLE resolution; coordinates are sprite pixels,
    (0, 0) the top-left corner of the top-left pixel."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.picture = Image.new("L", (width * SUPERSAMPLE, height * SUPERSAMPLE), 0)
        self.draw = ImageDraw.Draw(self.picture)

    @staticmethod
    def _scaled(points):
        return [(x * SUPERSAMPLE, y * SUPERSAMPLE) for x, y in points]

    @staticmethod
    def _box(box):
        x0, y0, x1, y1 = box
        return [x0 * SUPERSAMPLE, y0 * SUPERSAMPLE, x1 * SUPERSAMPLE - 1, y1 * SUPERSAMPLE - 1]

    def ellipse(self, box, fill=255):
        self.draw.ellipse(self._box(box), fill=fill)
        return self

    def circle(self, cx, cy, radius, fill=255):
        return self.ellipse((cx - radius, cy - radius, cx + radius, cy + radius), fill)

    def rect(self, box, fill=255):
        self.draw.rectangle(self._box(box), fill=fill)
        return self

    def rounded(self, box, radius, fill=255):
        self.draw.rounded_rectangle(self._box(box), radius=radius * SUPERSAMPLE, fill=fill)
        return self

    def polygon(self, points, fill=255):
        self.draw.polygon(self._scaled(points), fill=fill)
        return self

    def line(self, points, width, fill=255, round_ends=True):
        scaled = self._scaled(points)
        thickness = max(1, int(round(width * SUPERSAMPLE)))
        self.draw.line(scaled, fill=fill, width=thickness, joint="curve")
        if round_ends:
            for x, y in (scaled[0], scaled[-1]):
                r = thickness / 2
                self.draw.ellipse([x - r, y - r, x + r, y + r], fill=fill)
        return self

    def pieslice(self, box, start, end, fill=255):
        self.draw.pieslice(self._box(box), start, end, fill=fill)
        return self

    def arc(self, box, start, end, width, fill=255):
        self.draw.arc(
            self._box(box), start, end, fill=fill, width=max(1, int(round(width * SUPERSAMPLE)))
        )
        return self

    def coverage(self):
        data = np.asarray(self.picture, dtype=float) / 255.0
        return data.reshape(self.height, SUPERSAMPLE, self.width, SUPERSAMPLE).mean(axis=(1, 3))


def shape(width, height, draw):
    """Coverage (0..1 per pixel) of what draw(pen) paints."""
    pen = Pen(width, height)
    draw(pen)
    return pen.coverage()


def ellipse(width, height, box):
    return shape(width, height, lambda pen: pen.ellipse(box))


def circle(width, height, cx, cy, radius):
    return shape(width, height, lambda pen: pen.circle(cx, cy, radius))


def polygon(width, height, points):
    return shape(width, height, lambda pen: pen.polygon(points))


def rect(width, height, box):
    return shape(width, height, lambda pen: pen.rect(box))


def line(width, height, points, thickness, round_ends=True):
    return shape(width, height, lambda pen: pen.line(points, thickness, round_ends=round_ends))


def coverage_of(width, height, inside):
    """Coverage of a shape given as inside(xs, ys) -> bool array, sampled finely."""
    step = 1.0 / SUPERSAMPLE
    offsets = (np.arange(SUPERSAMPLE) + 0.5) * step
    ys, xs = np.mgrid[0:height, 0:width].astype(float)
    total = np.zeros((height, width))
    for dy in offsets:
        for dx in offsets:
            total += inside(xs + dx, ys + dy)
    return total / (SUPERSAMPLE * SUPERSAMPLE)


def hard(coverage):
    """A coverage made all-or-nothing, for pixel-crisp details."""
    return (coverage >= OPAQUE_COVERAGE).astype(float)


class Canvas:
    """Colour and coverage of one sprite; shapes are laid over each other."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.premultiplied = np.zeros((height, width, 3))
        self.alpha = np.zeros((height, width))

    def over(self, coverage, paint):
        coverage = np.clip(np.asarray(coverage, dtype=float), 0, 1)
        if not (isinstance(paint, np.ndarray) and paint.ndim == 3):
            paint = colour(paint)
        paint = np.broadcast_to(paint, (self.height, self.width, 3))
        self.premultiplied = paint * coverage[..., None] + self.premultiplied * (
            1 - coverage[..., None]
        )
        self.alpha = coverage + self.alpha * (1 - coverage)
        return self

    def tint(self, coverage, paint):
        """Recolours what is already there without adding to the shape."""
        coverage = np.clip(np.asarray(coverage, dtype=float), 0, 1) * self.alpha
        kept = self.alpha.copy()
        self.over(coverage, paint)
        self.alpha = kept
        return self

    def erase(self, coverage):
        keep = 1 - np.clip(np.asarray(coverage, dtype=float), 0, 1)
        self.premultiplied *= keep[..., None]
        self.alpha *= keep
        return self

    def pixel(self, x, y, paint):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.premultiplied[y, x] = colour(paint)
            self.alpha[y, x] = 1.0
        return self

    def keep_only(self, columns, rows):
        """Clears everything outside columns (first, last) and rows (first, last)."""
        keep = np.zeros_like(self.alpha)
        keep[rows[0] : rows[1] + 1, columns[0] : columns[1] + 1] = 1
        self.erase(1 - keep)
        return self

    def solid(self):
        """Where the sprite will be opaque."""
        return self.alpha >= OPAQUE_COVERAGE

    def colours(self):
        """The colour each opaque pixel will show."""
        safe = np.maximum(self.alpha, 1e-6)[..., None]
        return self.premultiplied / safe

    def image(self, edge=EDGE_DARK):
        solid = self.solid()
        shown = self.premultiplied + colour(edge) * (1 - self.alpha[..., None])
        shown = np.clip(np.round(shown), 0, 255).astype(np.uint8)
        black = solid & (shown.sum(axis=2) == 0)
        shown[black] = NEAR_BLACK
        rgba = np.zeros((self.height, self.width, 4), dtype=np.uint8)
        rgba[..., :3] = np.where(solid[..., None], shown, 0)
        rgba[..., 3] = np.where(solid, 255, 0)
        return Image.fromarray(rgba, "RGBA")


def spread_to(canvas, columns, rows, paint, seed=0):
    """Makes sure a loose cloud of specks reaches each edge of its paint area,
    by adding one speck on any edge it falls short of (next to the nearest
    speck, so it reads as part of the cloud)."""
    rng = np.random.default_rng(seed)
    first_column, last_column = columns
    first_row, last_row = rows
    solid = canvas.solid()
    edges = [
        ("row", first_row),
        ("row", last_row),
        ("column", first_column),
        ("column", last_column),
    ]
    for kind, index in edges:
        line_pixels = solid[index, :] if kind == "row" else solid[:, index]
        if line_pixels.any():
            continue
        ys, xs = np.nonzero(solid)
        if kind == "row":
            nearest = np.argsort(np.abs(ys - index))[:8]
            x = int(np.clip(xs[nearest[rng.integers(len(nearest))]], first_column, last_column))
            canvas.pixel(x, index, paint)
        else:
            nearest = np.argsort(np.abs(xs - index))[:8]
            y = int(np.clip(ys[nearest[rng.integers(len(nearest))]], first_row, last_row))
            canvas.pixel(index, y, paint)
    return canvas


def opaque_bounds(picture):
    """(first column, last column), (first row, last row) of the opaque pixels."""
    alpha = np.asarray(picture)[..., 3] > 0
    columns = np.where(alpha.any(axis=0))[0]
    rows = np.where(alpha.any(axis=1))[0]
    return (int(columns[0]), int(columns[-1])), (int(rows[0]), int(rows[-1]))


def framed(picture, columns, rows):
    """Checks that the opaque pixels fill exactly the given columns and rows."""
    found = opaque_bounds(picture)
    if found != (tuple(columns), tuple(rows)):
        raise ValueError(f"opaque area {found}, wanted {(tuple(columns), tuple(rows))}")
    return picture


def cropped(canvas, columns, rows):
    """The canvas's picture cut to columns and rows (first, last), checked to
    fill them exactly."""
    canvas.keep_only(columns, rows)
    return framed(canvas.image(), columns, rows)


# ---------------------------------------------------------------- fields


def box_blur(field, radius, passes=3):
    """A soft copy of field; repeated box blurs come close to a Gaussian."""
    if radius <= 0:
        return field.copy()
    result = np.asarray(field, dtype=float)
    size = 2 * radius + 1
    for _ in range(passes):
        for axis in (0, 1):
            padded = np.pad(
                result, [(radius, radius) if a == axis else (0, 0) for a in (0, 1)], mode="edge"
            )
            summed = np.cumsum(padded, axis=axis)
            summed = np.insert(summed, 0, 0, axis=axis)
            if axis == 0:
                result = (summed[size:] - summed[:-size]) / size
            else:
                result = (summed[:, size:] - summed[:, :-size]) / size
    return result


def inner_distance(solid, steps):
    """How many pixels each solid pixel lies inside its shape, up to steps."""
    solid = np.asarray(solid, dtype=bool)
    distance = np.zeros(solid.shape)
    current = solid.copy()
    for step in range(steps):
        padded = np.pad(current, 1, constant_values=False)
        eroded = (
            padded[1:-1, 1:-1]
            & padded[:-2, 1:-1]
            & padded[2:, 1:-1]
            & padded[1:-1, :-2]
            & padded[1:-1, 2:]
        )
        if step % 2:
            eroded &= padded[:-2, :-2] & padded[:-2, 2:] & padded[2:, :-2] & padded[2:, 2:]
        distance += current
        current = eroded
    return distance


def value_noise(width, height, cell, seed, octaves=4, persistence=0.5):
    """Smooth fractal noise in 0..1, the same for the same seed."""
    rng = np.random.default_rng(seed)
    xs, ys = grid(width, height)
    total = np.zeros((height, width))
    amplitude, norm, size = 1.0, 0.0, float(cell)
    for _ in range(octaves):
        columns = int(width / size) + 3
        rows = int(height / size) + 3
        lattice = rng.random((rows, columns))
        gx, gy = xs / size, ys / size
        x0, y0 = np.floor(gx).astype(int), np.floor(gy).astype(int)
        fx, fy = gx - x0, gy - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = lattice[y0, x0] * (1 - fx) + lattice[y0, x0 + 1] * fx
        bottom = lattice[y0 + 1, x0] * (1 - fx) + lattice[y0 + 1, x0 + 1] * fx
        total += amplitude * (top * (1 - fy) + bottom * fy)
        norm += amplitude
        amplitude *= persistence
        size = max(size / 2, 1.0)
    return total / norm


NOISE_LATTICE = 64


def noise3(px, py, pz, seed, octaves=4, persistence=0.5):
    """Smooth fractal noise in 0..1 at points in space, for textures that wrap
    round a ball without a seam."""
    rng = np.random.default_rng(seed)
    table = rng.random((NOISE_LATTICE,) * 3)
    total = np.zeros(np.shape(px))
    amplitude, norm, frequency = 1.0, 0.0, 1.0
    for octave in range(octaves):
        offset = octave * 17.31
        gx, gy, gz = (np.asarray(v) * frequency + offset for v in (px, py, pz))
        x0, y0, z0 = np.floor(gx).astype(int), np.floor(gy).astype(int), np.floor(gz).astype(int)
        fx, fy, fz = gx - x0, gy - y0, gz - z0
        fx, fy, fz = (f * f * (3 - 2 * f) for f in (fx, fy, fz))
        n = NOISE_LATTICE

        def at(dx, dy, dz):
            return table[(x0 + dx) % n, (y0 + dy) % n, (z0 + dz) % n]

        value = 0
        for dx in (0, 1):
            for dy in (0, 1):
                for dz in (0, 1):
                    weight = (
                        (fx if dx else 1 - fx) * (fy if dy else 1 - fy) * (fz if dz else 1 - fz)
                    )
                    value = value + weight * at(dx, dy, dz)
        total += amplitude * value
        norm += amplitude
        amplitude *= persistence
        frequency *= 2
    return total / norm


def stretch(field, low=None, high=None):
    """Rescales a field to 0..1 between its low and high values."""
    low = field.min() if low is None else low
    high = field.max() if high is None else high
    return np.clip((field - low) / max(high - low, 1e-9), 0, 1)


def smoothstep(edge0, edge1, x):
    t = np.clip((np.asarray(x, dtype=float) - edge0) / (edge1 - edge0), 0, 1)
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------- light


def normals_from_height(heights, strength=1.0):
    gy, gx = np.gradient(np.asarray(heights, dtype=float))
    nx, ny, nz = -gx * strength, -gy * strength, np.ones_like(gx)
    length = np.sqrt(nx * nx + ny * ny + nz * nz)
    return nx / length, ny / length, nz / length


def sphere_normals(width, height, cx, cy, rx, ry=None):
    """Normals of a ball (or an egg when ry differs) seen from the front."""
    ry = rx if ry is None else ry
    xs, ys = grid(width, height)
    nx, ny = (xs - cx) / rx, (ys - cy) / ry
    squared = nx * nx + ny * ny
    scale = np.where(squared > 1, 1 / np.sqrt(np.maximum(squared, 1e-9)), 1)
    nx, ny = nx * scale, ny * scale
    nz = np.sqrt(np.clip(1 - nx * nx - ny * ny, 0, 1))
    return nx, ny, nz


def lambert(normals, light=LIGHT):
    nx, ny, nz = normals
    return np.clip(nx * light[0] + ny * light[1] + nz * light[2], 0, None)


def facing(normals, light=LIGHT):
    """n.L without clipping: negative on the night side."""
    nx, ny, nz = normals
    return nx * light[0] + ny * light[1] + nz * light[2]


def specular(normals, power, light=LIGHT):
    nx, ny, nz = normals
    half = unit(light[0], light[1], light[2] + 1)
    return np.clip(nx * half[0] + ny * half[1] + nz * half[2], 0, None) ** power


def bevel_light(coverage, width, strength=1.6, light=LIGHT):
    """Brightness from 0 up, 1 on flat ground: edges facing the light rise above
    1, the others fall below it, as if the shape were a raised plate."""
    solid = np.asarray(coverage) >= OPAQUE_COVERAGE
    distance = inner_distance(solid, width + 1)
    heights = smoothstep(0, width, distance) * width
    heights = box_blur(heights, 1, passes=1)
    normals = normals_from_height(heights, strength)
    return lambert(normals, light) / light[2]


def pillow_light(coverage, radius, strength=1.0, light=LIGHT):
    """Like bevel_light, but the whole shape swells like a cushion."""
    solid = (np.asarray(coverage) >= OPAQUE_COVERAGE).astype(float)
    heights = box_blur(solid, radius, passes=3) * radius * 1.5
    normals = normals_from_height(heights, strength)
    return lambert(normals, light) / light[2]


def lit(base, brightness, ambient=0.25):
    """Base colour (or colour field) under a brightness field where 1 means
    fully lit: a colour field the size of the brightness field."""
    brightness = np.asarray(brightness, dtype=float)
    factor = ambient + (1 - ambient) * brightness
    return np.clip(colour(base) * factor[..., None], 0, 255)


def glow(canvas, coverage, centre, radii, stops):
    """Lays coverage in colours running through stops from centre (0) out to
    an ellipse of the given radii (1) and beyond."""
    xs, ys = grid(canvas.width, canvas.height)
    distance = np.hypot((xs - centre[0]) / radii[0], (ys - centre[1]) / radii[1])
    canvas.over(coverage, ramp(np.clip(distance, 0, 1), stops))
    return canvas


def glint(field, amount, paint=(255, 255, 255)):
    """Adds a highlight colour to a colour field by amount (a field)."""
    return mix(field, np.broadcast_to(colour(paint), field.shape), np.clip(amount, 0, 1))


class Place:
    """Where a drawing designed at full size lands: scaled about the origin, then
    moved. Lets an object be painted alone and again, smaller, inside a frame."""

    def __init__(self, scale=1.0, dx=0.0, dy=0.0):
        self.scale, self.dx, self.dy = scale, dx, dy

    def x(self, x):
        return self.dx + x * self.scale

    def y(self, y):
        return self.dy + y * self.scale

    def points(self, points):
        return [(self.x(x), self.y(y)) for x, y in points]

    def box(self, box):
        x0, y0, x1, y1 = box
        return (self.x(x0), self.y(y0), self.x(x1), self.y(y1))

    def length(self, value):
        return value * self.scale


IDENTITY = Place()


def mirrored(points, axis_y):
    """The points reflected across the row axis_y (bottom half from the top half)."""
    return [(x, 2 * axis_y - y) for x, y in points]


def plate(
    canvas,
    coverage,
    base,
    bevel=2,
    ambient=0.4,
    strength=1.6,
    cushion=False,
    top_light=0.25,
    light=LIGHT,
    brightest=1.7,
    headroom=1.2,
):
    """Lays a raised part of colour base (a colour or a field), lit from the upper
    left: its edges catch or lose the light, and its top is a little brighter than
    its bottom by top_light. Flat ground shows 1 / headroom of the full light,
    which leaves room for the edges that catch it, up to brightest."""
    if cushion:
        shine = pillow_light(coverage, bevel, strength, light)
    else:
        shine = bevel_light(coverage, bevel, strength, light)
    rows = np.where((np.asarray(coverage) >= OPAQUE_COVERAGE).any(axis=1))[0]
    if top_light and len(rows):
        _, ys = grid(canvas.width, canvas.height)
        span = max(rows[-1] - rows[0], 1)
        shine = shine * (1 + top_light * (0.5 - (ys - rows[0]) / span))
    canvas.over(coverage, lit(base, np.clip(shine, 0, brightest) / headroom, ambient))
    return canvas


ARMOUR = "#9ba4b4"
ARMOUR_BACKING = "#10131c"


def armour_frame(canvas, thickness, backing=True, cut_corners=0.0):
    """A bevelled grey armour frame around the whole box, with rivets; with
    backing, a dark plate fills the inside so no pixel stays transparent."""
    width, height = canvas.width, canvas.height
    _, ys = grid(width, height)
    if backing:
        canvas.over(np.ones((height, width)), ramp(ys, [(0, "#1c2130"), (height, ARMOUR_BACKING)]))
    c = cut_corners
    outline = [
        (c, 0),
        (width - c, 0),
        (width, c),
        (width, height - c),
        (width - c, height),
        (c, height),
        (0, height - c),
        (0, c),
    ]
    t = thickness
    inner = [
        (t + c * 0.6, t),
        (width - t - c * 0.6, t),
        (width - t, t + c * 0.6),
        (width - t, height - t - c * 0.6),
        (width - t - c * 0.6, height - t),
        (t + c * 0.6, height - t),
        (t, height - t - c * 0.6),
        (t, t + c * 0.6),
    ]
    frame = shape(width, height, lambda pen: (pen.polygon(outline), pen.polygon(inner, fill=0)))
    plate(
        canvas,
        frame,
        ARMOUR,
        bevel=max(1, int(thickness // 2)),
        ambient=0.4,
        strength=2.0,
        top_light=0.0,
    )
    inner_rim = shape(
        width,
        height,
        lambda pen: (
            pen.polygon(inner),
            pen.polygon(
                [
                    (x + (1 if x < width / 2 else -1), y + (1 if y < height / 2 else -1))
                    for x, y in inner
                ],
                fill=0,
            ),
        ),
    )
    canvas.tint(inner_rim, "#3b4252")
    for x in (t / 2, width - t / 2):
        for y in (t / 2, height - t / 2):
            rivet = circle(
                width, height, x + (c * 0.3 if x < width / 2 else -c * 0.3), y, max(0.9, t * 0.22)
            )
            canvas.tint(hard(rivet), "#e8edf5")
    return canvas


def painted(parts, *arguments, crop=None):
    """A painter of what parts(canvas, *arguments) lays on an empty canvas; with
    crop (columns, rows), cut to those as cropped() does."""

    def paint(width, height):
        canvas = Canvas(width, height)
        parts(canvas, *arguments)
        return cropped(canvas, *crop) if crop else canvas.image()

    return paint


def armoured(parts, place, thickness, backing=True, cut_corners=0.0):
    """A painter of parts(canvas, place) inside an armour frame: the same object
    painted smaller, where place puts it."""

    def paint(width, height):
        canvas = Canvas(width, height)
        armour_frame(canvas, thickness, backing, cut_corners)
        parts(canvas, place)
        return canvas.image()

    return paint


# ---------------------------------------------------------------- wrecks

HOT_EDGE = "#ff5a2a"
JAGGEDNESS = 9.0  # how far a break wanders, in pixels
CRACK_WIDTH, GLOW_WIDTH = 1.6, 1.4
DEBRIS = ("#f4f4f8", "#ff4a32")


def hull_fragments(whole, seed, pieces, drift, scorch=0.7):
    """A solid picture broken into a few jagged pieces that drift apart from
    its middle: each piece keeps its own paint, darkened by the blast, glows
    along its broken edges, and a little white and red debris hangs between
    them. Returns a new canvas of the same size."""
    height, width = whole.height, whole.width
    solid, paint = whole.solid(), whole.colours()
    rng = np.random.default_rng(seed)
    ys, xs = np.nonzero(solid)
    cx, cy = xs.mean(), ys.mean()
    picks = rng.choice(len(xs), size=pieces, replace=False)
    centres = np.stack([xs[picks], ys[picks]], axis=1).astype(float)
    # Jagged breaks: the distance to each piece's centre is roughened by noise.
    distances = np.stack(
        [
            np.hypot(xs - px, ys - py)
            + value_noise(width, height, 4, seed + 10 + k, octaves=2)[ys, xs] * JAGGEDNESS
            for k, (px, py) in enumerate(centres)
        ]
    )
    order = np.sort(distances, axis=0)
    label = np.argmin(distances, axis=0)
    edge = order[1] - order[0]
    burn = value_noise(width, height, 4, seed + 1, octaves=3)
    canvas = Canvas(width, height)
    for k in range(pieces):
        mine = label == k
        if not mine.any():
            continue
        dx = int(round((xs[mine].mean() - cx) * drift))
        dy = int(round((ys[mine].mean() - cy) * drift))
        for x, y, gap in zip(xs[mine], ys[mine], edge[mine]):
            if gap < CRACK_WIDTH:
                continue  # the crack itself is gone
            shade = paint[y, x] * (scorch + (1 - scorch) * burn[y, x])
            if gap < CRACK_WIDTH + GLOW_WIDTH:
                shade = mix(shade, colour(HOT_EDGE), 0.55)
            canvas.pixel(x + dx, y + dy, np.clip(shade, 6, 255))
    cracks = np.nonzero(edge < CRACK_WIDTH)[0]
    for index in rng.choice(cracks, size=min(len(cracks), 40), replace=False):
        x = int(xs[index] + rng.normal(0, 2.0) + (xs[index] - cx) * drift * 1.3)
        y = int(ys[index] + rng.normal(0, 2.0) + (ys[index] - cy) * drift * 1.3)
        canvas.pixel(x, y, DEBRIS[rng.integers(len(DEBRIS))])
    return canvas


# ---------------------------------------------------------------- particles


def rotated_quarter_clockwise(picture):
    return picture.transpose(Image.Transpose.ROTATE_270)


def rotated_half(picture):
    return picture.transpose(Image.Transpose.ROTATE_180)
