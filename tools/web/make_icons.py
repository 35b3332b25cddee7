#!/usr/bin/env python3
"""Draws the page's app icons (the favicon's yellow tile and dark V) as PNG files of the given
sizes, with nothing but the standard library, so the build needs no image tools.
Usage: make_icons.py OUT_DIR SIZE..."""
import struct
import sys
import zlib

YELLOW = (0xF2, 0xB7, 0x05)
INK = (0x18, 0x18, 0x18)
# The favicon's V in its 64-unit square: a polygon, filled by the even-odd rule.
V = [(14, 16), (24, 16), (32, 38), (40, 16), (50, 16), (37, 50), (27, 50)]


def inside(poly, x, y):
    hit = False
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def pixel(u, v):
    # A full square, not rounded: an installed icon is cut to the launcher's own shape.
    return INK if inside(V, u, v) else YELLOW


def png(size):
    rows = []
    scale = 64.0 / size
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            # Four samples a pixel, so the V's slopes are not stair-stepped.
            acc = [0, 0, 0]
            for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                c = pixel((x + sx) * scale, (y + sy) * scale)
                acc = [a + b for a, b in zip(acc, c)]
            row += bytes(a // 4 for a in acc)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1]
    for size in map(int, sys.argv[2:]):
        with open(f"{out}/icon-{size}.png", "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
