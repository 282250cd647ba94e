# Puts a generator's sprites into assets/sprites.json: entries of the same names are replaced where
# they stand, new ones go at the end; every other entry stays byte for byte.
import json, re

ENTRY = re.compile(r'^"([^"]+)":\{"size"', re.M)

def entry_text(name, sprite):
    return json.dumps(name) + ":" + json.dumps(sprite, separators=(",", ":"))

def write_block(path, sprites):
    text = open(path).read()
    head_end = text.index("\n") + 1  # '{"sprites":{' line
    body = text[head_end:].rstrip()
    assert body.endswith("}}"), "sprites.json must end with }}"
    body = body[:-2].rstrip().rstrip(",")
    starts = [m.start() for m in ENTRY.finditer(body)]
    entries = [body[a:b].rstrip().rstrip(",") for a, b in zip(starts, starts[1:] + [len(body)])]
    names = [ENTRY.match(e).group(1) for e in entries]
    fresh = dict(sprites)
    out = []
    for name, e in zip(names, entries):
        out.append(entry_text(name, fresh.pop(name)) if name in fresh else e)
    out += [entry_text(n, s) for n, s in fresh.items()]
    open(path, "w").write(text[:head_end] + ",\n".join(out) + "\n}}\n")
