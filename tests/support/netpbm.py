"""Reads the binary Netpbm images (P5 grey, P6 colour) that pdftoppm and ImageMagick give the test
scripts."""


def split_netpbm(data):
    """Width, height and raster bytes of the binary Netpbm image held in `data`."""
    # Header: magic, width, height and maxval, separated by whitespace; one whitespace byte ends it.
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
    return int(fields[1]), int(fields[2]), data[pos:]
