# The surgery menus' sprites (entries named "menu_*"), S by name: tools/sprite_block.py puts them
# into assets/sprites.json.


def booster():
    # A round button with a lightning bolt.
    return {
        "size": [130, 130],
        "shapes": [
            {"roundrect": [0, 0, 1, 1, 0.5], "c": "#fff"},
            {"roundrect": [0.04, 0.04, 0.92, 0.92, 0.5], "c": "#5a189a"},
            {"roundrect": [0.04, 0.04, 0.92, 0.86, 0.5], "c": "#9d4edd"},
            {"roundrect": [0.14, 0.09, 0.72, 0.28, 0.5], "c": "#fff5"},
            {
                "polygon": [0.56, 0.16, 0.3, 0.55, 0.48, 0.55, 0.42, 0.86, 0.72, 0.44, 0.53, 0.44, 0.62, 0.16],
                "c": "#ffd23f",
            },
            {
                "line": [
                    0.56,
                    0.16,
                    0.3,
                    0.55,
                    0.48,
                    0.55,
                    0.42,
                    0.86,
                    0.72,
                    0.44,
                    0.53,
                    0.44,
                    0.62,
                    0.16,
                    0.56,
                    0.16,
                    0.025,
                ],
                "c": "#7a4a00",
                "round": True,
            },
        ],
    }


def booster_tag():
    # The booster button's caption: a card pointing left at the button.
    return {
        "size": [140, 84],
        "shapes": [
            {"polygon": [0, 0.5, 0.1, 0.32, 0.1, 0.68], "c": "#5a189a"},
            {"roundrect": [0.08, 0.04, 0.9, 0.92, 0.25], "c": "#5a189a"},
            {"roundrect": [0.1, 0.08, 0.86, 0.84, 0.22], "c": "#fff"},
        ],
    }


def report():
    # A clipboard with the patient's chart: a red cross and written lines.
    lines = []
    for i, w in enumerate([0.5, 0.42, 0.5, 0.34]):
        y = 0.56 + 0.09 * i
        lines.append({"line": [0.26, y, 0.26 + w, y, 0.025], "c": "#8d99ae", "round": True})
    return {
        "size": [120, 150],
        "shapes": [
            {"roundrect": [0.06, 0.08, 0.88, 0.9, 0.08], "c": "#7f4f24"},
            {"roundrect": [0.1, 0.12, 0.8, 0.82, 0.05], "c": "#b07d4f"},
            {"rect": [0.16, 0.18, 0.68, 0.72], "c": "#fefae0"},
            {"roundrect": [0.32, 0.02, 0.36, 0.14, 0.3], "c": "#8d99ae"},
            {"roundrect": [0.36, 0.05, 0.28, 0.07, 0.3], "c": "#dee2e6"},
            {"rect": [0.43, 0.24, 0.14, 0.24], "c": "#e63946"},
            {"rect": [0.36, 0.31, 0.28, 0.1], "c": "#e63946"},
        ]
        + lines,
    }


S = {"menu_booster": booster(), "menu_booster_tag": booster_tag(), "menu_report": report()}
