#!/usr/bin/env python3
# Writes assets/scenes/GamePlayFoot.json: the foot patient's operation. It is the nose scene's
# operating screen and bone zoom (tools/theatre/nose_scene.py, built with the foot's layout) with
# the foot close-up in place of the face, the patient's face on a pillow above it (mask, blinking),
# the foot bone in the zoom with its plate, and the bandage and plaster choice at the end.
# Usage: tools/theatre/foot_scene.py assets/scenes/GamePlayFoot.json
import os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..")]
import nose_scene as N
from nose_scene import move, C, SCR
from scene_build import obj, comp, img, text, call, box, hint, hand, written_by

PATIENT = f"{SCR}/Patient"
FACE = f"{SCR}/Face"
FACE_HIT = f"{FACE}/noseHit"
BBAR, PBAR = f"{SCR}/BandageBar", f"{SCR}/SunnyPlasBar"
NEXT = f"{SCR}/NextButton"
ZTRAY = N.ZTRAY

# Layout (the 720 x 1280 frame, y up): the foot's picture, the incision on the top of the foot,
# the patient's head on the pillow at the top left, the five cuts on the shin and the foot.
FOOT_AT = (70, 130)
INCISION = (70, 40)
LAYOUT = {
    "FACE_AT": FOOT_AT,
    "NOSE": (70, 30),  # the marker, iodine, scissor and syringe work round this point
    "INCISION": INCISION,
    # each cut farther from the cleaning scissor than the one before, none on the way back from
    # the one before (it opens when that one is gone)
    "CUTS": [(115, 320), (30, 400), (20, 230), (185, 10), (-40, 60)],
    "CUT_SCISSORS": (270, 300),
}
FACE_AT = (-215, 300)  # under the back and booster buttons on a 16:9 screen too
MASK_ON = (FACE_AT[0], FACE_AT[1] - 38)
BONE_AT = N.BONE_AT
BAR_IN, BAR_OUT = (0, N.TRAY_Y + 105), (-900, N.TRAY_Y + 105)
PBAR_IN, PBAR_OUT = (0, N.TRAY_Y - 60), (900, N.TRAY_Y - 60)
SLOTS_X = (-260, -130, 0, 130, 260)


def ns_arg(method, arg_path):
    return {"target": SCR, "type": "NoseSurgery", "method": method, "arg": {"object": arg_path}}


def toggle(path, method):
    return call(path, "ActiveToggle", method)


def nose_build(layout):
    # The nose scene's build, read with the foot's layout in place of its own constants.
    saved = {k: getattr(N, k) for k in layout}
    for k, v in layout.items():
        setattr(N, k, v)
    try:
        return N.build()
    finally:
        for k, v in saved.items():
            setattr(N, k, v)


def child(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(f"{o['name']} has no child {name}")


def at(scene, path):
    parts = path.split("/")
    o = next(r for r in scene["objects"] if r["name"] == parts[0])
    for p in parts[1:]:
        o = child(o, p)
    return o


def component(o, type_):
    return next(c for c in o["components"] if c["type"] == type_)


def set_image(o, sprite, size=None):
    f = component(o, "Image")["fields"]
    f["sprite"] = sprite
    if size:
        f["size"] = list(size)


def repath(node, old, new):
    # Every object path starting with `old` now starts with `new`.
    if isinstance(node, dict):
        return {k: repath(v, old, new) for k, v in node.items()}
    if isinstance(node, list):
        return [repath(v, old, new) for v in node]
    if isinstance(node, str) and (node == old or node.startswith(old + "/")):
        return new + node[len(old) :]
    return node


def shift_moves(o, dx, dy):
    # Position tweens of a tool that moves to another parent, in the new parent's space.
    for c in o.get("components", []):
        if c["type"] == "TweenPosition":
            for k in ("from", "to"):
                v = c["fields"][k]
                c["fields"][k] = [v[0] + dx, v[1] + dy] + v[2:]


def rel(p, base=FOOT_AT):
    return (p[0] - base[0], p[1] - base[1])


def foot_patient(patient):
    set_image(patient, "foot_leg_2", (480, 760))
    patient["children"] = [c for c in patient["children"] if c["name"] != "Eyes"]
    stain = child(patient, "IodineStain")
    stain["position"] = list(rel((INCISION[0] + 10, INCISION[1] + 10)))
    set_image(stain, "foot_iodine_stain", (190, 240))
    dots = child(patient, "MarkerDots")
    dots["position"] = list(rel(INCISION))
    set_image(dots, "foot_marker_dots")
    for cut in child(patient, "Cuts")["children"]:
        set_image(cut, "foot_cut", (64, 34))
    set_image(child(patient, "Incision"), "foot_incision")
    set_image(child(patient, "OpenedIncision"), "foot_incision_open", (64, 124))
    set_image(child(patient, "Stitches"), "foot_stitches")
    # The bandage round the operated foot and the plaster on the shin, one of five each, chosen
    # at the end.
    patient["children"] += [
        obj(
            "Bandages",
            rel(INCISION),
            None,
            [
                obj(str(i), None, [img(f"foot_bandage_{i}", 330, 184, raycastTarget=False)], active=False)
                for i in range(1, 6)
            ],
        ),
        obj(
            "SunnyPlas",
            rel((70, 330)),
            None,
            [
                obj(str(i), None, [img(f"foot_plaster_{i}", 180, 64, raycastTarget=False)], active=False, rot=-12)
                for i in range(1, 6)
            ],
        ),
    ]


def face():
    # The patient on the pillow: she breathes through the mask here and closes her eyes after the
    # injection. The mask is dropped on her face (a target of its own, gone once the mask is on).
    return obj(
        "Face",
        FACE_AT,
        None,
        [
            obj("Pillow", (0, -15), [img("foot_pillow", 300, 230, raycastTarget=False)]),
            obj("Head", None, [img("patient_head_2", 234, 211, raycastTarget=False)]),
            obj("Eyes", (0, -9), [img("foot_face_2_blink", 90, 32, raycastTarget=False)], active=False),
            obj("noseHit", None, [box(200, 190), comp("OxygenMaskHit", {"pointedHand": N.HAND}), comp("ActiveToggle")]),
        ],
    )


def oxygen_mask(mask):
    set_image(mask, "tool_mask", (110, 110))
    component(mask, "BoxCollider2D")["fields"]["size"] = [90, 90]
    tween = component(mask, "TweenPosition")["fields"]
    tween["to"] = list(MASK_ON) + [0]
    tween["onFinished"].append(toggle(FACE_HIT, "Hide"))
    o2 = child(mask, "O2")
    o2["position"] = [70, 25]
    set_image(o2, "oxygen_cloud", (94, 67))  # its "O2" large enough to read


def bar(name, at_out, at_in, title, pictures, method, hand_path, arrived):
    buttons = []
    for i, x in enumerate(SLOTS_X, 1):
        path = f"{SCR}/{name}/{i}"
        buttons.append(
            obj(
                str(i),
                (x, -14),
                [
                    img("foot_bar_slot", 116, 100),
                    comp("Button", {"onClick": [ns_arg(method, path), toggle(hand_path, "Hide")]}),
                ],
                [obj("Picture", None, [img(pictures(i)[0], *pictures(i)[1], raycastTarget=False)])],
            )
        )
    guide = hand("Hand", (SLOTS_X[0] + 40, -80), hint("tap", f"{SCR}/{name}/1"))
    guide["components"].append(comp("ActiveToggle"))
    return obj(
        name,
        at_out,
        [
            img("foot_bar", 700, 150, raycastTarget=False),
            move(at_out, at_in, 0.6, arrived, f"the {title.lower()} bar is in: its hint"),
        ],
        [obj("Title", (0, 57), [text(title, 24, 400, 32, "#ffffff")]), *buttons, guide],
    )


def ending():
    bandages = bar(
        "BandageBar",
        BAR_OUT,
        BAR_IN,
        "CHOOSE A BANDAGE",
        lambda i: (f"foot_bandage_roll_{i}", (84, 76)),
        "SelectBandage",
        f"{BBAR}/Hand",
        [toggle(f"{BBAR}/Hand", "Show")],
    )
    plasters = bar(
        "SunnyPlasBar",
        PBAR_OUT,
        PBAR_IN,
        "CHOOSE A PLASTER",
        lambda i: (f"foot_plaster_{i}", (100, 36)),
        "SelectSunnyPlas",
        f"{PBAR}/Hand",
        [toggle(f"{PBAR}/Hand", "Show")],
    )
    nxt = obj(
        "NextButton",
        (-230, -185),
        [
            img("foot_next_btn", 220, 84),
            comp("Button", {"onClick": [N.ns("NextButtonClick")]}),
            comp(
                "TweenScale",
                {"from": [1, 1, 1], "to": [1.08, 1.08, 1], "duration": 0.5, "style": "PingPong", "curve": "EaseInOut"},
            ),
        ],
        [
            obj("Label", (-14, 2), [text("NEXT", 34, 140, 50, "#ffffff")]),
            hand("Hand", (60, -60), hint("tap", NEXT), active=True),
        ],
        active=False,
    )
    return [bandages, plasters, nxt]


def zoom(z):
    # The foot bone; the plate the platter leaves on it; the tray's tools as its own children (the
    # plate's tool is the third, hidden when the plate is fixed).
    set_image(child(z, "Bone"), "foot_bone_zoom")
    set_image(child(z, "BoneHole"), "foot_bone_hole", (70, 70))
    set_image(child(z, "Glue"), "foot_bone_glue", (140, 110))
    component(child(z, "Caption"), "Text")["fields"]["text"] = "FOOT BONE"
    tray = child(z, "Tray")
    slot = child(tray, "Slot")
    for tool in slot["children"]:
        tool["position"] = [
            slot["position"][0] + tool.get("position", [0, 0])[0],
            slot["position"][1] + tool.get("position", [0, 0])[1],
        ]
        shift_moves(tool, *slot["position"])
    # The hint hand stays on the tray (hidden with it until the bone is in place).
    tray["children"] = slot["children"] + [child(tray, "pointerHand")]
    platter = tray["children"][2]
    assert platter["name"] == "3_BonePlatter"
    component(platter, "TweenPosition")["fields"]["onFinished"] = [N.zs("BoneTweenEnd")]
    component(platter, "TweenPosition")["//"] = "the plate is on the bone: it is fixed there, the tray leaves"
    turn = component(platter, "TweenRotation")["fields"]
    turn["from"], turn["to"] = -20, 0
    kids = z["children"]
    kids.insert(
        kids.index(child(z, "Glue")) + 1,
        obj("BonePlate", BONE_AT, [img("foot_bone_plate", 220, 64, raycastTarget=False)], active=False),
    )
    z["components"].append(comp("footSurgeryZoom", {"tray": ZTRAY, "bonePlate": f"{N.ZOOM}/BonePlate"}))


def build():
    scene = nose_build(LAYOUT)
    scene = repath(scene, f"{ZTRAY}/Slot", ZTRAY)
    scene = repath(scene, f"{PATIENT}/Eyes", f"{FACE}/Eyes")
    N.calls_to_handler(scene, "FootHandler")
    screen = at(scene, SCR)
    foot_patient(child(screen, "Patient"))
    screen["children"].insert(screen["children"].index(child(screen, "Patient")) + 1, face())
    component(child(screen, "noseHit"), "BoxCollider2D")["fields"]["size"] = [280, 330]
    oxygen_mask(child(screen, "1_OxygenMask"))
    component(child(screen, "pointedHand"), "Hint")["fields"]["target"] = FACE_HIT
    screen["children"] += ending()
    fields = component(screen, "NoseSurgery")["fields"]
    fields.update(
        {
            "Chearacter2": f"{FACE}/Head",
            "zoomClipperCut": "foot_incision_zoomed",
            "Bandages": f"{PATIENT}/Bandages",
            "BandageBar": BBAR,
            "SunnyPlas": f"{PATIENT}/SunnyPlas",
            "SunnyPlasBar": PBAR,
            "NextButton": NEXT,
        }
    )
    # The four looks: the foot, the head on the pillow, its closed eyes; the card's portrait too.
    fields.update(N.patient_looks("foot_leg_{}", "foot_face_{}_blink"))
    fields["portraits"] = [f"{C}/Card/Portrait"]
    component(screen, "TriggerEvents")["fields"]["OnStart"] = [call(f"{C}/Handlers", "FootHandler", "startTimer")]
    zoom(at(scene, N.ZOOM))
    # The countdown on slot 4, the patient's card.
    timer = at(scene, f"{C}/TimerDisplay")
    time_text = child(timer, "NoseTime")
    time_text["name"] = "FootTime"
    component(time_text, "Text")["fields"]["text"] = "300"
    card = at(scene, f"{C}/Card")
    set_image(child(card, "Portrait"), "patient_head_2")
    component(child(card, "Name"), "Text")["fields"]["text"] = "LUCY"
    component(child(card, "Age"), "Text")["fields"]["text"] = "19"
    handlers = at(scene, f"{C}/Handlers")
    component(handlers, "TimeManager")["fields"]["timeText"] = [None, None, None, None, f"{C}/TimerDisplay/FootTime"]
    nose = component(handlers, "NoseHandler")
    handlers["components"][handlers["components"].index(nose)] = comp(
        "FootHandler",
        {
            "footSurgery": SCR,
            "footSurgeryTime": 300,
            "moreTimeRewardedVideoPanel": nose["fields"]["moreTimeRewardedVideoPanel"],
            "levelFailPanel": nose["fields"]["levelFailPanel"],
        },
    )
    return scene


def dump(scene):
    head = (
        written_by("tools/theatre/foot_scene.py")
        + "// The foot patient's operation: the operating screen (state 11) on the scene's menu stack, pushed\n"
        "// by FootHandler; the oxygen mask, five cuts, the tray's tools, the bone zoom with its plate, and\n"
        "// the bandage and plaster choice.\n"
    )
    raw = N.dump(scene)
    return head + raw[raw.index("{") :]


if __name__ == "__main__":
    open(sys.argv[1], "w").write(dump(build()))
