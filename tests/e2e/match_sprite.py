#!/usr/bin/python3
"""Tells how much of a sprite a screenshot shows at a place.

    match_sprite.py SCREENSHOT SPRITE_PNG X Y

Prints the share (0..1) of the sprite's opaque pixels that the screenshot
shows in their colour (within a small tolerance) with the sprite's top-left
corner at (X, Y). Fully opaque sprites over stars match wholly.
"""
import sys

from PIL import Image

TOLERANCE = 3


def main():
    shot = Image.open(sys.argv[1]).convert("RGB")
    sprite = Image.open(sys.argv[2]).convert("RGBA")
    left, top = int(sys.argv[3]), int(sys.argv[4])
    shot_pixels, sprite_pixels = shot.load(), sprite.load()
    opaque = matching = 0
    for y in range(sprite.height):
        for x in range(sprite.width):
            red, green, blue, alpha = sprite_pixels[x, y]
            if alpha == 0:
                continue
            opaque += 1
            shown = shot_pixels[left + x, top + y]
            if all(abs(a - b) <= TOLERANCE for a, b in zip(shown, (red, green, blue))):
                matching += 1
    print(f"{matching / max(opaque, 1):.3f}")


if __name__ == "__main__":
    main()
