# The foot operating screen's sprites, S by name: tools/sprite_block.py puts them into
# assets/sprites.json.

INK = "#2b2d42"
# The four patients' skins (as their head pictures patient_head_0 to 3).
SKINS = {0: ("#f6cfa9", "#dcae86"), 1: ("#d9a066", "#b98148"), 2: ("#f9d5bb", "#e2b293"), 3: ("#a0673f", "#7f4d2c")}
NAIL = "#f8e1e7"

S = {}


def foot(skin, shade):
    # The lower leg from the top edge, the ankle, the top of the foot and five toes with nails,
    # seen from above; outlines first, then the skin over them.
    leg = [0.31, 0.0, 0.69, 0.0, 0.71, 0.47, 0.29, 0.47]
    sole = [0.28, 0.46, 0.72, 0.46, 0.82, 0.66, 0.86, 0.8, 0.8, 0.86, 0.2, 0.86, 0.15, 0.8, 0.18, 0.66]
    toes = [
        (0.72, 0.86, 0.085, 0.07),
        (0.575, 0.875, 0.058, 0.055),
        (0.455, 0.875, 0.052, 0.05),
        (0.345, 0.865, 0.047, 0.046),
        (0.25, 0.845, 0.042, 0.042),
    ]
    wider = lambda pts, d: [round(0.5 + (v - 0.5) * (1 + d), 4) for v in pts]
    out = [
        {"polygon": [v if i % 2 else round(0.5 + (v - 0.5) * 1.04, 4) for i, v in enumerate(leg)], "c": INK},
        {"polygon": wider(sole, 0.025), "c": INK},
        {"ellipse": [0.5, 0.47, 0.25, 0.06], "c": INK},
    ]
    for x, y, rx, ry in toes:
        out.append({"ellipse": [x, y, rx + 0.012, ry + 0.009], "c": INK})
    out += [
        {"polygon": leg, "c": skin},
        {"ellipse": [0.5, 0.47, 0.238, 0.052], "c": skin},
        {"polygon": sole, "c": skin},
    ]
    for x, y, rx, ry in toes:
        out.append({"ellipse": [x, y, rx, ry], "c": skin})
    # ankle bones, tendons and the shin's shading
    out += [
        {"ellipse": [0.3, 0.45, 0.045, 0.03], "c": shade},
        {"ellipse": [0.7, 0.44, 0.045, 0.03], "c": shade},
        {"line": [0.37, 0.06, 0.36, 0.4, 0.02], "c": shade + "88", "round": True},
    ]
    for x0, x1 in [(0.47, 0.7), (0.5, 0.57), (0.53, 0.455), (0.55, 0.345)]:
        out.append({"line": [x0, 0.55, x1, 0.78, 0.012], "c": shade + "66", "round": True})
    # nails
    for x, y, rx, ry in toes:
        out.append({"ellipse": [x, y + ry * 0.3, rx * 0.58, ry * 0.5], "c": shade})
        out.append({"ellipse": [x, y + ry * 0.28, rx * 0.48, ry * 0.4], "c": NAIL})
    # the hem of the hospital gown at the top
    out += [{"rect": [0.28, 0.0, 0.44, 0.05], "c": INK}, {"rect": [0.29, 0.0, 0.42, 0.04], "c": "#8ecae6"}]
    return out


for n, (skin, shade) in SKINS.items():
    S[f"foot_leg_{n}"] = {"size": [480, 760], "shapes": foot(skin, shade)}
    # Closed eyelids over the eyes of patient n's head picture (234 x 211), an overlay 90 x 32.
    S[f"foot_face_{n}_blink"] = {
        "size": [90, 32],
        "shapes": [
            {"ellipse": [0.19, 0.45, 0.13, 0.45], "c": shade},
            {"line": [0.07, 0.5, 0.19, 0.8, 0.31, 0.5, 0.1], "c": INK, "round": True},
            {"ellipse": [0.81, 0.45, 0.13, 0.45], "c": shade},
            {"line": [0.69, 0.5, 0.81, 0.8, 0.93, 0.5, 0.1], "c": INK, "round": True},
        ],
    }

# The patient lying on the pillow, seen at the top of the screen.
S["foot_pillow"] = {
    "size": [300, 230],
    "shapes": [
        {"roundrect": [0, 0.05, 1, 0.9, 0.45], "c": INK},
        {"roundrect": [0.015, 0.07, 0.97, 0.86, 0.45], "c": "#f1faee"},
        {"line": [0.2, 0.8, 0.5, 0.86, 0.8, 0.8, 0.02], "c": "#caf0f8", "round": True},
    ],
}
S["foot_cut"] = {
    "size": [64, 34],
    "shapes": [
        {"line": [0.08, 0.35, 0.35, 0.65, 0.65, 0.35, 0.92, 0.65, 0.22], "c": "#9d0208aa", "round": True},
        {"line": [0.08, 0.35, 0.35, 0.65, 0.65, 0.35, 0.92, 0.65, 0.1], "c": "#d00000", "round": True},
    ],
}
S["foot_marker_dots"] = {
    "size": [24, 150],
    "shapes": [{"ellipse": [0.5, 0.06 + i * 0.125, 0.28], "c": "#7209b7"} for i in range(8)],
}
S["foot_iodine_stain"] = {
    "size": [190, 240],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.48, 0.48], "c": "#9c4a1a66"},
        {"ellipse": [0.55, 0.45, 0.3, 0.34], "c": "#8a3b0f77"},
    ],
}
S["foot_incision"] = {
    "size": [20, 100],
    "shapes": [
        {"line": [0.5, 0.04, 0.5, 0.96, 0.5], "c": "#6a040f", "round": True},
        {"line": [0.5, 0.08, 0.5, 0.92, 0.25], "c": "#e5383b", "round": True},
    ],
}
S["foot_incision_open"] = {
    "size": [64, 124],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.42, 0.48], "c": "#6a040f"},
        {"ellipse": [0.5, 0.5, 0.32, 0.42], "c": "#d00000"},
        {"ellipse": [0.5, 0.5, 0.17, 0.32], "c": "#f1e3c8"},
        {"line": [0.5, 0.45, 0.5, 0.56, 0.1], "c": "#6a040f", "round": True},
    ],
}
# After the zoom: the bone inside shows the plate.
S["foot_incision_zoomed"] = {
    "size": [64, 124],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.45, 0.48], "c": "#9d0208"},
        {"ellipse": [0.5, 0.5, 0.3, 0.4], "c": "#f1e3c8"},
        {"roundrect": [0.36, 0.22, 0.28, 0.56, 0.4], "c": "#6c757d"},
        {"roundrect": [0.4, 0.25, 0.2, 0.5, 0.4], "c": "#adb5bd"},
        {"ellipse": [0.5, 0.34, 0.06], "c": INK},
        {"ellipse": [0.5, 0.66, 0.06], "c": INK},
    ],
}
S["foot_stitches"] = {
    "size": [40, 110],
    "shapes": [{"line": [0.5, 0.02, 0.5, 0.98, 0.08], "c": "#9d0208", "round": True}]
    + [
        {"line": [0.15, y, 0.85, y + 0.04, 0.07], "c": INK, "round": True}
        for y in (0.08, 0.22, 0.36, 0.5, 0.64, 0.78, 0.9)
    ],
}

# The bone zoom: the foot's long bones (metatarsals) with a broken one across the middle, its
# hole, the glue and the plate screwed on.
BONE, BONE_D = "#f1e3c8", "#d9c7a3"


def metatarsal(y, h):
    return [
        {"roundrect": [0.08, y, 0.84, h, 0.5], "c": INK},
        {"roundrect": [0.095, y + 0.015, 0.81, h - 0.03, 0.5], "c": BONE},
        {"ellipse": [0.08, y + h / 2, 0.07, h * 0.7], "c": INK},
        {"ellipse": [0.92, y + h / 2, 0.07, h * 0.7], "c": INK},
        {"ellipse": [0.08, y + h / 2, 0.058, h * 0.6], "c": BONE},
        {"ellipse": [0.92, y + h / 2, 0.058, h * 0.6], "c": BONE},
    ]


S["foot_bone_zoom"] = {
    "size": [420, 260],
    "shapes": [
        {"roundrect": [0, 0, 1, 1, 0.15], "c": "#e5989b"},
        {"roundrect": [0.02, 0.03, 0.96, 0.94, 0.15], "c": "#ffb4a2"},
        *metatarsal(0.07, 0.18),
        *metatarsal(0.75, 0.18),
        *metatarsal(0.36, 0.28),
        # the break across the middle bone
        {"line": [0.47, 0.37, 0.53, 0.47, 0.48, 0.55, 0.53, 0.63, 0.025], "c": "#6a040f", "round": True},
        {"line": [0.2, 0.45, 0.38, 0.45, 0.015], "c": BONE_D, "round": True},
        {"line": [0.62, 0.55, 0.8, 0.55, 0.015], "c": BONE_D, "round": True},
    ],
}
S["foot_bone_hole"] = {
    "size": [70, 70],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.48], "c": "#7f4f24"},
        {"ellipse": [0.5, 0.5, 0.34], "c": "#3d1f0f"},
        {"ellipse": [0.42, 0.42, 0.1], "c": "#5c3317"},
    ],
}
S["foot_bone_glue"] = {
    "size": [140, 110],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.48, 0.46], "c": "#caf0f8cc"},
        {"ellipse": [0.36, 0.38, 0.14, 0.12], "c": "#ffffffaa"},
        {"ellipse": [0.7, 0.64, 0.08, 0.07], "c": "#ffffff88"},
    ],
}
S["foot_bone_plate"] = {
    "size": [220, 64],
    "shapes": [
        {"roundrect": [0, 0.1, 1, 0.8, 0.5], "c": INK},
        {"roundrect": [0.015, 0.17, 0.97, 0.66, 0.5], "c": "#adb5bd"},
        {"line": [0.08, 0.32, 0.92, 0.32, 0.06], "c": "#dee2e6", "round": True},
    ]
    + [
        s
        for x in (0.12, 0.34, 0.66, 0.88)
        for s in (
            {"ellipse": [x, 0.5, 0.05, 0.2], "c": INK},
            {"line": [x - 0.03, 0.5, x + 0.03, 0.5, 0.07], "c": "#dee2e6"},
        )
    ],
}

# Five bandages around the foot and five plasters on the shin, each its own colour and pattern.
BANDAGES = [
    ("#f8f9fa", "#ced4da", "plain"),
    ("#a8dadc", "#457b9d", "stripes"),
    ("#ffc8dd", "#ff006e", "dots"),
    ("#b7e4c7", "#2d6a4f", "zigzag"),
    ("#ffe066", "#f77f00", "checks"),
]


def pattern(kind, ink, x0, y0, x1, y1):
    w, h = x1 - x0, y1 - y0
    out = []
    if kind == "stripes":
        out += [
            {"line": [x0 + w * f, y0 + 0.02, x0 + w * f, y1 - 0.02, 0.03], "c": ink}
            for f in (0.15, 0.35, 0.55, 0.75, 0.92)
        ]
    elif kind == "dots":
        out += [
            {"ellipse": [x0 + w * fx, y0 + h * fy, 0.03], "c": ink}
            for fy in (0.3, 0.7)
            for fx in (0.12, 0.32, 0.52, 0.72, 0.9)
        ]
    elif kind == "zigzag":
        pts = []
        for i in range(9):
            pts += [round(x0 + w * i / 8, 3), round(y0 + h * (0.3 if i % 2 else 0.7), 3)]
        out.append({"line": pts + [0.035], "c": ink, "round": True})
    elif kind == "checks":
        out += [
            {
                "rect": [round(x0 + w * i / 6, 3), round(y0 + h * (j / 2), 3), round(w / 12, 3), round(h / 2, 3)],
                "c": ink + "99",
            }
            for i in range(6)
            for j in range(2)
            if (i + j) % 2 == 0
        ]
    else:
        out += [
            {"line": [x0 + w * f, y0 + 0.02, x0 + w * f + 0.05, y1 - 0.02, 0.012], "c": ink}
            for f in (0.1, 0.3, 0.5, 0.7, 0.88)
        ]
    return out


for i, (cloth, ink, kind) in enumerate(BANDAGES, 1):
    # wrapped round the middle of the foot: two turns with their edges
    S[f"foot_bandage_{i}"] = {
        "size": [360, 200],
        "shapes": [
            {"roundrect": [0, 0.06, 1, 0.88, 0.3], "c": INK},
            {"roundrect": [0.012, 0.09, 0.976, 0.82, 0.3], "c": cloth},
            *pattern(kind, ink, 0.05, 0.12, 0.95, 0.88),
            {"line": [0.02, 0.5, 0.98, 0.44, 0.025], "c": INK + "88", "round": True},
            {"polygon": [0.84, 0.2, 0.99, 0.26, 0.97, 0.8, 0.9, 0.5], "c": cloth},
            {"line": [0.84, 0.2, 0.99, 0.26, 0.97, 0.8, 0.02], "c": INK, "round": True},
        ],
    }
    # the bar's button picture: a roll of the same bandage
    S[f"foot_bandage_roll_{i}"] = {
        "size": [100, 90],
        "shapes": [
            {"roundrect": [0.05, 0.15, 0.7, 0.7, 0.5], "c": INK},
            {"roundrect": [0.08, 0.18, 0.64, 0.64, 0.5], "c": cloth},
            *pattern(kind, ink, 0.12, 0.22, 0.68, 0.78),
            {"ellipse": [0.4, 0.5, 0.16, 0.18], "c": INK},
            {"ellipse": [0.4, 0.5, 0.09, 0.1], "c": "#fff"},
            {"polygon": [0.62, 0.6, 0.6, 0.8, 0.98, 0.82, 0.98, 0.6], "c": INK},
            {"polygon": [0.62, 0.63, 0.62, 0.78, 0.96, 0.79, 0.96, 0.64], "c": cloth},
        ],
    }

PLASTERS = [
    ("#e9c46a", "#bc6c25", "plain"),
    ("#ffafcc", "#c9184a", "hearts"),
    ("#90e0ef", "#0077b6", "stripes"),
    ("#ffb703", "#fb8500", "dots"),
    ("#cdb4db", "#6a4c93", "stars"),
]


def plaster(strip, ink, kind):
    sh = [
        {"roundrect": [0, 0.1, 1, 0.8, 0.45], "c": INK},
        {"roundrect": [0.02, 0.15, 0.96, 0.7, 0.45], "c": strip},
        {"roundrect": [0.33, 0.22, 0.34, 0.56, 0.2], "c": "#fff8f0"},
    ]
    for x in (0.12, 0.2, 0.8, 0.88):
        for y in (0.38, 0.62):
            sh.append({"ellipse": [x, y, 0.012, 0.05], "c": ink})
    if kind == "hearts":
        for x in (0.42, 0.58):
            sh += [
                {"ellipse": [x - 0.02, 0.45, 0.025, 0.08], "c": ink},
                {"ellipse": [x + 0.02, 0.45, 0.025, 0.08], "c": ink},
                {"polygon": [x, 0.62, x - 0.045, 0.48, x + 0.045, 0.48], "c": ink},
            ]
    elif kind == "stripes":
        sh += [{"line": [x, 0.26, x, 0.74, 0.05], "c": ink} for x in (0.4, 0.5, 0.6)]
    elif kind == "dots":
        sh += [{"ellipse": [x, y, 0.02, 0.07], "c": ink} for x in (0.41, 0.59) for y in (0.38, 0.62)]
    elif kind == "stars":
        for x in (0.42, 0.58):
            sh.append(
                {
                    "polygon": [
                        x,
                        0.5,
                        x,
                        0.3,
                        x + 0.02,
                        0.44,
                        x + 0.05,
                        0.46,
                        x + 0.025,
                        0.56,
                        x + 0.035,
                        0.7,
                        x,
                        0.61,
                        x - 0.035,
                        0.7,
                        x - 0.025,
                        0.56,
                        x - 0.05,
                        0.46,
                        x - 0.02,
                        0.44,
                        x,
                        0.3,
                    ],
                    "c": ink,
                }
            )
    else:
        sh.append({"roundrect": [0.37, 0.28, 0.26, 0.44, 0.2], "c": "#f4e1c1"})
    return sh


for i, (strip, ink, kind) in enumerate(PLASTERS, 1):
    S[f"foot_plaster_{i}"] = {"size": [180, 64], "shapes": plaster(strip, ink, kind)}

S["foot_bar"] = {
    "size": [700, 150],
    "shapes": [
        {"roundrect": [0, 0, 1, 1, 0.2], "c": INK},
        {"roundrect": [0.006, 0.02, 0.988, 0.96, 0.2], "c": "#fefae0"},
        {"roundrect": [0.006, 0.02, 0.988, 0.22, 0.2], "c": "#52b788"},
    ],
}
S["foot_bar_slot"] = {
    "size": [116, 100],
    "shapes": [
        {"roundrect": [0, 0, 1, 1, 0.2], "c": INK},
        {"roundrect": [0.03, 0.035, 0.94, 0.93, 0.18], "c": "#ffffff"},
    ],
}
S["foot_next_btn"] = {
    "size": [220, 84],
    "shapes": [
        {"roundrect": [0, 0.05, 1, 0.95, 0.45], "c": "#0005"},
        {"roundrect": [0, 0, 1, 0.92, 0.45], "c": INK},
        {"roundrect": [0.015, 0.04, 0.97, 0.84, 0.45], "c": "#2e8b36"},
        {"roundrect": [0.05, 0.08, 0.9, 0.3, 0.45], "c": "#ffffff33"},
        {"polygon": [0.86, 0.46, 0.76, 0.26, 0.76, 0.66], "c": "#ffffff"},
    ],
}
