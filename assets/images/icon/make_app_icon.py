#!/usr/bin/env python3
"""Draws the application icon (the tray's "T" mark, white on a violet rounded square) at the
sizes of the freedesktop hicolor icon theme: hicolor/<n>x<n>/apps/tarnwick.png.

Plain Python (zlib only), like the tray icons: python3 make_app_icon.py
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

TOP = (0x6E, 0x6E, 0xE6)
BOTTOM = (0x44, 0x44, 0xB8)
WHITE = (0xFF, 0xFF, 0xFF)


def rounded(x0, y0, x1, y1, radius):
    def inside(x, y):
        dx = max(x0 + radius - x, 0, x - (x1 - radius))
        dy = max(y0 + radius - y, 0, y - (y1 - radius))
        return dx * dx + dy * dy <= radius * radius

    return inside


# On a unit square: the tile leaves a small margin, as hicolor icons do; the mark is the tray's.
TILE = rounded(0.06, 0.06, 0.94, 0.94, 0.2)
MARK = (rounded(0.28, 0.25, 0.72, 0.36, 0.05), rounded(0.445, 0.25, 0.555, 0.75, 0.05))


def colour_at(x, y):
    if not TILE(x, y):
        return None
    if any(part(x, y) for part in MARK):
        return WHITE
    t = min(max((y - 0.06) / 0.88, 0.0), 1.0)
    return tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM))


def paint(px):
    samples = 4 if px <= 64 else 2
    rows = []
    for py in range(px):
        row = bytearray()
        for pxx in range(px):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((pxx + (sx + 0.5) / samples) / px, (py + (sy + 0.5) / samples) / px)
                    if c is None:
                        continue
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
                    acc[3] += 1.0
            alpha = acc[3] / (samples * samples)
            rgb = [round(v / acc[3]) for v in acc[:3]] if acc[3] else [0, 0, 0]
            row += bytes(rgb + [round(alpha * 255)])
        rows.append(bytes(row))
    return rows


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
    for px in SIZES:
        path = os.path.join(HERE, "hicolor", "%dx%d" % (px, px), "apps", "tarnwick.png")
        write_png(path, px, paint(px))


if __name__ == "__main__":
    main()
