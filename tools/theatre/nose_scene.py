#!/usr/bin/env python3
# Writes assets/scenes/GamePlayNose.json: the nose patient's operating screen on the scene's menu
# stack, its handler and countdown. Usage: tools/theatre/nose_scene.py assets/scenes/GamePlayNose.json
import json, os, re, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scene_build import obj, tagged, comp, img, text, call, box, hint, hand, written_by

INK = "#2b2d42"
C = "Canvas"
SCR = f"{C}/NoseSurgery"
FACE = f"{SCR}/Patient"
TRAY = f"{SCR}/Tray"
STEPS = f"{SCR}/Steps"
T1, T2 = f"{TRAY}/Slot1", f"{TRAY}/Slot2"
HIT = f"{SCR}/noseHit"
HAND = f"{SCR}/pointedHand"
CLEAN = f"{SCR}/Cleaning"
NS = (SCR, "NoseSurgery")


def ns(method):
    return call(SCR, "NoseSurgery", method)


def patient_looks(main, blink, second="patient_head_{}"):
    # The screen's four looks for the patients 0 to 3 ("SelectedPatient" 1 to 4, or the visit's
    # patient): its main picture, the closed eyes over it, the second picture (the head).
    fields = {}
    for n, (word, low) in enumerate([("One", "One"), ("Two", "two"), ("Three", "three"), ("Four", "four")]):
        fields[f"character{word}foot"] = main.format(n)
        fields[f"{low}EyeBlink"] = blink.format(n)
        fields[f"character{word}"] = second.format(n)
    return fields


def move(frm, to, dur, done=None, note=None, enabled=False, curve="EaseInOut"):
    f = {"from": list(frm) + [0], "to": list(to) + [0], "duration": dur, "curve": curve, "playOnStart": False}
    if done:
        f["onFinished"] = done
    return comp("TweenPosition", f, enabled, note)


def turn(frm, to, dur, style=None, on=False):
    f = {"from": frm, "to": to, "duration": dur, "playOnStart": on}
    if style:
        f["style"] = style
    return comp("TweenRotation", f, on)


def grow(frm, to, dur, done=None):
    f = {"from": frm, "to": to, "duration": dur, "playOnStart": False}
    if done:
        f["onFinished"] = done
    return comp("TweenScale", f, False)


def drag_tool(size):
    return [box(*size), comp("UIDragObject"), comp("ToolController")]


# Layout (the 720 x 1280 frame, y up). The face's centre, the nose on it, the tray's place.
FACE_AT = (0, 190)
NOSE = (0, 150)
TRAY_Y = -520  # low on the screen, on its trolley; a tall phone shows the trolley's shelf below
TRAY_IN, TRAY_OUT = (-90, TRAY_Y), (-900, TRAY_Y)
STEPS_IN, STEPS_OUT = (230, TRAY_Y), (900, TRAY_Y)
TROLLEY_AT = (0, TRAY_Y - 200)
SLOT1, SLOT2 = (-95, 10), (100, 10)


def local(world, slot):
    return (world[0] - TRAY_IN[0] - slot[0], world[1] - TRAY_IN[1] - slot[1])  # slot space, tray in


HOME = (0, 0)  # a tool's place in its slot
SLOT1_W = (TRAY_IN[0] + SLOT1[0], TRAY_IN[1] + SLOT1[1])

INCISION = (0, 205)  # its centre, on the marker's line; 100 long
CUTS = [(-70, 240), (75, 215), (-40, 120), (150, 160), (-130, 70)]  # no cut opens under the scissor on its way back
CUT_SCISSORS = (240, -250)


def patient():
    cuts = []
    for i, (x, y) in enumerate(CUTS):
        n = str(i + 1)
        last = i == len(CUTS) - 1
        cuts.append(
            obj(
                n,
                (x - FACE_AT[0], y - FACE_AT[1]),
                [
                    img("nose_cut", 70, 36, raycastTarget=False),
                    box(70, 40, enabled=(i == 0)),
                    comp(
                        "RemovingCuts",
                        {
                            "Particles": f"{FACE}/Cuts/{n}/Sparkle",
                            "HandRevious": f"{SCR}/CutHands/Hand{n}",
                            "HandNext": HAND if last else f"{SCR}/CutHands/Hand{i + 2}",
                            "NextCut": f"{CLEAN}/4_ScissorForRemovingCuts" if last else f"{FACE}/Cuts/{i + 2}",
                            "ProgressBar": f"{CLEAN}/Bar/Fill",
                        },
                    ),
                ],
                [obj("Sparkle", None, [img("sparkle", 50, 50, raycastTarget=False)], active=False)],
            )
        )
    return obj(
        "Patient",
        FACE_AT,
        [img("nose_face_1", 600, 720, raycastTarget=False)],
        [
            obj(
                "Eyes", (0, 720 * (0.5 - 0.36)), [img("nose_face_1_blink", 260, 52, raycastTarget=False)], active=False
            ),
            obj(
                "IodineStain",
                (NOSE[0] - FACE_AT[0], NOSE[1] + 20 - FACE_AT[1]),
                [img("iodine_stain", 170, 230, raycastTarget=False)],
            ),
            obj(
                "MarkerDots",
                (0, 720 * (0.5 - 0.47)),
                [img("nose_marker_dots", 24, 150, raycastTarget=False), grow([1, 0, 1], [1, 1, 1], 1.2)],
                scale=[1, 0, 1],
            ),
            obj("Cuts", None, None, cuts),
            obj(
                "Incision",
                (INCISION[0] - FACE_AT[0], INCISION[1] - FACE_AT[1]),
                [img("nose_incision", 20, 100, raycastTarget=False), grow([1, 0, 1], [1, 1, 1], 1.0)],
                scale=[1, 0, 1],
            ),
            obj(
                "OpenedIncision",
                (INCISION[0] - FACE_AT[0], INCISION[1] - FACE_AT[1]),
                [img("nose_incision_open", 60, 120, raycastTarget=False)],
                active=False,
            ),
            obj(
                "Stitches",
                (INCISION[0] - FACE_AT[0], INCISION[1] - FACE_AT[1]),
                [img("nose_stitches", 40, 110, raycastTarget=False, fillAmount=0, fillMethod=1)],
            ),
        ],
    )


def mask():
    to = (0, -40)
    return obj(
        "1_OxygenMask",
        SLOT1_W,
        [
            img("tool_mask", 190, 190),
            *drag_tool((110, 110)),
            move(
                SLOT1_W,
                to,
                0.8,
                [ns("OxygenMaskPlay"), ns("OxygenFadeIn"), call(f"{SCR}/1_OxygenMask/O2", "ActiveToggle", "Show")],
                "the mask is on: the tray's first entry 1.5 s later, the oxygen loop",
            ),
        ],
        [
            obj(
                "O2",
                (150, 40),
                [img("oxygen_cloud", 150, 105, raycastTarget=False), comp("ActiveToggle")],
                active=False,
            )
        ],
    )


def trolley():
    return obj("Trolley", TROLLEY_AT, [img("nose_trolley", 680, 440, raycastTarget=False)])


def lock(name="Lock"):
    return obj(name, (30, -55), [img("tool_lock", 40, 48, raycastTarget=False)])


def tray_tools():
    t = []
    m_nose = local((NOSE[0], NOSE[1] + 175), SLOT1)
    m_end = local((NOSE[0], NOSE[1] + 45), SLOT1)
    t.append(
        (
            1,
            obj(
                "2_Marker",
                HOME,
                [
                    img("tool_marker", 40, 180),
                    *drag_tool((60, 180)),
                    move(
                        m_nose,
                        m_end,
                        1.2,
                        [ns("MarkerAndTrayReturn")],
                        "the stroke drawn: the marker goes back, the tray leaves 3.5 s later",
                    ),
                    move(HOME, m_nose, 0.8, [ns("PlayMarkerEffect")], "on the nose: the stroke and its dots"),
                    move(HOME, HOME, 0.8),
                    turn(0, -25, 0.4),
                ],
                active=False,
            ),
        )
    )
    for n, slot, spr, tilted, spill, setter in [
        ("Iodine1", SLOT1, "iodine_bottle", "IodineTextureChange", "Spill", None),
        ("Iodine2", SLOT2, "iodine_bottle_gold", "IodineTextureChange2", "Spill", "checkIodineIndex"),
    ]:
        done = ([ns(setter)] if setter else []) + [ns(tilted), ns("IodineOnFace")]
        over = local((NOSE[0] - 40, NOSE[1] + 175), slot)
        o = obj(
            n,
            HOME,
            [
                img(spr, 90, 150),
                *drag_tool((90, 150)),
                move(
                    HOME,
                    over,
                    0.8,
                    done,
                    "over the nose: the bottle tilts and pours"
                    + (" (the second bottle: its index first)" if setter else ""),
                ),
                move(over, HOME, 0.8),
            ],
            [
                obj(
                    spill,
                    (50, -95),
                    [
                        img("iodine_drops", 40, 90, raycastTarget=False),
                        grow([0, 0, 1], [0, 0, 1], 0.1),
                        grow([0, 0, 1], [1, 1, 1], 0.6),
                        grow([1, 1, 1], [0, 0, 1], 0.6),
                    ],
                    scale=[0, 0, 1],
                )
            ]
            + ([lock()] if setter else []),
            active=False,
        )
        o["name"] = "3_Iodine"
        t.append((1 if slot == SLOT1 else 2, o))
    for slot, spr, setter in [(SLOT1, "tool_scissors", None), (SLOT2, "tool_scissors_gold", "scissorIndex")]:
        cut_at = local((NOSE[0] + 45, NOSE[1] + 40), slot)
        done = ([ns(setter)] if setter else []) + [ns("FadeIodineOnNose")]
        t.append(
            (
                1 if slot == SLOT1 else 2,
                obj(
                    "4_Scissor",
                    HOME,
                    [
                        img(spr, 100, 160),
                        *drag_tool((100, 160)),
                        move(
                            HOME,
                            cut_at,
                            0.8,
                            done,
                            "on the nose: the stain is wiped"
                            + (" (the second scissor: its index first)" if setter else ""),
                        ),
                        move(cut_at, HOME, 0.8, [ns("TrayBackAgain")], "back on the tray: the tray leaves"),
                        turn(-8, 8, 0.25, "PingPong", on=True),
                    ],
                    [lock()] if setter else None,
                    active=False,
                ),
            )
        )
    inj_at = local((NOSE[0] + 70, NOSE[1] + 90), SLOT1)
    t.append(
        (
            1,
            obj(
                "5_Injection",
                HOME,
                [
                    img("tool_syringe", 60, 200),
                    *drag_tool((70, 200)),
                    move(HOME, inj_at, 0.8),
                    move(
                        inj_at,
                        HOME,
                        0.8,
                        [ns("TrayReturnWithInjection")],
                        "the syringe is back: the eyes close, the cutter 1.5 s later",
                    ),
                    turn(0, 35, 0.4),
                    comp(
                        "FrameAnimation",
                        {
                            "sprites": ["tool_syringe", "tool_syringe_half", "tool_syringe_empty"],
                            "framesPerSecond": 3,
                            "loop": False,
                        },
                        enabled=False,
                    ),
                ],
                active=False,
            ),
        )
    )
    for slot, spr, second in [(SLOT1, "tool_scalpel", False), (SLOT2, "tool_scalpel_gold", True)]:
        # the blade's tip is 100 below the scalpel's centre: from the incision's top to its bottom
        c_at = local((INCISION[0], INCISION[1] + 50 + 100), slot)
        c_end = local((INCISION[0], INCISION[1] - 50 + 100), slot)
        arrived = ([ns("setCutterIndex")] if second else []) + [
            ns("ToolCutterAndNoseCutEffect2" if second else "ToolCutterAndNoseCutEffect")
        ]
        t.append(
            (
                2 if second else 1,
                obj(
                    "6_Cutter",
                    HOME,
                    [
                        img(spr, 40, 200),
                        *drag_tool((60, 200)),
                        move(
                            c_at,
                            c_end,
                            1.0,
                            [ns("cutterBackToTrayCheck")],
                            "the incision cut: the scalpel goes back, the tray leaves 2.5 s later",
                        ),
                        move(
                            HOME,
                            c_at,
                            0.8,
                            arrived,
                            "on the nose: the cutting stroke"
                            + (" (the second scalpel: its index first)" if second else ""),
                        ),
                        move(c_end, HOME, 0.8),
                        turn(0, -10, 0.4),
                    ],
                    [lock()] if second else None,
                    active=False,
                ),
            )
        )
    for slot, spr, second in [(SLOT1, "tool_clipper", False), (SLOT2, "tool_clipper_gold", True)]:
        pair = []
        for name, dx, world in [
            ("7_ClipperOne", -40, (INCISION[0] - 40, INCISION[1] + 60)),
            ("8_ClipperTwo", 40, (INCISION[0] + 40, INCISION[1] + 60)),
        ]:
            here = (dx, 0)
            on = local(world, slot)
            pair.append(
                obj(
                    name,
                    here,
                    [
                        img(spr, 56, 120),
                        *drag_tool((56, 120)),
                        move(
                            here,
                            on,
                            0.8,
                            ([ns("setClipperIndex")] if second else []) + [ns("clippers")],
                            "a clipper is on: the other one's hint, or with both the incision spreads 0.5 s later",
                        ),
                        move(
                            on,
                            here,
                            0.8,
                            [ns("TrayBackWithClipper")] if name == "7_ClipperOne" else None,
                            "back on the tray after the zoom: the tray leaves, the needle 2 s later"
                            if name == "7_ClipperOne"
                            else None,
                        ),
                        grow([1, 1, 1], [1.3, 1, 1], 0.5),
                    ],
                    [lock()] if second else None,
                    active=False,
                )
            )
        for o in pair:
            t.append((2 if second else 1, o))
    for slot, spr, second in [(SLOT1, "tool_needle", False), (SLOT2, "tool_needle_gold", True)]:
        # the needle's point is 100 above its centre: it sews from the incision's top to its bottom
        s_top = local((INCISION[0], INCISION[1] + 50 - 100), slot)
        s_end = local((INCISION[0], INCISION[1] - 50 - 100), slot)
        arrived = ([ns("setStichesIndex")] if second else []) + [ns("StitchesToolStitches")]
        t.append(
            (
                2 if second else 1,
                obj(
                    "9_Stitches",
                    HOME,
                    [
                        img(spr, 60, 200),
                        *drag_tool((60, 200)),
                        move(
                            HOME,
                            s_top,
                            0.8,
                            arrived,
                            "on the incision: the sewing and the stitches filling in"
                            + (" (the second needle: its index first)" if second else ""),
                        ),
                        move(s_top, s_end, 4.5, curve="Linear"),
                        move(s_end, HOME, 0.8, [ns("TrayBackStitches")], "back on the tray: the surgery is complete"),
                        turn(0, 12, 0.4),
                    ],
                    [lock()] if second else None,
                    active=False,
                ),
            )
        )
    return t


def slots(tools):
    # Slot 1 holds the first variant of each tool, slot 2 the second, locked (no collider) until
    # its tool is unlocked.
    for slot, o in tools:
        if slot == 2:
            for c in o["components"]:
                if c["type"] == "BoxCollider2D":
                    c["enabled"] = False
    return [
        obj("Slot1", SLOT1, None, [o for s_, o in tools if s_ == 1]),
        obj("Slot2", SLOT2, None, [o for s_, o in tools if s_ == 2]),
    ]


def screen():
    tools = slots(tray_tools())
    cut_hands = [
        hand(
            f"Hand{i + 1}",
            (x + 40, y - 60),
            hint("drag", f"{CLEAN}/4_ScissorForRemovingCuts", f"{FACE}/Cuts/{i + 1}"),
            rot=20,
        )
        for i, (x, y) in enumerate(CUTS)
    ]
    fields = {
        "state": 11,
        "isPopup": False,
        "oxygen": f"{SCR}/1_OxygenMask/O2",
        "eyeBlink": f"{FACE}/Eyes",
        "oxygenMask": f"{SCR}/1_OxygenMask",
        "tray": TRAY,
        "marker": f"{T1}/2_Marker",
        "markerDots": f"{FACE}/MarkerDots",
        "iodine": f"{T1}/3_Iodine",
        "iodineSprite": "iodine_bottle_tilted",
        "iodineRevertSprite": "iodine_bottle",
        "iodineOnFace": f"{FACE}/IodineStain",
        "iodineSpill": f"{T1}/3_Iodine/Spill",
        "scissor": f"{T1}/4_Scissor",
        "injection": f"{T1}/5_Injection",
        "cutter": f"{T1}/6_Cutter",
        "cut": f"{FACE}/Incision",
        "clipperOne": f"{T1}/7_ClipperOne",
        "clipperTwo": f"{T1}/8_ClipperTwo",
        "clipperOne2": f"{T2}/7_ClipperOne",
        "clipperTwo2": f"{T2}/8_ClipperTwo",
        "clipperCut": f"{FACE}/OpenedIncision",
        "zoomClipperCut": "nose_incision_zoomed",
        "stitches": f"{FACE}/Stitches",
        "stitchesTool": f"{T1}/9_Stitches",
        "stitchesTool2": f"{T2}/9_Stitches",
        "noseHit": HIT,
        "pointedHand": HAND,
        "character": FACE,
        "Chearacter2": f"{C}/Card/Portrait",
        "age": f"{C}/Card/Age",
        "patientName": f"{C}/Card/Name",
        **patient_looks("nose_face_{}", "nose_face_{}_blink"),
        "HandOne": f"{SCR}/CutHands/Hand1",
        "Steps": STEPS,
        "ProgressBar": CLEAN,
    }
    fields.update(
        {
            "iodine2": f"{T2}/3_Iodine",
            "iodineSprite2": "iodine_bottle_gold_tilted",
            "iodineRevertSprite2": "iodine_bottle_gold",
            "iodineSpill2": f"{T2}/3_Iodine/Spill",
            "scissor2": f"{T2}/4_Scissor",
            "cutter2": f"{T2}/6_Cutter",
            "locks": [f"{T2}/3_Iodine/Lock", f"{T2}/4_Scissor/Lock", f"{T2}/6_Cutter/Lock", f"{T2}/7_ClipperOne/Lock"],
        }
    )
    start = comp(
        "TriggerEvents",
        {"OnStart": [call(f"{C}/Handlers", "NoseHandler", "startTimer")]},
        note="the screen's first run: the surgery's countdown",
    )
    return obj(
        "NoseSurgery",
        None,
        [comp("NoseSurgery", fields), start],
        [
            obj("Backdrop", None, [comp("Anchor", {"edge": "fill"}), img("nose_bg", 720, 1600, raycastTarget=False)]),
            trolley(),
            patient(),
            obj("noseHit", NOSE, [box(220, 260), comp("OxygenMaskHit", {"pointedHand": HAND})]),
            obj("CutHands", None, None, cut_hands),
            obj(
                "Cleaning",
                None,
                None,
                [
                    obj(
                        "Bar",
                        (150, 585),
                        [comp("Anchor", {"edge": "top"}), img("bar_bg", 260, 36, raycastTarget=False)],
                        [
                            obj("Fill", None, [img("bar_fill", 252, 28, raycastTarget=False, fillAmount=0)]),
                            obj("Caption", (0, -40), [text("CLEAN THE CUTS", 24, 260, 34, "#ffffff")]),
                        ],
                    ),
                    obj(
                        "4_ScissorForRemovingCuts",
                        CUT_SCISSORS,
                        [img("tool_scissors", 100, 160), *drag_tool((80, 120)), move(CUT_SCISSORS, (520, -250), 0.6)],
                    ),
                ],
                active=False,
            ),
            obj(
                "Tray",
                TRAY_OUT,
                [img("surgical_tray", 420, 190, raycastTarget=False), move(TRAY_OUT, TRAY_IN, 0.6)],
                tools,
            ),
            obj(
                "Steps",
                STEPS_OUT,
                [img("step_panel", 250, 110, raycastTarget=False), move(STEPS_OUT, STEPS_IN, 0.6)],
                [
                    obj("Label", (0, -12), [text("Marker", 38, 220, 60)]),
                    obj("Caption", (0, 37), [text("NEXT TOOL", 24, 230, 32, "#ffffff")]),
                ],
            ),
            mask(),
            hand(
                "pointedHand", (SLOT1_W[0] + 30, SLOT1_W[1] - 95), hint("drag", f"{SCR}/1_OxygenMask", HIT), active=True
            ),
        ],
        active=False,
    )


ZOOM = f"{C}/NoseSurgeryZoom"
ZTRAY = f"{ZOOM}/Tray"
ZSLOT = f"{ZTRAY}/Slot"
ZHAND = f"{ZTRAY}/pointerHand"
BONE_AT = (0, 250)
ZT_IN, ZT_OUT = (0, TRAY_Y), (-900, TRAY_Y)


def zlocal(world):
    return (world[0] - ZT_IN[0], world[1] - ZT_IN[1] - 10)


def zs(method):
    return call(ZOOM, "NoseSurgeryZoom", method)


def zoom_tools():
    cut_at = zlocal((BONE_AT[0], BONE_AT[1] + 110 + 40))
    drill = zlocal((BONE_AT[0], BONE_AT[1] + 110 + 10))
    gun_at = zlocal((BONE_AT[0] + 100, BONE_AT[1] - 30))
    plate_at = zlocal(BONE_AT)
    return [
        obj(
            "1_BoneCutter",
            HOME,
            [
                img("tool_bone_cutter", 90, 220),
                *drag_tool((90, 220)),
                move(HOME, cut_at, 0.8, [zs("boneAppear")], "over the bone: the drilling 0.5 s later"),
                move(drill, HOME, 0.8, [zs("TrayBack")], "back on the tray: the tray leaves, the glue gun 2 s later"),
                comp(
                    "TweenPosition",
                    {
                        "from": list(cut_at) + [0],
                        "to": list(drill) + [0],
                        "duration": 0.25,
                        "style": "PingPong",
                        "playOnStart": False,
                    },
                    False,
                    "the drilling",
                ),
                turn(0, -6, 0.15, "PingPong"),
            ],
            [obj("guts", (0, -120), [img("bone_dust", 60, 40, raycastTarget=False)], active=False)],
        ),
        obj(
            "2_GluGun",
            HOME,
            [
                img("tool_glue_gun", 200, 160),
                *drag_tool((200, 160)),
                move(HOME, gun_at, 0.8, [zs("GlueAppear")], "at the hole: the glue fills it"),
                move(
                    gun_at,
                    HOME,
                    0.8,
                    [zs("TrayBackWithGluGun")],
                    "back on the tray: the tray leaves, the plate 2 s later",
                ),
            ],
            [obj("glue", (-100, 0), [img("glue_drop", 30, 40, raycastTarget=False)], active=False)],
            active=False,
        ),
        obj(
            "3_BonePlatter",
            HOME,
            [
                img("tool_bone_plate", 160, 70),
                *drag_tool((160, 70)),
                move(HOME, plate_at, 0.8, None, "on the bone: the detector hands back 2 s after the contact"),
                turn(0, 90, 0.6),
            ],
            active=False,
        ),
    ]


def zoom():
    fields = {
        "state": 12,
        "isPopup": False,
        "tray": ZTRAY,
        "boneHole": f"{ZOOM}/BoneHole",
        "boneCutter": f"{ZSLOT}/1_BoneCutter",
        "glue": f"{ZOOM}/Glue",
        "gluGun": f"{ZSLOT}/2_GluGun",
        "bonePlatter": f"{ZSLOT}/3_BonePlatter",
        "pointerHand": ZHAND,
        "bone": f"{ZOOM}/Bone",
        "pointer": f"{ZOOM}/pointer",
    }
    bone = obj(
        "Bone",
        BONE_AT,
        [
            img("bone_zoom", 420, 260),
            comp("Button", {"onClick": [zs("OnBoneClick")]}),
            turn(45, 30, 0.4),
            turn(30, 15, 0.4),
            turn(15, 0, 0.4),
        ],
        rot=45,
    )
    return obj(
        "NoseSurgeryZoom",
        None,
        [comp("NoseSurgeryZoom", fields)],
        [
            obj("Backdrop", None, [comp("Anchor", {"edge": "fill"}), img("nose_bg", 720, 1600, raycastTarget=False)]),
            trolley(),
            obj("Caption", (0, 520), [text("THE BONE", 44, 400, 60, "#ffffff")]),
            # under the bone, so that taps reach the bone
            obj("clipper", BONE_AT, [box(300, 200), comp("NoseDrillingHit", {"pointerHand": ZHAND})]),
            bone,
            obj("BoneHole", BONE_AT, [img("bone_hole", 90, 90, raycastTarget=False)]),
            obj("Glue", BONE_AT, [img("bone_glue", 120, 120, raycastTarget=False)]),
            hand("pointer", (BONE_AT[0] + 60, BONE_AT[1] - 120), hint("tap", f"{ZOOM}/Bone"), active=True, rot=20),
            # the hint hand rides on the tray: it comes in with the tray's tool, never at its empty place
            obj(
                "Tray",
                ZT_OUT,
                [img("surgical_tray", 420, 190, raycastTarget=False), move(ZT_OUT, ZT_IN, 0.6)],
                [
                    obj("Slot", (0, 10), None, zoom_tools()),
                    hand("pointerHand", (40, -95), hint("drag", f"{ZSLOT}/1_BoneCutter", f"{ZOOM}/clipper")),
                ],
            ),
        ],
        active=False,
    )


def build():
    scene = {
        "objects": [
            {"name": "Main Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": "#1b4332"}}]},
            obj(
                "Managers",
                None,
                [
                    comp("Game_Manager"),
                    comp("MenuManager", {"menus": [SCR, ZOOM, f"{MENUS}/QuitPopUp", f"{MENUS}/RateUs"], "mode": 1}),
                ],
            ),
            obj(
                C,
                None,
                [comp("Canvas")],
                [
                    screen(),
                    zoom(),
                    tagged(
                        obj(
                            "TimerDisplay",
                            (-225, 585),
                            [
                                comp("Anchor", {"edge": "top"}),
                                comp("Canvas", {"sortingOrder": 1}),
                                img("timer_badge", 230, 90, raycastTarget=False),
                                comp(
                                    "TweenScale",
                                    {
                                        "from": [1, 1, 1],
                                        "to": [1.15, 1.15, 1],
                                        "duration": 0.5,
                                        "style": "PingPong",
                                        "curve": "EaseInOut",
                                    },
                                ),
                            ],
                            [obj("NoseTime", (32, 0), [text("240", 48, 130, 64, "#e63946")])],
                        ),
                        "Timer",
                    ),
                    obj(
                        "Card",
                        (225, 585),
                        [comp("Anchor", {"edge": "top"}), img("panel", 250, 84, raycastTarget=False)],
                        [
                            obj("Portrait", (-88, 0), [img("patient_head_1", 66, 60, raycastTarget=False)]),
                            obj("Name", (8, 0), [text("OMAR", 28, 100, 40)]),
                            obj("Age", (88, 0), [text("27", 28, 50, 40, "#e63946")]),
                        ],
                    ),
                    obj(
                        "Handlers",
                        None,
                        [
                            comp("TimeManager", {"timeText": [None, None, f"{C}/TimerDisplay/NoseTime"]}),
                            comp(
                                "NoseHandler",
                                {
                                    "noseSurgery": SCR,
                                    "noseSurgeryTime": 240,
                                    "moreTimeRewardedVideoPanel": f"{MENUS}/MoreTime",
                                    "levelFailPanel": f"{HUD}/LevelFail",
                                },
                            ),
                        ],
                    ),
                ],
            ),
        ]
        + services()
        + menus(f"{C}/Handlers", "NoseHandler")
    }
    adopt_menus(scene)
    return scene


# ---- the menus around the operating screen (assets/prefabs/surgery_menus.json, level_hud.json) ----
MENUS, HUD = "SurgeryMenus", "LevelHud"
LOCKS = [
    f"{T2}/3_Iodine/Lock",
    f"{T2}/4_Scissor/Lock",
    f"{T2}/6_Cutter/Lock",
    f"{T2}/7_ClipperOne/Lock",
    f"{T2}/9_Stitches/Lock",
    f"{MENUS}/Locks/BoneCutter",
    f"{MENUS}/Locks/Trimmer",
]


def services():
    # Copies of the process-wide services: they serve a run started here and remove themselves after the splash.
    return [
        {
            "name": "SoundManager",
            "components": [
                {
                    "type": "SoundManager",
                    "fields": {
                        "allBgClips": ["bg_menu", "bg_game"],
                        "allFX": ["pop", "spray", "heal", "cutting", "whoosh", "keypress", "win"],
                        "btnSound": "click",
                        "source": "SoundManager/Music",
                        "waterAudioSource": "SoundManager/Water",
                    },
                }
            ],
            "children": [
                {
                    "name": "Music",
                    "components": [{"type": "AudioSource", "fields": {"loop": True, "playOnAwake": False}}],
                },
                {
                    "name": "Water",
                    "components": [
                        {"type": "AudioSource", "fields": {"clip": "water", "loop": True, "playOnAwake": False}}
                    ],
                },
            ],
        },
        {
            "name": "AdsManager",
            "components": [{"type": "AdsManagerWrapper"}, {"type": "DirectStart", "fields": {"ads": "AdsManager"}}],
        },
        {"prefab": "upgraded_tools", "name": "UpgradedTools"},
    ]


def menus(handlers, handler):
    tools = {
        "iodine2": f"{T2}/3_Iodine",
        "scissor2": f"{T2}/4_Scissor",
        "cutter2": f"{T2}/6_Cutter",
        "clipperOne2": f"{T2}/7_ClipperOne",
        "clipperTwo2": f"{T2}/8_ClipperTwo",
        "stitchesTool2": f"{T2}/9_Stitches",
    }
    hud = {
        "prefab": "level_hud",
        "name": HUD,
        "overrides": {
            ".": {
                "components": {
                    "UiHandler": {"fields": dict(tools, watchBackKey=False, popUps=f"{MENUS}/PopUps", locks=LOCKS)}
                }
            },
            "PauseButton": {"position": [305, 475]},
            "LevelFail/Window/Message": {"components": {"Text": {"fields": {"text": "The time ran out!"}}}},
        },
    }
    around = {
        "prefab": "surgery_menus",
        "name": MENUS,
        "overrides": {
            "MoreTime/Card/Watch": {
                "components": {
                    "Button": {
                        "fields": {
                            "onClick": [
                                call(handlers, handler, "watchVideoMoreTime"),
                                call(f"{MENUS}/Services", "RewardedVideoManger", "ShowRewardedVideo"),
                            ]
                        }
                    }
                }
            },
            "MoreTime/Card/NoThanks": {
                "components": {"Button": {"fields": {"onClick": [call(handlers, handler, "timesUp")]}}}
            },
        },
    }
    return [hud, around]


def adopt_menus(scene):
    # The operating screen's report and back button, its seven locks; a lock is the upgrade offer's
    # button; the cleaning bar moves to the row of the menus' buttons.
    screen_ = next(o for o in scene["objects"] if o["name"] == C)["children"][0]
    screen_["components"][0]["fields"].update(
        {
            "report": f"{MENUS}/Report",
            "backButton": f"{MENUS}/BackButton",
            "Status": f"{MENUS}/Report/Card/Status",
            "locks": LOCKS,
        }
    )

    def walk(o, path):
        for k in o.get("children", []):
            here = f"{path}/{k['name']}"
            if here == f"{T2}/8_ClipperTwo":  # the pair shares the lock on its first clipper
                k["children"] = [g for g in k.get("children", []) if g["name"] != "Lock"]
            if here == f"{CLEAN}/Bar":  # the cleaning bar between the menus' buttons, clear of the patient card
                k["position"] = [50, 475]
            if k["name"] == "Lock" and here.startswith(T2):
                k["components"] = [
                    img("tool_lock", 52, 62),
                    comp("Button", {"onClick": [ns("upgradeWatchVideoButton")]}),
                ]
            walk(k, here)

    walk(screen_, SCR)


def calls_to_handler(node, handler):
    # Event lists copied from this scene that call its handler call `handler` (same method names).
    if isinstance(node, dict):
        if node.get("type") == "NoseHandler" and "method" in node:
            node["type"] = handler
        for v in node.values():
            calls_to_handler(v, handler)
    elif isinstance(node, list):
        for v in node:
            calls_to_handler(v, handler)


def dump(scene):
    raw = json.dumps(scene, indent=1)
    raw = re.sub(
        r'^(\s*)"//": "(.*)",$', lambda m: m.group(1) + "// " + json.loads('"' + m.group(2) + '"'), raw, flags=re.M
    )
    head = (
        written_by("tools/theatre/nose_scene.py")
        + "// The nose patient's operation: the operating screen (state 11) on the scene's menu stack, pushed\n"
        "// by NoseHandler; the oxygen mask, five cuts, then the tray's tools.\n"
    )
    return head + raw + "\n"


if __name__ == "__main__":
    open(sys.argv[1], "w").write(dump(build()))
