#!/usr/bin/env python3
"""Subsets the game's font to the characters its texts can use.

Usage: subset_font.py SOURCE.ttf OUTPUT.ttf ASSET_FILE...

Kept: printable ASCII (texts the code builds: counts, timers, names) plus every character
that appears in a string of the given JSON asset files (scenes, prefabs, sprites), and the
glyph for characters the font lacks. Hinting and kerning are dropped, so every front end
advances by the same glyph widths and the engine's line breaks hold everywhere.
"""
import json
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def strings_in(value, out):
    if isinstance(value, str):
        out.update(value)
    elif isinstance(value, list):
        for v in value:
            strings_in(v, out)
    elif isinstance(value, dict):
        for k, v in value.items():
            out.update(k)
            strings_in(v, out)


def load_json(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # Asset files may hold // comments on their own lines.
    text = re.sub(r"^\s*//.*$", "", text, flags=re.M)
    return json.loads(text)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, output, assets = argv[0], argv[1], argv[2:]
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for path in assets:
        try:
            strings_in(load_json(path), chars)
        except (OSError, ValueError) as e:
            print(f"subset_font: {path}: {e}", file=sys.stderr)
            return 1
    chars.discard("\n")
    chars.discard("\t")
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.layout_features = []  # no kerning: one front end's text engine would not apply it
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # keep the copyright and licence
    options.notdef_outline = True
    options.drop_tables += ["DSIG", "GSUB", "GPOS", "GDEF", "kern", "FFTM"]
    font = TTFont(source)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(font)
    font.save(output)
    cmap = font.getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap)
    if missing:
        print("subset_font: the font has no glyph for " + " ".join(f"U+{ord(c):04X}" for c in missing), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
