#!/usr/bin/env python3
"""Reads pixels of a screenshot of the game's window for the end-to-end test.

  pixels.py SHOT menu          -> the height of the menu bar: the row offset at which the title
                                  screen's Start button shows its face, light and dark edges
  pixels.py SHOT at DY X Y ... -> "r,g,b" of each canvas point (X, Y), shifted down by DY
  pixels.py SHOT panel DY      -> the top of the white choice panel (canvas y), found in column 17
"""
import subprocess
import sys


def load(path):
    data = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
    # P6 header: magic, width, height, maxval, each separated by whitespace.
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos:]


def pixel(image, x, y):
    width, height, raw = image
    if not (0 <= x < width and 0 <= y < height):
        return None
    i = (y * width + x) * 3
    return tuple(raw[i:i + 3])


def main():
    image = load(sys.argv[1])
    command = sys.argv[2]
    if command == "menu":
        for dy in range(0, 120):
            if (pixel(image, 460, 370 + dy) == (255, 240, 245)
                    and pixel(image, 500, 360 + dy) == (255, 255, 255)
                    and pixel(image, 597, 380 + dy) == (135, 120, 125)):
                print(dy)
                return 0
        return 1
    if command == "at":
        dy = int(sys.argv[3])
        coords = [int(v) for v in sys.argv[4:]]
        out = []
        for x, y in zip(coords[0::2], coords[1::2]):
            p = pixel(image, x, y + dy)
            out.append("none" if p is None else "%d,%d,%d" % p)
        print(" ".join(out))
        return 0
    if command == "panel":
        dy = int(sys.argv[3])
        # The panel reaches down to y = 409; its top is where the white column starts.
        top = None
        for y in range(409, 40, -1):
            if pixel(image, 17, y + dy) != (255, 255, 255):
                break
            top = y
        if top is None:
            return 1
        print(top)
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
