"""Shared tools of the lettering painters: our pixel fonts, their stretching
to any box, and the looks the game's text comes in.

Two fonts, both drawn once on a coarse grid:
- the small font, five cells high (bars in rows 0, 2 and 4), with finer
  seven-row drawings of the glyphs whose slants need them;
- the display font, eight cells high with two-row bars, for titles,
  headings and banners.
A glyph is stretched to the pixel box it needs: grid columns and rows get
whole pixel spans, so stems stay straight and letters stay crisp at any
width. The looks laid over a stretched shape:
- tube: only the shape's own rim is painted, so wide strokes are hollow and
  thin bars single lines (the high-score font);
- outline: a ring around the shape is painted and the shape stays
  transparent (the game's title, the maker's name, the credits headings);
- filled: the shape bright inside a dark ring, which keeps captions legible
  over the busy star field.
Light falls from the upper left: edges facing up or left are lit, the others
are in shade.
"""
import numpy as np
from PIL import Image

# Coarse grid, five rows per glyph; '#' is ink.
GLYPHS = {
    "A": [".###.", "#...#", "#####", "#...#", "#...#"],
    "B": ["####.", "#...#", "####.", "#...#", "####."],
    "C": [".####", "#....", "#....", "#....", ".####"],
    "D": ["####.", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "####.", "#....", "#####"],
    "F": ["#####", "#....", "####.", "#....", "#...."],
    "G": [".####", "#....", "#..##", "#...#", ".####"],
    "H": ["#...#", "#...#", "#####", "#...#", "#...#"],
    "I": ["#", "#", "#", "#", "#"],
    "J": ["...#", "...#", "...#", "#..#", ".##."],
    "K": ["#..#", "#.#.", "##..", "#.#.", "#..#"],
    "L": ["#..", "#..", "#..", "#..", "###"],
    "M": ["##.##", "#.#.#", "#.#.#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "####.", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "####.", "#..#.", "#...#"],
    "S": [".####", "#....", ".###.", "....#", "####."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "Y": ["#...#", ".#.#.", "..#..", "..#..", "..#.."],
    "Z": ["#####", "...#.", "..#..", ".#...", "#####"],
    "0": [".###.", "#...#", "#...#", "#...#", ".###."],
    "1": ["#", "#", "#", "#", "#"],
    "2": ["####.", "....#", ".###.", "#....", "#####"],
    "3": ["####.", "....#", "..##.", "....#", "####."],
    "4": ["#...#", "#...#", "#####", "....#", "....#"],
    "5": ["#####", "#....", "####.", "....#", "####."],
    "6": [".###.", "#....", "####.", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", "..#.."],
    "8": [".###.", "#...#", ".###.", "#...#", ".###."],
    "9": [".###.", "#...#", ".####", "....#", ".###."],
    "!": ["#", "#", "#", ".", "#"],
    "?": ["###.", "...#", ".##.", "....", ".#.."],
    ".": [".", ".", ".", ".", "#"],
    ",": [".", ".", ".", "#", "#"],
    ":": [".", "#", ".", "#", "."],
    "'": ["#", "#", ".", ".", "."],
    "-": ["...", "...", "###", "...", "..."],
    "(": [".#", "#.", "#.", "#.", ".#"],
    ")": ["#.", ".#", ".#", ".#", "#."],
    "&": [".##..", "#..#.", ".##.#", "#..#.", ".##.#"],
    "/": ["....#", "...#.", "..#..", ".#...", "#...."],
    " ": ["...", "...", "...", "...", "..."],
}

# Finer drawings, seven rows high (bars in rows 0, 3 and 6), of the glyphs
# whose slants or hooks need more rows; used wherever a glyph is seven pixels
# high or more.
FINE_GLYPHS = {
    # D keeps square corners on its stem side and O is round all round, so
    # the two tell apart at a glance.
    "D": ["#######..", "##....##.", "##.....##", "##.....##", "##.....##", "##....##.",
          "#######.."],
    "O": ["..#####..", ".##...##.", "##.....##", "##.....##", "##.....##", ".##...##.",
          "..#####.."],
    "J": ["......##", "......##", "......##", "......##", "##....##", "##....##", ".######."],
    "K": ["##...##", "##..##.", "##.##..", "####...", "##.##..", "##..##.", "##...##"],
    "M": ["###.......###", "####.....####", "##.##...##.##", "##..##.##..##", "##...###...##",
          "##....#....##", "##.........##"],
    "N": ["###....##", "####...##", "##.##..##", "##..##.##", "##...####", "##....###",
          "##.....##"],
    "Q": [".#######.", "##.....##", "##.....##", "##.....##", "##..##.##", "##...###.",
          ".######.#"],
    "R": ["########.", "##.....##", "##.....##", "########.", "##...##..", "##....##.",
          "##.....##"],
    "V": ["##.......##", "##.......##", ".##.....##.", ".##.....##.", "..##...##..",
          "...##.##...", "....###...."],
    "W": ["##.........##", "##....#....##", "##...###...##", "##..##.##..##", "##.##...##.##",
          "####.....####", "###.......###"],
    "X": ["##.......##", ".##.....##.", "..##...##..", "....###....", "..##...##..",
          ".##.....##.", "##.......##"],
    "Y": ["##.....##", ".##...##.", "..##.##..", "...###...", "...###...", "...###...",
          "...###..."],
    "Z": ["##########", "......###.", ".....###..", "...####...", "..###.....", ".###......",
          "##########"],
    "7": ["#########", ".......##", "......##.", ".....##..", "....##...", "...##....",
          "...##...."],
}
# Share of the box height per fine row: bars stay thin when a glyph grows.
FINE_BAR_ROWS = (0, 3, 6)


def fine_row_weights(height):
    gap = max(1.0, (height - len(FINE_BAR_ROWS)) / 4.0)
    return [1.0 if row in FINE_BAR_ROWS else gap for row in range(7)]


# A space is a little over two grid columns wide.
SPACE_WEIGHT = 2.2


def coarse_width(char):
    return len(GLYPHS[char][0])


def spans(total, weights):
    """Whole-pixel spans for cells of the given weights, summing to total.
    Leftover pixels go to the largest remainders, ties to the middle cells
    first, so a symmetric letter stays symmetric."""
    weight_sum = float(sum(weights))
    exact = [total * weight / weight_sum for weight in weights]
    sizes = [int(value + 1e-9) for value in exact]
    leftover = total - sum(sizes)
    middle = (len(weights) - 1) / 2.0
    order = sorted(range(len(weights)),
                   key=lambda index: (-round(exact[index] - sizes[index], 6),
                                      abs(index - middle), index))
    for index in order[:leftover]:
        sizes[index] += 1
    return sizes


def column_spans(width, columns, stem):
    """Even columns, or with stem given, outer columns of stem pixels and the
    inner ones sharing the rest."""
    if stem is None or columns < 3 or width < columns * stem:
        return spans(width, [1] * columns)
    return [stem] + spans(width - 2 * stem, [1] * (columns - 2)) + [stem]


def stretched(pattern, width, height, row_weights=None, stem=None):
    """The coarse pattern as a boolean mask of width x height pixels."""
    rows = len(pattern)
    columns = len(pattern[0])
    row_sizes = spans(height, row_weights or [1] * rows)
    column_sizes = column_spans(width, columns, stem)
    mask = np.zeros((height, width), dtype=bool)
    top = 0
    for row, row_size in enumerate(row_sizes):
        left = 0
        for column, column_size in enumerate(column_sizes):
            if pattern[row][column] == "#":
                mask[top:top + row_size, left:left + column_size] = True
            left += column_size
        top += row_size
    return mask


def glyph_mask(char, width, height, row_weights=None, stem=None):
    if height >= 7 and char in FINE_GLYPHS:
        return stretched(FINE_GLYPHS[char], width, height, fine_row_weights(height))
    return stretched(GLYPHS[char], width, height, row_weights, stem)


def neighbourhood(mask):
    """The mask with a clear border, and its copies moved one pixel each way
    (and not at all)."""
    padded = np.pad(mask, 1)
    return padded, [np.roll(np.roll(padded, dy, 0), dx, 1) for dy in (-1, 0, 1)
                    for dx in (-1, 0, 1)]


def ring(mask):
    """Pixels touching the shape, also corner to corner, but not in it."""
    padded, moved = neighbourhood(mask)
    return (np.logical_or.reduce(moved) & ~padded)[1:-1, 1:-1]


def inside(mask):
    """Shape pixels whose eight neighbours are all shape too."""
    _, moved = neighbourhood(mask)
    return np.logical_and.reduce(moved)[1:-1, 1:-1]


def faces_light(mask):
    """Rim pixels with open space above or to the left of them."""
    padded = np.pad(mask, 1)
    above = ~padded[:-2, 1:-1]
    left = ~padded[1:-1, :-2]
    above_left = ~padded[:-2, :-2]
    return mask & (above | left | above_left)


def lit_side(mask):
    """Pixels whose shape neighbour lies below or to the right: they face the
    light from the upper left."""
    below = np.zeros_like(mask)
    below[:-1, :] = mask[1:, :]
    right = np.zeros_like(mask)
    right[:, :-1] = mask[:, 1:]
    below_right = np.zeros_like(mask)
    below_right[:-1, :-1] = mask[1:, 1:]
    return below | right | below_right


def lerp(colour_a, colour_b, amount):
    return tuple(int(round(a + (b - a) * amount)) for a, b in zip(colour_a, colour_b))


def vertical_ramp(height, stops):
    """One colour per row, blended through the given stops top to bottom."""
    colours = []
    for row in range(height):
        place = row / max(1, height - 1) * (len(stops) - 1)
        index = min(int(place), len(stops) - 2)
        colours.append(lerp(stops[index], stops[index + 1], place - index))
    return colours


class Canvas:
    """An RGBA picture being painted; alpha is 0 or 255 only."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.rgba = np.zeros((height, width, 4), dtype=np.uint8)

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rgba[y, x, :3] = colour
            self.rgba[y, x, 3] = 255

    def paint_mask(self, mask, left, top, colour_at):
        """colour_at(x, y) is asked for every set pixel of the mask (in mask
        coordinates)."""
        for y, x in zip(*np.nonzero(mask)):
            self.put(left + x, top + y, colour_at(x, y))

    def fill_rect(self, left, top, width, height, colour):
        for y in range(top, top + height):
            for x in range(left, left + width):
                self.put(x, y, colour)

    def image(self):
        rgba = self.rgba.copy()
        opaque = rgba[:, :, 3] == 255
        black = opaque & (rgba[:, :, :3].sum(axis=2) == 0)
        rgba[black, :3] = 1
        rgba[~opaque] = 0
        return Image.fromarray(rgba, "RGBA")


# ---------------------------------------------------------------- line layout


def glyph_weight(char):
    if char == " ":
        return SPACE_WEIGHT
    return float(coarse_width(char))


def layout(text, inner_width, spacing):
    """Widths of the glyph shapes (without their ring) so that the line is
    exactly inner_width wide with `spacing` pixels between neighbours."""
    budget = inner_width - spacing * (len(text) - 1)
    return spans(budget, [glyph_weight(char) for char in text])


def shapes_for_line(text, width, height, spacing, row_weights=None, stem=None):
    """Masks of a line of text set so its shapes exactly span width, as a
    list of (left, mask); spaces give no mask."""
    placed = []
    left = 0
    for char, glyph_width in zip(text, layout(text, width, spacing)):
        if char != " ":
            placed.append((left, glyph_mask(char, glyph_width, height, row_weights, stem)))
        left += glyph_width + spacing
    return placed


def line_mask(text, width, height, spacing, row_weights=None, stem=None):
    mask = np.zeros((height, width), dtype=bool)
    for left, glyph in shapes_for_line(text, width, height, spacing, row_weights, stem):
        mask[:, left:left + glyph.shape[1]] |= glyph
    return mask


# ------------------------------------------------------------- display font

# The big letters of titles, headings and banners, eight rows high: bars two
# rows thick, stems three columns wide, a row or column of air between
# strokes. Stretched like the small glyphs, to any box.
DISPLAY_GLYPHS = {
    "A": ["..############..", ".##############.", "###..........###", "################",
          "################", "###..........###", "###..........###", "###..........###"],
    "B": ["##############..", "###############.", "###..........###", "##############..",
          "###############.", "###..........###", "###############.", "##############.."],
    "C": ["..##############", ".###############", "###.............", "###.............",
          "###.............", "###.............", ".###############", "..##############"],
    "D": ["##############..", "###############.", "###..........###", "###..........###",
          "###..........###", "###..........###", "###############.", "##############.."],
    "E": ["################", "################", "###.............", "############....",
          "############....", "###.............", "################", "################"],
    "F": ["################", "################", "###.............", "############....",
          "############....", "###.............", "###.............", "###............."],
    "G": ["..##############", ".###############", "###.............", "###.....########",
          "###.....########", "###..........###", ".###############", "..##############"],
    "H": ["###..........###", "###..........###", "###..........###", "################",
          "################", "###..........###", "###..........###", "###..........###"],
    "I": ["###", "###", "###", "###", "###", "###", "###", "###"],
    "J": ["...........###", "...........###", "...........###", "...........###",
          "###........###", "###........###", ".############.", "..##########.."],
    "K": ["###........####", "###......####..", "###....####....", "#########......",
          "#########......", "###....####....", "###......####..", "###........####"],
    "L": ["###............", "###............", "###............", "###............",
          "###............", "###............", "###############", "###############"],
    "M": ["####..........####", "#####........#####", "###.###....###.###",
          "###..###..###..###", "###...######...###", "###....####....###",
          "###............###", "###............###"],
    "N": ["####.........###", "#####........###", "###.###......###", "###..####....###",
          "###....####..###", "###......###.###", "###........#####", "###.........####"],
    "O": ["..############..", ".##############.", "###..........###", "###..........###",
          "###..........###", "###..........###", ".##############.", "..############.."],
    "P": ["##############..", "###############.", "###..........###", "###############.",
          "##############..", "###.............", "###.............", "###............."],
    "Q": ["..############..", ".##############.", "###..........###", "###..........###",
          "###.....###..###", "###......######.", ".##############.", "..###########.##"],
    "R": ["##############..", "###############.", "###..........###", "###############.",
          "##############..", "###......####...", "###.......####..", "###........####."],
    "S": ["..##############", ".###############", "###.............", "###############.",
          ".###############", ".............###", "###############.", "##############.."],
    "T": ["################", "################", "......####......", "......####......",
          "......####......", "......####......", "......####......", "......####......"],
    "U": ["###..........###", "###..........###", "###..........###", "###..........###",
          "###..........###", "###..........###", ".##############.", "..############.."],
    "V": ["###..........###", "###..........###", ".###........###.", ".###........###.",
          "..###......###..", "...###....###...", "....###..###....", ".....######....."],
    "W": ["###............###", "###............###", "###....####....###",
          "###...######...###", "###..###..###..###", "###.###....###.###",
          "#####........#####", "####..........####"],
    "X": ["###..........###", ".###........###.", "..####....####..", "....########....",
          "....########....", "..####....####..", ".###........###.", "###..........###"],
    "Y": ["###..........###", ".###........###.", "..####....####..", "....########....",
          "......####......", "......####......", "......####......", "......####......"],
    "Z": ["################", "################", "..........####..", ".......#####....",
          "....#####.......", "..####..........", "################", "################"],
    "0": ["..##########..", ".############.", "###........###", "###........###",
          "###........###", "###........###", ".############.", "..##########.."],
    "1": [".####", "#####", "..###", "..###", "..###", "..###", "..###", "..###"],
    "2": ["############..", "#############.", "...........###", ".#############",
          "#############.", "###...........", "##############", "##############"],
    "3": ["############..", "#############.", "...........###", "....##########",
          "....##########", "...........###", "#############.", "############.."],
    "4": ["###........###", "###........###", "###........###", "##############",
          "##############", "...........###", "...........###", "...........###"],
    "5": ["##############", "##############", "###...........", "############..",
          "#############.", "...........###", "#############.", "############.."],
    "6": ["..############", ".#############", "###...........", "############..",
          "#############.", "###........###", ".############.", "..##########.."],
    "7": ["##############", "##############", "........####..", "......####....",
          ".....####.....", ".....####.....", ".....####.....", ".....####....."],
    "8": ["..##########..", ".############.", "###........###", ".############.",
          ".############.", "###........###", ".############.", "..##########.."],
    "9": ["..##########..", ".############.", "###........###", ".#############",
          "..############", "...........###", "#############.", "############.."],
    "!": ["###", "###", "###", "###", "###", "...", "###", "###"],
    ".": ["...", "...", "...", "...", "...", "...", "###", "###"],
    ",": ["....", "....", "....", "....", "....", "....", ".###", "###."],
    ":": ["...", "###", "###", "...", "...", "###", "###", "..."],
    "'": ["###", "###", ".##", "...", "...", "...", "...", "..."],
    "-": ["........", "........", "........", "########", "########", "........", "........",
          "........"],
    "(": ["..###", ".###.", "###..", "###..", "###..", "###..", ".###.", "..###"],
    ")": ["###..", ".###.", "..###", "..###", "..###", "..###", ".###.", "###.."],
    " ": ["......"] * 8,
}


def display_layout(text, width, spacing, weights=None):
    """Shape widths of a display line that spans exactly width: shared by the
    letters as their weights, by default their grid widths."""
    budget = width - spacing * (len(text) - 1)
    return spans(budget, weights or [len(DISPLAY_GLYPHS[char][0]) for char in text])


def display_mask(text, width, height, spacing, weights=None):
    mask = np.zeros((height, width), dtype=bool)
    left = 0
    for char, glyph_width in zip(text, display_layout(text, width, spacing, weights)):
        mask[:, left:left + glyph_width] |= stretched(DISPLAY_GLYPHS[char], glyph_width, height)
        left += glyph_width + spacing
    return mask


def display_natural_width(text, cell, spacing):
    """Shape width of a display line at `cell` pixels per grid column."""
    columns = sum(len(DISPLAY_GLYPHS[char][0]) for char in text)
    return int(round(columns * cell)) + spacing * (len(text) - 1)


# ------------------------------------------------------------------ the looks

# The title's sunrise gold, which the credits' headings wear too: lit rims
# pale, shaded rims deep orange to red.
GOLD_LIGHT = [(255, 252, 220), (255, 222, 120), (255, 170, 60)]
GOLD_SHADE = [(240, 150, 60), (214, 86, 40), (170, 40, 52)]


# Pixel rows per grid row: the bars one row thick, the gaps taking the rest.
TUBE_ROWS = {7: [1, 2, 1, 2, 1]}


def lit_or_shaded(lit, light_ramp, shade_ramp):
    """colour_at(x, y) for paint_mask: the light ramp's colour of the row where
    lit is set, the shade ramp's elsewhere."""
    return lambda x, y: light_ramp[y] if lit[y, x] else shade_ramp[y]


def paint_tube(canvas, mask, left, top, light_ramp, shade_ramp):
    """The rim of mask, hollow inside; ramps give one colour per mask row."""
    rim = mask & ~inside(mask)
    canvas.paint_mask(rim, left, top, lit_or_shaded(faces_light(mask), light_ramp, shade_ramp))


def paint_outline(canvas, mask, left, top, light_ramp, shade_ramp):
    """The ring around mask, lit above and left, shaded below and right.
    The ramps give one colour per row of the ring's box (mask height + 2)."""
    padded = np.pad(mask, 1)
    colour = lit_or_shaded(lit_side(padded), light_ramp, shade_ramp)
    canvas.paint_mask(ring(padded), left - 1, top - 1, colour)


def paint_filled(canvas, mask, left, top, fill_ramp, edge_light, edge_shade, highlight=None,
                 lowlight=None):
    """Bright shape with a dark ring; the top row of each stroke may catch a
    highlight and its bottom row a lowlight."""
    padded = np.pad(mask, 1)
    edge = ring(padded)
    lit = lit_side(padded)

    def edge_colour(x, y):
        return edge_light if lit[y, x] else edge_shade

    canvas.paint_mask(edge, left - 1, top - 1, edge_colour)
    top_of_stroke = padded & ~np.roll(padded, 1, 0)
    bottom_of_stroke = padded & ~np.roll(padded, -1, 0)

    def fill_colour(x, y):
        if highlight is not None and top_of_stroke[y, x]:
            return highlight
        if lowlight is not None and bottom_of_stroke[y, x]:
            return lowlight
        return fill_ramp[y - 1]

    canvas.paint_mask(padded, left - 1, top - 1, fill_colour)


def text_filled(canvas, text, left, top, width, height, spacing, fill_stops, edge_light,
                edge_shade, highlight=None, row_weights=None, stem=None):
    """Filled text whose dark rings span exactly width x height."""
    mask = line_mask(text, width - 2, height - 2, spacing, row_weights, stem)
    paint_filled(canvas, mask, left + 1, top + 1, vertical_ramp(height - 2, fill_stops),
                 edge_light, edge_shade, highlight)


def filled_line_painter(text, spacing, stem, fill_stops, edge_light, edge_shade):
    """A painter of one line of filled small letters filling its whole box."""

    def paint(width, height):
        canvas = Canvas(width, height)
        text_filled(canvas, text, 0, 0, width, height, spacing, fill_stops, edge_light,
                    edge_shade, None, TUBE_ROWS.get(height - 2), stem)
        return canvas.image()

    return paint


def display_outline(canvas, text, left, top, width, height, spacing, light_stops, shade_stops,
                    weights=None):
    """Display text drawn as hollow outlines whose rings span exactly
    width x height from (left, top)."""
    mask = display_mask(text, width - 2, height - 2, spacing, weights)
    paint_outline(canvas, mask, left + 1, top + 1, vertical_ramp(height, light_stops),
                  vertical_ramp(height, shade_stops))


def display_filled(canvas, text, left, top, width, height, spacing, fill_stops, edge_light,
                   edge_shade, highlight=None, lowlight=None):
    """Display text filled bright inside dark rings spanning width x height."""
    mask = display_mask(text, width - 2, height - 2, spacing)
    paint_filled(canvas, mask, left + 1, top + 1, vertical_ramp(height - 2, fill_stops),
                 edge_light, edge_shade, highlight, lowlight)


def centred_display_width(text, cell, spacing):
    """Ring-to-ring width of a display line at `cell` pixels per grid column."""
    return display_natural_width(text, cell, spacing) + 2


def fitted_cell(text, width, spacing, preferred):
    """Pixels per display grid column: the preferred size, or less where the
    line would not fit in width (its rings included)."""
    columns = sum(len(DISPLAY_GLYPHS[char][0]) for char in text)
    room = width - 2 - spacing * (len(text) - 1)
    return min(preferred, room / float(columns))


def filled_look(fill_stops, edge_light, edge_shade, highlight=None, lowlight=None):
    """A paint_line for centred_display: display_filled in these colours."""

    def paint_line(canvas, text, left, top, width, height, spacing):
        display_filled(canvas, text, left, top, width, height, spacing, fill_stops, edge_light,
                       edge_shade, highlight, lowlight)

    return paint_line


def outline_look(light_stops, shade_stops):
    """A paint_line for centred_display: display_outline in these colours."""

    def paint_line(canvas, text, left, top, width, height, spacing):
        display_outline(canvas, text, left, top, width, height, spacing, light_stops, shade_stops)

    return paint_line


def centred_display(canvas, text, centre_x, top, height, spacing, preferred_cell, paint_line):
    """Sets a display line centred on centre_x at preferred_cell pixels per
    grid column, or less where it would not fit in the canvas's width;
    paint_line(canvas, text, left, top, width, height, spacing) draws it in
    its look."""
    cell = fitted_cell(text, canvas.width, spacing, preferred_cell)
    width = centred_display_width(text, cell, spacing)
    paint_line(canvas, text, centre_x - width // 2, top, width, height, spacing)
    return width
