#!/usr/bin/env python3
# Writes assets/prefabs/surgery_menus.json: what sits around the nose, foot and hand operating
# screens: the back and booster buttons, the quit and rate pop-ups (menu-stack screens), the
# report, the watch-video panels, the no-video panel and the more-time panel.
# Usage: tools/theatre/surgery_menus.py assets/prefabs/surgery_menus.json
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import scene_build as sb
from scene_build import obj, comp, img, call, written_by

INK = "#1d3557"
SCR = "Canvas/NoseSurgery"  # the operating screen of the adopting scene
HUD = "LevelHud"  # the level HUD instance
MENUS = "Managers"  # the object with the scene's MenuManager


def text(t, size, w, h, color=INK):
    return sb.text(t, size, w, h, color)


def veil():
    return obj("Veil", None, [comp("Anchor", {"edge": "fill"}), img("veil", 720, 1700)])


def button(name, pos, sprite, size, label, calls, hint_of=None, label_size=36, pulse=False):
    comps = [img(sprite, *size), comp("Button", {"onClick": calls})]
    if hint_of:
        comps.append(comp("Hint", {"action": "tap", "subject": hint_of}))
    if pulse:
        comps.append(
            comp("TweenScale", {"from": [1, 1, 1], "to": [1.08, 1.08, 1], "duration": 0.6, "style": "PingPong"})
        )
    return obj(
        name, pos, comps, [obj("Label", (0, 4), [text(label, label_size, size[0] - 40, size[1] - 24, "#ffffff")])]
    )


def hide(path):
    return call(path, "ActiveToggle", "Hide")


def card(title, lines, buttons, h=560):
    kids = [obj("Title", (0, h / 2 - 55), [text(title, 44, 540, 60, "#ffffff")])]
    for i, line in enumerate(lines):
        kids.append(obj(f"Body{i + 1}" if i else "Body", (0, h / 2 - 200 - 50 * i), [text(line, 32, 540, 50)]))
    return obj("Card", (0, 20), [img("panel", 600, h)], kids + buttons)


def panel(name, title, lines, buttons, h=560, comps=None):
    return obj(
        name, (0, 0), [comp("ActiveToggle")] + (comps or []), [veil(), card(title, lines, buttons, h)], active=False
    )


def sound_toggle(card_path, name, channel, pos):
    # The player's sound or music setting, on while the control is green.
    me = f"{card_path}/{name}"
    return obj(
        name,
        pos,
        [
            img("btn_green", 230, 60),
            comp("Button", {"onClick": [call(me, "SoundToggle", "toggle")]}),
            comp(
                "SoundToggle",
                {
                    "channel": channel,
                    "label": f"{me}/Label",
                    "image": me,
                    "onSprite": "btn_green",
                    "offSprite": "btn_red",
                },
            ),
        ],
        [obj("Label", (0, 3), [text(channel.upper() + " ON", 26, 210, 40, "#ffffff")])],
    )


def quit_pop_up():
    me = "./QuitPopUp"
    return obj(
        "QuitPopUp",
        (0, 0),
        [comp("QuitPopUp", {"state": 19, "isPopup": True})],
        [
            veil(),
            card(
                "LEAVE SURGERY?",
                ["The operation is paused.", "Stop it and see the report?"],
                [
                    sound_toggle(f"{me}/Card", "SoundToggle", "sound", (-130, -215)),
                    sound_toggle(f"{me}/Card", "MusicToggle", "music", (130, -215)),
                    button(
                        "Yes",
                        (-130, -105),
                        "btn_red",
                        (230, 100),
                        "STOP",
                        [
                            call(me, "QuitPopUp", "OnYesButtonPress"),
                            call(MENUS, "MenuManager", "PopMenu"),
                            call(SCR, "NoseSurgery", "BackToLevelSelection"),
                        ],
                    ),
                    button(
                        "No",
                        (130, -105),
                        "btn_green",
                        (230, 100),
                        "GO ON",
                        [call(me, "QuitPopUp", "OnNoButtonPress")],
                        hint_of=f"{me}/Card/No",
                        pulse=True,
                    ),
                ],
                600,
            ),
        ],
    )


def rate_pop_up():
    me = "./RateUs"
    stars = obj(
        "Stars",
        (0, 95),
        None,
        [obj(f"Star{i}", (-200 + 100 * i, 0), [img("star", 90, 90, raycastTarget=False)]) for i in range(5)],
    )
    c = card(
        "RATE US",
        [],
        [
            stars,
            obj("Question", (0, -10), [text("Enjoying Pocket Clinic?", 32, 540, 50)]),
            obj("Ask", (0, -56), [text("Tell us with five stars!", 30, 540, 46)]),
            button(
                "Yes",
                (-130, -170),
                "btn_green",
                (230, 100),
                "RATE",
                [call(me, "RateUs", "OnYesButtonPress")],
                hint_of=f"{me}/Card/Yes",
                pulse=True,
            ),
            button("No", (130, -170), "btn_red", (230, 100), "LATER", [call(me, "RateUs", "OnNoButtonPress")]),
        ],
        560,
    )
    return obj(
        "RateUs",
        (0, 0),
        [comp("RateUs", {"state": 21, "isPopup": True, "ratingPage": "https://pocket-clinic.example/store/rate"})],
        [veil(), c],
    )


def report():
    me = "./Report"
    c = card(
        "SURGERY REPORT",
        [],
        [
            obj("Icon", (0, 115), [img("menu_report", 96, 120, raycastTarget=False)]),
            obj("Status", (0, 10), [text("The operation was stopped.", 32, 540, 50)]),
            obj("Advice", (0, -40), [text("Try again or go home.", 30, 540, 46)]),
            button(
                "Retry",
                (-130, -165),
                "btn_green",
                (230, 100),
                "RETRY",
                [call(HUD, "UiHandler", "retry")],
                hint_of=f"{me}/Card/Retry",
                pulse=True,
            ),
            button("Home", (130, -165), "btn_red", (230, 100), "HOME", [call(HUD, "UiHandler", "home")]),
        ],
        560,
    )
    return obj("Report", (0, 0), [comp("ActiveToggle")], [veil(), c], active=False)


def offers():
    # The offers' hints point at "no thanks": the operation goes on without the video.
    show_video = call("./Services", "RewardedVideoManger", "ShowRewardedVideo")
    up = panel(
        "UpgradePanel",
        "BETTER TOOL",
        ["Watch a video to unlock", "this tool for good."],
        [
            button(
                "Watch",
                (0, -85),
                "btn_video",
                (260, 100),
                "   WATCH",
                [hide("./UpgradePanel"), call(HUD, "UiHandler", "watchVideoUpgradeTools"), show_video],
                label_size=38,
            ),
            button(
                "NoThanks",
                (0, -195),
                "btn_red",
                (260, 100),
                "NO THANKS",
                [hide("./UpgradePanel")],
                hint_of="./UpgradePanel/Card/NoThanks",
                label_size=30,
            ),
        ],
    )
    boost = panel(
        "BoosterPanel",
        "BOOSTER",
        ["Optional: watch a video", "for the clinic's booster."],
        [
            button(
                "Watch",
                (0, -85),
                "btn_video",
                (260, 100),
                "   WATCH",
                [hide("./BoosterPanel"), call(HUD, "UiHandler", "watchVideoBoosters"), show_video],
                label_size=38,
            ),
            button(
                "NoThanks",
                (0, -195),
                "btn_red",
                (260, 100),
                "NO THANKS",
                [hide("./BoosterPanel")],
                hint_of="./BoosterPanel/Card/NoThanks",
                label_size=30,
            ),
        ],
    )
    none = panel(
        "NoVideoPanel",
        "NO VIDEO",
        ["No video is ready now.", "Please try again later."],
        [
            button(
                "Ok",
                (0, -120),
                "btn_green",
                (260, 100),
                "OK",
                [hide("./NoVideoPanel")],
                hint_of="./NoVideoPanel/Card/Ok",
            )
        ],
    )
    # The watch control's handler call is the adopting scene's (its surgery handler).
    more = panel(
        "MoreTime",
        "TIME IS UP",
        ["Watch a video for", "100 more seconds."],
        [
            obj("Icon", (0, 120), [img("clock", 150, 150, raycastTarget=False)]),
            button(
                "Watch",
                (0, -135),
                "btn_video",
                (300, 100),
                "   WATCH",
                [show_video],
                hint_of="./MoreTime/Card/Watch",
                label_size=38,
            ),
            button("NoThanks", (0, -240), "btn_red", (250, 76), "NO THANKS", [], label_size=30),
        ],
        620,
    )
    for o in more["children"][1]["children"]:
        if o["name"] == "Title":
            o["position"] = [0, 255]
        if o["name"] == "Body":
            o["position"] = [0, -5]
        if o["name"] == "Body2":
            o["position"] = [0, -50]
    return [up, boost, none, more]


def build():
    services = obj(
        "Services",
        None,
        [
            comp(
                "watchVideoButtonHolder",
                {
                    "watchVideoBoosterButton": "./BoosterPanel/Card/Watch",
                    "watchVideoBoosterPanel": "./BoosterPanel",
                    "watchVideoUpgradeButton": "./UpgradePanel/Card/Watch",
                    "watchVideoUpgradePanel": "./UpgradePanel",
                    "noRewardedPanel": "./NoVideoPanel",
                },
            ),
            comp("RewardedVideoManger", {"watchVideoButton": "./MoreTime/Card/Watch"}),
            comp("Video", {"watchVideo": "./MoreTime/Card/Watch"}),
        ],
    )
    # Under the level HUD's windows (its canvas is at 40), unlike the panels of this prefab.
    under_hud = comp("Canvas", {"sortingOrder": 35})
    top = [
        obj(
            "BackButton",
            (-305, 475),
            [
                comp("Anchor", {"edge": "top"}),
                under_hud,
                img("btn_back", 96, 96),
                comp("Button", {"onClick": [call(SCR, "NoseSurgery", "LevelBack")]}),
            ],
        ),
        obj(
            "BoosterButton",
            (-195, 475),
            [
                comp("Anchor", {"edge": "top"}),
                under_hud,
                img("menu_booster", 96, 96),
                comp("Button", {"onClick": [call(SCR, "NoseSurgery", "boosterWatchVideoButton")]}),
            ],
        ),
        # What the lightning is, and that the operation needs none of it.
        obj(
            "BoosterTag",
            (-86, 475),  # clear of the foot on a 16:9 screen
            [comp("Anchor", {"edge": "top"}), under_hud, img("menu_booster_tag", 140, 84, raycastTarget=False)],
            [
                obj("Label", (7, 15), [text("BOOST", 26, 112, 34, "#5a189a")]),
                obj("Optional", (7, -17), [text("optional", 24, 112, 32, "#6c757d")]),
            ],
        ),
    ]
    # Lock icons the nose screens have no tool for (UiHandler's list is seven long).
    locks = obj(
        "Locks", None, None, [obj("BoneCutter", None, None, active=False), obj("Trimmer", None, None, active=False)]
    )
    # The back key over an offer closes it as its own control would (the level HUD asks this table).
    pop_ups = obj(
        "PopUps",
        None,
        [
            comp(
                "BackKey",
                {
                    "watchBackKey": False,
                    "panels": ["./UpgradePanel", "./BoosterPanel", "./NoVideoPanel", "./MoreTime"],
                    "controls": [
                        "./UpgradePanel/Card/NoThanks",
                        "./BoosterPanel/Card/NoThanks",
                        "./NoVideoPanel/Card/Ok",
                        "./MoreTime/Card/NoThanks",
                    ],
                },
            )
        ],
    )
    return obj(
        "SurgeryMenus",
        None,
        [comp("Canvas", {"sortingOrder": 45})],
        [services, locks, pop_ups] + top + [report()] + offers() + [quit_pop_up(), rate_pop_up()],
    )


HEAD = (
    written_by("tools/theatre/surgery_menus.py")
    + """// What sits around the nose, foot and hand operating screens: the back and booster buttons, the
// report, the watch-video, no-video and more-time panels, and the quit (19) and rate (21) pop-ups
// of the menu stack. A scene adopts it with one root instance
// {"prefab": "surgery_menus", "name": "SurgeryMenus"}, lists "SurgeryMenus/QuitPopUp" and
// "SurgeryMenus/RateUs" in its MenuManager's menus, has its operating screen at
// Canvas/NoseSurgery, its MenuManager on "Managers" and the level HUD at "LevelHud", and binds the
// more-time panel's watch and no-thanks controls to its surgery handler in the overrides.
"""
)


def dump(p):
    return HEAD + json.dumps(p, indent=1) + "\n"


if __name__ == "__main__":
    open(sys.argv[1], "w").write(dump(build()))
