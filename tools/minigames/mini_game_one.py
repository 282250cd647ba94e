#!/usr/bin/env python3
# Writes assets/prefabs/hub_mini_game_one.json: the sorting game's screen (MiniGameOne).
# Usage: tools/minigames/mini_game_one.py assets/prefabs/hub_mini_game_one.json
import sys
from prefab import *

ME = "."
T = "MiniGameOneScreen"
KINDS = ["itemOne", "itemTwo", "itemThree", "itemFour"]
NUMBER = ["One", "Two", "Three", "Four"]
BOXES = [(-255, 250), (255, 250), (-255, -200), (255, -200)]
# The round: kinds in falling order, and the lanes (x) they fall down, taken in turn.
ORDER = [1, 2, 3, 4, 2, 1, 4, 3, 1, 3, 2, 4]
LANES = [-80, 60, -20, 80, 0, -60, 40]


def field():
    boxes = []
    for k, (x, y) in enumerate(BOXES):
        n = k + 1
        boxes.append(
            obj(
                "box%d" % n,
                (x, y),
                [img("mg_box_%d" % n, 200, 170, raycastTarget=False), box(190, 160)],
                [
                    obj("Count", (0, -112), [text("0", 40, 120, 54)]),
                    obj(
                        "Dummy",
                        (0, 10),
                        [
                            img("mg_item_%d" % n, 70, 70, raycastTarget=False),
                            move((0, 150), (0, 10), 0.35, curve="EaseIn"),
                        ],
                        active=False,
                    ),
                ],
            )
        )
    pools = [
        obj(
            "Pool%d" % (k + 1),
            (0, 0),
            [comp("ObjectPool", {"prefab": "./Templates/Item%s" % NUMBER[k], "initialCount": 3})],
        )
        for k in range(4)
    ]
    heart = lambda name, pos: obj(
        name,
        pos,
        [
            comp("SpriteRenderer", {"sprite": "hud_heart_broken", "size": [90, 81], "sortingOrder": 120}),
            scale((1.4, 1.4, 1), (0, 0, 1), 0.9),
        ],
        active=False,
    )
    return obj(
        "Field",
        (0, 0),
        None,
        [
            obj(
                "Chute",
                (0, -600),
                [img("white", 330, 40, color="#c44536", raycastTarget=False)],
                [obj("Label", (0, 0), [text("MISSED", 26, 200, 36, WHITE)])],
            ),
            obj("Despawner", (0, -640), [box(420, 40)], tag="Despawner"),
            obj("Boxes", (0, 0), None, boxes),
        ]
        + pools
        + [
            heart("HeartMinus", (0, 0)),
            heart("HeartMinusDown", (0, -560)),
            guide_hand(
                "Guide", (0, 0), hint("drag", "./Field/Pool1", "./Field/Boxes/box1"), sorting=130, frm=(0, 0), to=(0, 0)
            ),
        ],
    )


def templates():
    items = []
    for k in range(4):
        n = k + 1
        fields = {}
        for j, word in enumerate(NUMBER):
            fields["label" + word] = "./Field/Boxes/box%d/Count" % (j + 1)
            fields["dummyItem" + word] = "./Field/Boxes/box%d/Dummy" % (j + 1)
        fields["heartMinus"] = "./Field/HeartMinus"
        fields["heartMinusDown"] = "./Field/HeartMinusDown"
        items.append(
            obj(
                "Item%s" % NUMBER[k],
                (0, 0),
                [
                    comp("SpriteRenderer", {"sprite": "mg_item_%d" % n, "size": [110, 110], "sortingOrder": 50}),
                    box(104, 104),
                    comp("UIDragObject"),
                    move((0, 560), (0, -820), 7, curve="Linear"),
                    comp("MiniGameCollision", fields),
                ],
                tag=KINDS[k],
            )
        )
    return obj("Templates", (0, 0), None, items, active=False)


# The comic page: ten panels, two to a row; first four, middle four, last two.
PANELS = [
    ("FirstOne", 1),
    ("FirstTwo", 2),
    ("FirstThree", 3),
    ("FirstFour", 4),
    ("One", 5),
    ("Two", 6),
    ("Three", 7),
    ("Four", 8),
    ("LastOne", 9),
    ("LastTwo", 10),
]
ROWS = [380, 190, 0, -190, -380]


def comic():
    panels, fields = [], {}
    for i, (field_name, n) in enumerate(PANELS):
        x = -165 if i % 2 == 0 else 165
        y = ROWS[i // 2]
        off = -900 if x < 0 else 900
        panels.append(
            obj(
                "Panel%d" % n,
                (x, y),
                [
                    img("mg_comic_%d" % n, 320, 180, raycastTarget=False),
                    move((off, y), (x, y), 0.35, play_on_start=True, curve="EaseOut", delay=0.05 * i),
                ],
            )
        )
        fields[field_name] = "./Comic/Page/Panel%d" % n
    return obj(
        "Comic",
        (0, 0),
        [comp("Canvas", {"sortingOrder": 200})],
        [
            obj("Cover", None, [comp("Anchor", {"edge": "fill"}), img("white", 720, 1280, color="#e8f1f2")]),
            obj("Heading", (0, 560), [comp("Anchor", {"edge": "top"}), text("SORT THE SUPPLIES", 44, 560, 60)]),
            obj(
                "Page",
                (0, 10),
                [img("mg_comic_page", 680, 980, raycastTarget=False), comp("Animation", fields)],
                panels,
            ),
            button(
                "Start",
                (0, -555),
                "btn_green",
                (300, 104),
                "START",
                [call(ME, T, "StartRound")],
                hint_of="./Comic/Start",
                pulsing=True,
            ),
        ],
    )


def hud():
    hearts = [
        obj("Heart%d" % (i + 1), (-280 + 68 * i, 500), [img("heart", 60, 54, raycastTarget=False)]) for i in range(3)
    ]
    return obj(
        "Hud",
        (0, 0),
        [comp("Anchor", {"edge": "top"})],
        [
            obj("Title", (-60, 590), [text("SORT THE SUPPLIES", 36, 480, 56)]),
            obj("Lives", (0, 0), None, hearts),
            obj("Score", (150, 500), [text("Score 0", 34, 260, 50)]),
            back_button(ME, T),
        ],
    )


def windows():
    return obj(
        "Windows",
        (0, 0),
        None,
        [
            window(
                "WinWindow",
                "ALL SORTED!",
                "Score",
                "Score 0",
                [
                    obj("Body", (0, -10), [text("The next level is open.", 30, 540, 46)]),
                    button(
                        "Next",
                        (0, -150),
                        "btn_green",
                        (260, 100),
                        "NEXT",
                        [call(ME, T, "OnNextButtonPress")],
                        hint_of="./Windows/WinWindow/Card/Next",
                        pulsing=True,
                    ),
                ],
            ),
            window(
                "LoseWindow",
                "OUT OF LIVES",
                "Score",
                "Score 0",
                [
                    obj("Body", (0, -10), [text("Three items were lost.", 30, 540, 46)]),
                    button(
                        "Retry",
                        (-140, -150),
                        "btn_green",
                        (240, 100),
                        "RETRY",
                        [call(ME, T, "OnRetry")],
                        hint_of="./Windows/LoseWindow/Card/Retry",
                        pulsing=True,
                    ),
                    button("Back", (140, -150), "btn_red", (240, 100), "BACK", [call(ME, T, "OnBackBtnPress")]),
                ],
            ),
        ],
    )


def build():
    screen = {
        "state": 9,
        "comicPage": "./Comic",
        "startButton": "./Comic/Start",
        "field": "./Field",
        "pools": ["./Field/Pool%d" % (k + 1) for k in range(4)],
        "boxes": ["./Field/Boxes/box%d" % (k + 1) for k in range(4)],
        "order": ORDER,
        "lanes": LANES,
        "spawnY": 560,
        "bottomY": -820,
        "fallSeconds": 7,
        "spawnSeconds": 2,
        "lives": 3,
        "hearts": ["./Hud/Lives/Heart%d" % (i + 1) for i in range(3)],
        "heartFull": "heart",
        "heartLost": "hud_heart_broken",
        "labels": ["./Field/Boxes/box%d/Count" % (k + 1) for k in range(4)],
        "dummyItems": ["./Field/Boxes/box%d/Dummy" % (k + 1) for k in range(4)],
        "effects": ["./Field/HeartMinus", "./Field/HeartMinusDown"],
        "guide": "./Field/Guide",
        "scoreText": "./Hud/Score",
        "winWindow": "./Windows/WinWindow",
        "loseWindow": "./Windows/LoseWindow",
        "winScore": "./Windows/WinWindow/Card/Score",
        "loseScore": "./Windows/LoseWindow/Card/Score",
    }
    return obj(
        "MiniGameOne",
        (0, 0),
        [comp(T, screen), comp("MiniGameHandler", {"football": "./Field", "player": "./Field/Boxes"})],
        [
            obj("Backdrop", None, [comp("Anchor", {"edge": "fill"}), img("mg_bg", 720, 1280, raycastTarget=False)]),
            hud(),
            field(),
            templates(),
            comic(),
            windows(),
        ],
        active=False,
    )


if __name__ == "__main__":
    write(
        sys.argv[1],
        build(),
        "mini_game_one.py",
        """
The sorting game (MiniGameOne): the comic page tells the task and winds back on start; items fall
from four object pools (their templates under Templates) and are dragged into the box of their kind;
three lost end the round, a round sorted with lives left is won. Items, boxes and the Despawner are
unanchored; the HUD is anchored to the top.""",
    )
