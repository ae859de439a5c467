#!/usr/bin/env python3
"""Reads pixels of a screenshot of the game's window for the end-to-end test.

  pixels.py SHOT menu          -> the height of the menu bar: the row offset at which the title
                                  screen's Start button shows its face, light and dark edges
  pixels.py SHOT corner        -> "DX DY": the menu search above for a canvas whose left offset
                                  (an edge it sits in) is unknown, trying offsets up to 8 pixels
  pixels.py SHOT at DY X Y ... -> "r,g,b" of each canvas point (X, Y), shifted down by DY; "mixed"
                                  when the device pixels of the point differ
  pixels.py SHOT panel DY      -> the top of the white choice panel (canvas y), found in column 17
  pixels.py SHOT detail DY X0 Y0 X1 Y1
                               -> how many canvas points of the rectangle have device pixels of
                                  more than one colour: text drawn at the screen's resolution has
                                  many, text blown up from the canvas's none

Coordinates are the canvas's logical pixels, shifted right by PIXELS_DX device pixels (the width of a
border the canvas sits in, 0 by default); on a screen scaled by PIXELS_SCALE (QT_SCALE_FACTOR)
each covers the device pixels from its edge to the next, rounded to the nearest (DY is in device
pixels).
"""
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from netpbm import split_netpbm  # noqa: E402

SCALE = float(os.environ.get("PIXELS_SCALE", "1"))
DX = int(os.environ.get("PIXELS_DX", "0"))


def device(v):
    return int(math.floor(v * SCALE + 0.5))


def load(path):
    return split_netpbm(subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout)


def pixel(image, x, y):
    width, height, raw = image
    if not (0 <= x < width and 0 <= y < height):
        return None
    i = (y * width + x) * 3
    return tuple(raw[i:i + 3])


# The colour of canvas point (x, y), or "mixed" when its device pixels are not all one colour.
def point(image, x, y, dy):
    colours = {pixel(image, dx + DX, ddy + dy)
               for dx in range(device(x), device(x + 1)) for ddy in range(device(y), device(y + 1))}
    if len(colours) != 1:
        return "mixed"
    only = colours.pop()
    return "none" if only is None else only


def main():
    image = load(sys.argv[1])
    command = sys.argv[2]
    if command == "menu":
        for dy in range(0, device(120)):
            if (point(image, 460, 370, dy) == (255, 240, 245)
                    and point(image, 500, 360, dy) == (255, 255, 255)
                    and point(image, 597, 380, dy) == (135, 120, 125)):
                print(dy)
                return 0
        return 1
    if command == "corner":
        global DX
        for dx in range(0, 9):
            DX = dx
            for dy in range(0, device(120)):
                if (point(image, 460, 370, dy) == (255, 240, 245)
                        and point(image, 500, 360, dy) == (255, 255, 255)
                        and point(image, 597, 380, dy) == (135, 120, 125)):
                    print(dx, dy)
                    return 0
        return 1
    if command == "at":
        dy = int(sys.argv[3])
        coords = [int(v) for v in sys.argv[4:]]
        out = []
        for x, y in zip(coords[0::2], coords[1::2]):
            p = point(image, x, y, dy)
            out.append(p if isinstance(p, str) else "%d,%d,%d" % p)
        print(" ".join(out))
        return 0
    if command == "panel":
        dy = int(sys.argv[3])
        # The panel reaches down to y = 409; its top is where the white column starts.
        top = None
        for y in range(409, 40, -1):
            if point(image, 17, y, dy) != (255, 255, 255):
                break
            top = y
        if top is None:
            return 1
        print(top)
        return 0
    if command == "detail":
        dy = int(sys.argv[3])
        x0, y0, x1, y1 = (int(v) for v in sys.argv[4:8])
        print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if point(image, x, y, dy) == "mixed"))
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
