#!/usr/bin/env python3
# Writes assets/prefabs/hub_scar.json: the scar operation's screen (ScarSurgery, state 13) for the
# hub. Usage: tools/theatre/scar_prefab.py assets/prefabs/hub_scar.json
import json, os, re, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scene_build import obj, comp, img, text, call, box, hint, written_by

INK = "#2b2d42"
SS = "./"  # the prefab's root


def ss(method, arg=None):
    return call(".", "ScarSurgery", method, arg)


def show(path):
    return call(path, "ActiveToggle", "Show")


def hide(path):
    return call(path, "ActiveToggle", "Hide")


def tool_call(path, method, arg=None):
    return call(path, "ScarTool", method, arg)


# Layout (the 720 x 1280 frame, y up), all in the screen root's space.
FACE = (0, 230)
EYES = (0, 256)
PIMPLES = [(-124, 164), (124, 164)]
SCAR_Y = 368
PIECES = [
    (-120 + 40 * i, SCAR_Y + dy, rot)
    for i, (dy, rot) in enumerate([(3, 8), (-2, -6), (2, 5), (-3, -7), (2, 6), (-2, -5), (3, 7)])
]
INJECT = [(-110, SCAR_Y), (0, SCAR_Y), (110, SCAR_Y)]
MACHINE = [(-80, SCAR_Y), (20, SCAR_Y), (100, SCAR_Y)]  # over pieces 0-2, 3-4, 5-6
TRAY_IN, TRAY_OUT = (0, -520), (900, -520)  # low, on its trolley
HOME = (0, 10)  # a tool's place on the tray
HOME_W = (TRAY_IN[0] + HOME[0], TRAY_IN[1] + HOME[1])


def local(world, off=(0, 0)):
    return (world[0] + off[0] - TRAY_IN[0], world[1] + off[1] - TRAY_IN[1])


def rel(world, to):
    return (world[0] - to[0], world[1] - to[1])


def move(frm, to, dur, done=None, curve="EaseInOut"):
    f = {"from": list(frm) + [0], "to": list(to) + [0], "duration": dur, "curve": curve, "playOnStart": False}
    if done:
        f["onFinished"] = done
    return comp("TweenPosition", f)


def turn(frm, to, dur, style=None):
    f = {"from": frm, "to": to, "duration": dur, "playOnStart": False}
    if style:
        f["style"] = style
    return comp("TweenRotation", f)


def grow(frm, to, dur, done=None, style=None):
    f = {"from": frm, "to": to, "duration": dur, "playOnStart": False}
    if style:
        f["style"] = style
    if done:
        f["onFinished"] = done
    return comp("TweenScale", f)


def box3(w, h, enabled=True, up=0):
    f = {"size": [w, h, 100]}
    if up:
        f["center"] = [0, up, 0]
    return comp("BoxCollider", f, enabled)


def contact(tag, calls, note):
    return comp("TriggerEvents", {"Tag": tag, "Trigger": calls}, note=note)


def pic(sprite, w, h, **f):
    return img(sprite, w, h, raycastTarget=False, **f)


# What each tool sounds like at work (a clip of the game's sound recipes).
WORK_SOUNDS = {
    "Iodine": "water",
    "Scissor": "cutting",
    "Tube": "pop",
    "Plaster": "bandage",
    "Injection": "pop",
    "Laser": "xray",
    "Machine": "trim",
}


def tool(name, sprite, size, grab, tweens, extra=None, children=None, work=None, active=False):
    # The contact box reaches well above the tool: the spring holds a dragged tool short of the
    # finger (8 % of the way left, each frame), and pulls it back the moment the finger lifts.
    comps = (
        [
            img(sprite, *size),
            box(*grab),
            box3(50, 200, up=60),
            comp("UIDragObject"),
            comp("ToolController"),
            comp("ScarTool", dict({"workSound": WORK_SOUNDS[name]}, **({"workSprite": work} if work else {}))),
        ]
        + tweens
        + (extra or [])
    )
    o = obj(name, HOME, comps, children, active=active)
    o["tag"] = name
    return o


# ---- the patient ----


def face():
    pieces = [
        obj(f"Piece{i}", rel((x, y), (0, SCAR_Y)), [pic("scar_piece", 46, 28)], rot=rot)
        for i, (x, y, rot) in enumerate(PIECES)
    ]
    return [
        obj("Face", FACE, [pic("scar_face", 540, 660)]),
        obj("Scar", (0, SCAR_Y), None, pieces),
        obj("EyeBlink", EYES, [pic("scar_eyes_closed", 370, 80)], active=False),
    ]


def pimple(n, at):
    one = n == 1
    name = "pimpleOne" if one else "pimpleTwo"
    me = "./" + name
    both_hands = [hide("./Pointers/pointerHandOne"), hide("./Pointers/pointerHnadTwo")]
    k = 0 if one else 1
    return obj(
        name,
        at,
        [
            pic("scar_pimple", 56, 56),
            box(80, 80),
            box3(80, 80),
            contact(
                "Iodine",
                both_hands
                + [tool_call("./Tray/Iodine", "FlyTo", k), call("./Tray/Iodine", "TweenRotation", "PlayForward")],
                "iodine on it: the bottle tips over it; its arrival starts the drops",
            ),
            contact(
                "Scissor",
                both_hands + [tool_call("./Tray/Scissor", "FlyTo", k)],
                "scissor on it: its arrival scrapes the stain",
            ),
            contact(
                "Tube",
                both_hands + [tool_call("./Tray/Tube", "FlyTo", 0 if one else 2)],
                "tube on it: its arrival squeezes the cream",
            ),
            contact(
                "Plaster",
                both_hands + [tool_call("./Tray/Plaster", "FlyTo", k)],
                "plaster on it: its arrival sticks one on",
            ),
        ],
    )


def effects():
    o = []
    for n, at in ((1, PIMPLES[0]), (2, PIMPLES[1])):
        w = "One" if n == 1 else "Two"
        o.append(obj(f"PimpleSpill{w}", at, [pic("scar_iodine_stain", 96, 84)]))
    for n, at in ((1, PIMPLES[0]), (2, PIMPLES[1])):
        w = "One" if n == 1 else "Two"
        o.append(obj(f"Tube{w}", (at[0], at[1] + 4), [pic("scar_cream", 84, 60)]))
    for n, at in ((1, PIMPLES[0]), (2, PIMPLES[1])):
        w = "One" if n == 1 else "Two"
        o.append(obj(f"Plaster{w}", at, [pic("scar_plaster_on", 100, 46)], active=False, rot=-12 if n == 1 else 12))
    for n, at in ((1, PIMPLES[0]), (2, PIMPLES[1])):
        w = "One" if n == 1 else "Two"
        start = "StartIodineOneSpill" if n == 1 else "StartIodineTwoSpill"
        o.append(
            obj(
                f"IodineSpill{w}",
                (at[0], at[1] + 45),
                [
                    pic("scar_iodine_drops", 24, 80),
                    grow([1, 0, 1], [1, 1, 1], 0.4, [ss(start)]),
                    grow([1, 1, 1], [1.25, 0.9, 1], 0.35, style="PingPong"),
                    grow([1, 1, 1], [1, 0, 1], 0.4, [ss("IodineBackToTray")]),
                ],
                active=False,
                scale=[1, 0, 1],
            )
        )
    return o


def spots():
    inj = []
    for i, at in enumerate(INJECT):
        n = i + 1
        me = f"./InjectionSpots/Spot{n}"
        flight = [0, 1, 3][i]
        inj.append(
            obj(
                f"Spot{n}",
                rel(at, (0, 0)),
                [
                    box(60, 60),
                    box3(60, 60),
                    contact(
                        "Injection",
                        [
                            hide("./Pointers/injectionPointerOne"),
                            hide("./Pointers/injectionPointerTwo"),
                            hide("./Pointers/injectionPointerThree"),
                            ss("SwitchOffContact", {"object": me}),
                            ss("InjectionSpotDone", n),
                            tool_call("./Tray/Injection", "FlyTo", flight),
                        ],
                        f"the syringe in spot {n}: it reacts once; the syringe's arrival tilts it and pushes",
                    ),
                ],
                [obj("Mark", (0, 0), [pic("scar_injection_mark", 26, 26), comp("ActiveToggle")], active=False)],
            )
        )
    mac = []
    for i, at in enumerate(MACHINE):
        n = i + 1
        me = f"./MachineSpots/Pass{n}"
        mac.append(
            obj(
                f"Pass{n}",
                at,
                [
                    box(50, 50),
                    box3(50, 50),
                    contact(
                        "Machine",
                        [
                            hide("./Pointers/machinePointerOne"),
                            hide("./Pointers/machinePointerTwo"),
                            hide("./Pointers/machinePointerThree"),
                            ss("SwitchOffContact", {"object": me}),
                            tool_call("./Tray/Machine", "FlyTo", [0, 2, 3][i]),
                            call("./Tray/Machine", "TweenRotation", "PlayForward"),
                        ],
                        f"machine pass {n}: it reacts once; the machine's arrival grinds its part of the scar",
                    ),
                ],
            )
        )
    scar = obj(
        "ScarTarget",
        (0, SCAR_Y),
        [
            box(300, 50),
            box3(300, 50),
            contact(
                "Laser",
                [
                    hide("./Pointers/laserPointer"),
                    ss("SwitchOffContact", {"object": "./ScarTarget"}),
                    tool_call("./Tray/Laser", "FlyTo", 0),
                    show("./Tray/Laser/laser"),
                ],
                "the laser on the scar: it flies to the scar's end; its arrival starts the 6 s pass",
            ),
        ],
    )
    return [obj("InjectionSpots", (0, 0), None, inj), scar, obj("MachineSpots", (0, 0), None, mac)]


# ---- the tray and its tools ----


def tools():
    t = []
    home = list(HOME)
    # Iodine: flights 0 and 1 to the pimples, 2 back.
    t.append(
        tool(
            "Iodine",
            "scar_iodine",
            (90, 182),
            (110, 190),
            [
                move(HOME, local(PIMPLES[0], (10, 150)), 0.35, [ss("IodineOneSpill")]),
                move(HOME, local(PIMPLES[1], (-10, 150)), 0.35, [ss("IodineTwoSpill")]),
                move(HOME, HOME, 0.6, [ss("ResetIodine")]),
                turn(0, 160, 0.35),
            ],
            work="scar_iodine_open",
            active=True,
        )
    )
    # Scissor: flights 0 and 1, 2 back; it snips while it scrapes.
    t.append(
        tool(
            "Scissor",
            "scar_scissor",
            (104, 195),
            (110, 195),
            [
                move(
                    HOME,
                    local(PIMPLES[0], (10, 90)),
                    0.3,
                    [call("./Tray/Scissor", "TweenRotation", "PlayForward"), ss("OnIodineOneHit")],
                ),
                move(
                    HOME,
                    local(PIMPLES[1], (-10, 90)),
                    0.3,
                    [call("./Tray/Scissor", "TweenRotation", "PlayForward"), ss("OnIodineTwoHit")],
                ),
                move(HOME, HOME, 0.6, [ss("ScissorBack")]),
                turn(-14, 14, 0.25, "PingPong"),
            ],
        )
    )
    # Tube: flights 0 and 2, 1 back.
    t.append(
        tool(
            "Tube",
            "scar_tube",
            (78, 195),
            (100, 195),
            [
                move(HOME, local(PIMPLES[0], (0, 112)), 0.3, [ss("OnTubeOneAppear")]),
                move(HOME, HOME, 0.6),
                move(HOME, local(PIMPLES[1], (0, 112)), 0.3, [ss("OnTubeTwoAppear")]),
            ],
            work="scar_tube_squeezed",
            children=[
                obj(
                    "spill",
                    (0, -120),
                    [pic("scar_cream_squirt", 40, 50), grow([0, 0, 1], [1, 1, 1], 0.6)],
                    active=False,
                )
            ],
        )
    )
    # Plaster: flights 0 and 1 stick one on, 2 back.
    t.append(
        tool(
            "Plaster",
            "scar_plaster",
            (150, 70),
            (160, 90),
            [
                move(HOME, local(PIMPLES[0]), 0.3, [ss("PlasterOneOn"), tool_call("./Tray/Plaster", "FlyTo", 2)]),
                move(HOME, local(PIMPLES[1]), 0.3, [ss("PlasterTwoOn"), tool_call("./Tray/Plaster", "FlyTo", 2)]),
                move(HOME, HOME, 0.5, [ss("PlasterBack")]),
            ],
        )
    )
    # Injection: flights 0, 1 and 3 to the spots, 2 back.
    inj_done = lambda n: [ss("TweenRotationPlay"), show(f"./InjectionSpots/Spot{n}/Mark")]
    t.append(
        tool(
            "Injection",
            "scar_syringe",
            (64, 220),
            (90, 220),
            [
                move(HOME, local(INJECT[0], (0, 115)), 0.3, inj_done(1)),
                move(HOME, local(INJECT[1], (0, 115)), 0.3, inj_done(2)),
                move(HOME, HOME, 0.6, [ss("RestInjectionAll")]),
                move(HOME, local(INJECT[2], (0, 115)), 0.3, inj_done(3)),
                turn(0, 12, 0.6),
            ],
            extra=[
                comp(
                    "FrameAnimation",
                    {
                        "sprites": ["scar_syringe", "scar_syringe_1", "scar_syringe_2"],
                        "framesPerSecond": 2,
                        "loop": False,
                        "playOnStart": False,
                    },
                )
            ],
        )
    )
    # Laser: one sweep along the scar (its animator), 1 back.
    y = local((0, SCAR_Y), (0, 260))[1]
    sweep = {
        "name": "Sweep",
        "duration": 6,
        "loop": False,
        "position": [
            {"time": 0, "value": [-135, y]},
            {"time": 0.5, "value": [-120, y]},
            {"time": 5.5, "value": [120, y]},
            {"time": 6, "value": [130, y]},
        ],
    }
    t.append(
        tool(
            "Laser",
            "scar_laser",
            (78, 220),
            (100, 220),
            [
                move(HOME, (-135, y), 0.3, [call("./Tray/Laser", "Animator", "Play", "Sweep"), ss("LaserAppear")]),
                move(HOME, HOME, 0.8),
            ],
            extra=[comp("Animator", {"clips": [{"name": "Idle", "duration": 1, "loop": True}, sweep]})],
            children=[obj("laser", (0, -185), [pic("scar_laser_beam", 24, 150), comp("ActiveToggle")], active=False)],
        )
    )
    # Machine: flights 0, 2 and 3 to the passes, 1 back; its glow spins while it grinds.
    passes = ["MahineImageOneAppear", "MachineRotateAndImageScaleAgain", "MachineRotateAndImageScale"]
    glow_on = call("./Tray/Machine/Glow", "TweenScale", "PlayForward")
    t.append(
        tool(
            "Machine",
            "scar_machine",
            (104, 220),
            (110, 220),
            [
                move(HOME, local(MACHINE[0], (0, 100)), 0.3, [glow_on, ss(passes[0])]),
                move(HOME, HOME, 0.6, [ss("MachineReset")]),
                move(HOME, local(MACHINE[1], (0, 100)), 0.3, [glow_on, ss(passes[1])]),
                move(HOME, local(MACHINE[2], (0, 100)), 0.3, [glow_on, ss(passes[2])]),
                turn(0, -10, 0.3),
                turn(0, -10, 0.3),
            ],
            children=[
                obj(
                    "Glow",
                    (0, -100),
                    [
                        pic("scar_machine_glow", 90, 90),
                        grow([0, 0, 1], [1, 1, 1], 0.3),
                        grow([1, 1, 1], [1.3, 1.3, 1], 0.2, style="PingPong"),
                    ],
                    scale=[0, 0, 1],
                )
            ],
        )
    )
    return obj(
        "Tray",
        TRAY_OUT,
        [
            pic("scar_tray", 640, 220),
            comp(
                "TweenPosition",
                {"from": list(TRAY_OUT) + [0], "to": list(TRAY_IN) + [0], "duration": 0.7, "curve": "EaseOut"},
            ),
            # the guide hands wait for the tray and its tools to arrive
            comp("HiddenWhileMoving", {"hidden": "./Pointers"}),
        ],
        t,
    )


# ---- guide hands ----

TIP = (13, -50)  # the hand's centre from its fingertip


def guide_hand(name, subject, target_path, target_at, active=False, toggle=True):
    end = (target_at[0] + TIP[0], target_at[1] + TIP[1])
    start = (HOME_W[0] + TIP[0] + 30, HOME_W[1] + TIP[1] + 20)
    comps = [
        pic("guide_hand", 90, 112),
        hint("drag", subject, target_path),
        comp(
            "TweenPosition",
            {"from": list(start) + [0], "to": list(end) + [0], "duration": 1.6, "style": "Loop", "curve": "EaseInOut"},
        ),
    ]
    if toggle:
        comps.append(comp("ActiveToggle"))
    return obj(name, start, comps, active=active)


def pointers():
    hands = []
    for name, at, target in (
        ("pointerHandOne", PIMPLES[0], "./pimpleOne"),
        ("pointerHnadTwo", PIMPLES[1], "./pimpleTwo"),
    ):
        per_tool = [
            guide_hand(t, f"./Tray/{t}", target, at, active=(t == "Iodine"), toggle=False)
            for t in ("Iodine", "Scissor", "Tube", "Plaster")
        ]
        hands.append(obj(name, (0, 0), [comp("ActiveToggle")], per_tool, active=False))
    for i, name in enumerate(("injectionPointerOne", "injectionPointerTwo", "injectionPointerThree")):
        hands.append(guide_hand(name, "./Tray/Injection", f"./InjectionSpots/Spot{i + 1}", INJECT[i]))
    hands.append(guide_hand("laserPointer", "./Tray/Laser", "./ScarTarget", (-100, SCAR_Y)))
    for i, name in enumerate(("machinePointerOne", "machinePointerTwo", "machinePointerThree")):
        hands.append(guide_hand(name, "./Tray/Machine", f"./MachineSpots/Pass{i + 1}", MACHINE[i]))
    return obj("Pointers", (0, 0), None, hands)


# ---- around ----


def backdrop():
    return obj(
        "Backdrop",
        (0, 0),
        None,
        [
            # a full-height room picture, so that a wide screen shows its side art
            obj("Wall", (0, 0), [comp("Anchor", {"edge": "fill"}), pic("scar_room", 720, 1280)]),
            obj("Floor", (0, -520), [pic("white", 720, 240, color="#b7dde0")]),
            obj("FloorBelow", (0, -790), [pic("white", 720, 300, color="#b7dde0")]),
            # the trolley the tray slides onto; a tall phone shows its shelf below
            obj("Trolley", (0, TRAY_IN[1] - 200), [pic("nose_trolley", 680, 440)]),
            obj("Pillow", (0, 120), [pic("circle", 700, 640, color="#ffffff")]),
        ],
    )


def back_button():
    return obj(
        "BackButton",
        (285, 585),
        [comp("Anchor", {"edge": "top"}), img("btn_back", 110, 110), comp("Button", {"onClick": [ss("LevelBack")]})],
    )


def report():
    return obj(
        "Report",
        (0, 0),
        [comp("ActiveToggle")],
        [
            obj("Veil", None, [comp("Anchor", {"edge": "fill"}), img("veil", 720, 1700)]),
            obj(
                "Card",
                (0, 40),
                [img("panel", 600, 640)],
                [
                    obj("Title", (0, 255), [text("SCAR HEALED", 44, 540, 60, "#ffffff")]),
                    obj("Badge", (0, 80), [pic("scar_badge", 220, 220)]),
                    obj("Line", (0, -75), [text("Pimples treated, scar gone!", 30, 520, 44)]),
                    obj(
                        "Next",
                        (0, -195),
                        [
                            img("btn_green", 260, 100),
                            comp("Button", {"onClick": [ss("OnNextButtonPress")]}),
                            hint("tap", "./Report/Card/Next"),
                        ],
                        [obj("Label", (0, 4), [text("NEXT", 36, 210, 76, "#ffffff")])],
                    ),
                ],
            ),
        ],
        active=False,
    )


def screen():
    pieces = [f"./Scar/Piece{i}" for i in range(7)]
    fields = {
        "state": 13,
        "eyeBlink": "./EyeBlink",
        "tray": "./Tray",
        "iodineSpillOne": "./IodineSpillOne",
        "iodineSpillTwo": "./IodineSpillTwo",
        "iodine": "./Tray/Iodine",
        "iodineBackToState": "scar_iodine",
        "pimpleSpillOne": "./PimpleSpillOne",
        "pimpleSpillTwo": "./PimpleSpillTwo",
        "scissor": "./Tray/Scissor",
        "pimpleOne": "./pimpleOne",
        "pimpleTwo": "./pimpleTwo",
        "tubeOne": "./TubeOne",
        "tubeTwo": "./TubeTwo",
        "tube": "./Tray/Tube",
        "tubeSprite": "scar_tube",
        "plaster": "./Tray/Plaster",
        "injection": "./Tray/Injection",
        "laserTool": "./Tray/Laser",
        "scarOnFace": pieces,
        "machine": "./Tray/Machine",
        "imageOne": "./Tray/Machine/Glow",
        "plasterOne": "./PlasterOne",
        "plasterTwo": "./PlasterTwo",
        "pointerHandOne": "./Pointers/pointerHandOne",
        "pointerHnadTwo": "./Pointers/pointerHnadTwo",
        "injectionPointerOne": "./Pointers/injectionPointerOne",
        "injectionPointerTwo": "./Pointers/injectionPointerTwo",
        "injectionPointerThree": "./Pointers/injectionPointerThree",
        "laserPointer": "./Pointers/laserPointer",
        "machinePointerOne": "./Pointers/machinePointerOne",
        "machinePointerTwo": "./Pointers/machinePointerTwo",
        "machinePointerThree": "./Pointers/machinePointerThree",
        "report": "./Report",
        "backButton": "./BackButton",
    }
    children = (
        [backdrop()]
        + face()
        + [pimple(1, PIMPLES[0]), pimple(2, PIMPLES[1])]
        + effects()
        + spots()
        + [tools(), pointers(), back_button(), report()]
    )
    root = obj("ScarSurgery", (0, 0), [comp("ScarSurgery", fields)], children)
    return root


def dump(root):
    raw = json.dumps(root, indent=1)
    raw = re.sub(
        r'^(\s*)"//": "(.*)",$', lambda m: m.group(1) + "// " + json.loads('"' + m.group(2) + '"'), raw, flags=re.M
    )
    head = (
        written_by("tools/theatre/scar_prefab.py")
        + "// The hub's scar operation screen (ScarSurgery, state 13): a face with two pimples and a scar of\n"
        "// seven pieces; the tray brings iodine, scissor, cream tube, plaster, injection, laser and machine\n"
        "// in turn. Each target's TriggerEvents (3-D contact, by the tool's tag) hides the guide hands and\n"
        "// flies the tool to its place; the tool's tween ends call the screen's steps. Its sprites are\n"
        "// drawn by tools/theatre/scar_sprites.py.\n"
    )
    return head + raw + "\n"


if __name__ == "__main__":
    open(sys.argv[1], "w").write(dump(screen()))
