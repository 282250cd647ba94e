#!/usr/bin/env python3
# Writes assets/scenes/GamePlayHand.json: the hand patient's operation. It is the nose scene's
# operating screen and bone zoom (tools/theatre/nose_scene.py) on a hand close-up: the places of
# the cuts, the incision and the target move onto the palm, the patient subtree and the zoom's
# bone are the hand's, the zoom ends after the glue gun, HandHandler runs the countdown on slot 3,
# and the hand wrap (HandWrapping, bandagWrap) ends the operation.
# Usage: tools/theatre/hand_scene.py assets/scenes/GamePlayHand.json
import os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..")]
import nose_scene as ns
from nose_scene import drag_tool
from scene_build import obj, comp, img, text, call, box, hint, hand, tagged, written_by

C, SCR, FACE = ns.C, ns.SCR, ns.FACE
ZOOM = ns.ZOOM
WRAP = f"{SCR}/HandBandage"
CARD = f"{C}/Card"
SURGERY_TIME = 240  # the fixed delays alone take about two minutes


# The hand's layout, in the nose scene's frame: the close-up (600 x 720) stands where the face
# stands; the target, the incision and the five cuts move onto the palm and the fingers.
def on_hand(u, v):
    # a point of the close-up's unit square (v down) in the screen's frame
    return (round(ns.FACE_AT[0] - 300 + 600 * u), round(ns.FACE_AT[1] + 360 - 720 * v))


ns.INCISION = on_hand(0.49, 0.6)
ns.NOSE = (ns.INCISION[0], ns.INCISION[1] - 55)
# index, ring, thumb, little and middle finger: each next cut clear of the scissor resting on
# the one before, and none on the scissor's way back
ns.CUTS = [on_hand(0.3, 0.4), on_hand(0.548, 0.36), on_hand(0.16, 0.56), on_hand(0.664, 0.47), on_hand(0.424, 0.3)]
# the cut-removal scissor waits beside the wrist, near the cuts
ns.CUT_SCISSORS = (210, -140)
# bands, wrist first: (centre, sprite, place sprite, width)
BANDS = [(on_hand(0.5, 0.845), "hand_band_wrist", "hand_band_wrist_place", 216)] + [
    (on_hand(0.48, v), "hand_band", "hand_band_place", 306) for v in (0.73, 0.615, 0.5)
]
ROLL_AT = (ns.TRAY_IN[0] + ns.SLOT1[0], ns.TRAY_IN[1] + ns.SLOT1[1])
# The patient's face beside the hand (patient_head_3's frame, 234 x 211): the mask goes there.
FACE_INSET, FACE_INSET_SIZE = (-240, 330), (150, 135)  # under the back and booster buttons on a 16:9 screen too
MASK_ON = (FACE_INSET[0], FACE_INSET[1] - 12)

SPRITES = {
    "nose_face_1": "hand_closeup_3",
    "nose_cut": "hand_cut",
    "nose_marker_dots": "hand_marker_dots",
    "nose_incision": "hand_incision",
    "nose_incision_open": "hand_incision_open",
    "nose_incision_zoomed": "hand_incision_zoomed",
    "nose_stitches": "hand_stitches",
    "bone_zoom": "hand_bone_zoom",
    "bone_hole": "hand_bone_hole",
    "bone_glue": "hand_bone_glue",
    "patient_head_1": "patient_head_3",
}
SIZES = {"hand_cut": [56, 30]}


def walk(o, path=""):
    here = f"{path}/{o['name']}" if path else o["name"]
    yield here, o
    for c in o.get("children", []):
        yield from walk(c, here)


def find(scene, path):
    for root in scene["objects"]:
        for p, o in walk(root):
            if p == path:
                return o
    raise KeyError(path)


def component(o, type_):
    return next(c for c in o["components"] if c["type"] == type_)


def reskin(o):
    for c in o.get("components", []):
        if "//" in c:
            c["//"] = c["//"].replace("the nose", "the palm")
        f = c.get("fields", {})
        if c["type"] == "Image" and f.get("sprite") in SPRITES:
            f["sprite"] = SPRITES[f["sprite"]]
            if f["sprite"] in SIZES:
                f["size"] = SIZES[f["sprite"]]
        if c["type"] == "FrameAnimation":
            f["sprites"] = [SPRITES.get(s, s) for s in f["sprites"]]
    for c in o.get("children", []):
        reskin(c)


def rename_strings(node, old, new):
    if isinstance(node, dict):
        return {k: rename_strings(v, old, new) for k, v in node.items()}
    if isinstance(node, list):
        return [rename_strings(v, old, new) for v in node]
    if isinstance(node, str) and (node == old or node.startswith(old + "/")):
        return new + node[len(old) :]
    return node


def patient(scene):
    # The nose's patient subtree on the hand's places; the eyes that blink are the portrait's.
    face = ns.patient()
    face["children"] = [c for c in face["children"] if c["name"] != "Eyes"]
    w, h = FACE_INSET_SIZE
    inset = obj(
        "Face",
        (FACE_INSET[0] - ns.FACE_AT[0], FACE_INSET[1] - ns.FACE_AT[1]),
        [img("hand_face_frame", w + 16, h + 16, raycastTarget=False)],
        [
            obj("Head", None, [img("patient_head_3", w, h, raycastTarget=False)]),
            obj("Eyes", None, [img("hand_patient_blink_3", w, h, raycastTarget=False)], active=False),
        ],
    )
    face["children"].insert(0, inset)
    for c in face["children"]:
        if c["name"] == "MarkerDots":
            c["position"] = [ns.INCISION[0] - ns.FACE_AT[0], ns.INCISION[1] + 6 - ns.FACE_AT[1]]
        if c["name"] == "IodineStain":
            c["position"] = [ns.NOSE[0] - ns.FACE_AT[0], ns.NOSE[1] + 40 - ns.FACE_AT[1]]
    screen = find(scene, SCR)
    screen["children"] = [face if c["name"] == "Patient" else c for c in screen["children"]]


def band_hand(i, at, w):
    # The hand shows the stroke: from the roll up to the band, again and again.
    h = hand(
        f"Hand{i + 1}",
        (at[0] + 30, at[1] - 55),
        hint("drag", f"{WRAP}/BandageRoll", f"{WRAP}/Bands/Band{i + 1}"),
        active=(i == 0),
    )
    h["components"].append(
        comp(
            "TweenPosition",
            {
                "from": [ROLL_AT[0] + 30, ROLL_AT[1] - 55, 0],
                "to": [at[0] + 30, at[1] - 55, 0],
                "duration": 1.2,
                "style": "Loop",
                "curve": "EaseInOut",
                "playOnStart": True,
            },
        )
    )
    return h


def hand_bandage():
    # Shown after the stitches: the roll on its tray, the four bands' places on the hand, the
    # bands themselves (filled in by the roll), the guide hands and the goal picture.
    places = [
        obj(f"Place{i + 1}", at, [img(place, w, 94, raycastTarget=False)]) for i, (at, _, place, w) in enumerate(BANDS)
    ]
    bands = [
        tagged(obj(f"Band{i + 1}", at, [img(spr, w, 94, raycastTarget=False, fillAmount=0), box(w - 40, 70)]), "wrap")
        for i, (at, spr, _, w) in enumerate(BANDS)
    ]
    hands = [band_hand(i, at, w) for i, (at, _, _, w) in enumerate(BANDS)]
    hands.append(
        obj("Done", (BANDS[-1][0][0], BANDS[-1][0][1] + 90), [text("WRAPPED!", 40, 300, 56, "#ffffff")], active=False)
    )
    roll = obj(
        "BandageRoll",
        ROLL_AT,
        [
            img("hand_bandage_roll", 150, 120),
            *drag_tool((110, 90)),
            comp("bandagWrap", {"hand": [f"{WRAP}/WrapHands/{h['name']}" for h in hands]}),
        ],
    )
    return obj(
        "HandBandage",
        None,
        None,
        [
            obj("Tray", ns.TRAY_IN, [img("surgical_tray", 420, 190, raycastTarget=False)]),
            obj(
                "Panel",
                ns.STEPS_IN,
                [img("step_panel", 250, 110, raycastTarget=False)],
                [
                    obj("Label", (0, -12), [text("Bandage", 38, 220, 60)]),
                    obj("Caption", (0, 37), [text("WRAP THE HAND", 24, 230, 32, "#ffffff")]),
                ],
            ),
            obj("Goal", (272, 330), [img("hand_goal_frame", 140, 176, raycastTarget=False)]),
            obj("Places", None, None, places),
            obj("Bands", None, None, bands),
            roll,
            obj("WrapHands", None, None, hands),
        ],
        active=False,
    )


def screen_fields(scene):
    f = component(find(scene, SCR), "NoseSurgery")["fields"]
    f["eyeBlink"] = f"{FACE}/Face/Eyes"
    # The four looks: the hand, the closed eyes over the head in the frame; that head and the card's
    # portrait are the second picture.
    f.update(ns.patient_looks("hand_closeup_{}", "hand_patient_blink_{}"))
    f.update({"portraits": [f"{FACE}/Face/Head"], "zoomClipperCut": "hand_incision_zoomed"})
    start = component(find(scene, SCR), "TriggerEvents")
    start["fields"]["OnStart"] = [call(f"{C}/Handlers", "HandHandler", "startTimer")]


def mask(scene):
    # The mask flies from the hand to the patient's face and settles over her nose and mouth.
    m = find(scene, f"{SCR}/1_OxygenMask")
    on = component(m, "TweenPosition")
    on["fields"]["to"] = list(MASK_ON) + [0]
    on["fields"]["onFinished"].append(call(f"{SCR}/1_OxygenMask", "TweenScale", "PlayForward"))
    on["//"] = "on the face: the tray's first entry 1.5 s later, the oxygen loop; the mask settles"
    m["components"].append(
        comp("TweenScale", {"from": [1, 1, 1], "to": [0.5, 0.5, 1], "duration": 0.3, "playOnStart": False}, False)
    )


def zoom(scene):
    # The hand's zoom ends through the glue gun's hand-back: no bone plate on its tray.
    slot = find(scene, f"{ZOOM}/Tray/Slot")
    slot["children"] = [c for c in slot["children"] if c["name"] != "3_BonePlatter"]
    component(find(scene, ZOOM), "NoseSurgeryZoom")["fields"].pop("bonePlatter")
    gun = next(c for c in slot["children"] if c["name"] == "2_GluGun")
    back = [c for c in gun["components"] if c["type"] == "TweenPosition"][1]
    back["//"] = "back on the tray (the zoom has handed back 6 s after the gun's contact by then)"


def hud(scene):
    timer = find(scene, f"{C}/TimerDisplay")
    for c in timer["children"]:
        if c["name"] == "NoseTime":
            c["name"] = "HandTime"
            component(c, "Text")["fields"]["text"] = str(SURGERY_TIME)
    card = find(scene, CARD)
    for c in card["children"]:
        if c["name"] == "Name":
            component(c, "Text")["fields"]["text"] = "MAYA"
        if c["name"] == "Age":
            component(c, "Text")["fields"]["text"] = "45"
    handlers = find(scene, f"{C}/Handlers")
    tm = component(handlers, "TimeManager")
    tm["fields"]["timeText"] = [None, None, None, f"{C}/TimerDisplay/HandTime"]
    nh = component(handlers, "NoseHandler")
    handlers["components"][handlers["components"].index(nh)] = comp(
        "HandHandler",
        {
            "handSurgery": SCR,
            "handSurgeryTime": SURGERY_TIME,
            "moreTimeRewardedVideoPanel": nh["fields"]["moreTimeRewardedVideoPanel"],
            "levelFailPanel": nh["fields"]["levelFailPanel"],
        },
    )
    handlers["components"].append(comp("HandWrapping", {"handBandage": WRAP}))


def build():
    scene = ns.build()
    scene = rename_strings(scene, f"{C}/TimerDisplay/NoseTime", f"{C}/TimerDisplay/HandTime")
    ns.calls_to_handler(scene, "HandHandler")
    patient(scene)
    screen_fields(scene)
    mask(scene)
    zoom(scene)
    hud(scene)
    find(scene, SCR)["children"].append(hand_bandage())
    for root in scene["objects"]:
        reskin(root)
    return scene


def dump(scene):
    raw = ns.dump(scene)
    body = raw[raw.index("{") :]
    head = (
        written_by("tools/theatre/hand_scene.py")
        + "// The hand patient's operation: the operating screen (state 11) on the scene's menu stack, pushed\n"
        "// by HandHandler; the oxygen mask, five cuts, the tray's tools, the bone zoom that hands back\n"
        "// after the glue gun, and the hand wrap.\n"
    )
    return head + body


if __name__ == "__main__":
    open(sys.argv[1], "w").write(dump(build()))
