#!/usr/bin/env python3
"""Checks a screenshot is a real picture: not blank, not one colour, and a region has drawing.

usage: check_png.py FILE [--region X0 Y0 X1 Y1] [--min-colours N] [--differs OTHER.png] [--size WxH]
                    [--no-bars]
--no-bars: the outermost rows and columns hold no pure black (the game drew the whole window).
Region corners are fractions of the picture (0..1). Only the standard library is used.
"""
import struct
import sys
import zlib
from collections import Counter


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour_type, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour_type)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    pixels = [[tuple(row[x * channels : x * channels + 3]) for x in range(width)] for row in rows]
    return width, height, pixels


def colours_in(pixels, x0, y0, x1, y1, step=2):
    return Counter(pixels[y][x] for y in range(y0, y1, step) for x in range(x0, x1, step))


def main(argv):
    path, region, min_colours, other, size, no_bars = argv[1], None, 8, None, None, False
    args = argv[2:]
    while args:
        if args[0] == "--region":
            region = [float(v) for v in args[1:5]]
            args = args[5:]
        elif args[0] == "--min-colours":
            min_colours = int(args[1])
            args = args[2:]
        elif args[0] == "--size":
            size = tuple(int(v) for v in args[1].split("x"))
            args = args[2:]
        elif args[0] == "--no-bars":
            no_bars = True
            args = args[1:]
        elif args[0] == "--differs":
            other = args[1]
            args = args[2:]
        else:
            raise SystemExit(f"unknown argument {args[0]}")
    width, height, pixels = read_png(path)
    whole = colours_in(pixels, 0, 0, width, height)
    common, count = whole.most_common(1)[0]
    total = sum(whole.values())
    problems = []
    if len(whole) < min_colours:
        problems.append(f"only {len(whole)} colours")
    if count / total > 0.97:
        problems.append(f"{count / total:.0%} of the picture is one colour {common}")
    if size and size != (width, height):
        problems.append(f"{width}x{height}, not {size[0]}x{size[1]}")
    if no_bars:
        edges = {
            "top": pixels[0],
            "bottom": pixels[height - 1],
            "left": [r[0] for r in pixels],
            "right": [r[width - 1] for r in pixels],
        }
        for name, line in edges.items():
            black = sum(1 for p in line if p == (0, 0, 0))
            if black:
                problems.append(f"{black} black pixels on the {name} edge (a bar)")
    if region:
        x0, y0, x1, y1 = (
            int(region[0] * width),
            int(region[1] * height),
            int(region[2] * width),
            int(region[3] * height),
        )
        part = colours_in(pixels, x0, y0, x1, y1, 1)
        part_common, part_count = part.most_common(1)[0]
        drawn = 1 - part_count / sum(part.values())
        if drawn < 0.02 or len(part) < 3:
            problems.append(f"region {region} is nearly empty ({drawn:.1%} drawn, {len(part)} colours)")
    if other:
        ow, oh, opixels = read_png(other)
        if (ow, oh) == (width, height):
            changed = sum(1 for y in range(0, height, 2) for x in range(0, width, 2) if opixels[y][x] != pixels[y][x])
            if changed / total < 0.01:
                problems.append(f"hardly differs from {other}")
    if problems:
        print(f"{path}: " + "; ".join(problems))
        return 1
    print(f"{path}: {width}x{height}, {len(whole)} colours, ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
