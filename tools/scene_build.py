# Building blocks of the scene and prefab generators (tools/emergency, tools/theatre): objects,
# components and event calls as the scene files write them (engine/scenes/scene_file.h), and the
# header line that names a generated file's writer. Keys come out in the order the files use.
INK = "#2b2d42"  # the texts' default colour


def obj(name, pos=None, comps=None, children=None, active=True, scale=None, rot=None, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = list(pos)
    if rot:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def tagged(o, tag):
    o = dict(o)
    o["tag"] = tag
    return o


def comp(t, fields=None, enabled=True, note=None):
    # note: a comment over the component (dump_commented writes "//" keys as comments)
    c = {}
    if note:
        c["//"] = note
    c["type"] = t
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def img(sprite, w, h, **f):
    d = {"sprite": sprite, "size": [w, h]}
    d.update(f)
    return comp("Image", d)


def text(t, size, w, h, color=INK):
    return comp("Text", {"text": t, "fontSize": size, "size": [w, h], "color": color})


def call(target, type_, method, arg=None):
    c = {"target": target, "type": type_, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def box(w, h, enabled=True):
    return comp("BoxCollider2D", {"size": [w, h]}, enabled)


def hint(action, subject, target=None, seconds=None):
    f = {"action": action, "subject": subject}
    if target:
        f["target"] = target
    if seconds:
        f["seconds"] = seconds
    return comp("Hint", f)


def hand(name, pos, h, active=False, rot=0, style="PingPong", extra=None):
    # A pulsing guide hand carrying its hint h.
    comps = [
        img("guide_hand", 64, 80, raycastTarget=False),
        h,
        comp("TweenScale", {"from": [1, 1, 1], "to": [1.15, 1.15, 1], "duration": 0.5, "style": style}),
    ]
    if extra:
        comps += extra
    o = obj(name, pos, comps, active=active)
    if rot:
        o["rotation"] = rot
    return o


def written_by(script, what=""):
    # The first line of a generated file: its writer, and that the file is not edited by hand.
    return f"// Written by {script}{what}; edit that, not this file (tools/regen.sh --write).\n"
