#!/usr/bin/python3
"""The site's heavy files in the forms a browser fetches quickly, and the offline list.

  site.py font <font file> <output> <repository root> <FreeType's autofit sources>
      The game's font cut down to the characters the game can draw: every text of the question pool
      (read as Shift-JIS in both mappings of its few ambiguous codes), every string of the game's
      code, the symbols, kana and full-width letters of Shift-JIS, ASCII and half-width kana. Glyph
      outlines, hinting programs and metrics stay as they are. The game's glyphs are hinted by
      FreeType's auto-hinter, which measures a face on reference characters of each script (its
      blue zones and standard widths): those stay too, so every kept character is drawn pixel for
      pixel as before. Its licence asks a changed font to carry a name of its own.
  site.py pictures <output folder> <bmp>...
      Each 24-bit BMP as lossless WebP (every pixel kept) and index.json naming them; the page turns
      them back into the BMP files the game reads.
  site.py offline <site folder>
      sw.js from its template: the list of every file of the site with the SHA-256 of each, and
      a version made from that list, so a new build is a new version.
"""
import glob
import hashlib
import json
import os
import struct
import subprocess
import sys
import tempfile

# The folders whose strings the game draws.
CODE_FOLDERS = ("quiz", "content", "report", "canvas", "app", "platform", "shell/web")
FONT_NAME = "Zelvik Gothic"


def autohinter_characters(autofit):
    """Every character FreeType's auto-hinter measures a face on: its blue-zone strings and the
    standard characters of its scripts, written in its sources as UTF-8 text and comments."""
    chars = set()
    for name in ("afblue.dat", "afscript.h"):
        with open(os.path.join(autofit, name), encoding="utf-8") as source:
            chars |= {c for c in source.read() if ord(c) > 0x7F}
    return chars


def game_characters(root):
    chars = set()
    for path in glob.glob(os.path.join(root, "Data/question/*.txt")):
        data = open(path, "rb").read()
        for codec in ("cp932", "shift_jis"):
            chars |= set(data.decode(codec, errors="ignore"))
    for folder in CODE_FOLDERS:
        for path in glob.glob(os.path.join(root, folder, "**/*.*"), recursive=True):
            if path.endswith((".cpp", ".h")):
                chars |= set(open(path, encoding="utf-8").read())
    # Rows 1 to 8 of JIS X 0208: symbols, digits, letters, kana, Greek, Cyrillic, box drawing.
    for lead in range(0x81, 0x85):
        for trail in list(range(0x40, 0x7F)) + list(range(0x80, 0xFD)):
            for codec in ("cp932", "shift_jis"):
                try:
                    chars |= set(bytes([lead, trail]).decode(codec))
                except UnicodeDecodeError:
                    pass
    chars |= set(map(chr, range(0x20, 0x7F))) | set(map(chr, range(0xFF61, 0xFFA0)))
    return sorted(ord(c) for c in chars if ord(c) >= 0x20)


def subset_font(source, output, root, autofit):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_glyph = True
    options.notdef_outline = True
    options.glyph_names = True
    options.legacy_kern = True
    options.hinting = True
    options.prune_unicode_ranges = False
    options.recalc_bounds = False
    options.recalc_timestamp = False
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    kept = set(game_characters(root)) | {ord(c) for c in autohinter_characters(autofit)}
    subsetter.populate(unicodes=sorted(kept))
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = FONT_NAME
        elif record.nameID == 3:
            record.string = FONT_NAME + " subset"
        elif record.nameID == 6:
            record.string = FONT_NAME.replace(" ", "")
        elif record.nameID == 5:
            record.string = str(record) + "; subset for the web edition of the game"
    font.save(output)


def bmp_rows(path):
    """The pixels of a 24-bit BMP as top-down RGB rows."""
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits, compression = struct.unpack_from("<HI", data, 28)
    if data[:2] != b"BM" or bits != 24 or compression != 0:
        sys.exit(f"{path}: not an uncompressed 24-bit BMP")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source = height - 1 - y if height > 0 else y
        bgr = data[offset + source * stride : offset + source * stride + width * 3]
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(bytes(rgb))
    return width, abs(height), rows


def pictures(output, sources):
    os.makedirs(output, exist_ok=True)
    names = []
    with tempfile.TemporaryDirectory() as temp:
        for source in sorted(sources):
            name = os.path.splitext(os.path.basename(source))[0]
            width, height, rows = bmp_rows(source)
            ppm = os.path.join(temp, name + ".ppm")
            with open(ppm, "wb") as out:
                out.write(b"P6\n%d %d\n255\n" % (width, height) + b"".join(rows))
            subprocess.run(["cwebp", "-quiet", "-lossless", "-exact", "-z", "9", ppm, "-o",
                            os.path.join(output, name + ".webp")], check=True)
            names.append(name)
    with open(os.path.join(output, "index.json"), "w") as out:
        json.dump(names, out)


def offline(site):
    template_path = os.path.join(site, "sw.js")
    template = open(template_path, encoding="utf-8").read()
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != "sw.js":
                files.append(path)
    entries = {}
    for path in sorted(files):
        entries[path] = hashlib.sha256(open(os.path.join(site, path), "rb").read()).hexdigest()
    listing = json.dumps(entries, indent=1, sort_keys=True)
    version = hashlib.sha256(listing.encode()).hexdigest()[:16]
    if "'@SITE_VERSION@'" not in template or "'@SITE_FILES@'" not in template:
        sys.exit(f"{template_path}: the version or the file list has no place")
    text = template.replace("'@SITE_VERSION@'", json.dumps(version)).replace("'@SITE_FILES@'", listing)
    with open(template_path, "w", encoding="utf-8") as out:
        out.write(text)


def main(argv):
    if len(argv) == 6 and argv[1] == "font":
        subset_font(argv[2], argv[3], argv[4], argv[5])
    elif len(argv) >= 4 and argv[1] == "pictures":
        pictures(argv[2], argv[3:])
    elif len(argv) == 3 and argv[1] == "offline":
        offline(argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
