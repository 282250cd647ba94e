#!/usr/bin/env python3
# Writes assets/prefabs/hub_lips.json: the lips screen (LipsSurgery).
# Usage: tools/minigames/lips.py assets/prefabs/hub_lips.json
import sys
from prefab import *

ME = "."
T = "LipsSurgeryScreen"
LIPS = (0, 60)
TRAY = (0, -520)  # low, on its trolley
# The injection points in the order they are offered: name, place, the syringe's position tween.
POINTS = [
    ("UperOneHit", (-80, 100), 0),
    ("UperTwoHit", (80, 100), 1),
    ("lowerOneHit", (-70, 25), 4),
    ("lowerTwoHit", (70, 25), 5),
]
SWEAT = (170, 330)


def local(x, y):
    return (x - TRAY[0], y - TRAY[1])


def detector():
    return comp("LipsHit", {"lipsPointer": "./LipsPointer", "headPointer": "./HeadPointer"})


def patient():
    points = []
    for name, (x, y), _ in POINTS:
        points.append(
            obj(
                name,
                (x, y),
                [box(60, 50, enabled=False), detector()],
                [
                    obj(
                        "Ring",
                        (0, 0),
                        [
                            img("lips_point", 56, 56, raycastTarget=False),
                            comp(
                                "TweenScale",
                                {"from": [1, 1, 1], "to": [1.25, 1.25, 1], "duration": 0.5, "style": "PingPong"},
                            ),
                        ],
                        active=False,
                    )
                ],
            )
        )
    return (
        [
            obj("Face", (0, 130), [img("lips_face", 600, 720, raycastTarget=False)]),
            obj("Lips", LIPS, [img("lips_thin", 360, 200, raycastTarget=False)]),
            obj("FullLips", LIPS, [img("lips_full", 360, 200, color="#ffffff00", raycastTarget=False)]),
            obj("MarkerDots", LIPS, [img("lips_dots", 360, 200, raycastTarget=False)], active=False),
            # The marker's target: the lips.
            obj("character", LIPS, [box(360, 200), detector()]),
        ]
        + points
        + [
            obj(
                "sweatingDrop",
                SWEAT,
                [img("lips_sweat", 150, 112, raycastTarget=False), box(230, 200), detector()],
                active=False,
            )
        ]
    )


def tray():
    s = lambda m, arg=None: [call(ME, T, m, arg)]
    syringe_moves = []
    ends = {0: s("Inject", 0), 1: s("Inject", 1), 4: s("Inject", 2), 5: s("Inject", 3)}
    # The needle points down: the syringe stops above the point.
    targets = {tween: local(x, y + 95) for _, (x, y), tween in POINTS}
    for k in range(6):
        if k in targets:
            syringe_moves.append(move((0, 0), targets[k], 0.5, ends[k]))
        elif k == 2:
            syringe_moves.append(move((0, 0), (0, 0), 0.6, s("SyringeBack")))
        else:
            syringe_moves.append(move((0, 0), (0, 0), 0.6))  # spare
    return obj(
        "Tray",
        TRAY,
        [img("surgical_tray", 420, 190, raycastTarget=False)],
        [
            # Marker: it marks the four points, then goes back for the syringe.
            obj(
                "1_Marker",
                (0, 0),
                [
                    img("tool_marker", 36, 160),
                    box(80, 170),
                    comp("UIDragObject"),
                    comp("ToolController"),
                    move((0, 0), local(-60, LIPS[1] + 80), 0.5, s("MarkerArrived")),
                    move((0, 0), (0, 0), 0.6, s("MarkerBack")),
                ],
            ),
            # Syringe: one position tween per point (0, 1, 4, 5), 2 back to the tray.
            obj(
                "2_Injection",
                (0, 0),
                [img("tool_syringe", 60, 200), box(80, 200), comp("UIDragObject"), comp("ToolController")]
                + syringe_moves,
                active=False,
            ),
            # Towel: wipes the sweat (its second rotation tween), then back.
            obj(
                "3_Towel",
                (0, 0),
                [
                    img("lips_towel", 170, 120),
                    box(170, 120),
                    comp("UIDragObject"),
                    comp("ToolController"),
                    move((0, 0), local(*SWEAT), 0.5, s("TowelArrived")),
                    move((0, 0), (0, 0), 0.6, s("TowelBack")),
                    comp("TweenRotation", {"from": 0, "to": -10, "duration": 0.3, "playOnStart": False}),
                    comp(
                        "TweenRotation",
                        {"from": -15, "to": 15, "duration": 0.25, "playOnStart": False, "style": "PingPong"},
                    ),
                ],
                active=False,
            ),
        ],
    )


def build():
    screen = {
        "state": 14,
        "marker": "./Tray/1_Marker",
        "syringe": "./Tray/2_Injection",
        "towel": "./Tray/3_Towel",
        "markerDots": "./MarkerDots",
        "points": ["./" + name for name, _, _ in POINTS],
        "fullLips": "./FullLips",
        "sweat": "./sweatingDrop",
        "lipsPointer": "./LipsPointer",
        "headPointer": "./HeadPointer",
        "report": "./Report",
        "syringeFull": "tool_syringe",
        "syringeUsed": "tool_syringe_half",
    }
    return obj(
        "LipsSurgery",
        (0, 0),
        [comp(T, screen)],
        [
            obj(
                "Backdrop",
                None,
                [comp("Anchor", {"edge": "fill"}), img("clinic_room", 720, 1280, raycastTarget=False)],
            ),
            # the floor and the trolley the tray slides onto; a tall phone shows its shelf below
            obj("Floor", (0, -600), [img("white", 720, 640, color="#a8cfc9", raycastTarget=False)]),
            obj("Trolley", (0, TRAY[1] - 200), [img("nose_trolley", 680, 440, raycastTarget=False)]),
        ]
        + patient()
        + [
            tray(),
            guide_hand("LipsPointer", (0, 0), hint("drag", "./Tray/1_Marker", "./character"), frm=TRAY, to=(0, 60)),
            guide_hand(
                "HeadPointer",
                (0, 0),
                hint("drag", "./Tray/3_Towel", "./sweatingDrop"),
                frm=(20, TRAY[1] - 55),
                to=(SWEAT[0] + 20, SWEAT[1] - 55),
            ),
            obj(
                "Hud",
                (0, 0),
                [comp("Anchor", {"edge": "top"})],
                [
                    obj("Title", (-60, 590), [text("LIP FILLER", 40, 480, 56)]),
                    obj("Goal", (0, 500), [text("Mark the lips, fill each glowing point.", 28, 680, 44)]),
                    back_button(ME, T),
                ],
            ),
            window(
                "Report",
                "LIPS DONE!",
                "Body",
                "Full, even lips.",
                [
                    obj(
                        "Next",
                        (0, -150),
                        [
                            img("btn_green", 260, 100),
                            comp("Button", {"onClick": [call(ME, T, "OnNextButtonPress")]}),
                            hint("tap", "./Report/Card/Next"),
                            pulse(),
                        ],
                        [obj("Label", (0, 4), [text("NEXT", 36, 220, 76, WHITE)])],
                    )
                ],
            ),
        ],
        active=False,
    )


if __name__ == "__main__":
    write(
        sys.argv[1],
        build(),
        "lips.py",
        """
The lips screen (LipsSurgery): marker onto the lips, the syringe into each glowing point in turn
(UperOneHit, UperTwoHit, lowerOneHit, lowerTwoHit: its position tweens 0, 1, 4, 5; 2 brings it
back), the towel onto the sweat; the report's next goes back to the map. Each tool movement's end
calls the screen's step. Tools and targets are unanchored; the HUD is anchored to the top.""",
    )
