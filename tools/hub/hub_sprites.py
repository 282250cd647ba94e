#!/usr/bin/env python3
# Writes the hub screens' sprites into assets/sprites.json (entries named "hub_*").
# Usage: tools/hub/hub_sprites.py assets/sprites.json
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from sprite_block import write_block
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "theatre"))
import nose_sprites

INK = "#2b2d42"
SKIN = "#f1c27d"

# The four stations of the map, in the sprite's 0..1 space (y down); the scene puts the level
# areas at the same places of the 720 x 1280 frame.
STATIONS = [(0.264, 0.805), (0.736, 0.602), (0.264, 0.398), (0.736, 0.195)]

def map_bg():
    road = [0.5, 1.0, 0.4, 0.9]
    for x, y in STATIONS:
        road += [x, y]
    road += [0.5, 0.05]
    flat = []
    for x, y in zip(road[0::2], road[1::2]):
        flat += [x, y]
    shapes = [{"rect": [0, 0, 1, 1], "c": "#74c69d"},
              {"rect": [0, 0, 1, 0.08], "c": "#52b788"}]
    for x, y, r in [(0.12, 0.62, 0.05), (0.88, 0.35, 0.045), (0.1, 0.18, 0.04), (0.9, 0.82, 0.05), (0.55, 0.5, 0.03)]:
        shapes += [{"ellipse": [x, y + 0.01, r, r * 0.5], "c": "#2d6a4f55"},
                   {"ellipse": [x, y - 0.01, r * 0.8, r * 0.45], "c": "#40916c"}]
    shapes += [{"line": flat + [0.075], "c": "#b08968", "round": True},
               {"line": flat + [0.06], "c": "#e6ccb2", "round": True},
               {"line": flat + [0.008], "c": "#fff8", "round": True}]
    for x, y in STATIONS:
        shapes.append({"ellipse": [x, y, 0.16, 0.055], "c": "#ddb892"})
    return {"size": [720, 1280], "shapes": shapes}

def eyes_closed():
    # Closed eyelids over the lying patient's eyes (patient_head_1 turned on the pillow).
    return {"size": [120, 40], "shapes": [
        {"ellipse": [0.2, 0.5, 0.18, 0.45], "c": "#c68642"},
        {"line": [0.05, 0.5, 0.2, 0.75, 0.35, 0.5, 0.08], "c": INK, "round": True},
        {"ellipse": [0.8, 0.5, 0.18, 0.45], "c": "#c68642"},
        {"line": [0.65, 0.5, 0.8, 0.75, 0.95, 0.5, 0.08], "c": INK, "round": True}]}

def ribbon():
    # The "coming soon" ribbon over a level area whose screen is not in the hub yet.
    return {"size": [260, 64], "shapes": [
        {"polygon": [0, 0.15, 0.08, 0.5, 0, 0.85, 0.12, 0.85, 0.12, 0.15], "c": "#6d597a"},
        {"polygon": [1, 0.15, 0.92, 0.5, 1, 0.85, 0.88, 0.85, 0.88, 0.15], "c": "#6d597a"},
        {"roundrect": [0.06, 0.05, 0.88, 0.9, 0.2], "c": "#fff"},
        {"roundrect": [0.08, 0.11, 0.84, 0.78, 0.2], "c": "#b56576"}]}

def station_card():
    return {"size": [240, 200], "shapes": [
        {"roundrect": [0, 0, 1, 1, 0.12], "c": "#fff"},
        {"roundrect": [0.03, 0.03, 0.94, 0.94, 0.1], "c": "#1d3557"},
        {"roundrect": [0.05, 0.05, 0.9, 0.68, 0.08], "c": "#f1faee"}]}

# The other three patients' faces for the hub's operating screen, drawn from the nose patient's
# (patient 1): skin, hair and eye colours swapped; the two women wear their hair long.
LOOKS = {0: {"skin": "#f1c27d", "shade": "#d9a066", "hair": "#6f4e37", "iris": "#4a90d9", "long": False},
         2: {"skin": "#ffe0bd", "shade": "#f1c27d", "hair": "#f4c430", "iris": "#2e86ab", "long": True},
         3: {"skin": "#8d5524", "shade": "#70421b", "hair": "#1b1b1b", "iris": "#3b2414", "long": True}}

def recolour(shapes, look):
    swap = {nose_sprites.SKIN: look["skin"], nose_sprites.SKIN_D: look["shade"], "#6b4226": look["iris"],
            "#e0ad78": look["skin"], "#b07840": look["shade"]}
    out = []
    for sh in shapes:
        sh = dict(sh)
        if sh.get("c") in swap: sh["c"] = swap[sh["c"]]
        out.append(sh)
    return out

def face(i):
    look = LOOKS[i]
    shapes = recolour(nose_sprites.S["nose_face_1"]["shapes"], look)
    # the hair: the dark crown polygon of the nose patient's face, in this patient's colour
    for sh in shapes:
        if "polygon" in sh and sh["polygon"][:2] == [0.5, 0.16]: sh["c"] = look["hair"]
    if look["long"]:
        back = [{"ellipse": [0.12, 0.62, 0.12, 0.34], "c": look["hair"]}, {"ellipse": [0.88, 0.62, 0.12, 0.34], "c": look["hair"]}]
        shapes = back + shapes
        shapes.append({"polygon": [0.5, 0.2, 0.12, 0.4, 0.1, 0.2, 0.3, 0.04, 0.5, 0.0, 0.72, 0.04, 0.9, 0.2, 0.88, 0.4], "c": look["hair"]})
    return {"size": [600, 720], "shapes": shapes}

def blink(i):
    return {"size": [300, 60], "shapes": recolour(nose_sprites.S["nose_face_1_blink"]["shapes"], LOOKS[i])}

def sprites():
    faces = {}
    for i in LOOKS:
        faces[f"hub_nose_face_{i}"] = face(i)
        faces[f"hub_nose_face_{i}_blink"] = blink(i)
    return {**faces, "hub_map_bg": map_bg(), "hub_eyes_closed": eyes_closed(), "hub_ribbon": ribbon(),
            "hub_station": station_card()}

if __name__ == "__main__":
    write_block(sys.argv[1], sprites())
