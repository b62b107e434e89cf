#!/usr/bin/env python3
"""Draws the tray icons: status_1 (off), status_2 (on), status_3 (on with TUN), status_4 (safe
mode), in colour under unix/ and as black template images under macos/, at 1x and 2x.

Plain Python (zlib only), so the PNGs can be redrawn anywhere: python3 make_icons.py
"""

import math
import os
import struct
import zlib

SIZE = 18  # points
HERE = os.path.dirname(os.path.abspath(__file__))

GREY = (0x8A, 0x8F, 0x98)
GREEN = (0x2E, 0x9D, 0x6B)
VIOLET = (0x5B, 0x5B, 0xD6)
AMBER = (0xE0, 0x9A, 0x00)
BLACK = (0, 0, 0)
WHITE = (0xFF, 0xFF, 0xFF)


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def bar(x0, y0, x1, y1, radius):
    # A rounded rectangle.
    def inside(x, y):
        dx = max(x0 + radius - x, 0, x - (x1 - radius))
        dy = max(y0 + radius - y, 0, y - (y1 - radius))
        return dx * dx + dy * dy <= radius * radius

    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


# The mark: a "T" of two rounded bars inside the disc.
MARK = union(bar(5.0, 4.75, 13.0, 6.75, 1.0), bar(8.0, 4.75, 10.0, 13.25, 1.0))
BANG = union(bar(8.0, 3.75, 10.0, 10.5, 1.0), disc(9.0, 13.0, 1.25))
BODY = disc(9.0, 9.0, 8.25)
OUTLINE = ring(9.0, 9.0, 7.5, 1.5)


def layers(number, colour):
    """Shapes painted in order: (shape, rgb or None for a knock-out)."""
    if number == 1:
        return [(OUTLINE, colour), (MARK, colour)]
    if number == 4:
        return [(BODY, colour), (BANG, None)]
    return [(BODY, colour), (MARK, None)]


def paint(number, colour, knockout, scale):
    px = SIZE * scale
    samples = 4
    rows = []
    for py in range(px):
        row = bytearray()
        for pxx in range(px):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (pxx + (sx + 0.5) / samples) / scale
                    y = (py + (sy + 0.5) / samples) / scale
                    rgba = (0, 0, 0, 0)
                    for shape, fill in layers(number, colour):
                        if shape(x, y):
                            if fill is None:
                                rgba = (*knockout, 255) if knockout else (0, 0, 0, 0)
                            else:
                                rgba = (*fill, 255)
                    a = rgba[3] / 255.0
                    acc[0] += rgba[0] * a
                    acc[1] += rgba[1] * a
                    acc[2] += rgba[2] * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if alpha > 0:
                colour_out = [round(c / acc[3]) for c in acc[:3]]
            else:
                colour_out = [0, 0, 0]
            row += bytes(colour_out + [round(alpha * 255)])
        rows.append(bytes(row))
    return px, rows


def write_png(path, px, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", px, px, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main():
    colours = {1: GREY, 2: GREEN, 3: VIOLET, 4: AMBER}
    for folder, template in (("unix", False), ("macos", True)):
        for number in range(1, 5):
            colour = BLACK if template else colours[number]
            # Colour icons show a white mark; template icons cut it out of the body.
            knockout = None if template else WHITE
            for scale in (1, 2):
                sub = "" if scale == 1 else "%.1fx" % scale
                path = os.path.join(HERE, folder, sub, "status_%d.png" % number)
                px, rows = paint(number, colour, knockout, scale)
                write_png(path, px, rows)


if __name__ == "__main__":
    main()
