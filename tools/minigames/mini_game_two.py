#!/usr/bin/env python3
# Writes assets/prefabs/hub_mini_game_two.json: the matching game's screen (MiniGameTwo).
# Usage: tools/minigames/mini_game_two.py assets/prefabs/hub_mini_game_two.json
import sys
from prefab import *

ME = "."
T = "MiniGameTwoScreen"
# The tools: name tag, object name, sprite, drawn size.
TOOLS = [
    ("scissors", "Scissors", "tool_scissors", (94, 150)),
    ("syringe", "Syringe", "tool_syringe", (46, 154)),
    ("iodine", "Iodine", "iodine_bottle", (90, 150)),
    ("clipper", "Clipper", "tool_clipper", (70, 150)),
    ("marker", "Marker", "tool_marker", (34, 154)),
]
BOARD_Y = 200
SLOT_X = [-256, -128, 0, 128, 256]
TRAY_Y = -330
# The tray holds the tools in another order than the board.
TRAY_ORDER = [2, 4, 0, 3, 1]
TRAY_X = [-260, -130, 0, 130, 260]


def board():
    frames = []
    for k, (tag, name, sprite, (w, h)) in enumerate(TOOLS):
        x = SLOT_X[k]
        frames.append(
            obj(
                "Frame%d" % (k + 1),
                (x, BOARD_Y),
                [move((x, BOARD_Y + 24), (x, BOARD_Y), 0.3, play_on_start=True, curve="EaseOut")],
                [
                    obj(
                        "Slot%d" % (k + 1),
                        (0, 0),
                        [
                            img("mt_slot", 120, 200, raycastTarget=False),
                            box(100, 170),
                            comp("ItemProperty", {"itemName": tag}),
                            comp("MiniGameTwoHit", {"count": "./Hud/Progress"}),
                        ],
                        [
                            obj("Outline", (0, 0), [img(sprite, w, h, color="#1d355788", raycastTarget=False)]),
                            obj("tick", (34, -70), [img("tick", 50, 50, raycastTarget=False)], active=False),
                        ],
                    )
                ],
            )
        )
    return obj(
        "Board", (0, 0), None, [obj("Back", (0, BOARD_Y), [img("mt_board", 660, 300, raycastTarget=False)])] + frames
    )


def tray():
    items = []
    for place, k in enumerate(TRAY_ORDER):
        tag, name, sprite, (w, h) = TOOLS[k]
        x = TRAY_X[place]
        # Into the slot: from where it is dropped to the slot's place in the tray's space.
        to = (SLOT_X[k], BOARD_Y - TRAY_Y)
        items.append(
            obj(
                name,
                (x, 0),
                [
                    img(sprite, w, h),
                    box(max(w, 80), h),
                    comp("UIDragObject"),
                    comp("ToolController"),
                    comp("ItemProperty", {"itemName": tag}),
                    move((x, 0), to, 0.25),
                    scale((1, 1, 1), (0.7, 0.7, 1), 0.25),
                ],
            )
        )
    return obj("Tray", (0, TRAY_Y), [img("mt_tray", 700, 260, raycastTarget=False)], items)


def build():
    tray_paths = ["./Tray/%s" % TOOLS[k][1] for k in TRAY_ORDER]
    screen = {
        "state": 10,
        "slots": ["./Board/Frame%d/Slot%d" % (k + 1, k + 1) for k in range(len(TOOLS))],
        "items": tray_paths,
        "guide": "./Guide",
        "progress": "./Hud/Progress",
        "winWindow": "./WinWindow",
    }
    return obj(
        "MiniGameTwo",
        (0, 0),
        [comp(T, screen)],
        [
            obj(
                "Backdrop",
                None,
                [comp("Anchor", {"edge": "fill"}), img("white", 720, 1280, color="#f1e3d3", raycastTarget=False)],
            ),
            obj(
                "Hud",
                (0, 0),
                [comp("Anchor", {"edge": "top"})],
                [
                    obj("Title", (-60, 590), [text("MATCH THE TOOLS", 38, 480, 56)]),
                    obj("Goal", (0, 480), [text("Drag each tool onto its outline.", 30, 640, 46)]),
                    obj("Progress", (0, 420), [text("0 / 5", 36, 200, 50)]),
                    back_button(ME, T),
                ],
            ),
            board(),
            tray(),
            guide_hand(
                "Guide",
                (0, 0),
                hint(
                    "drag",
                    "./Tray/%s" % TOOLS[TRAY_ORDER[0]][1],
                    "./Board/Frame%d/Slot%d" % (TRAY_ORDER[0] + 1, TRAY_ORDER[0] + 1),
                ),
                frm=(0, 0),
                to=(0, 0),
            ),
            window(
                "WinWindow",
                "ALL MATCHED!",
                "Score",
                "5 / 5",
                [
                    obj("Body", (0, -10), [text("The next level is open.", 30, 540, 46)]),
                    button(
                        "Next",
                        (0, -150),
                        "btn_green",
                        (260, 100),
                        "NEXT",
                        [call(ME, T, "OnNextButtonPress")],
                        hint_of="./WinWindow/Card/Next",
                        pulsing=True,
                    ),
                ],
            ),
        ],
        active=False,
    )


if __name__ == "__main__":
    write(
        sys.argv[1],
        build(),
        "mini_game_two.py",
        """
The matching game (MiniGameTwo): five tools on the tray, their outlines on the board. A tool dropped
on its outline (same ItemProperty name) shrinks into the slot, which shows its tick; it comes back
a second later, faded, and scores no more. Five matched: the win window. Tools and slots are
unanchored; the HUD is anchored to the top.""",
    )
