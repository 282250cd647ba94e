#!/usr/bin/env python3
# Writes assets/prefabs/hub_counter.json: the counter-service screen (MainActivities) with its
# level list, the queue at the counter, the request bubble, the top bar and time bar, the five
# activity panels (fee with cheque or card, stamped slip, salary cash, till, scholarship
# cheque) and its windows.
# Usage: tools/ward/counter_prefab.py assets/prefabs/hub_counter.json
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scene_build import obj, comp, img, call, box, hint, written_by

INK = "#1d3557"
ME = "."  # the screen's root (MainActivities)
PA = "./PlayArea"
TPL = PA + "/Templates"
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def text(t, size, w, h, color=INK, **f):
    d = {"text": t, "fontSize": size, "size": [w, h], "color": color}
    d.update(f)
    return comp("Text", d)


def me(method, arg=None):
    return call(ME, "MainActivities", method, arg)


def self_arg(path):
    return {"object": path}


def pulse(k=1.12):
    return comp("TweenScale", {"from": [1, 1, 1], "to": [k, k, 1], "duration": 0.5, "style": "PingPong"})


def hand(name, pos, h, active=True, rot=0):
    o = obj(name, pos, [img("guide_hand", 64, 80, raycastTarget=False), h, pulse(1.15)], active=active)
    if rot:
        o["rotation"] = rot
    return o


def label(name, pos, t, size, w, h, color=INK, active=True):
    return obj(name, pos, [text(t, size, w, h, color)], active=active)


def button(name, pos, sprite, size, caption, calls, hint_path=None, caption_size=34, active=True, extra=None):
    comps = [img(sprite, *size), comp("Button", {"onClick": calls})] + (extra or [])
    if hint_path:
        comps += [hint("tap", hint_path), pulse(1.06)]
    kids = [label("Label", (0, 4), caption, caption_size, size[0] - 36, size[1] - 24, "#ffffff")] if caption else []
    return obj(name, pos, comps, kids, active=active)


def veil():
    return obj("Veil", None, [comp("Anchor", {"edge": "fill"}), img("veil", 720, 1700)])


def window(name, title, kids, h=640, sprite="hud_window", comps=None):
    card = obj(
        "Card",
        (0, 0),
        [img(sprite, 600, h, raycastTarget=False)],
        [label("Title", (0, h / 2 - 60), title, 44, 520, 64, "#ffffff")] + kids,
    )
    return obj(name, (0, 0), comps, [veil(), card], active=False)


# ---------------------------------------------------------------------------------------------
# The level list.

LEVELS = [  # level button name, customers: (name, type, activities, amounts: salary paid out or bill paid in)
    ("1", [("TOM", "Student", [0, 1], []), ("SARA", "Worker", [2], [100]), ("AMIR", "Patient", [3, 1], [45])]),
    (
        "2",
        [
            ("LENA", "Patient", [0], []),
            ("OMAR", "Worker", [2, 3], [135, 30]),
            ("ZOE", "Student", [4], []),
            ("MAX", "Patient", [1, 0], []),
        ],
    ),
    (
        "3",
        [
            ("IDA", "Student", [4, 1], []),
            ("BEN", "Worker", [2], [285]),
            ("KIM", "Patient", [0, 3], [0, 75]),
            ("LUC", "Worker", [3], [92]),
            ("EVA", "Student", [1, 4], []),
        ],
    ),
]
WORDS = ["PAY MY FEE", "STAMP MY SLIP", "MY SALARY", "TAKE MY CASH", "MY SCHOLARSHIP"]
SECONDS = [40, 20, 35, 30, 35]
ICONS = [
    "counter_icon_fee",
    "counter_icon_stamp",
    "counter_icon_salary",
    "counter_icon_till",
    "counter_icon_scholarship",
]


def level_button(i, name):
    me_path = f"./LevelSelection/Levels/{name}"
    stars = [
        obj(f"Star{k + 1}", (-70 + 70 * k, -62), [img("star", 56, 56, raycastTarget=False)], active=False)
        for k in range(3)
    ]
    kids = [
        label("Label", (0, 18), f"LEVEL {name}", 40, 240, 56, "#ffffff"),
        obj("Lock", (150, 20), [img("icon_lock", 64, 64, raycastTarget=False)], active=i > 0),
    ] + stars
    comps = [
        img("counter_level", 400, 170),
        comp("Button", {"interactable": i == 0, "onClick": [me("StartLevel", self_arg(me_path))]}),
        comp(
            "LEVELPROPERTIES",
            {
                "star1": me_path + "/Star1",
                "star2": me_path + "/Star2",
                "star3": me_path + "/Star3",
                "Lock": me_path + "/Lock",
            },
        ),
    ]
    return obj(name, (0, 120 - 210 * i), comps, kids)


def level_selection():
    kids = [
        obj("Sign", (0, 430), [img("counter_sign", 560, 150, raycastTarget=False)]),
        label("Goal", (0, 310), "Serve every customer before", 32, 600, 46),
        label("Goal2", (0, 266), "their time bar runs out.", 32, 600, 46),
        obj("Levels", None, None, [level_button(i, n) for i, (n, _) in enumerate(LEVELS)]),
        hand("LevelHand", (150, 70), hint("tap", "./LevelSelection/Levels/1"), rot=20),
        obj(
            "Back",
            (-300, 560),
            [
                comp("Anchor", {"edge": "top"}),
                img("btn_back", 96, 96),
                comp("Button", {"onClick": [me("OnBackBtnPress")]}),
            ],
        ),
    ]
    return obj("LevelSelection", None, None, kids)


def customers():
    levels = []
    for name, people in LEVELS:
        kids = []
        for n, t, acts, amounts in people:
            fields = {"Type": t, "Activities": acts, "Name": n}
            if amounts:
                fields["Amounts"] = amounts
            kids.append(obj(n, None, [comp("CustomerProperties", fields)], active=False))
        levels.append(obj(name, None, None, kids))
    return obj("Customers", None, None, levels, active=False)


# ---------------------------------------------------------------------------------------------
# The counter: top bar, time bar, queue, request bubble.

SLOTS = [((0, 215), 1.0), ((-175, 300), 0.55), ((175, 300), 0.55), ((-300, 300), 0.55), ((300, 300), 0.55)]


def top_bar():
    top = comp("Anchor", {"edge": "top"})
    return obj(
        "TopBar",
        (0, 590),
        [top],
        [
            obj("Plate", None, [img("counter_topbar", 720, 100, raycastTarget=False)]),
            obj("Coin", (-310, 0), [img("counter_coin", 60, 60, raycastTarget=False)]),
            label("Coins", (-220, 0), "0", 34, 120, 48, "#ffffff"),
            obj("Clock", (-120, 0), [img("clock", 60, 60, raycastTarget=False)]),
            label("Timer", (-25, 0), "00:0", 34, 110, 48, "#ffffff"),
            label("Customer", (165, 0), "Customer 1/3", 24, 210, 44, "#ffffff"),
            obj("Pause", (315, 0), [img("hud_pause", 80, 80), comp("Button", {"onClick": [me("PauseButtonPressed")]})]),
        ],
    )


def time_bar():
    bar = obj(
        "TimeBarImage",
        (0, 0),
        [
            img("bar_fill", 580, 26, fillMethod=0, raycastTarget=False),
            comp(
                "TweenScale",
                {"from": [1, 1, 1], "to": [1.05, 1.4, 1], "duration": 0.3, "style": "PingPong", "playOnStart": False},
            ),
        ],
        [obj("Boost", (0, 34), [img("sparkle", 60, 60, raycastTarget=False)], active=False)],
        active=False,
    )
    return obj(
        "TimeFrame",
        (0, 515),
        [comp("Anchor", {"edge": "top"}), img("bar_bg", 600, 40, raycastTarget=False)],
        [bar, label("Label", (-340, 0), "", 24, 10, 34)],
        active=False,
    )


def queue():
    pics = [
        obj(
            f"Person{i}",
            pos,
            [img(f"counter_person_{i}", 220, 300, raycastTarget=False)],
            scale=[s, s, 1],
            active=False,
        )
        for i, (pos, s) in enumerate(SLOTS)
    ]
    # Drawn back to front: the front picture (0) is the last child of the line's parent would be
    # nicer, but the slots keep the pictures apart.
    return obj("Queue", None, None, pics)


def request():
    icons = []
    for i, sprite in enumerate(ICONS):
        path = f"{PA}/Bubble/RequestIcons/{ICONS[i].replace('counter_icon_', '').title()}"
        icons.append(
            obj(
                ICONS[i].replace("counter_icon_", "").title(),
                (205, 0),
                [
                    img(sprite, 96, 96, color=[1, 1, 1, 0.6]),
                    comp(
                        "Button",
                        {
                            "onClick": [
                                call(
                                    f"{PA}/Bubble/RequestIcons",
                                    "ActivitySellection",
                                    "ClickOnActivityButton",
                                    self_arg(path),
                                ),
                                me("OnCustomerActivity"),
                            ]
                        },
                    ),
                ],
                [hand("Hand", (40, -55), hint("tap", path))],
                active=False,
            )
        )
    return obj(
        "Bubble",
        (0, 445),
        [img("counter_bubble", 600, 120, raycastTarget=False)],
        [label("Request", (-60, 4), "", 32, 420, 50), obj("RequestIcons", None, [comp("ActivitySellection")], icons)],
    )


# ---------------------------------------------------------------------------------------------
# Keyboards and the activity panels (templates; each activity runs in a fresh copy).


def keyboard(name, at, target, type_):
    keys = []
    for i, ch in enumerate(LETTERS):
        row, col = divmod(i, 7)
        n = 7 if row < 3 else 5
        x = (col - (n - 1) / 2) * 86
        keys.append(
            obj(
                ch,
                (x, -row * 78),
                [
                    img("key_cap", 78, 70),
                    comp("Button", {"onClick": [call(target, type_, "InputFromKeyBoard", self_arg(f"{at}/{ch}"))]}),
                ],
                [label("Label", (0, 2), ch, 34, 60, 50)],
            )
        )
    return keys


def panel_title(t, y=270):
    return label("Goal", (0, y), t, 30, 640, 46, "#ffffff")


def panel_back(h=620):
    return obj("Desk", (0, 0), [img("counter_desk", 700, h, raycastTarget=False)])


def fee_panel():
    P = f"{TPL}/Fee"
    D = P + "/Desk"
    first = obj(
        "FirstScreen",
        None,
        None,
        [
            obj(
                "Bill",
                (0, 90),
                [img("counter_bill", 360, 300, raycastTarget=False)],
                [
                    label("For", (0, 95), "FEE", 34, 300, 48),
                    obj("NameOnCard", (0, 45), [text("", 30, 300, 44)]),
                    obj("Processing", (0, -20), [text("", 30, 300, 44, "#6c757d")]),
                    obj("Amount", (0, -80), [text("", 54, 300, 70, "#2a9d8f")]),
                ],
            ),
            obj("AgeOnCard", None, [text("", 20, 100, 30)], active=False),
            obj("DoctorNameOnCard", None, [text("", 20, 100, 30)], active=False),
            obj("FormName", None, [text("", 20, 100, 30)], active=False),
            obj("FormAge", None, [text("", 20, 100, 30)], active=False),
            obj("FormDoctor", None, [text("", 20, 100, 30)], active=False),
            obj(
                "Indications", None, None, [obj(f"Marker{i}", None, None, active=False) for i in range(3)], active=False
            ),
        ],
    )
    options = obj(
        "OptionWindow",
        (0, -170),
        [comp("ActiveToggle")],
        [
            label("PayBy", (0, 58), "PAY BY", 30, 300, 44, "#ffffff"),
            button(
                "Cheque",
                (-150, -10),
                "btn_green",
                (250, 96),
                "CHEQUE",
                [
                    call(D + "/OptionWindow", "ActiveToggle", "Hide"),
                    call(D, "FeeSubmission", "HideFeeSubmissionOrNot", self_arg(D + "/OptionWindow/Cheque")),
                ],
            ),
            button(
                "ByCard",
                (150, -10),
                "btn_green",
                (250, 96),
                "CARD",
                [
                    call(D + "/OptionWindow", "ActiveToggle", "Hide"),
                    call(D, "FeeSubmission", "HideFeeSubmissionOrNot", self_arg(D + "/OptionWindow/ByCard")),
                    call(P + "/CardDesk", "ActiveToggle", "Show"),
                ],
                hint_path=D + "/OptionWindow/ByCard",
            ),
        ],
        active=False,
    )
    kb_at = D + "/SecondScreen/Alphabets"
    second = obj(
        "SecondScreen",
        None,
        None,
        [
            obj(
                "Cheque",
                (0, 150),
                [img("cheque", 520, 240, raycastTarget=False)],
                [
                    obj("AmountOnCheque", (170, 22), [text("", 28, 120, 40)]),
                    obj("NameOnCheque", (-60, 20), [text("", 26, 300, 40)], active=False),
                    obj("AccountNo", (-150, -90), [text("", 20, 160, 30)]),
                    label("SignHere", (-80, -30), "Write the name:", 24, 260, 34, "#6c757d"),
                    obj("NameForCheque", (90, -30), [text("", 30, 220, 44)]),
                ],
            ),
            obj(
                "Transfer",
                (0, 8),
                [img("bar_bg", 420, 30, raycastTarget=False)],
                [obj("Fill", None, [img("bar_fill", 400, 18, fillMethod=0, fillAmount=0, raycastTarget=False)])],
            ),
            obj("Alphabets", (0, -50), None, keyboard("Alphabets", kb_at, D, "FeeSubmission")),
            obj("Numbers", None, None, active=False),
        ],
        active=False,
    )
    desk = obj(
        "Desk",
        (0, 0),
        [
            comp(
                "FeeSubmission",
                {
                    "Card": P + "/CardDesk/Card",
                    "NameOnCard": D + "/FirstScreen/Bill/NameOnCard",
                    "AgeOnCard": D + "/FirstScreen/AgeOnCard",
                    "DoctorNameOnCard": D + "/FirstScreen/DoctorNameOnCard",
                    "Cheque": D + "/SecondScreen/Cheque",
                    "NameOnCheque": D + "/SecondScreen/Cheque/NameOnCheque",
                    "AccountNo": D + "/SecondScreen/Cheque/AccountNo",
                    "AmountOnCheque": D + "/SecondScreen/Cheque/AmountOnCheque",
                    "FirstScreen": D + "/FirstScreen",
                    "Name": D + "/FirstScreen/FormName",
                    "Profession": D + "/FirstScreen/FormName",
                    "Age": D + "/FirstScreen/FormAge",
                    "DocName": D + "/FirstScreen/FormDoctor",
                    "SecondScreen": D + "/SecondScreen",
                    "NameForCheque": D + "/SecondScreen/Cheque/NameForCheque",
                    "TransferLoadingImage": D + "/SecondScreen/Transfer/Fill",
                    "Alphabets": kb_at,
                    "Numbers": D + "/SecondScreen/Numbers",
                    "ProcessingText": D + "/FirstScreen/Bill/Processing",
                    "AmountText": D + "/FirstScreen/Bill/Amount",
                    "Indications": D + "/FirstScreen/Indications",
                    "OptionWindow": D + "/OptionWindow",
                    "useCharacterIndex": False,
                    "onChequePaid": [me("ActivityDone")],
                },
            )
        ],
        [panel_back(), first, options, second],
    )
    card_desk = obj(
        "CardDesk",
        (0, 0),
        None,
        [
            panel_back(),
            label("Goal", (0, 240), "Drag the card to the reader", 30, 600, 46, "#ffffff"),
            obj(
                "CardReader",
                (170, -40),
                [
                    img("card_reader", 180, 248),
                    box(180, 250),
                    comp(
                        "CardDetact",
                        {
                            "CardForMachine": P + "/CardDesk/CardReader/CardForMachine",
                            "Hand": P + "/CardDesk/ReaderHand",
                        },
                    ),
                ],
                [
                    obj(
                        "CardForMachine",
                        (0, 100),
                        [
                            img("bank_card", 110, 70, raycastTarget=False),
                            comp(
                                "TweenScale",
                                {
                                    "from": [0.3, 0.3, 1],
                                    "to": [1, 1, 1],
                                    "duration": 0.5,
                                    "playOnStart": False,
                                    "onFinished": [me("ActivityDone")],
                                },
                            ),
                        ],
                        active=False,
                    )
                ],
            ),
            obj("Card", (-170, -20), [img("bank_card", 190, 120), box(190, 120), comp("UIDragObject")]),
            hand("ReaderHand", (-120, -90), hint("drag", P + "/CardDesk/Card", P + "/CardDesk/CardReader")),
        ],
        active=False,
    )
    card_desk["components"] = [comp("ActiveToggle")]
    return obj(
        "Fee",
        (0, -330),
        [comp("KeyGuide", {"desk": D, "hand": P + "/KeyHand", "idleSeconds": 0})],
        [desk, card_desk, hand("KeyHand", None, hint("tap", kb_at + "/A"), active=False)],
        active=False,
    )


def stamp_panel():
    P = f"{TPL}/Stamp"
    slip = obj(
        "Slip",
        (-130, 0),
        [
            img("counter_slip", 280, 360),
            comp(
                "Button",
                {
                    "onClick": [
                        me("GiveSlipToCustomer", self_arg(P + "/Slip")),
                        call(P + "/SlipHand", "ActiveToggle", "Hide"),
                    ]
                },
                enabled=False,
            ),
            comp("TweenPosition", {"from": [-130, -700, 0], "to": [-130, 0, 0], "duration": 0.5, "playOnStart": False}),
            comp(
                "TweenPosition",
                {
                    "from": [-130, 0, 0],
                    "to": [0, 560, 0],
                    "duration": 0.6,
                    "playOnStart": False,
                    "onFinished": [me("ResetSlip", self_arg(P + "/Slip")), me("ActivityDone")],
                },
            ),
            comp(
                "TweenScale",
                {"from": [1, 1, 1], "to": [0.4, 0.4, 1], "duration": 0.6, "playOnStart": False},
                enabled=False,
            ),
        ],
        [
            obj("Paid", (0, -40), [img("counter_paid", 220, 110, raycastTarget=False)], active=False),
            obj("Shine", (90, 140), [img("sparkle", 60, 60, raycastTarget=False)], active=False),
        ],
    )
    stamp = obj(
        "Stamp",
        (190, 40),
        [
            img("counter_stamp", 150, 170),
            comp(
                "Button",
                {
                    "onClick": [
                        call(P + "/Stamp", "TweenPosition", "PlayForward"),
                        call(P + "/Stamp", "FrameAnimation", "Play"),
                        me("ResetStamp", self_arg(P + "/Stamp")),
                        me("PlayStampSound"),
                        call(P + "/StampHand", "ActiveToggle", "Hide"),
                    ]
                },
            ),
            comp("TweenPosition", {"from": [190, 40, 0], "to": [-130, 20, 0], "duration": 0.35, "playOnStart": False}),
            comp(
                "FrameAnimation",
                {
                    "sprites": ["counter_stamp", "counter_stamp_press", "counter_stamp"],
                    "framesPerSecond": 4,
                    "loop": False,
                    "playOnStart": False,
                },
            ),
        ],
    )
    return obj(
        "Stamp",
        (0, -330),
        None,
        [
            panel_back(),
            panel_title("Stamp the slip, then hand it over"),
            slip,
            stamp,
            obj(
                "StampHand",
                (240, -30),
                [
                    comp("ActiveToggle"),
                    img("guide_hand", 64, 80, raycastTarget=False),
                    hint("tap", P + "/Stamp"),
                    pulse(1.15),
                ],
            ),
            obj(
                "SlipHand",
                (-90, -80),
                [
                    comp("ActiveToggle"),
                    img("guide_hand", 64, 80, raycastTarget=False),
                    hint("tap", P + "/Slip"),
                    pulse(1.15),
                ],
                active=False,
            ),
        ],
        active=False,
    )


NOTES = [
    ("Fifties", "50", "note_50", (150, 75)),
    ("Twenties", "20", "note_20", (150, 75)),
    ("Tens", "10", "note_10", (150, 75)),
    ("Fives", "Coin5", "coin_5", (80, 80)),
    ("Twos", "Coin2", "coin_2", (72, 72)),
    ("Ones", "Coin1", "coin_1", (64, 64)),
]


def cash(P, places, drag):
    holders = []
    for (name, tag, sprite, size), pos in zip(NOTES, places):
        note = f"{P}/Cash/{name}/Note"
        comps = [img(sprite, *size)]
        if drag:
            comps += [box(*size), comp("UIDragObject")]
        else:
            comps += [comp("Button", {"onClick": [me("GiveSalaryCashToCustomer", self_arg(note))]})]
        holders.append(obj(name, pos, None, [obj("Note", (0, 0), comps, active=False, tag=tag)]))
    return obj("Cash", None, None, holders)


def set_money(P):
    f = {k: f"{P}/Cash/{n}/Note" for k, (n, *_rest) in zip(["fifty", "twnty", "ten", "five", "two", "one"], NOTES)}
    f["MoneyHand"] = P + "/MoneyHand"
    return comp("SetMoney", f)


def salary_panel():
    P = f"{TPL}/Salary"
    places = [(-200, 80), (0, 80), (200, 80), (-200, -110), (0, -110), (200, -110)]
    return obj(
        "Salary",
        (0, -330),
        [set_money(P)],
        [
            panel_back(),
            panel_title("Hand the salary over: tap each note"),
            obj("Drawer", (0, -15), [img("counter_tray", 660, 420, raycastTarget=False)]),
            label("SalaryLabel", (-90, 205), "SALARY", 30, 200, 44, "#ffffff"),
            obj("Amount", (90, 205), [text("", 40, 160, 52, "#ffd23f")]),
            cash(P, places, False),
            hand("MoneyHand", (0, 0), hint("tap", P + "/Cash"), active=False),
        ],
        active=False,
    )


def till_panel():
    P = f"{TPL}/Till"
    places = [(150, 120), (150, 20), (150, -80), (290, 120), (290, 20), (290, -80)]
    return obj(
        "Till",
        (0, -330),
        [set_money(P)],
        [
            panel_back(),
            panel_title("Put the customer's cash in the till"),
            label("BillLabel", (-90, 205), "BILL", 30, 200, 44, "#ffffff"),
            obj("Amount", (90, 205), [text("", 40, 160, 52, "#ffd23f")]),
            obj("Till", (-170, -40), [img("till", 300, 200), box(300, 200), comp("CollectMonez")]),
            cash(P, places, True),
            hand("MoneyHand", (0, 0), hint("drag", P + "/Cash", P + "/Till"), active=False),
        ],
        active=False,
    )


def scholarship_panel():
    P = f"{TPL}/Scholarship"
    W = P + "/Window"
    kb_at = W + "/Alphabets"
    window = obj(
        "Window",
        None,
        [
            comp(
                "ScholarShip",
                {
                    "NameOnCheque": W + "/Cheque/NameOnCheque",
                    "AmountOnCheque": W + "/Cheque/AmountOnCheque",
                    "AccountNo": W + "/Cheque/AccountNo",
                    "NameForCheque": W + "/Cheque/NameForCheque",
                    "LoadingImageForCheque": W + "/Transfer/Fill",
                    "Alphabets": kb_at,
                    "Numbers": W + "/Numbers",
                    "OptionWindow": W + "/OptionWindow",
                },
            )
        ],
        [
            panel_back(),
            panel_title("Sign the scholarship cheque"),
            obj(
                "Cheque",
                (0, 120),
                [img("counter_cheque_scholarship", 520, 240, raycastTarget=False)],
                [
                    obj("NameOnCheque", (-100, 40), [text("", 30, 220, 44)]),
                    obj("AmountOnCheque", (150, 40), [text("", 32, 160, 44)]),
                    obj("AccountNo", (-150, -90), [text("", 20, 160, 30)]),
                    label("SignHere", (-80, -30), "Write the name:", 24, 260, 34, "#6c757d"),
                    obj("NameForCheque", (90, -30), [text("", 30, 220, 44)]),
                ],
            ),
            obj(
                "Transfer",
                (0, -22),
                [img("bar_bg", 420, 30, raycastTarget=False)],
                [obj("Fill", None, [img("bar_fill", 400, 18, fillMethod=0, fillAmount=0, raycastTarget=False)])],
            ),
            obj("Alphabets", (0, -80), None, keyboard("Alphabets", kb_at, W, "ScholarShip")),
            obj("Numbers", None, None, active=False),
            obj(
                "OptionWindow",
                (0, -180),
                None,
                [
                    obj("Cover", (0, 0), [img("panel", 520, 200)]),
                    button(
                        "Cash",
                        (0, 0),
                        "btn_green",
                        (300, 100),
                        "CASH IT",
                        [call(W, "ScholarShip", "ChequeCash"), me("ActivityDone")],
                        hint_path=W + "/OptionWindow/Cash",
                    ),
                ],
                active=False,
            ),
        ],
    )
    return obj(
        "Scholarship",
        (0, -330),
        [comp("KeyGuide", {"scholarship": W, "hand": P + "/KeyHand", "idleSeconds": 0})],
        [window, hand("KeyHand", None, hint("tap", kb_at + "/A"), active=False)],
        active=False,
    )


# ---------------------------------------------------------------------------------------------
# Windows.


def rewarded_panel():
    R = "./RewardedPanel"
    return window(
        "RewardedPanel",
        "TIME IS UP",
        [
            obj("Icon", (0, 140), [img("clock", 140, 140, raycastTarget=False)]),
            label("Body", (0, 30), "Watch a video for", 32, 520, 48),
            label("Body2", (0, -16), "more time.", 32, 520, 48),
            button(
                "Watch",
                (0, -130),
                "btn_video",
                (300, 100),
                "   WATCH",
                [me("watchVideoMoreTime"), call("./Services", "RewardedVideoManger", "ShowRewardedVideo")],
                hint_path=R + "/Card/Watch",
                caption_size=36,
            ),
            button("NoThanks", (0, -240), "btn_red", (250, 80), "NO THANKS", [me("OnNo")], caption_size=28),
        ],
        640,
    )


def pause_panel():
    return window(
        "PausePanel",
        "PAUSED",
        [
            label("Body", (0, 110), "The clock is stopped.", 32, 520, 48),
            button(
                "Resume",
                (0, -20),
                "btn_green",
                (300, 100),
                "RESUME",
                [me("ResumeButtonPressed")],
                hint_path="./PausePanel/Card/Resume",
            ),
            button("Map", (0, -150), "btn_red", (300, 100), "MAP", [me("Home")]),
        ],
        560,
    )


def complete_window():
    W = "./LevelCompleteWindow/Card"
    stars = []
    for k, (x, y) in enumerate([(-130, 120), (0, 150), (130, 120)]):
        stars.append(obj(f"Slot{k}", (x, y), [img("hud_star_empty", 110, 110, raycastTarget=False)]))
    names = ["StarOne", "StarTwo", "StarThree"]
    parts = ["ParticlesOne", "ParticlesTwo", "ParticleThree"]
    for k, (x, y) in enumerate([(-130, 120), (0, 150), (130, 120)]):
        stars.append(obj(names[k], (x, y), [img("star", 110, 110, raycastTarget=False)], active=False))
        stars.append(
            obj(parts[k], (x + 40, y + 40), [img("sparkle", 60, 60, raycastTarget=False), pulse(1.3)], active=False)
        )
    return window(
        "LevelCompleteWindow",
        "LEVEL COMPLETE",
        stars
        + [
            obj("LevelNo", (0, 40), [text("", 34, 400, 48)]),
            obj("ServedCustomers", (0, -10), [text("", 30, 440, 44)]),
            obj("EarnedCoins", (0, -56), [text("", 30, 440, 44)]),
            obj("UpgradePass", None, None, active=False),
            obj("NextPass2", None, None, active=False),
            button(
                "NextPass", (0, -190), "btn_green", (320, 100), "CONTINUE", [me("NextLevel")], hint_path=W + "/NextPass"
            ),
        ],
        700,
    )


def failed_window():
    W = "./LevelFailedWindow/Card"
    return window(
        "LevelFailedWindow",
        "LEVEL FAILED",
        [
            obj("Icon", (0, 150), [img("clock", 120, 120, raycastTarget=False)]),
            obj("LevelFailNo", (0, 60), [text("", 34, 400, 48)]),
            obj("FailToServedCustomers", (0, 10), [text("", 30, 440, 44)]),
            obj("FailToEarnedCoins", (0, -36), [text("", 30, 440, 44)]),
            obj("UpgradeFail", None, None, active=False),
            obj("RetryFail", None, None, active=False),
            button(
                "RetryFail2", (0, -140), "btn_green", (300, 100), "RETRY", [me("ReTry")], hint_path=W + "/RetryFail2"
            ),
            button("Map", (0, -250), "btn_red", (260, 84), "MAP", [me("Home")], caption_size=30),
        ],
        700,
        "hud_window_fail",
    )


def build():
    play = obj(
        "PlayArea",
        None,
        None,
        [
            obj("Room", None, [comp("Anchor", {"edge": "fill"}), img("counter_room", 720, 1280, raycastTarget=False)]),
            queue(),
            obj("CounterTop", (0, 40), [img("counter_top", 720, 110, raycastTarget=False)]),
            request(),
            time_bar(),
            top_bar(),
            obj("Activity", None, None, None),
            obj(
                "Templates", None, None, [fee_panel(), stamp_panel(), salary_panel(), till_panel(), scholarship_panel()]
            ),
        ],
        active=False,
    )
    services = obj("Services", None, [comp("RewardedVideoManger", {"watchVideoButton": "./RewardedPanel/Card/Watch"})])
    fields = {
        "state": 2,
        "TimerText": PA + "/TopBar/Timer",
        "CoinsText": PA + "/TopBar/Coins",
        "CustomerText": PA + "/TopBar/Customer",
        "Customers": "./Customers",
        "TimeBarImage": PA + "/TimeFrame/TimeBarImage",
        "TextForBar": PA + "/TimeFrame/Label",
        "Panels": [f"{TPL}/{n}" for n in ["Fee", "Stamp", "Salary", "Till", "Scholarship"]],
        "slipPaidImage": TPL + "/Stamp/Slip/Paid",
        "Slip": TPL + "/Stamp/Slip",
        "SlipIndication": TPL + "/Stamp/SlipHand",
        "LevelCompleteWindow": "./LevelCompleteWindow",
        "LevelNo": "./LevelCompleteWindow/Card/LevelNo",
        "ServedCustomers": "./LevelCompleteWindow/Card/ServedCustomers",
        "EarnedCoins": "./LevelCompleteWindow/Card/EarnedCoins",
        "StarOne": "./LevelCompleteWindow/Card/StarOne",
        "StarTwo": "./LevelCompleteWindow/Card/StarTwo",
        "StarThree": "./LevelCompleteWindow/Card/StarThree",
        "ParticlesOne": "./LevelCompleteWindow/Card/ParticlesOne",
        "ParticlesTwo": "./LevelCompleteWindow/Card/ParticlesTwo",
        "ParticleThree": "./LevelCompleteWindow/Card/ParticleThree",
        "LevelFailedWindow": "./LevelFailedWindow",
        "LevelFailNo": "./LevelFailedWindow/Card/LevelFailNo",
        "FailToServedCustomers": "./LevelFailedWindow/Card/FailToServedCustomers",
        "FailToEarnedCoins": "./LevelFailedWindow/Card/FailToEarnedCoins",
        "UpgradePass": "./LevelCompleteWindow/Card/UpgradePass",
        "UpgradeFail": "./LevelFailedWindow/Card/UpgradeFail",
        "NextPass": "./LevelCompleteWindow/Card/NextPass",
        "NextPass2": "./LevelCompleteWindow/Card/NextPass2",
        "RetryFail": "./LevelFailedWindow/Card/RetryFail",
        "RetryFail2": "./LevelFailedWindow/Card/RetryFail2",
        "RewardedPanel": "./RewardedPanel",
        "LevelSelection": "./LevelSelection",
        "PlayArea": PA,
        "PausePanel": "./PausePanel",
        "Activity": PA + "/Activity",
        "RequestIcons": PA + "/Bubble/RequestIcons",
        "RequestText": PA + "/Bubble/Request",
        "Queue": PA + "/Queue",
        "LevelHand": "./LevelSelection/LevelHand",
        "ActivitySeconds": SECONDS,
        "ActivityWords": WORDS,
    }
    return obj(
        "Counter",
        None,
        [comp("Canvas", {"sortingOrder": 10}), comp("MainActivities", fields)],
        [
            obj(
                "Background",
                None,
                [comp("Anchor", {"edge": "fill"}), img("counter_room", 720, 1280, raycastTarget=False)],
            ),
            customers(),
            services,
            level_selection(),
            play,
            rewarded_panel(),
            pause_panel(),
            complete_window(),
            failed_window(),
        ],
    )


HEAD = (
    written_by("tools/ward/counter_prefab.py")
    + """// The counter-service screen (MainActivities, GamePlayScene 2): the level list, the counter
// with its queue, the request bubble, the clock, coins and time bar, the five activity panels
// (fee, slip and stamp, salary cash, till, scholarship cheque) and the more-time, pause,
// level-complete and level-failed windows.
// A hub adopts it with one instance {"prefab": "hub_counter", "name": "Counter"} under its
// screens and lists "<screens>/Counter" in its MenuManager's menus.
"""
)

if __name__ == "__main__":
    open(sys.argv[1], "w").write(HEAD + json.dumps(build(), indent=1) + "\n")
