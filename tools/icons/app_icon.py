#!/usr/bin/env python3
"""The game's icon, drawn from its own sprites (assets/sprites.json) as SVG, then rendered to PNG
files with rsvg-convert.

    tools/icons/app_icon.py SPRITES_JSON OUT_DIR SIZE...

writes OUT_DIR/icon.svg and OUT_DIR/icon-SIZE.png for each SIZE. The icon fills its square (a
full-bleed background, the picture inside the middle 70 %), so launchers may cut it to a circle
or a rounded square ("maskable") and still show all of it.
"""
import json
import math
import os
import re
import subprocess
import sys

BACKGROUND = "#8fd3f4"  # the main menu's sky
# The picture: sprites drawn into boxes of the unit square (x, y, w, h), in order.
PICTURE = [
    ("circle", (0.17, 0.17, 0.66, 0.66), "#ffffff"),
    ("cross", (0.27, 0.27, 0.46, 0.46), None),
    ("heart", (0.52, 0.55, 0.26, 0.234), None),
]


def strip_comments(text):
    # The game's JSON files allow // comments outside strings.
    return re.sub(r'("(?:\\.|[^"\\])*")|//[^\n]*', lambda m: m.group(1) or "", text)


def parse_colour(text):
    h = text.lstrip("#")
    if len(h) in (3, 4):
        h = "".join(c * 2 for c in h)
    if len(h) == 6:
        h += "ff"
    if len(h) != 8 or not re.fullmatch(r"[0-9a-fA-F]{8}", h):
        raise ValueError("bad colour " + text)
    return [int(h[i : i + 2], 16) / 255 for i in range(0, 8, 2)]


def multiply(a, b):
    return [x * y for x, y in zip(a, b)]


def fill(colour):
    r, g, b, a = colour
    return 'fill="#%02x%02x%02x" fill-opacity="%.3f"' % (round(r * 255), round(g * 255), round(b * 255), a)


def is_convex(points):
    sign = 0
    n = len(points)
    for i in range(n):
        (ox, oy), (ax, ay), (bx, by) = points[i], points[(i + 1) % n], points[(i + 2) % n]
        c = (ax - ox) * (by - oy) - (ay - oy) * (bx - ox)
        if abs(c) < 1e-9:
            continue
        s = 1 if c > 0 else -1
        if sign and s != sign:
            return False
        sign = s
    return True


class Painter:
    """Writes a sprite's shapes as SVG elements in the unit box mapped onto box (pixels)."""

    def __init__(self, sprites):
        self.sprites = sprites
        self.out = []

    def sprite(self, name, box, tint, depth=0):
        if depth > 8 or name not in self.sprites:
            raise KeyError("no sprite " + name)
        spec = self.sprites[name]
        native = spec["size"]
        bx, by, bw, bh = box
        shorter = min(native)
        to = lambda x, y: (bx + x * bw, by + y * bh)
        for shape in spec.get("shapes", []):
            colour = multiply(parse_colour(shape["c"]), tint)
            if "rect" in shape or "roundrect" in shape:
                x, y, w, h, *r = shape.get("rect") or shape["roundrect"]
                radius = (r[0] if r else 0) * min(w * native[0], h * native[1])
                (px, py) = to(x, y)
                self.out.append(
                    '<rect x="%.3f" y="%.3f" width="%.3f" height="%.3f" rx="%.3f" ry="%.3f" %s/>'
                    % (px, py, w * bw, h * bh, radius / native[0] * bw, radius / native[1] * bh, fill(colour))
                )
            elif "ellipse" in shape:
                e = shape["ellipse"]
                if len(e) == 3:
                    rx, ry = e[2] * shorter / native[0], e[2] * shorter / native[1]
                else:
                    rx, ry = e[2], e[3]
                cx, cy = to(e[0], e[1])
                self.out.append(
                    '<ellipse cx="%.3f" cy="%.3f" rx="%.3f" ry="%.3f" %s/>' % (cx, cy, rx * bw, ry * bh, fill(colour))
                )
            elif "polygon" in shape:
                n = shape["polygon"]
                pts = [(n[i], n[i + 1]) for i in range(0, len(n), 2)]
                if is_convex(pts):
                    self.polygon([to(*p) for p in pts], colour)
                else:  # a fan around its first point, as the engine draws it; one path, so no seams
                    fan = [[to(*pts[0]), to(*pts[i]), to(*pts[i + 1])] for i in range(1, len(pts) - 1)]
                    self.out.append(
                        '<path d="%s" %s/>'
                        % (" ".join("M" + " L".join("%.3f,%.3f" % p for p in tri) + " Z" for tri in fan), fill(colour))
                    )
            elif "line" in shape:
                n = shape["line"]
                half = n[-1] * shorter / 2
                pts = [(n[i] * native[0], n[i + 1] * native[1]) for i in range(0, len(n) - 1, 2)]
                back = lambda p: to(p[0] / native[0], p[1] / native[1])
                for (ax, ay), (qx, qy) in zip(pts, pts[1:]):
                    dx, dy = qx - ax, qy - ay
                    length = math.hypot(dx, dy)
                    if length <= 1e-6:
                        continue
                    nx, ny = -dy / length * half, dx / length * half
                    quad = [(ax + nx, ay + ny), (qx + nx, qy + ny), (qx - nx, qy - ny), (ax - nx, ay - ny)]
                    self.polygon([back(p) for p in quad], colour)
                if shape.get("round"):
                    for p in pts:
                        cx, cy = back(p)
                        self.out.append(
                            '<ellipse cx="%.3f" cy="%.3f" rx="%.3f" ry="%.3f" %s/>'
                            % (cx, cy, half / native[0] * bw, half / native[1] * bh, fill(colour))
                        )
            elif "sprite" in shape:
                x, y, w, h = shape["at"]
                self.sprite(shape["sprite"], (bx + x * bw, by + y * bh, w * bw, h * bh), colour, depth + 1)

    def polygon(self, points, colour):
        self.out.append('<polygon points="%s" %s/>' % (" ".join("%.3f,%.3f" % p for p in points), fill(colour)))


def icon_svg(sprites, size=512):
    painter = Painter(sprites)
    for name, (x, y, w, h), tint in PICTURE:
        painter.sprite(name, (x * size, y * size, w * size, h * size), parse_colour(tint) if tint else [1, 1, 1, 1])
    body = "\n".join(painter.out)
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
        '<rect width="%d" height="%d" fill="%s"/>\n%s\n</svg>\n'
        % (size, size, size, size, size, size, BACKGROUND, body)
    )


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        sprites = json.loads(strip_comments(f.read()))["sprites"]
    out_dir = argv[2]
    os.makedirs(out_dir, exist_ok=True)
    svg = os.path.join(out_dir, "icon.svg")
    with open(svg, "w", encoding="utf-8") as f:
        f.write(icon_svg(sprites))
    for size in argv[3:]:
        px = int(size)
        subprocess.run(
            ["rsvg-convert", "-w", str(px), "-h", str(px), "-o", os.path.join(out_dir, "icon-%d.png" % px), svg],
            check=True,
        )
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
