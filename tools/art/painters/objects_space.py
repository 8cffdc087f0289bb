"""The planets of the journey, the Moon, the asteroids and the particle clouds
left by explosions and shattered rocks."""
import math

import numpy as np

from . import objects_kit as kit


def light_from_left(angle_degrees, lift=0.0):
    """Sunlight from the left, angle_degrees away from the viewer's direction;
    lift tilts it a little from above for the shading only."""
    angle = math.radians(angle_degrees)
    return kit.unit(-math.sin(angle), -lift, math.cos(angle))


class Globe:
    """A ball seen from the front: its normals, its coverage and surface helpers."""

    def __init__(self, width, height, cx, cy, radius, polar_radius=None):
        """polar_radius, when given, flattens the ball at its poles, as the
        fast-spinning giants are."""
        self.width, self.height = width, height
        self.cx, self.cy, self.radius = cx, cy, radius
        polar = radius if polar_radius is None else polar_radius
        self.nx, self.ny, self.nz = kit.sphere_normals(width, height, cx, cy, radius, polar)
        self.disc = kit.ellipse(width, height, (cx - radius, cy - polar, cx + radius, cy + polar))
        self.latitude = np.arcsin(np.clip(-self.ny, -1, 1))
        self.longitude = np.arctan2(self.nx, self.nz)

    def noise(self, frequency, seed, octaves=4, persistence=0.5, squash=1.0):
        """Surface noise; squash above 1 stretches features along the latitude lines."""
        return kit.noise3(
            self.nx * frequency,
            self.ny * frequency * squash,
            self.nz * frequency,
            seed,
            octaves,
            persistence,
        )

    def craters(self, seed, count, smallest, largest, depth=1.0):
        """A height field of bowls with raised rims scattered over the face."""
        rng = np.random.default_rng(seed)
        heights = np.zeros((self.height, self.width))
        for _ in range(count):
            longitude = rng.uniform(-1.35, 1.35)
            latitude = rng.uniform(-1.2, 1.2)
            centre = (
                math.sin(longitude) * math.cos(latitude),
                -math.sin(latitude),
                math.cos(longitude) * math.cos(latitude),
            )
            size = smallest * (largest / smallest) ** (rng.random() ** 2.2)
            cosine = np.clip(self.nx * centre[0] + self.ny * centre[1] + self.nz * centre[2], -1, 1)
            distance = np.arccos(cosine) / size
            bowl = np.where(distance < 1, -(1 - distance**2), 0)
            rim = np.exp(-(((distance - 1.0) / 0.22) ** 2)) * 0.45
            heights += (bowl + rim) * depth * size * self.radius
        return heights

    def normals_with(self, heights, strength=1.0):
        """The ball's normals tilted by a height field on its surface."""
        if heights is None:
            return self.nx, self.ny, self.nz
        gy, gx = np.gradient(heights)
        nx, ny, nz = self.nx - gx * strength, self.ny - gy * strength, self.nz
        length = np.sqrt(nx * nx + ny * ny + nz * nz)
        return nx / length, ny / length, nz / length

    def shaded(self, surface, light, heights=None, ambient=0.04, strength=1.0, softness=0.9):
        normals = self.normals_with(heights, strength)
        sun = np.clip(kit.facing(normals, light), 0, None) ** softness
        return kit.lit(surface, sun, ambient)

    def day_side(self, light, dusk=0.0):
        """Coverage of the disc where the sun shines (the night side stays open)."""
        return self.disc * (kit.facing((self.nx, self.ny, self.nz), light) > dusk)

    def rim_glow(self, light, paint, amount):
        """A thin haze of atmosphere along the sunlit edge."""
        edge = (1 - self.nz) ** 3
        sun = np.clip(kit.facing((self.nx, self.ny, self.nz), light) + 0.25, 0, None)
        return edge * sun * amount, paint


def paint_globe(
    canvas,
    globe,
    surface,
    light,
    clip_light=None,
    heights=None,
    strength=1.0,
    atmosphere=None,
    ambient=0.04,
):
    shown = globe.shaded(surface, light, heights, ambient=ambient, strength=strength)
    if atmosphere is not None:
        amount, paint = globe.rim_glow(light, *atmosphere)
        shown = kit.glint(shown, amount, paint)
    coverage = globe.day_side(clip_light) if clip_light is not None else globe.disc
    canvas.over(coverage, shown)
    return canvas


# ---------------------------------------------------------------- planets

# Most planets stand in the same sunlight: from 45 degrees to the left, lifted
# a little for the shading (the giants a little less), with the day side
# reaching 40 degrees round.
SUNLIGHT = light_from_left(45, 0.35)
GIANT_SUNLIGHT = light_from_left(45, 0.3)
DAY_SIDE = light_from_left(40)
# A whole planet keeps its night side: dim but solid, so the disc reads round
# and no star shows through it.
NIGHT_SIDE = 0.08

MERCURY_GROUND = [(0.2, "#5e554c"), (0.45, "#8f857a"), (0.62, "#b3a999"), (0.8, "#d8d0c2")]


def mercury(width, height):
    canvas = kit.Canvas(width, height)
    globe = Globe(width, height, 55.0, 45.0, 45.2)
    texture = globe.noise(3.0, 13, octaves=5)
    patches = globe.noise(1.6, 131, octaves=3)
    surface = kit.ramp(texture * 0.6 + patches * 0.4, MERCURY_GROUND)
    heights = globe.craters(1301, 90, 0.04, 0.2, depth=0.45) + (texture - 0.5) * 6
    paint_globe(
        canvas,
        globe,
        surface,
        light_from_left(40, 0.35),
        light_from_left(27.2),
        heights,
        strength=0.55,
        ambient=0.05,
    )
    return kit.cropped(canvas, (10, 94), (0, 89))


VENUS_CLOUDS = [(0.1, "#b98a3e"), (0.4, "#e2c07a"), (0.7, "#f4e2b0"), (0.95, "#fff6dc")]


VENUS_LAST_COLUMN = 86
VENUS_NIGHT_FADE_FROM = 64


def venus(width, height):
    canvas = kit.Canvas(width, height)
    globe = Globe(width, height, 50.0, 50.0, 50.2)
    swirl = globe.noise(2.2, 21, octaves=4, squash=2.6)
    bands = np.sin(globe.latitude * 7 + swirl * 5.5) * 0.5 + 0.5
    surface = kit.ramp(bands * 0.55 + swirl * 0.45, VENUS_CLOUDS)
    # The picture ends at column 86, inside the disc: the night side darkens
    # to black before it, so the edge melts into space instead of showing.
    xs, _ = kit.grid(width, height)
    night = NIGHT_SIDE * kit.smoothstep(VENUS_LAST_COLUMN + 0.5, VENUS_NIGHT_FADE_FROM, xs)
    paint_globe(
        canvas,
        globe,
        surface,
        light_from_left(50, 0.3),
        atmosphere=("#fff4d0", 0.5),
        ambient=night,
    )
    return kit.cropped(canvas, (0, VENUS_LAST_COLUMN), (0, 99))


# Earth's air: a thin blue shell round the disc, bright where the sun
# catches it and dim over the night side. It fills the box's width.
EARTH_AIR = [(0.0, "#0c1630"), (0.5, "#3c78c8"), (1.0, "#a8dcff")]
EARTH_AIR_PIXELS = 3.2


def add_air(canvas, globe, light, stops, thickness):
    """A shell of air round the globe's disc, lit like its rim and thinning
    outwards; laid first, so the disc's soft edge sits on it."""
    xs, ys = kit.grid(canvas.width, canvas.height)
    dx, dy = xs + 0.5 - globe.cx, ys + 0.5 - globe.cy
    distance = np.hypot(dx, dy)
    shell = kit.smoothstep(globe.radius + thickness + 0.5, globe.radius + thickness - 0.5, distance)
    thinning = np.clip((distance - globe.radius) / thickness, 0, 1)
    safe = np.maximum(distance, 1e-6)
    outward = (dx / safe, dy / safe, np.zeros_like(dx))
    sun = np.clip(kit.facing(outward, light) + 0.35, 0, 1) * (1 - 0.6 * thinning)
    canvas.over(shell, kit.ramp(sun, stops))


def earth(width, height):
    canvas = kit.Canvas(width, height)
    globe = Globe(width, height, 55.0, 50.5, 50.3)
    land_noise = globe.noise(1.9, 43, octaves=5, persistence=0.55)
    polar = np.abs(globe.latitude) / (math.pi / 2)
    land = land_noise > 0.53
    dryness = globe.noise(3.5, 431, octaves=3)
    ocean = kit.ramp(land_noise, [(0.2, "#10307e"), (0.5, "#1f58b8"), (0.53, "#3a86d8")])
    ground = kit.ramp(
        dryness + (land_noise - 0.53) * 2,
        [(0.3, "#2f7a2c"), (0.55, "#5a9a3a"), (0.75, "#b09a5a"), (1.0, "#d8c48a")],
    )
    surface = np.where(land[..., None], ground, ocean)
    ice = kit.smoothstep(0.78, 0.86, polar + (land_noise - 0.5) * 0.3)
    surface = kit.mix(surface, kit.colour("#f4f8ff"), ice)
    clouds = globe.noise(2.6, 437, octaves=5, squash=1.8)
    cloud_cover = kit.smoothstep(0.52, 0.68, clouds)
    surface = kit.mix(surface, kit.colour("#ffffff"), cloud_cover * 0.9)
    add_air(canvas, globe, SUNLIGHT, EARTH_AIR, EARTH_AIR_PIXELS)
    paint_globe(canvas, globe, surface, SUNLIGHT, atmosphere=("#8cc8ff", 0.9), ambient=NIGHT_SIDE)
    return canvas.image()


MOON_GROUND = [(0.3, "#eeece6"), (0.48, "#c9c7c1"), (0.53, "#7e7d80"), (0.75, "#57585e")]


def moon(width, height):
    canvas = kit.Canvas(width, height)
    globe = Globe(width, height, 29.5, 31.5, 29.4)
    seas = globe.noise(1.5, 50, octaves=4)
    grain = globe.noise(6, 501, octaves=3)
    surface = kit.ramp(seas * 0.75 + grain * 0.25, MOON_GROUND)
    heights = globe.craters(5002, 30, 0.04, 0.16, depth=0.5)
    paint_globe(canvas, globe, surface, SUNLIGHT, DAY_SIDE, heights, strength=0.5)
    return canvas.image()


MARS_GROUND = [(0.25, "#6a2a18"), (0.45, "#a4462a"), (0.6, "#d2703e"), (0.8, "#eea06a")]


def mars(width, height):
    canvas = kit.Canvas(width, height)
    globe = Globe(width, height, 50.0, 50.0, 49.8)
    regions = globe.noise(1.8, 61, octaves=5)
    dust = globe.noise(5, 611, octaves=3)
    surface = kit.ramp(regions * 0.8 + dust * 0.2, MARS_GROUND)
    cap = kit.smoothstep(0.86, 0.9, -globe.ny + (dust - 0.5) * 0.2)
    surface = kit.mix(surface, kit.colour("#fbf4ee"), cap)
    south_cap = kit.smoothstep(0.9, 0.94, globe.ny + dust * 0.05)
    surface = kit.mix(surface, kit.colour("#f0e4da"), south_cap)
    heights = globe.craters(6102, 14, 0.03, 0.1, depth=0.25) + (dust - 0.5) * 3
    paint_globe(
        canvas,
        globe,
        surface,
        SUNLIGHT,
        heights=heights,
        strength=0.5,
        atmosphere=("#ffc8a0", 0.35),
        ambient=NIGHT_SIDE,
    )
    return canvas.image()


JUPITER_BANDS = [
    (-1.6, "#e8dcc4"),
    (-0.9, "#c8a478"),
    (-0.62, "#f2e6cc"),
    (-0.42, "#b07a4a"),
    (-0.28, "#e8d2a8"),
    (-0.1, "#f8ecd4"),
    (0.08, "#c48a58"),
    (0.22, "#9a5e36"),
    (0.36, "#ecd8b0"),
    (0.55, "#c09468"),
    (0.8, "#f0e2c8"),
    (1.6, "#d8c4a4"),
]


def jupiter(width, height):
    canvas = kit.Canvas(width, height)
    globe = Globe(width, height, 64.5, 62.0, 64.6, 61.8)
    storms = globe.noise(2.4, 70, octaves=5, squash=4.5)
    latitude = globe.latitude + (storms - 0.5) * 0.16
    surface = kit.ramp(latitude, JUPITER_BANDS)
    xs, ys = kit.grid(width, height)
    spot_x, spot_y = globe.cx - 14, globe.cy + 24
    spot = np.hypot((xs - spot_x) / 11.0, (ys - spot_y) / 6.2)
    surface = kit.mix(surface, kit.colour("#b8402a"), kit.smoothstep(1.0, 0.6, spot))
    surface = kit.mix(surface, kit.colour("#d8684a"), kit.smoothstep(0.5, 0.1, spot) * 0.6)
    surface = kit.mix(
        surface,
        kit.colour("#fff4e0"),
        kit.smoothstep(0.8, 1.0, spot) * kit.smoothstep(1.35, 1.05, spot) * 0.5,
    )
    paint_globe(canvas, globe, surface, GIANT_SUNLIGHT, ambient=NIGHT_SIDE)
    return canvas.image()


SATURN_BANDS = [
    (-1.6, "#d8c08a"),
    (-0.7, "#e6d2a0"),
    (-0.4, "#c8a86a"),
    (-0.15, "#f2e2b8"),
    (0.1, "#e0c48a"),
    (0.3, "#b8965e"),
    (0.55, "#ead6a6"),
    (1.6, "#c8ae7c"),
]
RING_STOPS = [
    (0.0, "#6a5c44"),
    (0.12, "#b8a47c"),
    (0.3, "#e8d8b0"),
    (0.5, "#d4c092"),
    (0.6, "#1a1612"),
    (0.64, "#1a1612"),
    (0.66, "#c0ac84"),
    (0.85, "#a8946e"),
    (1.0, "#7a6a4e"),
]
SATURN_TILT = 0.26  # how far the ring plane leans towards us (ratio of its axes)


def saturn(width, height):
    canvas = kit.Canvas(width, height)
    cx, cy, radius = width / 2, height / 2, 37.5
    xs, ys = kit.grid(width, height)
    outer, inner = 104.6, 54.0
    ring_distance = np.hypot((xs - cx) / outer, (ys - cy) / (outer * SATURN_TILT))
    ring_radius = ring_distance * outer
    across = np.clip((ring_radius - inner) / (outer - inner), 0, 1)
    in_ring = (ring_radius >= inner) & (ring_distance <= 1)
    ring_colour = kit.ramp(across, RING_STOPS)
    ring_colour *= (1.05 - 0.3 * kit.stretch(xs, 0, width))[..., None]
    ring_cover = kit.ellipse(
        width, height, (cx - outer, cy - outer * SATURN_TILT, cx + outer, cy + outer * SATURN_TILT)
    )
    ring_cover = ring_cover * (ring_radius >= inner - 0.5)
    gap = (across > 0.6) & (across < 0.64)
    behind = (ys < cy) & in_ring
    canvas.over(ring_cover * behind, ring_colour)
    globe = Globe(width, height, cx, cy, radius)
    latitude = globe.latitude + (globe.noise(2.0, 77, octaves=4, squash=4) - 0.5) * 0.08
    surface = kit.ramp(latitude, SATURN_BANDS)
    shown = globe.shaded(surface, GIANT_SUNLIGHT)
    canvas.over(globe.disc, shown)
    front = (ys >= cy) & in_ring & ~gap
    canvas.over(ring_cover * front, ring_colour)
    return canvas.image()


def uranus(width, height):
    canvas = kit.Canvas(width, height)
    cx, cy, radius = width / 2, height / 2, 30.0
    xs, ys = kit.grid(width, height)
    tilt = math.radians(8)
    u = (xs - cx) * math.cos(tilt) + (ys - cy) * math.sin(tilt)
    v = -(xs - cx) * math.sin(tilt) + (ys - cy) * math.cos(tilt)
    ring = np.hypot(u / 13.0, v / 68.5)
    ring_band = (ring <= 1.0) & (ring >= 0.9)
    ring_colour = kit.ramp(ring, [(0.9, "#6a8c9a"), (0.95, "#d8f4ff"), (1.0, "#8fb4c4")])
    canvas.over(
        ring_band & (u < 0) | (ring_band & (np.hypot(xs - cx, ys - cy) > radius)), ring_colour
    )
    globe = Globe(width, height, cx, cy, radius)
    haze = globe.noise(2.2, 81, octaves=3, squash=3)
    surface = kit.ramp(
        globe.latitude * 0.4 + haze * 0.3, [(-0.5, "#6fc8d2"), (0.1, "#a6e6ec"), (0.4, "#c8f4f4")]
    )
    paint_globe(canvas, globe, surface, GIANT_SUNLIGHT, atmosphere=("#e8ffff", 0.6))
    canvas.over(
        (ring_band & (u >= 0) & (np.hypot(xs - cx, ys - cy) <= radius + 0.5)).astype(float),
        ring_colour,
    )
    return canvas.image()


NEPTUNE_BANDS = [(-0.3, "#1a2c8c"), (0.1, "#2f56d0"), (0.4, "#4a7ef0"), (0.6, "#6a9af8")]


def neptune(width, height):
    canvas = kit.Canvas(width, height)
    globe = Globe(width, height, 45.0, 46.0, 44.8)
    bands = globe.noise(2.0, 82, octaves=4, squash=4)
    surface = kit.ramp(globe.latitude * 0.5 + bands * 0.5, NEPTUNE_BANDS)
    xs, ys = kit.grid(width, height)
    spot = np.hypot((xs - 34) / 8.0, (ys - 56) / 4.6)
    streaks = kit.smoothstep(0.64, 0.78, globe.noise(3.2, 821, octaves=3, squash=6))
    surface = kit.mix(surface, kit.colour("#eef4ff"), streaks * 0.75)
    surface = kit.mix(surface, kit.colour("#0c1244"), kit.smoothstep(1.0, 0.5, spot))
    surface = kit.mix(
        surface,
        kit.colour("#eef4ff"),
        kit.smoothstep(0.8, 1.05, spot) * kit.smoothstep(1.5, 1.1, spot) * 0.4,
    )
    paint_globe(canvas, globe, surface, GIANT_SUNLIGHT, atmosphere=("#9ac4ff", 0.8))
    return canvas.image()


PLUTO_GROUND = [(0.3, "#5a3424"), (0.45, "#8c5a3e"), (0.58, "#c4a07a"), (0.7, "#e0ccb0")]


def pluto(width, height):
    canvas = kit.Canvas(width, height)
    globe = Globe(width, height, 41.0, 41.0, 40.9)
    regions = globe.noise(1.7, 83, octaves=5)
    grain = globe.noise(6, 831, octaves=3)
    surface = kit.ramp(regions * 0.8 + grain * 0.2, PLUTO_GROUND)
    xs, ys = kit.grid(width, height)
    lobes = np.minimum(
        np.hypot((xs - 41) / 10.0, (ys - 50) / 10.0), np.hypot((xs - 54) / 10.0, (ys - 49) / 11.0)
    )
    lobes = np.minimum(lobes, np.hypot((xs - 48) / 9.0, (ys - 60) / 7.0))
    plain = lobes + (grain - 0.5) * 0.6
    surface = kit.mix(surface, kit.colour("#fff2dc"), kit.smoothstep(1.0, 0.75, plain) * 0.9)
    heights = globe.craters(8302, 18, 0.05, 0.15, depth=0.35)
    paint_globe(canvas, globe, surface, SUNLIGHT, heights=heights, strength=0.4)
    return canvas.image()


# ---------------------------------------------------------------- rocks


class Rock:
    """A lumpy potato of stone: an ellipse with a wobbly outline, turned by angle."""

    def __init__(self, centre, radii, angle_degrees, seed, lumpiness=0.12, lumps=5):
        self.cx, self.cy = centre
        self.rx, self.ry = radii
        self.angle = math.radians(angle_degrees)
        rng = np.random.default_rng(seed)
        self.waves = [
            (k, rng.uniform(0, 2 * math.pi), lumpiness * rng.uniform(0.4, 1.0) / k**0.6)
            for k in range(3, 3 + lumps)
        ]

    def local(self, xs, ys):
        cos, sin = math.cos(self.angle), math.sin(self.angle)
        u = ((xs - self.cx) * cos + (ys - self.cy) * sin) / self.rx
        v = (-(xs - self.cx) * sin + (ys - self.cy) * cos) / self.ry
        return u, v

    def edge(self, theta):
        return 1 + sum(amplitude * np.sin(k * theta + phase) for k, phase, amplitude in self.waves)

    def reach(self, xs, ys):
        """Below 1 inside the rock, 1 on its outline."""
        u, v = self.local(xs, ys)
        return np.hypot(u, v) / self.edge(np.arctan2(v, u))

    def inside(self, xs, ys):
        return self.reach(xs, ys) <= 1


def asteroid(width, height, rock, stops, seed, craters=6, crater_sizes=(2.0, 5.0), ambient=0.12):
    canvas = kit.Canvas(width, height)
    xs, ys = kit.grid(width, height)
    coverage = kit.coverage_of(width, height, rock.inside)
    reach = np.clip(rock.reach(xs, ys), 0, 1)
    size = min(rock.rx, rock.ry)
    heights = np.sqrt(np.clip(1 - reach**2, 0, 1)) * size
    bumps = kit.value_noise(width, height, max(3, size / 3), seed, octaves=4)
    heights += (bumps - 0.5) * size * 0.35
    rng = np.random.default_rng(seed + 1)
    solid = np.argwhere(reach < 0.8)
    for _ in range(craters):
        y, x = solid[rng.integers(len(solid))]
        radius = rng.uniform(*crater_sizes)
        distance = np.hypot(xs - x - 0.5, ys - y - 0.5) / radius
        heights += np.where(distance < 1, -(1 - distance**2) * radius * 0.6, 0)
        heights += np.exp(-(((distance - 1) / 0.3) ** 2)) * radius * 0.2
    normals = kit.normals_from_height(heights, 1.0)
    sun = kit.lambert(normals)
    grain = kit.value_noise(width, height, 2.5, seed + 2, octaves=3)
    surface = kit.ramp(bumps * 0.6 + grain * 0.4, stops)
    shown = kit.lit(surface, np.clip(sun * 1.15, 0, 1.3), ambient)
    canvas.over(coverage, shown)
    return canvas


# number: seed (of the outline, the bumps and the craters), centre, radii,
# turn in degrees, lumpiness, lumps
ASTEROID_ROCKS = {
    19: (19, (40.0, 24.0), (37.5, 21.5), 4, 0.12, 5),
    71: (71, (24.5, 28.5), (29.5, 16.5), 58, 0.1, 5),
    72: (72, (15.5, 24.0), (23.0, 13.5), 95, 0.1, 5),
    73: (73, (30.0, 22.0), (28.5, 20.5), -8, 0.2, 6),
}
# number: stone colours dark to light, craters, smallest and largest crater
ASTEROID_SURFACES = {
    19: (("#4a4038", "#84786a", "#b8ab98"), 9, (2.5, 7.0)),
    71: (("#343c4e", "#6a7892", "#a8b6cc"), 6, (2.0, 5.0)),
    72: (("#3e2a1a", "#7c5634", "#b88c5c"), 4, (1.8, 4.0)),
    73: (("#3c3c3e", "#77767a", "#b6b4b0"), 7, (2.0, 5.5)),
}
STONE_STOP_PLACES = (0.2, 0.5, 0.8)


def asteroid_painter(number):
    seed, centre, radii, angle, lumpiness, lumps = ASTEROID_ROCKS[number]
    colours, craters, crater_sizes = ASTEROID_SURFACES[number]
    stops = list(zip(STONE_STOP_PLACES, colours))

    def paint(width, height):
        rock = Rock(centre, radii, angle, seed, lumpiness, lumps)
        return asteroid(width, height, rock, stops, seed, craters, crater_sizes).image()

    return paint


# ---------------------------------------------------------------- clouds


def puff_density(width, height, seed, puffs, spread):
    """A cloud of round puffs: a smooth density, 1 and more inside a puff,
    fading out at its rim. spread is how far from the middle the puffs sit,
    as a share of the half-size."""
    rng = np.random.default_rng(seed)
    xs, ys = kit.grid(width, height)
    cx, cy = width / 2, height / 2
    density = np.zeros((height, width))

    def add_puff(px, py, radius):
        nonlocal density
        distance = np.hypot(xs + 0.5 - px, ys + 0.5 - py) / radius
        density += np.clip(1 - distance**2, 0, None) ** 1.5

    add_puff(cx, cy, min(width, height) * 0.26)
    # One puff out to each side, so the cloud fills its box.
    edge_radius = min(width, height) * 0.14
    reach = edge_radius * PUFF_EDGE_REACH
    for px, py in ((reach, cy + rng.normal(0, height * 0.1)),
                   (width - reach, cy + rng.normal(0, height * 0.1)),
                   (cx + rng.normal(0, width * 0.1), reach),
                   (cx + rng.normal(0, width * 0.1), height - reach)):
        add_puff(px, py, edge_radius)
    for _ in range(puffs):
        angle = rng.uniform(0, 2 * math.pi)
        distance = spread * math.sqrt(rng.random())
        add_puff(cx + math.cos(angle) * distance * width / 2,
                 cy + math.sin(angle) * distance * height / 2,
                 min(width, height) * rng.uniform(0.11, 0.21))
    return density


def dust_cloud(width, height, seed, stops, puffs):
    """What is left of a shot rock: a soft cloud of round puffs of dust, lit
    from the upper left and thinning to dark at its rims."""
    canvas = kit.Canvas(width, height)
    density = puff_density(width, height, seed, puffs, DUST_SPREAD)
    grain = kit.value_noise(width, height, 3, seed + 1, octaves=3)
    # Each puff bulges like a ball of wool: its own highlight, dark between.
    heights = np.sqrt(np.clip(density, 0, None)) * min(width, height) * 0.18
    light = np.clip(kit.lambert(kit.normals_from_height(heights, 1.0)), 0, 1)
    rim = kit.smoothstep(DUST_EDGE, 0.6, density)
    tone = np.clip(0.1 + 0.75 * light * (0.4 + 0.6 * rim) + (grain - 0.5) * 0.2, 0, 1)
    canvas.over(density > DUST_EDGE, kit.ramp(tone, stops))
    return canvas


DUST_SPREAD = 0.6
# How far inside the box an edge puff's middle sits, in its radii: its rim
# (where the density fades under DUST_EDGE) comes within a pixel or two.
PUFF_EDGE_REACH = 0.95
DUST_EDGE = 0.12

# number: seed, colour stops dark to light, puffs
DUST_CLOUDS = {
    74: (74, [(0, "#3a3a3e"), (0.5, "#85858a"), (1, "#e4e4e8")], 17),
    75: (75, [(0, "#3e2a1a"), (0.5, "#8a6038"), (1, "#ecc08a")], 14),
}


def dust_painter(seed, stops, count):
    return lambda width, height: dust_cloud(width, height, seed, stops, count).image()


EXPLOSION_STOPS = [
    (0.0, "#ffffff"),
    (0.3, "#fff8c8"),
    (0.55, "#ffe060"),
    (0.78, "#ffa42a"),
    (0.92, "#e8641e"),
    (1.0, "#b83a16"),
]


def explosion(width, height):
    """A ball of fire: solid, white-hot in the middle, through yellow and
    orange to a red rim, its edge torn into flames by turbulence."""
    canvas = kit.Canvas(width, height)
    rng = np.random.default_rng(15)
    xs, ys = kit.grid(width, height)
    cx, cy = width / 2, height / 2
    reach = width / 2 - 1
    harmonics = [(k, rng.uniform(0, 2 * math.pi), rng.uniform(0.03, 0.07)) for k in (3, 5, 7, 11)]
    angle = np.arctan2(ys + 0.5 - cy, xs + 0.5 - cx)
    outline = 0.9 + sum(a * np.sin(k * angle + phase) for k, phase, a in harmonics)
    turbulence = kit.value_noise(width, height, 5, 15, octaves=4)
    distance = np.hypot(xs + 0.5 - cx, ys + 0.5 - cy) / (reach * outline)
    heat = np.clip(distance + (turbulence - 0.5) * 0.35, 0, 1)
    canvas.over(distance + (turbulence - 0.5) * 0.18 < 1.0, kit.ramp(heat, EXPLOSION_STOPS))
    return canvas.image()


PAINTERS = {
    13: mercury,
    21: venus,
    43: earth,
    50: moon,
    61: mars,
    70: jupiter,
    77: saturn,
    81: uranus,
    82: neptune,
    83: pluto,
    15: explosion,
}
PAINTERS.update({number: asteroid_painter(number) for number in ASTEROID_ROCKS})
PAINTERS.update({number: dust_painter(*entry) for number, entry in DUST_CLOUDS.items()})
