# The mini games' and the lips and hair-sampling screens' sprites (S, by name: "mg_*", "mt_*",
# "lips_*", "hs_*"), which tools/sprite_block.py writes into assets/sprites.json.

# The sorting game's four kinds: name on the box, crate colours (dark, light), the item's picture.
KINDS = [
    ("SYRINGES", "#1d4e89", "#4a90d9", "tool_syringe", [0.36, 0.1, 0.28, 0.8], "#dbeafe"),
    ("MEDICINE", "#b35c00", "#f39c34", "iodine_bottle", [0.24, 0.12, 0.52, 0.76], "#ffedd5"),
    ("BANDAGES", "#2e7d32", "#66bb6a", "foot_bandage_roll_1", [0.14, 0.2, 0.72, 0.6], "#dcfce7"),
    ("ICE PACKS", "#5b2a86", "#9b6fd1", "tool_icebag", [0.12, 0.18, 0.76, 0.64], "#ede9fe"),
]


def item(k):
    _, dark, light, pic, box, _ = KINDS[k]
    return {
        "size": [110, 110],
        "shapes": [
            {"ellipse": [0.5, 0.53, 0.47], "c": "#0003"},
            {"ellipse": [0.5, 0.5, 0.47], "c": dark},
            {"ellipse": [0.5, 0.5, 0.41], "c": "#fff"},
            {"sprite": pic, "at": box},
        ],
    }


def box(k, decor=False):
    name, dark, light, pic, _, _ = KINDS[k]
    return {
        "size": [200, 170],
        "shapes": [
            {"roundrect": [0.02, 0.1, 0.96, 0.88, 0.08], "c": dark},
            {"roundrect": [0.05, 0.14, 0.9, 0.8, 0.06], "c": light},
            {"rect": [0.02, 0.1, 0.96, 0.12], "c": dark},
            {"roundrect": [0.0, 0.04, 1.0, 0.14, 0.3], "c": dark},
            {"roundrect": [0.2, 0.32, 0.6, 0.44, 0.1], "c": "#fff"},
            {"sprite": "mg_item_%d" % (k + 1), "at": [0.35, 0.33, 0.3, 0.42]},
            {"line": [0.1, 0.3, 0.1, 0.88, 0.02], "c": "#0002"},
            {"line": [0.9, 0.3, 0.9, 0.88, 0.02], "c": "#0002"},
        ],
        "labels": [{"text": name, "at": [0.5, 0.86], "size": 0.145, "c": "#fff", **({"decor": True} if decor else {})}],
    }


def background():
    shapes = [{"rect": [0, 0, 1, 1], "c": "#e8f1f2"}]
    for y in (0.371, 0.723):
        shapes += [{"rect": [0, y, 0.27, 0.018], "c": "#b0c4c8"}, {"rect": [0.73, y, 0.27, 0.018], "c": "#b0c4c8"}]
    shapes += [
        {"rect": [0.29, 0, 0.42, 1], "c": "#d3e2e5"},
        {"rect": [0.285, 0, 0.012, 1], "c": "#9fb7bc"},
        {"rect": [0.703, 0, 0.012, 1], "c": "#9fb7bc"},
    ]
    for i in range(8):
        y = 0.05 + i * 0.11
        shapes.append({"polygon": [0.5, y + 0.04, 0.47, y, 0.53, y], "c": "#b8ccd0"})
    return {"size": [720, 1280], "shapes": shapes}


def panel(shapes, text, colour="#fff8e7", extra=()):
    return {
        "size": [320, 190],
        "shapes": [{"rect": [0, 0, 1, 1], "c": "#1d3557"}, {"rect": [0.02, 0.03, 0.96, 0.94], "c": colour}] + shapes,
        "labels": [{"text": text, "at": [0.5, 0.88], "size": 0.14, "c": "#1d3557"}] + list(extra),
    }


def comic():
    bubble = lambda x, y, w, h: {"roundrect": [x, y, w, h, 0.3], "c": "#fff"}
    p = {}
    p["mg_comic_1"] = panel(
        [{"rect": [0.02, 0.55, 0.96, 0.25], "c": "#9aa5a8"}, {"sprite": "ambulance", "at": [0.15, 0.1, 0.7, 0.62]}],
        "Delivery day!",
        "#cfe8ff",
    )
    p["mg_comic_2"] = panel(
        [
            {"sprite": "nurse", "at": [0.08, 0.08, 0.3, 0.7]},
            {"roundrect": [0.45, 0.3, 0.45, 0.42, 0.1], "c": "#b07d4f"},
            {"rect": [0.45, 0.44, 0.45, 0.05], "c": "#7f4f24"},
        ],
        "Supplies came in",
    )
    p["mg_comic_3"] = panel(
        [
            {"sprite": "mg_item_1", "at": [0.12, 0.3, 0.22, 0.37]},
            {"sprite": "mg_item_3", "at": [0.3, 0.12, 0.22, 0.37]},
            {"sprite": "mg_item_2", "at": [0.5, 0.32, 0.22, 0.37]},
            {"sprite": "mg_item_4", "at": [0.66, 0.1, 0.22, 0.37]},
        ],
        "All mixed up!",
    )
    p["mg_comic_4"] = panel(
        [{"sprite": "doctor", "at": [0.1, 0.05, 0.2, 0.75]}, bubble(0.36, 0.18, 0.58, 0.4)],
        "Help me sort!",
        extra=[{"text": "So many!", "at": [0.65, 0.38], "size": 0.14, "c": "#e63946"}],
    )
    for k in range(4):
        name, dark, light, _, _, pale = KINDS[k]
        p["mg_comic_%d" % (5 + k)] = panel(
            [
                {"sprite": "mg_item_%d" % (k + 1), "at": [0.08, 0.14, 0.28, 0.47]},
                {"line": [0.4, 0.4, 0.55, 0.4, 0.035], "c": dark, "round": True},
                {"polygon": [0.6, 0.4, 0.54, 0.3, 0.54, 0.5], "c": dark},
                {"sprite": "mg_box_%d_drawn" % (k + 1), "at": [0.62, 0.1, 0.32, 0.57]},
            ],
            name.capitalize() + " here",
            pale,
        )
    p["mg_comic_9"] = panel(
        [
            {"sprite": "heart", "at": [0.16, 0.22, 0.2, 0.3]},
            {"sprite": "heart", "at": [0.4, 0.22, 0.2, 0.3]},
            {"sprite": "hud_heart_broken", "at": [0.64, 0.22, 0.2, 0.3]},
        ],
        "3 misses and it ends",
    )
    p["mg_comic_10"] = panel(
        [
            {"sprite": "mg_item_2", "at": [0.1, 0.08, 0.22, 0.37]},
            {"sprite": "guide_hand", "at": [0.2, 0.22, 0.18, 0.4]},
            {"line": [0.36, 0.3, 0.58, 0.3, 0.03], "c": "#e63946", "round": True},
            {"polygon": [0.64, 0.3, 0.57, 0.2, 0.57, 0.4], "c": "#e63946"},
            {"sprite": "mg_box_2_drawn", "at": [0.66, 0.06, 0.3, 0.54]},
        ],
        "Drag each to its box!",
    )
    return p


def comic_page():
    return {
        "size": [680, 1040],
        "shapes": [
            {"roundrect": [0, 0, 1, 1, 0.03], "c": "#1d3557"},
            {"roundrect": [0.01, 0.006, 0.98, 0.988, 0.03], "c": "#fefae0"},
        ],
    }


# ---- the matching game ----------------------------------------------------------------------


def board():
    shapes = [
        {"roundrect": [0, 0, 1, 1, 0.05], "c": "#6b4226"},
        {"roundrect": [0.02, 0.025, 0.96, 0.95, 0.04], "c": "#d9b38c"},
    ]
    for i in range(9):
        for j in range(7):
            shapes.append({"ellipse": [0.08 + i * 0.105, 0.1 + j * 0.135, 0.008], "c": "#b08660"})
    return {"size": [660, 560], "shapes": shapes}


def slot():
    return {
        "size": [150, 230],
        "shapes": [
            {"roundrect": [0, 0, 1, 1, 0.12], "c": "#fff"},
            {"roundrect": [0.04, 0.03, 0.92, 0.94, 0.1], "c": "#f1faee"},
            {"line": [0.1, 0.06, 0.9, 0.06, 0.9, 0.94, 0.1, 0.94, 0.1, 0.06, 0.02], "c": "#a8dadc"},
        ],
    }


def tool_tray():
    return {
        "size": [700, 300],
        "shapes": [
            {"roundrect": [0, 0.04, 1, 0.96, 0.08], "c": "#8d99ae"},
            {"roundrect": [0.015, 0.08, 0.97, 0.86, 0.07], "c": "#dee2e6"},
            {"roundrect": [0.03, 0.12, 0.94, 0.1, 0.3], "c": "#fff6"},
        ],
    }


# ---- the lips screen ------------------------------------------------------------------------

SKIN, SKIN_DARK = "#f2c6a0", "#d99a73"


def lips_face():
    return {
        "size": [600, 720],
        "shapes": [
            {"rect": [0, 0, 1, 1], "c": "#cde8e4"},
            {"ellipse": [0.5, 0.42, 0.46, 0.6], "c": SKIN_DARK},
            {"ellipse": [0.5, 0.42, 0.44, 0.58], "c": SKIN},
            {"ellipse": [0.5, 0.22, 0.1, 0.07], "c": SKIN_DARK},
            {"ellipse": [0.43, 0.25, 0.035, 0.025], "c": "#8a5a44"},
            {"ellipse": [0.57, 0.25, 0.035, 0.025], "c": "#8a5a44"},
            {"ellipse": [0.5, 0.21, 0.08, 0.06], "c": SKIN},
            {"ellipse": [0.2, 0.16, 0.09, 0.05], "c": "#f7d9bf"},
            {"ellipse": [0.8, 0.16, 0.09, 0.05], "c": "#f7d9bf"},
            {"line": [0.24, 0.045, 0.31, 0.06, 0.38, 0.045, 0.012], "c": "#5c3d2e", "round": True},
            {"line": [0.62, 0.045, 0.69, 0.06, 0.76, 0.045, 0.012], "c": "#5c3d2e", "round": True},
            {"ellipse": [0.5, 0.88, 0.2, 0.08], "c": "#e8b48f"},
        ],
    }


def lips(full):
    # Upper lip (two bows) and lower lip; full: the filled, plumper shape.
    g = 0.04 if full else 0.0
    top, mid, low = ("#c9184a", "#a4133c", "#ff4d6d") if full else ("#c98a86", "#a86b68", "#d9a3a0")
    return {
        "size": [360, 200],
        "shapes": [
            {"ellipse": [0.31, 0.4, 0.2 + g, 0.14 + g], "c": top},
            {"ellipse": [0.69, 0.4, 0.2 + g, 0.14 + g], "c": top},
            {"ellipse": [0.5, 0.47, 0.42 + g, 0.08 + g / 2], "c": top},
            {"ellipse": [0.5, 0.64, 0.4 + g, 0.2 + g], "c": low},
            {"rect": [0.1 - g, 0.5, 0.8 + 2 * g, 0.025], "c": mid},
            {"ellipse": [0.42, 0.7, 0.08, 0.04], "c": "#fff5"},
        ],
    }


def lips_point():
    return {
        "size": [70, 70],
        "shapes": [
            {"ellipse": [0.5, 0.5, 0.48], "c": "#fff"},
            {"ellipse": [0.5, 0.5, 0.38], "c": "#2a9d8f"},
            {"ellipse": [0.5, 0.5, 0.26], "c": "#fff"},
            {"ellipse": [0.5, 0.5, 0.12], "c": "#2a9d8f"},
        ],
    }


def lips_dots():
    shapes = []
    for x, y in ((0.278, 0.3), (0.722, 0.3), (0.306, 0.675), (0.694, 0.675)):
        shapes.append({"ellipse": [x, y, 0.045, 0.08], "c": "#1d3557"})
    return {"size": [360, 200], "shapes": shapes}


def towel():
    return {
        "size": [170, 120],
        "shapes": [
            {"roundrect": [0.02, 0.1, 0.96, 0.85, 0.15], "c": "#7fb8d6"},
            {"roundrect": [0.06, 0.16, 0.88, 0.72, 0.12], "c": "#bde0fe"},
            {"rect": [0.06, 0.34, 0.88, 0.06], "c": "#7fb8d6"},
            {"rect": [0.06, 0.62, 0.88, 0.06], "c": "#7fb8d6"},
        ],
    }


def sweat():
    return {
        "size": [120, 90],
        "shapes": [
            {"polygon": [0.25, 0.7, 0.25, 0.1, 0.38, 0.55, 0.35, 0.8, 0.15, 0.8, 0.12, 0.55], "c": "#48cae4"},
            {"ellipse": [0.25, 0.66, 0.12, 0.16], "c": "#48cae4"},
            {"ellipse": [0.7, 0.55, 0.1, 0.13], "c": "#48cae4"},
            {"ellipse": [0.22, 0.62, 0.04, 0.06], "c": "#fff9"},
        ],
    }


# ---- the hair-sampling screen ---------------------------------------------------------------


def machine():
    return {
        "size": [240, 300],
        "shapes": [
            {"roundrect": [0.04, 0.06, 0.92, 0.9, 0.08], "c": "#495057"},
            {"roundrect": [0.08, 0.1, 0.84, 0.82, 0.06], "c": "#adb5bd"},
            {"roundrect": [0.2, 0.02, 0.6, 0.12, 0.3], "c": "#343a40"},
            {"ellipse": [0.5, 0.08, 0.12, 0.04], "c": "#0b090a"},
            {"roundrect": [0.16, 0.2, 0.68, 0.36, 0.08], "c": "#1b263b"},
            {"roundrect": [0.19, 0.23, 0.62, 0.3, 0.06], "c": "#90e0ef66"},
            {"ellipse": [0.3, 0.75, 0.07], "c": "#2a9d8f"},
            {"ellipse": [0.5, 0.75, 0.07], "c": "#e9c46a"},
            {"ellipse": [0.7, 0.75, 0.07], "c": "#e63946"},
            {"rect": [0.12, 0.94, 0.2, 0.05], "c": "#343a40"},
            {"rect": [0.68, 0.94, 0.2, 0.05], "c": "#343a40"},
        ],
    }


def level_bar():
    return {
        "size": [180, 30],
        "shapes": [
            {"roundrect": [0, 0, 1, 1, 0.5], "c": "#52b788"},
            {"roundrect": [0.03, 0.1, 0.94, 0.3, 0.5], "c": "#fff6"},
        ],
    }


def sample():
    return {
        "size": [64, 64],
        "shapes": [
            {"line": [0.35, 0.6, 0.25, 0.08, 0.05], "c": "#3b2416", "round": True},
            {"line": [0.5, 0.6, 0.5, 0.04, 0.05], "c": "#3b2416", "round": True},
            {"line": [0.65, 0.6, 0.76, 0.1, 0.05], "c": "#3b2416", "round": True},
            {"ellipse": [0.5, 0.72, 0.26, 0.2], "c": SKIN_DARK},
            {"ellipse": [0.5, 0.7, 0.2, 0.14], "c": "#f5b7a1"},
        ],
    }


def donor():
    shapes = [{"roundrect": [0, 0, 1, 1, 0.5], "c": "#ffffff33"}]
    for i in range(11):
        x = 0.05 + i * 0.09
        shapes.append({"line": [x, 0.5, x + 0.045, 0.5, 0.1], "c": "#1d3557", "round": True})
    return {"size": [280, 60], "shapes": shapes}


def sheet():
    sprites = {}
    for k in range(4):
        sprites["mg_item_%d" % (k + 1)] = item(k)
    for k in range(4):
        sprites["mg_box_%d" % (k + 1)] = box(k)
        # the box as drawn in the comic panels: its name is part of the picture there
        sprites["mg_box_%d_drawn" % (k + 1)] = box(k, decor=True)
    sprites["mg_bg"] = background()
    sprites["mg_comic_page"] = comic_page()
    sprites.update(comic())
    sprites["mt_board"] = board()
    sprites["mt_slot"] = slot()
    sprites["mt_tray"] = tool_tray()
    sprites["lips_face"] = lips_face()
    sprites["lips_thin"] = lips(False)
    sprites["lips_full"] = lips(True)
    sprites["lips_point"] = lips_point()
    sprites["lips_dots"] = lips_dots()
    sprites["lips_towel"] = towel()
    sprites["lips_sweat"] = sweat()
    sprites["hs_machine"] = machine()
    sprites["hs_level"] = level_bar()
    sprites["hs_sample"] = sample()
    sprites["hs_donor"] = donor()
    return sprites


S = sheet()
