# The nose operating screen's sprites, S by name: tools/sprite_block.py puts them into
# assets/sprites.json.
import math

INK = "#2b2d42"
START = '"nose_face_0":'


def rot(points, cx, cy, deg):
    a = math.radians(deg)
    out = []
    for x, y in zip(points[0::2], points[1::2]):
        dx, dy = x - cx, y - cy
        out += [round(cx + dx * math.cos(a) - dy * math.sin(a), 3), round(cy + dx * math.sin(a) + dy * math.cos(a), 3)]
    return out


def rectpoly(x, y, w, h):
    return [x, y, x + w, y, x + w, y + h, x, y + h]


S = {}
# The four patients (as their head pictures patient_head_0 to 3): skin, its shade, hair, and
# whether the hair is long (patients 2 and 3).
PATIENTS = {
    0: ("#f6cfa9", "#dcae86", "#6b4226", False),
    1: ("#d9a066", "#c58b52", "#222222", False),
    2: ("#f9d5bb", "#e2b293", "#f4c430", True),
    3: ("#a0673f", "#7f4d2c", "#2b1a12", True),
}


def face(skin, skin_d, hair, long_hair):
    # The patient's close-up: the face fills the upper screen, the nose in the middle.
    out = []
    if long_hair:  # behind the head, down to the chin
        out += [
            {"roundrect": [0.03, 0.1, 0.94, 0.78, 0.4], "c": INK},
            {"roundrect": [0.045, 0.115, 0.91, 0.75, 0.4], "c": hair},
        ]
    out += [
        {"ellipse": [0.07, 0.47, 0.07, 0.1], "c": INK},
        {"ellipse": [0.07, 0.47, 0.055, 0.085], "c": skin},
        {"ellipse": [0.93, 0.47, 0.07, 0.1], "c": INK},
        {"ellipse": [0.93, 0.47, 0.055, 0.085], "c": skin},
        {"ellipse": [0.5, 0.5, 0.44, 0.49], "c": INK},
        {"ellipse": [0.5, 0.5, 0.425, 0.475], "c": skin},
        {
            "polygon": [0.5, 0.16, 0.08, 0.36, 0.1, 0.2, 0.3, 0.06, 0.5, 0.01, 0.72, 0.06, 0.9, 0.2, 0.92, 0.36],
            "c": INK,
        },
        {
            "polygon": [0.5, 0.145, 0.1, 0.33, 0.12, 0.21, 0.31, 0.075, 0.5, 0.025, 0.71, 0.075, 0.88, 0.21, 0.9, 0.33],
            "c": hair,
        },
        {"roundrect": [0.2, 0.29, 0.2, 0.025, 0.5], "c": INK},
        {"roundrect": [0.6, 0.29, 0.2, 0.025, 0.5], "c": INK},
        {"ellipse": [0.3, 0.36, 0.09, 0.045], "c": INK},
        {"ellipse": [0.3, 0.36, 0.08, 0.037], "c": "#fff"},
        {"ellipse": [0.3, 0.36, 0.035], "c": "#6b4226"},
        {"ellipse": [0.3, 0.36, 0.016], "c": INK},
        {"ellipse": [0.7, 0.36, 0.09, 0.045], "c": INK},
        {"ellipse": [0.7, 0.36, 0.08, 0.037], "c": "#fff"},
        {"ellipse": [0.7, 0.36, 0.035], "c": "#6b4226"},
        {"ellipse": [0.7, 0.36, 0.016], "c": INK},
        # the nose: bridge, tip and nostrils
        {"polygon": [0.5, 0.58, 0.44, 0.4, 0.47, 0.34, 0.53, 0.34, 0.56, 0.4, 0.6, 0.58], "c": skin_d},
        {"ellipse": [0.5, 0.6, 0.1, 0.06], "c": INK},
        {"ellipse": [0.5, 0.595, 0.09, 0.052], "c": skin_d},
        {"ellipse": [0.5, 0.58, 0.05, 0.035], "c": skin},
        {"ellipse": [0.45, 0.63, 0.025, 0.012], "c": "#5c3d2e"},
        {"ellipse": [0.55, 0.63, 0.025, 0.012], "c": "#5c3d2e"},
        {"line": [0.45, 0.4, 0.44, 0.55, 0.012], "c": skin_d, "round": True},
        {"ellipse": [0.25, 0.6, 0.07, 0.035], "c": "#e8868033"},
        {"ellipse": [0.75, 0.6, 0.07, 0.035], "c": "#e8868033"},
        {"roundrect": [0.36, 0.76, 0.28, 0.035, 0.5], "c": "#8d4b3b"},
        {"polygon": [0.5, 0.97, 0.33, 0.9, 0.38, 0.86, 0.5, 0.88, 0.62, 0.86, 0.67, 0.9], "c": "#5c3d2e55"},
    ]
    return out


for n, (skin, skin_d, hair, long_hair) in PATIENTS.items():
    S[f"nose_face_{n}"] = {"size": [600, 720], "shapes": face(skin, skin_d, hair, long_hair)}
    # Closed eyelids drawn over the open eyes.
    S[f"nose_face_{n}_blink"] = {
        "size": [300, 60],
        "shapes": [
            {"ellipse": [0.1, 0.5, 0.1, 0.42], "c": skin_d},
            {"line": [0.01, 0.55, 0.1, 0.75, 0.19, 0.55, 0.06], "c": INK, "round": True},
            {"ellipse": [0.9, 0.5, 0.1, 0.42], "c": skin_d},
            {"line": [0.81, 0.55, 0.9, 0.75, 0.99, 0.55, 0.06], "c": INK, "round": True},
        ],
    }
S["nose_cut"] = {
    "size": [70, 36],
    "shapes": [
        {"line": [0.08, 0.6, 0.35, 0.35, 0.65, 0.6, 0.92, 0.35, 0.22], "c": "#9d0208aa", "round": True},
        {"line": [0.08, 0.6, 0.35, 0.35, 0.65, 0.6, 0.92, 0.35, 0.1], "c": "#d00000", "round": True},
    ],
}
S["nose_marker_dots"] = {
    "size": [24, 150],
    "shapes": [{"ellipse": [0.5, 0.06 + i * 0.125, 0.3], "c": "#3a0ca3"} for i in range(8)],
}
S["iodine_stain"] = {
    "size": [170, 230],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.48, 0.48], "c": "#9c4a1a66"},
        {"ellipse": [0.45, 0.55, 0.3, 0.36], "c": "#8a3b0f77"},
    ],
}


def bottle(body, cap, label, deg):
    c = (0.5, 0.55)
    sh = [
        {"polygon": rot(rectpoly(0.18, 0.3, 0.64, 0.66), *c, deg), "c": INK},
        {"polygon": rot(rectpoly(0.22, 0.33, 0.56, 0.6), *c, deg), "c": body},
        {"polygon": rot(rectpoly(0.36, 0.14, 0.28, 0.18), *c, deg), "c": INK},
        {"polygon": rot(rectpoly(0.39, 0.16, 0.22, 0.15), *c, deg), "c": body},
        {"polygon": rot(rectpoly(0.32, 0.02, 0.36, 0.14), *c, deg), "c": cap},
        {"polygon": rot(rectpoly(0.24, 0.5, 0.52, 0.22), *c, deg), "c": label},
    ]
    return sh


S["iodine_bottle"] = {
    "size": [90, 150],
    "shapes": bottle("#8a3b0f", "#e63946", "#fefae0", 0),
    "labels": [{"text": "PVP", "at": [0.5, 0.61], "size": 0.12, "c": INK, "decor": True}],
}
S["iodine_bottle_tilted"] = {"size": [150, 150], "shapes": bottle("#8a3b0f", "#e63946", "#fefae0", 125)}
S["iodine_bottle_gold"] = {
    "size": [90, 150],
    "shapes": bottle("#8a3b0f", "#ffb703", "#ffd166", 0),
    "labels": [{"text": "PVP+", "at": [0.5, 0.61], "size": 0.12, "c": INK, "decor": True}],
}
S["iodine_bottle_gold_tilted"] = {"size": [150, 150], "shapes": bottle("#8a3b0f", "#ffb703", "#ffd166", 125)}
S["iodine_drops"] = {
    "size": [40, 90],
    "shapes": [
        {"ellipse": [0.5, 0.2, 0.22, 0.16], "c": "#8a3b0f"},
        {"ellipse": [0.4, 0.52, 0.16, 0.12], "c": "#8a3b0fcc"},
        {"ellipse": [0.6, 0.82, 0.14, 0.1], "c": "#8a3b0faa"},
    ],
}
S["tool_marker"] = {
    "size": [40, 180],
    "shapes": [
        {"polygon": [0.5, 1.0, 0.25, 0.84, 0.75, 0.84], "c": INK},
        {"roundrect": [0.18, 0.2, 0.64, 0.66, 0.3], "c": INK},
        {"roundrect": [0.25, 0.22, 0.5, 0.62, 0.3], "c": "#4361ee"},
        {"roundrect": [0.15, 0.0, 0.7, 0.24, 0.3], "c": INK},
        {"roundrect": [0.22, 0.02, 0.56, 0.2, 0.3], "c": "#3a0ca3"},
        {"rect": [0.3, 0.4, 0.12, 0.3], "c": "#fff8"},
    ],
}


def scissors(blade, ring):
    return [
        {"line": [0.3, 0.02, 0.62, 0.62, 0.1], "c": INK, "round": True},
        {"line": [0.7, 0.02, 0.38, 0.62, 0.1], "c": INK, "round": True},
        {"line": [0.3, 0.04, 0.6, 0.6, 0.06], "c": blade, "round": True},
        {"line": [0.7, 0.04, 0.4, 0.6, 0.06], "c": blade, "round": True},
        {"ellipse": [0.5, 0.52, 0.05], "c": INK},
        {"ellipse": [0.3, 0.82, 0.2, 0.12], "c": INK},
        {"ellipse": [0.3, 0.82, 0.12, 0.07], "c": ring},
        {"ellipse": [0.7, 0.82, 0.2, 0.12], "c": INK},
        {"ellipse": [0.7, 0.82, 0.12, 0.07], "c": ring},
    ]


def scissorsSprite(blade, ring, hole):
    sh = scissors(blade, ring)
    sh[6]["c"] = hole
    sh[8]["c"] = hole
    sh.insert(6, {"ellipse": [0.3, 0.82, 0.17, 0.1], "c": ring})
    sh.insert(9, {"ellipse": [0.7, 0.82, 0.17, 0.1], "c": ring})
    return sh


S["tool_scissors"] = {"size": [100, 160], "shapes": scissorsSprite("#ced4da", "#e63946", "#fff")}
S["tool_scissors_gold"] = {"size": [100, 160], "shapes": scissorsSprite("#ffd166", "#ffb703", "#fff")}


def syringe(plunger, liquid):
    # plunger: how far the plunger is pushed in (0..1); liquid: how full the barrel is (0..1)
    top = 0.12 + 0.3 * plunger
    return [
        {"rect": [0.47, 0.86, 0.06, 0.14], "c": "#6c757d"},
        {"roundrect": [0.25, 0.26, 0.5, 0.62, 0.2], "c": INK},
        {"roundrect": [0.3, 0.28, 0.4, 0.58, 0.2], "c": "#e9f5fb"},
        {"rect": [0.3, 0.86 - 0.56 * liquid, 0.4, 0.56 * liquid], "c": "#48cae4"},
        {"rect": [0.46, top - 0.1, 0.08, max(0.02, 0.3 - top + 0.12)], "c": INK},
        {"roundrect": [0.28, top - 0.12, 0.44, 0.05, 0.5], "c": INK},
        {"roundrect": [0.12, 0.24, 0.76, 0.04, 0.5], "c": INK},
        {"line": [0.33, 0.4, 0.4, 0.4, 0.33, 0.55, 0.4, 0.55, 0.33, 0.7, 0.4, 0.7, 0.04], "c": INK},
    ]


S["tool_syringe"] = {"size": [60, 200], "shapes": syringe(0, 0.9)}
S["tool_syringe_half"] = {"size": [60, 200], "shapes": syringe(0.5, 0.5)}
S["tool_syringe_empty"] = {"size": [60, 200], "shapes": syringe(1, 0.05)}


def flipY(shapes):
    out = []
    for sh in shapes:
        sh = dict(sh)
        if "polygon" in sh:
            pts = sh["polygon"]
            sh["polygon"] = [v if i % 2 == 0 else round(1 - v, 3) for i, v in enumerate(pts)]
        elif "line" in sh:
            pts = sh["line"]
            sh["line"] = [v if (i % 2 == 0 or i == len(pts) - 1) else round(1 - v, 3) for i, v in enumerate(pts)]
        elif "roundrect" in sh:
            x, y, w, h, r = sh["roundrect"]
            sh["roundrect"] = [x, round(1 - y - h, 3), w, h, r]
        out.append(sh)
    return out


def scalpel(handle):
    return flipY(scalpelUp(handle))


def scalpelUp(handle):
    return [
        {"roundrect": [0.3, 0.34, 0.4, 0.66, 0.4], "c": INK},
        {"roundrect": [0.36, 0.36, 0.28, 0.62, 0.4], "c": handle},
        {"polygon": [0.5, 0.0, 0.72, 0.22, 0.7, 0.36, 0.32, 0.36, 0.32, 0.16], "c": INK},
        {"polygon": [0.5, 0.03, 0.67, 0.22, 0.65, 0.33, 0.36, 0.33, 0.36, 0.18], "c": "#dee2e6"},
        {"line": [0.44, 0.45, 0.44, 0.9, 0.05], "c": "#fff6", "round": True},
    ]


S["tool_scalpel"] = {"size": [40, 200], "shapes": scalpel("#6c757d")}
S["tool_scalpel_gold"] = {"size": [40, 200], "shapes": scalpel("#ffb703")}
S["nose_incision"] = {
    "size": [20, 100],
    "shapes": [
        {"line": [0.5, 0.04, 0.5, 0.96, 0.5], "c": "#6a040f", "round": True},
        {"line": [0.5, 0.08, 0.5, 0.92, 0.25], "c": "#d00000", "round": True},
    ],
}

S["nose_incision_open"] = {
    "size": [60, 120],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.42, 0.48], "c": "#6a040f"},
        {"ellipse": [0.5, 0.5, 0.32, 0.42], "c": "#d00000"},
        {"ellipse": [0.5, 0.5, 0.16, 0.3], "c": "#f4d6c6"},
        {"line": [0.5, 0.3, 0.5, 0.7, 0.06], "c": "#e9c46a", "round": True},
    ],
}


def clipper(metal, grip):
    return [
        {"line": [0.5, 0.02, 0.2, 0.55, 0.15, 0.98, 0.12], "c": "#2b2d42", "round": True},
        {"line": [0.5, 0.02, 0.8, 0.55, 0.85, 0.98, 0.12], "c": "#2b2d42", "round": True},
        {"line": [0.5, 0.04, 0.22, 0.55, 0.17, 0.96, 0.07], "c": metal, "round": True},
        {"line": [0.5, 0.04, 0.78, 0.55, 0.83, 0.96, 0.07], "c": metal, "round": True},
        {"roundrect": [0.05, 0.7, 0.25, 0.16, 0.3], "c": grip},
        {"roundrect": [0.7, 0.7, 0.25, 0.16, 0.3], "c": grip},
        {"ellipse": [0.5, 0.06, 0.08], "c": "#2b2d42"},
    ]


S["tool_clipper"] = {"size": [70, 150], "shapes": clipper("#ced4da", "#4361ee")}
S["tool_clipper_gold"] = {"size": [70, 150], "shapes": clipper("#ffd166", "#ffb703")}
S["surgical_tray"] = {
    "size": [420, 190],
    "shapes": [
        {"roundrect": [0, 0.04, 1, 0.96, 0.2], "c": "#0003"},
        {"roundrect": [0, 0, 1, 0.93, 0.2], "c": INK},
        {"roundrect": [0.015, 0.03, 0.97, 0.86, 0.18], "c": "#adb5bd"},
        {"roundrect": [0.05, 0.1, 0.9, 0.7, 0.15], "c": "#dee2e6"},
        {"roundrect": [0.07, 0.13, 0.4, 0.64, 0.12], "c": "#e9ecef"},
        {"roundrect": [0.53, 0.13, 0.4, 0.64, 0.12], "c": "#e9ecef"},
    ],
}
S["step_panel"] = {
    "size": [250, 110],
    "shapes": [
        {"roundrect": [0, 0, 1, 1, 0.3], "c": INK},
        {"roundrect": [0.02, 0.05, 0.96, 0.9, 0.28], "c": "#fefae0"},
        {"roundrect": [0.02, 0.05, 0.96, 0.3, 0.28], "c": "#52b788"},
    ],
}
S["tool_lock"] = {
    "size": [50, 60],
    "shapes": [
        {"line": [0.25, 0.5, 0.25, 0.25, 0.5, 0.08, 0.75, 0.25, 0.75, 0.5, 0.14], "c": INK, "round": True},
        {"roundrect": [0.08, 0.42, 0.84, 0.56, 0.2], "c": INK},
        {"roundrect": [0.14, 0.47, 0.72, 0.46, 0.18], "c": "#ffb703"},
        {"ellipse": [0.5, 0.66, 0.09], "c": INK},
    ],
}
S["nose_bg"] = {
    "size": [720, 1600],
    "shapes": [
        {"rect": [0, 0, 1, 1], "c": "#1b4332"},
        {"rect": [0, 0.62, 1, 0.38], "c": "#2d6a4f"},
        {"polygon": [0.5, 0.0, 0.1, 0.5, 0.9, 0.5], "c": "#fefae011"},
        {"rect": [0, 0.6, 1, 0.03], "c": "#40916c"},
    ],
}

# The bone zoom: the bone, its hole and glue, the zoom's tools; the sewn incision.
BONE = "#f1e3c8"
S["bone_zoom"] = {
    "size": [420, 260],
    "shapes": [
        {"roundrect": [0.1, 0.3, 0.8, 0.4, 0.5], "c": INK},
        {"roundrect": [0.115, 0.33, 0.77, 0.34, 0.5], "c": BONE},
        {"ellipse": [0.12, 0.3, 0.12, 0.2], "c": INK},
        {"ellipse": [0.12, 0.7, 0.12, 0.2], "c": INK},
        {"ellipse": [0.88, 0.3, 0.12, 0.2], "c": INK},
        {"ellipse": [0.88, 0.7, 0.12, 0.2], "c": INK},
        {"ellipse": [0.12, 0.3, 0.105, 0.18], "c": BONE},
        {"ellipse": [0.12, 0.7, 0.105, 0.18], "c": BONE},
        {"ellipse": [0.88, 0.3, 0.105, 0.18], "c": BONE},
        {"ellipse": [0.88, 0.7, 0.105, 0.18], "c": BONE},
        {"roundrect": [0.12, 0.36, 0.76, 0.28, 0.5], "c": BONE},
        {"line": [0.3, 0.42, 0.7, 0.42, 0.015], "c": "#d9c7a3", "round": True},
    ],
}
S["bone_hole"] = {
    "size": [90, 90],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.48], "c": "#7f4f24"},
        {"ellipse": [0.5, 0.5, 0.36], "c": "#3d1f0f"},
        {"ellipse": [0.42, 0.42, 0.12], "c": "#5c3317"},
    ],
}
S["bone_glue"] = {
    "size": [120, 120],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.48], "c": "#caf0f8cc"},
        {"ellipse": [0.38, 0.38, 0.14], "c": "#ffffffaa"},
        {"ellipse": [0.7, 0.64, 0.08], "c": "#ffffff88"},
    ],
}
S["tool_bone_cutter"] = {
    "size": [90, 220],
    "shapes": [
        {"roundrect": [0.1, 0.0, 0.8, 0.55, 0.3], "c": INK},
        {"roundrect": [0.16, 0.03, 0.68, 0.49, 0.28], "c": "#4361ee"},
        {"roundrect": [0.3, 0.42, 0.4, 0.06, 0.5], "c": "#fefae0"},
        {"rect": [0.4, 0.53, 0.2, 0.27], "c": INK},
        {"rect": [0.44, 0.53, 0.12, 0.27], "c": "#ced4da"},
        {"polygon": [0.5, 1.0, 0.38, 0.8, 0.62, 0.8], "c": INK},
        {"polygon": [0.5, 0.96, 0.42, 0.8, 0.58, 0.8], "c": "#adb5bd"},
    ],
}
S["bone_dust"] = {
    "size": [60, 40],
    "shapes": [
        {"ellipse": [0.2, 0.6, 0.12], "c": BONE},
        {"ellipse": [0.5, 0.3, 0.1], "c": BONE},
        {"ellipse": [0.8, 0.65, 0.12], "c": BONE},
    ],
}
S["tool_glue_gun"] = {
    "size": [200, 160],
    "shapes": [
        {"roundrect": [0.15, 0.1, 0.8, 0.4, 0.3], "c": INK},
        {"roundrect": [0.18, 0.14, 0.74, 0.32, 0.28], "c": "#e76f51"},
        {"polygon": [0.15, 0.22, 0.0, 0.28, 0.0, 0.34, 0.15, 0.4], "c": INK},
        {"roundrect": [0.55, 0.45, 0.25, 0.53, 0.3], "c": INK},
        {"roundrect": [0.58, 0.47, 0.19, 0.48, 0.28], "c": "#f4a261"},
        {"roundrect": [0.4, 0.45, 0.1, 0.25, 0.4], "c": INK},
    ],
}
S["glue_drop"] = {
    "size": [30, 40],
    "shapes": [
        {"polygon": [0.5, 0.0, 0.15, 0.6, 0.85, 0.6], "c": "#caf0f8"},
        {"ellipse": [0.5, 0.65, 0.34], "c": "#caf0f8"},
    ],
}
S["tool_bone_plate"] = {
    "size": [160, 70],
    "shapes": [
        {"roundrect": [0, 0.15, 1, 0.7, 0.5], "c": INK},
        {"roundrect": [0.03, 0.22, 0.94, 0.56, 0.5], "c": "#adb5bd"},
        {"ellipse": [0.15, 0.5, 0.07], "c": INK},
        {"ellipse": [0.38, 0.5, 0.07], "c": INK},
        {"ellipse": [0.62, 0.5, 0.07], "c": INK},
        {"ellipse": [0.85, 0.5, 0.07], "c": INK},
    ],
}
S["nose_incision_zoomed"] = {
    "size": [60, 120],
    "shapes": [
        {"ellipse": [0.5, 0.5, 0.45, 0.48], "c": "#9d0208"},
        {"ellipse": [0.5, 0.5, 0.3, 0.4], "c": "#f1e3c8"},
        {"roundrect": [0.3, 0.38, 0.4, 0.24, 0.4], "c": "#adb5bd"},
    ],
}
S["nose_stitches"] = {
    "size": [40, 110],
    "shapes": [{"line": [0.5, 0.02, 0.5, 0.98, 0.08], "c": "#9d0208", "round": True}]
    + [
        {"line": [0.15, y, 0.85, y + 0.04, 0.07], "c": INK, "round": True}
        for y in (0.08, 0.22, 0.36, 0.5, 0.64, 0.78, 0.9)
    ],
}
S["tool_needle"] = {
    "size": [60, 200],
    "shapes": [
        {"roundrect": [0.3, 0.4, 0.4, 0.6, 0.4], "c": INK},
        {"roundrect": [0.35, 0.43, 0.3, 0.54, 0.4], "c": "#2a9d8f"},
        {"line": [0.5, 0.02, 0.5, 0.42, 0.07], "c": INK, "round": True},
        {"line": [0.5, 0.02, 0.5, 0.42, 0.035], "c": "#ced4da", "round": True},
        {"line": [0.5, 0.4, 0.2, 0.5, 0.1, 0.7, 0.03], "c": INK, "round": True},
    ],
}
S["tool_needle_gold"] = {
    "size": [60, 200],
    "shapes": [
        {"roundrect": [0.3, 0.4, 0.4, 0.6, 0.4], "c": INK},
        {"roundrect": [0.35, 0.43, 0.3, 0.54, 0.4], "c": "#ffb703"},
        {"line": [0.5, 0.02, 0.5, 0.42, 0.07], "c": INK, "round": True},
        {"line": [0.5, 0.02, 0.5, 0.42, 0.035], "c": "#ffd166", "round": True},
        {"line": [0.5, 0.4, 0.2, 0.5, 0.1, 0.7, 0.03], "c": INK, "round": True},
    ],
}


def trolley():
    # The instrument trolley the tray slides onto: steel top, legs, a shelf of gauze rolls and
    # bottles, wheels. Its top edge is the tray's floor; the rest fills the room below.
    steel, dark, shade = "#adb5bd", "#495057", "#6c757d"
    shapes = [
        {"rect": [0.1, 0.1, 0.035, 0.82], "c": shade},
        {"rect": [0.865, 0.1, 0.035, 0.82], "c": shade},
        {"rect": [0.3, 0.1, 0.025, 0.8], "c": dark},
        {"rect": [0.675, 0.1, 0.025, 0.8], "c": dark},
        {"roundrect": [0.03, 0.0, 0.94, 0.11, 0.4], "c": dark},
        {"roundrect": [0.035, 0.005, 0.93, 0.085, 0.4], "c": steel},
        {"rect": [0.05, 0.02, 0.9, 0.02], "c": "#dee2e6"},
        {"roundrect": [0.06, 0.58, 0.88, 0.06, 0.4], "c": dark},
        {"roundrect": [0.065, 0.583, 0.87, 0.045, 0.4], "c": steel},
    ]
    # the shelf: gauze rolls and bottles
    for x in (0.16, 0.24):
        shapes += [
            {"ellipse": [x, 0.52, 0.045, 0.06], "c": "#ced4da"},
            {"ellipse": [x, 0.52, 0.038, 0.05], "c": "#f8f9fa"},
            {"ellipse": [x, 0.52, 0.012, 0.016], "c": "#ced4da"},
        ]
    for x, c in ((0.76, "#e63946"), (0.83, "#457b9d")):
        shapes += [
            {"roundrect": [x - 0.025, 0.42, 0.05, 0.16, 0.25], "c": c},
            {"rect": [x - 0.012, 0.39, 0.024, 0.035], "c": "#f1faee"},
            {"rect": [x - 0.02, 0.47, 0.04, 0.05], "c": "#fff"},
        ]
    shapes.append({"roundrect": [0.4, 0.47, 0.2, 0.11, 0.2], "c": "#8ecae6"})
    shapes.append({"rect": [0.48, 0.49, 0.04, 0.07], "c": "#fff"})
    shapes.append({"rect": [0.465, 0.51, 0.07, 0.03], "c": "#fff"})
    for x in (0.1175, 0.8825):
        shapes += [
            {"ellipse": [x, 0.95, 0.04, 0.045], "c": "#212529"},
            {"ellipse": [x, 0.95, 0.015, 0.017], "c": steel},
        ]
    return {"size": [680, 440], "shapes": shapes}


S["nose_trolley"] = trolley()
