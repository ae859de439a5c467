#!/usr/bin/env python3
"""Checks the PDF a printed report became against the layout a print probe noted.

  check_print.py LAYOUT PDF

The layout file gives the printer's resolution, paper and printable area's corner (points), the
layout's units (dots per inch; the printer's resolution when not given), the page count, and every
text block ("text PAGE L T R B") and rule ("rule PAGE X0 Y X1") in those units. Each block and rule
must have ink where it was put, and no ink may stand anywhere else. The page must be JIS B5 within
a few points. Both editions' print tests use it.
"""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from netpbm import split_netpbm  # noqa: E402

DPI = 90  # pdftoppm resolution


def read_layout(path):
    info = {"areas": []}
    with open(path) as layout:
        for line in layout:
            words = line.split()
            if not words:
                continue
            kind = words[0]
            if kind in ("resolution", "units", "pages"):
                info[kind] = int(words[1])
            elif kind in ("paper", "origin"):
                info[kind] = (float(words[1]), float(words[2]))
            elif kind == "text":
                page, left, top, right, bottom = map(int, words[1:6])
                info["areas"].append((page, left, top, right, bottom, False))
            elif kind == "rule":
                page, x0, y, x1 = map(int, words[1:5])
                info["areas"].append((page, x0, y, x1, y + 1, True))
    return info


def read_pgm(path):
    with open(path, "rb") as f:
        width, height, raster = split_netpbm(f.read())
    return width, height, raster[:width * height]


def main():
    layout, pdf = sys.argv[1], sys.argv[2]
    info = read_layout(layout)
    failures = []
    out = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    print(out, end="")
    pages = int(next(l for l in out.splitlines() if l.startswith("Pages:")).split()[1])
    size = next(l for l in out.splitlines() if l.startswith("Page size:")).split()
    width_pt, height_pt = float(size[2]), float(size[4])
    if pages != info["pages"]:
        failures.append("the PDF has %d pages, the layout %d" % (pages, info["pages"]))
    # JIS B5, 182 x 257 mm; a printer's own description of it may round to whole points.
    if abs(width_pt - 182 / 25.4 * 72) > 3 or abs(height_pt - 257 / 25.4 * 72) > 3:
        failures.append("page size %.1f x %.1f pt is not JIS B5" % (width_pt, height_pt))
    if abs(info["paper"][0] - width_pt) > 3 or abs(info["paper"][1] - height_pt) > 3:
        failures.append("the printer's paper differs from the PDF's page")

    units = info.get("units", info["resolution"])
    # The spooler puts the job's page on its paper by the lower-left corner (PDF coordinates run
    # upwards), so a paper that is shorter than the job's page moves everything up by the difference.
    ox, oy = info["origin"][0], info["origin"][1] + height_pt - info["paper"][1]

    def px(value, origin):
        return (origin + value * 72.0 / units) * DPI / 72.0

    areas = [(p, px(l, ox), px(t, oy), px(r, ox), px(b, oy), rule) for p, l, t, r, b, rule in info["areas"]]
    with tempfile.TemporaryDirectory() as work:
        prefix = os.path.join(work, "page")
        subprocess.run(["pdftoppm", "-r", str(DPI), "-gray", "-thinlinemode", "solid", pdf, prefix], check=True)
        digits = len(str(pages))
        for page in range(pages):
            width, height, image = read_pgm("%s-%0*d.pgm" % (prefix, digits, page + 1))
            for p, left, top, right, bottom, rule in areas:
                if p != page:
                    continue
                x0, x1 = int(math.floor(left)), int(math.ceil(right))
                y0 = int(math.floor(top)) - (2 if rule else 0)
                y1 = int(math.ceil(bottom)) + (2 if rule else 0)
                ink = [x for y in range(max(0, y0), min(height, y1)) for x in range(max(0, x0), min(width, x1))
                       if image[y * width + x] < (250 if rule else 160)]
                where = "%s on page %d at y %.0f" % ("rule" if rule else "text", page + 1, top)
                if not ink:
                    failures.append("no ink for the " + where)
                # A full-width opening bracket stands in the right half of its cell; a hairline may
                # be snapped a pixel or two by the renderer.
                elif min(ink) < x0 - 2 or min(ink) > x0 + (2 if rule else 12):
                    failures.append("the %s starts at x %d, expected about %d" % (where, min(ink), x0))
                elif rule and max(ink) < x1 - 3:
                    failures.append("the %s ends at x %d, expected about %d" % (where, max(ink), x1))
            stray = 0
            for y in range(height):
                row = image[y * width:(y + 1) * width]
                for x in range(width):
                    if row[x] >= 160:
                        continue
                    if not any(p == page and left - 2 <= x <= right + 2 and top - 2 <= y <= bottom + 2
                               for p, left, top, right, bottom, _ in areas):
                        stray += 1
            if stray:
                failures.append("%d pixels of ink outside every block on page %d" % (stray, page + 1))
    for failure in failures:
        print("FAIL: " + failure)
    print("PDF OK" if not failures else "PDF WRONG")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
