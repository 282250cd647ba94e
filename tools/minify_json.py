#!/usr/bin/env python3
"""Copies the game's JSON files without the whitespace and comments between their tokens.

  minify_json.py SOURCE_DIR OUT_DIR FILE...

Each FILE (a path under SOURCE_DIR) is written to the same path under OUT_DIR. Tokens are kept
byte for byte (strings, numbers, literals), so a file reads to the same value; only what lies
between them goes. Any other file is copied as it is. For the browser build's data bundle.
"""
import os
import shutil
import sys


def minify(text: bytes) -> bytes:
    out = bytearray()
    i, n = 0, len(text)
    gap = False  # whitespace or a comment since the last token
    while i < n:
        c = text[i]
        if c in b" \t\r\n" or (c == 0x2F and text[i + 1 : i + 2] in (b"/", b"*")):
            gap = True
        elif gap and out and out[-1:] not in (b",", b":", b"[", b"]", b"{", b"}", b'"') and c not in b',:[]{}"':
            out += b" "  # two words apart stay apart, so a broken file stays broken
            gap = False
        else:
            gap = False
        if c == 0x22:  # a string, escapes and all
            j = i + 1
            while j < n and text[j] != 0x22:
                j += 2 if text[j] == 0x5C else 1
            out += text[i : j + 1]
            i = j + 1
        elif c in b" \t\r\n":
            i += 1
        elif c == 0x2F and text[i + 1 : i + 2] == b"/":
            while i < n and text[i] not in b"\r\n":
                i += 1
        elif c == 0x2F and text[i + 1 : i + 2] == b"*":
            end = text.find(b"*/", i + 2)
            if end < 0:  # broken: left for the game to report
                return text
            i = end + 2
        else:
            j = i
            while j < n and text[j] not in b' \t\r\n"/,:[]{}':
                j += 1
            j = max(j, i + 1)
            out += text[i:j]
            i = j
    return bytes(out)


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    source, target = argv[1], argv[2]
    for name in argv[3:]:
        rel = os.path.relpath(name, source)
        if rel.startswith(".."):
            sys.exit(f"minify_json.py: {name} is not under {source}")
        dest = os.path.join(target, rel)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        if name.endswith(".json"):
            with open(name, "rb") as f:
                data = minify(f.read())
            with open(dest, "wb") as f:
                f.write(data)
        else:
            shutil.copyfile(name, dest)


if __name__ == "__main__":
    main(sys.argv)
