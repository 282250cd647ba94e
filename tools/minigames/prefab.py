# What the mini games' and the lips and hair-sampling screens' prefab scripts add to
# tools/scene_build.py: movements, controls, windows, guide hands, and the writer (one object a
# line, children indented below it, the header naming the script).
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import scene_build as sb
from scene_build import obj, comp, img, call, box, hint, written_by

INK = "#1d3557"
WHITE = "#ffffff"


def text(t, size, w, h, color=INK):
    return sb.text(t, size, w, h, color)


def move(frm, to, duration, on_finished=None, play_on_start=False, curve="EaseInOut", style=None, delay=None):
    f = {"from": list(frm), "to": list(to), "duration": duration, "playOnStart": play_on_start, "curve": curve}
    if style:
        f["style"] = style
    if delay:
        f["delay"] = delay
    if on_finished:
        f["onFinished"] = on_finished
    return comp("TweenPosition", f)


def scale(frm, to, duration, play_on_start=False, style=None, enabled=True):
    f = {"from": list(frm), "to": list(to), "duration": duration, "playOnStart": play_on_start}
    if style:
        f["style"] = style
    return comp("TweenScale", f, enabled)


def pulse():
    return comp("TweenScale", {"from": [1, 1, 1], "to": [1.08, 1.08, 1], "duration": 0.6, "style": "PingPong"})


def veil():
    return obj("Veil", None, [comp("Anchor", {"edge": "fill"}), img("veil", 720, 1700)])


def button(name, pos, sprite, size, label, calls, hint_of=None, label_size=36, pulsing=False):
    comps = [img(sprite, *size), comp("Button", {"onClick": calls})]
    if hint_of:
        comps.append(hint("tap", hint_of))
    if pulsing:
        comps.append(pulse())
    kids = [obj("Label", (0, 4), [text(label, label_size, size[0] - 40, size[1] - 24, WHITE)])] if label else None
    return obj(name, pos, comps, kids)


def back_button(screen, type_):
    # Top right, as on the operating screens.
    return obj(
        "BackButton",
        (285, 585),
        [
            comp("Anchor", {"edge": "top"}),
            img("btn_back", 110, 110),
            comp("Button", {"onClick": [call(screen, type_, "OnBackBtnPress")]}),
        ],
    )


def guide_hand(name, pos, h, active=False, frm=None, to=None, sorting=None):
    # A hand that slides from the subject to the target, again and again.
    if sorting is not None:
        comps = [comp("SpriteRenderer", {"sprite": "guide_hand", "size": [96, 120], "sortingOrder": sorting})]
    else:
        comps = [img("guide_hand", 96, 120, raycastTarget=False)]
    comps.append(h)
    if frm is not None:
        comps.append(move(frm, to, 1.5, play_on_start=True, style="Loop"))
    return obj(name, pos, comps, active=active)


def window(name, title, body_name, body, buttons, h=560, sorting=300):
    # A result window over its own canvas: veil, card, title, one line, controls.
    card = obj(
        "Card",
        (0, 20),
        [img("panel", 600, h)],
        [
            obj("Title", (0, h / 2 - 55), [text(title, 44, 540, 60, WHITE)]),
            obj(body_name, (0, 60), [text(body, 40, 540, 60)]),
        ]
        + buttons,
    )
    return obj(name, (0, 0), [comp("Canvas", {"sortingOrder": sorting})], [veil(), card], active=False)


def write(path, root, script, comment):
    # One line per object, children indented below it, so diffs stay readable.
    def dump(o, indent):
        kids = o.get("children")
        head = {k: v for k, v in o.items() if k != "children"}
        text = json.dumps(head, separators=(", ", ": "))
        if not kids:
            return " " * indent + text
        inner = ",\n".join(dump(c, indent + 1) for c in kids)
        return " " * indent + text[:-1] + ', "children": [\n' + inner + "\n" + " " * indent + "]}"

    head = written_by("tools/minigames/" + script)
    lines = ["// " + l for l in comment.strip().splitlines()]
    with open(path, "w") as f:
        f.write(head + "\n".join(lines) + "\n" + dump(root, 0) + "\n")
