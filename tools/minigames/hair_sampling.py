#!/usr/bin/env python3
# Writes assets/prefabs/hub_hair_sampling.json: the hair-sampling screen (HairSampling) with the
# head operation's graft stage.
# Usage: tools/minigames/hair_sampling.py assets/prefabs/hub_hair_sampling.json
import sys
from prefab import *

ME = "."
T = "HairSamplingScreen"
HEAD = (0, 170)
DONOR = (0, 150)  # the donor strip at the back of the head
CROWN = (0, 340)  # where the graft goes
TRAY = (0, -520)
PLATE = (-190, -320)
MACHINE = (190, -320)
SAMPLE_X = [-72, -36, 0, 36, 72]


def tray_local(x, y):
    return (x - TRAY[0], y - TRAY[1])


def s(method):
    return [call(ME, T, method)]


def head():
    return [
        obj("Character", HEAD, [img("head_patient_back", 520, 640, raycastTarget=False)]),
        obj(
            "somthing",
            DONOR,
            [
                img("hs_donor", 280, 60, raycastTarget=False),
                box(320, 110),
                comp(
                    "HairSamplingHit", {"pointerToPlate": "./PointerToPlate", "pointerToMachine": "./PointerToMachine"}
                ),
            ],
        ),
        obj("DonorCut", DONOR, [img("head_cut_strip", 260, 40, fillAmount=0, raycastTarget=False)]),
        obj("MachineHole", CROWN, [img("head_graft_holes", 260, 60, fillAmount=0, raycastTarget=False)]),
        obj("MachineHair", CROWN, [img("head_graft_hair", 260, 60, fillAmount=0, raycastTarget=False)]),
        obj(
            "headHit",
            CROWN,
            [box(400, 200, enabled=False), comp("HairTransplantHit", {"hairPointer": "./hairPointer"})],
        ),
    ]


def plate_and_machine():
    samples = []
    for i, x in enumerate(SAMPLE_X):
        # Into the machine's intake (its top), shrinking as it goes.
        to = (MACHINE[0] - PLATE[0], MACHINE[1] + 120 - PLATE[1])
        samples.append(
            obj(
                str(i + 1),
                (x, 10),
                [
                    img("hs_sample", 44, 44),
                    box(40, 44),
                    comp("UIDragObject"),
                    comp("ToolController"),
                    move((x, 10), to, 0.45, s("SampleInMachine")),
                    scale((1, 1, 1), (0.2, 0.2, 1), 0.45),
                ],
                active=False,
            )
        )
    return [
        obj("Plate", PLATE, [img("head_plate", 220, 100, raycastTarget=False)], samples),
        obj(
            "level",
            MACHINE,
            [
                img("hs_machine", 240, 300, raycastTarget=False),
                box(220, 280),
                comp(
                    "HairSamplingHit", {"pointerToPlate": "./PointerToPlate", "pointerToMachine": "./PointerToMachine"}
                ),
            ],
            [
                obj("Gauge", (0, 36), [img("white", 150, 28, color="#1b263b", raycastTarget=False)]),
                obj("Level", (0, 36), [img("hs_level", 144, 22, fillAmount=0, raycastTarget=False)]),
            ],
        ),
    ]


def tray():
    crown = tray_local(CROWN[0], CROWN[1])
    beside = (crown[0] + 60, crown[1])
    cutter_start = tray_local(DONOR[0] - 120, DONOR[1] + 80)
    cutter_end = tray_local(DONOR[0] + 120, DONOR[1] + 80)
    return obj(
        "Tray",
        TRAY,
        [img("surgical_tray", 320, 190, raycastTarget=False), move((760, TRAY[1]), TRAY, 0.6, curve="EaseOut")],
        [
            # Cutter: to the strip's left end, along it (tween 1), back to the tray (tween 2).
            obj(
                "1_cutter",
                (0, 0),
                [
                    img("head_scalpel", 50, 170),
                    box(80, 170),
                    comp("UIDragObject"),
                    comp("ToolController"),
                    move((0, 0), cutter_start, 0.5, s("CutterArrived")),
                    move(cutter_start, cutter_end, 1.5, s("SamplesCut"), curve="Linear"),
                    move((0, 0), (0, 0), 0.7, s("CutterBack")),
                ],
            ),
            # Drilling machine: its arrival starts the holes; back on the tray, the hair machine comes.
            obj(
                "7_Machine",
                (0, 0),
                [
                    img("head_drill", 90, 180),
                    box(100, 180),
                    comp("UIDragObject"),
                    comp("ToolController"),
                    move((0, 0), crown, 0.6, s("DrillingMachineStartOne")),
                    move(crown, crown, 0.5),
                    move(crown, beside, 0.5),
                    move((0, 0), (0, 0), 0.8, s("TrayBackWithMachine")),
                    comp(
                        "TweenRotation", {"from": -6, "to": 6, "duration": 0.2, "playOnStart": False, "style": "Loop"}
                    ),
                    comp(
                        "FrameAnimation", {"sprites": ["head_drill", "head_drill"], "framesPerSecond": 8}, enabled=False
                    ),
                ],
                active=False,
            ),
            # Hair machine: its arrival plants the hair; the report follows its return.
            obj(
                "8_HairMachine",
                (0, 0),
                [
                    img("head_hair_machine", 90, 180),
                    box(100, 180),
                    comp("UIDragObject"),
                    comp("ToolController"),
                    move((0, 0), crown, 0.6, s("HairMachineStart")),
                    move(crown, crown, 0.5),
                    move(crown, beside, 0.5),
                    move(beside, crown, 0.5),
                    move((0, 0), (0, 0), 0.8),
                    comp("TweenRotation", {"from": 0, "to": 10, "duration": 0.3, "playOnStart": False}),
                    comp(
                        "TweenRotation",
                        {"from": -8, "to": 8, "duration": 0.3, "playOnStart": False, "style": "PingPong"},
                    ),
                    comp(
                        "TweenRotation",
                        {"from": 8, "to": -8, "duration": 0.3, "playOnStart": False, "style": "PingPong"},
                    ),
                ],
                active=False,
            ),
        ],
    )


def build():
    screen = {
        "state": 16,
        "cutter": "./Tray/1_cutter",
        "donor": "./somthing",
        "donorCut": "./DonorCut",
        "samples": ["./Plate/%d" % (i + 1) for i in range(5)],
        "machineLevel": "./level/Level",
        "pointerToPlate": "./PointerToPlate",
        "pointerToMachine": "./PointerToMachine",
        "tray": "./Tray",
        "headHit": "./headHit",
        "drillingMachine": "./Tray/7_Machine",
        "machineHole": "./MachineHole",
        "hairMachine": "./Tray/8_HairMachine",
        "machineHair": "./MachineHair",
        "hairPointer": "./hairPointer",
        "report": "./Report",
        "backButton": "./Hud/BackButton",
    }
    return obj(
        "HairSampling",
        (0, 0),
        [comp(T, screen)],
        [
            obj(
                "Backdrop",
                None,
                [comp("Anchor", {"edge": "fill"}), img("clinic_room", 720, 1280, raycastTarget=False)],
            ),
            obj("Floor", (0, -600), [img("white", 720, 640, color="#a8cfc9", raycastTarget=False)]),
            # the trolley the tray slides onto; a tall phone shows its shelf below
            obj("Trolley", (0, TRAY[1] - 200), [img("nose_trolley", 680, 440, raycastTarget=False)]),
        ]
        + head()
        + plate_and_machine()
        + [
            tray(),
            guide_hand(
                "PointerToPlate", (0, 0), hint("drag", "./Tray/1_cutter", "./somthing"), frm=(0, -520), to=(0, 60)
            ),
            guide_hand(
                "PointerToMachine", (0, 0), hint("drag", "./Plate/1", "./level"), frm=(-190, -320), to=(190, -320)
            ),
            guide_hand(
                "hairPointer", (0, 0), hint("drag", "./Tray/7_Machine", "./headHit"), frm=(0, -520), to=(0, 360)
            ),
            obj(
                "Hud",
                (0, 0),
                [comp("Anchor", {"edge": "top"})],
                [
                    obj("Title", (-60, 590), [text("HAIR SAMPLING", 40, 480, 56)]),
                    obj("Goal", (0, 510), [text("Cut samples, load the machine, graft.", 28, 660, 44)]),
                    back_button(ME, T),
                ],
            ),
            window(
                "Report",
                "HAIR GRAFTED",
                "Body",
                "New hair on the crown.",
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
        "hair_sampling.py",
        """
The hair-sampling screen (HairSampling): the cutter onto the donor strip ("somthing") lands five
samples ("1" to "5") on the plate; each dragged into the machine ("level") fills its gauge. Then the
graft: the drilling machine ("7_Machine") and the hair machine ("8_HairMachine") onto the crown
("headHit"); the report's next stores "levelFive" and goes back to the map. Each tool movement's end
calls the screen's step. Tools and targets are unanchored; the HUD is anchored to the top.""",
    )
