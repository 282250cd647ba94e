# The hub screens' sprites (entries named "hub_*"), S by name: tools/sprite_block.py puts them
# into assets/sprites.json.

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

def sprites():
    return {"hub_map_bg": map_bg(), "hub_eyes_closed": eyes_closed(), "hub_ribbon": ribbon(),
            "hub_station": station_card()}

S = sprites()
