#!/usr/bin/env python3
# Writes assets/prefabs/hub_nose_surgery.json: the hub's operating room. The nose scene's operating
# screen (NoseSurgery, 11) and bone zoom (NoseSurgeryZoom, 12) from tools/theatre/nose_scene.py,
# with the four patients' pictures and a card for the age, the quit (19) and rate (21) pop-ups of
# tools/theatre/surgery_menus.py, and the hub's own report and back button; no countdown.
# Usage: tools/hub/nose_room.py assets/prefabs/hub_nose_surgery.json
import json, os, re, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "theatre"))
from scene_build import written_by
import nose_scene as ns
import surgery_menus as sm

ROOM = "."  # the prefab's root: paths inside are relative to it


def place_nose_scene():
    # The nose scene's paths, rooted at the room instead of its canvas.
    ns.C = ROOM
    ns.SCR = f"{ROOM}/NoseSurgery"
    ns.FACE, ns.TRAY, ns.STEPS = f"{ns.SCR}/Patient", f"{ns.SCR}/Tray", f"{ns.SCR}/Steps"
    ns.T1, ns.T2 = f"{ns.TRAY}/Slot1", f"{ns.TRAY}/Slot2"
    ns.HIT, ns.HAND, ns.CLEAN = f"{ns.SCR}/noseHit", f"{ns.SCR}/pointedHand", f"{ns.SCR}/Cleaning"
    ns.NS = (ns.SCR, "NoseSurgery")
    ns.ZOOM = f"{ROOM}/NoseSurgeryZoom"
    ns.ZTRAY, ns.ZSLOT = f"{ns.ZOOM}/Tray", f"{ns.ZOOM}/Tray/Slot"
    ns.ZHAND = f"{ns.ZTRAY}/pointerHand"
    sm.SCR, sm.MENUS = ns.SCR, "Managers"


PATIENTS = [  # "SelectedPatient" 1 to 4 is patient 0 to 3
    ("hub_nose_face_0", "hub_nose_face_0_blink", "patient_head_0"),
    ("nose_face_1", "nose_face_1_blink", "patient_head_1"),
    ("hub_nose_face_2", "hub_nose_face_2_blink", "patient_head_2"),
    ("hub_nose_face_3", "hub_nose_face_3_blink", "patient_head_3"),
]


def operating_screen():
    scr = ns.screen()
    # no countdown in the hub: the nose scene's first-run trigger starts its handler's timer
    scr["components"] = [c for c in scr["components"] if c["type"] != "TriggerEvents"]
    f = scr["components"][0]["fields"]
    for n, (main, blink, second) in zip(["One", "Two", "Three", "Four"], PATIENTS):
        f[f"character{n}foot"] = main
        f[f"character{n}"] = second
        f[{"One": "OneEyeBlink", "Two": "twoEyeBlink", "Three": "threeEyeBlink", "Four": "fourEyeBlink"}[n]] = blink
    me = ns.SCR
    f.update(
        {
            "Chearacter2": f"{me}/Card/Portrait",
            "age": f"{me}/Card/Age",
            "report": f"{me}/Report",
            "backButton": f"{me}/BackButton",
            "Status": f"{me}/Report/Card/Status",
            "ages": ["23", "25", "32", "34"],
        }
    )
    f.pop("patientName", None)  # the hub's card shows the age only
    card = ns.obj(
        "Card",
        (200, 585),
        [ns.comp("Anchor", {"edge": "top"}), ns.img("panel", 280, 84, raycastTarget=False)],
        [
            ns.obj("Portrait", (-90, 0), [ns.img("patient_head_1", 66, 60, raycastTarget=False)]),
            ns.obj("AgeCaption", (5, 0), [ns.text("AGE", 26, 90, 40, "#457b9d")]),
            ns.obj("Age", (85, 0), [ns.text("27", 30, 60, 40, "#e63946")]),
        ],
    )
    back = ns.obj(
        "BackButton",
        (-305, 585),
        [
            ns.comp("Anchor", {"edge": "top"}),
            ns.img("btn_back", 96, 96),
            ns.comp("Button", {"onClick": [ns.ns("LevelBack")]}),
        ],
    )
    scr["children"] += [card, back, report()]
    return scr


def report():
    me = f"{ns.SCR}/Report"
    c = sm.card(
        "SURGERY REPORT",
        [],
        [
            ns.obj("Icon", (0, 115), [ns.img("menu_report", 96, 120, raycastTarget=False)]),
            ns.obj("Status", (0, 10), [ns.text("The operation was stopped.", 32, 540, 50, sm.INK)]),
            ns.obj("Advice", (0, -40), [ns.text("Back to the clinic map.", 30, 540, 46, sm.INK)]),
            sm.button(
                "Map",
                (0, -165),
                "btn_green",
                (300, 100),
                "MAP",
                [ns.call(ROOM, "HubOperatingRoom", "BackToMap")],
                hint_of=f"{me}/Card/Map",
                pulse=True,
            ),
        ],
        560,
    )
    return ns.obj(
        "Report", None, [ns.comp("ActiveToggle"), ns.comp("Canvas", {"sortingOrder": 5})], [sm.veil(), c], active=False
    )


def build():
    place_nose_scene()
    quit_ = sm.quit_pop_up()
    # stop: the screen under the pop-up ends as it should (the nose screen's report, else the map)
    yes = next(b for b in quit_["children"][1]["children"] if b["name"] == "Yes")
    calls = yes["components"][1]["fields"]["onClick"]
    calls[2] = ns.call(ROOM, "HubOperatingRoom", "StopOperation")
    quit_["components"].append(ns.comp("Canvas", {"sortingOrder": 10}))
    rate = sm.rate_pop_up()
    rate["components"].append(ns.comp("Canvas", {"sortingOrder": 10}))
    return ns.obj("OperatingRoom", None, [ns.comp("HubOperatingRoom")], [operating_screen(), ns.zoom(), quit_, rate])


HEAD = (
    written_by("tools/hub/nose_room.py")
    + "// The hub's operating room, adopted by assets/scenes/Hub.json: the operating screen (NoseSurgery, 11)\n"
    '// for the patient of "SelectedPatient" (1 to 4: patients 0 to 3\'s pictures and age), its bone zoom\n'
    "// (12), the quit (19) and rate (21) pop-ups and a report that leads back to the map; its end stores\n"
    '// "levelTwo". The room is one piece so that a fresh copy can replace it for the next patient.\n'
)


def dump(room):
    raw = json.dumps(room, indent=1)
    raw = re.sub(
        r'^(\s*)"//": "(.*)",$', lambda m: m.group(1) + "// " + json.loads('"' + m.group(2) + '"'), raw, flags=re.M
    )
    return HEAD + raw + "\n"


if __name__ == "__main__":
    open(sys.argv[1], "w").write(dump(build()))
