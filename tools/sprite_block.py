#!/usr/bin/env python3
# Writes assets/sprites.json, the sprite catalogue (engine/draw/sprite_catalogue.h), whole: the
# hand-drawn sprites of tools/art/drawn_sprites.json as they stand there, then the sprites each
# stage script draws (SOURCES: modules with a dict S of sprites by name), one shape a line.
# A name drawn twice stops it.
# Usage: tools/sprite_block.py assets/sprites.json
import importlib.util, json, os, re, sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
DRAWN = "tools/art/drawn_sprites.json"
SOURCES = [
    "tools/emergency/sprites.py",
    "tools/theatre/nose_sprites.py",
    "tools/theatre/foot_sprites.py",
    "tools/theatre/hand_sprites.py",
    "tools/theatre/menu_sprites.py",
    "tools/hub/hub_sprites.py",
    "tools/theatre/scar_sprites.py",
    "tools/ward/counter_sprites.py",
    "tools/minigames/sprites.py",
    "tools/theatre/head_sprites.py",
    "tools/art/side_sprites.py",
    # more stage modules: one a line
]
ENTRY = re.compile(r'^"([^"]+)":\{"size"', re.M)


def entry_text(name, sprite):
    shapes = ",\n".join(json.dumps(x, separators=(",", ":")) for x in sprite["shapes"])
    labels = ',\n "labels":' + json.dumps(sprite["labels"], separators=(",", ":")) if "labels" in sprite else ""
    return '%s:{"size":%s,"shapes":[\n%s]%s}' % (
        json.dumps(name),
        json.dumps(sprite["size"], separators=(",", ":")),
        shapes,
        labels,
    )


def drawn_entries(path):
    # The hand-drawn file's entries, each as its text: '{"sprites":{' on the first line, '}}' last.
    text = open(path).read()
    body = text[text.index("\n") + 1 :].rstrip()
    assert body.endswith("}}"), f"{path} must end with }}}}"
    body = body[:-2].rstrip().rstrip(",")
    starts = [m.start() for m in ENTRY.finditer(body)]
    return [
        (ENTRY.match(body, a).group(1), body[a:b].rstrip().rstrip(","))
        for a, b in zip(starts, starts[1:] + [len(body)])
    ]


def stage_sprites(root):
    for rel in SOURCES:
        spec = importlib.util.spec_from_file_location(
            os.path.splitext(os.path.basename(rel))[0], os.path.join(root, rel)
        )
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        yield rel, module.S


def sheet(root):
    entries, owner = [], {}
    for name, text in drawn_entries(os.path.join(root, DRAWN)):
        owner[name] = DRAWN
        entries.append(text)
    for rel, sprites in stage_sprites(root):
        for name, sprite in sprites.items():
            if name in owner:
                raise SystemExit(f"sprite {name!r} is drawn by both {owner[name]} and {rel}")
            owner[name] = rel
            entries.append(entry_text(name, sprite))
    head = (
        '{"//": "Written by tools/sprite_block.py from %s and the stage scripts; edit those, not this file '
        '(tools/regen.sh --write).",\n' % DRAWN
    )
    return head + '"sprites":{\n' + ",\n".join(entries) + "\n}}\n"


if __name__ == "__main__":
    text = sheet(os.path.dirname(TOOLS))
    with open(sys.argv[1], "w") as f:
        f.write(text)
