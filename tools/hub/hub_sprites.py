# The hub screens' sprites (entries named "hub_*"), S by name: tools/sprite_block.py puts them
# into assets/sprites.json. The patients' faces are drawn from the nose scene's (nose_sprites).
import math, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "theatre"))
import nose_sprites

INK = "#2b2d42"
SKIN = "#f1c27d"

# The four stations of the map, in the sprite's 0..1 space (y down); the scene puts the level
# areas at the same places of the 720 x 1280 frame.
STATIONS = [(0.264, 0.82), (0.736, 0.617), (0.264, 0.414), (0.736, 0.211)]


def map_bg():
    road = [0.5, 1.0, 0.4, 0.9]
    for x, y in STATIONS:
        road += [x, y]
    road += [0.5, 0.05]
    flat = []
    for x, y in zip(road[0::2], road[1::2]):
        flat += [x, y]
    shapes = [{"rect": [0, 0, 1, 1], "c": "#74c69d"}]
    for x, y, r in [(0.12, 0.62, 0.05), (0.88, 0.35, 0.045), (0.1, 0.18, 0.04), (0.9, 0.82, 0.05), (0.55, 0.5, 0.03)]:
        shapes += [
            {"ellipse": [x, y + 0.01, r, r * 0.5], "c": "#2d6a4f55"},
            {"ellipse": [x, y - 0.01, r * 0.8, r * 0.45], "c": "#40916c"},
        ]
    shapes += [
        {"line": flat + [0.075], "c": "#b08968", "round": True},
        {"line": flat + [0.06], "c": "#e6ccb2", "round": True},
        {"line": flat + [0.008], "c": "#fff8", "round": True},
    ]
    for x, y in STATIONS:
        shapes.append({"ellipse": [x, y, 0.16, 0.055], "c": "#ddb892"})
    return {"size": [720, 1280], "shapes": shapes}


def rooms():
    # Full-height backgrounds of the hub's flat-wall screens, so that a wide screen gives them
    # side art (tools/art/side_sprites.py): their wall, and the floor from where the screen's floor
    # strip starts in the 720 x 1280 frame.
    def room(wall, floor, floor_top):
        return {
            "size": [720, 1280],
            "shapes": [
                {"rect": [0, 0, 1, floor_top], "c": wall},
                {"rect": [0, floor_top, 1, 1 - floor_top], "c": floor},
            ],
        }

    return {
        # the map's meadow, with a bush at its top and bottom (seen beyond the road on a tall phone)
        "hub_meadow": {
            "size": [720, 1280],
            "shapes": [
                {"rect": [0, 0, 1, 1], "c": "#74c69d"},
                {"ellipse": [0.22, 0.035, 0.06, 0.024], "c": "#40916c"},
                {"ellipse": [0.8, 0.965, 0.06, 0.024], "c": "#40916c"},
            ],
        },
        # lips and hair sampling: the floor strip's top is 280 below the centre
        "clinic_room": room("#cde8e4", "#a8cfc9", 0.71875),
        # the scar screen: 400 below the centre
        "scar_room": room("#d8eef0", "#b7dde0", 0.8125),
    }


def eyes_closed():
    # The lying patient's closed eyes (patient_head_1 turned on the pillow, the picture at 220 x
    # 220): each eye covered in the face's own skin, a lid line curving down, three lashes under it.
    skin = "#d9a066"
    shapes = []
    for u in (0.297, 0.703):
        shapes += [
            {"ellipse": [u, 0.5, 0.088, 0.36], "c": skin},
            {
                "line": [u - 0.085, 0.42, u - 0.04, 0.56, u, 0.6, u + 0.04, 0.56, u + 0.085, 0.42, 0.028],
                "c": INK,
                "round": True,
            },
        ]
        for du, dv in ((-0.05, 0.0), (0.0, 0.04), (0.05, 0.0)):
            x, y = u + du, 0.57 + dv
            shapes.append({"line": [x, y, x + du * 0.5, y + 0.2, 0.02], "c": INK, "round": True})
    return {"size": [130, 44], "shapes": shapes}


def ribbon():
    # The "coming soon" ribbon over a level area whose screen is not in the hub yet.
    return {
        "size": [260, 64],
        "shapes": [
            {"polygon": [0, 0.15, 0.08, 0.5, 0, 0.85, 0.12, 0.85, 0.12, 0.15], "c": "#6d597a"},
            {"polygon": [1, 0.15, 0.92, 0.5, 1, 0.85, 0.88, 0.85, 0.88, 0.15], "c": "#6d597a"},
            {"roundrect": [0.06, 0.05, 0.88, 0.9, 0.2], "c": "#fff"},
            {"roundrect": [0.08, 0.11, 0.84, 0.78, 0.2], "c": "#b56576"},
        ],
    }


def station_card():
    return {
        "size": [240, 200],
        "shapes": [
            {"roundrect": [0, 0, 1, 1, 0.12], "c": "#fff"},
            {"roundrect": [0.03, 0.03, 0.94, 0.94, 0.1], "c": "#1d3557"},
            {"roundrect": [0.05, 0.05, 0.9, 0.68, 0.08], "c": "#f1faee"},
        ],
    }


# The other three patients' faces for the hub's operating screen, drawn from the nose patient's
# (patient 1): skin, hair and eye colours swapped; the two women wear their hair long.
LOOKS = {
    0: {"skin": "#f1c27d", "shade": "#d9a066", "hair": "#6f4e37", "iris": "#4a90d9", "long": False},
    2: {"skin": "#ffe0bd", "shade": "#f1c27d", "hair": "#f4c430", "iris": "#2e86ab", "long": True},
    3: {"skin": "#8d5524", "shade": "#70421b", "hair": "#1b1b1b", "iris": "#3b2414", "long": True},
}


def recolour(shapes, look):
    skin, shade = nose_sprites.PATIENTS[1][:2]
    swap = {
        skin: look["skin"],
        shade: look["shade"],
        "#6b4226": look["iris"],
        "#e0ad78": look["skin"],
        "#b07840": look["shade"],
    }
    out = []
    for sh in shapes:
        sh = dict(sh)
        if sh.get("c") in swap:
            sh["c"] = swap[sh["c"]]
        out.append(sh)
    return out


def face(i):
    look = LOOKS[i]
    shapes = recolour(nose_sprites.S["nose_face_1"]["shapes"], look)
    # the hair: the dark crown polygon of the nose patient's face, in this patient's colour
    for sh in shapes:
        if "polygon" in sh and sh["polygon"][:2] == [0.5, 0.16]:
            sh["c"] = look["hair"]
    if look["long"]:
        back = [
            {"ellipse": [0.12, 0.62, 0.12, 0.34], "c": look["hair"]},
            {"ellipse": [0.88, 0.62, 0.12, 0.34], "c": look["hair"]},
        ]
        shapes = back + shapes
        shapes.append(
            {
                "polygon": [0.5, 0.2, 0.12, 0.4, 0.1, 0.2, 0.3, 0.04, 0.5, 0.0, 0.72, 0.04, 0.9, 0.2, 0.88, 0.4],
                "c": look["hair"],
            }
        )
    return {"size": [600, 720], "shapes": shapes}


def blink(i):
    return {"size": [300, 60], "shapes": recolour(nose_sprites.S["nose_face_1_blink"]["shapes"], LOOKS[i])}


# ---- the story strips: comic panels drawn with a few shapes and a caption ----
class Panel:
    def __init__(self, w, h, sky):
        self.w, self.h = w, h
        self.shapes = [
            {"rect": [0, 0, 1, 1], "c": "#1d3557"},
            {"rect": [0.02, 0.02 * w / h, 0.96, 1 - 0.04 * w / h], "c": sky},
        ]
        self.labels = []

    def rx(self, r):
        return r * self.h / self.w  # a radius in height units, across

    def add(self, *sh):
        self.shapes += list(sh)

    def circle(self, x, y, r, c):
        self.add({"ellipse": [x, y, self.rx(r), r], "c": c})

    def person(self, x, feet, hgt, shirt, skin="#f1c27d", hair="#6f4e37", coat=False, lying=False):
        head = hgt * 0.22
        if lying:
            self.add(
                {"roundrect": [x - self.rx(hgt) * 0.5, feet - head * 0.9, self.rx(hgt), head * 1.4, 0.4], "c": shirt}
            )
            self.circle(x - self.rx(hgt) * 0.5, feet - head * 0.3, head * 0.7, skin)
            return
        self.add(
            {
                "roundrect": [x - self.rx(hgt * 0.09), feet - hgt * 0.35, self.rx(hgt * 0.18), hgt * 0.35, 0.3],
                "c": "#2b2d42",
            }
        )
        self.add(
            {
                "roundrect": [x - self.rx(hgt * 0.16), feet - hgt * 0.72, self.rx(hgt * 0.32), hgt * 0.42, 0.3],
                "c": "#ffffff" if coat else shirt,
            }
        )
        if coat:
            self.add({"rect": [x - self.rx(hgt * 0.03), feet - hgt * 0.72, self.rx(hgt * 0.06), hgt * 0.4], "c": shirt})
        self.circle(x, feet - hgt * 0.82, head * 0.6, hair)
        self.circle(x, feet - hgt * 0.79, head * 0.52, skin)
        self.circle(x - self.rx(head * 0.18), feet - hgt * 0.8, head * 0.07, INK)
        self.circle(x + self.rx(head * 0.18), feet - hgt * 0.8, head * 0.07, INK)

    def caption(self, text):
        self.add({"rect": [0.02, 0.8, 0.96, 0.18 - 0.02 * self.w / self.h], "c": "#fefae0"})
        self.labels.append({"text": text, "at": [0.5, 0.89], "size": 25.5 / self.h if self.w < 400 else 0.1, "c": INK})

    def sprite(self):
        return {"size": [self.w, self.h], "shapes": self.shapes, "labels": self.labels}


def rain(p):
    for i in range(12):
        x = 0.08 + 0.075 * i
        p.add(
            {"line": [x, 0.1 + 0.05 * (i % 3), x - 0.03, 0.22 + 0.05 * (i % 3), 0.012], "c": "#a8dadc", "round": True}
        )


def cloud(p, x, y, s, c="#adb5bd"):
    for dx, dy, r in [(-0.09, 0.02, 0.07), (0, -0.02, 0.09), (0.09, 0.02, 0.07)]:
        p.circle(x + dx * s, y + dy * s, r * s, c)


def bolt_shape(x, y, s):
    pts = [0.55, 0, 0.2, 0.55, 0.45, 0.55, 0.3, 1, 0.8, 0.4, 0.55, 0.4, 0.75, 0]
    return {"polygon": [v * s + (x if i % 2 == 0 else y) for i, v in enumerate(pts)], "c": "#ffd23f"}


def house(p, x, base, w, h, wall, roof):
    p.add(
        {"rect": [x - w / 2, base - h, w, h], "c": wall},
        {"polygon": [x - w * 0.6, base - h, x, base - h * 1.6, x + w * 0.6, base - h], "c": roof},
        {"rect": [x - w * 0.12, base - h * 0.5, w * 0.24, h * 0.5], "c": "#6d4c41"},
    )


def ambulance(p, x, base, w):
    h = w * p.w / p.h * 0.45
    p.add(
        {"roundrect": [x - w / 2, base - h, w, h * 0.85, 0.2], "c": "#ffffff"},
        {"rect": [x - w / 2, base - h * 0.45, w, h * 0.12], "c": "#e63946"},
        {"rect": [x + w * 0.2, base - h * 0.9, w * 0.22, h * 0.3], "c": "#a8dadc"},
        {"rect": [x - w * 0.17, base - h * 0.85, w * 0.08, h * 0.3], "c": "#e63946"},
        {"rect": [x - w * 0.25, base - h * 0.74, w * 0.24, h * 0.08], "c": "#e63946"},
        {"roundrect": [x - w * 0.1, base - h * 1.1, w * 0.14, h * 0.2, 0.4], "c": "#4cc9f0"},
    )
    p.circle(x - w * 0.28, base - h * 0.12, h * 0.16, INK)
    p.circle(x + w * 0.28, base - h * 0.12, h * 0.16, INK)


def bed(p, x, base, w):
    p.add(
        {"rect": [x - w / 2, base - 0.18, w, 0.08], "c": "#dee2e6"},
        {"rect": [x - w / 2, base - 0.1, 0.02, 0.1], "c": "#6c757d"},
        {"rect": [x + w / 2 - 0.02, base - 0.1, 0.02, 0.1], "c": "#6c757d"},
    )


def story_sprites():
    S = {}
    W, H = 330, 300
    p = Panel(W, H, "#22223b")
    rain(p)
    cloud(p, 0.5, 0.2, 1.4, "#4a4e69")
    p.add(bolt_shape(0.42, 0.3, 0.3))
    p.caption("A storm hits town")
    S["hub_story_1_1"] = p.sprite()
    p = Panel(W, H, "#22223b")
    rain(p)
    house(p, 0.7, 0.78, 0.3, 0.25, "#e9c46a", "#9d0208")
    p.add({"line": [0.1, 0.3, 0.45, 0.62, 0.05], "c": "#6d4c41", "round": True})
    p.circle(0.12, 0.3, 0.12, "#2d6a4f")
    p.person(0.35, 0.79, 0.4, "#ff9f1c", "#d9a066", "#2b2d42")
    p.caption("A branch falls...")
    S["hub_story_1_2"] = p.sprite()
    p = Panel(W, H, "#f1faee")
    p.person(0.5, 0.79, 0.62, "#ff9f1c", "#d9a066", "#2b2d42")
    p.circle(0.5, 0.31, 0.03, "#e63946")
    p.add(
        {"line": [0.62, 0.22, 0.8, 0.12, 0.02], "c": "#e63946", "round": True},
        {"line": [0.64, 0.3, 0.86, 0.3, 0.02], "c": "#e63946", "round": True},
    )
    p.labels.append({"text": "OUCH!", "at": [0.78, 0.5], "size": 0.1, "c": "#e63946"})
    p.caption("Omar's nose is hurt!")
    S["hub_story_1_3"] = p.sprite()
    p = Panel(W, H, "#cdb4db")
    ambulance(p, 0.5, 0.76, 0.7)
    for i in range(3):
        p.add({"line": [0.05, 0.45 + 0.08 * i, 0.12, 0.45 + 0.08 * i, 0.015], "c": "#ffffff", "round": True})
    p.caption("The ambulance comes")
    S["hub_story_1_4"] = p.sprite()
    p = Panel(680, H, "#8ecae6")
    p.add({"rect": [0.02, 0.62, 0.96, 0.18], "c": "#95d5b2"})
    p.add({"rect": [0.55, 0.2, 0.3, 0.45], "c": "#ffffff"}, {"rect": [0.63, 0.24, 0.14, 0.09], "c": "#e63946"})
    for i in range(3):
        for j in range(2):
            p.add({"rect": [0.58 + 0.09 * i, 0.38 + 0.12 * j, 0.05, 0.07], "c": "#48cae4"})
    ambulance(p, 0.28, 0.78, 0.3)
    p.caption("Off to Pocket Clinic!")
    S["hub_story_1_5"] = p.sprite()
    W2 = 660
    p = Panel(W2, H, "#f1faee")
    p.add(
        {"rect": [0.1, 0.15, 0.3, 0.5], "c": "#212529"},
        {"ellipse": [0.25, 0.3, 0.05, 0.1], "c": "#e9ecef"},
        {"rect": [0.235, 0.38, 0.03, 0.2], "c": "#e9ecef"},
    )
    p.person(0.62, 0.79, 0.62, "#457b9d", coat=True)
    p.caption("The doctor reads the X-ray")
    S["hub_story_2_1"] = p.sprite()
    p = Panel(W2, H, "#fff1e6")
    p.person(0.3, 0.79, 0.6, "#ff9f1c", "#d9a066", "#2b2d42")
    p.person(0.7, 0.79, 0.62, "#457b9d", coat=True)
    p.add({"roundrect": [0.42, 0.12, 0.2, 0.2, 0.3], "c": "#ffffff"})
    p.labels.append({"text": "!", "at": [0.52, 0.22], "size": 0.16, "c": "#e63946"})
    p.caption("The nose bone is broken")
    S["hub_story_2_2"] = p.sprite()
    p = Panel(W2, H, "#1b4332")
    p.add({"ellipse": [0.5, 0.12, 0.12, 0.07], "c": "#fefae0"})
    bed(p, 0.5, 0.78, 0.6)
    p.person(0.5, 0.62, 0.5, "#a8dadc", "#d9a066", lying=True)
    p.person(0.8, 0.79, 0.6, "#2a9d8f", coat=True)
    p.caption("Time for the surgery!")
    S["hub_story_2_3"] = p.sprite()
    W3, H3 = 330, 280
    lines = [
        "The surgery went well",
        "Omar wakes up",
        "Friends come to visit",
        "A brand new nose!",
        "Thank you, doctor!",
        "THE END",
    ]
    skies = ["#d8f3dc", "#fefae0", "#ffe5ec", "#e0fbfc", "#fff3b0", "#cdb4db"]
    for i, line in enumerate(lines):
        p = Panel(W3, H3, skies[i])
        if i == 0:
            bed(p, 0.5, 0.78, 0.7)
            p.person(0.5, 0.62, 0.5, "#a8dadc", "#d9a066", lying=True)
            p.add(*[{"ellipse": [0.2 + 0.3 * k, 0.25, 0.04, 0.05], "c": "#ffd23f"} for k in range(3)])
        if i == 1:
            bed(p, 0.5, 0.78, 0.7)
            p.person(0.5, 0.7, 0.5, "#a8dadc", "#d9a066", "#2b2d42")
        if i == 2:
            p.person(0.25, 0.79, 0.5, "#ff9f1c", "#d9a066", "#2b2d42")
            p.person(0.55, 0.79, 0.46, "#f72585", "#ffe0bd", "#f4c430")
            p.person(0.8, 0.79, 0.48, "#4361ee", "#8d5524", "#1b1b1b")
        if i == 3:
            p.person(0.5, 0.79, 0.65, "#ff9f1c", "#d9a066", "#2b2d42")
            p.add({"line": [0.44, 0.33, 0.5, 0.36, 0.56, 0.33, 0.015], "c": INK, "round": True})
            p.add(*[{"ellipse": [0.2 + 0.6 * k, 0.2, 0.05, 0.06], "c": "#ffd23f"} for k in range(2)])
        if i == 4:
            p.person(0.35, 0.79, 0.6, "#ff9f1c", "#d9a066", "#2b2d42")
            p.person(0.68, 0.79, 0.62, "#457b9d", coat=True)
            p.circle(0.52, 0.25, 0.06, "#e63946")
        if i == 5:
            p.add(
                *[
                    {"ellipse": [0.15 + 0.14 * k, 0.3 + 0.1 * (k % 2), 0.05, 0.055], "c": c}
                    for k, c in enumerate(["#ffd23f", "#e63946", "#4cc9f0", "#80ed99", "#f72585", "#ffd23f"])
                ]
            )
        p.caption(line)
        S[f"hub_story_3_{i + 1}"] = p.sprite()

    def banner(text, c):
        return {
            "size": [600, 90],
            "shapes": [
                {"roundrect": [0, 0, 1, 1, 0.4], "c": "#fff"},
                {"roundrect": [0.01, 0.05, 0.98, 0.9, 0.4], "c": c},
            ],
            "labels": [{"text": text, "at": [0.5, 0.52], "size": 0.5, "c": "#fff"}],
        }

    S["hub_story_caption_1"] = banner("ONE STORMY NIGHT...", "#3a0ca3")
    S["hub_story_caption_2"] = banner("AT THE CLINIC", "#2a9d8f")
    S["hub_story_caption_3"] = banner("A NEW SMILE", "#e63946")
    S["hub_story_blast"] = {
        "size": [720, 1280],
        "shapes": [{"rect": [0, 0, 1, 1], "c": "#3c096c"}]
        + [
            {
                "polygon": [0.5, 0.45]
                + [
                    min(1, max(0, v))
                    for v in (
                        0.5 + 0.9 * math.cos(math.radians(a)),
                        0.45 + 0.6 * math.sin(math.radians(a)),
                        0.5 + 0.9 * math.cos(math.radians(a + 12)),
                        0.45 + 0.6 * math.sin(math.radians(a + 12)),
                    )
                ],
                "c": "#7b2cbf",
            }
            for a in range(0, 360, 24)
        ],
    }
    S["hub_story_bolt"] = {"size": [120, 240], "shapes": [bolt_shape(0, 0, 1)]}
    S["hub_story_bg_a"] = {
        "size": [720, 1280],
        "shapes": [{"rect": [0, 0, 1, 1], "c": "#caf0f8"}]
        + [{"rect": [0, 0.1 * i, 1, 0.05], "c": "#ade8f4"} for i in range(0, 10, 2)],
    }
    S["hub_story_bg_b"] = {
        "size": [720, 1280],
        "shapes": [{"rect": [0, 0, 1, 1], "c": "#caf0f8"}]
        + [{"rect": [0, 0.1 * i + 0.05, 1, 0.05], "c": "#ade8f4"} for i in range(0, 10, 2)],
    }
    S["hub_story_lips"] = {
        "size": [160, 90],
        "shapes": [
            {"ellipse": [0.3, 0.4, 0.28, 0.3], "c": "#c9184a"},
            {"ellipse": [0.7, 0.4, 0.28, 0.3], "c": "#c9184a"},
            {"ellipse": [0.5, 0.62, 0.45, 0.3], "c": "#ff4d6d"},
            {"line": [0.08, 0.52, 0.5, 0.58, 0.92, 0.52, 0.04], "c": "#800f2f", "round": True},
        ],
    }
    return S


def oxygen():
    # The oxygen cloud of the start screen, its "O2" drawn in it so that both fade together.
    return {
        "size": [190, 130],
        "shapes": [
            {"ellipse": [0.3, 0.58, 0.22, 0.3], "c": "#caf0f8"},
            {"ellipse": [0.55, 0.45, 0.3, 0.4], "c": "#caf0f8"},
            {"ellipse": [0.78, 0.6, 0.2, 0.28], "c": "#caf0f8"},
            {"ellipse": [0.12, 0.2, 0.04, 0.06], "c": "#caf0f8"},
        ],
        "labels": [{"text": "O2", "at": [0.52, 0.52], "size": 0.32, "c": "#1d3557"}],
    }


def sprites():
    faces = {"hub_oxygen": oxygen()}
    for i in LOOKS:
        faces[f"hub_nose_face_{i}"] = face(i)
        faces[f"hub_nose_face_{i}_blink"] = blink(i)
    return {
        **faces,
        **story_sprites(),
        **rooms(),
        "hub_map_bg": map_bg(),
        "hub_eyes_closed": eyes_closed(),
        "hub_ribbon": ribbon(),
        "hub_station": station_card(),
    }


S = sprites()
