# The scar operation's sprites (S, by name), which tools/sprite_block.py writes into
# assets/sprites.json: the face and its closed eyes, the pimples, stains, cream, plasters and scar
# pieces, the seven tools with their working looks, the tray and the report's badge.

INK = "#2b2d42"
SKIN = "#f1c27d"
SKIN_D = "#d9a066"
SKIN_L = "#f8d9a8"
HAIR = "#5b3a29"
HAIR_L = "#7a5038"
BLUSH = "#f4978e55"
RED = "#d62828"
METAL = "#c9d3dc"
METAL_D = "#8d99ae"


def r(v):
    return round(v, 3)


def ell(cx, cy, rx, ry, c):
    return {"ellipse": [r(cx), r(cy), r(rx), r(ry)], "c": c}


def rect(x, y, w, h, c):
    return {"rect": [r(x), r(y), r(w), r(h)], "c": c}


def rr(x, y, w, h, rad, c):
    return {"roundrect": [r(x), r(y), r(w), r(h), rad], "c": c}


def line(pts, w, c, rnd=True):
    d = {"line": [r(p) for p in pts] + [w], "c": c}
    if rnd:
        d["round"] = True
    return d


def poly(pts, c):
    return {"polygon": [r(p) for p in pts], "c": c}


def outlined(x, y, w, h, rad, fill, edge=0.02):
    return [rr(x - edge, y - edge, w + 2 * edge, h + 2 * edge, rad, INK), rr(x, y, w, h, rad, fill)]


def sprite(w, h, shapes, labels=None):
    s = {"size": [w, h], "shapes": shapes}
    if labels:
        s["labels"] = labels
    return s


def face():
    sh = []
    # hair behind the head, neck and shoulders of the gown
    sh += [ell(0.5, 0.36, 0.47, 0.34, INK), ell(0.5, 0.36, 0.455, 0.325, HAIR)]
    sh += [rr(0.14, 0.9, 0.72, 0.2, 0.3, INK), rr(0.155, 0.91, 0.69, 0.2, 0.3, "#8ecae6")]
    sh += [rect(0.37, 0.78, 0.26, 0.16, INK), rect(0.385, 0.78, 0.23, 0.16, SKIN_D)]
    # ears
    for u in (0.085, 0.915):
        sh += [ell(u, 0.52, 0.065, 0.07, INK), ell(u, 0.52, 0.05, 0.058, SKIN), ell(u, 0.52, 0.022, 0.03, SKIN_D)]
    # the face
    sh += [ell(0.5, 0.53, 0.425, 0.41, INK), ell(0.5, 0.53, 0.41, 0.397, SKIN)]
    sh += [ell(0.5, 0.45, 0.3, 0.16, SKIN_L + "88")]
    # fringe over the forehead
    sh += [
        poly(
            [
                0.5,
                0.12,
                0.1,
                0.3,
                0.16,
                0.17,
                0.32,
                0.07,
                0.5,
                0.045,
                0.68,
                0.07,
                0.84,
                0.17,
                0.9,
                0.3,
                0.8,
                0.22,
                0.62,
                0.2,
                0.5,
                0.24,
                0.36,
                0.2,
                0.2,
                0.22,
            ],
            HAIR,
        )
    ]
    sh += [line([0.3, 0.11, 0.42, 0.09, 0.55, 0.1], 0.012, HAIR_L), line([0.62, 0.12, 0.74, 0.15], 0.012, HAIR_L)]
    # eyebrows, eyes, nose, cheeks, mouth
    sh += [
        line([0.24, 0.395, 0.3, 0.378, 0.4, 0.385], 0.022, HAIR),
        line([0.6, 0.385, 0.7, 0.378, 0.76, 0.395], 0.022, HAIR),
    ]
    for u in (0.33, 0.67):
        sh += [
            ell(u, 0.46, 0.082, 0.044, INK),
            ell(u, 0.46, 0.072, 0.036, "#ffffff"),
            ell(u, 0.462, 0.03, 0.03, "#3d5a80"),
            ell(u, 0.462, 0.016, 0.016, INK),
            ell(u - 0.01, 0.452, 0.007, 0.007, "#ffffff"),
        ]
    sh += [line([0.5, 0.5, 0.47, 0.6, 0.52, 0.615], 0.016, SKIN_D)]
    sh += [ell(0.25, 0.64, 0.07, 0.035, BLUSH), ell(0.75, 0.64, 0.07, 0.035, BLUSH)]
    sh += [line([0.39, 0.7, 0.45, 0.725, 0.55, 0.725, 0.61, 0.7], 0.02, "#9d0208")]
    return sprite(540, 660, sh)


def eyes_closed():
    # two lids over the eyes of the face (their centres 0.34 of the width apart), lashes down
    sh = []
    for u in (0.25, 0.75):
        sh += [
            ell(u, 0.5, 0.24, 0.45, SKIN),
            line([u - 0.2, 0.5, u - 0.1, 0.66, u + 0.1, 0.66, u + 0.2, 0.5], 0.09, INK),
        ]
    return sprite(370, 80, sh)


def pimple():
    return sprite(
        56,
        56,
        [
            ell(0.5, 0.55, 0.48, 0.42, "#e5989b"),
            ell(0.5, 0.55, 0.36, 0.3, "#e56b6f"),
            ell(0.5, 0.48, 0.16, 0.14, "#fff3d6"),
            ell(0.45, 0.43, 0.06, 0.05, "#ffffff"),
        ],
    )


def iodine_stain():
    return sprite(
        96,
        84,
        [
            ell(0.5, 0.5, 0.48, 0.46, "#b5651d99"),
            ell(0.42, 0.44, 0.3, 0.26, "#c9733699"),
            ell(0.75, 0.7, 0.12, 0.1, "#b5651d88"),
        ],
    )


def iodine_drops():
    sh = []
    for v, s in ((0.12, 0.09), (0.42, 0.12), (0.75, 0.16)):
        sh += [
            poly(
                [0.5, v - s * 1.6, 0.5 - s * 2.2, v + s * 0.4, 0.5, v + s * 1.6, 0.5 + s * 2.2, v + s * 0.4], "#9c4a1a"
            ),
            ell(0.5, v + s * 0.5, s * 2.3, s * 1.1, "#9c4a1a"),
        ]
    return sprite(30, 110, sh)


def cream():
    return sprite(
        84,
        60,
        [
            ell(0.5, 0.6, 0.48, 0.36, "#e9ecef"),
            ell(0.5, 0.55, 0.44, 0.32, "#ffffff"),
            ell(0.4, 0.35, 0.22, 0.2, "#ffffff"),
            ell(0.58, 0.22, 0.12, 0.12, "#ffffff"),
            line([0.3, 0.62, 0.7, 0.62], 0.06, "#dee2e6"),
        ],
    )


def cream_squirt():
    return sprite(
        40,
        50,
        [
            line([0.5, 0.05, 0.5, 0.4, 0.35, 0.6, 0.55, 0.8, 0.45, 0.95], 0.3, "#ffffff"),
            line([0.5, 0.05, 0.5, 0.4], 0.1, "#dee2e6"),
        ],
    )


def plaster_on():
    sh = outlined(0.02, 0.1, 0.96, 0.8, 0.45, "#f4a261", 0.02)
    sh += [rr(0.34, 0.22, 0.32, 0.56, 0.2, "#fefae0")]
    for u in (0.14, 0.22, 0.78, 0.86):
        for v in (0.35, 0.65):
            sh.append(ell(u, v, 0.018, 0.04, "#e76f51"))
    return sprite(100, 46, sh)


def scar_piece():
    return sprite(
        46,
        28,
        [
            line([0.02, 0.5, 0.98, 0.5], 0.38, "#a4161a"),
            line([0.04, 0.5, 0.96, 0.5], 0.2, "#e5383b"),
            line([0.3, 0.08, 0.3, 0.92], 0.1, "#6a040f"),
            line([0.7, 0.08, 0.7, 0.92], 0.1, "#6a040f"),
        ],
    )


def injection_mark():
    return sprite(26, 26, [ell(0.5, 0.5, 0.45, 0.45, "#ffccd588"), ell(0.5, 0.5, 0.14, 0.14, "#c1121f")])


# ---- tools (tip at the bottom unless said) ----


def iodine_bottle(open_=False):
    sh = []
    if not open_:
        sh += outlined(0.3, 0.02, 0.4, 0.2, 0.3, "#ffffff")
    else:
        sh += [ell(0.5, 0.03, 0.1, 0.03, "#9c4a1a")]
    sh += outlined(0.36, 0.2, 0.28, 0.1, 0.2, "#e9ecef")
    sh += outlined(0.12, 0.3, 0.76, 0.66, 0.25, "#9c4a1a")
    sh += [
        rr(0.2, 0.5, 0.6, 0.3, 0.2, "#fefae0"),
        rect(0.44, 0.56, 0.12, 0.18, RED),
        rect(0.38, 0.62, 0.24, 0.06, RED),
        rr(0.2, 0.34, 0.1, 0.5, 0.4, "#ffffff44"),
    ]
    s = sprite(90, 182, sh)
    return s


def scissor():
    sh = [
        line([0.3, 0.55, 0.56, 0.98], 0.16, INK),
        line([0.7, 0.55, 0.44, 0.98], 0.16, INK),
        line([0.3, 0.56, 0.55, 0.96], 0.1, METAL),
        line([0.7, 0.56, 0.45, 0.96], 0.1, METAL),
        ell(0.5, 0.6, 0.06, 0.03, INK),
    ]
    for u in (0.27, 0.73):
        sh += [ell(u, 0.28, 0.24, 0.14, INK), ell(u, 0.28, 0.18, 0.1, "#e63946"), ell(u, 0.28, 0.1, 0.055, "#f1faee")]
    sh += [line([0.3, 0.4, 0.32, 0.55], 0.16, INK), line([0.7, 0.4, 0.68, 0.55], 0.16, INK)]
    return sprite(104, 195, sh)


def tube(squeezed=False):
    body_w = 0.56 if squeezed else 0.76
    x = 0.5 - body_w / 2
    sh = outlined(x, 0.02, body_w, 0.7, 0.2, "#ffffff")
    sh += [
        rect(x, 0.02, body_w, 0.1, "#48cae4"),
        rr(x + 0.08, 0.25, body_w - 0.16, 0.3, 0.2, "#90e0ef"),
        line([0.5 - body_w * 0.3, 0.4, 0.5 + body_w * 0.3, 0.4], 0.08, "#0077b6"),
    ]
    sh += outlined(0.32, 0.72, 0.36, 0.1, 0.2, "#ced4da")
    sh += outlined(0.42, 0.82, 0.16, 0.15, 0.3, "#0077b6")
    return sprite(78, 195, sh)


def plaster_tool():
    sh = outlined(0.03, 0.12, 0.94, 0.76, 0.45, "#f4a261", 0.025)
    sh += [
        rr(0.34, 0.24, 0.32, 0.52, 0.2, "#fefae0"),
        line([0.06, 0.5, 0.3, 0.5], 0.05, "#e76f5188"),
        line([0.7, 0.5, 0.94, 0.5], 0.05, "#e76f5188"),
    ]
    return sprite(150, 70, sh)


def syringe(step):
    # step 0: plunger out, 2: pushed in
    sh = [rect(0.47, 0.86, 0.06, 0.14, METAL_D)]
    sh += outlined(0.28, 0.3, 0.44, 0.56, 0.15, "#e0fbfcdd")
    fill = 0.5 - step * 0.18
    sh += [rect(0.3, 0.86 - fill, 0.4, fill - 0.02, "#48cae4")]
    for v in (0.42, 0.54, 0.66, 0.78):
        sh.append(line([0.3, v, 0.42, v], 0.04, METAL_D, False))
    top = 0.06 + step * 0.1
    sh += [
        rect(0.45, top, 0.1, 0.3 - top + 0.06, INK),
        rect(0.47, top, 0.06, 0.3 - top + 0.04, METAL),
        rr(0.22, top - 0.04, 0.56, 0.05, 0.3, INK),
        rr(0.12, 0.27, 0.76, 0.04, 0.3, INK),
    ]
    return sprite(64, 220, sh)


def laser():
    sh = outlined(0.2, 0.02, 0.6, 0.66, 0.3, "#3a0ca3")
    sh += [
        rr(0.28, 0.1, 0.44, 0.18, 0.3, "#7209b7"),
        ell(0.5, 0.45, 0.12, 0.06, "#f72585"),
        rect(0.4, 0.68, 0.2, 0.18, INK),
        rect(0.43, 0.68, 0.14, 0.17, METAL),
        ell(0.5, 0.9, 0.1, 0.06, "#f72585"),
    ]
    return sprite(78, 220, sh)


def laser_beam():
    return sprite(
        24,
        150,
        [
            rr(0.2, 0, 0.6, 1, 0.5, "#f7258566"),
            rr(0.38, 0, 0.24, 1, 0.5, "#ff4d6d"),
            ell(0.5, 0.97, 0.5, 0.05, "#ffccd5"),
        ],
    )


def machine():
    sh = outlined(0.18, 0.02, 0.64, 0.62, 0.3, "#2a9d8f")
    sh += [
        rr(0.28, 0.12, 0.44, 0.12, 0.3, "#e9f5db"),
        ell(0.5, 0.4, 0.1, 0.05, "#e9c46a"),
        ell(0.5, 0.5, 0.1, 0.05, "#e76f51"),
    ]
    sh += outlined(0.34, 0.64, 0.32, 0.2, 0.2, METAL)
    sh += [
        ell(0.5, 0.9, 0.26, 0.08, INK),
        ell(0.5, 0.9, 0.22, 0.06, "#adb5bd"),
        line([0.36, 0.9, 0.64, 0.9], 0.03, "#6c757d"),
    ]
    return sprite(104, 220, sh)


def machine_glow():
    return sprite(
        90,
        90,
        [
            ell(0.5, 0.5, 0.48, 0.48, "#caf0f855"),
            ell(0.5, 0.5, 0.34, 0.34, "#90e0ef88"),
            ell(0.5, 0.5, 0.16, 0.16, "#ffffffcc"),
        ],
    )


def tray():
    sh = outlined(0.01, 0.06, 0.98, 0.88, 0.25, METAL, 0.01)
    sh += [rr(0.04, 0.14, 0.92, 0.72, 0.22, "#e9ecef"), line([0.08, 0.8, 0.92, 0.8], 0.03, "#adb5bd")]
    return sprite(640, 220, sh)


def badge():
    # the report's picture: the healed face in a ring
    return sprite(
        220,
        220,
        [
            ell(0.5, 0.5, 0.5, 0.5, "#2e8b36"),
            ell(0.5, 0.5, 0.44, 0.44, "#ffffff"),
            {"sprite": "scar_face", "at": [0.18, 0.12, 0.64, 0.78]},
            line([0.3, 0.82, 0.44, 0.94, 0.72, 0.66], 0.07, "#2e8b36"),
        ],
    )


S = {
    "scar_face": face(),
    "scar_eyes_closed": eyes_closed(),
    "scar_pimple": pimple(),
    "scar_iodine_stain": iodine_stain(),
    "scar_iodine_drops": iodine_drops(),
    "scar_cream": cream(),
    "scar_cream_squirt": cream_squirt(),
    "scar_plaster_on": plaster_on(),
    "scar_piece": scar_piece(),
    "scar_injection_mark": injection_mark(),
    "scar_iodine": iodine_bottle(),
    "scar_iodine_open": iodine_bottle(True),
    "scar_scissor": scissor(),
    "scar_tube": tube(),
    "scar_tube_squeezed": tube(True),
    "scar_plaster": plaster_tool(),
    "scar_syringe": syringe(0),
    "scar_syringe_1": syringe(1),
    "scar_syringe_2": syringe(2),
    "scar_laser": laser(),
    "scar_laser_beam": laser_beam(),
    "scar_machine": machine(),
    "scar_machine_glow": machine_glow(),
    "scar_tray": tray(),
    "scar_badge": badge(),
}
