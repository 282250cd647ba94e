#!/usr/bin/env python3
"""Writes DIR/files.js: the browser build's files with their sizes in bytes and a version made
from their contents. The loader reads the sizes for its progress bar, the service worker the
list and the version (its cache's name).

    tools/web/files_list.py DIR
"""
import hashlib
import json
import os
import sys

SKIPPED_SUFFIXES = (".br", ".gz")


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    digest = hashlib.sha256()
    files = {}
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if name == "files.js" or name.endswith(SKIPPED_SUFFIXES) or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        files[name] = len(data)
        digest.update(name.encode() + b"\0" + hashlib.sha256(data).digest())
    listing = {"version": digest.hexdigest()[:16], "files": files}
    with open(os.path.join(root, "files.js"), "w", encoding="utf-8") as f:
        f.write("// Written by tools/web/files_list.py: the game's files, their sizes, their version.\n")
        f.write("self.pocketFiles = " + json.dumps(listing, indent=1, sort_keys=True) + ";\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
