#!/usr/bin/env python3
"""Mean CIELAB lightness of a filled surface's pixels, lit against unlit, and its spread.

Usage: filled_lightness.py UNLIT LIT [EARLIER]  (PNG or binary PPM pictures of one size)

The surface's pixels are those that the unlit picture holds in neither white, the mesh's grey nor
near-black (axes, labels, level curves): the map's own colours. For each picture: the mean L* over
them and its standard deviation; the lit mean as a share of the unlit one; and the light's own
spread, the standard deviation of lit L* / unlit L* pixel by pixel (the relief it shows).
"""
import math
import struct
import sys
import zlib


def read_ppm(data):
    parts = data.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    pixels = parts[4]
    return width, height, [tuple(pixels[i:i + 3]) for i in range(0, 3 * width * height, 3)]


def read_png(data):
    at, chunks, width, height, kind = 8, b"", 0, 0, 2
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind in (2, 6)
        elif name == b"IDAT":
            chunks += body
        at += 12 + length
    step = 3 if kind == 2 else 4
    raw, stride, rows, previous = zlib.decompress(chunks), width * step, [], bytearray(width * step)
    for row in range(height):
        kind_of_filter = raw[row * (stride + 1)]
        line = bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind_of_filter == 1: line[i] = (line[i] + left) & 255
            elif kind_of_filter == 2: line[i] = (line[i] + up) & 255
            elif kind_of_filter == 3: line[i] = (line[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, [tuple(r[i:i + 3]) for r in rows for i in range(0, stride, step)]


def read(path):
    data = open(path, "rb").read()
    return read_png(data) if data[:8] == b"\x89PNG\r\n\x1a\n" else read_ppm(data)


def lightness(rgb):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    return 116.0 * (y ** (1 / 3) if y > (6 / 29) ** 3 else y / (3 * (6 / 29) ** 2) + 4 / 29) - 16.0


def surface_pixels(unlit):
    return [i for i, p in enumerate(unlit) if p != (255, 255, 255) and p != (48, 48, 48) and max(p) > 40]


def figures(pixels, chosen):
    values = [lightness(pixels[i]) for i in chosen]
    mean = sum(values) / len(values)
    return mean, math.sqrt(sum((v - mean) ** 2 for v in values) / len(values))


def relief(unlit, lit, chosen):
    """The spread of the light alone: the standard deviation of lit L* / unlit L* over the pixels."""
    ratios = [lightness(lit[i]) / lightness(unlit[i]) for i in chosen if lightness(unlit[i]) > 1.0]
    mean = sum(ratios) / len(ratios)
    return math.sqrt(sum((r - mean) ** 2 for r in ratios) / len(ratios))


def main():
    unlit = read(sys.argv[1])[2]
    lit = read(sys.argv[2])[2]
    chosen = surface_pixels(unlit)
    unlit_mean, _ = figures(unlit, chosen)
    lit_mean, lit_spread = figures(lit, chosen)
    line = (f"{len(chosen)} px; unlit L* {unlit_mean:.1f}; lit L* {lit_mean:.1f} ({100 * lit_mean / unlit_mean:.0f} %), "
            f"spread {lit_spread:.1f}, light's spread {relief(unlit, lit, chosen):.3f}")
    if len(sys.argv) > 3:
        earlier = read(sys.argv[3])[2]
        earlier_mean, earlier_spread = figures(earlier, chosen)
        line += (f"; earlier L* {earlier_mean:.1f} ({100 * earlier_mean / unlit_mean:.0f} %), spread {earlier_spread:.1f}, "
                 f"light's spread {relief(unlit, earlier, chosen):.3f}")
    print(line)


main()
