# Side art: what a screen wider than the 720 x 1280 frame shows beside it. A background "X" drawn
# full height gets "X_sides"; a scene without such a background gets "sides_<scene name>"
# (engine/draw/draw_list_builder.h). Each is drawn for the right side (its left edge meets the
# frame's right edge), mirrored on the left: the background's own full-width bands (sky, wall,
# floor, their edges) continue from the frame, with a few things of their own placed away from it.
import importlib.util, json, os

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DRAWN = os.path.join(TOOLS, "art", "drawn_sprites.json")
# The stage modules that draw backgrounds given side art (sprite_block.py's SOURCES).
MODULES = ["theatre/nose_sprites.py", "hub/hub_sprites.py", "minigames/sprites.py", "ward/counter_sprites.py"]


def _backgrounds():
    with open(DRAWN) as f:
        sprites = dict(json.load(f)["sprites"])
    for rel in MODULES:
        spec = importlib.util.spec_from_file_location(
            "side_src_" + os.path.basename(rel)[:-3], os.path.join(TOOLS, rel)
        )
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        sprites.update(module.S)
    return sprites


def _bands(sprite):
    # The shapes that run across the whole width: they continue at the sides as they are.
    out = []
    for shape in sprite["shapes"]:
        r = shape.get("rect")
        if r and r[0] <= 0.001 and r[2] >= 0.999:
            out.append({"rect": [0, r[1], 1, r[3]], "c": shape["c"]})
    return out


def _at(name, x, y, w, h, c=None):
    shape = {"sprite": name, "at": [x, y, w, h]}
    if c:
        shape["c"] = c
    return shape


# Per background: its own things beside the frame, in the side's unit box (x from the frame's edge).
EXTRAS = {
    # The main menu's street: clouds, a neighbouring house, a tree and a bush on the lawn.
    "bg_menu": [
        _at("cloud", 0.18, 0.10, 0.42, 0.09),
        _at("cloud", 0.55, 0.30, 0.30, 0.065),
        _at("building", 0.30, 0.44, 0.42, 0.39, "#dbe4ee"),
        _at("tree", 0.05, 0.66, 0.30, 0.20),
        {"ellipse": [0.84, 0.84, 0.12, 0.035], "c": "#40c057"},
    ],
    # Patient selection's waiting room: a plant and a chair by the wall.
    "bg_selection": [
        _at("chair", 0.30, 0.58, 0.26, 0.15),
        _at("plant", 0.68, 0.53, 0.22, 0.19),
        _at("clock", 0.38, 0.16, 0.18, 0.10),
    ],
    # The intro's street: two more houses and a street lamp.
    "bg_road": [
        _at("cloud", 0.25, 0.12, 0.36, 0.08),
        _at("building", 0.04, 0.28, 0.40, 0.345, "#ffd6a5"),
        _at("building", 0.52, 0.33, 0.40, 0.295, "#bdb2ff"),
        _at("street_lamp", 0.42, 0.41, 0.10, 0.23),
    ]
    # The lane marks and the kerb stones, spaced as on the road.
    + [{"rect": [0.028 + i / 6, 0.775, 0.111, 0.011], "c": "#f8f9fa"} for i in range(6)]
    + [{"rect": [i / 6, 0.625, 0.006, 0.047], "c": "#adb5bd"} for i in range(6)]
    + [{"rect": [0.083 + i / 6, 0.889, 0.006, 0.111], "c": "#adb5bd"} for i in range(6)],
    # The clinic's ward room (the hub's start screen).
    "bg_ward": [
        _at("plant", 0.26, 0.50, 0.24, 0.19),
        _at("chair", 0.58, 0.54, 0.28, 0.15),
        _at("clock", 0.42, 0.12, 0.18, 0.10),
    ],
    # The media scene's stage: the curtain goes on, a footlight on the boards.
    "media_stage": [
        {"rect": [0, 0, 1, 0.82], "c": "#8c1820"},
        {"polygon": [0, 0, 0.30, 0, 0.26, 0.3, 0.20, 0.62, 0.24, 0.82, 0, 0.82], "c": "#b3202a"},
        {"polygon": [0.55, 0, 0.85, 0, 0.80, 0.3, 0.86, 0.62, 0.82, 0.82, 0.6, 0.82, 0.64, 0.4], "c": "#b3202a"},
        {"rect": [0, 0, 1, 0.05], "c": "#8c1820"},
        {"line": [0, 0.05, 0.25, 0.075, 0.5, 0.05, 0.75, 0.075, 1, 0.05, 0.02], "c": "#e9b949", "round": True},
        {"ellipse": [0.45, 0.83, 0.10, 0.012], "c": "#ffe066"},
    ],
    # The operating theatre: the dark wall and its floor; a glass cabinet and a lamp on the wall.
    "nose_bg": [
        {"roundrect": [0.28, 0.30, 0.36, 0.26, 0.05], "c": "#2d6a4f"},
        {"roundrect": [0.30, 0.315, 0.32, 0.23, 0.04], "c": "#95d5b2"},
        {"rect": [0.30, 0.42, 0.32, 0.008], "c": "#2d6a4f"},
        {"ellipse": [0.46, 0.13, 0.09, 0.03], "c": "#fefae033"},
        {"ellipse": [0.46, 0.13, 0.05, 0.018], "c": "#fefae0"},
    ],
    # The first story's purple burst: a few stars.
    "hub_story_blast": [
        _at("star", 0.30, 0.20, 0.14, 0.08, "#c77dff"),
        _at("star", 0.60, 0.55, 0.10, 0.056, "#c77dff"),
        _at("star", 0.20, 0.78, 0.12, 0.067, "#c77dff"),
    ],
    "hub_story_bg_a": [],
    # The counter service's shop: its windows and a plant on the floor.
    "counter_room": [
        {"roundrect": [0.30, 0.05, 0.26, 0.16, 0.05], "c": "#ffffff"},
        {"roundrect": [0.315, 0.065, 0.23, 0.13, 0.04], "c": "#a8dadc"},
        _at("plant", 0.62, 0.44, 0.24, 0.19),
        _at("chair", 0.20, 0.49, 0.28, 0.15),
    ],
    # The hub's map: the meadow goes on, with its bushes and a tree.
    "hub_meadow": [
        {"ellipse": [0.30, 0.26, 0.09, 0.045], "c": "#2d6a4f55"},
        {"ellipse": [0.30, 0.24, 0.072, 0.04], "c": "#40916c"},
        {"ellipse": [0.68, 0.57, 0.08, 0.04], "c": "#2d6a4f55"},
        {"ellipse": [0.68, 0.55, 0.064, 0.036], "c": "#40916c"},
        {"ellipse": [0.36, 0.86, 0.1, 0.05], "c": "#2d6a4f55"},
        {"ellipse": [0.36, 0.84, 0.08, 0.045], "c": "#40916c"},
        _at("tree", 0.50, 0.05, 0.34, 0.17),
    ],
    # Lips and hair sampling: the clinic room's wall and floor, a cabinet, a plant and a clock.
    "clinic_room": [
        {"roundrect": [0.30, 0.42, 0.34, 0.30, 0.05], "c": "#8fb8b2"},
        {"roundrect": [0.32, 0.44, 0.30, 0.12, 0.05], "c": "#e9f5f3"},
        {"roundrect": [0.32, 0.58, 0.30, 0.12, 0.05], "c": "#e9f5f3"},
        {"rect": [0.44, 0.495, 0.06, 0.01], "c": "#8fb8b2"},
        {"rect": [0.44, 0.635, 0.06, 0.01], "c": "#8fb8b2"},
        _at("plant", 0.70, 0.55, 0.22, 0.19),
        _at("clock", 0.40, 0.14, 0.16, 0.09),
    ],
    # The scar screen's room: its lower floor, a cabinet and a plant on it, a clock.
    "scar_room": [
        {"roundrect": [0.30, 0.515, 0.34, 0.30, 0.05], "c": "#9cc9cd"},
        {"roundrect": [0.32, 0.535, 0.30, 0.12, 0.05], "c": "#f0f9fa"},
        {"roundrect": [0.32, 0.675, 0.30, 0.12, 0.05], "c": "#f0f9fa"},
        {"rect": [0.44, 0.59, 0.06, 0.01], "c": "#9cc9cd"},
        {"rect": [0.44, 0.73, 0.06, 0.01], "c": "#9cc9cd"},
        _at("plant", 0.70, 0.645, 0.22, 0.19),
        _at("clock", 0.40, 0.14, 0.16, 0.09),
    ],
    # The sorting game's room: the shelf boards go on.
    "mg_bg": [
        {"rect": [0, 0.371, 1, 0.018], "c": "#b0c4c8"},
        {"rect": [0, 0.723, 1, 0.018], "c": "#b0c4c8"},
        _at("plant", 0.40, 0.56, 0.22, 0.16),
    ],
}


def _side(name, background):
    src = background[name]
    shapes = _bands(src)
    if not shapes:  # no full-width band: the background's first colour all over
        shapes = [{"rect": [0, 0, 1, 1], "c": src["shapes"][0]["c"]}]
    return {"size": [720, src["size"][1]], "shapes": shapes + EXTRAS[name]}


def _ward_sides():
    # Reception and the emergency share a scene: the emergency room's wall and floor go on.
    return {
        "size": [720, 1280],
        "shapes": [
            {"rect": [0, 0, 1, 0.725], "c": "#cfeee9"},
            {"rect": [0, 0.725, 1, 0.015], "c": "#8797a6"},
            {"rect": [0, 0.74, 1, 0.26], "c": "#b7c4cf"},
            {"rect": [0, 0.825, 1, 0.005], "c": "#a3b1bd"},
            _at("window", 0.30, 0.14, 0.34, 0.24),
            _at("plant", 0.62, 0.56, 0.24, 0.19),
            _at("chair", 0.14, 0.60, 0.28, 0.15),
        ],
    }


def _head_sides():
    # The hair transplant's room: its wall and floor go on, a cabinet and a plant beside the bed.
    return {
        "size": [720, 1280],
        "shapes": [
            {"rect": [0, 0, 1, 0.718], "c": "#cde8e4"},
            {"rect": [0, 0.718, 1, 0.282], "c": "#a8cfc9"},
            {"roundrect": [0.30, 0.42, 0.34, 0.30, 0.05], "c": "#8fb8b2"},
            {"roundrect": [0.32, 0.44, 0.30, 0.12, 0.05], "c": "#e9f5f3"},
            {"roundrect": [0.32, 0.58, 0.30, 0.12, 0.05], "c": "#e9f5f3"},
            {"rect": [0.44, 0.495, 0.06, 0.01], "c": "#8fb8b2"},
            {"rect": [0.44, 0.635, 0.06, 0.01], "c": "#8fb8b2"},
            _at("plant", 0.70, 0.55, 0.22, 0.19),
            _at("clock", 0.40, 0.14, 0.16, 0.09),
        ],
    }


def _sprites():
    background = _backgrounds()
    out = {name + "_sides": _side(name, background) for name in EXTRAS}
    out["sides_GamePlayReceptionAndEmergency"] = _ward_sides()
    out["sides_GamePlayHead"] = _head_sides()
    return out


S = _sprites()
