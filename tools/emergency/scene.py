#!/usr/bin/env python3
# Writes assets/prefabs/emergency.json: the emergency stage (the four patients with their spots,
# the tools in their holders, tool bar, tray, oxygen mask, X-ray machine, red dots, booster and
# no-video panels, the surgery pop-up and the operating theatre, and the stage's controllers).
# The ward scene adopts it as Canvas/emergency and binds its ward controller to the stage's parts;
# --check-ward SCENE says whether that scene's bindings are the ones listed here.
# Usage: tools/emergency/scene.py assets/prefabs/emergency.json
#        tools/emergency/scene.py --check-ward assets/scenes/GamePlayReceptionAndEmergency.json
import json, os, re, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import scene_build as sb
from scene_build import obj, comp, img, text, call, box, hint, written_by

E = "Canvas/emergency"


def hand(name, pos, h, active=False, rot=0, extra=None):
    return sb.hand(name, pos, h, active=active, rot=rot, style=2, extra=extra)


def scrub(at):
    # Back and forth across the stain, a stroke each way.
    x, y = at
    return comp(
        "TweenPosition", {"from": [x - SCRUB_SWING, y, 0], "to": [x + SCRUB_SWING, y, 0], "duration": 0.3, "style": 2}
    )


# Patient picture: 440 x 880 centred at the origin of Patients.
PAT = (0, -10)


def W(x, y):
    return [x + PAT[0], y + PAT[1]]


TOOLS = [  # index, key, button name, sprite, behaviour
    (0, "plucker", "Plucker", "tool_plucker", "plucker", (70, 116)),
    (1, "cleaner", "Cleaner", "tool_brush", "ShampooBrush", (96, 120)),
    (2, "bandage", "Bandage", "tool_bandage", "bandage", (110, 66)),
    (3, "spray", "Spray", "tool_spray", "spray", (74, 136)),
    (4, "icebag", "IceBag", "tool_icebag", "iceBag", (110, 98)),
    (5, "sandbag", "SandBag", "tool_sandbag", "sandBag", (110, 98)),
]
REST = (250, -250)  # where a tool waits in its holder


def toolPath(i):
    return f"{E}/Tools/Holder{i}/{TOOLS[i][2]}"


SPOTS = {  # per tool: (object stem, sprite, size, tag(s))
    0: ("Thorn", "thorn", (58, 58), ["Thron"]),
    1: ("Stain", "blood_stain", (70, 60), ["Blood"]),
    2: ("Wound", "wound", (72, 54), ["Bandage"]),
    3: ("Burn", "burn", (62, 62), ["spray"]),
    4: ("Bruise", "bruise", (60, 60), ["ice", "ice1"]),
    5: ("Swelling", "swelling", (60, 60), ["SandBag", "SandBag1"]),
}
# Where each patient was hurt, on the picture (its centre at 0, 0; y up), per tool in the order the
# tools work them. Patients 0 and 1 share their spots, as do 2 and 3; each spot moves to its patient's
# place when the emergency begins.
LAYOUT = {
    # Sam fell from a ladder into the rose bed: thorns all along his arms, grazes bleeding through shirt
    # and trousers, a bump on the head and a black eye, cuts on cheek and arms, burns from the hot lamp.
    0: {
        0: [(-118, -20), (-126, -100), (118, -20), (126, -100), (100, 120)],
        1: [(-48, 100), (48, -30), (-42, -250), (44, -310)],
        2: [(78, 246), (-110, 80), (110, 56), (-40, -180)],
        3: [(-40, 20), (30, 130), (42, -200)],
        4: [(-90, 262), (-128, -158)],
        5: [(-72, 404), (128, -158)],
    },
    # Omar was hit in the face by a ball and fell on the gravel: bruises and swellings round the nose,
    # cuts on brow and chin, thorns and blood from the hedge on his arms and knees.
    1: {
        0: [(-112, 60), (-124, -80), (116, 70), (128, -70), (40, -120)],
        1: [(-50, 40), (50, 120), (-44, -300), (40, -230)],
        2: [(-60, 328), (56, 196), (-130, -158), (-40, -140)],
        3: [(130, -158), (20, -40), (44, -330)],
        4: [(-66, 250), (70, 292)],
        5: [(44, 248), (-70, 200)],
    },
    # Lucy ran barefoot through a thorny hedge onto hot sand: thorns in her legs and arms, scratches
    # bleeding through her dress, a burnt shin and hands, a bruised knee and a swollen ankle above the
    # hurt foot.
    2: {
        0: [(-46, -245), (-114, -40), (116, -30), (96, 120), (-10, -140)],
        1: [(-46, 120), (46, 30), (-52, -180), (56, -170)],
        2: [(-112, 50), (112, 60), (-40, -50), (56, 230)],
        3: [(-46, -322), (-130, -158), (40, -90)],
        4: [(46, -245), (-84, 230)],
        5: [(46, -325), (130, -158)],
    },
    # Maya hurt her hand in the kitchen: a swollen wrist above the bandaged hand, burns up that arm,
    # knife cuts, thorns from the roses on the table, a black eye, and blood on her dress.
    3: {
        0: [(-100, 110), (-112, -40), (80, 150), (-46, -280), (48, -300)],
        1: [(-40, 80), (40, -40), (-60, -200), (50, -170)],
        2: [(-60, 180), (-114, 20), (48, -240), (-40, -120)],
        3: [(120, -40), (124, 60), (40, 90)],
        4: [(-130, -158), (-56, 300)],
        5: [(60, 260), (112, -96)],
    },
}
PAIR_OF = [0, 0, 1, 1]
TREATED = {1: "sparkle", 2: "bandage_patch", 3: "sparkle", 4: "sparkle", 5: "sparkle"}
LISTS = ["Plucker", "Scissor", "Bandage", "Spray", "Ice", "Sand"]
HOLD = {3: 4.0}
# The brush and a stain meet while their centres are within 30 units across and 36 up or down:
# a scrub over the stain's middle of more than 30 to either side leaves and enters it again on
# every stroke (each entry is one of the strokes it takes), a smaller one to one side of the middle
# once a scrub, and a brush dropped with the finger on the stain still meets it, though the tool
# trails its finger by 8% of its way from the holder (up to 26 across and 29 down here).
SCRUB_BOX = (40, 56)
BRUSH_BOX = (20, 16)
SCRUB_SWING = 34  # how far the stain's guide hand moves to either side

INJURIES = [  # patient: tag, position, pair
    ("ArmSurgery", (0, 372), 0),
    ("ArmSurgery2", (0, 262), 0),
    ("ArmSurgery3", (52, -392), 1),
    ("ArmSurgery4", (128, -160), 1),
]
PAIRS = ["character1And2Objects", "character3And4Objects"]


# The guide hand's fingertip, from the centre of its 64 x 80 picture.
TIP = (-5, 39)


def pointing(x, y):
    """Where a guide hand goes so that its fingertip is at (x, y)."""
    return [x - TIP[0], y - TIP[1]]


def pairObjects(p):
    base = f"{E}/Patients/{PAIRS[p]}"
    patients = [i for i in range(4) if PAIR_OF[i] == p]
    kids = []
    rack = {}
    for t, (stem, sprite, size, tags) in SPOTS.items():
        group = []
        places = LAYOUT[patients[0]][t]
        for s, (x, y) in enumerate(places):
            tag = tags[s % len(tags)]
            name = f"{stem}{s}"
            target = f"{base}/{stem}s/{name}"
            children = []
            if t in TREATED:
                children.append(
                    obj(
                        "Treated",
                        None,
                        [img(TREATED[t], size[0] + 10, size[1] + 10, raycastTarget=False)],
                        active=False,
                    )
                )
            if t in HOLD:
                h = hint("hold", toolPath(t), target, HOLD[t])
            else:
                h = hint("drag", toolPath(t), target)
            # The hand points at the spot's lower right and moves with it.
            # The stain's hand scrubs to either side of its middle.
            tip = pointing(0 if t == 1 else size[0] * 0.22, -size[1] * 0.22)
            extra = [scrub(tip)] if t == 1 else None
            children.append(hand(f"{LISTS[t]}Hand", tip, h, extra=extra))
            layout = comp(
                "PatientLayout",
                {"positions": [W(*LAYOUT[i][t][s]) + [0] if PAIR_OF[i] == p else W(x, y) + [0] for i in range(4)]},
            )
            group.append(
                obj(
                    name,
                    W(x, y),
                    [
                        img(sprite, size[0], size[1], raycastTarget=False),
                        box(*(SCRUB_BOX if t == 1 else (size[0] + 6, size[1] + 6)), s == 0),
                        layout,
                    ],
                    children,
                    tag=tag,
                )
            )
        kids.append(obj(f"{stem}s", None, None, group))
        rack[t] = (
            [f"{base}/{stem}s/{stem}{s}/{LISTS[t]}Hand" for s in range(len(places))],
            [f"{base}/{stem}s/{stem}{s}" for s in range(len(places))],
        )
    for i, (tag, pos, pair) in enumerate(INJURIES):
        if pair == p:
            kids.append(
                obj(f"Injury{i}", W(*pos), [img("injury_mark", 56, 56, raycastTarget=False), box(56, 56)], tag=tag)
            )
    return obj(PAIRS[p], None, None, kids, active=False), rack


def character(i):
    face = obj(
        "Face",
        [150, 395],
        [
            img("blank", 150, 100, raycastTarget=False),
            comp(
                "FrameAnimation",
                {
                    "sprites": ["face_ouch", "face_ouch", "face_ouch", "blank"],
                    "framesPerSecond": 2,
                    "loop": False,
                    "playOnStart": False,
                },
            ),
        ],
    )
    ix, iy = INJURIES[i][1]
    xh = hand(
        "XrayHint",
        pointing(ix + 14, iy - 14),
        hint("drag", f"{E}/XrayMachine", f"{E}/Patients/{PAIRS[INJURIES[i][2]]}/Injury{i}"),
        extra=[comp("ActiveToggle")],
    )
    return obj(f"character{i + 1}", PAT, [img(f"patient_{i}", 440, 880, raycastTarget=False)], [face, xh], active=False)


def build():
    gh = {}
    kids = []
    kids.append(obj("Room", [0, 0], [img("bg_emergency", 720, 1600, raycastTarget=False)]))
    # Patients: pictures, then the spots of each pair, the mouth and the red dots.
    pairs = []
    racks = []
    for p in range(2):
        o, r = pairObjects(p)
        pairs.append(o)
        racks.append(r)
    mouth = obj("Mouth", W(0, 232), [box(80, 60)], tag="OxygenMaskCollider")
    patients = obj("Patients", None, None, [character(i) for i in range(4)] + pairs + [mouth])
    kids.append(patients)
    # Tools in their holders (the ward controller's guide holders), each with its hand holder.
    holders = []
    for i, key, name, sprite, behaviour, size in TOOLS:
        tool_comps = [img(sprite, size[0], size[1]), box(*(BRUSH_BOX if i == 1 else (64, 64))), comp("UIDragObject")]
        if behaviour not in ("iceBag", "sandBag"):
            tool_comps.append(comp("ToolController"))
        fields = {}
        tool_children = []
        if behaviour == "plucker":
            fields = {
                "pluckerWithThron": "tool_plucker_thorn",
                "pluckerNormal": "tool_plucker",
                "throns": [f"{E}/Patients/{PAIRS[0]}/Thorns/Thorn{s}" for s in range(5)]
                + [f"{E}/Patients/{PAIRS[1]}/Thorns/Thorn{s}" for s in range(5)],
                "trayCollector": f"{E}/Tray",
                "trayHint": f"{E}/Tray/TrayHint",
            }
        if behaviour == "ShampooBrush":
            tool_children.append(obj("Foam", [0, -50], [img("foam", 90, 68, raycastTarget=False, color=[1, 1, 1, 0])]))
        tool_comps.append(comp(behaviour, fields))
        closing = {
            "from": [0, 0, 0],
            "to": [240, 0, 0],
            "duration": 0.6,
            "playOnStart": False,
            "onFinished": [call(toolPath(i), "ToolController", "SetStartPosition")]
            if behaviour not in ("iceBag", "sandBag")
            else [],
        }
        tool_comps.append(comp("TweenPosition", closing, enabled=False))
        tool = obj(name, [0, 0], tool_comps, tool_children)
        # The fingertip presses on the tool's lower right.
        press = pointing(size[0] * 0.2, -size[1] * 0.2)
        hh = obj(
            "Hand",
            press,
            [
                img("guide_hand", 64, 80, raycastTarget=False),
                comp(
                    "TweenPosition",
                    {"from": [press[0] + 16, press[1] - 16, 0], "to": press + [0], "duration": 0.5, "style": 2},
                ),
                comp("ActiveToggle"),
            ],
            active=False,
        )
        holder = obj(
            f"Holder{i}",
            [REST[0] + 240, REST[1]],
            [
                comp(
                    "TweenPosition",
                    {
                        "from": [REST[0] + 240, REST[1], 0],
                        "to": [REST[0], REST[1], 0],
                        "duration": 0.4,
                        "playOnStart": False,
                    },
                )
            ],
            [tool, hh],
            active=False,
        )
        holders.append(holder)
        gh.setdefault("guideHolder", []).append(f"{E}/Tools/Holder{i}")
        gh.setdefault("handHolder", []).append(f"{E}/Tools/Holder{i}/Hand")
    kids.append(obj("Tools", None, None, holders))
    # The plucker's tray.
    tray = obj(
        "Tray",
        [-250, -250 - 0],
        [
            img("tray", 160, 72),
            box(150, 64),
            comp(
                "TweenPosition", {"from": [480, -400, 0], "to": [250, -400, 0], "duration": 0.35, "playOnStart": False}
            ),
        ],
        [
            obj("Lying", [0, 4], [img("thorn", 36, 36, raycastTarget=False)], active=False),
            hand("TrayHint", pointing(-30, 0), hint("drag", toolPath(0), f"{E}/Tray")),
        ],
        tag="TrayCollector",
    )
    tray["position"] = [480, -400]
    kids.append(tray)
    # Oxygen mask, its hand, the oxygen and the danger sign.
    mask_rest = [240, -250, 0]
    kids.append(
        obj(
            "OxygenMask",
            mask_rest[:2],
            [
                img("tool_mask", 130, 130),
                box(70, 70),
                comp("UIDragObject"),
                comp(
                    "Animator",
                    {
                        "clips": [
                            {
                                "name": "Fit",
                                "duration": 0.6,
                                "loop": True,
                                "scale": [
                                    {"time": 0, "value": [1, 1, 1]},
                                    {"time": 0.3, "value": [1.1, 1.1, 1]},
                                    {"time": 0.6, "value": [1, 1, 1]},
                                ],
                            }
                        ]
                    },
                    enabled=False,
                ),
                comp(
                    "TweenPosition",
                    {"from": mask_rest, "to": mask_rest, "duration": 0.8, "playOnStart": False},
                    enabled=False,
                ),
                comp(
                    "OxygenMask",
                    {"operationTheatre": f"{E}/OperationTheatre", "otBgExtra": f"{E}/OperationTheatre/Sign"},
                ),
            ],
            # Its hand goes with it wherever it is dropped.
            [hand("MaskHand", pointing(26, -10), hint("drag", f"{E}/OxygenMask", f"{E}/Patients/Mouth"))],
            active=False,
        )
    )
    kids.append(
        obj(
            "Oxygen",
            W(-90, 250),
            [
                img("oxygen_cloud", 150, 105, raycastTarget=False),
                comp("TweenScale", {"from": [0.9, 0.9, 1], "to": [1.1, 1.1, 1], "duration": 0.7, "style": 2}),
            ],
            active=False,
        )
    )
    kids.append(
        obj(
            "Danger",
            [0, 565],
            [
                img("danger_sign", 96, 88, raycastTarget=False),
                comp("TweenScale", {"from": [0.9, 0.9, 1], "to": [1.1, 1.1, 1], "duration": 0.4, "style": 2}),
            ],
            [obj("Label", [0, -75], [text("LOW OXYGEN! MASK ON!", 26, 380, 40, "#d00000")])],
            active=False,
        )
    )
    gh["danger"] = f"{E}/Danger"
    gh["oxygenMask"] = f"{E}/OxygenMask"
    gh["oxygen"] = f"{E}/Oxygen"
    gh["handHolder"].append(f"{E}/OxygenMask/MaskHand")
    # X-ray machine: detector, screen (noise, then the skeleton).
    kids.append(
        obj(
            "XrayMachine",
            [240, -250],
            [
                img("xray_machine", 170, 196),
                box(80, 80, enabled=False),
                comp("UIDragObject"),
                comp("CollisionForRedDot"),
                comp(
                    "TriggerEvents",
                    {
                        "EnableTime": 1.5,
                        "Enable": [
                            call(f"{E}/Patients/character{i + 1}/XrayHint", "ActiveToggle", "Show") for i in range(4)
                        ],
                    },
                ),
            ],
            [
                obj(
                    "Screen",
                    [0, 22],
                    [
                        img("xray_noise_a", 140, 110, raycastTarget=False),
                        comp("FrameAnimation", {"sprites": ["xray_noise_a", "xray_noise_b"], "framesPerSecond": 12}),
                        comp("XrayNoise"),
                    ],
                )
            ],
            active=False,
        )
    )
    gh["XrayMachine"] = f"{E}/XrayMachine"
    gh["Xray"] = f"{E}/XrayMachine/Screen"
    gh["skeleton"] = "xray_skeleton"
    # Red dots, over the machine.
    dots = []
    for i, (tag, pos, pair) in enumerate(INJURIES):
        hide_hint = [call(f"{E}/Patients/character{i + 1}/XrayHint", "ActiveToggle", "Hide")]
        dots.append(
            obj(
                f"RedDot{i}",
                W(*pos),
                [
                    img("red_dot", 56, 56, raycastTarget=False),
                    comp("TweenScale", {"from": [0.85, 0.85, 1], "to": [1.2, 1.2, 1], "duration": 0.35, "style": 2}),
                    comp("InvokeEventsOnShow", {"eventsOnShow": hide_hint}),
                ],
                active=False,
            )
        )
    kids.append(obj("RedDots", None, None, dots))
    gh["redDot"], gh["redDot2"], gh["redDot3"], gh["redDot4"] = [f"{E}/RedDots/RedDot{i}" for i in range(4)]
    gh["faceExpression"], gh["faceExpression2"], gh["faceExpression3"], gh["faceExpression4"] = [
        f"{E}/Patients/character{i + 1}/Face" for i in range(4)
    ]
    gh["smallCube"] = "ice_small"
    gh["smallSandBag"] = "sandbag_small"
    gh["cube"] = "ice_small"
    gh["iceBag"] = toolPath(4)
    gh["spray"] = toolPath(3)
    gh["sprayImg"] = "tool_spray"
    # Tool bar with status bars, ticks and tap hints.
    bar = []
    xs = [-300 + 120 * i for i in range(6)]
    firsts = [
        "pluckerFirstHand",
        "scissorFirstHand",
        "BandageFirstHand",
        "SprayFirstHand",
        "IceFirstHand",
        "SandFirstHand",
    ]
    bar.append(obj("Strip", [0, -555], [img("white", 720, 170, color=[0.11, 0.21, 0.34, 0.8], raycastTarget=False)]))
    for i, key, name, sprite, behaviour, size in TOOLS:
        bpath = f"{E}/ToolBar/Button{i}"
        onclick = [
            call("Canvas/Ward", "GameHandler", "handHolderShow", i),
            call("Canvas/Ward", "GameHandler", "guideHolderClick", i),
            call(f"{E}/Controllers", "HandsHolder", firsts[i]),
            call(f"{E}/Controllers", "Bheavi", "DisableAnimation", {"object": bpath}),
            call("Canvas/Ward", "GameHandler", "toolButtonClick"),
            call(f"{bpath}/TapHint", "ActiveToggle", "Hide"),
        ]
        nxt = [call(f"{E}/Tools/Holder{i}/Hand", "ActiveToggle", "Hide")]
        if i < 5:
            nxt.append(call(f"{E}/ToolBar/Button{i + 1}/TapHint", "ActiveToggle", "Show"))
        icon_w = 84 * size[0] / max(size)
        icon_h = 84 * size[1] / max(size)
        b = obj(
            f"Button{i}",
            [xs[i], -580],
            [
                img("tool_slot", 104, 104),
                comp("Button", {"onClick": onclick}),
                comp(
                    "TweenScale",
                    {"from": [1, 1, 1], "to": [1.12, 1.12, 1], "duration": 0.45, "style": 2, "playOnStart": False},
                    enabled=False,
                ),
            ],
            [
                obj("Icon", [0, 0], [img(sprite, icon_w, icon_h, raycastTarget=False)]),
                obj(
                    "Tick",
                    [34, 34],
                    [img("tick", 40, 40, raycastTarget=False), comp("InvokeEventsOnShow", {"eventsOnShow": nxt})],
                    active=False,
                ),
                hand("TapHint", [22, 70], hint("tap", bpath), active=(i == 0), rot=180, extra=[comp("ActiveToggle")]),
            ],
        )
        bar.append(b)
        bar.append(
            obj(
                f"Bar{i}",
                [xs[i], -508],
                [img("bar_bg", 100, 16, raycastTarget=False)],
                [obj("Fill", [0, 0], [img("bar_fill", 94, 10, raycastTarget=False, fillAmount=0)])],
            )
        )
        gh.setdefault("statusBars", []).append(f"{E}/ToolBar/Bar{i}/Fill")
        gh.setdefault("statusBarsParents", []).append(f"{E}/ToolBar/Bar{i}")
    kids.append(obj("ToolBar", None, None, bar))
    # Top: the patient's picture, the booster.
    top = [
        obj(
            "Card",
            [-262, 420],
            [img("tool_slot", 124, 124, raycastTarget=False)],
            [
                obj(f"Patient{i}", [0, 0], [img(f"patient_head_{i}", 104, 94, raycastTarget=False)], active=False)
                for i in range(4)
            ],
        )
    ]
    top.append(
        obj(
            "BoosterButton",
            [250, 560],
            [
                img("btn_booster", 190, 86),
                comp("Button", {"onClick": [call(f"{E}/Emergency", "Emergency", "booster")]}),
            ],
        )
    )
    kids.append(obj("Top", None, None, top))

    # Booster panels.
    def panel(name, title, body, buttons):
        return obj(
            name,
            None,
            [comp("ActiveToggle")],
            [
                obj("Veil", [0, 0], [img("white", 720, 1600, color=[0, 0, 0, 0.55])]),
                obj(
                    "Card",
                    [0, 40],
                    [img("panel", 560, 560)],
                    [
                        obj("Title", [0, 225], [text(title, 40, 500, 56, "#ffffff")]),
                        obj("Body", [0, 90], [text(body[0], 28, 500, 40)]),
                        obj("Body2", [0, 40], [text(body[1], 28, 500, 40)]),
                    ]
                    + buttons,
                ),
            ],
            active=False,
        )

    watch = obj(
        "Watch",
        [0, -120],
        [
            img("btn_video", 300, 100),
            comp(
                "Button",
                {
                    "onClick": [
                        call(f"{E}/Emergency", "Emergency", "watchVideo"),
                        call("Canvas/Ward", "RewardedVideoManger", "ShowRewardedVideo"),
                        call(f"{E}/BoosterPanel", "ActiveToggle", "Hide"),
                    ]
                },
            ),
            hint("tap", f"{E}/BoosterPanel/Card/Watch"),
        ],
    )
    close = obj(
        "NoThanks",
        [0, -225],
        [img("btn_red", 220, 80), comp("Button", {"onClick": [call(f"{E}/BoosterPanel", "ActiveToggle", "Hide")]})],
        [obj("Label", [0, 0], [text("NO THANKS", 28, 200, 40, "#ffffff")])],
    )
    kids.append(
        panel(
            "BoosterPanel", "2x FAST FIRST AID", ["Watch a video: every tool", "works twice as fast!"], [watch, close]
        )
    )
    ok = obj(
        "Ok",
        [0, -150],
        [
            img("btn_green", 220, 90),
            comp("Button", {"onClick": [call(f"{E}/NoVideoPanel", "ActiveToggle", "Hide")]}),
            hint("tap", f"{E}/NoVideoPanel/Card/Ok"),
        ],
        [obj("Label", [0, 0], [text("OK", 34, 200, 44, "#ffffff")])],
    )
    kids.append(panel("NoVideoPanel", "NO VIDEO", ["No video right now.", "Please try again later."], [ok]))
    # Surgery pop-up and the operating theatre.
    kids.append(
        obj(
            "Recommendation",
            None,
            None,
            [
                obj("Veil", [0, 0], [img("white", 720, 1600, color=[0, 0, 0, 0.45], raycastTarget=False)]),
                obj(
                    "Card",
                    [0, 60],
                    [img("panel", 580, 600, raycastTarget=False)],
                    [
                        obj("Title", [0, 245], [text("X-RAY RESULT", 40, 520, 56, "#ffffff")]),
                        obj("Body", [0, 110], [text("The injury needs", 34, 520, 46)]),
                        obj("Body2", [0, 60], [text("an operation!", 34, 520, 46)]),
                        obj("Cross", [0, -70], [img("cross", 130, 130, raycastTarget=False)]),
                        obj("Body3", [0, -190], [text("To the operating theatre!", 28, 520, 40)]),
                    ],
                ),
            ],
            active=False,
        )
    )
    kids.append(
        obj(
            "OperationTheatre",
            None,
            None,
            [
                obj("Picture", [0, 0], [img("theatre", 720, 1600, raycastTarget=False)]),
                obj("Sign", [0, 480], [img("theatre_sign", 520, 120, raycastTarget=False)], active=False),
                obj("Caption", [0, -420], [text("Getting the patient ready...", 34, 640, 48, "#ffffff")]),
            ],
            active=False,
        )
    )
    # Controllers of the stage.
    kids.append(
        obj(
            "Controllers",
            None,
            [
                comp(
                    "Bheavi",
                    {
                        "_plucker": f"{E}/ToolBar/Button0",
                        "_cleaner": f"{E}/ToolBar/Button1",
                        "_bandage": f"{E}/ToolBar/Button2",
                        "_spray": f"{E}/ToolBar/Button3",
                        "_icebag": f"{E}/ToolBar/Button4",
                        "_hotsandbag": f"{E}/ToolBar/Button5",
                        "Tick": [f"{E}/ToolBar/Button{i}/Tick" for i in range(6)],
                        "ImagesPatient": [f"{E}/Top/Card/Patient{i}" for i in range(4)],
                    },
                ),
                comp("HandsHolder", rackFields(racks)),
            ],
        )
    )
    return kids, gh


def rackFields(racks):
    f = {}
    for t, l in enumerate(LISTS):
        male, female = racks[0][t], racks[1][t]
        f[f"{l}Hands"] = male[0]
        f[f"{l}HandsFemale"] = female[0]
        f[f"{l}Throns"] = male[1]
        f[f"{l}ThronsFemale"] = female[1]
    return f


EMERGENCY_FIELDS = {
    "character1": f"{E}/Patients/character1",
    "character2": f"{E}/Patients/character2",
    "character3": f"{E}/Patients/character3",
    "character4": f"{E}/Patients/character4",
    "character1And2Objects": f"{E}/Patients/character1And2Objects",
    "character3And4Objects": f"{E}/Patients/character3And4Objects",
    "recomendation": f"{E}/Recommendation",
    "watchVideoPanel": f"{E}/BoosterPanel",
    "watchVideoButton": f"{E}/BoosterPanel/Card/Watch",
    "noRewardPanel": f"{E}/NoVideoPanel",
    "boosterButton": f"{E}/Top/BoosterButton",
}

# A short comment over each group of bindings, naming the step it starts: (object name prefix,
# field) -> comment.
COMMENTS = [
    (
        "Button",
        "onClick",
        "choosing the tool: its hand holder, its holder slides in, its first guide hand, the pulse stops, the face reacts",
    ),
    ("Tick", "eventsOnShow", "the finished tool's tick: its hand goes, the next tool's tap hint shows"),
    ("XrayMachine", "Enable", "1.5 s after the machine shows (the noise): the hint to the injury"),
    ("RedDot", "eventsOnShow", "the red dot: the X-ray hint goes"),
    ("BoosterButton", "onClick", "the booster: its offer, or the no-video panel"),
    (
        "Watch",
        "onClick",
        "the booster's watch control: reward code 7, then the bridge's rewarded video with CompleteReward as callback",
    ),
    ("NoThanks", "onClick", "closes the offer"),
    ("Ok", "onClick", "closes the panel"),
]
TOOL_NAMES = {t[2] for t in TOOLS}


def commented(text):
    out, name = [], ""
    for line in text.split("\n"):
        stripped = line.strip()
        if stripped.startswith('"name": '):
            name = json.loads(stripped.rstrip(",").split(": ", 1)[1])
        for prefix, field, comment in COMMENTS:
            if (
                name.startswith(prefix)
                and stripped.startswith('"%s": [' % field)
                and stripped.rstrip(",") != '"%s": []' % field
            ):
                out.append(" " * (len(line) - len(line.lstrip())) + "// " + comment)
        if name in TOOL_NAMES and stripped.startswith('"onFinished": [') and stripped.rstrip(",") != '"onFinished": []':
            out.append(
                " " * (len(line) - len(line.lstrip())) + "// the closing tween's end: the spring rests the tool there"
            )
        out.append(line)
    return "\n".join(out)


# What the ward scene binds of the stage: its ward controller's fields (GameHandler on Canvas/Ward).
WARD = "Canvas/Ward"


def prefab():
    kids, _ = build()
    stage = obj("Emergency", [0, 0], [comp("Emergency", EMERGENCY_FIELDS)])
    # The emergency begins: its countdown shows on the ward's badge.
    begin = comp(
        "InvokeEventsOnShow", {"eventsOnShow": [call("Canvas/TimerDisplay/EmergencyTime", "ActiveToggle", "Show")]}
    )
    return obj("emergency", None, [begin], kids + [stage])


HEAD = (
    written_by("tools/emergency/scene.py")
    + """// The emergency stage. The ward scene adopts it as one instance at Canvas/emergency:
//   {"prefab": "emergency", "name": "emergency", "active": false, "children": [...]}
// its more-time and level-fail panels as the instance's children, the stage controller's
// "emergencyActivityTime", "moreTimeRewardedVideoPanel" and "levelFailPanel" in the overrides of
// "Emergency"; it has the countdown badge at Canvas/TimerDisplay (its EmergencyTime shown when the
// stage begins) and binds its ward controller (GameHandler on Canvas/Ward) to the stage's holders,
// hands, bars, machine and dots (tools/emergency/scene.py --check-ward checks them).
"""
)


def dump(root):
    return HEAD + commented(json.dumps(root, indent=1)) + "\n"


def check_ward(path):
    # The ward controller's emergency fields in the scene, against this stage's parts.
    raw = open(path).read()
    scene = json.loads(re.sub(r"^\s*//.*$", "", raw, flags=re.M))
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    ward = next(c for c in canvas["children"] if c.get("name") == "Ward")
    fields = next(c for c in ward["components"] if c["type"] == "GameHandler").get("fields", {})
    _, gh = build()
    wrong = [k for k, v in gh.items() if fields.get(k) != v]
    for k in wrong:
        print(f"{path}: {WARD} GameHandler.{k}: expected {json.dumps(gh[k])}", file=sys.stderr)
    return not wrong


if __name__ == "__main__":
    if sys.argv[1] == "--check-ward":
        sys.exit(0 if check_ward(sys.argv[2]) else 1)
    with open(sys.argv[1], "w") as f:
        f.write(dump(prefab()))
