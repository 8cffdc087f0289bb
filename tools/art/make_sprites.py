#!/usr/bin/python3
"""Paints the game's sprites into assets/sprites/, one PNG per sprite.

    tools/art/make_sprites.py            # every sprite
    tools/art/make_sprites.py 10 22-31   # only these numbers

Each module in painters/ offers PAINTERS, a dict from sprite number to a
function (width, height) -> PIL.Image in RGBA. A PNG is fully transparent
(alpha 0) or fully opaque (alpha 255) in every pixel, and an opaque pixel is
never exactly black: black is the game's transparent colour.
Needs Debian's python3-pil and python3-numpy.
"""
import importlib
import pkgutil
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from catalogue import SPRITES, file_name  # noqa: E402

OUTPUT = HERE.parent.parent / "assets" / "sprites"


def all_painters():
    painters = {}
    import painters as package
    for module_info in pkgutil.iter_modules(package.__path__):
        module = importlib.import_module("painters." + module_info.name)
        for number, paint in getattr(module, "PAINTERS", {}).items():
            if number in painters:
                raise SystemExit(f"sprite {number} is painted twice ({module_info.name})")
            painters[number] = paint
    return painters


def wanted_numbers(arguments):
    if not arguments:
        return [number for number, *_ in SPRITES]
    numbers = []
    for argument in arguments:
        first, _, last = argument.partition("-")
        numbers += range(int(first), int(last or first) + 1)
    return numbers


def checked(image, number, width, height):
    if image.size != (width, height):
        raise SystemExit(f"sprite {number}: painted {image.size}, catalogue says {(width, height)}")
    image = image.convert("RGBA")
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            red, green, blue, alpha = pixels[x, y]
            if alpha < 128:
                pixels[x, y] = (0, 0, 0, 0)
            elif (red, green, blue) == (0, 0, 0):
                pixels[x, y] = (1, 1, 1, 255)  # near-black stays visible
            else:
                pixels[x, y] = (red, green, blue, 255)
    return image


def main():
    painters = all_painters()
    by_number = {number: (name, width, height) for number, name, width, height, _ in SPRITES}
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for number in wanted_numbers(sys.argv[1:]):
        if number not in painters:
            print(f"sprite {number}: no painter yet", file=sys.stderr)
            continue
        name, width, height = by_number[number]
        image = checked(painters[number](width, height), number, width, height)
        image.save(OUTPUT / file_name(number, name), optimize=True)
        print(file_name(number, name))


if __name__ == "__main__":
    main()
