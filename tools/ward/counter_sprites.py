# The counter-service screen's sprites (entries named "counter_*"), drawn into assets/sprites.json
# by tools/sprite_block.py.

INK = "#2b2d42"


def rr(x, y, w, h, r, c):
    return {"roundrect": [x, y, w, h, r], "c": c}


def rect(x, y, w, h, c):
    return {"rect": [x, y, w, h], "c": c}


def ell(x, y, rx, ry, c):
    return {"ellipse": [x, y, rx, ry], "c": c}


def line(pts, w, c):
    return {"line": pts + [w], "c": c, "round": True}


def lab(t, x, y, size, c, decor=False):
    return {"text": t, "at": [x, y], "size": size, "c": c, **({"decor": True} if decor else {})}


def room():
    s = [rect(0, 0, 1, 1, "#cde7e2"), rect(0, 0.62, 1, 0.38, "#8d6e63"), rect(0, 0.6, 1, 0.03, "#5d4037")]
    for i in range(6):  # wall tiles
        s.append(rect(0, 0.1 * i, 1, 0.004, "#b8d8d2"))
    s += [
        rr(0.06, 0.05, 0.26, 0.16, 0.05, "#ffffff"),
        rr(0.075, 0.065, 0.23, 0.13, 0.04, "#a8dadc"),
        rr(0.68, 0.05, 0.26, 0.16, 0.05, "#ffffff"),
        rr(0.695, 0.065, 0.23, 0.13, 0.04, "#a8dadc"),
    ]
    return {"size": [720, 1280], "shapes": s}


def top():
    return {
        "size": [720, 110],
        "shapes": [
            rect(0, 0, 1, 0.3, "#6d4c41"),
            rect(0, 0.28, 1, 0.72, "#a1887f"),
            rect(0, 0.3, 1, 0.05, "#d7ccc8"),
            rect(0.4, 0.5, 0.2, 0.3, "#8d6e63"),
        ],
        "labels": [lab("CASH DESK", 0.5, 0.66, 0.28, "#fff")],
    }


SKIN = ["#f6cfa9", "#c68642", "#e0ac69", "#8d5524", "#f1c27d"]
HAIR = ["#6b3e26", "#1b1b1b", "#e9c46a", "#3d2b1f", "#b5651d"]
SHIRT = ["#457b9d", "#e76f51", "#2a9d8f", "#9d4edd", "#f4a261"]


def person(i):
    skin, hair, shirt = SKIN[i], HAIR[i], SHIRT[i]
    s = [
        rr(0.1, 0.55, 0.8, 0.47, 0.25, INK),
        rr(0.12, 0.565, 0.76, 0.45, 0.24, shirt),
        rr(0.42, 0.46, 0.16, 0.12, 0.3, INK),
        rr(0.435, 0.465, 0.13, 0.11, 0.3, skin),
        ell(0.5, 0.3, 0.26, 0.2, INK),
        ell(0.5, 0.31, 0.245, 0.185, skin),
    ]
    if i % 2 == 0:  # short hair
        s += [ell(0.5, 0.18, 0.25, 0.09, hair)]
    else:  # long hair
        s += [ell(0.5, 0.2, 0.27, 0.11, hair), rr(0.24, 0.2, 0.08, 0.3, 0.4, hair), rr(0.68, 0.2, 0.08, 0.3, 0.4, hair)]
    s += [
        ell(0.41, 0.31, 0.025, 0.025, INK),
        ell(0.59, 0.31, 0.025, 0.025, INK),
        line([0.43, 0.4, 0.5, 0.43, 0.57, 0.4], 0.018, "#8c2f39"),
        ell(0.35, 0.37, 0.03, 0.03, "#ff6b6b55"),
        ell(0.65, 0.37, 0.03, 0.03, "#ff6b6b55"),
    ]
    return {"size": [220, 300], "shapes": s}


def bubble():
    return {
        "size": [600, 120],
        "shapes": [
            rr(0, 0, 1, 0.86, 0.3, INK),
            rr(0.006, 0.02, 0.988, 0.82, 0.3, "#ffffff"),
            {"polygon": [0.46, 0.84, 0.54, 0.84, 0.5, 1.0], "c": "#ffffff"},
        ],
    }


def icon(kind):
    s = [ell(0.5, 0.5, 0.48, 0.48, INK), ell(0.5, 0.5, 0.45, 0.45, "#ffd166")]
    if kind == "fee":
        s += [
            rr(0.25, 0.2, 0.5, 0.6, 0.05, "#fff"),
            line([0.33, 0.35, 0.67, 0.35], 0.03, "#6c757d"),
            line([0.33, 0.48, 0.6, 0.48], 0.03, "#6c757d"),
        ]
        labels = [lab("$", 0.5, 0.66, 0.22, "#2a9d8f", decor=True)]
    elif kind == "stamp":
        s += [
            rr(0.4, 0.18, 0.2, 0.3, 0.3, "#8d6e63"),
            rr(0.25, 0.46, 0.5, 0.14, 0.2, "#6d4c41"),
            rr(0.22, 0.62, 0.56, 0.16, 0.1, "#e63946"),
        ]
        labels = []
    elif kind == "salary":
        s += [rr(0.16, 0.3, 0.68, 0.36, 0.06, "#2a9d8f"), ell(0.5, 0.48, 0.1, 0.1, "#b7e4c7")]
        labels = [lab("50", 0.5, 0.49, 0.14, INK, decor=True)]
    elif kind == "till":
        s += [rr(0.18, 0.4, 0.64, 0.38, 0.06, "#adb5bd"), rr(0.28, 0.2, 0.44, 0.22, 0.08, "#2a9d8f")]
        labels = []
    else:
        s += [rr(0.14, 0.32, 0.72, 0.36, 0.05, "#fff"), line([0.22, 0.56, 0.6, 0.56], 0.025, INK)]
        labels = [lab("A+", 0.7, 0.45, 0.14, "#e63946", decor=True)]
    return {"size": [96, 96], "shapes": s, "labels": labels}


def slip():
    s = [rr(0, 0, 1, 1, 0.04, "#adb5bd"), rr(0.02, 0.015, 0.96, 0.97, 0.04, "#fffdf2")]
    for k in range(5):
        s.append(line([0.14, 0.36 + 0.09 * k, 0.86 - 0.08 * (k % 2), 0.36 + 0.09 * k], 0.012, "#ced4da"))
    return {
        "size": [280, 360],
        "shapes": s,
        "labels": [lab("RECEIPT", 0.5, 0.15, 0.1, INK), lab("CLINIC", 0.5, 0.25, 0.07, "#6c757d")],
    }


def stamp(pressed):
    y = 0.1 if pressed else 0
    return {
        "size": [150, 170],
        "shapes": [
            rr(0.36, 0.02 + y, 0.28, 0.4, 0.4, "#8d6e63"),
            ell(0.5, 0.08 + y, 0.2, 0.08, "#6d4c41"),
            rr(0.12, 0.42 + y, 0.76, 0.2, 0.2, "#5d4037"),
            rr(0.08, 0.62 + y, 0.84, 0.22, 0.1, "#e63946"),
            rr(0.12, 0.66 + y, 0.76, 0.14, 0.1, "#c1121f"),
        ],
    }


def paid():
    return {
        "size": [220, 110],
        "shapes": [
            rr(0, 0, 1, 1, 0.15, "#e63946"),
            rr(0.04, 0.08, 0.92, 0.84, 0.12, "#fffdf2"),
            rr(0.07, 0.14, 0.86, 0.72, 0.1, "#e63946"),
            rr(0.09, 0.18, 0.82, 0.64, 0.08, "#fffdf2"),
        ],
        "labels": [lab("PAID", 0.5, 0.52, 0.42, "#e63946")],
    }


def coin():
    return {
        "size": [60, 60],
        "shapes": [
            ell(0.5, 0.5, 0.48, 0.48, "#b5838d"),
            ell(0.5, 0.5, 0.44, 0.44, "#ffd23f"),
            ell(0.5, 0.5, 0.32, 0.32, "#f4a261"),
        ],
        "labels": [lab("C", 0.5, 0.52, 0.4, "#fff")],
    }


def level():
    return {
        "size": [400, 170],
        "shapes": [
            rr(0, 0, 1, 1, 0.2, INK),
            rr(0.015, 0.03, 0.97, 0.9, 0.2, "#2a9d8f"),
            rr(0.06, 0.1, 0.88, 0.3, 0.2, "#ffffff33"),
        ],
    }


def sign():
    return {
        "size": [560, 150],
        "shapes": [
            rr(0, 0, 1, 1, 0.2, INK),
            rr(0.01, 0.04, 0.98, 0.9, 0.18, "#e76f51"),
            line([0.1, 1.0, 0.1, 0.9], 0.02, INK),
        ],
        "labels": [lab("COUNTER SERVICE", 0.5, 0.5, 0.32, "#fff")],
    }


def topbar():
    return {"size": [720, 100], "shapes": [rr(0, 0, 1, 1, 0.25, "#1d3557cc")]}


def desk():
    return {
        "size": [700, 620],
        "shapes": [
            rr(0, 0, 1, 1, 0.06, "#3e2723"),
            rr(0.01, 0.01, 0.98, 0.98, 0.055, "#6d4c41"),
            rr(0.03, 0.03, 0.94, 0.94, 0.05, "#795548"),
        ],
    }


def bill():
    s = [
        rr(0, 0, 1, 1, 0.06, "#adb5bd"),
        rr(0.015, 0.015, 0.97, 0.97, 0.06, "#fffdf2"),
        rect(0.1, 0.3, 0.8, 0.006, "#ced4da"),
    ]
    return {"size": [360, 300], "shapes": s}


def scholarship_cheque():
    return {
        "size": [520, 240],
        "shapes": [
            rr(0, 0, 1, 1, 0.05, "#6c757d"),
            rr(0.01, 0.02, 0.98, 0.96, 0.05, "#e9f5db"),
            rr(0.03, 0.05, 0.94, 0.16, 0.05, "#95d5b2"),
            line([0.05, 0.72, 0.6, 0.72], 0.006, INK),
        ],
        "labels": [lab("SCHOLARSHIP", 0.5, 0.13, 0.11, "#1b4332")],
    }


def sprites():
    d = {
        "counter_room": room(),
        "counter_top": top(),
        "counter_bubble": bubble(),
        "counter_slip": slip(),
        "counter_stamp": stamp(False),
        "counter_stamp_press": stamp(True),
        "counter_paid": paid(),
        "counter_coin": coin(),
        "counter_level": level(),
        "counter_sign": sign(),
        "counter_topbar": topbar(),
        "counter_desk": desk(),
        "counter_bill": bill(),
        "counter_cheque_scholarship": scholarship_cheque(),
    }
    for i in range(5):
        d[f"counter_person_{i}"] = person(i)
    for k in ["fee", "stamp", "salary", "till", "scholarship"]:
        d[f"counter_icon_{k}"] = icon(k)
    return d


S = sprites()
