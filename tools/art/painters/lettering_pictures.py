"""The two pictures of the credits' INSPIRED BY: older space games of our own
invention, each shown above a caption with its name and year.

ORBIDON ATTACK (1988) is shown as a screen from its play: big chunky pixels,
few colours and the scan lines of an old monitor. QUELLSTAR (1991) is shown as
the painted art of its box, dithered the way the art of its day was."""
import numpy as np

from painters.lettering_kit import (GLYPHS, Canvas, centred_display, display_outline, filled_look,
                                    lerp)

CAPTION_HEIGHT = 16
CAPTION_GAP = 4
CAPTION_SPACING = 3
CAPTION_CELL = 1.2
CAPTION_FILL = [(255, 255, 255), (190, 214, 250), (120, 140, 220)]
CAPTION_EDGE_LIGHT = (34, 40, 90)
CAPTION_EDGE_SHADE = (14, 16, 44)
CAPTION_LOOK = filled_look(CAPTION_FILL, CAPTION_EDGE_LIGHT, CAPTION_EDGE_SHADE)

FRAME = 4  # bevelled frame around each picture
FRAME_LIT = (200, 204, 224)
FRAME_BODY = (128, 132, 160)
FRAME_SHADE = (64, 66, 92)
FRAME_INNER = (10, 10, 20)

# 4 x 4 ordered dither: thresholds for blending two colours in a pattern.
BAYER = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0


def paint_frame(canvas, width, height):
    for y in range(height):
        for x in range(width):
            depth = min(x, y, width - 1 - x, height - 1 - y)
            if depth >= FRAME:
                continue
            if depth == FRAME - 1:
                colour = FRAME_INNER
            elif x == depth or y == depth:
                colour = FRAME_LIT
            elif x == width - 1 - depth or y == height - 1 - depth:
                colour = FRAME_SHADE
            else:
                colour = FRAME_BODY
            canvas.put(x, y, colour)


def paint_caption(canvas, text, width, height):
    centred_display(canvas, text, width // 2, height - CAPTION_HEIGHT, CAPTION_HEIGHT,
                    CAPTION_SPACING, CAPTION_CELL, CAPTION_LOOK)


def framed_picture(caption, paint_inside):
    """A painter of a bevelled frame above a caption; paint_inside(canvas,
    inner_width, inner_height) paints the picture inside the frame."""

    def paint(width, height):
        canvas = Canvas(width, height)
        picture_height = height - CAPTION_HEIGHT - CAPTION_GAP
        paint_frame(canvas, width, picture_height)
        paint_inside(canvas, width - 2 * FRAME, picture_height - 2 * FRAME)
        paint_caption(canvas, caption, width, height)
        return canvas.image()

    return paint


def blit(canvas, rgb, left, top):
    for y in range(rgb.shape[0]):
        for x in range(rgb.shape[1]):
            canvas.put(left + x, top + y, tuple(int(v) for v in rgb[y, x]))


# ------------------------------------------------------------ ORBIDON ATTACK

PIXEL = 2  # screen pixels per pixel of the old game
SCANLINE_DIM = 0.72  # brightness of every second screen row
ORBIDON_SEED = 1988

OLD_PALETTE = {
    "space": (8, 6, 26),
    "space_far": (18, 10, 44),
    "star": (200, 200, 255),
    "star_dim": (110, 110, 170),
    "hud": (255, 220, 80),
    "hud_dim": (150, 110, 40),
    "hull": (220, 224, 240),
    "hull_dark": (110, 120, 160),
    "cockpit": (80, 220, 255),
    "flame": (255, 150, 40),
    "flame_hot": (255, 240, 160),
    "shot": (140, 255, 140),
    "orb_a": (230, 70, 120),
    "orb_b": (120, 90, 240),
    "orb_c": (60, 200, 160),
    "orb_shine": (255, 230, 240),
    "eye": (20, 12, 30),
    "eye_white": (250, 250, 230),
    "boom": (255, 210, 90),
    "boom_hot": (255, 255, 220),
    "ground": (90, 50, 130),
    "ground_lit": (150, 100, 190),
    "crater": (60, 30, 90),
}

PLAYER_SHIP = [
    "..##.........",
    "..####.......",
    "hh#######....",
    "ff##cc######.",
    "hh#######....",
    "..####.......",
    "..##.........",
]
ORBIDON = [
    "...o...",
    ".ooooo.",
    "osowwoo",
    "oowweoo",
    "ooooooo",
    ".ooooo.",
    "o..o..o",
]
LIFE_ICON = ["#..", "###", "#.."]
ORBIDON_WAVE = 8
ORBIDON_SHOT = 6


def old_text(screen, text, left, top, colour):
    """Five-by-five letters of the old game, one grid column per pixel."""
    x = left
    for char in text:
        old_sprite(screen, GLYPHS[char], x, top, {"#": colour})
        x += len(GLYPHS[char][0]) + 1


def old_sprite(screen, pattern, left, top, colours):
    for row, line in enumerate(pattern):
        for column, mark in enumerate(line):
            if mark in colours:
                y, x = top + row, left + column
                if 0 <= y < screen.shape[0] and 0 <= x < screen.shape[1]:
                    screen[y, x] = colours[mark]


def orbidon_screen(width, height):
    """The old game's screen at its own low resolution."""
    rng = np.random.default_rng(ORBIDON_SEED)
    screen = np.zeros((height, width, 3), dtype=float)
    for y in range(height):
        screen[y, :] = lerp(OLD_PALETTE["space"], OLD_PALETTE["space_far"], y / height)
    for _ in range(width * height // 60):
        x, y = rng.integers(0, width), rng.integers(9, height - 16)
        screen[y, x] = OLD_PALETTE["star"] if rng.random() < 0.3 else OLD_PALETTE["star_dim"]
    paint_old_ground(screen, rng)
    paint_old_hud(screen)
    ship = {"#": OLD_PALETTE["hull"], "c": OLD_PALETTE["cockpit"], "h": OLD_PALETTE["hull_dark"],
            "f": OLD_PALETTE["flame"]}
    ship_top = height // 2 - 4
    old_sprite(screen, PLAYER_SHIP, 12, ship_top, ship)
    screen[ship_top + 3, 9:12] = [OLD_PALETTE["flame"], OLD_PALETTE["flame_hot"],
                                  OLD_PALETTE["flame_hot"]]
    for shot_x in (34, 52, 70):
        screen[ship_top + 3, shot_x:shot_x + 5] = OLD_PALETTE["shot"]
    paint_orbidons(screen)
    burst_x = screen.shape[1] - 12 - ORBIDON_SHOT * 9 + 3
    burst_y = 43 + int(round(16 * np.sin(ORBIDON_SHOT * 0.8)))
    paint_old_burst(screen, burst_x, burst_y)
    return screen


def paint_old_hud(screen):
    old_text(screen, "SCORE 004200", 2, 2, OLD_PALETTE["hud"])
    width = screen.shape[1]
    old_text(screen, "HI 12800", width - 49, 2, OLD_PALETTE["hud"])
    screen[8, :] = OLD_PALETTE["hud_dim"]
    for life in range(3):
        old_sprite(screen, LIFE_ICON, 78 + life * 5, 3, {"#": OLD_PALETTE["hull"]})


def paint_orbidons(screen):
    """A wave of orbidons snaking in from the right, one-eyed, looking at the
    player."""
    colours = ["orb_a", "orb_b", "orb_c"]
    width = screen.shape[1]
    for index in range(ORBIDON_WAVE):
        if index == ORBIDON_SHOT:
            continue  # the one just shot down
        left = width - 12 - index * 9
        top = 40 + int(round(16 * np.sin(index * 0.8)))
        old_sprite(screen, ORBIDON, left, top, {"o": OLD_PALETTE[colours[index % 3]],
                                                "s": OLD_PALETTE["orb_shine"],
                                                "w": OLD_PALETTE["eye_white"],
                                                "e": OLD_PALETTE["eye"]})


def paint_old_burst(screen, centre_x, centre_y):
    for angle in range(0, 360, 45):
        for distance in (2, 3, 5):
            x = int(round(centre_x + distance * np.cos(np.radians(angle))))
            y = int(round(centre_y + distance * np.sin(np.radians(angle))))
            screen[y, x] = OLD_PALETTE["boom_hot"] if distance < 4 else OLD_PALETTE["boom"]
    screen[centre_y, centre_x] = OLD_PALETTE["boom_hot"]


def paint_old_ground(screen, rng):
    """The curve of the orbidons' home world along the bottom."""
    height, width = screen.shape[:2]
    for x in range(width):
        rise = 14 - int(((x - width * 0.6) / (width * 0.75)) ** 2 * 14)
        for y in range(height - max(3, rise), height):
            lit = y == height - max(3, rise)
            screen[y, x] = OLD_PALETTE["ground_lit"] if lit else OLD_PALETTE["ground"]
    for _ in range(7):
        x = int(rng.integers(4, width - 8))
        y = height - int(rng.integers(2, 6))
        screen[y, x:x + int(rng.integers(3, 6))] = OLD_PALETTE["crater"]


def on_old_monitor(screen):
    """Each old pixel as a PIXEL x PIXEL block, every second row dimmed."""
    big = np.repeat(np.repeat(screen, PIXEL, axis=0), PIXEL, axis=1)
    big[1::2] *= SCANLINE_DIM
    return np.clip(big, 1, 255)


def paint_orbidon_attack(canvas, inner_width, inner_height):
    screen = orbidon_screen(inner_width // PIXEL, inner_height // PIXEL)
    picture = on_old_monitor(screen)
    left = FRAME + (inner_width - picture.shape[1]) // 2
    top = FRAME + (inner_height - picture.shape[0]) // 2
    canvas.fill_rect(FRAME, FRAME, inner_width, inner_height, FRAME_INNER)
    blit(canvas, picture, left, top)


# ----------------------------------------------------------------- QUELLSTAR

QUELLSTAR_SEED = 1991
SKY = [(16, 8, 44), (60, 18, 92), (150, 44, 120), (236, 110, 96)]
STAR_CORE = (255, 252, 226)
STAR_GLOW = (255, 196, 90)
STAR_RIM = (236, 96, 60)
PLANET_LIT = (120, 210, 220)
PLANET_DARK = (20, 40, 90)
RING_LIT = (240, 220, 170)
RING_DARK = (110, 80, 80)
HILLS = [(40, 14, 60), (14, 6, 28)]
SHIP_HULL = (230, 234, 250)
SHIP_SHADE = (120, 128, 170)
SHIP_WINDOW = (90, 220, 255)
TRAIL = (255, 240, 200)
ENGINE_GLOW = (255, 255, 255)
LOGO_LIGHT = [(255, 255, 240), (255, 226, 130), (255, 170, 60)]
LOGO_SHADE = [(250, 160, 70), (220, 90, 40), (160, 30, 60)]
BAND = (196, 30, 50)
BAND_LIT = (250, 90, 90)


def dithered(colour_a, colour_b, amount, x, y):
    """Two colours mixed by the dither pattern, as the old art did with its
    few colours."""
    levels = 4
    stepped = np.floor(amount * levels) / levels
    rest = (amount - stepped) * levels
    low = lerp(colour_a, colour_b, stepped)
    high = lerp(colour_a, colour_b, min(1.0, stepped + 1.0 / levels))
    return high if rest > BAYER[y % 4, x % 4] else low


def sky_colour(x, y, height):
    place = y / float(height - 1) * (len(SKY) - 1)
    index = min(int(place), len(SKY) - 2)
    return dithered(SKY[index], SKY[index + 1], place - index, x, y)


def quellstar_art(width, height):
    rng = np.random.default_rng(QUELLSTAR_SEED)
    art = np.zeros((height, width, 3), dtype=float)
    star_x, star_y, star_radius = width * 0.72, height * 0.42, height * 0.2
    planet_x, planet_y, planet_radius = width * 0.2, height * 0.72, height * 0.16
    for y in range(height):
        for x in range(width):
            art[y, x] = sky_colour(x, y, height)
    for _ in range(90):
        x, y = int(rng.integers(0, width)), int(rng.integers(0, int(height * 0.6)))
        art[y, x] = lerp((255, 255, 255), art[y, x], rng.random() * 0.5)
    for y in range(height):
        for x in range(width):
            distance = np.hypot(x - star_x, y - star_y) / star_radius
            if distance < 1.0:
                art[y, x] = dithered(STAR_CORE, STAR_GLOW, distance ** 2, x, y)
            elif distance < 1.8:
                art[y, x] = dithered(STAR_RIM, art[y, x], (distance - 1.0) / 0.8, x, y)
    paint_ringed_planet(art, planet_x, planet_y, planet_radius)
    paint_hills(art, rng)
    paint_box_ship(art, int(width * 0.46), int(height * 0.6))
    return art


def paint_ringed_planet(art, centre_x, centre_y, radius):
    height, width = art.shape[:2]
    toward_star = np.array([0.8, -0.6])  # the box art's light is the star

    def ring_at(x, y):
        dx, dy = (x - centre_x) / (radius * 2.0), (y - centre_y) / (radius * 0.45)
        return 0.72 < np.hypot(dx, dy) < 1.0

    for y in range(height):
        for x in range(width):
            dx, dy = (x - centre_x) / radius, (y - centre_y) / radius
            inside = dx * dx + dy * dy < 1.0
            ring = ring_at(x, y)
            if ring and (not inside or y > centre_y):
                art[y, x] = dithered(RING_DARK, RING_LIT, (x - centre_x + radius * 2) /
                                     (radius * 4), x, y)
            elif inside:
                dz = np.sqrt(max(0.0, 1.0 - dx * dx - dy * dy))
                shade = max(0.0, (toward_star[0] * dx + toward_star[1] * dy) * 0.8 + dz * 0.4)
                art[y, x] = dithered(PLANET_DARK, PLANET_LIT, min(1.0, shade), x, y)


def paint_hills(art, rng):
    height, width = art.shape[:2]
    heights = np.cumsum(rng.normal(0, 1.2, width))
    heights = heights - heights.min()
    heights = heights / max(1.0, heights.max()) * height * 0.12 + height * 0.06
    for x in range(width):
        for y in range(height - int(heights[x]), height):
            depth = (y - (height - heights[x])) / heights[x]
            art[y, x] = dithered(HILLS[0], HILLS[1], min(1.0, depth), x, y)


def paint_box_ship(art, nose_x, nose_y):
    """A wedge of a ship flying toward the star, nose right: a fin on its
    back, its engine burning, a trail behind."""
    length, half, trail = 34, 8, 40
    tail_x = nose_x - length
    for x in range(tail_x - trail, tail_x):
        amount = (x - (tail_x - trail)) / float(trail)
        art[nose_y, x] = lerp(art[nose_y, x], TRAIL, amount)
        if amount > 0.5:
            art[nose_y - 1, x] = lerp(art[nose_y - 1, x], TRAIL, amount - 0.5)
            art[nose_y + 1, x] = lerp(art[nose_y + 1, x], TRAIL, amount - 0.5)
    for x in range(tail_x, nose_x + 1):
        reach = int(round(half * (nose_x - x) / float(length)))
        for y in range(nose_y - reach, nose_y + reach + 1):
            art[y, x] = SHIP_HULL if y <= nose_y else SHIP_SHADE
    for step in range(12):  # the fin, swept back
        for y in range(nose_y - half - 5 + step // 2, nose_y - half + 2):
            art[y, tail_x + 2 + step] = SHIP_SHADE if step < 2 else SHIP_HULL
    for x in range(nose_x - 16, nose_x - 7):
        art[nose_y - 2, x] = SHIP_WINDOW
        art[nose_y - 1, x] = SHIP_WINDOW
    for y in range(nose_y - 3, nose_y + 4):
        art[y, tail_x - 1] = ENGINE_GLOW if abs(y - nose_y) < 2 else TRAIL


def paint_box_band(canvas, left, top, width, height):
    """The publisher's colour band across the top of the box, its top row lit."""
    canvas.fill_rect(left, top, width, height, BAND)
    canvas.fill_rect(left, top, width, 1, BAND_LIT)


def paint_quellstar(canvas, inner_width, inner_height):
    art = quellstar_art(inner_width, inner_height)
    blit(canvas, np.clip(art, 1, 255), FRAME, FRAME)
    band_height = 6
    paint_box_band(canvas, FRAME, FRAME, inner_width, band_height)
    logo_height = 22
    logo_width = inner_width - 40
    display_outline(canvas, "QUELLSTAR", FRAME + 20, FRAME + band_height + 6, logo_width,
                    logo_height, 4, LOGO_LIGHT, LOGO_SHADE)


PAINTERS = {
    98: framed_picture("ORBIDON ATTACK 1988", paint_orbidon_attack),
    99: framed_picture("QUELLSTAR 1991", paint_quellstar),
}
