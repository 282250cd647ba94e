# The hand operating screen's sprites, S by name (tools/sprite_block.py puts them into
# assets/sprites.json): the hand close-up, its cuts and incision, the hand bone of the zoom, the
# bandage roll, the four bands and the wrapped hand.

INK = "#2b2d42"
# The four patients' skins (as their head pictures patient_head_0 to 3): skin, shade, light.
SKINS = {
    0: ("#f6cfa9", "#dcae86", "#fbe3cc"),
    1: ("#d9a066", "#b98148", "#e8bd8c"),
    2: ("#f9d5bb", "#e2b293", "#fce6d6"),
    3: ("#a0673f", "#7f4d2c", "#b98359"),
}
SKIN, SKIN_D, SKIN_L = SKINS[3]
NAIL = "#f4cfc4"
GOWN = "#8ecae6"
GAUZE = "#fdfcf5"
GAUZE_D = "#d9d4c3"

# Fingers of the close-up (u left, v top, width, bottom), in the sprite's unit square.
FINGERS = [(0.245, 0.15, 0.11, 0.56), (0.368, 0.07, 0.112, 0.56), (0.493, 0.11, 0.11, 0.56), (0.615, 0.23, 0.098, 0.58)]


def outlined_round(x, y, w, h, r, fill, edge=0.012):
    return [
        {
            "roundrect": [round(x - edge, 3), round(y - edge, 3), round(w + 2 * edge, 3), round(h + 2 * edge, 3), r],
            "c": INK,
        },
        {"roundrect": [x, y, w, h, r], "c": fill},
    ]


PALM = [
    (0.25, 0.46),
    (0.3, 0.435),
    (0.7, 0.435),
    (0.74, 0.46),
    (0.745, 0.6),
    (0.72, 0.74),
    (0.66, 0.83),
    (0.6, 0.86),
    (0.4, 0.86),
    (0.33, 0.82),
    (0.27, 0.72),
    (0.24, 0.6),
]


def flat(points):
    return [round(c, 3) for p in points for c in p]


def grown(points, by):
    # the outline: each corner pushed away from the centre
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    out = []
    for x, y in points:
        dx, dy = x - cx, y - cy
        d = (dx * dx + dy * dy) ** 0.5
        out.append((x + dx / d * by, y + dy / d * by))
    return flat(out)


def hand_shapes(wrapped=False, skins=None):
    SKIN, SKIN_D, SKIN_L = skins or SKINS[3]
    sh = []
    # gown sleeve and wrist
    sh += outlined_round(0.27, 0.9, 0.46, 0.12, 0.2, GOWN)
    sh += [{"line": [0.3, 0.93, 0.7, 0.93, 0.01], "c": "#219ebc"}]
    sh += outlined_round(0.33, 0.74, 0.34, 0.19, 0.15, SKIN)
    # thumb: a thick stroke from the palm out to the left, its nail at the tip
    sh += [
        {"line": [0.31, 0.76, 0.2, 0.62, 0.12, 0.5, 0.205], "c": INK, "round": True},
        {"line": [0.31, 0.76, 0.2, 0.62, 0.12, 0.5, 0.17], "c": SKIN, "round": True},
        {"ellipse": [0.118, 0.488, 0.04, 0.035], "c": INK},
        {"ellipse": [0.118, 0.488, 0.03, 0.026], "c": NAIL},
    ]
    # fingers with nails and knuckle creases
    for x, y, w, b in FINGERS:
        sh += outlined_round(x, y, w, b - y, 0.5, SKIN)
    for x, y, w, b in FINGERS:
        sh += [
            {"roundrect": [round(x + 0.018, 3), round(y + 0.012, 3), round(w - 0.036, 3), 0.065, 0.45], "c": INK},
            {"roundrect": [round(x + 0.024, 3), round(y + 0.017, 3), round(w - 0.048, 3), 0.055, 0.45], "c": NAIL},
            {
                "line": [
                    round(x + 0.025, 3),
                    round(y + (b - y) * 0.45, 3),
                    round(x + w - 0.025, 3),
                    round(y + (b - y) * 0.45, 3),
                    0.008,
                ],
                "c": SKIN_D,
                "round": True,
            },
            {
                "line": [
                    round(x + 0.025, 3),
                    round(y + (b - y) * 0.7, 3),
                    round(x + w - 0.025, 3),
                    round(y + (b - y) * 0.7, 3),
                    0.008,
                ],
                "c": SKIN_D,
                "round": True,
            },
        ]
    # palm over the finger roots: broad under the knuckles, narrowing to the wrist
    sh += [{"polygon": grown(PALM, 0.016), "c": INK}, {"polygon": flat(PALM), "c": SKIN}]
    sh += [
        {"ellipse": [0.5, 0.52, 0.2, 0.05], "c": SKIN_L},
        {"line": [0.28, 0.56, 0.45, 0.54, 0.68, 0.5, 0.011], "c": SKIN_D, "round": True},
        {"line": [0.3, 0.63, 0.45, 0.62, 0.62, 0.66, 0.011], "c": SKIN_D, "round": True},
        {"line": [0.32, 0.57, 0.36, 0.7, 0.42, 0.8, 0.011], "c": SKIN_D, "round": True},
        # the thumb's root runs into the palm without an edge
        {"line": [0.33, 0.77, 0.25, 0.66, 0.16], "c": SKIN, "round": True},
        {"line": [0.3, 0.66, 0.33, 0.76, 0.011], "c": SKIN_D, "round": True},
    ]
    if wrapped:
        sh += wrap_shapes()
    return sh


# The bands over the hand, bottom (wrist) first: (u left, v top, width, height).
BANDS = [(0.32, 0.78, 0.36, 0.13), (0.225, 0.665, 0.51, 0.13), (0.225, 0.55, 0.51, 0.13), (0.225, 0.435, 0.51, 0.13)]


def gauze(x, y, w, h):
    sh = outlined_round(x, y, w, h, 0.3, GAUZE, 0.008)
    for i in range(1, 5):
        u = x + w * i / 5
        sh.append(
            {
                "line": [round(u - 0.03, 3), round(y + h * 0.1, 3), round(u + 0.03, 3), round(y + h * 0.9, 3), 0.006],
                "c": GAUZE_D,
                "round": True,
            }
        )
    return sh


def wrap_shapes():
    sh = []
    for x, y, w, h in BANDS:
        sh += gauze(x, y, w, h)
    return sh


S = {}
for n, (skin, shade, light) in SKINS.items():
    S[f"hand_closeup_{n}"] = {"size": [600, 720], "shapes": hand_shapes(skins=(skin, shade, light))}
    # Closed eyelids over patient n's portrait (the same frame as patient_head_n).
    S[f"hand_patient_blink_{n}"] = {
        "size": [234, 211],
        "shapes": [
            {"ellipse": [0.38, 0.542, 0.05, 0.07], "c": skin},
            {"line": [0.34, 0.55, 0.38, 0.58, 0.42, 0.55, 0.02], "c": INK, "round": True},
            {"ellipse": [0.62, 0.542, 0.05, 0.07], "c": skin},
            {"line": [0.58, 0.55, 0.62, 0.58, 0.66, 0.55, 0.02], "c": INK, "round": True},
        ],
    }
S["hand_face_frame"] = {
    "size": [166, 151],
    "shapes": [
        {"roundrect": [0, 0, 1, 1, 0.2], "c": INK},
        {"roundrect": [0.03, 0.03, 0.94, 0.94, 0.18], "c": "#fefae0"},
        {"roundrect": [0.03, 0.7, 0.94, 0.27, 0.18], "c": "#e9f5fb"},
    ],
}
S["hand_cut"] = {
    "size": [56, 30],
    "shapes": [
        {"line": [0.1, 0.65, 0.38, 0.35, 0.62, 0.62, 0.9, 0.32, 0.3], "c": "#9d0208aa", "round": True},
        {"line": [0.1, 0.65, 0.38, 0.35, 0.62, 0.62, 0.9, 0.32, 0.13], "c": "#d00000", "round": True},
    ],
}
S["hand_marker_dots"] = {
    "size": [24, 150],
    "shapes": [{"ellipse": [0.5, 0.06 + i * 0.125, 0.3], "c": "#3a0ca3"} for i in range(8)],
}
S["hand_incision"] = {
    "size": [20, 100],
    "shapes": [
        {"line": [0.5, 0.04, 0.5, 0.96, 0.5], "c": "#6a040f", "round": True},
        {"line": [0.5, 0.08, 0.5, 0.92, 0.25], "c": "#e5383b", "round": True},
    ],
}
S["hand_incision_open"] = {
    "size": [60, 120],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.42, 0.48], "c": "#6a040f"},
        {"ellipse": [0.5, 0.5, 0.32, 0.42], "c": "#d00000"},
        {"ellipse": [0.5, 0.5, 0.14, 0.3], "c": "#f1e3c8"},
        {"line": [0.5, 0.28, 0.5, 0.72, 0.08], "c": "#e9d8a6", "round": True},
    ],
}
S["hand_incision_zoomed"] = {
    "size": [60, 120],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.45, 0.48], "c": "#9d0208"},
        {"ellipse": [0.5, 0.5, 0.3, 0.4], "c": "#f1e3c8"},
        {"ellipse": [0.5, 0.5, 0.14, 0.12], "c": "#7f4f24"},
        {"ellipse": [0.5, 0.5, 0.2, 0.17], "c": "#caf0f8aa"},
    ],
}
S["hand_stitches"] = {
    "size": [40, 110],
    "shapes": [{"line": [0.5, 0.02, 0.5, 0.98, 0.08], "c": "#9d0208", "round": True}]
    + [
        {"line": [0.15, y, 0.85, y + 0.04, 0.07], "c": INK, "round": True}
        for y in (0.08, 0.22, 0.36, 0.5, 0.64, 0.78, 0.9)
    ],
}

# The zoom: a finger bone (metacarpal) with its knuckle head and base, a crack to mend.
BONE = "#f1e3c8"
BONE_D = "#d9c7a3"
S["hand_bone_zoom"] = {
    "size": [420, 260],
    "shapes": [
        {"roundrect": [0.16, 0.36, 0.68, 0.28, 0.5], "c": INK},
        {"ellipse": [0.84, 0.5, 0.13, 0.3], "c": INK},
        {"ellipse": [0.13, 0.5, 0.1, 0.25], "c": INK},
        {"polygon": [0.05, 0.3, 0.22, 0.36, 0.22, 0.64, 0.05, 0.7], "c": INK},
        {"ellipse": [0.84, 0.5, 0.115, 0.275], "c": BONE},
        {"ellipse": [0.13, 0.5, 0.085, 0.225], "c": BONE},
        {"polygon": [0.065, 0.33, 0.22, 0.385, 0.22, 0.615, 0.065, 0.67], "c": BONE},
        {"roundrect": [0.17, 0.385, 0.66, 0.23, 0.5], "c": BONE},
        {"ellipse": [0.87, 0.42, 0.04, 0.07], "c": "#ffffffaa"},
        {"line": [0.3, 0.44, 0.7, 0.44, 0.015], "c": BONE_D, "round": True},
        {"line": [0.47, 0.39, 0.5, 0.47, 0.48, 0.53, 0.52, 0.61, 0.02], "c": "#9c6644", "round": True},
    ],
}
S["hand_bone_hole"] = {
    "size": [90, 90],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.46], "c": "#7f4f24"},
        {"ellipse": [0.5, 0.5, 0.34], "c": "#3d1f0f"},
        {"ellipse": [0.42, 0.42, 0.1], "c": "#5c3317"},
    ],
}
S["hand_bone_glue"] = {
    "size": [120, 120],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.46], "c": "#bde0fecc"},
        {"ellipse": [0.5, 0.5, 0.3], "c": "#a2d2ffcc"},
        {"ellipse": [0.38, 0.36, 0.12], "c": "#ffffffaa"},
        {"ellipse": [0.68, 0.66, 0.07], "c": "#ffffff88"},
    ],
}

# The hand wrap: the roll, a band's place (dashed) and the band itself (filled in from the left),
# and the wrapped hand shown as the goal.
S["hand_bandage_roll"] = {
    "size": [150, 120],
    "shapes": [
        {"roundrect": [0.02, 0.58, 0.7, 0.3, 0.3], "c": INK},
        {"roundrect": [0.05, 0.62, 0.64, 0.22, 0.3], "c": GAUZE},
        {"line": [0.2, 0.64, 0.24, 0.82, 0.012], "c": GAUZE_D},
        {"line": [0.38, 0.64, 0.42, 0.82, 0.012], "c": GAUZE_D},
        {"ellipse": [0.62, 0.45, 0.37, 0.44], "c": INK},
        {"ellipse": [0.62, 0.45, 0.33, 0.4], "c": GAUZE},
        {"ellipse": [0.62, 0.45, 0.24, 0.29], "c": GAUZE_D},
        {"ellipse": [0.62, 0.45, 0.2, 0.25], "c": GAUZE},
        {"ellipse": [0.62, 0.45, 0.1, 0.12], "c": INK},
        {"ellipse": [0.62, 0.45, 0.07, 0.085], "c": "#adb5bd"},
    ],
}


def band(w, h):
    return {"size": [w, h], "shapes": gauze(0.01, 0.06, 0.98, 0.88)}


def band_place(w, h):
    sh = [{"roundrect": [0, 0, 1, 1, 0.3], "c": "#ffffff33"}]
    n = 10
    for i in range(n):
        a, b = i / n + 0.01, (i + 0.55) / n
        sh += [
            {"line": [round(a, 3), 0.04, round(b, 3), 0.04, 0.05], "c": "#ffffffcc"},
            {"line": [round(a, 3), 0.96, round(b, 3), 0.96, 0.05], "c": "#ffffffcc"},
        ]
    return {"size": [w, h], "shapes": sh}


S["hand_band"] = band(306, 94)
S["hand_band_wrist"] = band(216, 94)
S["hand_band_place"] = band_place(306, 94)
S["hand_band_wrist_place"] = band_place(216, 94)
S["hand_wrapped"] = {"size": [600, 720], "shapes": hand_shapes(wrapped=True)}
S["hand_goal_frame"] = {
    "size": [140, 176],
    "shapes": [
        {"roundrect": [0, 0, 1, 1, 0.15], "c": INK},
        {"roundrect": [0.03, 0.025, 0.94, 0.95, 0.14], "c": "#fefae0"},
        {"sprite": "hand_wrapped", "at": [0.1, 0.16, 0.8, 0.8]},
    ],
    "labels": [{"text": "GOAL", "at": [0.5, 0.085], "size": 0.137, "c": INK}],
}
