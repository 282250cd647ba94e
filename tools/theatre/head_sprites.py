# The head operating screen's patient pictures for patients 1 to 3, S by name (tools/sprite_block.py
# puts them into assets/sprites.json): patient 0's hand-drawn views of the head, its shaved scalp,
# hair band, cut strip and graft hair (tools/art/drawn_sprites.json) in each patient's skin and
# hair, named with the patient's number ("head_patient_back_2"); and the donor area marked on the hair.
import json, os

DRAWN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art", "drawn_sprites.json")
VIEWS = [
    "head_patient_back",
    "head_patient_side",
    "head_scalp_shaved",
    "head_hair_band",
    "head_cut_strip",
    "head_graft_hair",
]
# The four patients (as their head pictures patient_head_0 to 3): skin, shade, light, hair.
PATIENTS = {
    1: ("#d9a066", "#b98148", "#e8bd8c", "#3a3a3a"),
    2: ("#f9d5bb", "#e2b293", "#fce6d6", "#f4c430"),
    3: ("#a0673f", "#7f4d2c", "#b98359", "#4a2e20"),
}


def toned(colour, factor):
    rgb = [int(colour[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % max(0, min(255, round(c * factor))) for c in rgb)


def palette(skin, shade, light, hair):
    # patient 0's colours in the drawn views, darkest hair first, and what they become
    return {
        "#f6cfa9": skin,
        "#f3c9a8": skin,
        "#e3b48c": shade,
        "#eec1a0": shade,
        "#fbe3cc": light,
        "#fbe0c8": light,
        "#2a170b": toned(hair, 0.55),
        "#3a2112": toned(hair, 0.75),
        "#4a2c1a": hair,
        "#6b4128": toned(hair, 1.3),
        "#7a5a45": toned(hair, 1.45),
    }


def recoloured(sprite, mapping):
    shapes = [dict(s, c=mapping.get(s.get("c"), s.get("c"))) for s in sprite["shapes"]]
    return {"size": sprite["size"], "shapes": shapes}


drawn = json.load(open(DRAWN))["sprites"]
S = {}
for n, colours in PATIENTS.items():
    for view in VIEWS:
        S[f"{view}_{n}"] = recoloured(drawn[view], palette(*colours))


def donor_area():
    # The donor area the marker's line runs along on the back of the head: a dashed band.
    shapes, u = [], 0.02
    while u < 0.98 - 0.001:
        e = min(u + 0.07, 0.98)
        for v in (0.12, 0.88):
            shapes.append({"line": [round(u, 3), v, round(e, 3), v, 0.1], "c": "#e9f5ff", "round": True})
        u += 0.12
    for x in (0.02, 0.98):
        shapes.append({"line": [x, 0.12, x, 0.88, 0.1], "c": "#e9f5ff", "round": True})
    return {"size": [270, 48], "shapes": shapes}


S["head_donor_area"] = donor_area()
